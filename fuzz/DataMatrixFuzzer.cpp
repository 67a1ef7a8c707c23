// Matrixcode's Data Matrix exports: the first byte picks the ECC level, the rest is the data.

#include "barcode/matrix/Matrixcode.h"
#include "fuzz/BarcodeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantu::fuzz::ArgumentReader in(data, size);
    static const uint8_t kLevels[] = {0, 50, 80, 100, 140, 200};
    const uint8_t pick = in.byte();
    // Mostly the levels the library knows, now and then any byte.
    const uint8_t level = pick < 240 ? kLevels[pick % 6] : pick;
    const std::string text = in.text();
    IsValidMATRIX(text.c_str(), level);
    TMatrixPoint symbolSize{};
    GetMATRIXSize(text.c_str(), level, &symbolSize);
    TMonoBitmap* pattern = GetMATRIXPattern(text.c_str(), level);
    vantu::fuzz::checkPattern(pattern);
    FreeMonoBitmap(pattern);
    return 0;
}
