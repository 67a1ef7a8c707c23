// The drawing routines of zUtils.
#include "common/zSysColors.h"
#include "common/zUtils.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace vantu {

namespace {

constexpr TColor clBtnShadow = 0x808080;
constexpr TColor clBtnHighlight = 0xFFFFFF;
constexpr TColor clGray = 0x808080;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

// a * b / c rounded to the nearest integer, halves away from zero.
std::int64_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    const std::int64_t p = a * b;
    std::int64_t q = p / c;
    const std::int64_t r = p % c;
    if (2 * std::llabs(r) >= std::llabs(c))
        q += (p < 0) == (c < 0) ? 1 : -1;
    return q;
}

} // namespace

TColor BlendColor(TColor FromColor, TColor ToColor, std::int32_t Steps, std::int32_t Step) {
    if (Steps <= 0)
        return FromColor;
    TColor result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::int64_t from = (FromColor >> shift) & 0xFF;
        const std::int64_t to = (ToColor >> shift) & 0xFF;
        const std::int64_t channel =
            std::clamp<std::int64_t>(from + mulDiv(to - from, Step, Steps), 0, 255);
        result |= static_cast<TColor>(channel) << shift;
    }
    return result;
}

void DrawSortArrow(QPainter& Painter, const QRect& Rect, bool Down) {
    const QPen saved = Painter.pen();
    const bool antialiased = Painter.testRenderHint(QPainter::Antialiasing);
    Painter.setRenderHint(QPainter::Antialiasing, false);
    const int left = Rect.left() + (Rect.width() - 8) / 2;
    const int top = Rect.top() + (Rect.height() - 7) / 2;
    const int right = left + 7;
    const int bottom = top + 6;
    const int middle = left + 4;
    QPen shadow(ColorToQColor(clBtnShadow), 1);
    QPen highlight(ColorToQColor(clBtnHighlight), 1);
    shadow.setCosmetic(true);
    highlight.setCosmetic(true);
    if (Down) {
        // Apex at the top: lit from the top left, so the left flank lies in shadow.
        Painter.setPen(shadow);
        Painter.drawLine(left, bottom, middle, top);
        Painter.setPen(highlight);
        Painter.drawLine(middle, top, right, bottom);
        Painter.drawLine(left, bottom, right, bottom);
    } else {
        // Apex at the bottom.
        Painter.setPen(shadow);
        Painter.drawLine(left, top, right, top);
        Painter.drawLine(left, top, middle, bottom);
        Painter.setPen(highlight);
        Painter.drawLine(middle, bottom, right, top);
    }
    Painter.setRenderHint(QPainter::Antialiasing, antialiased);
    Painter.setPen(saved);
}

void DrawGradientColumnHeader(QPainter& Painter, const QRect& Rect, TColumnSort Sort,
                              const QString& Caption) {
    Painter.save();
    const int rows = Rect.height();
    for (int i = 0; i < rows; ++i)
        Painter.fillRect(QRect(Rect.left(), Rect.top() + i, Rect.width(), 1),
                         ColorToQColor(BlendColor(clWhite, 0xDFA493, rows, i)));

    Painter.setClipRect(Rect);
    Painter.setPen(ColorToQColor(clBlack));
    Painter.setBackgroundMode(Qt::TransparentMode);
    Painter.drawText(QRect(Rect.left() + 3, Rect.top() + 2, Rect.width(), Rect.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Caption);
    Painter.setClipping(false);

    QPen frame(ColorToQColor(clGray), 1);
    frame.setCosmetic(true);
    Painter.setPen(frame);
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(Rect.adjusted(0, 0, -1, -1));

    if (Sort != csNotSorted)
        DrawSortArrow(Painter, QRect(Rect.right() + 1 - 16, Rect.top(), 16, Rect.height()),
                      Sort == csDescending);
    Painter.restore();
}

void GetStripedRowColor(std::int32_t AbsoluteIndex, bool Selected, TColor& Color) {
    if (Selected)
        return;
    Color = AbsoluteIndex % 2 != 0 ? 0xF4F5F7 : 0xF1EEE2;
}

void StretchPrintBitmap(QPainter& Painter, std::int32_t X, std::int32_t Y, std::int32_t Width,
                        std::int32_t Height, const QImage& Bitmap) {
    if (Bitmap.isNull())
        return;
    const QImage copy = Bitmap.convertToFormat(QImage::Format_RGB888);
    Painter.drawImage(QRect(X, Y, Width, Height), copy);
}

} // namespace vantu
