#include "barcode/linear/UPostnet.h"

#include <array>

namespace vantu::linearcode::postnet {

namespace {

// Tall (1) and short (0) bars of each digit.
constexpr std::array<const char*, 10> Bars = {"11000", "00011", "00101", "00110", "01001",
                                              "01010", "01100", "10001", "10010", "10100"};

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

BitmapLine bitmapLine(std::string_view data) {
    BitmapLine line(lineWidth(data), 3);
    auto bar = [&](int32_t x, bool tall) {
        for (int32_t y = tall ? 0 : 2; y < 3; ++y)
            line.set(x, y);
    };
    bar(0, true);
    int32_t x = 1;
    for (char c : data) {
        const char* bars = Bars[isDigit(static_cast<unsigned char>(c)) ? c - '0' : 0];
        for (int i = 0; i < 5; ++i)
            bar(x + 1 + 2 * i, bars[i] == '1');
        x += 10;
    }
    bar(x + 1, true);
    return line;
}

} // namespace vantu::linearcode::postnet
