/*
 * Draws, prints, measures and hit-tests a straight line, and keeps its data in step with it. The
 * ends stay unturned; Matrix, rebuilt by BuildShape from the current ends, turns them about their
 * middle where the turned place is needed. GetBoundingRect also fills PenOutline, which Draw and
 * HitTest read straight after calling it. The base class methods work on origin and size, so the
 * overrides that load or align the line put End right afterwards.
 */
#include "vantu/objects/gLine.h"

#include "common/ProgramState.h"
#include "vantu/document/gMonoGlyph.h"
#include "vantu/objects/gGlyphChain.h"
#include "vantu/objects/gLGrip.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vantu::objects {

using namespace document;

double HalfPenWidth(int32_t PenWidth) {
    TDoublePoint W{double(PenWidth), double(PenWidth)};
    DotsToPixel(programState().PrinterResolution, PenWidth, W);
    return W.X / 2;
}

// For (0,0)-(30,40) and H = 5 the length is 50, so V is (-4,3): the corners are (-4,3), (26,43),
// (34,37) and (4,-3), and the box runs from (-4,-3) to (34,43). In a vertical line the corner
// pairs 0-1 and 3-2 are the two ends, not the long sides. Without length V is (H,0), which avoids
// a division by zero.
TDoubleRect PenOutlineOf(const TDoublePoint& P1, const TDoublePoint& P2, double H,
                         TDoublePoint (&Outline)[4]) {
    // A: the point with the smaller X (the second when both are equal).
    const bool FirstLeft = P1.X < P2.X;
    const TDoublePoint A = FirstLeft ? P1 : P2;
    const TDoublePoint B = FirstLeft ? P2 : P1;
    if (A.X == B.X && A.Y != B.Y) {
        Outline[0] = {A.X - H, A.Y};
        Outline[1] = {A.X + H, A.Y};
        Outline[2] = {A.X + H, B.Y};
        Outline[3] = {A.X - H, B.Y};
    } else {
        const double DX = B.X - A.X, DY = B.Y - A.Y;
        const double L = std::hypot(DX, DY);
        const TDoublePoint V = L == 0 ? TDoublePoint{H, 0} : TDoublePoint{-DY / L * H, DX / L * H};
        Outline[0] = {A.X + V.X, A.Y + V.Y};
        Outline[1] = {B.X + V.X, B.Y + V.Y};
        Outline[2] = {B.X - V.X, B.Y - V.Y};
        Outline[3] = {A.X - V.X, A.Y - V.Y};
    }
    TDoubleRect R{Outline[0].X, Outline[0].Y, Outline[0].X, Outline[0].Y};
    for (const TDoublePoint& P : Outline) {
        R.Left = std::min(R.Left, P.X);
        R.Top = std::min(R.Top, P.Y);
        R.Right = std::max(R.Right, P.X);
        R.Bottom = std::max(R.Bottom, P.Y);
    }
    return R;
}

TLine::TLine(TLineData* AData) : TGeometricGlyph(AData, true) {
    ShapePoints.assign(2, {});
    TransformedPoints.assign(2, {});
    Init();
}

TLine::~TLine() {
    FreeDecorators(*this);
}

// TransformedPoints stay unturned here, unlike in the grip; Draw and PrintTo turn ViewPoints
// themselves.
void TLine::BuildShape() {
    ShapePoints = {{XOrigin, YOrigin}, End};
    TransformedPoints = ShapePoints;
    Matrix = RotationAboutPoint(MidPoint(ShapePoints[0], ShapePoints[1]), Angle);
}

void TLine::TransformShape() {
    BuildShape();
}

void TLine::GetBoundingRect(TDoubleRect& R) {
    BuildShape();
    R = PenOutlineOf(TransformPoint(ShapePoints[0], Matrix), TransformPoint(ShapePoints[1], Matrix),
                     HalfPenWidth(PenWidth), PenOutline);
}

// Works from Width and Height, with End giving only the side. An origin (100,0) with End (0,0),
// turned half round, shows at (0,0).
void TLine::UpdateRotatedOrigin() {
    const double SX = XOrigin >= End.X ? -1 : 1;
    const double SY = YOrigin >= End.Y ? -1 : 1;
    const TDoublePoint Far{XOrigin + SX * Width, YOrigin + SY * Height};
    const TDoublePoint R = TransformPoint(
        {XOrigin, YOrigin}, RotationAboutPoint(MidPoint({XOrigin, YOrigin}, Far), Angle));
    VisualXOrigin = R.X;
    VisualYOrigin = R.Y;
    if (Data) {
        Data->SetVisualXOrigin(R.X);
        Data->SetVisualYOrigin(R.Y);
    }
}

void TLine::UpdateFromData(TGlyphData_Ge& AData) {
    auto& D = static_cast<TLineData&>(AData);
    const double DataX = D.XOrigin, DataEndX = D.XEnd, DataY = D.YOrigin, DataEndY = D.YEnd;
    TGeometricGlyph::UpdateFromData(AData);
    // The end is rebuilt from origin and size on the side where the data had it.
    End.X = DataX > DataEndX ? XOrigin - Width : XOrigin + Width;
    End.Y = DataY > DataEndY ? YOrigin - Height : YOrigin + Height;
    Disabled = D.Disabled;
    if (Decorator)
        Decorator->UpdateFromData(AData);
    // Comes last, since it needs the new End, Width and Height.
    UpdateRotatedOrigin();
}

