// The view's layout: bounds, drawing area, zoom modes, scroll bars, origin, transform and the
// scrolling that follows objects moved past the bounds.
#include "vantu/designer/gScreenView.h"

#include "vantu/designer/gRules.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/objects/gText.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace vantu::designer {

using document::designerValues;
using document::RoundEven;
using document::TDoubleRect;

namespace {

// Indexes into the Changed and Offset arrays of TBoundsDelta. They name edges of the document, so
// after a rotation eLeft can stand at the top or bottom of the window.
enum { eLeft = 0, eTop = 1, eRight = 2, eBottom = 3 };

// True when the document's width runs along the window's height. The layout code then swaps the
// two sizes, and the horizontal bar drives OriginY instead of OriginX.
bool quarterTurned(int32_t Angle) {
    return Angle == 90 || Angle == 270;
}

// Lets a condition act as a factor in the layout sums, so a bar width or a shift drops out when
// the condition is false.
double flag(bool Value) {
    return Value ? 1.0 : 0.0;
}

} // namespace

QRect TScreenView::DrawingArea() const {
    return QRect(RoundEven(LeftOffset), RoundEven(TopOffset), RoundEven(DrawWidth),
                 RoundEven(DrawHeight));
}

// Bounds is the label plus a margin of a twentieth of width plus height: a 100 by 60 label gets 8
// on each side and spans -8 to 108 by -8 to 68. Objects reaching further out widen it, but it does
// not shrink below the label and its margin. The result depends on Zoom through the padding, so it
// has to be computed again when the zoom changes.
void TScreenView::computeBounds() {
    const double W = Format ? Format->Width : 0, H = Format ? Format->Height : 0;
    Margin = RoundEven((W + H) / 20);
    Bounds.Left = -Margin;
    Bounds.Top = -Margin;
    Bounds.Right = W + Margin;
    Bounds.Bottom = H + Margin;
    TDoubleRect Objects;
    ListManager->GetBounds(Objects);
    // A rectangle equal to a default one counts as no objects, so it adds no padding.
    if (!(Objects == TDoubleRect{})) {
        // The padding is 16 window pixels expressed in document units, so at zoom 4 it is 4 units.
        // A zero zoom takes the fixed 4 instead of dividing by zero.
        const double Pad = Zoom != 0 ? 16 / Zoom : 4;
        Bounds.Left = std::min(Bounds.Left, Objects.Left - Pad);
        Bounds.Top = std::min(Bounds.Top, Objects.Top - Pad);
        Bounds.Right = std::max(Bounds.Right, Objects.Right + Pad);
        Bounds.Bottom = std::max(Bounds.Bottom, Objects.Bottom + Pad);
    }
    updateWindowBounds();
}

// Rotation can turn the left top corner into a right or bottom one, so the transformed corners are
// put in order before they are stored.
void TScreenView::updateWindowBounds() {
    TDoublePoint A = ViewData.Transform({Bounds.Left, Bounds.Top});
    TDoublePoint B = ViewData.Transform({Bounds.Right, Bounds.Bottom});
    document::OrderDoubleCorners(A, B);
    WindowBounds.Left = A.X;
    WindowBounds.Top = A.Y;
    WindowBounds.Right = B.X;
    WindowBounds.Bottom = B.Y;
}

// Replaces Bounds and reports which edges changed. Both sets of corners go through the same
// ViewData, so the offsets show the change of the bounds alone and no change of zoom or origin.
// Each offset is half the movement: a left corner going from window x 40 to 20 gives -10.
TScreenView::TBoundsDelta TScreenView::computeBoundsDelta() {
    const document::TBounds Before = Bounds;
    const TDoublePoint WasA = ViewData.Transform({Before.Left, Before.Top});
    const TDoublePoint WasB = ViewData.Transform({Before.Right, Before.Bottom});
    computeBounds();
    const TDoublePoint NowA = ViewData.Transform({Bounds.Left, Bounds.Top});
    const TDoublePoint NowB = ViewData.Transform({Bounds.Right, Bounds.Bottom});
    TBoundsDelta D;
    D.Changed[eLeft] = Bounds.Left != Before.Left;
    D.Changed[eTop] = Bounds.Top != Before.Top;
    D.Changed[eRight] = Bounds.Right != Before.Right;
    D.Changed[eBottom] = Bounds.Bottom != Before.Bottom;
    D.Offset[eLeft] = (NowA.X - WasA.X) / 2;
    D.Offset[eTop] = (NowA.Y - WasA.Y) / 2;
    D.Offset[eRight] = (NowB.X - WasB.X) / 2;
    D.Offset[eBottom] = (NowB.Y - WasB.Y) / 2;
    return D;
}

