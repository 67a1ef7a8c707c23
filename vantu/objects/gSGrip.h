#pragma once

#include "vantu/objects/gRGrip.h"

// The grip of a card's magnetic stripe: it shows the handles of a rectangle, but none of them
// can be grabbed, no drag frame is drawn and a resize started on another selected object
// leaves the stripe as it is.
namespace vantu::objects {

class TSGrip : public TRGrip {
public:
    using TRGrip::TRGrip;

    uint8_t HitHandle(double, double) override { return 0; }
    void DrawTracking(QPainter&, document::TViewData&) override {}
    void BeginResize(uint8_t, double, double) override {}
    void CommitMove() override;
};

} // namespace vantu::objects