void TLine::Draw(QPainter& Canvas, TViewData& View) {
    ViewPoints.assign(2, {});
    TGeometricGlyph::Draw(Canvas, View);
    TDoubleRect R;
    GetBoundingRect(R);
    ScreenX = RoundEven(PenOutline[0].X);
    ScreenY = RoundEven(PenOutline[0].Y);
    for (const TDoublePoint& P : PenOutline) {
        ScreenX = std::min(ScreenX, RoundEven(P.X));
        ScreenY = std::min(ScreenY, RoundEven(P.Y));
    }
    RotateAbout(ViewPoints, MidPoint(ViewPoints[0], ViewPoints[1]), Angle);
    Canvas.drawPolyline(RoundedPolygon(ViewPoints));
}

void TLine::PrintTo(IPrinter_It& Printer, TViewData& View) {
    // A disabled line becomes invisible and sends nothing to the printer.
    if (Disabled) {
        Visible = false;
        return;
    }
    ViewPoints.assign(2, {});
    TGeometricGlyph::PrintTo(Printer, View);
    RotateAbout(ViewPoints, MidPoint(ViewPoints[0], ViewPoints[1]), Angle);
    Printer.Polyline(RoundedPolygon(ViewPoints));
}

TGlyph_Ge* TLine::CreateGrip() {
    return new TLGrip(OutermostGlyph(this));
}

// The box, widened by 2, is a quick first test; then the point must lie between the lines through
// corners 0-1 and 3-2. Side 0 means on the line itself, which counts as a hit.
bool TLine::HitTest(double X, double Y) {
    TDoubleRect R;
    GetBoundingRect(R);
    if (X < R.Left - 2 || X > R.Right + 2 || Y < R.Top - 2 || Y > R.Bottom + 2)
        return false;
    const int32_t S1 = PointSide({X, Y}, PenOutline[0], PenOutline[1]);
    const int32_t S2 = PointSide({X, Y}, PenOutline[3], PenOutline[2]);
    return !(S1 != 0 && S2 != 0 && S1 == S2);
}

bool TLine::IntersectsRect(const TDoubleRect& R) {
    BuildShape();
    const TDoublePoint A = TransformPoint(ShapePoints[0], Matrix);
    const TDoublePoint B = TransformPoint(ShapePoints[1], Matrix);
    const auto Inside = [&R](const TDoublePoint& P) {
        return P.X >= R.Left && P.X <= R.Right && P.Y >= R.Top && P.Y <= R.Bottom;
    };
    // One end inside needs no test of its own: the line then has to cross an edge.
    if (Inside(A) && Inside(B))
        return true;
    const TDoublePoint C[4] = {
        {R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left, R.Bottom}};
    for (int k = 0; k < 4; ++k)
        if (SegmentsCross(A, B, C[k], C[(k + 1) % 4]))
            return true;
    return false;
}

// Saves the way from origin to End, lets the base class align, and lays it off again: origin 10
// and End 60, aligned to origin 0, give End 50.
template <class F> bool TLine::alignRigidly(F Align) {
    EndOffset = {End.X - XOrigin, End.Y - YOrigin};
    const bool Result = Align();
    End = {XOrigin + EndOffset.X, YOrigin + EndOffset.Y};
    return Result;
}

bool TLine::AlignLeft(double V) {
    return alignRigidly([&] { return TGeometricGlyph::AlignLeft(V); });
}
bool TLine::AlignVCenter(double V) {
    return alignRigidly([&] { return TGeometricGlyph::AlignVCenter(V); });
}
bool TLine::AlignRight(double V) {
    return alignRigidly([&] { return TGeometricGlyph::AlignRight(V); });
}
bool TLine::AlignTop(double V) {
    return alignRigidly([&] { return TGeometricGlyph::AlignTop(V); });
}
bool TLine::AlignHCenter(double V) {
    return alignRigidly([&] { return TGeometricGlyph::AlignHCenter(V); });
}
bool TLine::AlignBottom(double V) {
    return alignRigidly([&] { return TGeometricGlyph::AlignBottom(V); });
}

// Does nothing when Data is null or not line data.
void TLine::storeEnd() {
    if (auto* D = dynamic_cast<TLineData*>(Data)) {
        D->XEnd = RoundEven(End.X);
        D->YEnd = RoundEven(End.Y);
    }
}

void TLine::StoreGeometry() {
    TGeometricGlyph::StoreGeometry();
    storeEnd();
}

void TLine::StorePositionAndAngle() {
    TGeometricGlyph::StorePositionAndAngle();
    storeEnd();
}

void TLine::CommitResize() {
    // A click without a drag makes a horizontal line of 100 units.
    if (End.X == XOrigin && End.Y == YOrigin)
        End.X = XOrigin + 100;
    // Set before the base class commits, so that it finds sizes that fit End.
    Width = std::fabs(End.X - XOrigin);
    Height = std::fabs(End.Y - YOrigin);
    TGeometricGlyph::CommitResize();
}

} // namespace vantu::objects