// The horizontal bar takes from the height and the vertical bar from the width. With a client
// width of 800, a ruler offset of 20 and a bar of 15, DrawWidth is 765. LeftOffset and TopOffset
// must be set beforehand.
void TScreenView::setDrawingArea(bool HBar, bool VBar) {
    const QSize Client = ClientSize();
    DrawWidth = Client.width() - LeftOffset - (VBar ? BarSize : 0);
    DrawHeight = Client.height() - TopOffset - (HBar ? BarSize : 0);
    HBarSpace = HBar ? BarSize : 0;
    VBarSpace = VBar ? BarSize : 0;
}

void TScreenView::Layout(bool HBar, bool VBar) {
    LeftOffset = TopOffset = designerValues().RuleShow ? RulerSize : 0;
    setDrawingArea(HBar, VBar);
    // Centre is set before Resize because ComputeZoom, in percent mode, shifts the origin by the
    // difference between the new middle and this one.
    Centre = {DrawWidth / 2 + LeftOffset, DrawHeight / 2 + TopOffset};
    Resize();
    // Called for its effect on Bounds and WindowBounds, which now follow the zoom and transform
    // that Resize has settled; the returned delta is not needed.
    computeBoundsDelta();
    if (Format)
        Format->UpdateRegion(ViewData);
}

// The buffer covers the whole client area, rulers and bars included, while its bounds limit it to
// the drawing area. The offsets and draw sizes must therefore be final when this runs.
void TScreenView::resizeBuffer() {
    Buffer.Image() = QImage();
    const QSize Client = ClientSize();
    Buffer.SetSize(Client.width(), Client.height());
    Buffer.SetBounds(LeftOffset, TopOffset, LeftOffset + DrawWidth, TopOffset + DrawHeight);
    Buffer.UpdateRegions();
}

// Lays the view out at angle 0 first and then turns it back through SetViewAngle, which runs
// ComputeZoom again for the real angle. ViewAngle has to be 0 in between, or SetViewAngle would
// find the angle unchanged and return early.
void TScreenView::Resize() {
    LayoutState = 1;
    const int32_t SavedAngle = ViewAngle;
    ViewAngle = 0;
    if (Format) {
        if (TGlyph_Ge* First = ListManager->GetFirstSelected())
            if (auto* T = dynamic_cast<objects::TText*>(First->GetRealGlyph()))
                T->MarkContextChanged();
        // Tells the next percent-mode ComputeZoom to carry the origin along with the middle of the
        // window. That call clears the flag, so it works once per Resize.
        FirstLayout = true;
        if (HScrollBar)
            HScrollBar->hide();
        if (VScrollBar)
            VScrollBar->hide();
        LeftOffset = TopOffset = designerValues().RuleShow ? RulerSize : 0;
        ViewData.SetOrigin({LeftOffset, TopOffset});
        ComputeZoom(ZoomMode, Zoom);
        resizeBuffer();
        if (Rulers)
            Rulers->UpdateSize();
        LastClientSize = ClientSize();
    }
    if (SavedAngle != 0)
        SetViewAngle(SavedAngle);
}

// Works out which bars are needed and the area they leave. The tests use the area left by the bar
// flags of the previous pass, and the flags found here shape the final area. Callers store the new
// zoom in Zoom first, because the object padding in computeBounds reads that field and not
// NewZoom.
void TScreenView::computeDrawingArea(double NewZoom) {
    const QSize Client = ClientSize();
    DrawWidth = Client.width() - LeftOffset - BarSize * flag(VBarNeeded);
    DrawHeight = Client.height() - TopOffset - BarSize * flag(HBarNeeded);
    computeBoundsDelta();
    const double BW = Bounds.GetWidth(), BH = Bounds.GetHeight();
    if (!quarterTurned(ViewAngle)) {
        HBarNeeded = BW * NewZoom > DrawWidth;
        VBarNeeded = BH * NewZoom > DrawHeight;
    } else {
        HBarNeeded = BH * NewZoom > DrawWidth;
        VBarNeeded = BW * NewZoom > DrawHeight;
    }
    setDrawingArea(HBarNeeded, VBarNeeded);
    Buffer.SetBounds(LeftOffset, TopOffset, LeftOffset + DrawWidth, TopOffset + DrawHeight);
    Buffer.UpdateRegions();
}

