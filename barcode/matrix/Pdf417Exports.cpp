#include "barcode/ExportGuard.h"
#include "barcode/matrix/Matrixcode.h"
#include "barcode/matrix/Pdf417.h"

using namespace vantu::matrixcode;
using vantu::barcode::fromText;
using vantu::barcode::guarded;

extern "C" {

TMonoBitmap* GetPDF417Pattern(const char* Data, uint8_t SecurityLevel, int32_t Columns,
                              double Ratio, double XModule, double YModule, int32_t Rows,
                              uint8_t Truncated) {
    return guarded<TMonoBitmap*>(nullptr, [&] {
        return Pdf417Draw(fromText(Data), SecurityLevel, Columns, Ratio, XModule, YModule, Rows,
                          Truncated != 0)
            .toMonoBitmap();
    });
}

void GetPDF417Size(const char* Data, uint8_t SecurityLevel, int32_t Columns, double XModule,
                   double YModule, double Ratio, int32_t Rows, uint8_t Truncated,
                   TMatrixPoint* Size) {
    if (!Size)
        return;
    guarded([&] {
        Pdf417Layout layout = Pdf417ResolveLayout(fromText(Data), SecurityLevel, Columns, Rows,
                                                  Ratio, XModule, YModule);
        // Two modules of quiet zone on each side; values beyond any symbol leave Size alone.
        int64_t width = 17 * int64_t(layout.Columns) + (Truncated ? 35 : 69) + 4;
        int64_t height = int64_t(layout.Rows) + 4;
        if (width >= INT32_MIN && width <= INT32_MAX && height <= INT32_MAX)
            *Size = {int32_t(width), int32_t(height)};
    });
}

uint8_t IsValidPDF417(const char* Data, uint8_t SecurityLevel, int32_t Columns, double XModule,
                      double YModule, double Ratio, int32_t Rows) {
    return guarded<uint8_t>(0, [&] {
        return uint8_t(
            Pdf417IsValid(fromText(Data), SecurityLevel, Columns, XModule, YModule, Ratio, Rows));
    });
}

} // extern "C"
