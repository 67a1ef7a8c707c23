/*
 * Turns packed one-bit bitmaps into greyscale PNG files inside a temporary folder, where a barcode
 * reader can open them by path.
 */
#include "SymbolReader.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace vantu::matrixcode::testing {

bool WritePng(const TMonoBitmap* bitmap, const std::string& path, int scaleX, int scaleY,
              int quiet) {
    if (!bitmap)
        return false;
    QImage image((bitmap->Width + 2 * quiet) * scaleX, (bitmap->Height + 2 * quiet) * scaleY,
                 QImage::Format_Grayscale8);
    // White everywhere first: this makes the quiet zone, and the loop then paints just the dark
    // pixels.
    image.fill(255);
    for (int y = 0; y < bitmap->Height; ++y)
        for (int x = 0; x < bitmap->Width; ++x) {
            // The highest bit is the leftmost pixel: x = 10 is byte 1, mask 0x20.
            bool dark = bitmap->Bits[y * bitmap->Stride + x / 8] & (0x80 >> (x % 8));
            if (!dark)
                continue;
            for (int dy = 0; dy < scaleY; ++dy)
                for (int dx = 0; dx < scaleX; ++dx)
                    image.setPixel((x + quiet) * scaleX + dx, (y + quiet) * scaleY + dy,
                                   qRgb(0, 0, 0));
        }
    return image.save(QString::fromStdString(path), "PNG");
}

std::string ImageFolder() {
    // Made at the first call and removed with its images when the program ends.
    static std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    return dir->path().toStdString();
}

} // namespace vantu::matrixcode::testing