// Sets Zoom for the mode, then the bars, origin, transform and regions that follow from it. The
// fitting modes ignore RequestedZoom and measure the label with its margin, while the need for a
// bar is tested on Bounds, which outlying objects can widen.
void TScreenView::ComputeZoom(uint8_t Mode, double RequestedZoom) {
    const double W = Format ? Format->Width : 0, H = Format ? Format->Height : 0;
    Margin = RoundEven((W + H) / 20);
    ZoomMode = Mode;
    const double M2 = 2.0 * Margin;
    const double BW = Bounds.GetWidth(), BH = Bounds.GetHeight();
    const bool Quarter = quarterTurned(ViewAngle);
    // The fitting modes start from an area without bars. DrawWidth and DrawHeight keep that full
    // size even if a bar turns out to be needed below, and updateOrigin makes up for it with its
    // 7.5 pixel shifts.
    if (Mode <= zmFullHeight) {
        if (HScrollBar)
            HScrollBar->hide();
        if (VScrollBar)
            VScrollBar->hide();
        HBarNeeded = VBarNeeded = false;
        HBarSpace = VBarSpace = 0;
        setDrawingArea(false, false);
    }
    switch (Mode) {
    // The tighter direction decides. A 100 by 60 label measures 116 by 76 with margins, so an area
    // of 580 by 304 gives min(5, 4) = 4.
    case zmFullPage:
        Zoom = Quarter ? std::min(DrawWidth / (H + M2), DrawHeight / (W + M2))
                       : std::min(DrawWidth / (W + M2), DrawHeight / (H + M2));
        break;
    case zmFullWidth:
        if (!Quarter) {
            // The zoom is tried without a bar first and reduced only if the height overflows. For
            // the 100 by 60 label in 580 by 375 the trial zoom is 5; bounds 76 high need 380, so a
            // bar of 15 lowers it to 565 / 116, about 4.87.
            Zoom = DrawWidth / (W + M2);
            VBarNeeded = BH * Zoom > DrawHeight;
            HBarNeeded = false;
            if (VBarNeeded)
                Zoom = (DrawWidth - BarSize) / (W + M2);
        } else {
            // On a quarter turn the label's width lies along the window's height, so the height
            // sets the zoom and the horizontal bar is the one that may be needed.
            Zoom = DrawHeight / (W + M2);
            HBarNeeded = BH * Zoom > DrawWidth;
            VBarNeeded = false;
            if (HBarNeeded)
                Zoom = (DrawHeight - BarSize) / (W + M2);
        }
        break;
    case zmFullHeight:
        if (!Quarter) {
            Zoom = DrawHeight / (H + M2);
            HBarNeeded = BW * Zoom > DrawWidth;
            VBarNeeded = false;
            if (HBarNeeded)
                Zoom = (DrawHeight - BarSize) / (H + M2);
        } else {
            Zoom = DrawWidth / (H + M2);
            VBarNeeded = BW * Zoom > DrawHeight;
            HBarNeeded = false;
            if (VBarNeeded)
                Zoom = (DrawWidth - BarSize) / (H + M2);
        }
        break;
    default: {
        // A new zoom, or a repeated one with no Resize before it, leaves the origin as it is;
        // UpdateScrollBars then turns that origin into bar positions for the new zoom.
        if (RequestedZoom != Zoom || !FirstLayout) {
            Zoom = RequestedZoom;
            computeDrawingArea(Zoom);
            Centre = {DrawWidth / 2 + LeftOffset, DrawHeight / 2 + TopOffset};
        } else {
            // The same zoom right after a resize: the label keeps its place relative to the
            // middle of the window.
            FirstLayout = false;
            computeDrawingArea(Zoom);
            const TDoublePoint Now{DrawWidth / 2 + LeftOffset, DrawHeight / 2 + TopOffset};
            // If the middle moves from x 400 to 500, the origin moves right by 100 too. Centre
            // must be updated afterwards, so that the next resize measures from here.
            OriginX += Now.X - Centre.X;
            OriginY += Now.Y - Centre.Y;
            Centre = Now;
        }
        break;
    }
    }
    // The order matters: UpdateScrollBars ends by settling the origin, UpdateTransform builds the
    // transform from it, and the region and rulers come after both.
    UpdateScrollBars();
    UpdateTransform();
    if (Format)
        Format->UpdateRegion(ViewData);
    if (Rulers)
        Rulers->UpdateSize();
}

