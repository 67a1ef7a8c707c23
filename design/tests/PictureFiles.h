// Picture files for the tests and seeds of custom forms: real ones, and bitmap headers that claim
// more pixels than they hold.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>

namespace designtest {

// The bytes of Image as a picture file in Format; empty when Qt cannot write it.
inline QByteArray imageFile(const QImage& Image, const char* Format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return Image.save(&buffer, Format) ? bytes : QByteArray();
}

// A bitmap file whose header tells Width x Height pixels and whose pixels are not there: what a
// crafted file claims, at the price of a few bytes.
inline QByteArray bitmapHeader(int Width, int Height) {
    QByteArray bytes = imageFile(QImage(1, 1, QImage::Format_RGB32), "BMP");
    qToLittleEndian<qint32>(Width, bytes.data() + 18);
    qToLittleEndian<qint32>(Height, bytes.data() + 22);
    return bytes;
}

// The checksum of a PNG chunk: over its type and its data.
inline quint32 pngCrc(const QByteArray& TypeAndData) {
    quint32 crc = 0xFFFFFFFF;
    for (const char c : TypeAndData) {
        crc ^= uint8_t(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// A PNG file whose header tells Width x Height pixels, its checksum right, and whose pixels are
// not there.
inline QByteArray pngHeader(int Width, int Height) {
    QByteArray bytes = imageFile(QImage(1, 1, QImage::Format_RGB32), "PNG");
    // The header chunk: its type at 12, its width and height at 16 and 20, its CRC at 29.
    qToBigEndian<quint32>(quint32(Width), bytes.data() + 16);
    qToBigEndian<quint32>(quint32(Height), bytes.data() + 20);
    qToBigEndian<quint32>(pngCrc(bytes.mid(12, 17)), bytes.data() + 29);
    return bytes;
}

// Png with a comment of Length bytes after its header chunk: a reader goes through it before
// it comes to the pixels.
inline QByteArray pngWithComment(const QByteArray& Png, int Length) {
    const QByteArray chunk = "tEXt" + QByteArray("Comment\0", 8) + QByteArray(Length, 'x');
    QByteArray framed(4, '\0');
    qToBigEndian<quint32>(quint32(chunk.size() - 4), framed.data());
    framed += chunk + QByteArray(4, '\0');
    qToBigEndian<quint32>(pngCrc(chunk), framed.data() + framed.size() - 4);
    return Png.left(33) + framed + Png.mid(33);
}

// A JPEG file whose frame header tells Width x Height pixels (at most 65535 each).
inline QByteArray jpegHeader(int Width, int Height) {
    QByteArray bytes = imageFile(QImage(8, 8, QImage::Format_RGB32), "JPEG");
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    if (frame >= 0) {
        qToBigEndian<quint16>(quint16(Height), bytes.data() + frame + 5);
        qToBigEndian<quint16>(quint16(Width), bytes.data() + frame + 7);
    }
    return bytes;
}

// A GIF file whose screen and only image tell Width x Height pixels (at most 65535 each) and
// whose image data holds one.
inline QByteArray gifHeader(int Width, int Height) {
    QByteArray size(4, '\0');
    qToLittleEndian<quint16>(quint16(Width), size.data());
    qToLittleEndian<quint16>(quint16(Height), size.data() + 2);
    return "GIF89a" + size + QByteArray("\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF", 9) +
           QByteArray("\x2C\x00\x00\x00\x00", 5) + size +
           QByteArray("\x00\x02\x02\x44\x01\x00\x3B", 7);
}

// An icon file whose directory tells Width x Height (0 standing for 256) and whose data is
// Image: a PNG, or a bitmap's header and pixels. Its Entries entries (at most 65535) all name
// that one image.
inline QByteArray iconFile(const QByteArray& Image, int Width = 16, int Height = 16,
                           int Entries = 1) {
    QByteArray bytes(6 + 16 * Entries, '\0');
    qToLittleEndian<quint16>(1, bytes.data() + 2); // an icon, not a cursor
    qToLittleEndian<quint16>(quint16(Entries), bytes.data() + 4);
    for (int i = 0; i < Entries; ++i) {
        char* entry = bytes.data() + 6 + 16 * i;
        entry[0] = char(Width);
        entry[1] = char(Height);
        qToLittleEndian<quint16>(1, entry + 4);  // planes
        qToLittleEndian<quint16>(32, entry + 6); // bits a pixel
        qToLittleEndian<quint32>(quint32(Image.size()), entry + 8);
        qToLittleEndian<quint32>(quint32(bytes.size()), entry + 12);
    }
    return bytes + Image;
}

// The header of an icon's bitmap entry telling Width x Height pixels (its height counts the
// image and its mask), without the pixels.
inline QByteArray iconBitmapHeader(quint32 Width, quint32 Height) {
    QByteArray bytes(40, '\0');
    qToLittleEndian<quint32>(40, bytes.data());
    qToLittleEndian<quint32>(Width, bytes.data() + 4);
    qToLittleEndian<quint32>(2 * Height, bytes.data() + 8);
    qToLittleEndian<quint16>(1, bytes.data() + 12);
    qToLittleEndian<quint16>(32, bytes.data() + 14);
    return bytes;
}

// A real PNG of one colour, Width x Height: a few kilobytes, Width x Height x 4 bytes decoded.
inline QByteArray uniformPng(int Width, int Height) {
    QImage image(Width, Height, QImage::Format_Mono);
    image.fill(1);
    return imageFile(image, "PNG");
}

// A picture as form files hold it ("Picture.Data"): the graphic's class name as a short string,
// then its data, preceded by its size for a bitmap.
inline QByteArray graphic(const QByteArray& ClassName, const QByteArray& Bytes) {
    QByteArray out = char(ClassName.size()) + ClassName;
    if (ClassName == "TBitmap" || ClassName == "TJPEGImage") {
        char size[4];
        qToLittleEndian<qint32>(qint32(Bytes.size()), size);
        out.append(size, 4);
    }
    return out + Bytes;
}

// The line of a form file that gives an image its picture.
inline QByteArray pictureLine(const QByteArray& Graphic) {
    return "    Picture.Data = {" + Graphic.toHex().toUpper() + "}\n";
}

} // namespace designtest
