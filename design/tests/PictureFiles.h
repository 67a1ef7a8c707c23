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
