/*
 * Draws the guides of a designer view and pulls dragged objects onto them. Moving decides how a
 * guide is drawn: plainly by Draw, or by DrawTracking, which replaces the line of the previous
 * step. The list owns its guides; its snap methods try them in order and change just the point
 * passed in.
 */
#include "vantu/document/gGuideLine.h"

#include "common/zClasses.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBuffer.h"

#include <QPainter>

namespace vantu::document {

namespace {
constexpr int32_t GuideColor = 0xEF0000;
}

TGuideLine::TGuideLine(double, double) {}

void TGuideLine::BeginMove() {
    Moving = true;
    FirstTrack = true;
}

void TGuideLine::EndMove() {
    Moving = false;
}

void TGuideLine::Draw(QPainter& Canvas, const TViewData& View) {
    if (Moving)
        return;
    QPen Pen = Canvas.pen();
    Pen.setColor(ColorOf(GuideColor));
    Pen.setStyle(Qt::SolidLine);
    Canvas.setPen(Pen);
    Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    UpdateScreenLine(View);
    Canvas.drawLine(ScreenLine[0], ScreenLine[1]);
}

void TGuideLine::DrawTracking(QPainter& Canvas, const TViewData& View, double, double) {
    if (!Moving)
        return;
    UpdateScreenLine(View);
    DrawXor(Canvas);
}

void TGuideLine::DrawXor(QPainter& Canvas) {
    QPen Pen = Canvas.pen();
    Pen.setColor(ColorOf(GuideColor));
    Pen.setStyle(Qt::SolidLine);
    Canvas.setPen(Pen);
    // Not-XOR: drawing the same line twice leaves the picture as it was.
    Canvas.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // After BeginMove there is no earlier tracked line to erase, so the first step only draws.
    if (FirstTrack)
        FirstTrack = false;
    else
        Canvas.drawLine(PreviousLine[0], PreviousLine[1]);
    Canvas.drawLine(ScreenLine[0], ScreenLine[1]);
    PreviousLine[0] = ScreenLine[0];
    PreviousLine[1] = ScreenLine[1];
    Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

TGuideLineList::~TGuideLineList() {
    // The last guide goes first.
    while (!m_items.empty())
        m_items.pop_back();
}

TGuideLine* TGuideLineList::GetItems(int32_t Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return m_items[static_cast<size_t>(Index)].get();
}

void TGuideLineList::Delete(int32_t Index) {
    // Called for its range check, which throws before erase can get a bad position.
    GetItems(Index);
    m_items.erase(m_items.begin() + Index);
}

static bool Near(double V, double G, double Tol) {
    // Both limits are exclusive, so a tolerance of 0 catches nothing, not even an exact hit.
    return V > G - Tol && V < G + Tol;
}

bool TGuideLineList::SnapRect(const TDoubleRect& Rect, int32_t Angle, TDoublePoint& P) const {
    const TDoublePoint Old = P;
    const double W = Rect.Right - Rect.Left;
    const double H = Rect.Bottom - Rect.Top;
    const double Tol = designerValues().MagnetTolerance;
    const bool Quarter = Angle == 90 || Angle == 270;
    const double D = (W - H) / 2;
    // P belongs to the unturned frame, which shares its centre with the turned one the guides must
    // catch. A 100 by 40 text at 0,0 turned by 90 degrees is bounded by 40 by 100, so D is -30 and
    // P becomes 30,-30, the turned frame's top left.
    if (Quarter) {
        P.X -= D;
        P.Y += D;
    }
    for (const auto& G : m_items) {
        const double Pos = static_cast<double>(G->Position);
        double& V = G->IsVertical() ? P.X : P.Y;
        const double Size = G->IsVertical() ? W : H;
        // The centre is tried before the edges: a width of 40 at 78 has its centre at 98, so a
        // guide at 100 moves it to 80. A later guide sees the moved value and can move it again.
        if (Near(V + Size / 2, Pos, Tol))
            V = Pos - Size / 2;
        else if (Near(V, Pos, Tol))
            V = Pos;
        else if (Near(V + Size, Pos, Tol))
            V = Pos - Size;
    }
    if (Quarter) {
        P.X += D;
        P.Y -= D;
    }
    return P.X != Old.X || P.Y != Old.Y;
}

bool TGuideLineList::SnapPoint(TDoublePoint& P) const {
    const TDoublePoint Old = P;
    const double Tol = designerValues().MagnetTolerance;
    for (const auto& G : m_items) {
        const double Pos = static_cast<double>(G->Position);
        double& V = G->IsVertical() ? P.X : P.Y;
        if (Near(V, Pos, Tol))
            V = Pos;
    }
    return P.X != Old.X || P.Y != Old.Y;
}

} // namespace vantu::document
