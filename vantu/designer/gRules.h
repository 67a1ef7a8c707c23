#pragma once

#include "vantu/designer/gRule.h"

#include <QRegion>

// The two rulers of a view, told everything together: the vertical one first.
namespace vantu::designer {

class TRules {
public:
    explicit TRules(const TScreenView& View) : Vertical(View), Horizontal(View) {}

    void Reset();
    void Invalidate();
    void UpdateSize();
    // The bands' frames (button face, grooves, the white strip over the label) and the
    // graduations, into the view's buffer.
    void PaintFrame(QPainter& Buffer, const TScreenView& View);
    void Paint(QPainter& Buffer);
    void PaintMarks(QPainter& Canvas);
    // The parts of the view to repaint.
    QRegion MouseMoved(int32_t X, int32_t Y);
    QRegion SelectionMoved(const document::TDoubleRect& Rect);

    TVRule Vertical;
    THRule Horizontal;
};

} // namespace vantu::designer