int32_t TScreenView::GetHScrollBarWidth() {
    return RoundEven(DrawWidth);
}

int32_t TScreenView::GetHScrollBarLeft() {
    return RoundEven(LeftOffset);
}

int32_t TScreenView::hPos() const {
    return HScrollBar ? HScrollBar->value() : 0;
}

int32_t TScreenView::vPos() const {
    return VScrollBar ? VScrollBar->value() : 0;
}

// Moves a bar without its valueChanged signal, so callers can set several bars and then call
// ScrollChanged once themselves.
void TScreenView::setBarPosition(QScrollBar* Bar, int32_t Position) {
    if (!Bar)
        return;
    const QSignalBlocker Quiet(Bar);
    Bar->setValue(Position);
}

// Converts the current origin to bar positions, then has updateOrigin convert them back. At angle
// 0 with origin -50, zoom 2 and left bound -10 the position is 50 + 20 = 70, and updateOrigin
// returns -(-20 + 70) = -50. Zoom, Bounds, the bar flags and the draw sizes must be set before the
// call.
void TScreenView::UpdateScrollBars() {
    const QSize Client = ClientSize();
    const double Z = Zoom;
    const document::TBounds& B = Bounds;
    const double BW = B.GetWidth(), BH = B.GetHeight();
    // Rotation turns about the middle of the area, so on a quarter turn the two axes are offset by
    // the difference of the half sizes: 100 for an area of 800 by 600.
    const double D = DrawWidth / 2 - DrawHeight / 2;
    auto steps = [Z](QScrollBar* Bar) {
        const int32_t Small = RoundEven(designerValues().FineShift * Z);
        const int32_t Large = RoundEven(Z * designerValues().QuickShift);
        // At a small zoom the step can round to 0, which would leave the arrows without effect, so
        // it is at least 1.
        Bar->setSingleStep(Small == 0 ? 1 : Small);
        Bar->setPageStep(Large == 0 ? 1 : Large);
    };
    // Each position is the one from which the origin is computed back (updateOrigin), so a new
    // layout of an unchanged view leaves the label where it was at every angle.
    if (HBarNeeded && HScrollBar) {
        const QSignalBlocker Quiet(HScrollBar);
        HScrollBar->setGeometry(GetHScrollBarLeft(), Client.height() - BarSize,
                                GetHScrollBarWidth(), BarSize);
        const double Overflow = (quarterTurned(ViewAngle) ? BH : BW) * Z - DrawWidth;
        // The overflow can be negative in the fitting modes, where the bar is decided at the trial
        // zoom and the zoom then reduced. An overflow of -4.8 gives the range -5 to 0.
        HScrollBar->setRange(RoundEven(std::min(0.0, Overflow)),
                             RoundEven(std::max(0.0, Overflow)));
        double Position = 0;
        switch (ViewAngle) {
        case 90:
            Position = -OriginY - Z * B.Top - D;
            break;
        case 180:
            Position = OriginX + Z * B.Right - DrawWidth;
            break;
        case 270:
            Position = OriginY + Z * B.Bottom - DrawWidth + D;
            break;
        default:
            Position = -OriginX - Z * B.Left;
            break;
        }
        HScrollBar->setValue(RoundEven(Position));
        steps(HScrollBar);
    }
    if (VBarNeeded && VScrollBar) {
        const QSignalBlocker Quiet(VScrollBar);
        VScrollBar->setGeometry(Client.width() - BarSize, RoundEven(TopOffset), BarSize,
                                RoundEven(DrawHeight));
        const double Overflow = (quarterTurned(ViewAngle) ? BW : BH) * Z - DrawHeight;
        VScrollBar->setRange(RoundEven(std::min(0.0, Overflow)),
                             RoundEven(std::max(0.0, Overflow)));
        double Position = 0;
        switch (ViewAngle) {
        case 90:
            Position = OriginX + Z * B.Right - DrawHeight - D;
            break;
        case 180:
            Position = OriginY + Z * B.Bottom - DrawHeight;
            break;
        case 270:
            Position = -OriginX - Z * B.Left + D;
            break;
        default:
            Position = -OriginY - Z * B.Top;
            break;
        }
        VScrollBar->setValue(RoundEven(Position));
        steps(VScrollBar);
    }
    // The bars hold whole numbers and clamp to their range, so the origin is taken back from them
    // to agree with what they show.
    updateOrigin();
    // The origin now stands for these positions: a scroll back to them is a real move.
    LastHPos = hPos();
    LastVPos = vPos();
    if (HScrollBar)
        HScrollBar->setVisible(HBarNeeded);
    if (VScrollBar)
        VScrollBar->setVisible(VBarNeeded);
}

