/*
 * Keeps an image at a requested size, fills the part of it covered by a region, and draws
 * floating-point shapes with integer painter calls. SetSize and SetBounds leave the regions as
 * they were, so UpdateRegions has to follow them and precede Fill, which paints nothing while the
 * bitmap region is empty.
 */
#include "vantu/document/gBuffer.h"

#include <QPainter>
#include <QPolygon>

namespace vantu::document {

// The lowest byte is red: 0x00102030 gives red 0x30, green 0x20 and blue 0x10. The top byte is
// ignored.
QColor ColorOf(int32_t Color) {
    const uint32_t C = static_cast<uint32_t>(Color);
    return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
}

void TBuffer::SetSize(int32_t W, int32_t H) {
    W = std::max(W, 0);
    H = std::max(H, 0);
    // The size is remembered even when one side is 0 and no image exists, so width and height can
    // be set one after the other: 200 by 0 holds no image, then SetFloatHeight(100) reads the
    // width 200 back and makes one of 200 by 100.
    m_width = W;
    m_height = H;
    if (W == m_image.width() && H == m_image.height())
        return;
    if (W == 0 || H == 0) {
        m_image = QImage();
        return;
    }
    QImage Sized(W, H, QImage::Format_RGB32);
    // The document's pixel unit is fixed, so the bitmap says so too.
    Sized.setDotsPerMeterX(qRound(96 / 0.0254));
    Sized.setDotsPerMeterY(qRound(96 / 0.0254));
    // Growing shows white around the old picture, which stays at the top left; shrinking cuts it
    // off.
    Sized.fill(Qt::white);
    if (!m_image.isNull()) {
        QPainter P(&Sized);
        P.drawImage(0, 0, m_image);
    }
    m_image = Sized;
}

void TBuffer::SetFloatWidth(double W) {
    SetSize(RoundEven(W), static_cast<int32_t>(GetFloatHeight()));
}

void TBuffer::SetFloatHeight(double H) {
    SetSize(static_cast<int32_t>(GetFloatWidth()), RoundEven(H));
}

void TBuffer::SetBounds(double Left, double Top, double Right, double Bottom) {
    Bounds.Left = Left;
    Bounds.Top = Top;
    Bounds.Right = Right;
    Bounds.Bottom = Bottom;
}

void TBuffer::UpdateRegions() {
    m_bitmapRegion = TAPI::CreateRectRgn(0, 0, GetFloatWidth(), GetFloatHeight());
    m_boundsRegion = TAPI::CreateRectRgn(Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom);
}

void TBuffer::Fill(int32_t Color) {
    if (m_image.isNull() || m_bitmapRegion.isEmpty())
        return;
    QPainter P(&m_image);
    for (const QRect& R : m_bitmapRegion)
        P.fillRect(R, ColorOf(Color));
}

void TBuffer::DrawRectangle(QPainter& Canvas, const TDoubleRect& R) {
    const TRect I = DoubleRectToRect(R);
    // The outline covers Left..Right-1 like the drawing API's rectangles.
    Canvas.drawRect(QRect(QPoint(I.Left, I.Top), QPoint(I.Right - 1, I.Bottom - 1)));
}

static QPolygon ToPolygon(const std::vector<TDoublePoint>& Points) {
    QPolygon Poly;
    Poly.reserve(static_cast<int>(Points.size()));
    for (const TDoublePoint& P : Points)
        Poly << DoublePointToPoint(P);
    return Poly;
}

void DrawDoublePolygon(QPainter& Canvas, const std::vector<TDoublePoint>& Points) {
    Canvas.drawPolygon(ToPolygon(Points));
}

void DrawDoublePolyline(QPainter& Canvas, const std::vector<TDoublePoint>& Points) {
    Canvas.drawPolyline(ToPolygon(Points));
}

} // namespace vantu::document
