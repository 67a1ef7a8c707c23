/*
 * Lets a selected glyph be moved, resized and created through the grip's own copy of its geometry,
 * and draws the handles and the rubber band. The constructor reads that copy from the real glyph,
 * the drag methods change it step by step while DrawTracking shows the outline, and a commit
 * writes it back. TransformedPoints, filled by TransformShape, is the common source of handles and
 * outline. The text grip adds a fixed anchor corner, minimum sizes and width scaling, all steered
 * by ActiveHandle.
 */
#include "vantu/document/gGrip.h"

#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBuffer.h"
#include "vantu/document/gGuideLine.h"
#include "vantu/document/gText_Ge.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vantu::document {

// ---- TGrip ----

TGrip::TGrip(TGlyph_Ge* Glyph) : TMonoGlyph(Glyph) {
    TGlyph_Ge* Real = GetRealGlyph();
    XOrigin = Real->GetXOrigin();
    YOrigin = Real->GetYOrigin();
    Height = Real->GetHeight();
    Width = Real->GetWidth();
    Angle = Real->GetAngle();
}

// Writes all five values, so a change made to the glyph alone is lost here unless the grip's copy
// was updated too.
void TGrip::ApplyToGlyph() {
    TGlyph_Ge* Real = GetRealGlyph();
    Real->SetAngle(Angle);
    Real->SetWidth(Width);
    Real->SetHeight(Height);
    Real->SetXOrigin(XOrigin);
    Real->SetYOrigin(YOrigin);
}

void TGrip::BeginMove(double, double) {
    Moving = true;
    FirstTracking = true;
    DragPoint = {XOrigin, YOrigin};
}

// DragPoint sums the raw steps and only a copy of it is snapped. With a grid of 10 and steps of 3
// from 0, the origin is still 0 after the first step and jumps to 10 after the second, at 6.
// Adding steps to the snapped origin would pull each one back to 0.
void TGrip::MoveBy(double DX, double DY) {
    Tracking = true;
    DragPoint.X += DX;
    DragPoint.Y += DY;
    TDoublePoint P = DragPoint;
    SnapTo(P);
    XOrigin = P.X;
    YOrigin = P.Y;
}

void TGrip::BeginResize(uint8_t, double, double) {
    Tracking = true;
    FirstTracking = true;
}

void TGrip::BeginCreate() {
    TGeometricGlyph::BeginCreate();
    Inner->BeginCreate();
    Resizing = true;
    Tracking = true;
    FirstTracking = true;
}

// Moving stays set, so Draw goes on leaving out the handles until EndTracking clears it.
void TGrip::CommitMove() {
    ApplyToGlyph();
    Inner->CommitMove();
    Tracking = false;
    OffsetActive = false;
    ActiveHandle = -1;
}

void TGrip::CommitRotate() {
    Moving = false;
    ApplyToGlyph();
    Inner->CommitRotate();
    Tracking = false;
}

void TGrip::CommitResize() {
    ApplyToGlyph();
    Inner->CommitResize();
    Resizing = false;
    Tracking = false;
}

int32_t TGrip::HandleAt(double X, double Y) {
    // A zero zoom would divide by zero and counts as 1. Dividing by the zoom keeps the tolerance
    // near five screen pixels: at zoom 5 it is one document unit.
    const double Z = Zoom == 0 ? 1.0 : Zoom;
    const int32_t Tol = RoundEven(5 / Z);
    for (size_t i = 0; i < Handles.size(); ++i)
        if (std::fabs(Handles[i].X - X) <= Tol && std::fabs(Handles[i].Y - Y) <= Tol)
            return static_cast<int32_t>(i);
    return -1;
}

// One handle: an eight-pixel square about its point, outlined in black.
static void DrawHandle(QPainter& Canvas, TColor Color, const TDoublePoint& Point) {
    Canvas.setBrush(ColorOf(Color));
    const QPoint C = DoublePointToPoint(Point);
    Canvas.drawRect(QRect(QPoint(C.x() - 4, C.y() - 4), QPoint(C.x() + 3, C.y() + 3)));
}

void TGrip::DrawHandles(QPainter& Canvas, const std::vector<TDoublePoint>& Points) {
    Canvas.setPen(QPen(Qt::black, 1));
    for (size_t i = 0; i < Points.size(); ++i)
        DrawHandle(Canvas, i == 0 ? FirstHandleColor : HandleColor, Points[i]);
}

