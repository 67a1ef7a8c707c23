/*
 * Moves and sizes a box that may be turned by an angle, and tells which cursor and screen
 * direction belong to a handle. Corners count 0..3 clockwise from the origin corner, handles 0..7
 * likewise with the corners on the even numbers. HitHandle or SelectHandleByDirection picks
 * ActiveHandle, BeginResize notes the corner to hold, and ResizeTo measures the size in the
 * unturned frame before KeepFixedCorner shifts the origin. Width and Height may be negative during
 * a drag, until CommitMove turns them round.
 */
#include "vantu/objects/gRGrip.h"

#include <QPainter>

#include <cmath>

namespace vantu::objects {

using namespace document;

// Opposite handles share a cursor kind, and each table moves the kinds on by one more step of 45
// degrees. At 90 degrees handle 0 goes from kind 4 to Turn90[4] = 1. An angle in none of the
// ranges keeps the unturned kind.
uint8_t CursorKindOfHandle(int32_t Handle, int32_t Angle) {
    static const uint8_t Kinds[8] = {4, 2, 1, 3, 4, 2, 1, 3};
    if (Handle < 0 || Handle > 7)
        return 0;
    uint8_t K = Kinds[Handle];
    static const uint8_t Turn45[5] = {0, 2, 4, 1, 3};
    static const uint8_t Turn90[5] = {0, 4, 3, 2, 1};
    static const uint8_t Turn135[5] = {0, 3, 1, 4, 2};
    const int32_t A = Angle;
    if ((A >= 23 && A <= 67) || (A >= 203 && A <= 247))
        K = Turn45[K];
    else if ((A >= 68 && A <= 112) || (A >= 248 && A <= 292))
        K = Turn90[K];
    else if ((A >= 113 && A <= 157) || (A >= 293 && A <= 337))
        K = Turn135[K];
    return K;
}

// Turned by the angle within 1..8: the object's own top faces left at 90 degrees.
static uint8_t turnDirection(int32_t Code, int32_t Angle) {
    int32_t Shift = 0;
    if (Angle >= 45 && Angle <= 134)
        Shift = -2;
    else if (Angle >= 135 && Angle <= 224)
        Shift = -4;
    else if (Angle >= 225 && Angle <= 314)
        Shift = 2;
    // The remainder keeps its sign in C++, so 8 is added before the second one. Code 1 at 90
    // degrees gives -2, then 6, and returns 7, the left side.
    return static_cast<uint8_t>(((Code - 1 + Shift) % 8 + 8) % 8 + 1);
}

uint8_t DirectionOfHandle(int32_t Handle, int32_t Angle) {
    if (Handle < 0 || Handle > 7)
        return 0;
    return turnDirection(Handle == 0 ? 8 : Handle, Angle);
}

int32_t HandleOfDirection(uint8_t Direction, int32_t Angle) {
    if (Direction < 1 || Direction > 8)
        return -1;
    // Undoes turnDirection, so the angle ranges of both must stay the same. Direction 7 at 90
    // degrees gives 7 + 2 = 9 and, less 8, handle 1. The sum is at most 13, so one subtraction is
    // enough.
    int32_t H = Direction == 8 ? 0 : Direction;
    if (Angle >= 45 && Angle <= 134)
        H += 2;
    else if (Angle >= 135 && Angle <= 224)
        H += 4;
    else if (Angle >= 225 && Angle <= 314)
        H += 6;
    if (H > 7)
        H -= 8;
    return H;
}

TRGrip::TRGrip(TGlyph_Ge* Glyph) : TGrip(Glyph) {
    ShapePoints.assign(4, {});
    TransformedPoints.assign(4, {});
    Handles.assign(8, {});
}

void TRGrip::BuildShape() {
    ShapePoints = {{XOrigin, YOrigin},
                   {XOrigin + Width, YOrigin},
                   {XOrigin + Width, YOrigin + Height},
                   {XOrigin, YOrigin + Height}};
    Matrix = RotationAboutPoint(MidPoint(ShapePoints[0], ShapePoints[2]), Angle);
}

void TRGrip::TransformShape() {
    BuildShape();
    TGeometricGlyph::TransformShape();
}

void TRGrip::ComputeHandles() {
    Handles.resize(8);
    for (size_t k = 0; k < 4; ++k) {
        Handles[2 * k] = TransformedPoints[k];
        // The modulo leads from corner 3 back to corner 0, which puts handle 7 on the left side.
        Handles[2 * k + 1] = MidPoint(TransformedPoints[k], TransformedPoints[(k + 1) % 4]);
    }
}

void TRGrip::DrawOutline(QPainter& Canvas) {
    Canvas.drawPolygon(OutlinePoints.data(), static_cast<int>(OutlinePoints.size()));
}

uint8_t TRGrip::HitHandle(double X, double Y) {
    TransformShape();
    ComputeHandles();
    ActiveHandle = HandleAt(X, Y);
    return CursorKindOfHandle(ActiveHandle, Angle);
}

uint8_t TRGrip::GetHandleDirection() {
    return DirectionOfHandle(ActiveHandle, Angle);
}

void TRGrip::SelectHandleByDirection(uint8_t Direction, double X, double Y) {
    ActiveHandle = HandleOfDirection(Direction, Angle);
    if (ActiveHandle < 0)
        return;
    TransformShape();
    ComputeHandles();
    const TDoublePoint& H = Handles[static_cast<size_t>(ActiveHandle)];
    // Distance from the pointer to the handle, noted because the drag began on another object and
    // the pointer is not on this handle.
    HandleOffset = {H.X - X, H.Y - Y};
    OffsetActive = true;
}

void TRGrip::BeginResize(uint8_t Direction, double X, double Y) {
    TGrip::BeginResize(Direction, X, Y);
    if (ActiveHandle < 0)
        SelectHandleByDirection(Direction, X, Y);
    if (ActiveHandle < 0)
        return;
    // A corner handle holds the corner opposite; an edge middle holds one end of the opposite
    // side, as handle 3 on the right holds corner 3 at the bottom left.
    static const int32_t Fixed[8] = {2, 2, 3, 3, 0, 0, 1, 1};
    FixedCorner = Fixed[ActiveHandle];
    TransformShape();
    FixedCornerPos = TransformedPoints[static_cast<size_t>(FixedCorner)];
}

void TRGrip::ResizeTo(double X, double Y) {
    TDoublePoint P;
    if (ActiveHandle < 0 || !PointerInShape(X, Y, P))
        return;
    // F and P both lie in the unturned frame, so plain differences give the size. With F at X =
    // 100, handle 0 at X = 30 gives a Width of 70, and at X = 120 one of -20.
    const TDoublePoint F = ShapePoints[static_cast<size_t>(FixedCorner)];
    switch (ActiveHandle) {
    case 0:
        Width = F.X - P.X;
        Height = F.Y - P.Y;
        break;
    case 1:
        Height = F.Y - P.Y;
        break;
    case 2:
        Width = P.X - F.X;
        Height = F.Y - P.Y;
        break;
    case 3:
        Width = P.X - F.X;
        break;
    case 4:
        Width = P.X - F.X;
        Height = P.Y - F.Y;
        break;
    case 5:
        Height = P.Y - F.Y;
        break;
    case 6:
        Width = F.X - P.X;
        Height = P.Y - F.Y;
        break;
    default:
        Width = F.X - P.X;
        break;
    }
    AdjustResize();
    KeepFixedCorner();
}

// A new size moves the middle the box turns about, and with it the turned fixed corner. Shifting
// the origin by that error moves box and middle together, so the corner lands exactly on
// FixedCornerPos.
void TRGrip::KeepFixedCorner() {
    BuildShape();
    const TDoublePoint T = TransformPoint(ShapePoints[static_cast<size_t>(FixedCorner)], Matrix);
    XOrigin += FixedCornerPos.X - T.X;
    YOrigin += FixedCornerPos.Y - T.Y;
}

void TRGrip::CommitMove() {
    // Names the same box from its other side: XOrigin 120 with Width -20 becomes XOrigin 100 with
    // Width 20. The middle stays, so a turned box does not jump.
    if (Width < 0) {
        Width = -Width;
        XOrigin -= Width;
    }
    if (Height < 0) {
        Height = -Height;
        YOrigin -= Height;
    }
    TGrip::CommitMove();
}

void TRGrip::SizeTo(double X, double Y) {
    const TDoublePoint A = CreateAnchor;
    Width = std::fabs(X - A.X);
    Height = std::fabs(Y - A.Y);
    XOrigin = X >= A.X ? A.X : X;
    YOrigin = Y >= A.Y ? A.Y : Y;
}

} // namespace vantu::objects

namespace vantu::objects {

void KeepAspect(int32_t Handle, double Ratio, double& Width, double& Height) {
    if (Ratio == 0)
        return;
    const auto S = [](double V) { return V >= 0 ? 1.0 : -1.0; };
    switch (Handle) {
    case 3:
    case 7:
        Height = S(Height) * std::fabs(Width) / Ratio;
        break;
    case 1:
    case 5:
        Width = S(Width) * std::fabs(Height) * Ratio;
        break;
    case 0:
    case 2:
    case 4:
    case 6: {
        // A and B are the width the height asks for and the height the width asks for. At Ratio 2,
        // a box of 100 x 80 has A = 160 and B = 50, so only the width grows, to 160. Signs are
        // kept for a box dragged past its fixed corner.
        const double A = std::fabs(Height * Ratio);
        const double B = std::fabs(Width / Ratio);
        const double W = Width, H = Height;
        if (A > std::fabs(W))
            Width = S(W) * std::fabs(H) * Ratio;
        if (B > std::fabs(H))
            Height = S(H) * std::fabs(W) / Ratio;
        break;
    }
    default:
        break;
    }
}

} // namespace vantu::objects
