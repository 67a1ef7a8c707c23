#include "barcode/linear/UCode11.h"

#include <array>

namespace vantu::linearcode::code11 {

namespace {

// Bars and spaces of 0 to 9 and "-"; wide elements are two modules.
constexpr std::array<const char*, 11> Patterns = {"NNNNW", "WNNNW", "NWNNW", "WWNNN",
                                                  "NNWNW", "WNWNN", "NWWNN", "NNNWW",
                                                  "WNNWN", "WNNNN", "NNWNN"};
constexpr Modules StartStop = modules("1011001");

int value(unsigned char c) {
    return c == '-' ? 10 : isDigit(c) ? c - '0' : 0;
}

// The character cells: a one-module gap, then the character (7 or 8 modules in all).
constexpr std::array<Modules, 11> Cells = [] {
    std::array<Modules, 11> t{};
    for (size_t v = 0; v < t.size(); ++v)
        t[v] = Modules{0, 1}.then(narrowWideModules(Patterns[v], 2));
    return t;
}();

// Weighted sum from the last character backwards, the weights cycling 1 to maxWeight and
// starting at `weight`.
int64_t weightedSum(std::string_view text, int maxWeight, int weight = 1) {
    int64_t sum = 0;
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
    // Over the data followed by its C character, which takes the weight 1.
    const char c = cCheck(data)[0];
    const int64_t sum = value(static_cast<unsigned char>(c)) + weightedSum(data, 9, 2);
    return std::string(1, character(sum % 11));
}

int32_t lineWidth(std::string_view data) {
    int64_t width = 7 + 8;
    for (char c : data)
        width += Cells[static_cast<size_t>(value(static_cast<unsigned char>(c)))].count;
    return toInteger(width);
}

MonoRaster bitmapLine(std::string_view data) {
    MonoRaster line = newLine(lineWidth(data), 1);
    RowWriter w(line, 0);
    put(w, StartStop);
    for (char c : data)
        put(w, Cells[static_cast<size_t>(value(static_cast<unsigned char>(c)))]);
    put(w, Modules{0, 1}.then(StartStop));
    w.finish();
    return line;
}

} // namespace vantu::linearcode::code11
