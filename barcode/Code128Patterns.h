#pragma once
// Bar and space widths of the Code 128 symbol characters 0 to 105 (ISO/IEC 15417), bar first.
// Code 128 and Code 16K share these characters; value 106 is a stop pattern that differs
// between them, so each adds its own. Read off symbols made by zint with
// barcode/matrix/tools/gen_code128_patterns.py. Header-only data: the two barcode libraries
// are separate shared libraries.

#include <array>
#include <cstddef>

namespace vantu::barcode {

inline constexpr std::array<const char*, 106> Code128Widths = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232"};

// The shared characters followed by a symbology's own value 106.
constexpr std::array<const char*, 107> code128WidthsWith(const char* value106) {
    std::array<const char*, 107> widths{};
    for (std::size_t v = 0; v < Code128Widths.size(); ++v)
        widths[v] = Code128Widths[v];
    widths[106] = value106;
    return widths;
}

} // namespace vantu::barcode
