#pragma once

#include "common/controls/SmallControlsCore.h"

#include <QComboBox>
#include <QLabel>

class QPainter;

namespace vantu {

// A sample line of a pen style from A to B: flat ends, mitred joins, in the style's dash
// pattern. The line-style lists and pickers draw their samples with it.
void DrawSampleLine(QPainter& Painter, const QPoint& A, const QPoint& B, int Style, int Width,
                    const QColor& Colour);

// A drop-down list of sample lines, one per pen style.
class TLineStyleComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TLineStyleComboBox(QWidget* parent = nullptr);
    LineStyleCore& core() { return m_core; }
    TPenStyle LineStyle() const { return m_core.LineStyle(); }
    void setLineStyle(int v);
    TPenStyle MaxLineStyle() const { return m_core.MaxLineStyle(); }
    void setMaxLineStyle(int v);
    static Qt::PenStyle qtPenStyle(int style);

signals:
    // The user chose an item; LineStyle holds it already.
    void OnClick();

private:
    void sync();
    LineStyleCore m_core;
    bool m_syncing = false;
};

// A caption label with an etched rule from the end of its text to its parent's right edge.
class TLabelPub : public QLabel {
    Q_OBJECT

public:
    explicit TLabelPub(QWidget* parent = nullptr);
    TLabelPubPosition bvlPosition() const { return m_position; }
    void setBvlPosition(TLabelPubPosition v);
    int bvlTop() const { return m_top; }
    void setBvlTop(int v);
    int bvlHeight() const { return m_height; }
    void setBvlHeight(int v);
    int Spacing() const { return m_spacing; }
    void setSpacing(int v);
    int LeftMargin() const { return m_leftMargin; }
    void setLeftMargin(int v);
    int RightMargin() const { return m_rightMargin; }
    void setRightMargin(int v);
    int TopMargin() const { return m_topMargin; }
    void setTopMargin(int v);
    // Kept only; the caption is always drawn left-aligned.
    Qt::Alignment StoredAlignment = Qt::AlignLeft;
    // The rule as last painted: x from, x to, upper and lower line.
    int lastXS = 0, lastXE = 0, lastYT = 0, lastYB = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TLabelPubPosition m_position = bvUser;
    int m_top = 7, m_height = 1, m_spacing = 6, m_leftMargin = 4, m_rightMargin = 4,
        m_topMargin = 1;
};

} // namespace vantu
