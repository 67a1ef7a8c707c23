#include "barcode/matrix/Matrixcode.h"

extern "C" {

void FreeMonoBitmap(TMonoBitmap* Bitmap) {
    if (!Bitmap)
        return;
    delete[] Bitmap->Bits;
    delete Bitmap;
}

void* MatrixcodeProcByOrdinal(int32_t Ordinal) {
    // The program binds the library by these ordinals; their order never changes.
    static void* const procs[] = {
        reinterpret_cast<void*>(&GetPDF417Pattern), reinterpret_cast<void*>(&GetPDF417Size),
        reinterpret_cast<void*>(&IsValidPDF417),    reinterpret_cast<void*>(&GetMATRIXPattern),
        reinterpret_cast<void*>(&GetMATRIXSize),    reinterpret_cast<void*>(&IsValidMATRIX),
    };
    if (Ordinal < 1 || Ordinal > int32_t(sizeof procs / sizeof procs[0]))
        return nullptr;
    return procs[Ordinal - 1];
}

} // extern "C"
