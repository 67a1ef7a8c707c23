#include "barcode/matrix/Matrixcode.h"

extern "C" {

void FreeMonoBitmap(TMonoBitmap* Bitmap) {
    if (!Bitmap)
        return;
    delete[] Bitmap->Bits;
    delete Bitmap;
}

void* MatrixcodeProcByOrdinal(int32_t Ordinal) {
    switch (Ordinal) {
    case 1:
        return reinterpret_cast<void*>(&GetPDF417Pattern);
    case 2:
        return reinterpret_cast<void*>(&GetPDF417Size);
    case 3:
        return reinterpret_cast<void*>(&IsValidPDF417);
    default:
        return nullptr;
    }
}

} // extern "C"
