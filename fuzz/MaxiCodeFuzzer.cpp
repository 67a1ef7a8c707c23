// Matrixcode's MaxiCode exports: mode and resolution, then the class, postcode and country
// fields (a length byte each), then the data.

#include "barcode/matrix/Matrixcode.h"
#include "fuzz/BarcodeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantu::fuzz::ArgumentReader in(data, size);
    // Print resolutions in steps of 8 dots per inch, or one of the int32 extremes.
    const auto dpi = [&in] {
        const int32_t v = in.integer();
        return v > INT8_MIN && v < INT8_MAX ? v * 8 : v;
    };
    const int32_t mode = in.integer();
    const TMatrixPoint resolution{dpi(), dpi()};
    const std::string classe = in.textField(), zip = in.textField(), country = in.textField(),
                      text = in.text();
    IsValidMaxicode(text.c_str(), classe.c_str(), zip.c_str(), country.c_str(), resolution, mode);
    TMatrixPoint symbolSize{};
    GetMaxicodeSize(resolution, &symbolSize);
    TMonoBitmap* pattern = GetMaxicodePattern(text.c_str(), classe.c_str(), zip.c_str(),
                                              country.c_str(), resolution, mode);
    vantu::fuzz::checkPattern(pattern);
    FreeMonoBitmap(pattern);
    return 0;
}
