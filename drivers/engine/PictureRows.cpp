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

// The rest of a row from pixel From on, outside the picture: white, so set unless Inverted.
void whiteFrom(uint8_t* Row, int32_t From, int32_t Width, bool Inverted) {
    if (Inverted || From >= Width)
        return;
    int32_t x = From;
    if (x % 8 != 0) {
        Row[x / 8] |= static_cast<uint8_t>(0xff >> (x % 8));
        x += 8 - x % 8;
    }
    if (x < Width)
        std::fill(Row + x / 8, Row + (Width + 7) / 8, uint8_t(0xff));
    // The padding bits stay clear.
    if (Width % 8 != 0)
        Row[(Width - 1) / 8] &= static_cast<uint8_t>(0xff00 >> (Width % 8));
}

// 1 when the pixel's grey, as qGray weighs it, is below the middle; without a branch, so that the
// loop over a row stays straight.
inline uint32_t blackPixel(QRgb Pixel) {
    const uint32_t sum = qRed(Pixel) * 11u + qGreen(Pixel) * 16u + qBlue(Pixel) * 5u;
    return sum < 128u * 32u ? 1u : 0u;
}

// A picture the program drew (32-bit RGB) read with Qt's threshold itself, without a monochrome
// copy: a pixel is black when its grey is below the middle.
void rgbRows(const QImage& Picture, int32_t Width, int32_t Height, int32_t Stride, bool Inverted,
             uint8_t* Rows) {
    const int32_t inside = std::min(Width, Picture.width());
    // A bit is set where the pixel's blackness equals Inverted.
    const uint32_t flip = Inverted ? 0 : 1;
    for (int32_t y = 0; y < Height; ++y) {
        uint8_t* row = Rows + static_cast<qsizetype>(y) * Stride;
        if (y >= Picture.height()) {
            whiteFrom(row, 0, Width, Inverted);
            continue;
        }
        const auto* source = reinterpret_cast<const QRgb*>(Picture.constScanLine(y));
        // Eight white pixels at a time, most of a drawn text, without weighing their greys.
        int32_t x = 0;
        for (; x + 8 <= inside; x += 8) {
            QRgb all = source[x];
            for (int32_t i = 1; i < 8; ++i)
                all &= source[x + i];
            if ((all & 0xffffff) == 0xffffff) {
                row[x / 8] = Inverted ? 0x00 : 0xff;
                continue;
            }
            uint32_t bits = 0;
            for (int32_t i = 0; i < 8; ++i)
                bits = (bits << 1) | (blackPixel(source[x + i]) ^ flip);
            row[x / 8] = static_cast<uint8_t>(bits);
        }
        for (; x < inside; x += 8) {
            const int32_t count = std::min(inside - x, 8);
            uint32_t bits = 0;
            for (int32_t i = 0; i < count; ++i)
                bits = (bits << 1) | (blackPixel(source[x + i]) ^ flip);
            row[x / 8] = static_cast<uint8_t>(bits << (8 - count));
        }
        whiteFrom(row, inside, Width, Inverted);
    }
}

// A monochrome picture, most significant bit first: each of its two entries either copies the
// picture's bit, flips it, or sets or clears it throughout.
void monoRows(const QImage& Mono, int32_t Width, int32_t Height, int32_t Stride, bool Inverted,
              uint8_t* Rows) {
    const bool set0 = blackEntry(Mono, 0) == Inverted;
    const bool set1 = blackEntry(Mono, 1) == Inverted;
    const int32_t inside = std::min(Width, Mono.width());
    for (int32_t y = 0; y < Height; ++y) {
        uint8_t* row = Rows + static_cast<qsizetype>(y) * Stride;
        if (y >= Mono.height() || inside <= 0) {
            whiteFrom(row, 0, Width, Inverted);
            continue;
        }
        const uchar* source = Mono.constScanLine(y);
        const int32_t bytes = (inside + 7) / 8;
        for (int32_t i = 0; i < bytes; ++i) {
            const uint8_t bits = source[i];
            row[i] = static_cast<uint8_t>((set1 ? bits : 0) | (set0 ? ~bits : 0));
        }
        // The picture's last byte ends at its width, or the field's.
        if (inside % 8 != 0)
            row[bytes - 1] &= static_cast<uint8_t>(0xff00 >> (inside % 8));
        whiteFrom(row, inside, Width, Inverted);
    }
}

} // namespace

QByteArray pictureRows(const QImage* Picture, int32_t Width, int32_t Height, bool Inverted) {
    const int32_t width = qMax(0, Width);
    const int32_t height = qMax(0, Height);
    const int32_t stride = (width + 15) / 16 * 2;
    QByteArray rows(static_cast<qsizetype>(stride) * height, '\0');
    auto* out = reinterpret_cast<uint8_t*>(rows.data());
    if (Picture == nullptr || Picture->isNull()) {
        for (int32_t y = 0; y < height; ++y)
            whiteFrom(out + static_cast<qsizetype>(y) * stride, 0, width, Inverted);
    } else if (Picture->format() == QImage::Format_RGB32) {
        rgbRows(*Picture, width, height, stride, Inverted, out);
    } else {
        // A picture already monochrome, most significant bit first, is read as it is.
        monoRows(Picture->convertToFormat(QImage::Format_Mono, Qt::ThresholdDither), width, height,
                 stride, Inverted, out);
    }
    return rows;
}

} // namespace vantu::drvengine
