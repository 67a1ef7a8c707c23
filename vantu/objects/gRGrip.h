#pragma once

#include "vantu/document/gGrip.h"

// The grip of rectangular objects: four corners and eight handles, the handle under the
// mouse and the cursor it asks for, and a resize that keeps the opposite corner where it was
// on the screen whatever the angle. The grips of ellipses, pictures, two-dimensional barcodes
// and stripes derive from it.
namespace vantu::objects {

using document::TGlyph_Ge;
using document::TGrip;
using vantu::TDoublePoint;

class TRGrip : public TGrip {
public:
    explicit TRGrip(TGlyph_Ge* Glyph);

    uint8_t HitHandle(double X, double Y) override;
    void ResizeTo(double X, double Y) override;
    void CommitMove() override;
    void SizeTo(double X, double Y) override;
    void BeginResize(uint8_t Direction, double X, double Y) override;
    uint8_t GetHandleDirection() override;
    void TransformShape() override;
    void BuildShape() override;
    void DrawOutline(QPainter& Canvas) override;
    void ComputeHandles() override;

    // The handle that faces Direction on the screen, for a resize started on another object;
    // a direction outside 1..8 selects none.
    void SelectHandleByDirection(uint8_t Direction, double X, double Y);

    // The corner (0..3) that stays in place while a handle is dragged, and where it stood.
    int32_t FixedCorner = 0;
    TDoublePoint FixedCornerPos;

protected:
    // Between the size a handle gives and the new shape: the ellipse and the picture keep
    // their aspect here.
    virtual void AdjustResize() {}
    // The shape of the new size, moved so that the fixed corner stays where it was on the
    // screen.
    void KeepFixedCorner();
};

// Handle, cursor kind and direction tables of the family.
uint8_t CursorKindOfHandle(int32_t Handle, int32_t Angle);
uint8_t DirectionOfHandle(int32_t Handle, int32_t Angle);
int32_t HandleOfDirection(uint8_t Direction, int32_t Angle);

} // namespace vantu::objects

namespace vantu::objects {

// The aspect rule of a proportional resize: Width and Height as a handle left them become the
// smallest box of Ratio (width / height) that holds them; the edge middles change the other
// side with theirs. A Ratio of 0 (never set) leaves them as they are.
void KeepAspect(int32_t Handle, double Ratio, double& Width, double& Height);

} // namespace vantu::objects
