#include "barcode/linear/Uitf.h"

#include "barcode/linear/U2_OF_5.h"
#include "barcode/linear/Ueans.h"

namespace vantu::linearcode::itf {

namespace {

int64_t pairs(std::string_view data) {
    return (static_cast<int64_t>(data.size()) + 1) / 2;
}

} // namespace

std::string pairCell(int a, int b) {
    std::string out;
    for (size_t i = 0; i < 5; ++i) {
        out.append(two_of_5::Digits[a][i] == 'W' ? 3 : 1, '1');
        out.append(two_of_5::Digits[b][i] == 'W' ? 3 : 1, '0');
    }
    return out;
}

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

BitmapLine bitmapLine(std::string_view data, int32_t width, int32_t x0) {
    std::string digits(data);
    if (digits.size() % 2 == 1)
        digits.insert(digits.begin(), '0');
    BitmapLine line(width, 1);
    int32_t x = line.draw(x0, 0, "1010");
    auto value = [](char c) { return isDigit(static_cast<unsigned char>(c)) ? c - '0' : 0; };
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        x = line.draw(x, 0, pairCell(value(digits[i]), value(digits[i + 1])));
    line.draw(x, 0, "11101");
    return line;
}

BitmapLine bitmapLine(std::string_view data) {
    return bitmapLine(data, lineWidth(data), 0);
}

} // namespace vantu::linearcode::itf
