#pragma once

#include "vantu/document/gGrip.h"

// The grip of a line: one handle on each end. A handle moves its end while the other end stays
// where it is on the screen; in a resize started on another object the line moves the ends on
// the dragged side only.
namespace vantu::objects {

using document::TDoubleRect;
using document::TGlyph_Ge;
using vantu::TDoublePoint;

class TLGrip : public document::TGrip {
public:
    explicit TLGrip(TGlyph_Ge* Glyph);

    uint8_t HitHandle(double X, double Y) override;
    void DrawTracking(QPainter& Canvas, document::TViewData& View) override;
    void ResizeTo(double X, double Y) override;
    void UpdateFromData(document::TGlyphData_Ge& AData) override;
    void SizeTo(double X, double Y) override;
    void MoveBy(double DX, double DY) override;
    void GetBoundingRect(TDoubleRect& R) override;
    void SyncPosition() override;
    void BeginResize(uint8_t Direction, double X, double Y) override;
    uint8_t GetHandleDirection() override;
    void TransformShape() override;
    void BuildShape() override;
    void ApplyToGlyph() override;
    void DrawOutline(QPainter& Canvas) override;
    void ComputeHandles() override;

    // The handle side of a resize started on another object, and which ends follow it.
    void SelectEndsByDirection(uint8_t Direction, double X, double Y);

    TDoublePoint End;
    bool MoveLeftX = false, MoveRightX = false, MoveTopY = false, MoveBottomY = false;
    bool FixLeftTop = false, FixRightBottom = false, FixRightTop = false, FixLeftBottom = false;
    // 0 for the origin end, 1 for End.
    int32_t LeftEnd = 0, RightEnd = 1, TopEnd = 0, BottomEnd = 1;
    int32_t FixedEnd = 0;
    TDoublePoint FixedCornerPos;
};

} // namespace vantu::objects
