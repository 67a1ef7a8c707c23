#pragma once

#include "vantu/document/gCercleData.h"
#include "vantu/document/gGlyph_Ge.h"

// The ellipse of a label: always drawn and printed as a polygon of 96 points inside its frame;
// hit inside its outline, or on a band along it when it has no fill.
namespace vantu::objects {

using document::TDoubleRect;
using document::TGeometricGlyph;
using document::TGlyph_Ge;
using document::TViewData;

class TCercle : public TGeometricGlyph {
public:
    // Half the number of points of the polygon.
    static constexpr int32_t Segments = 48;

    explicit TCercle(document::TCercleData* AData);
    ~TCercle() override;

    void Draw(QPainter& Canvas, TViewData& View) override;
    void PrintTo(IPrinter_It& Printer, TViewData& View) override;
    TGlyph_Ge* CreateGrip() override;
    bool HitTest(double X, double Y) override;
    bool IntersectsRect(const TDoubleRect& R) override;
    void UpdateFromData(document::TGlyphData_Ge& AData) override;
    void StoreGeometry() override;
    void CommitResize() override;
    void TransformShape() override;
    void BuildShape() override;
    void UpdatePen() override;
    void AdjustShape() override;

    TDoublePoint Centre;
    std::vector<TDoublePoint> OuterRing;
    std::vector<TDoublePoint> InnerRing;
    std::vector<TDoublePoint> ScreenPolygon;
    bool Proportional = false;
    double Ratio = 0;
};

// The 2 x Segments points of the ellipse of half-axes RX, RY about Centre, from the first step.
std::vector<TDoublePoint> EllipsePoints(const TDoublePoint& Centre, double RX, double RY);

} // namespace vantu::objects
