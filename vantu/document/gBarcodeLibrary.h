#pragma once
// What the two barcode libraries of the program folder (Linearcode, Matrixcode) have in common
// at their boundary: the texts they take and the bitmaps they give back.

#include "barcode/MonoBitmap.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vantu::document {

// The short string Linearcode takes: a length byte, then the text in CP-1252. Longer text would
// be cut by the library's buffer, and a character outside CP-1252 would be encoded as another:
// both are refused with an error of class ErrorClass.
QByteArray BarcodeShortString(const QString& Text, const char* ErrorClass);

// The zero-terminated string Matrixcode takes: the whole text in CP-1252. A zero character
// would end the text early and a character outside CP-1252 would be encoded as another: both
// are refused with an error of class ErrorClass.
QByteArray BarcodeText(const QString& Text, const char* ErrorClass);

// A library bitmap as a one-bit image: one image row per bitmap row, black where the library
// set 1; a null image for no bitmap. The bitmap stays the caller's to free.
QImage MonoBitmapToImage(const TMonoBitmap* Bitmap);

} // namespace vantu::document
