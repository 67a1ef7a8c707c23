#include "barcode/linear/UCode11.h"

#include <array>

namespace vantu::linearcode::code11 {

namespace {

// Bars and spaces of 0 to 9 and "-"; wide elements are two modules.
constexpr std::array<const char*, 11> Patterns = {"NNNNW", "WNNNW", "NWNNW", "WWNNN",
                                                  "NNWNW", "WNWNN", "NWWNN", "NNNWW",
                                                  "WNNWN", "WNNNN", "NNWNN"};
constexpr const char* StartStop = "1011001";

int value(unsigned char c) {
    return c == '-' ? 10 : isDigit(c) ? c - '0' : 0;
}

// The character cell: a one-module gap, then the character.
std::string cell(int v) {
    return join({"0", narrowWideToModules(Patterns[static_cast<size_t>(v)], 2)});
}

// Weighted sum from the last character backwards, the weights cycling 1 to maxWeight.
int64_t weightedSum(std::string_view text, int maxWeight) {
    int64_t sum = 0;
    int weight = 1;
    for (size_t i = text.size(); i-- > 0;) {
        sum += static_cast<int64_t>(weight) * value(static_cast<unsigned char>(text[i]));
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum;
}

char character(int64_t v) {
    return v == 10 ? '-' : static_cast<char>('0' + v);
}

} // namespace

bool isValid(std::string_view data) {
    if (data.empty())
        return false;
    for (char c : data)
        if (c != '-' && !isDigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string cCheck(std::string_view data) {
    return std::string(1, character(weightedSum(data, 10) % 11));
}

std::string kCheck(std::string_view data) {
    return std::string(1, character(weightedSum(std::string(data) + cCheck(data), 9) % 11));
}

int32_t lineWidth(std::string_view data) {
    int64_t width = 7 + 8;
    for (char c : data)
        width += static_cast<int64_t>(cell(value(static_cast<unsigned char>(c))).size());
    return toInteger(width);
}

BitmapLine bitmapLine(std::string_view data) {
    BitmapLine line(lineWidth(data), 1);
    int32_t x = line.draw(0, 0, StartStop);
    for (char c : data)
        x = line.draw(x, 0, cell(value(static_cast<unsigned char>(c))));
    line.draw(x + 1, 0, StartStop);
    return line;
}

} // namespace vantu::linearcode::code11