void TGrip::Draw(QPainter& Canvas, TViewData& View) {
    Zoom = View.GetZoom();
    Resolution = View.Resolution;
    if (Moving) {
        if (View.Scrolling)
            Inner->Draw(Canvas, View);
        return;
    }
    Inner->Draw(Canvas, View);
    // The handles are computed from the transformed shape, so this order matters.
    TransformShape();
    ComputeHandles();
    std::vector<TDoublePoint> Points;
    View.TransformPoints(Handles, Points);
    DrawHandles(Canvas, Points);
}

void TGrip::DrawTracking(QPainter& Canvas, TViewData& View) {
    Zoom = View.GetZoom();
    QPen Pen(ColorOf(0x4D3043), 1, Resizing ? Qt::SolidLine : Qt::DotLine);
    if (Resizing) {
        Pen.setJoinStyle(Qt::MiterJoin);
        Pen.setCapStyle(Qt::FlatCap);
    }
    Canvas.setPen(Pen);
    Canvas.setBrush(Qt::NoBrush);
    Canvas.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // The first step of a drag has no outline to erase; drawing the old one then would leave it
    // visible instead.
    if (FirstTracking)
        FirstTracking = false;
    else if (!OutlinePoints.empty())
        DrawOutline(Canvas); // the last outline again, which erases it
    TransformShape();
    View.TransformPoints(TransformedPoints, ViewPoints);
    // After a commit has cleared Tracking, the call only erases. The points are kept as rounded
    // pixels so that the next call hits the very same ones.
    if (Tracking) {
        OutlinePoints.clear();
        for (const TDoublePoint& P : ViewPoints)
            OutlinePoints.push_back(DoublePointToPoint(P));
        DrawOutline(Canvas);
    }
    Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TGrip::SnapTo(TDoublePoint& P) {
    const TDoublePoint P0 = P;
    const TDesignerValues& values = designerValues();
    if (values.ActiveGuideLines) {
        TDoubleRect R;
        GetBoundingRect(R);
        values.ActiveGuideLines->SnapRect(R, Angle, P);
    }
    // An axis already moved by a guide is left out of the grid step, so guides win over the grid.
    const bool GuidedX = P.X != P0.X, GuidedY = P.Y != P0.Y;
    const double GridSpacing = values.GridSpacing;
    if (values.SnapToGrid && GridSpacing > 0) {
        // The grid catches the origin corner where it lies after the turn. A 40 by 20 frame at 0,0
        // turned by 90 degrees has that corner at 10,30, and a grid of 25 takes it to 0,25.
        const TDoublePoint Mid = MidPoint(P, {P.X + Width, P.Y + Height});
        TDoublePoint Q = TransformPoint(P, RotationAboutPoint(Mid, Angle));
        if (!GuidedX)
            Q.X = RoundEven(Q.X / GridSpacing) * GridSpacing;
        if (!GuidedY)
            Q.Y = RoundEven(Q.Y / GridSpacing) * GridSpacing;
        // The midpoint of Q and the opposite corner is the new centre, about which the corner is
        // turned back. In the same example Opposite is 20,-15, the centre 10,5 and the new origin
        // -10,-5.
        TDoublePoint Opposite{Q.X + Width, Q.Y + Height};
        switch (Angle) {
        case 90:
            Opposite = {Q.X + Height, Q.Y - Width};
            break;
        case 180:
            Opposite = {Q.X - Width, Q.Y - Height};
            break;
        case 270:
            Opposite = {Q.X - Height, Q.Y + Width};
            break;
        default:
            break;
        }
        P = TransformPoint(Q, RotationAboutPoint(MidPoint(Q, Opposite), -Angle));
    }
}

// ---- TTGrip ----

TTGrip::TTGrip(TGlyph_Ge* Glyph) : TGrip(Glyph) {
    ShapePoints.assign(4, {});
    TransformedPoints.assign(4, {});
    Handles.assign(8, {});
}

TTGrip::~TTGrip() {
    // A text whose data are already gone (a redone delete frees them before the view lets go
    // of its objects) has no selection left to clear, nor attributes to show.
    if (TText_Ge* T = Text(); T && T->TextData())
        T->ClearSelection();
}

TText_Ge* TTGrip::Text() const {
    return dynamic_cast<TText_Ge*>(const_cast<TTGrip*>(this)->GetRealGlyph());
}

bool TTGrip::Fitted() const {
    const TText_Ge* T = Text();
    return T && T->Autosize && T->FitinWindow;
}

bool TTGrip::PrinterFontText() const {
    const TText_Ge* T = Text();
    return T && T->IsPrinterFont();
}

// The corners run clockwise from the top left. The turn is about the centre, so a change of size
// also shifts the turned corners; ResizeTo makes up for that.
void TTGrip::BuildShape() {
    ShapePoints = {{XOrigin, YOrigin},
                   {XOrigin + Width, YOrigin},
                   {XOrigin + Width, YOrigin + Height},
                   {XOrigin, YOrigin + Height}};
    Matrix = RotationAboutPoint(MidPoint(ShapePoints[0], ShapePoints[2]), Angle);
}

void TTGrip::TransformShape() {
    BuildShape();
    TGeometricGlyph::TransformShape();
}

// Corner i becomes handle 2i and the middle of the side after it 2i + 1, so even handles are
// corners and odd ones sides. In the unturned text 0 is top left, 1 top, 3 right and 7 left.
void TTGrip::ComputeHandles() {
    Handles.resize(8);
    for (int i = 0; i < 4; ++i) {
        Handles[static_cast<size_t>(2 * i)] = TransformedPoints[static_cast<size_t>(i)];
        Handles[static_cast<size_t>(2 * i + 1)] =
            MidPoint(TransformedPoints[static_cast<size_t>(i)],
                     TransformedPoints[static_cast<size_t>((i + 1) % 4)]);
    }
}

void TTGrip::DrawOutline(QPainter& Canvas) {
    Canvas.drawPolygon(OutlinePoints.data(), static_cast<int>(OutlinePoints.size()));
}

// The number of handles to skip so that the scan in HandleAt starts at the label's top left. At 90
// degrees that place is taken by the text's own top right corner, handle 2.
static int32_t AngleShift(int32_t A) {
    if (A == 90)
        return 2;
    if (A == 180)
        return 4;
    if (A == 270)
        return 6;
    return 0;
}

// From a handle of the text to the direction it faces on the label. The text turns
// counter-clockwise: its own east side faces north at 90 degrees.
static int32_t DirectionShift(int32_t A) {
    if (A >= 45 && A <= 134)
        return 6;
    if (A >= 135 && A <= 224)
        return 4;
    if (A >= 225 && A <= 314)
        return 2;
    return 0;
}

int32_t TTGrip::HandleAt(double X, double Y) {
    const double Z = Zoom == 0 ? 1.0 : Zoom;
    TransformShape();
    ComputeHandles();
    const int32_t Shift = AngleShift(Angle);
    const double G = RoundEven(5 / Z);
    const double U = RoundEven(4 / Z);
    const double Extra = 1 / Z;
    int32_t Found = -1;
    // k counts places clockwise from the label's top left. Each box is moved outward by G, as Draw
    // moves the squares: at zoom 1 a top left corner at 100,100 is hit from 90 to 100 in X and
    // from 90 to 99 in Y.
    for (int32_t k = 0; k < 8 && Found < 0; ++k) {
        TDoublePoint P = Handles[static_cast<size_t>((k + Shift) % 8)];
        if (k == 0 || k == 6 || k == 7)
            P.X -= G;
        if (k == 2 || k == 3 || k == 4)
            P.X += G;
        if (k == 0 || k == 1 || k == 2)
            P.Y -= G;
        if (k == 4 || k == 5 || k == 6)
            P.Y += G;
        // One extra unit on the sides away from the frame.
        double L = U + Extra, R = U + Extra, T = U + Extra, B = U + Extra;
        if (k <= 2)
            B = U;
        if (k == 3)
            L = U;
        if (k >= 4 && k <= 6)
            T = U;
        if (k == 7)
            R = U;
        if (X >= RoundEven(P.X - L) && X <= RoundEven(P.X + R) && Y >= RoundEven(P.Y - T) &&
            Y <= RoundEven(P.Y + B))
            Found = (k + Shift) % 8;
    }
    if (Found < 0)
        return -1;
    // An autosized text that is not fitted shows handles, but none can be grabbed. A fitted one in
    // a printer font offers just its corners.
    const TText_Ge* T = Text();
    if (T && T->Autosize && !T->FitinWindow)
        return -1;
    if (Fitted() && PrinterFontText() && Found % 2 == 1)
        return -1;
    return Found;
}

// Also stores the handle in ActiveHandle, which the resize methods work from. After a miss it is
// -1, and BeginResize then picks the handle from its direction code.
uint8_t TTGrip::HitHandle(double X, double Y) {
    ActiveHandle = HandleAt(X, Y);
    if (ActiveHandle < 0)
        return 0;
    // Opposite handles share a kind, so angles 180 degrees apart can share a table.
    static const uint8_t Kinds[8] = {4, 2, 1, 3, 4, 2, 1, 3};
    uint8_t K = Kinds[ActiveHandle];
    const int32_t A = Angle;
    static const uint8_t Turn45[5] = {0, 3, 1, 4, 2};
    static const uint8_t Turn90[5] = {0, 4, 3, 2, 1};
    static const uint8_t Turn135[5] = {0, 2, 4, 1, 3};
    if ((A >= 23 && A <= 67) || (A >= 203 && A <= 247))
        K = Turn45[K];
    else if ((A >= 68 && A <= 112) || (A >= 248 && A <= 292))
        K = Turn90[K];
    else if ((A >= 113 && A <= 157) || (A >= 293 && A <= 337))
        K = Turn135[K];
    return K;
}

uint8_t TTGrip::GetResizeDirection() const {
    if (ActiveHandle < 0)
        return 0;
    // Handle 0 counts as 8, which leaves 0 free for none. At 90 degrees the right handle, 3, gives
    // (3 - 1 + 6) % 8 + 1 = 1, north.
    int32_t Code = ActiveHandle == 0 ? 8 : ActiveHandle;
    // SelectHandleByDirection takes the same shift back, so that every selected text resizes
    // from the side the user grabbed.
    Code = (Code - 1 + DirectionShift(Angle)) % 8 + 1;
    return static_cast<uint8_t>(Code);
}

void TTGrip::SelectHandleByDirection(uint8_t Code, double X, double Y) {
    int32_t H = Code == 8 ? 0 : Code;
    // The remainder can be negative, hence the added 8: code 1 at 90 degrees gives 1 - 6 = -5 and
    // then handle 3.
    H = ((H - DirectionShift(Angle)) % 8 + 8) % 8;
    ActiveHandle = H;
    TransformShape();
    ComputeHandles();
    // The pointer need not be near this handle. PointerInShape adds the distance to later
    // positions; without it the side would jump to the pointer.
    HandleOffset = {Handles[static_cast<size_t>(H)].X - X, Handles[static_cast<size_t>(H)].Y - Y};
    OffsetActive = true;
}

void TTGrip::BeginResize(uint8_t Code, double X, double Y) {
    TGrip::BeginResize(Code, X, Y);
    TText_Ge* T = Text();
    if (T && Fitted()) {
        T->ResizeStartHeight = T->GetHeight();
        T->ResizeStartWidth = T->GetWidth();
        T->ResizeHandle = ActiveHandle;
        int32_t Longest = 0, Rows = 0;
        if (TColumn* C = T->Column()) {
            for (const auto& R : C->Rows)
                Longest = std::max(Longest, R->CharCount());
            Rows = C->RowCount();
        }
        // Two units per character of the longest row and two per row: 10 characters in 3 rows give
        // 20 and 6. Without a column both limits are 0.
        MinimumWidth = 2.0 * Longest;
        MinimumHeight = 2.0 * Rows;
    }
    if (ActiveHandle < 0)
        SelectHandleByDirection(Code, X, Y);
    // Set again because SelectHandleByDirection may only now have chosen the handle.
    if (T && Fitted())
        T->ResizeHandle = ActiveHandle;
    // The corner that stays in place for each handle: the opposite one for a corner, an end of the
    // opposite side for a side. Handle 3, right, keeps corner 3, bottom left.
    static const int32_t Anchors[8] = {2, 2, 3, 3, 0, 0, 1, 1};
    AnchorIndex = Anchors[ActiveHandle];
    TransformShape();
    AnchorPoint = TransformedPoints[static_cast<size_t>(AnchorIndex)];
    CreateAnchor = {XOrigin, YOrigin};
    if (ActiveHandle != 3 && ActiveHandle != 7)
        AspectRatio = Height == 0 ? 1.0 : Width / Height;
}

// Undoing the turn lets ResizeTo use plain X and Y differences at any angle. BuildShape runs first
// so that Matrix fits the current size and origin.
bool TGrip::PointerInShape(double X, double Y, TDoublePoint& P) {
    if (OffsetActive) {
        X += HandleOffset.X;
        Y += HandleOffset.Y;
    }
    BuildShape();
    TAffineMatrix Inverse;
    if (!InvertMatrix(Matrix, Inverse))
        return false;
    P = TransformPoint({X, Y}, Inverse);
    return true;
}

void TTGrip::ResizeTo(double X, double Y) {
    TDoublePoint Q;
    if (!PointerInShape(X, Y, Q))
        return;
    // Sizes are measured from the anchor, so pulling a text that is not fitted past it makes them
    // negative; CommitMove puts that right.
    const TDoublePoint A = ShapePoints[static_cast<size_t>(AnchorIndex)];
    switch (ActiveHandle) {
    case 0:
        Width = A.X - Q.X;
        Height = A.Y - Q.Y;
        break;
    case 1:
        Height = A.Y - Q.Y;
        break;
    case 2:
        Width = Q.X - A.X;
        Height = A.Y - Q.Y;
        break;
    case 3:
        Width = Q.X - A.X;
        break;
    case 4:
        Width = Q.X - A.X;
        Height = Q.Y - A.Y;
        break;
    case 5:
        Height = Q.Y - A.Y;
        break;
    case 6:
        Width = A.X - Q.X;
        Height = Q.Y - A.Y;
        break;
    case 7:
        Width = A.X - Q.X;
        break;
    default:
        return;
    }
    if (Fitted()) {
        const bool Corner = ActiveHandle % 2 == 0;
        if (Corner) {
            Height = std::max(Height, MinimumHeight);
            Width = std::max(Width, MinimumWidth);
            // At a corner the height decides: with a ratio of 2 and a height of 30 the width
            // becomes 60, whatever the pointer's X.
            Width = std::fabs(Height) * AspectRatio;
            Height = std::fabs(Width) / AspectRatio;
        } else if (ActiveHandle == 3 || ActiveHandle == 7) {
            Width = std::max(Width, MinimumWidth);
        } else {
            Height = std::max(Height, MinimumHeight);
        }
    }
    // The new size has moved the anchor, so the origin takes up the difference. If the top left
    // handle of an unturned 100 by 50 frame at 0,0 goes to -20,-10, the size is 120 by 60 and the
    // anchor lands on 120,60 instead of 100,50; the origin moves to -20,-10.
    BuildShape();
    const TDoublePoint Now = TransformPoint(ShapePoints[static_cast<size_t>(AnchorIndex)], Matrix);
    XOrigin += AnchorPoint.X - Now.X;
    YOrigin += AnchorPoint.Y - Now.Y;
    BuildShape();
}

// The frame may grow from CreateAnchor in any direction, and the sizes stay positive or zero: with
// the anchor at 50 and the pointer at 20, the origin is 20 and the width 30.
void TTGrip::SizeTo(double X, double Y) {
    const TDoublePoint A = CreateAnchor;
    Width = std::fabs(X - A.X);
    Height = std::fabs(Y - A.Y);
    XOrigin = X < A.X ? A.X + (X - A.X) : A.X;
    YOrigin = Y < A.Y ? A.Y + (Y - A.Y) : A.Y;
}

void TTGrip::ApplyWidthScale() {
    TText_Ge* T = Text();
    if (!T)
        return;
    double Factor = 1.0;
    // A top or bottom drag scales the text back to its starting width: natural 80 and start 100
    // give 1.25. A side drag from 100 to 120 gives 1.2, and a corner leaves 1.
    if (ActiveHandle == 1 || ActiveHandle == 5) {
        const double Natural = T->MeasureNaturalWidth();
        if (Natural == 0)
            return;
        Factor = T->ResizeStartWidth / Natural;
    } else if (ActiveHandle == 3 || ActiveHandle == 7) {
        if (T->ResizeStartWidth == 0)
            return;
        Factor = Width / T->ResizeStartWidth;
    }
    T->ScaleWidthCoefficient(Factor);
}

void TTGrip::CommitMove() {
    // Describes the same area with positive sizes: origin 100 and width -30 become 70 and 30. The
    // centre stays at 85, so a turned frame does not shift either.
    if (Width < 0) {
        XOrigin += Width;
        Width = -Width;
    }
    if (Height < 0) {
        YOrigin += Height;
        Height = -Height;
    }
    TText_Ge* T = Text();
    const bool Side37 = ActiveHandle == 3 || ActiveHandle == 7;
    if (T && !T->Autosize)
        ApplyToGlyph();
    else if (Fitted() && !Side37)
        ApplyToGlyph();
    else if (!Fitted())
        ApplyToGlyph(); // a text that is not fitted takes the dragged position
    if (Fitted() && Side37) {
        ApplyWidthScale();
        ApplyToGlyph();
    }
    Inner->CommitMove();
    // Here the factor depends on the natural width, which is measured once the new height is in
    // the text. The side handles need no measuring and were scaled above.
    if (Fitted() && (ActiveHandle == 1 || ActiveHandle == 5))
        ApplyWidthScale();
    if (T && !Fitted())
        T->ResetCoefficients();
    Tracking = false;
    OffsetActive = false;
    // Cleared last, because ApplyWidthScale still reads it.
    ActiveHandle = -1;
}

void TTGrip::CommitResize() {
    TText_Ge* T = Text();
    if (T) {
        // If either side is under 8 units, as with 100 by 5, the drawn size is dropped for the
        // default one and autosize is turned on; just the origin is kept.
        if (Width >= 8 && Height >= 8) {
            T->TextData()->SetAutosize(false);
            T->Autosize = false;
            T->FitinWindow = false;
            T->SetWidth(Width);
            T->SetHeight(Height);
        } else {
            T->ResetDefaultSize();
            T->TextData()->SetAutosize(true);
            T->Autosize = true;
            T->SetXOrigin(XOrigin);
            T->SetYOrigin(YOrigin);
            Width = T->GetWidth();
            Height = T->GetHeight();
        }
        T->MeasureText();
        // Read back after measuring, since TGrip::CommitResize writes the grip's copy to the glyph
        // and would otherwise restore the earlier size.
        Width = T->GetWidth();
        Height = T->GetHeight();
    }
    TGrip::CommitResize();
}

void TTGrip::BeginMove(double X, double Y) {
    TGrip::BeginMove(X, Y);
    if (TText_Ge* T = Text())
        T->ClearSelection();
}

void TTGrip::DrawHandles(QPainter& Canvas, const std::vector<TDoublePoint>& Points) {
    Canvas.setPen(QPen(Qt::black, 1));
    for (size_t i = 0; i < Points.size(); ++i) {
        TColor C = HandleColor;
        if (i == 0)
            C = FirstHandleColor;
        else if (Fitted())
            C = (PrinterFontText() && i % 2 == 1) ? HandleColor : 0x00FFFF; // yellow
        DrawHandle(Canvas, C, Points[i]);
    }
}

void TTGrip::Draw(QPainter& Canvas, TViewData& View) {
    const TText_Ge* T = Text();
    HandleColor = T && T->Autosize ? 0x808080 : 0xFFFFFF;
    if (Moving) {
        if (View.Scrolling)
            Inner->Draw(Canvas, View);
        return;
    }
    Zoom = View.GetZoom();
    Resolution = View.Resolution;
    Inner->Draw(Canvas, View);
    TransformShape();
    ComputeHandles();
    std::vector<TDoublePoint> Points;
    View.TransformPoints(Handles, Points);
    // The row is the quarter turns of view and text together, and each entry moves a handle five
    // pixels away from the frame. After one turn handle 0 is at the bottom left, hence {-5, 5}.
    // Other angles get no offset.
    static const int Offsets[4][8][2] = {
        {{-5, -5}, {0, -5}, {5, -5}, {5, 0}, {5, 5}, {0, 5}, {-5, 5}, {-5, 0}},
        {{-5, 5}, {-5, 0}, {-5, -5}, {0, -5}, {5, -5}, {5, 0}, {5, 5}, {0, 5}},
        {{5, 5}, {0, 5}, {-5, 5}, {-5, 0}, {-5, -5}, {0, -5}, {5, -5}, {5, 0}},
        {{5, -5}, {5, 0}, {5, 5}, {0, 5}, {-5, 5}, {-5, 0}, {-5, -5}, {0, -5}},
    };
    const int32_t E = (static_cast<uint16_t>(View.Angle) + Angle) % 360;
    if (E % 90 == 0)
        for (size_t i = 0; i < Points.size(); ++i) {
            Points[i].X += Offsets[E / 90][i][0];
            Points[i].Y += Offsets[E / 90][i][1];
        }
    DrawHandles(Canvas, Points);
}

} // namespace vantu::document
