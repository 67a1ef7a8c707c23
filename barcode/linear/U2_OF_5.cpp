#include "barcode/linear/U2_OF_5.h"

#include "barcode/linear/Ueans.h"

namespace vantu::linearcode::two_of_5 {

namespace {

// Start: wide, wide, narrow bar; stop: wide, narrow, wide bar; narrow spaces between.
constexpr const char* Start = "1110111010";
constexpr const char* Stop = "111010111";

std::string digitCell(int d) {
    std::string out;
    for (char e : std::string_view(Digits[static_cast<size_t>(d)]))
        out.append(e == 'W' ? "1110" : "10");
    return out;
}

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

BitmapLine bitmapLine(std::string_view data) {
    BitmapLine line(lineWidth(data), 1);
    int32_t x = line.draw(0, 0, Start);
    for (char c : data)
        x = line.draw(x, 0, digitCell(isDigit(static_cast<unsigned char>(c)) ? c - '0' : 0));
    line.draw(x, 0, Stop);
    return line;
}

} // namespace vantu::linearcode::two_of_5
