#include "barcode/linear/UPostnet.h"

#include <array>

namespace vantu::linearcode::postnet {

namespace {

// Tall (1) and short (0) bars of each digit.
constexpr std::array<const char*, 10> Bars = {"11000", "00011", "00101", "00110", "01001",
                                              "01010", "01100", "10001", "10010", "10100"};

// The tall bars of each digit's 10-pixel cell: its bars stand at the odd columns.
constexpr std::array<Modules, 10> TallCells = [] {
    std::array<Modules, 10> t{};
    for (size_t d = 0; d < 10; ++d)
        for (size_t i = 0; i < 5; ++i)
            t[d] = t[d].then({0, 1}).then({Bars[d][i] == '1' ? 1u : 0u, 1});
    return t;
}();

constexpr Modules AllBars = modules("0101010101");

} // namespace

bool isValid(std::string_view data) {
    return !data.empty() && allDigits(data);
}

std::string check(std::string_view data) {
    int64_t sum = 0;
    for (char c : data)
        if (isDigit(static_cast<unsigned char>(c)))
            sum += c - '0';
    return std::string(1, static_cast<char>('0' + (10 - sum % 10) % 10));
}

std::string str(std::string_view data) {
    return cut255(std::string(data) + check(data));
}

int32_t lineWidth(std::string_view data) {
    return toInteger(10 * static_cast<int64_t>(data.size()) + 3);
}

MonoRaster bitmapLine(std::string_view data) {
    // Rows 0 and 1 hold the tall bars, row 2 every bar; the frame bars are tall.
    MonoRaster line = newLine(lineWidth(data), 3);
    RowWriter tall(line, 0), all(line, 2);
    tall.put(1, 1);
    all.put(1, 1);
    for (char c : data) {
        put(tall, TallCells[isDigit(static_cast<unsigned char>(c)) ? c - '0' : 0]);
        put(all, AllBars);
    }
    tall.put(1, 2);
    all.put(1, 2);
    tall.finish();
    all.finish();
    line.copyRow(0, 1, 1);
    return line;
}

} // namespace vantu::linearcode::postnet
