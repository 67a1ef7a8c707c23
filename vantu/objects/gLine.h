#pragma once

#include "vantu/document/gGlyph_Ge.h"
#include "vantu/document/gLineData.h"

// The straight line of a label, from its origin to its end point, turned about its middle;
// measured, selected and hit with the extent of its pen.
namespace vantu::objects {

using document::TDoubleRect;
using document::TGeometricGlyph;
using document::TGlyph_Ge;
using document::TViewData;

class TLine : public TGeometricGlyph {
public:
    explicit TLine(document::TLineData* AData);
    ~TLine() override;

    void UpdateRotatedOrigin() override;
    void Draw(QPainter& Canvas, TViewData& View) override;
    void PrintTo(IPrinter_It& Printer, TViewData& View) override;
    TGlyph_Ge* CreateGrip() override;
    bool HitTest(double X, double Y) override;
    bool IntersectsRect(const TDoubleRect& R) override;
    void UpdateFromData(document::TGlyphData_Ge& AData) override;
    bool AlignLeft(double Value) override;
    bool AlignVCenter(double Value) override;
    bool AlignRight(double Value) override;
    bool AlignTop(double Value) override;
    bool AlignHCenter(double Value) override;
    bool AlignBottom(double Value) override;
    void GetBoundingRect(TDoubleRect& R) override;
    void StoreGeometry() override;
    void StorePositionAndAngle() override;
    void CommitResize() override;
    void TransformShape() override;
    void BuildShape() override;

    TDoublePoint End;
    TDoublePoint EndOffset;
    TDoublePoint PenOutline[4];

private:
    template <class F> bool alignRigidly(F Align);
    void storeEnd();
};

// The rectangle the pen of width HalfPen * 2 covers along A-B (both ends already turned): its
// four corners, the first two on one side of the axis, and their bounding rectangle.
TDoubleRect PenOutlineOf(const TDoublePoint& P1, const TDoublePoint& P2, double HalfPen,
                         TDoublePoint (&Outline)[4]);
// Half the pen of PenWidth printer dots in document units, at the current printer's resolution.
double HalfPenWidth(int32_t PenWidth);

} // namespace vantu::objects
