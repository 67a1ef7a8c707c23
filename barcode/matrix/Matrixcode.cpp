/*
 * Gives callers a C interface for freeing patterns and for looking up the library's twelve barcode
 * functions by number. The lookup returns an untyped pointer, so the caller must cast it back to
 * that function's exact signature before calling it.
 */
#include "barcode/matrix/Matrixcode.h"

#include "barcode/MonoRaster.h"

extern "C" {

void FreeMonoBitmap(TMonoBitmap* Bitmap) {
    vantu::barcode::freeMonoBitmap(Bitmap);
}

void* MatrixcodeProcByOrdinal(int32_t Ordinal) {
    // The program binds the library by these ordinals; their order never changes.
    static void* const procs[] = {
        reinterpret_cast<void*>(&GetPDF417Pattern),   // 1
        reinterpret_cast<void*>(&GetPDF417Size),      // 2
        reinterpret_cast<void*>(&IsValidPDF417),      // 3
        reinterpret_cast<void*>(&GetMATRIXPattern),   // 4
        reinterpret_cast<void*>(&GetMATRIXSize),      // 5
        reinterpret_cast<void*>(&IsValidMATRIX),      // 6
        reinterpret_cast<void*>(&GetCODE16KPattern),  // 7
        reinterpret_cast<void*>(&GetCODE16KSize),     // 8
        reinterpret_cast<void*>(&IsValidCODE16K),     // 9
        reinterpret_cast<void*>(&GetMaxicodePattern), // 10
        reinterpret_cast<void*>(&GetMaxicodeSize),    // 11
        reinterpret_cast<void*>(&IsValidMaxicode),    // 12
    };
    if (Ordinal < 1 || Ordinal > int32_t(sizeof procs / sizeof procs[0]))
        return nullptr;
    // Ordinals start at 1 but the array at 0, so 4 yields procs[3], GetMATRIXPattern.
    return procs[Ordinal - 1];
}

} // extern "C"
