/*
 * Draws, prints and hit-tests a rectangle whose pen stays inside its frame. ShapePoints hold the
 * outer frame, TransformedPoints the middle line of the pen, both unturned, while Matrix carries
 * the turn. Drawing and printing let the base class run first, then inset ViewPoints and only then
 * turn them, because the inset works along the axes.
 */
#include "vantu/objects/gRectangle.h"

#include "vantu/document/gBuffer.h"
#include "vantu/document/gMonoGlyph.h"
#include "vantu/objects/gGlyphChain.h"
#include "vantu/objects/gRGrip.h"

#include <QPainter>

namespace vantu::objects {

using namespace document;

const int (&CornerOrder(int32_t ViewAngle))[4] {
    static const int Orders[4][4] = {{0, 1, 2, 3}, {1, 2, 3, 0}, {2, 3, 0, 1}, {3, 0, 1, 2}};
    // Brings negative angles into 0..359 first: -90 becomes 270 and picks the last row. Angles
    // between quarter turns fall to the quarter below.
    const int32_t A = ((ViewAngle % 360) + 360) % 360;
    return Orders[(A / 90) % 4];
}

void InsetCorners(std::vector<TDoublePoint>& Points, const int (&Order)[4], double H, double Far) {
    TDoublePoint& A = Points[static_cast<size_t>(Order[0])];
    TDoublePoint& B = Points[static_cast<size_t>(Order[1])];
    TDoublePoint& C = Points[static_cast<size_t>(Order[2])];
    TDoublePoint& D = Points[static_cast<size_t>(Order[3])];
    A.X += H;
    A.Y += H;
    B.Y += H;
    D.X += H;
    B.X -= Far;
    C.X -= Far;
    C.Y -= Far;
    D.Y -= Far;
}

TRectangle::TRectangle(TRectData* AData) : TGeometricGlyph(AData, true) {
    ShapePoints.assign(4, {});
    TransformedPoints.assign(4, {});
    Init();
}

TRectangle::~TRectangle() {
    FreeDecorators(*this);
}

void TRectangle::BuildShape() {
    ShapePoints = {{XOrigin, YOrigin},
                   {XOrigin + Width, YOrigin},
                   {XOrigin + Width, YOrigin + Height},
                   {XOrigin, YOrigin + Height}};
    Matrix = RotationAboutPoint(MidPoint(ShapePoints[0], ShapePoints[2]), Angle);
}

void TRectangle::TransformShape() {
    BuildShape();
    const double H = PenWidth / 2;
    // The inset is equal on all sides, so the middle, and with it the turn, is the same as for the
    // outer frame.
    TransformedPoints = ShapePoints;
    InsetCorners(TransformedPoints, CornerOrder(0), H, H);
    Matrix = RotationAboutPoint(MidPoint(TransformedPoints[0], TransformedPoints[2]), Angle);
}

void TRectangle::AdjustShape() {
    const int32_t H = ScreenPenWidth / 2;
    // An even pen has no middle pixel, so the right and bottom sides move in one less: a pen of 4
    // gives 2 and 1, a pen of 3 gives 1 and 1.
    const int32_t Far = ScreenPenWidth % 2 == 0 ? H - 1 : H;
    InsetCorners(ViewPoints, CornerOrder(ViewAngle), H, Far);
    // Points 0 and 2 are opposite corners in each corner order, so their middle is that of the box
    // whatever the view angle.
    RotateAbout(ViewPoints, MidPoint(ViewPoints[0], ViewPoints[2]), Angle);
}

void TRectangle::UpdateFromData(TGlyphData_Ge& AData) {
    TGeometricGlyph::UpdateFromData(AData);
    if (Decorator)
        Decorator->UpdateFromData(AData);
}

void TRectangle::Draw(QPainter& Canvas, TViewData& View) {
    ViewPoints.assign(4, {});
    TGeometricGlyph::Draw(Canvas, View);
    AdjustShape();
    Canvas.setBrush(Transparent ? QBrush(Qt::NoBrush)
                                : QBrush(ColorOf(DisplayColor(BrushColor)), Qt::SolidPattern));
    Canvas.drawPolygon(RoundedPolygon(ViewPoints));
    ScreenX = RoundEven(XOrigin);
    ScreenY = RoundEven(YOrigin);
}

void TRectangle::PrintTo(IPrinter_It& Printer, TViewData& View) {
    if (Disabled) {
        Visible = false;
        return;
    }
    ViewPoints.assign(4, {});
    TGeometricGlyph::PrintTo(Printer, View);
    const int32_t H = PenWidth / 2;
    // Paper has no view turn, hence corner order 0, and the inset comes from PenWidth rather than
    // ScreenPenWidth.
    InsetCorners(ViewPoints, CornerOrder(0), H, PenWidth % 2 == 0 ? H - 1 : H);
    RotateAbout(ViewPoints, MidPoint(ViewPoints[0], ViewPoints[2]), Angle);
    if (Transparent) {
        Printer.SetBrushStyle(bsClear);
    } else {
        Printer.SetBrushColor(static_cast<uint32_t>(BrushColor));
        Printer.SetBrushStyle(bsSolid);
    }
    Printer.Polygon(RoundedPolygon(ViewPoints));
}

TGlyph_Ge* TRectangle::CreateGrip() {
    return new TRGrip(OutermostGlyph(this));
}

bool TRectangle::HitTest(double X, double Y) {
    TransformShape();
    TAffineMatrix Inverse;
    if (!InvertMatrix(Matrix, Inverse))
        return false;
    // Turning the pointer back into the unturned frame lets plain comparisons of X and Y serve for
    // any angle.
    const TDoublePoint P = TransformPoint({X, Y}, Inverse);
    TDoublePoint T{double(PenWidth), double(PenWidth)};
    DotsToPixel(Resolution, PenWidth, T);
    const double Pen = T.X;
    if (Transparent) {
        const TDoublePoint &P0 = ShapePoints[0], &P2 = ShapePoints[2];
        const bool InOuter = P0.X - 2 < P.X && P.X < P2.X + 2 && P0.Y - 2 < P.Y && P.Y < P2.Y + 2;
        // Without a fill only a band along the outline counts. For a frame 100 wide and a pen of
        // 4, X from -2 to 102 is outside enough and 6 to 94 is the hole. A frame too small for a
        // hole is hit everywhere.
        const double In = Pen + 2;
        const bool InInner =
            P0.X + In < P.X && P.X < P2.X - In && P0.Y + In < P.Y && P.Y < P2.Y - In;
        return InOuter && !InInner;
    }
    const TDoublePoint &Q0 = TransformedPoints[0], &Q2 = TransformedPoints[2];
    // Half the pen leads from its middle line back out to the frame's edge.
    const double G = Pen / 2;
    return Q0.X - G <= P.X && P.X <= Q2.X + G && Q0.Y - G <= P.Y && P.Y <= Q2.Y + G;
}

bool TRectangle::IntersectsRect(const TDoubleRect& R) {
    TransformShape();
    return PointsInRect(TransformedPoints, R) || PolygonCrossesRect(TransformedPoints, R);
}

void TRectangle::CommitResize() {
    // Each side is judged alone, so a click without a drag gives 100 x 100 and a flat drag keeps
    // its length.
    if (Width < 2)
        Width = 100;
    if (Height < 2)
        Height = 100;
    TGeometricGlyph::CommitResize();
}

} // namespace vantu::objects
