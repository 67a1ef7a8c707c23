#include "barcode/linear/U2_OF_5.h"

#include "barcode/linear/Ueans.h"

#include <array>

namespace vantu::linearcode::two_of_5 {

namespace {

// Start: wide, wide, narrow bar; stop: wide, narrow, wide bar; narrow spaces between.
constexpr Modules Start = modules("1110111010");
constexpr Modules Stop = modules("111010111");

// Each digit's five bars (wide 3 modules), each followed by a one-module space.
constexpr std::array<Modules, 10> DigitCells = [] {
    std::array<Modules, 10> t{};
    for (size_t d = 0; d < 10; ++d)
        for (size_t i = 0; i < 5; ++i)
            t[d] = t[d].then(Digits[d][i] == 'W' ? modules("1110") : modules("10"));
    return t;
}();

} // namespace

bool isValid(std::string_view data) {
    return !data.empty() && allDigits(data);
}

std::string check(std::string_view data) {
    return eans::eanCheck(data);
}

std::string str(std::string_view data) {
    if (!isValid(data))
        return {};
    return cut255(std::string(data) + check(data));
}

int32_t lineWidth(std::string_view data) {
    return toInteger(14 * static_cast<int64_t>(data.size()) + 19);
}

MonoRaster bitmapLine(std::string_view data) {
    MonoRaster line = newLine(lineWidth(data), 1);
    RowWriter w(line, 0);
    put(w, Start);
    for (char c : data)
        put(w, DigitCells[isDigit(static_cast<unsigned char>(c)) ? c - '0' : 0]);
    put(w, Stop);
    w.finish();
    return line;
}

} // namespace vantu::linearcode::two_of_5
