// Matrixcode's Code 16K exports: the first bytes give the heights, the rest is the data.

#include "barcode/matrix/Matrixcode.h"
#include "fuzz/BarcodeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantu::fuzz::ArgumentReader in(data, size);
    const int32_t separatorHeight = in.integer(), rowHeight = in.integer();
    const std::string text = in.text();
    IsValidCODE16K(text.c_str());
    TMatrixPoint symbolSize{};
    GetCODE16KSize(text.c_str(), separatorHeight, rowHeight, &symbolSize);
    TMonoBitmap* pattern = GetCODE16KPattern(text.c_str(), separatorHeight, rowHeight);
    vantu::fuzz::checkPattern(pattern);
    FreeMonoBitmap(pattern);
    return 0;
}
