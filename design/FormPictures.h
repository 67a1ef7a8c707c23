#pragma once

#include "platform/filer/ObjectText.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QObject;

// What the pictures of a custom form may take once decoded, told by their headers before any of
// them is decoded: a form file is small, but a few kilobytes of a uniform picture unpack into
// hundreds of megabytes.
namespace vantu::design {

// Decoded bytes (pixels by depth) one picture may take, and all pictures of a form together.
inline constexpr qint64 kMaxPictureBytes = qint64(128) * 1024 * 1024;
inline constexpr qint64 kMaxFormPictureBytes = qint64(256) * 1024 * 1024;
// A picture file larger than this cannot be kept by any form: its text takes two hex digits a
// byte, and line breaks and indentation besides.
inline constexpr qint64 kMaxPictureFile = filer::kMaxObjectText / 2;

inline const QString kPictureTooLargeMessage =
    QStringLiteral("The picture is too large for the form.");

// The bytes the image of a picture file takes decoded, from its header alone, at 32 bits a
// pixel at least (as it is drawn); -1 when the header tells no size: such a picture is never
// decoded.
qint64 ImageBytes(const QByteArray& Bytes);
// The image of a picture file: empty when its header tells no size or one beyond
// kMaxPictureBytes, or when it does not decode. Kept at 32 bits a pixel, as it is drawn.
QImage DecodeImage(const QByteArray& Bytes);

// A picture as form files store it ("Picture.Data"): the graphic's class name as a short
// string, then its data, preceded by its size for "TBitmap" and "TJPEGImage". The picture file
// it holds (empty when none), and the bytes its image takes decoded (-1 as above).
QByteArray PictureDataImage(const QByteArray& Data);
qint64 PictureDataBytes(const QByteArray& Data);

// The decoded bytes of the pictures a form holds now: its images and its own icon.
qint64 FormPictureBytes(const QObject* Form);

// Refuses, as a text that does not parse (EParserError), a record or several (a paste) whose
// pictures ("Picture.Data" of any object, the root's "Icon") pass kMaxPictureBytes one by one
// or kMaxFormPictureBytes together with the Already decoded bytes of the form they go into.
// Nothing is decoded: only the headers are read.
void CheckRecordPictures(const QByteArray& Binary, qint64 Already = 0);

} // namespace vantu::design
