/*
 * Draws, prints and hit-tests an ellipse as a polygon computed from its frame. Drawing and
 * printing let the base class fill the four view corners, pull these in by half the pen, and build
 * and turn the points from what remains. Hit tests go another way: they rebuild the shape in
 * document units and bring the point back into the unturned ellipse, so the two rings are never
 * turned.
 */
#include "vantu/objects/gCercle.h"

#include "vantu/document/gBuffer.h"
#include "vantu/document/gMonoGlyph.h"
#include "vantu/objects/gCGrip.h"
#include "vantu/objects/gGlyphChain.h"
#include "vantu/objects/gRectangle.h"

#include <QPainter>
#include <QRegion>

#include <cmath>
#include <numbers>

namespace vantu::objects {

using namespace document;

std::vector<TDoublePoint> EllipsePoints(const TDoublePoint& Centre, double RX, double RY) {
    constexpr int32_t N = TCercle::Segments;
    std::vector<TDoublePoint> P(2 * N);
    for (int32_t i = 1; i <= 2 * N; ++i) {
        // The step is 3.75 degrees and starts at the first step, not at 0: index 0 lies at 3.75
        // degrees, index 23 at 90 and the last, 95, at 360.
        const double A = i * (180.0 / N) * std::numbers::pi / 180.0;
        P[static_cast<size_t>(i - 1)] = {std::cos(A) * RX + Centre.X, std::sin(A) * RY + Centre.Y};
    }
    return P;
}

TCercle::TCercle(TCercleData* AData) : TGeometricGlyph(AData, true) {
    ShapePoints.assign(4, {});
    TransformedPoints.assign(4, {});
    Init();
}

TCercle::~TCercle() {
    FreeDecorators(*this);
}

void TCercle::BuildShape() {
    ShapePoints = {{XOrigin, YOrigin},
                   {XOrigin + Width, YOrigin},
                   {XOrigin + Width, YOrigin + Height},
                   {XOrigin, YOrigin + Height}};
    const double H = PenWidth / 2;
    TransformedPoints = ShapePoints;
    InsetCorners(TransformedPoints, CornerOrder(0), H, H);
    Centre = MidPoint(TransformedPoints[0], TransformedPoints[2]);
    const double RX = Width / 2, RY = Height / 2;
    OuterRing = EllipsePoints(Centre, RX, RY);
    TDoublePoint T{double(PenWidth), double(PenWidth)};
    DotsToPixel(Resolution, PenWidth, T);
    // The inner ring lies inside by the converted pen width plus 2, which makes a thin outline
    // easier to hit: a half-axis of 50 with a converted width of 3 gives 45.
    InnerRing = EllipsePoints(Centre, RX - (T.X + 2), RY - (T.X + 2));
    Matrix = RotationAboutPoint(Centre, Angle);
}

void TCercle::TransformShape() {
    BuildShape();
    Matrix = RotationAboutPoint(Centre, Angle);
}

void TCercle::UpdatePen() {
    TGeometricGlyph::UpdatePen();
    // Round ends and joins for the dashes the data knows; any other style draws solid.
    if (PenStyle <= psDashDotDot)
        PenStyleFlags = 0x10000 + PenStyle;
    else
        PenStyleFlags = 0x12200;
}

void TCercle::AdjustShape() {
    const int32_t H = ScreenPenWidth / 2;
    // An even pen has no middle pixel, so the far sides move in one less: width 4 gives 2 and 1,
    // width 5 gives 2 and 2.
    const int32_t Far = ScreenPenWidth % 2 == 0 ? H - 1 : H;
    InsetCorners(ViewPoints, CornerOrder(0), H, Far);
    // A turned view changes which corner comes first. The half-axes are read from A to B and from
    // A to D, so the corners must be taken in the view's order.
    const int(&O)[4] = CornerOrder(ViewAngle);
    const TDoublePoint A = ViewPoints[size_t(O[0])], B = ViewPoints[size_t(O[1])];
    const TDoublePoint C = ViewPoints[size_t(O[2])], D = ViewPoints[size_t(O[3])];
    const TDoublePoint M = MidPoint(A, C);
    ScreenPolygon = EllipsePoints(M, (B.X - A.X) / 2, (D.Y - A.Y) / 2);
    RotateAbout(ScreenPolygon, M, Angle);
}

void TCercle::UpdateFromData(TGlyphData_Ge& AData) {
    TGeometricGlyph::UpdateFromData(AData);
    if (auto* D = dynamic_cast<TCercleData*>(&AData)) {
        Proportional = D->Proportional;
        Ratio = D->Ratio;
    }
    if (Decorator)
        Decorator->UpdateFromData(AData);
}

void TCercle::StoreGeometry() {
    TGeometricGlyph::StoreGeometry();
    if (auto* D = dynamic_cast<TCercleData*>(Data)) {
        D->Proportional = Proportional;
        D->Ratio = Ratio;
    }
}

void TCercle::Draw(QPainter& Canvas, TViewData& View) {
    ViewPoints.assign(4, {});
    TGeometricGlyph::Draw(Canvas, View);
    AdjustShape();
    // The fill keeps its colour when the ellipse is disabled; only the pen turns grey.
    Canvas.setBrush(Transparent ? QBrush(Qt::NoBrush)
                                : QBrush(ColorOf(BrushColor), Qt::SolidPattern));
    Canvas.drawPolygon(RoundedPolygon(ScreenPolygon));
    ScreenX = RoundEven(XOrigin);
    ScreenY = RoundEven(YOrigin);
}

void TCercle::PrintTo(IPrinter_It& Printer, TViewData& View) {
    // A disabled ellipse is still drawn on views but is left out of the print.
    if (Disabled) {
        Visible = false;
        return;
    }
    ViewPoints.assign(4, {});
    TGeometricGlyph::PrintTo(Printer, View);
    // The same inset as on the screen, but with the pen width itself in place of the screen's.
    const int32_t H = PenWidth / 2;
    InsetCorners(ViewPoints, CornerOrder(0), H, PenWidth % 2 == 0 ? H - 1 : H);
    const TDoublePoint M = MidPoint(ViewPoints[0], ViewPoints[2]);
    std::vector<TDoublePoint> Points = EllipsePoints(M, (ViewPoints[1].X - ViewPoints[0].X) / 2,
                                                     (ViewPoints[3].Y - ViewPoints[0].Y) / 2);
    RotateAbout(Points, M, Angle);
    if (Transparent) {
        Printer.SetBrushStyle(bsClear);
    } else {
        Printer.SetBrushColor(static_cast<uint32_t>(BrushColor));
        Printer.SetBrushStyle(bsSolid);
    }
    Printer.Polygon(RoundedPolygon(Points));
}

TGlyph_Ge* TCercle::CreateGrip() {
    return new TCGrip(OutermostGlyph(this));
}

bool TCercle::HitTest(double X, double Y) {
    TransformShape();
    TAffineMatrix Inverse;
    if (!InvertMatrix(Matrix, Inverse))
        return false;
    // Turning the point back by the inverse matrix lets the upright rings serve for any angle. A
    // matrix without an inverse counts as a miss.
    const TDoublePoint D = TransformPoint({X, Y}, Inverse);
    const QPoint P(RoundEven(D.X), RoundEven(D.Y));
    const QRegion Outer(RoundedPolygon(OuterRing));
    if (!Outer.contains(P))
        return false;
    // A filled ellipse is hit anywhere inside; one without fill only between the two rings.
    return !Transparent || !QRegion(RoundedPolygon(InnerRing)).contains(P);
}

bool TCercle::IntersectsRect(const TDoubleRect& R) {
    TransformShape();
    // This tests the corners of the inset frame, not the curve, so a rectangle that touches only
    // an empty corner of the frame also counts.
    return PointsInRect(TransformedPoints, R) || PolygonCrossesRect(TransformedPoints, R);
}

void TCercle::CommitResize() {
    // Each side is replaced on its own, before the base class commits the size: 1 by 50 becomes
    // 100 by 50.
    if (Width < 2)
        Width = 100;
    if (Height < 2)
        Height = 100;
    TGeometricGlyph::CommitResize();
}

} // namespace vantu::objects
