/*
 * Gives a label object its drawn form: a glyph copies the values of its data, derives pen, brush
 * and view points from them for screen or printer, and writes edits back. Data reaches the glyph
 * through UpdateFromData. The commit methods and Align store the changed fields and then call
 * Notify, so that the observers read the new state. Shape points come from BuildShape, which is
 * empty in the base class; drawing, bounding and alignment work on what derived classes put there.
 * Draw only prepares the painter and the points, and its steps depend on their order.
 */
#include "vantu/document/gGlyph_Ge.h"

#include "common/zConvert.h"
#include "vantu/document/gBuffer.h"
#include "vantu/document/gMonoGlyph.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace vantu::document {

// ---- TGlyph_Ge ----

TGlyph_Ge* TGlyph_Ge::GetDecorator() const {
    return Decorator;
}

uint8_t TGlyph_Ge::GetKind() const {
    return Data ? Data->GetKind() : 0;
}

void TGlyph_Ge::dataDestroyed(const TGlyphData_Ge& AData) {
    // SetData can have pointed the glyph at other data in the meantime; that link stays.
    if (Data == &AData)
        Data = nullptr;
}

void TGlyph_Ge::SetAngle(int32_t Value) {
    // This wraps single steps past either end and is no modulo: -1 gives 359 and 360 gives 0, but
    // 450 also gives 0, not 90.
    if (Value < 0)
        Value = 359;
    else if (Value >= 360)
        Value = 0;
    Angle = Value;
}

TGlyph_Ge* TGlyph_Ge::CreateLocking() {
    return new TLocking(this);
}

// Moves the real glyph beneath any decorators and answers whether its position changed. An
// unchanged position is neither stored nor notified.
bool TGlyph_Ge::Align(uint8_t Kind, double Value) {
    TGlyph_Ge* Real = GetRealGlyph();
    bool Result = false;
    switch (Kind) {
    case 0:
        // Compared before the setter runs, since afterwards the old value is gone.
        Result = Value != Real->GetYOrigin();
        Real->SetYOrigin(Value);
        break;
    case 1:
        Result = Value != Real->GetXOrigin();
        Real->SetXOrigin(Value);
        break;
    case 2:
        Result = Real->AlignLeft(Value);
        break;
    case 3:
        Result = Real->AlignVCenter(Value);
        break;
    case 4:
        Result = Real->AlignRight(Value);
        break;
    case 5:
        Result = Real->AlignTop(Value);
        break;
    case 6:
        Result = Real->AlignHCenter(Value);
        break;
    case 7:
        Result = Real->AlignBottom(Value);
        break;
    case 8:
        Result = Real->AlignExtraA(Value);
        break;
    case 9:
        Result = Real->AlignExtraB(Value);
        break;
    default:
        // An unknown kind leaves here, so nothing is stored for it.
        return false;
    }
    if (Result) {
        // Storing comes before Notify: an attached glyph reloads its fields from the data when
        // notified, and would otherwise take the old position back.
        StorePositionAndAngle();
        if (TGlyphData_Ge* D = GetData())
            D->Notify();
    }
    return Result;
}

// Writes position and size but not the angle; StorePositionAndAngle is the counterpart that leaves
// the size alone. The visual origin goes out as last computed, so it must be up to date by now.
void TGlyph_Ge::StoreGeometry() {
    if (!Data)
        return;
    Data->SetVisualXOrigin(VisualXOrigin);
    Data->SetVisualYOrigin(VisualYOrigin);
    Data->SetXOrigin(XOrigin);
    Data->SetYOrigin(YOrigin);
    Data->SetWidth(Width);
    Data->SetHeight(Height);
    Data->Modified = true;
}

void TGlyph_Ge::StorePositionAndAngle() {
    if (!Data)
        return;
    Data->SetAngle(Angle);
    Data->SetXOrigin(XOrigin);
    Data->SetYOrigin(YOrigin);
    Data->SetVisualXOrigin(VisualXOrigin);
    Data->SetVisualYOrigin(VisualYOrigin);
    Data->Modified = true;
}

// ---- TGeometricGlyph ----

TGeometricGlyph::TGeometricGlyph(TGlyphData_Ge* AData, bool DeferInit) {
    // While this constructor runs, virtual calls stop at this class, so Init would miss a derived
    // UpdateFromData. That is why derived classes can defer it and call it themselves.
    Data = AData;
    if (!DeferInit)
        Init();
}

