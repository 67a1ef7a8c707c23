#pragma once

#include "vantu/document/gGlyph_Ge.h"
#include "vantu/document/gRectData.h"

// The rectangle of a label: drawn inside its frame (the pen is inset so that its outer edge
// lies on the frame), printed as a polygon, hit on its outline when it has no fill.
namespace vantu::objects {

using document::TDoubleRect;
using document::TGeometricGlyph;
using document::TGlyph_Ge;
using document::TViewData;

// Which view point plays each corner (top-left first) for a view turned by ViewAngle.
const int (&CornerOrder(int32_t ViewAngle))[4];

class TRectangle : public TGeometricGlyph {
public:
    explicit TRectangle(document::TRectData* AData);
    ~TRectangle() override;

    void Draw(QPainter& Canvas, TViewData& View) override;
    void PrintTo(IPrinter_It& Printer, TViewData& View) override;
    TGlyph_Ge* CreateGrip() override;
    bool HitTest(double X, double Y) override;
    bool IntersectsRect(const TDoubleRect& R) override;
    void UpdateFromData(document::TGlyphData_Ge& AData) override;
    void CommitResize() override;
    void TransformShape() override;
    void BuildShape() override;
    void AdjustShape() override;
};

// The four corners of the frame moved inwards: H on the top and left sides, Far on the bottom
// and right ones, in the order Order gives (top-left, top-right, bottom-right, bottom-left).
void InsetCorners(std::vector<TDoublePoint>& Points, const int (&Order)[4], double H, double Far);

} // namespace vantu::objects
