/*
 * Runs a view's two rulers as a pair and paints the frame around their graduations. Calls are
 * passed to both rulers, and the rectangles they return for repainting are joined into one region.
 * PaintFrame keeps no state: it works out the label's edges from the view's format at each call.
 */
#include "vantu/designer/gRules.h"

#include "common/zSysColors.h"
#include "vantu/designer/gScreenView.h"

#include <QPainter>

namespace vantu::designer {

using document::RoundEven;

void TRules::Reset() {
    Vertical.Reset();
    Horizontal.Reset();
}

void TRules::Invalidate() {
    Vertical.Invalidate();
    Horizontal.Invalidate();
}

void TRules::UpdateSize() {
    Vertical.UpdateSize();
    Horizontal.UpdateSize();
}

void TRules::Paint(QPainter& Buffer) {
    Vertical.Paint(Buffer);
    Horizontal.Paint(Buffer);
}

void TRules::PaintMarks(QPainter& Canvas) {
    Vertical.PaintMarks(Canvas);
    Horizontal.PaintMarks(Canvas);
}

QRegion TRules::MouseMoved(int32_t X, int32_t Y) {
    // Both rulers must be told, as each keeps its own mouse point. A region holds the two strips
    // apart, where one enclosing rectangle would also take in the view between them.
    QRegion Changed(Vertical.MouseMoved(X, Y));
    return Changed.united(Horizontal.MouseMoved(X, Y));
}

QRegion TRules::SelectionMoved(const document::TDoubleRect& Rect) {
    QRegion Changed(Vertical.SelectionMoved(Rect));
    return Changed.united(Horizontal.SelectionMoved(Rect));
}

void TRules::PaintFrame(QPainter& Buffer, const TScreenView& View) {
    const int W = View.ClientSize().width(), H = View.ClientSize().height();
    const int B = TRule::Band;
    const document::TFormat* F = View.Format.get();
    const double Lf = F ? F->ViewTopLeft.X : 0, Tf = F ? F->ViewTopLeft.Y : 0;
    const int L = RoundEven(Lf), T = RoundEven(Tf);
    // Without a format the strips run to the edge of the client area.
    const int R = F ? RoundEven(F->ViewBottomRight.X) : W;
    const int Bt = F ? RoundEven(F->ViewBottomRight.Y) : H;
    // A label edge hidden under the ruler band starts the strip at 27 instead: 10 gives 27, while
    // 60 stays 60.
    const int S = Lf < B ? 27 : L;
    const int E = Tf < B ? 27 : T;
    const QColor Face = ColorToQColor(0x8000000F), Shadow = ColorToQColor(0x80000010),
                 Light = ColorToQColor(0x80000014);
    // The bands and their grooves.
    Buffer.fillRect(QRect(QPoint(B, 0), QPoint(W - 1, B - 1)), Face);
    Buffer.fillRect(QRect(QPoint(0, B), QPoint(B - 1, H - 1)), Face);
    Buffer.fillRect(QRect(QPoint(25, 4), QPoint(W - 1, 20)), Face);
    Buffer.fillRect(QRect(QPoint(4, 25), QPoint(20, H - 1)), Face);
    // The white strips over the label.
    if (R > S)
        Buffer.fillRect(QRect(QPoint(S, 5), QPoint(R - 1, 18)), Qt::white);
    // A label scrolled out past the top has no strip: with Bt 20 and E 27 the rectangle would be
    // inverted.
    if (Bt > E)
        Buffer.fillRect(QRect(QPoint(5, E), QPoint(18, Bt - 1)), Qt::white);
    // Sunken edges of the bands and the grooves.
    Buffer.setPen(Shadow);
    Buffer.drawLine(B, B - 1, W - 1, B - 1);
    Buffer.drawLine(B - 1, B, B - 1, H - 1);
    Buffer.drawLine(25, 4, W - 1, 4);
    Buffer.drawLine(4, 25, 4, H - 1);
    Buffer.setPen(Light);
    Buffer.drawLine(25, 20, W - 1, 20);
    Buffer.drawLine(20, 25, 20, H - 1);
    // A black line along the label's extent.
    Buffer.setPen(Qt::black);
    // Drawn last because it shares row 4 and column 4 with the grooves' shadow, which would
    // otherwise cover it.
    if (F) {
        Buffer.drawLine(L, 4, R, 4);
        Buffer.drawLine(4, T, 4, Bt);
    }
}

} // namespace vantu::designer