// Each window axis sets one origin component: from its bar position if it has a bar, otherwise by
// centring. Position 0 puts the bounds edge that faces the window's left or top exactly there:
// horizontally the document's left at 0 degrees, top at 90, right at 180 and bottom at 270.
void TScreenView::updateOrigin() {
    const double Z = Zoom;
    const document::TBounds& B = Bounds;
    const double W = Format ? Format->Width : 0, H = Format ? Format->Height : 0;
    const double BW = B.GetWidth(), BH = B.GetHeight();
    const double D = DrawWidth / 2 - DrawHeight / 2;
    const double HPos = hPos(), VPos = vPos();
    const int32_t A = ViewAngle;
    const bool Quarter = quarterTurned(A);
    const uint8_t M = ZoomMode;
    if (HBarNeeded) {
        switch (A) {
        case 90:
            // With an area of 800 by 600, zoom 2, top bound -10 and position 0, OriginY is -(100 -
            // 20) = -80. The top edge lies at -100 before rotation, 400 from the middle at 300,
            // and so lands on window x 0 once turned.
            OriginY = -(D + Z * B.Top + HPos);
            break;
        case 180:
            OriginX = DrawWidth - (Z * B.Right - HPos);
            break;
        case 270:
            OriginY = DrawWidth - (D + Z * B.Bottom - HPos);
            break;
        default:
            OriginX = -(Z * B.Left + HPos);
            break;
        }
    } else if (!Quarter) {
        // Full page and full width centre the label itself; the other modes centre the bounds. The
        // 7.5 shift moves the label left, away from the vertical bar. Its sign flips at 180
        // degrees because the rotation reverses the direction.
        if (M == zmFullPage)
            OriginX = DrawWidth / 2 - Z * W / 2;
        else if (M == zmFullWidth)
            OriginX = DrawWidth / 2 - Z * W / 2 - 7.5 * flag(VBarNeeded && A == 0) +
                      7.5 * flag(VBarNeeded && A == 180);
        else
            OriginX = DrawWidth / 2 - Z * BW / 2 - Z * B.Left;
    } else {
        if (M == zmFullPage)
            OriginY = DrawHeight / 2 - Z * H / 2;
        else if (M == zmFullHeight)
            OriginY = DrawHeight / 2 - Z * H / 2 - 7.5 * flag(VBarNeeded && A == 90) +
                      7.5 * flag(VBarNeeded && A == 270);
        else
            OriginY = DrawHeight / 2 - Z * BH / 2 - Z * B.Top;
    }
    // The same scheme for the vertical axis: at position 0 the edge at the window's top is the
    // document's top at 0 degrees, right at 90, bottom at 180 and left at 270.
    if (VBarNeeded) {
        switch (A) {
        case 90:
            OriginX = DrawHeight - (Z * B.Right - VPos - D);
            break;
        case 180:
            OriginY = DrawHeight - (Z * B.Bottom - VPos);
            break;
        case 270:
            OriginX = -(Z * B.Left + VPos - D);
            break;
        default:
            OriginY = -(Z * B.Top + VPos);
            break;
        }
    } else if (!Quarter) {
        if (M == zmFullPage)
            OriginY = DrawHeight / 2 - Z * H / 2;
        else if (M == zmFullHeight)
            OriginY = DrawHeight / 2 - Z * H / 2 - 7.5 * flag(HBarNeeded && A == 0) +
                      7.5 * flag(HBarNeeded && A == 180);
        else
            OriginY = DrawHeight / 2 - Z * BH / 2 - Z * B.Top;
    } else {
        if (M == zmFullPage)
            OriginX = DrawWidth / 2 - Z * W / 2;
        else if (M == zmFullWidth)
            OriginX = DrawWidth / 2 - Z * W / 2 - 7.5 * flag(HBarNeeded && A == 270) +
                      7.5 * flag(HBarNeeded && A == 90);
        else
            OriginX = DrawWidth / 2 - Z * BW / 2 - Z * B.Left;
    }
}

