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

} // namespace

int value(unsigned char c) {
    return alphabetValue(Alphabet, c);
}

std::string glyph(int v) {
    if (v < 0 || v > 43)
        return {};
    return narrowWideToModules(Patterns[static_cast<size_t>(v)], 3) + "0";
}

bool isValid(std::string_view data) {
    if (data.empty())
        return false;
    for (char c : data)
        if (Alphabet.find(static_cast<char>(upper(static_cast<unsigned char>(c)))) ==
            std::string_view::npos)
            return false;
    return true;
}

std::string str(std::string_view data) {
    return alphabetValues(Alphabet, data);
}

std::string check(std::string_view data) {
    int sum = 0;
    for (char c : data)
        sum += value(static_cast<unsigned char>(c));
    return std::string(1, Alphabet[static_cast<size_t>(sum % 43)]);
}

std::string readable(std::string_view data) {
    return cut255(join({"*", upperText(data), "*"}));
}

int32_t lineWidth(std::string_view data) {
    return toInteger(16 * static_cast<int64_t>(data.size()) + 31);
}

int64_t ratioWidth(std::string_view data, int64_t nb, int64_t ns, int64_t wb, int64_t ws) {
    const int64_t normal = 3 * nb + 2 * wb + 4 * ns + ws;
    int64_t sum = 2 * normal - ns;
    for (char c : data) {
        const int v = value(static_cast<unsigned char>(c));
        sum += (v >= 39 && v <= 42) ? 5 * nb + 2 * ns + 3 * ws : normal;
    }
    return sum;
}

BitmapLine bitmapLine(std::string_view data) {
    BitmapLine line(lineWidth(data), 1);
    int32_t x = line.draw(0, 0, glyph(43));
    for (char c : data)
        x = line.draw(x, 0, glyph(value(static_cast<unsigned char>(c))));
    line.draw(x, 0, glyph(43));
    return line;
}

} // namespace vantu::linearcode::code39
