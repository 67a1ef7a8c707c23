// A picture field's rows, read from the monochrome picture's scan lines a row at a time, hold the
// bytes the pixel-by-pixel reading of the same picture gave.
#include "drivers/engine/PictureRows.h"

#include <QColor>
#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace vantu::drvengine;

namespace {

// The rows as every pixel's colour-table entry gives them: the reference the fast reading must
// equal.
QByteArray pixelByPixelRows(const QImage* Picture, int32_t Width, int32_t Height, bool Inverted) {
    const int32_t stride = (qMax(0, Width) + 15) / 16 * 2;
    QByteArray rows(static_cast<qsizetype>(stride) * qMax(0, Height), '\0');
    QImage mono;
    if (Picture != nullptr && !Picture->isNull())
        mono = Picture->convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    for (int32_t y = 0; y < Height; ++y) {
        uint8_t* row = reinterpret_cast<uint8_t*>(rows.data()) + static_cast<qsizetype>(y) * stride;
        for (int32_t x = 0; x < Width; ++x) {
            bool black = false;
            if (x < mono.width() && y < mono.height())
                black = qGray(mono.color(mono.pixelIndex(x, y))) < 128;
            if (black == Inverted)
                row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
    return rows;
}

// Black and white pixels in a pattern of their own for every size.
QImage blackAndWhite(int Width, int Height, quint32 Seed) {
    QImage picture(Width, Height, QImage::Format_RGB32);
    QRandomGenerator random(Seed);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            picture.setPixel(x, y, random.bounded(2) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return picture;
}

QImage filled(int Width, int Height, Qt::GlobalColor Colour) {
    QImage picture(Width, Height, QImage::Format_RGB32);
    picture.fill(Colour);
    return picture;
}

// Colours around the middle grey, and a transparent corner: Qt's threshold decides each.
QImage colours(int Width, int Height) {
    QImage picture(Width, Height, QImage::Format_ARGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            picture.setPixel(x, y,
                             qRgba((x * 37 + y * 11) % 256, (x * 13 + 90) % 256, (y * 29) % 256,
                                   x < 3 && y < 3 ? 0 : 255));
    return picture;
}

// A monochrome picture of Format whose two entries are the colours Zero and One.
QImage monochrome(QImage::Format Format, QRgb Zero, QRgb One, int Width, int Height) {
    QImage picture(Width, Height, Format);
    picture.setColorTable({Zero, One});
    QRandomGenerator random(uint(Width * 31 + Height));
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            picture.setPixel(x, y, random.bounded(2));
    return picture;
}

// 32-bit RGB, as the program draws its pictures: every colour of a cube whose greys lie about the
// middle, where the threshold decides.
QImage nearTheMiddle(int Width, int Height) {
    QImage picture(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const int n = y * Width + x;
            picture.setPixel(x, y, qRgb(96 + n % 8 * 9, 110 + n / 8 % 8 * 5, 90 + n / 64 % 8 * 13));
        }
    return picture;
}

// White with a stroke here and there, as a text is drawn: whole bytes of white beside bytes that
// hold a stroke.
QImage mostlyWhite(int Width, int Height) {
    QImage picture = filled(Width, Height, Qt::white);
    for (int y = 0; y < Height; ++y)
        for (int x = (y * 7) % 19; x < Width; x += 23)
            picture.setPixel(x, y, qRgb(x % 3 * 60, 40, 200));
    return picture;
}

QImage paletted(int Width, int Height) {
    QImage picture(Width, Height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 16; ++i)
        table << qRgb(i * 17, 255 - i * 9, (i * 53) % 256);
    picture.setColorTable(table);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            picture.setPixel(x, y, uint((x + 3 * y) % 16));
    return picture;
}

std::string hex(const QByteArray& Bytes) {
    return Bytes.toHex(' ').toStdString();
}

TEST(PictureRows, EqualThePixelByPixelRowsByteForByte) {
    const struct {
        const char* Name;
        QImage Picture;
        int32_t Width;
        int32_t Height;
    } cases[] = {
        {"1x1 black", filled(1, 1, Qt::black), 1, 1},
        {"1x1 white", filled(1, 1, Qt::white), 1, 1},
        {"width 7", blackAndWhite(7, 5, 7), 7, 5},
        {"width 8", blackAndWhite(8, 5, 8), 8, 5},
        {"width 9", blackAndWhite(9, 5, 9), 9, 5},
        {"width 15", blackAndWhite(15, 4, 15), 15, 4},
        {"width 16", blackAndWhite(16, 4, 16), 16, 4},
        {"width 17", blackAndWhite(17, 4, 17), 17, 4},
        {"width 77", blackAndWhite(77, 9, 77), 77, 9},
        {"narrower and lower than the field", blackAndWhite(9, 3, 93), 21, 6},
        {"narrower by a bit", blackAndWhite(16, 3, 163), 17, 3},
        {"within the field's last byte", blackAndWhite(3, 2, 32), 6, 2},
        {"wider and higher than the field", blackAndWhite(30, 8, 308), 17, 3},
        {"colours dithered by the threshold", colours(41, 13), 41, 13},
        {"32-bit colours", colours(41, 13).convertToFormat(QImage::Format_RGB32), 41, 13},
        {"32-bit greys about the middle", nearTheMiddle(32, 16), 32, 16},
        {"32-bit, mostly white", mostlyWhite(75, 11), 75, 11},
        {"32-bit white", filled(64, 3, Qt::white), 64, 3},
        {"32-bit, narrower and lower than the field", nearTheMiddle(13, 5), 35, 8},
        {"32-bit, wider and higher than the field", nearTheMiddle(40, 9), 19, 4},
        {"colours in a wider field", colours(12, 7), 29, 9},
        {"monochrome, white first",
         monochrome(QImage::Format_Mono, qRgb(255, 255, 255), qRgb(0, 0, 0), 19, 6), 19, 6},
        {"monochrome, both entries dark",
         monochrome(QImage::Format_Mono, qRgb(20, 0, 90), qRgb(100, 100, 0), 12, 3), 12, 3},
        {"monochrome, both entries light",
         monochrome(QImage::Format_Mono, qRgb(200, 255, 90), qRgb(255, 255, 255), 12, 3), 14, 4},
        {"least significant bit first",
         monochrome(QImage::Format_MonoLSB, qRgb(0, 0, 0), qRgb(255, 255, 255), 23, 5), 23, 5},
        {"least significant bit first, coloured entries",
         monochrome(QImage::Format_MonoLSB, qRgb(250, 230, 10), qRgb(10, 30, 120), 11, 4), 25, 2},
        {"a colour table of sixteen", paletted(18, 6), 18, 6},
        {"no picture", QImage(), 13, 3},
        {"no field", blackAndWhite(5, 5, 5), 0, 0},
    };
    for (const auto& c : cases) {
        for (const bool inverted : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (inverted ? ", inverted" : ""));
            const QImage* picture = c.Picture.isNull() ? nullptr : &c.Picture;
            const QByteArray expected = pixelByPixelRows(picture, c.Width, c.Height, inverted);
            const QByteArray rows = pictureRows(picture, c.Width, c.Height, inverted);
            EXPECT_EQ(hex(expected), hex(rows));
        }
    }
    // A null picture is read as none.
    const QImage null;
    EXPECT_EQ(hex(pixelByPixelRows(nullptr, 9, 2, false)), hex(pictureRows(&null, 9, 2, false)));
}

} // namespace