void TGeometricGlyph::Init() {
    Matrix = IdentityMatrix;
    // m_attachedTo keeps a repeated Init from attaching the glyph twice.
    if (Data && !m_attachedTo) {
        Data->Attach(this);
        m_attachedTo = Data;
    }
    if (Data)
        UpdateFromData(*Data);
    Visible = true;
    ViewAngle = 0;
}

TGeometricGlyph::~TGeometricGlyph() {
    // Detaches from the data it was attached to, which need not be Data, so that no observer list
    // keeps a pointer to a deleted glyph.
    if (m_attachedTo)
        m_attachedTo->Detach(this);
}

void TGeometricGlyph::dataDestroyed(const TGlyphData_Ge& AData) {
    // Without this the destructor would call Detach on data that no longer exists.
    if (m_attachedTo == &AData)
        m_attachedTo = nullptr;
    TGlyph_Ge::dataDestroyed(AData);
}

void TGeometricGlyph::GetCenter(TDoublePoint& Centre) {
    // Points 0 and 2 are taken as opposite corners, which needs at least three points. With fewer,
    // the centre comes from origin and size: X origin 10 and width 40 give 30. Turning the box
    // about its centre would not change that result.
    if (ShapePoints.size() < 3) {
        Centre = {XOrigin + Width / 2, YOrigin + Height / 2};
        return;
    }
    GetMidPoint(ShapePoints[0], ShapePoints[2], Centre);
}

void TGeometricGlyph::GetMidPoint(const TDoublePoint& P1, const TDoublePoint& P2,
                                  TDoublePoint& M) const {
    M = MidPoint(P1, P2);
}

// Turns the top-left corner about the centre of the unrotated box. For origin (0, 0), size 40 by
// 20 and angle 180 the centre is (20, 10) and the result (40, 20).
TDoublePoint TGeometricGlyph::RotatedOrigin() const {
    TDoublePoint M;
    GetMidPoint({XOrigin, YOrigin}, {XOrigin + Width, YOrigin + Height}, M);
    return TransformPoint({XOrigin, YOrigin}, RotationAboutPoint(M, Angle));
}

void TGeometricGlyph::UpdateRotatedOrigin() {
    const TDoublePoint R = RotatedOrigin();
    VisualXOrigin = R.X;
    VisualYOrigin = R.Y;
    // The data gets the derived corner without Modified or Notify. UpdateFromData ends here, so a
    // notification would lead straight back into it.
    if (Data) {
        Data->SetVisualXOrigin(R.X);
        Data->SetVisualYOrigin(R.Y);
    }
}

// Call before changing the size, and RestoreAnchor after it. A new size moves the centre of
// rotation, and with it the corner that should stay put.
void TGeometricGlyph::SaveAnchor() {
    Anchor = RotatedOrigin();
}

void TGeometricGlyph::RestoreAnchor() {
    const TDoublePoint R = RotatedOrigin();
    // Shifting the origin shifts the rotated corner equally, so one correction is enough. At 180
    // degrees with origin (0, 0) and size 40 by 20 the corner is (40, 20); width 60 moves it to
    // (60, 20), so the X origin becomes -20 and the corner is back at (40, 20).
    XOrigin += Anchor.X - R.X;
    YOrigin += Anchor.Y - R.Y;
    if (Data) {
        Data->SetXOrigin(GetXOrigin());
        Data->SetYOrigin(GetYOrigin());
    }
    // The decorator reads the origin from the data, so it is refreshed only after the data has it.
    if (Decorator && Data)
        Decorator->UpdateFromData(*Data);
}

void TGeometricGlyph::UpdateFromData(TGlyphData_Ge& AData) {
    XOrigin = AData.XOrigin;
    YOrigin = AData.YOrigin;
    Height = AData.GetHeight();
    Width = AData.GetWidth();
    Angle = AData.Angle;
    PenWidth = AData.PenWidth;
    PenColor = AData.PenColor;
    PenStyle = AData.PenStyle;
    BrushColor = AData.BrushColor;
    BrushStyle = AData.BrushStyle;
    Disabled = AData.Disabled;
    Transparent = AData.Transparent;
    // Must come last, as it uses the origin, size and angle just copied. The visual origin is
    // recomputed, not taken from AData.
    UpdateRotatedOrigin();
}

