/*
 * Turns texts into the byte strings the two barcode libraries read, and the libraries' bitmaps
 * into images. Both text functions go through barcodeBytes for the code page check and then apply
 * their own rule, on length or on zero bytes.
 */
#include "vantu/document/gBarcodeLibrary.h"

#include "platform/error/EVantuError.h"
#include "platform/text/Cp1252.h"

namespace vantu::document {

namespace {

// Bar codes encode Windows-1252 bytes: a character outside the code page is refused, never
// encoded as another.
QByteArray barcodeBytes(const QString& Text, const char* ErrorClass) {
    const QString outside = firstOutsideCp1252(Text);
    if (!outside.isEmpty())
        throw EVantuError(
            ErrorClass,
            ("Barcode data holds \"" + outside + "\", which no bar code can encode").toStdString());
    return toCp1252(Text);
}

} // namespace

QByteArray BarcodeShortString(const QString& Text, const char* ErrorClass) {
    const QByteArray bytes = barcodeBytes(Text, ErrorClass);
    if (bytes.size() > 255)
        throw EVantuError(ErrorClass, "Barcode data longer than 255 characters");
    // The size fits the one length byte because longer texts were refused above: "AB" gives the
    // bytes 2, 65, 66, and an empty text a single 0.
    return QByteArray(1, static_cast<char>(bytes.size())) + bytes;
}

QByteArray BarcodeText(const QString& Text, const char* ErrorClass) {
    QByteArray bytes = barcodeBytes(Text, ErrorClass);
    if (bytes.contains('\0'))
        throw EVantuError(ErrorClass, "Barcode data holds a zero character");
    return bytes;
}

QImage MonoBitmapToImage(const TMonoBitmap* Bitmap) {
    if (Bitmap == nullptr)
        return {};
    QImage image(Bitmap->Width, Bitmap->Height, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int y = 0; y < Bitmap->Height; ++y) {
        const uint8_t* row =
            Bitmap->Bits + static_cast<size_t>(y) * static_cast<size_t>(Bitmap->Stride);
        // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 with the mask
        // 0x80 >> 2 = 0x20.
        for (int x = 0; x < Bitmap->Width; ++x)
            if (row[x / 8] & (0x80 >> (x % 8)))
                image.setPixel(x, y, 1);
    }
    return image;
}

} // namespace vantu::document
