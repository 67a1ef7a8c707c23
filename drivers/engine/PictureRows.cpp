#include "drivers/engine/PictureRows.h"

#include <QColor>
#include <QtGlobal>

#include <algorithm>

namespace vantu::drvengine {

namespace {

bool blackEntry(const QImage& Mono, int Index) {
    // A table without the entry reads as Qt reads such a pixel: black.
    return Index >= Mono.colorCount() || qGray(Mono.color(Index)) < 128;
}

} // namespace

QByteArray pictureRows(const QImage* Picture, int32_t Width, int32_t Height, bool Inverted) {
    const int32_t width = qMax(0, Width);
    const int32_t height = qMax(0, Height);
    const int32_t stride = (width + 15) / 16 * 2;
    QByteArray rows(static_cast<qsizetype>(stride) * height, '\0');
    // Most significant bit first, as the bitmap has it; a picture already of that format is
    // read as it is.
    QImage mono;
    if (Picture != nullptr && !Picture->isNull())
        mono = Picture->convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    // A bit of the bitmap is set where the pixel's blackness equals Inverted: each of the two
    // entries either copies the picture's bit, flips it, or sets or clears the whole row.
    const bool set0 = !mono.isNull() && blackEntry(mono, 0) == Inverted;
    const bool set1 = !mono.isNull() && blackEntry(mono, 1) == Inverted;
    const uint8_t fill = Inverted ? 0x00 : 0xff;
    const int32_t inside = std::min(width, mono.width());
    const int32_t insideRows = std::min(height, mono.height());
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = reinterpret_cast<uint8_t*>(rows.data()) + static_cast<qsizetype>(y) * stride;
        int32_t x = 0;
        if (y < insideRows && inside > 0) {
            const uchar* source = mono.constScanLine(y);
            const int32_t bytes = (inside + 7) / 8;
            for (int32_t i = 0; i < bytes; ++i) {
                const uint8_t bits = source[i];
                row[i] = static_cast<uint8_t>((set1 ? bits : 0) | (set0 ? ~bits : 0));
            }
            // The picture's last byte ends at its width, or the field's.
            if (inside % 8 != 0)
                row[bytes - 1] &= static_cast<uint8_t>(0xff00 >> (inside % 8));
            x = inside;
        }
        // The rest of the row, outside the picture, is white.
        if (fill != 0 && x < width) {
            if (x % 8 != 0) {
                row[x / 8] |= static_cast<uint8_t>(0xff >> (x % 8));
                x += 8 - x % 8;
            }
            if (x < width)
                std::fill(row + x / 8, row + (width + 7) / 8, fill);
            // The padding bits stay clear.
            if (width % 8 != 0)
                row[(width - 1) / 8] &= static_cast<uint8_t>(0xff00 >> (width % 8));
        }
    }
    return rows;
}

} // namespace vantu::drvengine