TColor TGeometricGlyph::DisplayColor(TColor Colour) const {
    if (!Disabled)
        return Colour;
    // The OR below would leave white unchanged, so white becomes the grey itself. Other colours
    // have each channel raised to at least 0xC0: black gives 0xC0C0C0 and 0x0000FF gives 0xC0C0FF.
    if ((Colour & 0xFFFFFF) == 0xFFFFFF)
        return SelectionColor;
    return Colour | SelectionColor;
}

void TGeometricGlyph::UpdatePen() {
    LogBrush.Style = 0; // solid
    LogBrush.Color = static_cast<uint32_t>(DisplayColor(PenColor));
    LogBrush.Hatch = 0;
    uint32_t Dash = 0;
    switch (PenStyle) {
    case psDash:
        Dash = 1;
        break;
    case psDot:
        Dash = 2;
        break;
    case psDashDot:
        Dash = 3;
        break;
    case psDashDotDot:
        Dash = 4;
        break;
    // Solid, clear and inside-frame pens all keep dash 0.
    default:
        break;
    }
    // The low four bits carry the dash, so psDashDot gives 0x12203. ApplyPenAndBrush takes the
    // dash, cap and join back out of this value.
    PenStyleFlags = 0x12200 + Dash;
}

void TGeometricGlyph::TransformShape() {
    vantu::document::TransformPoints(ShapePoints, TransformedPoints, Matrix);
}

void TGeometricGlyph::PrepareDrawing() {
    TransformShape();
    UpdatePen();
}

// Needs Resolution to be set already, which Draw does first.
void TGeometricGlyph::ComputePenWidth(const TViewData& View) {
    Zoom = View.GetZoom();
    // Without a device resolution the width counts as document pixels.
    TDoublePoint W{PenWidth * Zoom, PenWidth * Zoom};
    DotsToPixel(Resolution, PenWidth * Zoom, W);
    // At least one pixel, so that thin lines survive a small zoom: without a resolution, width 1
    // at zoom 0.25 would round to 0.
    ScreenPenWidth = std::max(1, RoundEven(W.X));
}

void TGeometricGlyph::TransformToView(const TViewData& View) {
    View.TransformPoints(ShapePoints, ViewPoints);
}

QBrush BrushOf(TColor Color, TBrushStyle Style) {
    Qt::BrushStyle S = Qt::SolidPattern;
    switch (Style) {
    case bsClear:
        // Returns at once, since a clear brush has no use for the colour.
        return QBrush(Qt::NoBrush);
    case bsHorizontal:
        S = Qt::HorPattern;
        break;
    case bsVertical:
        S = Qt::VerPattern;
        break;
    case bsFDiagonal:
        S = Qt::FDiagPattern;
        break;
    case bsBDiagonal:
        S = Qt::BDiagPattern;
        break;
    case bsCross:
        S = Qt::CrossPattern;
        break;
    case bsDiagCross:
        S = Qt::DiagCrossPattern;
        break;
    default:
        break;
    }
    return QBrush(ColorOf(Color), S);
}

void TGeometricGlyph::ApplyPenAndBrush(QPainter& Canvas) const {
    // The order follows the dash numbers 0 to 4 that UpdatePen assigns; the clamp below keeps the
    // index inside the array.
    static const Qt::PenStyle Dashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    // The colour comes from LogBrush and not from PenColor, because UpdatePen has already made it
    // pale there for a disabled glyph.
    QPen Pen(ColorOf(static_cast<TColor>(LogBrush.Color)));
    Pen.setWidth(ScreenPenWidth);
    Pen.setStyle(Dashes[std::min<uint32_t>(PenStyleFlags & 0xF, 4)]);
    // The ends and joins of the geometric pen: flat and mitred unless the flags say otherwise.
    Pen.setCapStyle((PenStyleFlags & 0x200)   ? Qt::FlatCap
                    : (PenStyleFlags & 0x100) ? Qt::SquareCap
                                              : Qt::RoundCap);
    Pen.setJoinStyle((PenStyleFlags & 0x2000)   ? Qt::MiterJoin
                     : (PenStyleFlags & 0x1000) ? Qt::BevelJoin
                                                : Qt::RoundJoin);
    Canvas.setPen(Pen);
    Canvas.setBrush(BrushOf(BrushColor, BrushStyle));
}

