/*
 * Turns a guide's single document coordinate into a screen line, hit-tests it and moves it while
 * it is dragged. Both guide types store their coordinate in Position and share place and hit,
 * differing only in the axis they pass. HitTest sets Moving, and DrawTracking moves the guide only
 * while that flag is set.
 */
#include "vantu/objects/gVHGuideLine.h"

#include "vantu/document/DesignerValues.h"
#include "vantu/document/gGrip.h"

namespace vantu::objects {

using namespace document;

// Returns the value unchanged when snapping is off or the spacing is zero or negative, which also
// rules out a division by zero. With a spacing of 5, 13 gives 2.6, rounds to 3 and becomes 15.
double SnapToGridValue(double Value) {
    const TDesignerValues& values = designerValues();
    if (!values.SnapToGrid || values.GridSpacing <= 0)
        return Value;
    return RoundEven(Value / values.GridSpacing) * values.GridSpacing;
}

namespace {

// Across the client area, clear of the rulers: along X when Horizontal on the screen.
void place(TGuideLine& G, const TViewData& View, bool VerticalOnScreen, const TDoublePoint& P) {
    const int32_t Band = designerValues().RuleShow ? RulerBand : 0;
    const int32_t Right = G.FormRect.x() + G.FormRect.width();
    const int32_t Bottom = G.FormRect.y() + G.FormRect.height();
    // At other angles ScreenLine keeps its earlier points.
    if (View.Angle % 90 != 0)
        return;
    if (VerticalOnScreen) {
        const int32_t X = RoundEven(P.X);
        G.ScreenLine[0] = QPoint(X, Band);
        G.ScreenLine[1] = QPoint(X, Bottom);
    } else {
        const int32_t Y = RoundEven(P.Y);
        G.ScreenLine[0] = QPoint(Band, Y);
        G.ScreenLine[1] = QPoint(Right, Y);
    }
}

uint8_t hit(TGuideLine& G, double Coordinate, uint8_t Kind) {
    const double P = static_cast<double>(G.Position);
    // Both bounds are exclusive: a guide at 100 is hit at 97 but not at 96.
    if (P - 4 < Coordinate && Coordinate < P + 4) {
        G.Moving = true;
        G.FirstTrack = true;
        return Kind;
    }
    G.Moving = false;
    G.FirstTrack = false;
    return 0;
}

bool quarterTurned(const TViewData& View) {
    return View.Angle == 90 || View.Angle == 270;
}

} // namespace

TVGuideLine::TVGuideLine(double X, double Y) : TGuideLine(X, Y) {
    Position = X;
}

void TVGuideLine::UpdateScreenLine(const TViewData& View) {
    // A quarter turn lays this guide across the screen, so place then reads the transformed Y
    // instead of X.
    place(*this, View, !quarterTurned(View), View.TransformXY(static_cast<double>(Position), 0));
}

uint8_t TVGuideLine::HitTest(double X, double) {
    return hit(*this, X, 3);
}

void TVGuideLine::DrawTracking(QPainter& Canvas, const TViewData& View, double X, double Y) {
    if (Moving)
        Position = SnapToGridValue(X);
    TGuideLine::DrawTracking(Canvas, View, X, Y);
}

THGuideLine::THGuideLine(double X, double Y) : TGuideLine(X, Y) {
    Position = Y;
}

void THGuideLine::UpdateScreenLine(const TViewData& View) {
    place(*this, View, quarterTurned(View), View.TransformXY(0, static_cast<double>(Position)));
}

uint8_t THGuideLine::HitTest(double, double Y) {
    return hit(*this, Y, 2);
}

void THGuideLine::DrawTracking(QPainter& Canvas, const TViewData& View, double X, double Y) {
    if (Moving)
        Position = SnapToGridValue(Y);
    TGuideLine::DrawTracking(Canvas, View, X, Y);
}

} // namespace vantu::objects
