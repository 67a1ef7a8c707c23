/*
 * Keeps a line's two ends while it is resized or moved, and hands the result back to the line.
 * HitHandle sets ActiveHandle; BeginResize then notes the screen place of the end or corner to
 * hold, and ResizeTo moves the rest and shifts the line until that place is met again. The ends
 * are stored unturned, with the turn in Matrix, so BuildShape must run after an end changes and
 * before Matrix is used. Width and Height carry no sign: the line's direction lives in End alone.
 */
#include "vantu/objects/gLGrip.h"

#include "vantu/objects/gLine.h"
#include "vantu/objects/gRGrip.h"

#include <QPainter>

#include <cmath>

namespace vantu::objects {

using namespace document;

namespace {
TLine* lineOf(TGlyph_Ge* G) {
    return dynamic_cast<TLine*>(G->GetRealGlyph());
}
} // namespace

TLGrip::TLGrip(TGlyph_Ge* Glyph) : TGrip(Glyph) {
    if (TLine* L = lineOf(this))
        End = L->End;
    Width = std::fabs(End.X - XOrigin);
    Height = std::fabs(End.Y - YOrigin);
    ShapePoints.assign(2, {});
    TransformedPoints.assign(2, {});
    Handles.assign(2, {});
}

void TLGrip::BuildShape() {
    ShapePoints = {{XOrigin, YOrigin}, End};
    Matrix = RotationAboutPoint(MidPoint(ShapePoints[0], ShapePoints[1]), Angle);
}

void TLGrip::TransformShape() {
    BuildShape();
    TGeometricGlyph::TransformShape();
}

void TLGrip::ComputeHandles() {
    // Handle 0 is thus the origin and handle 1 is End, the numbering ResizeTo relies on.
    Handles = TransformedPoints;
}

void TLGrip::DrawOutline(QPainter& Canvas) {
    if (OutlinePoints.size() >= 2)
        Canvas.drawLine(OutlinePoints[0], OutlinePoints[1]);
}

void TLGrip::DrawTracking(QPainter& Canvas, TViewData& View) {
    ViewPoints.assign(2, {});
    TGrip::DrawTracking(Canvas, View);
}

void TLGrip::GetBoundingRect(TDoubleRect& R) {
    BuildShape();
    TDoublePoint Outline[4];
    R = PenOutlineOf(TransformPoint(ShapePoints[0], Matrix), TransformPoint(ShapePoints[1], Matrix),
                     HalfPenWidth(GetRealGlyph()->PenWidth), Outline);
}

// Answers 0 for no handle, 2 for a vertical line, 3 for a horizontal one, 1 for rising and 4 for
// falling, judged on the turned ends. Ends at (10,50) and (90,10) give 1, as 50 > 10.
uint8_t TLGrip::HitHandle(double X, double Y) {
    TransformShape();
    ComputeHandles();
    ActiveHandle = HandleAt(X, Y);
    if (ActiveHandle < 0)
        return 0;
    const TDoublePoint &A = Handles[0], &B = Handles[1];
    if (A.X == B.X)
        return 2;
    if (A.Y == B.Y)
        return 3;
    // Rising when the point on the left lies lower on the screen.
    const TDoublePoint& Left = A.X < B.X ? A : B;
    const TDoublePoint& Right = A.X < B.X ? B : A;
    return Left.Y > Right.Y ? 1 : 4;
}

// Code is the origin's place on the line's box, counted round from 1 at the top: 3 right, 5
// bottom, 7 left, the corners between them and 8 at the top left.
uint8_t TLGrip::GetHandleDirection() {
    if (ActiveHandle < 0)
        return 0;
    const TDoublePoint O{XOrigin, YOrigin};
    int32_t Code;
    if (O.X < End.X)
        Code = O.Y > End.Y ? 6 : O.Y == End.Y ? 7 : 8;
    else if (O.X > End.X)
        Code = O.Y > End.Y ? 4 : O.Y == End.Y ? 3 : 2;
    else
        Code = O.Y >= End.Y ? 5 : 1;
    // The other end lies opposite: 6 becomes (6 + 3) % 8 + 1 = 2.
    if (ActiveHandle == 1)
        Code = (Code + 3) % 8 + 1;
    // Turned like the rectangle's handles.
    static const int32_t Handle[9] = {-1, 1, 2, 3, 4, 5, 6, 7, 0};
    return DirectionOfHandle(Handle[Code], Angle);
}

void TLGrip::SizeTo(double X, double Y) {
    End = {X, Y};
    Width = std::fabs(End.X - XOrigin);
    Height = std::fabs(End.Y - YOrigin);
}

void TLGrip::BeginResize(uint8_t Direction, double X, double Y) {
    TGrip::BeginResize(Direction, X, Y);
    if (ActiveHandle >= 0) {
        FixedEnd = 1 - ActiveHandle;
        TransformShape();
        FixedCornerPos = TransformedPoints[static_cast<size_t>(FixedEnd)];
        return;
    }
    SelectEndsByDirection(Direction, X, Y);
}

// The ends are named once, at the start, and keep these names even when one is dragged past the
// other. With equal X the End counts as left, with equal Y as top.
void TLGrip::SelectEndsByDirection(uint8_t Direction, double X, double Y) {
    const int32_t R = HandleOfDirection(Direction >= 1 && Direction <= 7 ? Direction : 8, Angle);
    const TDoublePoint O{XOrigin, YOrigin};
    LeftEnd = O.X < End.X ? 0 : 1;
    RightEnd = 1 - LeftEnd;
    TopEnd = O.Y < End.Y ? 0 : 1;
    BottomEnd = 1 - TopEnd;
    OffsetActive = true;
    MoveLeftX = MoveRightX = MoveTopY = MoveBottomY = false;
    FixLeftTop = FixRightBottom = FixRightTop = FixLeftBottom = false;
    const TDoublePoint P[2] = {O, End};
    const TDoublePoint L = P[LeftEnd], Rt = P[RightEnd], T = P[TopEnd], B = P[BottomEnd];
    TDoublePoint Fixed, From;
    // The fixed point of the sides is one end: its corner of the box names it.
    const auto FixEnd = [&](int32_t Which) {
        const bool IsLeft = Which == LeftEnd, IsTop = Which == TopEnd;
        FixLeftTop = IsLeft && IsTop;
        FixLeftBottom = IsLeft && !IsTop;
        FixRightTop = !IsLeft && IsTop;
        FixRightBottom = !IsLeft && !IsTop;
        return P[Which];
    };
    switch (R) {
    case 0:
        MoveLeftX = MoveTopY = FixRightBottom = true;
        Fixed = {Rt.X, B.Y};
        From = {L.X, T.Y};
        break;
    case 1:
        MoveTopY = true;
        Fixed = FixEnd(BottomEnd);
        From = T;
        break;
    case 2:
        MoveRightX = MoveTopY = FixLeftBottom = true;
        Fixed = {L.X, B.Y};
        From = {Rt.X, T.Y};
        break;
    case 3:
        MoveRightX = true;
        Fixed = FixEnd(LeftEnd);
        From = Rt;
        break;
    case 4:
        MoveRightX = MoveBottomY = FixLeftTop = true;
        Fixed = {L.X, T.Y};
        From = {Rt.X, B.Y};
        break;
    case 5:
        MoveBottomY = true;
        Fixed = FixEnd(TopEnd);
        From = B;
        break;
    case 6:
        MoveLeftX = MoveBottomY = FixRightTop = true;
        Fixed = {Rt.X, T.Y};
        From = {L.X, B.Y};
        break;
    default:
        MoveLeftX = true;
        Fixed = FixEnd(RightEnd);
        From = L;
        break;
    }
    HandleOffset = {From.X - X, From.Y - Y};
    BuildShape();
    FixedCornerPos = TransformPoint(Fixed, Matrix);
}

// The pointer is brought back into the unturned frame, where an end can be set directly. That
// moves the middle, and with it the centre of the turn, so the line is then shifted to bring the
// fixed point home. For (0,0)-(100,0) turned half round, End shows at 0; dragged to -40 it becomes
// 140, the origin now shows at 140 instead of 100, and a shift of -40 gives (-40,0)-(100,0).
void TLGrip::ResizeTo(double X, double Y) {
    BuildShape();
    TAffineMatrix Inverse;
    if (!InvertMatrix(Matrix, Inverse))
        return;
    TDoublePoint F;
    if (ActiveHandle >= 0) {
        const TDoublePoint P = TransformPoint({X, Y}, Inverse);
        if (ActiveHandle == 0) {
            XOrigin = P.X;
            YOrigin = P.Y;
        } else {
            End = P;
        }
        BuildShape();
        F = ShapePoints[static_cast<size_t>(FixedEnd)];
    } else {
        const TDoublePoint P = TransformPoint({X + HandleOffset.X, Y + HandleOffset.Y}, Inverse);
        TDoublePoint Ends[2] = {{XOrigin, YOrigin}, End};
        if (MoveTopY)
            Ends[TopEnd].Y = P.Y;
        else if (MoveBottomY)
            Ends[BottomEnd].Y = P.Y;
        if (MoveLeftX)
            Ends[LeftEnd].X = P.X;
        else if (MoveRightX)
            Ends[RightEnd].X = P.X;
        XOrigin = Ends[0].X;
        YOrigin = Ends[0].Y;
        End = Ends[1];
        BuildShape();
        F = {Ends[(FixLeftTop || FixLeftBottom) ? LeftEnd : RightEnd].X,
             Ends[(FixLeftTop || FixRightTop) ? TopEnd : BottomEnd].Y};
    }
    const TDoublePoint T = TransformPoint(F, Matrix);
    const double DX = FixedCornerPos.X - T.X, DY = FixedCornerPos.Y - T.Y;
    XOrigin += DX;
    YOrigin += DY;
    End.X += DX;
    End.Y += DY;
    Width = std::fabs(End.X - XOrigin);
    Height = std::fabs(End.Y - YOrigin);
}

// The offset is taken before the base class moves the origin, so the line keeps its length and
// direction.
void TLGrip::MoveBy(double DX, double DY) {
    const TDoublePoint V{End.X - XOrigin, End.Y - YOrigin};
    TGrip::MoveBy(DX, DY);
    End = {XOrigin + V.X, YOrigin + V.Y};
}

// Width and Height have no sign, so End stays on the side where it lay before: origin 80 and End
// 20, then a new origin 200 with width 60, give End 140.
void TLGrip::UpdateFromData(TGlyphData_Ge& AData) {
    const TDoublePoint OldOrigin{XOrigin, YOrigin}, OldEnd = End;
    TGrip::UpdateFromData(AData);
    End.X = OldOrigin.X > OldEnd.X ? XOrigin - Width : XOrigin + Width;
    End.Y = OldOrigin.Y > OldEnd.Y ? YOrigin - Height : YOrigin + Height;
}

void TLGrip::ApplyToGlyph() {
    if (TLine* L = lineOf(this))
        L->End = End;
    TGrip::ApplyToGlyph();
}

void TLGrip::SyncPosition() {
    TGrip::SyncPosition();
    if (TLine* L = lineOf(this))
        End = L->End;
}

} // namespace vantu::objects