// C is the document point now at the middle of the drawing area. Rotating about it keeps that
// point in place at every angle. A zero zoom would divide by zero, so the old transform stays.
void TScreenView::UpdateTransform() {
    if (Zoom == 0)
        return;
    const TDoublePoint C{(DrawWidth / 2 - OriginX) / Zoom, (DrawHeight / 2 - OriginY) / Zoom};
    ViewData.SetTransformAbout({OriginX, OriginY}, {Zoom, Zoom}, C,
                               static_cast<int16_t>(ViewAngle));
}

// LayoutState is reset even when the angle is unchanged; the rest of the layout runs only for a
// new angle.
void TScreenView::SetViewAngle(int32_t Angle) {
    LayoutState = 0;
    if (Angle == ViewAngle)
        return;
    ViewAngle = Angle;
    RotateButtonStale = true;
    ComputeZoom(ZoomMode, Zoom);
}

QPoint TScreenView::DocToWindow(const TDoublePoint& P) const {
    const TDoublePoint W = ViewData.Transform(P);
    return QPoint(RoundEven(W.X), RoundEven(W.Y));
}

TDoublePoint TScreenView::WindowToDoc(const QPoint& P) const {
    TDoublePoint D;
    ViewData.TryInverseTransform({double(P.x()), double(P.y())}, D);
    return D;
}

// Applies the bar positions to the view and returns whether it redrew. Unchanged positions do
// nothing unless ForceRedraw is set, which is used up here. Zoom and Bounds are left alone, and
// the origin and transform must be renewed before RedrawAll.
bool TScreenView::ScrollChanged() {
    LayoutState = 2;
    bool Moved = false;
    const int32_t H = hPos(), V = vPos();
    if (H != LastHPos || V != LastVPos || ForceRedraw) {
        ForceRedraw = false;
        updateOrigin();
        UpdateTransform();
        if (Format)
            Format->UpdateRegion(ViewData);
        RedrawAll();
        Moved = true;
    }
    LastHPos = H;
    LastVPos = V;
    return Moved;
}

// Moves both bars silently and redraws once for the pair. Amounts are clamped, so moving by 10
// from 95 with a maximum of 100 ends at 100; a bar already at its end counts as no change.
bool TScreenView::ScrollBy(int32_t DX, int32_t DY) {
    bool Changed = false;
    auto move = [&Changed, this](QScrollBar* Bar, int32_t Amount) {
        if (!Bar || Amount == 0)
            return;
        const int32_t Before = Bar->value();
        setBarPosition(Bar, std::clamp(Before + Amount, Bar->minimum(), Bar->maximum()));
        Changed = Changed || Bar->value() != Before;
    };
    move(HScrollBar, DX);
    move(VScrollBar, DY);
    return Changed && ScrollChanged();
}

// Returns 0 in a band along the window's edges and 2 inside it. The band is one bar wide, plus the
// ruler at the left and top and plus a second bar width at the right or bottom where a bar is
// visible.
int32_t TScreenView::AutoScrollZone(int32_t X, int32_t Y) {
    const QSize Client = ClientSize();
    const int32_t B = (designerValues().RuleShow ? RulerSize : 0) + BarSize;
    const bool VVisible = VScrollBar && VScrollBar->isVisible();
    const bool HVisible = HScrollBar && HScrollBar->isVisible();
    if (X < B || Y < B || X > Client.width() - (BarSize + BarSize * int(VVisible)) ||
        Y > Client.height() - (BarSize + BarSize * int(HVisible)))
        return 0;
    return 2;
}

