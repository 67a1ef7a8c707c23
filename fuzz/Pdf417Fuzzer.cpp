// Matrixcode's PDF417 exports: the first bytes give the number arguments, the rest is the data.

#include "barcode/matrix/Matrixcode.h"
#include "fuzz/BarcodeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantu::fuzz::ArgumentReader in(data, size);
    // Declarators are initialised left to right, so an input always gives the same arguments;
    // reads inside a call's argument list would have no fixed order.
    const uint8_t security = in.byte(), truncated = in.byte();
    const int32_t columns = in.integer(), rows = in.integer();
    const double ratio = in.real(), xModule = in.real(), yModule = in.real();
    const std::string text = in.text();
    IsValidPDF417(text.c_str(), security, columns, xModule, yModule, ratio, rows);
    TMatrixPoint symbolSize{};
    GetPDF417Size(text.c_str(), security, columns, xModule, yModule, ratio, rows, truncated,
                  &symbolSize);
    // Takes ratio before the module sizes, unlike the two calls above; all three are doubles, so a
    // swap compiles unnoticed.
    TMonoBitmap* pattern =
        GetPDF417Pattern(text.c_str(), security, columns, ratio, xModule, yModule, rows, truncated);
    vantu::fuzz::checkPattern(pattern);
    // Released here on each run, after the check's last use of it.
    FreeMonoBitmap(pattern);
    return 0;
}
