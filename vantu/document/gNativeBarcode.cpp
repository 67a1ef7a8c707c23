#include "vantu/document/gNativeBarcode.h"

#include <array>

namespace vantu::document {

int32_t BarcodeEnumToSymbologyCode(TBarcodeEnum BarcodeType) {
    // By ordinal of TBarcodeEnum.
    static constexpr std::array<int32_t, 29> codes{
        2,  // bc_EAN13
        1,  // bc_EAN8
        3,  // bc_UPCE
        4,  // bc_EAN13_2d
        5,  // bc_EAN13_5d
        6,  // bc_CODE128_Man
        7,  // bc_CODE128_Auto
        8,  // bc_CODE93
        25, // bc_Code11
        9,  // bc_UPCE_2d
        10, // bc_UPCE_5d
        11, // bc_EAN8_2d
        12, // bc_EAN8_5d
        13, // bc_UPCA
        14, // bc_UPCA_2d
        15, // bc_UPCA_5d
        17, // bc_MSI
        18, // bc_ITF
        19, // bc_CODE39
        21, // bc_Code39_FA
        20, // bc_NW7
        20, // bc_Codabar
        27, // bc_PLESSEY
        28, // bc_Postnet
        29, // bc_STF
        30, // bc_RSS14_Single
        31, // bc_RSS14_Stacked
        16, // bc_EAN128
        32, // bc_ITF14
    };
    const auto i = static_cast<std::size_t>(BarcodeType);
    return i < codes.size() ? codes[i] : 0;
}

} // namespace vantu::document