// Lays the view out again after objects have changed the bounds and scrolls to each changed edge.
// The delta must be taken before Resize, which computes the bounds anew and would leave no
// difference to find.
void TScreenView::GrowBounds() {
    const TBoundsDelta D = computeBoundsDelta();
    if (!D.Any())
        return;
    Resize();
    auto toMin = [this](QScrollBar* Bar) {
        if (Bar)
            setBarPosition(Bar, Bar->minimum());
    };
    auto toMax = [this](QScrollBar* Bar) {
        if (Bar)
            setBarPosition(Bar, Bar->maximum());
    };
    const bool LeftRight = D.Changed[eLeft] || D.Changed[eRight];
    const bool TopBottom = D.Changed[eTop] || D.Changed[eBottom];
    switch (ViewAngle) {
    case 0:
        if (ZoomMode == zmFullHeight || ZoomMode == zmPercent)
            for (int E : {eLeft, eRight})
                if (D.Changed[E]) {
                    if (HBarNeeded)
                        E == eLeft ? toMin(HScrollBar) : toMax(HScrollBar);
                    else
                        OriginX -= D.Offset[E];
                }
        if (ZoomMode == zmFullWidth || ZoomMode == zmPercent)
            for (int E : {eTop, eBottom})
                if (D.Changed[E]) {
                    if (VBarNeeded)
                        E == eTop ? toMin(VScrollBar) : toMax(VScrollBar);
                    else
                        OriginY -= D.Offset[E];
                }
        break;
    case 90:
    case 270: {
        // At 270 degrees the ends are the other way round.
        const bool At90 = ViewAngle == 90;
        // At 90 degrees the document's right edge is at the window's top and its left edge at the
        // bottom, so a changed left edge sends the vertical bar to its maximum.
        auto first = [&](QScrollBar* Bar) { At90 ? toMax(Bar) : toMin(Bar); };
        auto second = [&](QScrollBar* Bar) { At90 ? toMin(Bar) : toMax(Bar); };
        if (D.Changed[eLeft])
            first(VScrollBar);
        if (D.Changed[eRight])
            second(VScrollBar);
        if (D.Changed[eTop])
            second(HScrollBar);
        if (D.Changed[eBottom])
            first(HScrollBar);
        // When only one document direction changed, the other bar keeps the position that the
        // layout in Resize gave it.
        if (LeftRight && !TopBottom)
            setBarPosition(HScrollBar, LastHPos);
        if (TopBottom && !LeftRight)
            setBarPosition(VScrollBar, LastVPos);
        break;
    }
    case 180:
        // Both axes are reversed at 180 degrees: the document's left edge is at the window's
        // right, so it is reached at the bar's maximum.
        if (D.Changed[eLeft])
            toMax(HScrollBar);
        if (D.Changed[eRight])
            toMin(HScrollBar);
        if (D.Changed[eTop])
            toMax(VScrollBar);
        if (D.Changed[eBottom])
            toMin(VScrollBar);
        break;
    default:
        break;
    }
    // The bars may end where the layout left them, and ScrollChanged would then skip the redraw
    // although the bounds are new.
    ForceRedraw = true;
    ScrollChanged();
}

// Switches to percent mode and enlarges until the rectangle fills the area in its tighter
// direction: 200 by 100 in an area of 800 by 600 gives min(4, 6), so the zoom is multiplied by 4.
// An empty rectangle changes nothing. The middle is converted first, while the transform still
// matches what is on screen.
void TScreenView::ZoomToRect(const QRect& Rect) {
    if (Rect.width() <= 0 || Rect.height() <= 0 || Zoom == 0)
        return;
    // The document point at the middle of the rectangle comes to the middle of the area.
    const TDoublePoint Middle = WindowToDoc(Rect.center());
    ZoomMode = zmPercent;
    setDrawingArea(HBarNeeded, VBarNeeded);
    const double Ratio = std::min(DrawWidth / Rect.width(), DrawHeight / Rect.height());
    Zoom *= Ratio;
    // The new zoom may add or remove bars and so move the middle of the area, hence the origin is
    // computed only after this call.
    computeDrawingArea(Zoom);
    OriginX = DrawWidth / 2 - Zoom * Middle.X;
    OriginY = DrawHeight / 2 - Zoom * Middle.Y;
    Centre = {DrawWidth / 2 + LeftOffset, DrawHeight / 2 + TopOffset};
    // Clamps the wanted origin to the range of the bars. Along an axis without a bar, the bounds
    // are centred instead.
    UpdateScrollBars();
    UpdateTransform();
    if (Format)
        Format->UpdateRegion(ViewData);
    if (Rulers)
        Rulers->UpdateSize();
}

// Changes the zoom and transform only. The origin, bars, bounds and regions keep their values
// until the next layout.
void TScreenView::ApplyZoomData(double EntryZoom) {
    Zoom = EntryZoom;
    UpdateTransform();
}

} // namespace vantu::designer
