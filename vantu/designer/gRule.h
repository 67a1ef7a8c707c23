#pragma once

#include "vantu/designer/gGradZone.h"
#include "vantu/document/gGeometry.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <cstdint>

class QPainter;

// A ruler of a designer view, 23 pixels thick along its top or left edge: the graduations of
// its strip, a line following the mouse (green over the label, red outside it) and a light blue
// band over the extent of the selection. The graduations are drawn into the view's buffer; the
// mouse line and the band are drawn over it at every paint from what the ruler keeps, so moving
// them repaints the ruler instead of drawing twice to erase.
namespace vantu::designer {

class TScreenView;

class TRule {
public:
    static constexpr int32_t Band = 23;
    // The selection band's colour.
    static const QColor BandColor;

    explicit TRule(const TScreenView& View) : m_view(View) {}
    virtual ~TRule() = default;
    TRule(const TRule&) = delete;
    TRule& operator=(const TRule&) = delete;

    // The painter takes the view's values; neither marks nor mouse line are kept.
    virtual void Reset();
    void Invalidate() { m_computed = false; }
    bool CheckUpdate() const { return NeedsUpdate(); }
    virtual bool NeedsUpdate() const;
    virtual void UpdateSize() = 0;
    virtual QRegion MakeRegion() const = 0;
    void Compute();
    // The band's face and the graduations, into the view's buffer.
    void Paint(QPainter& Buffer);
    // The mouse line and the selection band over the buffer.
    void PaintMarks(QPainter& Canvas);

    // Keep the mouse point (view pixels) or the selection's extent (document units; an empty
    // rectangle removes the band); both answer the part of the view to repaint, empty when
    // nothing moved.
    QRect MouseMoved(int32_t X, int32_t Y);
    QRect SelectionMoved(const document::TDoubleRect& Rect);

    // The mouse line's position across the ruler and its colour; the band's two ends.
    virtual int32_t MouseLinePosition() const = 0;
    virtual bool MouseOutsideLabel(int32_t Position) const = 0;
    virtual void ComputeMarks(const document::TDoubleRect& Rect, int32_t& From,
                              int32_t& To) const = 0;

    bool MouseShown() const { return m_mouseShown; }
    bool MarksShown() const { return m_marksShown; }
    int32_t BandFrom() const { return m_bandFrom; }
    int32_t BandTo() const { return m_bandTo; }
    QColor MouseLineColor() const;
    const TGradZone& Painter() const { return m_painter; }
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }

protected:
    // The line at Position and the band From..To, across the ruler.
    virtual QRect lineRect(int32_t Position) const = 0;
    virtual QRect bandRect(int32_t From, int32_t To) const = 0;
    virtual uint8_t orientation() const = 0;

    const TScreenView& m_view;
    TGradZone m_painter;
    int32_t m_width = 0;
    int32_t m_height = 0;
    bool m_computed = false;
    bool m_marksShown = false;
    bool m_mouseShown = false;
    QPoint m_mousePoint;
    document::TDoubleRect m_selection;
    int32_t m_bandFrom = 0;
    int32_t m_bandTo = 0;
};

class TVRule : public TRule {
public:
    using TRule::TRule;
    void UpdateSize() override;
    QRegion MakeRegion() const override;
    int32_t MouseLinePosition() const override;
    bool MouseOutsideLabel(int32_t Position) const override;
    void ComputeMarks(const document::TDoubleRect& Rect, int32_t& From, int32_t& To) const override;

protected:
    QRect lineRect(int32_t Position) const override;
    QRect bandRect(int32_t From, int32_t To) const override;
    uint8_t orientation() const override { return 1; }
};

class THRule : public TRule {
public:
    using TRule::TRule;
    void UpdateSize() override;
    QRegion MakeRegion() const override;
    int32_t MouseLinePosition() const override;
    bool MouseOutsideLabel(int32_t Position) const override;
    void ComputeMarks(const document::TDoubleRect& Rect, int32_t& From, int32_t& To) const override;

protected:
    QRect lineRect(int32_t Position) const override;
    QRect bandRect(int32_t From, int32_t To) const override;
    uint8_t orientation() const override { return 0; }
};

} // namespace vantu::designer
