/*
 * Turns drags on a linear barcode into changes of its glyph and data. A resize runs from
 * BeginResize through ResizeTo to CommitMove: the bar height reaches the glyph during the drag,
 * the width and narrow bar at the commit. A move runs from BeginMove through SnapTo and
 * DrawTracking to CommitRotate, and with free text the hit flags kept by the glyph decide what
 * follows the pointer. Width is in printer dots, while Height and the origin are in document
 * units.
 */
#include "vantu/objects/gBCGrip.h"

#include "common/ProgramState.h"

#include "common/zConvert.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/objects/gBarCodeGlyph.h"
#include "vantu/objects/gGlyphChain.h"

#include <algorithm>

namespace vantu::objects {

using namespace document;

namespace {
constexpr double MinimumBarHeight = 15;
constexpr TColor White = 0xFFFFFF, Grey = 0x808080;
} // namespace

// A narrow bar of 2 dots stretched from 200 to 300 dots comes out as 3 dots.
int32_t ResizedNarrowBar(int32_t NarrowBar, double Width, double StartWidth) {
    if (StartWidth == 0)
        return NarrowBar;
    return RoundEven(NarrowBar * Width / StartWidth);
}

TBCGrip::TBCGrip(TGlyph_Ge* Glyph) : TRGrip(Glyph) {
    Resolution = programState().PrinterResolution;
}

TBarCodeGlyph* TBCGrip::barcode() {
    return dynamic_cast<TBarCodeGlyph*>(GetRealGlyph());
}

// The conversion gives one value per axis; Vertical picks the Y one, for a barcode turned so that
// its width runs down the page.
double TBCGrip::widthUnits(const QPoint& Dpi, bool Vertical) const {
    TDoublePoint W{Width, Width};
    DotsToPixel(Dpi, Width, W);
    return Vertical ? W.Y : W.X;
}

// True implies that barcode() is not null, which is why callers use its result unchecked after
// this test.
bool TBCGrip::textTaken() {
    TBarCodeGlyph* B = barcode();
    return B && (B->GetTextHit() || B->GetTextInRect());
}

// Without a barcode glyph the bars count as taken, so a move goes on as an ordinary one.
bool TBCGrip::barsTaken() {
    TBarCodeGlyph* B = barcode();
    return !B || B->GetBarsHit() || B->GetBarsInRect();
}

void TBCGrip::BuildShape() {
    if (TGlyph_Ge* Real = GetRealGlyph())
        Height = Real->GetHeight();
    const double W = widthUnits(programState().PrinterResolution);
    ShapePoints = {{XOrigin, YOrigin},
                   {XOrigin + W, YOrigin},
                   {XOrigin + W, YOrigin + Height},
                   {XOrigin, YOrigin + Height}};
    Matrix = RotationAboutPoint(MidPoint(ShapePoints[0], ShapePoints[2]), Angle);
}

void TBCGrip::UpdateRotatedOrigin() {
    const double W = widthUnits(Resolution, Angle == 90 || Angle == 270);
    StoreVisualOrigin(*this, TurnedCorner({XOrigin, YOrigin}, W, Height, Angle));
}

int32_t TBCGrip::HandleAt(double X, double Y) {
    const int32_t H = TGrip::HandleAt(X, Y);
    return (H == 1 || H == 3 || H == 5 || H == 7) ? H : -1;
}

void TBCGrip::Draw(QPainter& Canvas, TViewData& View) {
    const auto* D = dynamic_cast<const TBarCodeData*>(GetData());
    const bool Bars = (D && D->DockedText) || barsTaken();
    HandleColor = Bars ? White : Grey;
    TRGrip::Draw(Canvas, View);
}

void TBCGrip::DrawHandles(QPainter& Canvas, const std::vector<TDoublePoint>& Points) {
    const TColor Saved = HandleColor;
    std::vector<TDoublePoint> One(1);
    for (size_t i = 0; i < Points.size(); ++i) {
        // The corners cannot be taken.
        const bool Corner = i % 2 == 0 && i != 0;
        HandleColor = Corner ? Grey : Saved;
        One[0] = Points[i];
        // Passed alone, a point is the first of its list, so FirstHandleColor is lent the handle's
        // own colour; handle 0 keeps the real one.
        const TColor First = FirstHandleColor;
        if (i != 0)
            FirstHandleColor = HandleColor;
        TGrip::DrawHandles(Canvas, One);
        FirstHandleColor = First;
    }
    HandleColor = Saved;
}

// CommitMove scales the narrow bar against this starting width. Seeding NewBarHeight keeps a
// commit without any drag step from falling to the minimum height.
void TBCGrip::BeginResize(uint8_t Direction, double X, double Y) {
    TRGrip::BeginResize(Direction, X, Y);
    StartWidth = Width;
    if (TBarCodeGlyph* B = barcode())
        NewBarHeight = B->GetBarHeight();
}

// The pointer is compared in the unturned frame, so an edge is measured straight from the fixed
// corner. With that corner at Y 100, the pointer at Y 20 and a height of 60, dragging the top edge
// gives DH = 100 - 20 - 60 = 20, which the bars gain.
void TBCGrip::ResizeTo(double X, double Y) {
    TBarCodeGlyph* B = barcode();
    TDoublePoint P;
    if (ActiveHandle < 0 || !B || !PointerInShape(X, Y, P))
        return;
    double W = widthUnits(programState().PrinterResolution);
    const TDoublePoint F = ShapePoints[static_cast<size_t>(FixedCorner)];
    const double H = B->GetHeight();
    double DH = 0;
    if (ActiveHandle <= 2)
        DH = F.Y - P.Y - H;
    else if (ActiveHandle == 3)
        W = P.X - F.X;
    else if (ActiveHandle <= 6)
        DH = P.Y - F.Y - H;
    else
        W = F.X - P.X;
    // The bars take the whole change. Height is then read back from the new layout, so it is right
    // even where the minimum stopped the drag.
    NewBarHeight = std::max(MinimumBarHeight, B->GetBarHeight() + DH);
    B->SetBarHeight(NewBarHeight);
    B->UpdateLayout();
    Height = B->GetHeight();
    Width = PixelToPrinterDots(W).X;
    KeepFixedCorner();
}

void TBCGrip::CommitMove() {
    TBarCodeGlyph* B = barcode();
    auto* D = dynamic_cast<TBarCodeData*>(GetData());
    if (Width < 0) {
        // A negative width means the pointer passed the fixed side. The sign is turned first
        // because widthUnits reads Width; the origin then moves left by the positive width.
        Width = -Width;
        XOrigin -= widthUnits(programState().PrinterResolution);
    }
    if (Height < 0) {
        Height = -Height;
        YOrigin -= Height;
    }
    if (D) {
        const TEanSizeRule& Rule = (ActiveHandle == 1 || ActiveHandle == 5)
                                       ? designerValues().NormaliseEanSizeFromHeight
                                       : designerValues().NormaliseEanSizeFromWidth;
        if ((ActiveHandle == 1 || ActiveHandle == 5 || ActiveHandle == 3 || ActiveHandle == 7) &&
            Rule) {
            // The rule works on the data itself, so the data is lent the new sizes and then given
            // back its own; the results reach the glyph further down.
            const double SavedHeight = D->BarHeight, SavedWidth = D->Width;
            D->BarHeight = NewBarHeight;
            D->Width = Width;
            Rule(*D, Zoom);
            NewBarHeight = D->BarHeight;
            Width = D->Width;
            D->BarHeight = SavedHeight;
            D->Width = SavedWidth;
        }
        D->Ratio.SetNarrowBar(ResizedNarrowBar(D->Ratio.NarrowBar, Width, StartWidth));
    }
    if (B) {
        B->SetWidth(Width);
        B->SetBarHeight(std::max(MinimumBarHeight, NewBarHeight));
        B->SetXOrigin(XOrigin);
        B->SetYOrigin(YOrigin);
        B->CommitMove();
    }
    Resizing = false;
    OffsetActive = false;
    ActiveHandle = -1;
}

void TBCGrip::BeginMove(double X, double Y) {
    DragPoint = {XOrigin, YOrigin};
    m_lastSnapped = DragPoint;
    MoveUnderWay = true;
    const auto* D = dynamic_cast<const TBarCodeData*>(GetData());
    if (D && !D->DockedText) {
        if (textTaken())
            if (TGlyph_Ge* T = barcode()->GetTextGrip())
                T->BeginMove(X, Y);
        // With the text alone taken, Moving stays unset and the bars keep their place.
        if (!barsTaken())
            return;
    }
    Moving = true;
    FirstTracking = true;
}

void TBCGrip::SnapTo(TDoublePoint& P) {
    // The rule measures the barcode in document units.
    const double SavedWidth = Width;
    Width = widthUnits(Resolution);
    TRGrip::SnapTo(P);
    Width = SavedWidth;
    MoveUnderWay = true;
    const auto* D = dynamic_cast<const TBarCodeData*>(GetData());
    if (D && !D->DockedText) {
        // The text moves by the step since the last snapped point, not since the start of the
        // drag: going from 100 to 110 and then 125 it gets 10 and 15.
        if (textTaken())
            if (TGlyph_Ge* T = barcode()->GetTextGrip())
                T->MoveBy(P.X - m_lastSnapped.X, P.Y - m_lastSnapped.Y);
        m_lastSnapped = P;
        if (!barsTaken()) {
            // Handing back the bars' own origin cancels the step for them when only the text is
            // dragged.
            P = {XOrigin, YOrigin};
            return;
        }
    }
    Resizing = true;
}

void TBCGrip::DrawTracking(QPainter& Canvas, TViewData& View) {
    const auto* D = dynamic_cast<const TBarCodeData*>(GetData());
    if (MoveUnderWay && D && !D->DockedText) {
        if (textTaken())
            if (TGlyph_Ge* T = barcode()->GetTextGrip())
                T->DrawTracking(Canvas, View);
        if (!barsTaken())
            return;
    }
    Resolution = View.Resolution;
    TRGrip::DrawTracking(Canvas, View);
}

void TBCGrip::CommitRotate() {
    TBarCodeGlyph* B = barcode();
    auto* D = dynamic_cast<TBarCodeData*>(GetData());
    if (!D || D->DockedText) {
        Moving = false;
        if (B) {
            B->SetAngle(Angle);
            B->SetXOrigin(XOrigin);
            B->SetYOrigin(YOrigin);
            B->CommitRotate();
        }
        Resizing = false;
    } else {
        if (textTaken())
            if (TGlyph_Ge* T = B->GetTextGrip()) {
                // The text's grip commits first, so that the data receives the final position.
                T->CommitRotate();
                D->SetTextXOrigin(T->GetRealGlyph()->GetXOrigin());
                D->SetTextYOrigin(T->GetRealGlyph()->GetYOrigin());
            }
        if (barsTaken()) {
            Moving = false;
            ApplyToGlyph();
            if (B)
                B->CommitRotate();
            Resizing = false;
        }
    }
    MoveUnderWay = false;
}

void TBCGrip::UpdateFromData(TGlyphData_Ge& AData) {
    TRGrip::UpdateFromData(AData);
    Width = Inner->GetWidth();
    Height = Inner->GetHeight();
}

void TBCGrip::ApplyToGlyph() {
    TRGrip::ApplyToGlyph();
}

} // namespace vantu::objects
