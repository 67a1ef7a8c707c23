#include "barcode/linear/Uitf.h"

#include "barcode/linear/U2_OF_5.h"
#include "barcode/linear/Ueans.h"

#include <array>

namespace vantu::linearcode::itf {

namespace {

int64_t pairs(std::string_view data) {
    return (static_cast<int64_t>(data.size()) + 1) / 2;
}

// The 18 modules of each digit pair: the first digit in the bars, the second in the spaces,
// wide elements 3 modules.
constexpr std::array<Modules, 100> PairCells = [] {
    std::array<Modules, 100> t{};
    for (size_t a = 0; a < 10; ++a)
        for (size_t b = 0; b < 10; ++b) {
            Modules m;
            for (size_t i = 0; i < 5; ++i) {
                const int bar = two_of_5::Digits[a][i] == 'W' ? 3 : 1;
                const int space = two_of_5::Digits[b][i] == 'W' ? 3 : 1;
                m = m.then({(1u << bar) - 1, bar}).then({0, space});
            }
            t[10 * a + b] = m;
        }
    return t;
}();

constexpr Modules Start = modules("1010");
constexpr Modules Stop = modules("11101");

} // namespace

bool isValid(std::string_view data) {
    return !data.empty() && allDigits(data);
}

std::string check(std::string_view data) {
    return eans::eanCheck(data);
}

int32_t lineWidth(std::string_view data) {
    return toInteger(18 * pairs(data) + 9);
}

int64_t ratioWidth(std::string_view data, int64_t nb, int64_t ns, int64_t wb, int64_t ws) {
    // An odd count is drawn with a leading zero, so it counts as a full pair.
    return (3 * (nb + ns) + 2 * (wb + ws)) * pairs(data) + 2 * (nb + ns) + (wb + ns + nb);
}

MonoRaster bitmapLine(std::string_view data, int32_t width, int32_t x0) {
    MonoRaster line = newLine(width, 1);
    RowWriter w(line, 0, x0);
    put(w, Start);
    // An odd count is drawn with a leading zero.
    const bool odd = data.size() % 2 == 1;
    auto value = [&](size_t i) {
        if (odd && i == 0)
            return 0;
        const unsigned char c = static_cast<unsigned char>(data[odd ? i - 1 : i]);
        return isDigit(c) ? c - '0' : 0;
    };
    const size_t digits = data.size() + (odd ? 1 : 0);
    for (size_t i = 0; i + 1 < digits; i += 2)
        put(w, PairCells[static_cast<size_t>(10 * value(i) + value(i + 1))]);
    put(w, Stop);
    w.finish();
    return line;
}

MonoRaster bitmapLine(std::string_view data) {
    return bitmapLine(data, lineWidth(data), 0);
}

} // namespace vantu::linearcode::itf