// Resolution must be set before ComputePenWidth, and PrepareDrawing must run before
// ApplyPenAndBrush, which reads the pen it prepares. At the end the painter is set up and
// ViewPoints are filled, but nothing has been painted.
void TGeometricGlyph::Draw(QPainter& Canvas, TViewData& View) {
    Resolution = View.Resolution;
    ViewAngle = static_cast<uint16_t>(View.Angle);
    ComputePenWidth(View);
    PrepareDrawing();
    ApplyPenAndBrush(Canvas);
    TransformToView(View);
}

void TGeometricGlyph::Print(IPrinter_It& Printer, TViewData& View) {
    Resolution = View.Resolution;
    // PrintTo does not test these flags itself, so a direct call prints disabled and hidden
    // objects too.
    if (!Disabled && Visible)
        PrintTo(Printer, View);
}

void TGeometricGlyph::PrintTo(IPrinter_It& Printer, TViewData& View) {
    // Refreshes LogBrush and PenStyleFlags, which are handed to the printer next.
    PrepareDrawing();
    // The pen width goes in printer dots, unscaled.
    Printer.SetPenPattern(PenStyleFlags, static_cast<uint32_t>(PenWidth), LogBrush, 0, nullptr);
    Printer.SetBrushColor(static_cast<uint32_t>(BrushColor));
    Printer.SetBrushStyle(BrushStyle);
    TransformToView(View);
}

void TGeometricGlyph::CommitMove() {
    StoreGeometry();
    if (!Data)
        return;
    // The change record has to be filled in before Notify, because the observers read it during
    // that call. Move, resize and rotate share the kind and differ in the code: 24, 25 and 23.
    Data->ChangeKind = 2;
    Data->ChangeCode = 24;
    Data->Notify();
}

void TGeometricGlyph::CommitResize() {
    StoreGeometry();
    if (!Data)
        return;
    Data->ChangeKind = 2;
    Data->ChangeCode = 25;
    Data->Notify();
}

void TGeometricGlyph::CommitRotate() {
    // A rotation stores position and angle; the size in the data is left as it is.
    StorePositionAndAngle();
    if (!Data)
        return;
    Data->ChangeKind = 2;
    Data->ChangeCode = 23;
    Data->Notify();
}

void TGeometricGlyph::SetCaption(const QString& Value) {
    Caption = Value;
    // Only marks the field values as stale; nothing is recomputed here. SetCaptionSize marks the
    // lengths separately.
    FieldValuesStale = -1;
}

void TGeometricGlyph::SetCaptionSize(int32_t Value) {
    CaptionSize = Value;
    FieldLengthsStale = -1;
}

void TGeometricGlyph::GetBoundingRect(TDoubleRect& R) {
    // Rebuilds the shape first, so the rectangle reflects the current fields. The call can
    // therefore change ShapePoints.
    BuildShape();
    if (ShapePoints.empty()) {
        R = DoubleRect(XOrigin, YOrigin, XOrigin + Width, YOrigin + Height);
        return;
    }
    bool First = true;
    for (const TDoublePoint& S : ShapePoints) {
        const TDoublePoint P = TransformPoint(S, Matrix);
        // The first point seeds all four edges; starting from zeros would pull (0, 0) into the
        // rectangle.
        if (First) {
            R = DoubleRect(P.X, P.Y, P.X, P.Y);
            First = false;
            continue;
        }
        R.Left = std::min(R.Left, P.X);
        R.Right = std::max(R.Right, P.X);
        R.Top = std::min(R.Top, P.Y);
        R.Bottom = std::max(R.Bottom, P.Y);
    }
    // An edge beyond a million units turns the result into a rectangle of zero size at (10, 10).
    if (R.Left > 1000000 || R.Top > 1000000 || R.Right > 1000000 || R.Bottom > 1000000)
        R = DoubleRect(10, 10, 10, 10);
}

// The alignments measure the object as drawn: the rectangle of the decorator around it (or
// its own when nothing wraps it).
static TDoubleRect AlignRect(TGeometricGlyph& G) {
    TDoubleRect R;
    if (G.Decorator)
        G.Decorator->GetBoundingRect(R);
    else
        G.GetBoundingRect(R);
    return R;
}

// The comparison is exact, so even a rounding difference counts as a move and makes Align store
// and notify.
static bool MoveTo(double& Field, double Value) {
    const bool Changed = Field != Value;
    Field = Value;
    return Changed;
}

bool TGeometricGlyph::AlignLeft(double Value) {
    const TDoubleRect R = AlignRect(*this);
    // Moves the origin by the distance the drawn edge is off, since a rotated object's edge is not
    // at its origin. With origin 30, drawn left edge 20 and Value 50, the origin becomes 60.
    return MoveTo(XOrigin, XOrigin + Value - R.Left);
}

