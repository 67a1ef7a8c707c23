#pragma once

#include "vantu/document/gGuideLine.h"

// The vertical and horizontal guide lines a user pulls out of the rulers: one document
// coordinate each, drawn across the whole view (turned with it), hit within 4 units and
// dragged along the grid when snapping is on.
namespace vantu::objects {

using document::TGuideLine;
using document::TViewData;

// The width of the ruler band in view pixels.
inline constexpr int32_t RulerBand = 23;

class TVGuideLine : public TGuideLine {
public:
    TVGuideLine(double X, double Y);
    bool IsVertical() const override { return true; }
    void UpdateScreenLine(const TViewData& View) override;
    uint8_t HitTest(double X, double Y) override;
    void DrawTracking(QPainter& Canvas, const TViewData& View, double X, double Y) override;
};

class THGuideLine : public TGuideLine {
public:
    THGuideLine(double X, double Y);
    bool IsVertical() const override { return false; }
    void UpdateScreenLine(const TViewData& View) override;
    uint8_t HitTest(double X, double Y) override;
    void DrawTracking(QPainter& Canvas, const TViewData& View, double X, double Y) override;
};

// A coordinate on the grid when grid snapping is on.
double SnapToGridValue(double Value);

} // namespace vantu::objects
