#pragma once

#include "common/controls/MorviColorCore.h"
#include "common/controls/ScrollingsCore.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace vantu {

// The arrow scroller: items in slots between a back and a forward arrow button.
class TScrollings : public QWidget {
    Q_OBJECT

public:
    explicit TScrollings(QWidget* parent = nullptr);

    ScrollingsCore& core() { return m_core; }
    QToolButton* backButton() const { return m_back; }
    QToolButton* forwardButton() const { return m_forward; }

    virtual void LayoutItems();
    virtual void AddItem(QWidget* item);
    virtual void AddItems(const QList<QWidget*>& items);
    virtual void ClearItems();

    int FirstIndex() const { return m_core.FirstIndex; }
    void SetFirstIndex(int index);
    int VisibleCount() const { return m_core.VisibleCount; }
    int CollectorDepth() const { return m_core.CollectorDepth; }
    void setCollectorDepth(int v);
    void setUpLeftDirectionDepth(int v);
    void setDownRightDirectionDepth(int v);
    TOrientation Orientation() const { return m_core.Orientation; }
    void setOrientation(TOrientation v);
    QColor FrameColor = Qt::black;
    void setFrameColor(const QColor& c) {
        FrameColor = c;
        update();
    }
    void Refresh();
    void FitSize();
    // Arrow images; empty ones leave the buttons' own arrows.
    QPixmap LeftGlyph() const { return m_glyphs[0]; }
    QPixmap RightGlyph() const { return m_glyphs[1]; }
    QPixmap UpGlyph() const { return m_glyphs[2]; }
    QPixmap DownGlyph() const { return m_glyphs[3]; }
    void setLeftGlyph(const QPixmap& p) { setGlyph(0, p); }
    void setRightGlyph(const QPixmap& p) { setGlyph(1, p); }
    void setUpGlyph(const QPixmap& p) { setGlyph(2, p); }
    void setDownGlyph(const QPixmap& p) { setGlyph(3, p); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setGlyph(int which, const QPixmap& p);
    void applyGlyphs();
    void PlaceButtons();
    int length() const;
    int breadth() const;

    ScrollingsCore m_core;
    QToolButton* m_back;
    QToolButton* m_forward;
    QList<QPointer<QWidget>> m_items;
    QPixmap m_glyphs[4];
    bool m_fitting = false;
};

// A panel whose face is a vertical colour gradient, for title banners.
class TPaintPanel : public QWidget {
    Q_OBJECT

public:
    explicit TPaintPanel(QWidget* parent = nullptr);
    TColor GradualColorTop() const { return m_top; }
    void setGradualColorTop(TColor c) {
        m_top = c;
        update();
    }
    TColor GradualColorBottom() const { return m_bottom; }
    void setGradualColorBottom(TColor c) {
        m_bottom = c;
        update();
    }
    QString Caption;
    Qt::Alignment Alignment = Qt::AlignHCenter;
    enum Bevel { bvNone, bvLowered, bvRaised };
    Bevel BevelOuter = bvRaised;
    Bevel BevelInner = bvNone;
    int BevelWidth = 1;
    int BorderWidth = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor m_top;
    TColor m_bottom;
};

} // namespace vantu