bool TGeometricGlyph::AlignRight(double Value) {
    const TDoubleRect R = AlignRect(*this);
    return MoveTo(XOrigin, XOrigin + Value - R.Right);
}

bool TGeometricGlyph::AlignHCenter(double Value) {
    const TDoubleRect R = AlignRect(*this);
    // Half the width plus the left edge is the drawn centre. A rectangle from 20 to 60 has its
    // centre at 40, so Value 100 shifts the origin by 60. AlignVCenter does the same with top and
    // bottom.
    return MoveTo(XOrigin, XOrigin + Value - (R.Right - R.Left) / 2 - R.Left);
}

bool TGeometricGlyph::AlignTop(double Value) {
    const TDoubleRect R = AlignRect(*this);
    return MoveTo(YOrigin, YOrigin + Value - R.Top);
}

bool TGeometricGlyph::AlignBottom(double Value) {
    const TDoubleRect R = AlignRect(*this);
    return MoveTo(YOrigin, YOrigin + Value - R.Bottom);
}

bool TGeometricGlyph::AlignVCenter(double Value) {
    const TDoubleRect R = AlignRect(*this);
    return MoveTo(YOrigin, YOrigin + Value - (R.Bottom - R.Top) / 2 - R.Top);
}

int32_t TGeometricGlyph::PointSide(const TDoublePoint& P, const TDoublePoint& A,
                                   const TDoublePoint& B) {
    const TDoublePoint D{B.X - A.X, B.Y - A.Y};
    // The sign of the cross product tells the side, and a band around the line counts as on it
    // (0). From (0, 0) to (10, 0) the tolerance is 11: a point at Y 1 gives -10 and answers 0, one
    // at Y 2 gives -20 and answers -1. If A and B coincide the answer is 0.
    const double S = D.Y * (P.X - A.X) - D.X * (P.Y - A.Y);
    if (std::fabs(S) <= std::fabs(D.X) + std::fabs(D.Y) + 1)
        return 0;
    return S > 0 ? 1 : -1;
}

bool TGeometricGlyph::SegmentsCross(const TDoublePoint& P1, const TDoublePoint& P2,
                                    const TDoublePoint& Q1, const TDoublePoint& Q2) {
    // Each segment must have its ends on different sides of the other. As 0 is a side of its own,
    // an end touching the line can count as a crossing, while segments lying along the same line
    // do not.
    if (PointSide(Q1, P1, P2) == PointSide(Q2, P1, P2))
        return false;
    return PointSide(P1, Q2, Q1) != PointSide(P2, Q2, Q1);
}

bool TGeometricGlyph::PointsInRect(const std::vector<TDoublePoint>& Points,
                                   const TDoubleRect& R) const {
    for (const TDoublePoint& S : Points) {
        const TDoublePoint P = TransformPoint(S, Matrix);
        // Points on the edge count as inside, and an empty list answers true.
        if (P.X < R.Left || P.X > R.Right || P.Y < R.Top || P.Y > R.Bottom)
            return false;
    }
    return true;
}

bool TGeometricGlyph::PolygonCrossesRect(const std::vector<TDoublePoint>& Points,
                                         const TDoubleRect& R) const {
    // Keeps Points[0] and N - 1 below valid.
    if (Points.empty())
        return false;
    // The first corner is repeated at the end, so that four consecutive pairs give the four sides.
    const TDoublePoint C[5] = {
        TransformPoint({R.Left, R.Top}, Matrix), TransformPoint({R.Right, R.Top}, Matrix),
        TransformPoint({R.Right, R.Bottom}, Matrix), TransformPoint({R.Left, R.Bottom}, Matrix),
        TransformPoint({R.Left, R.Top}, Matrix)};
    const size_t N = Points.size();
    for (int k = 0; k < 4; ++k) {
        for (size_t i = 0; i + 1 < N; ++i)
            if (SegmentsCross(C[k + 1], C[k], Points[i], Points[i + 1]))
                return true;
        // The closing edge between the last and first point, which the loop above does not reach.
        if (SegmentsCross(C[k + 1], C[k], Points[0], Points[N - 1]))
            return true;
    }
    // Only edges are compared, so this is also the answer when one shape lies wholly inside the
    // other without touching it.
    return false;
}

} // namespace vantu::document
