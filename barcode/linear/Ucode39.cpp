/*
 * Encodes text as Code 39: raw symbol values, the modulo 43 check character, the readable text
 * between asterisks, and the bars. Two tables built at compile time do the work: a byte finds its
 * value in Values, and the value picks its pattern in Glyphs. A byte outside the alphabet counts
 * as 0 in the values, the check and the bars, and isValid is what reports it. Neither the widths
 * nor the bars add the check character; it must already be in the data.
 */
#include "barcode/linear/Ucode39.h"

#include <array>

namespace vantu::linearcode::code39 {

namespace {

// Bars and spaces of the characters (ANSI/AIM BC1), the last one the start/stop character.
constexpr std::array<const char*, 44> Patterns = {
    "NNNWWNWNN", "WNNWNNNNW", "NNWWNNNNW", "WNWWNNNNN", "NNNWWNNNW", "WNNWWNNNN", "NNWWWNNNN",
    "NNNWNNWNW", "WNNWNNWNN", "NNWWNNWNN", "WNNNNWNNW", "NNWNNWNNW", "WNWNNWNNN", "NNNNWWNNW",
    "WNNNWWNNN", "NNWNWWNNN", "NNNNNWWNW", "WNNNNWWNN", "NNWNNWWNN", "NNNNWWWNN", "WNNNNNNWW",
    "NNWNNNNWW", "WNWNNNNWN", "NNNNWNNWW", "WNNNWNNWN", "NNWNWNNWN", "NNNNNNWWW", "WNNNNNWWN",
    "NNWNNNWWN", "NNNNWNWWN", "WWNNNNNNW", "NWWNNNNNW", "WWWNNNNNN", "NWNNWNNNW", "WWNNWNNNN",
    "NWWNWNNNN", "NWNNNNWNW", "WWNNNNWNN", "NWWNNNWNN", "NWNWNWNNN", "NWNWNNNWN", "NWNNNWNWN",
    "NNNWNWNWN", "NWNNWNWNN"};

// Each character's 15 modules (wide elements 3) and its one-module gap.
constexpr std::array<Modules, 44> Glyphs = [] {
    std::array<Modules, 44> t{};
    for (size_t v = 0; v < t.size(); ++v)
        t[v] = narrowWideModules(Patterns[v], 3).then({0, 1});
    return t;
}();

// Value of each byte, its upper case taken; -1 for one the alphabet does not hold.
constexpr std::array<int8_t, 256> Values = [] {
    std::array<int8_t, 256> t{};
    for (size_t c = 0; c < t.size(); ++c) {
        const size_t pos = Alphabet.find(static_cast<char>(upper(static_cast<unsigned char>(c))));
        t[c] = pos == std::string_view::npos ? int8_t(-1) : static_cast<int8_t>(pos);
    }
    return t;
}();

} // namespace

int value(unsigned char c) {
    return Values[c] < 0 ? 0 : Values[c];
}

bool isValid(std::string_view data) {
    if (data.empty())
        return false;
    for (char c : data)
        if (Values[static_cast<unsigned char>(c)] < 0)
            return false;
    return true;
}

// The result holds raw values, not characters: "A1" gives the bytes 10 and 1, and a '0' gives a
// null byte.
std::string str(std::string_view data) {
    std::string out;
    for (char c : data)
        out += static_cast<char>(value(static_cast<unsigned char>(c)));
    return out;
}

// "CODE" sums to 12 + 24 + 13 + 14 = 63, and 63 mod 43 = 20 gives 'K'; empty data gives '0'.
std::string check(std::string_view data) {
    int sum = 0;
    for (char c : data)
        sum += value(static_cast<unsigned char>(c));
    return std::string(1, Alphabet[static_cast<size_t>(sum % 43)]);
}

std::string readable(std::string_view data) {
    return cut255(join({"*", upperText(data), "*"}));
}

// Start, stop and each character take 16 modules, less the gap after the stop, which is not
// counted.
int32_t lineWidth(std::string_view data) {
    return toInteger(16 * static_cast<int64_t>(data.size()) + 31);
}

int64_t ratioWidth(std::string_view data, int64_t nb, int64_t ns, int64_t wb, int64_t ws) {
    const int64_t normal = 3 * nb + 2 * wb + 4 * ns + ws;
    // Start and stop, without the last gap; with narrow 1 and wide 3 the total equals lineWidth.
    int64_t sum = 2 * normal - ns;
    for (char c : data) {
        const int v = value(static_cast<unsigned char>(c));
        // $ / + % have three wide spaces and no wide bar, so they need their own sum.
        sum += (v >= 39 && v <= 42) ? 5 * nb + 2 * ns + 3 * ws : normal;
    }
    return sum;
}

MonoRaster bitmapLine(std::string_view data) {
    MonoRaster line = newLine(lineWidth(data), 1);
    RowWriter w(line, 0);
    put(w, Glyphs[43]);
    for (char c : data)
        put(w, Glyphs[static_cast<size_t>(value(static_cast<unsigned char>(c)))]);
    put(w, Glyphs[43]);
    w.finish();
    return line;
}

} // namespace vantu::linearcode::code39
