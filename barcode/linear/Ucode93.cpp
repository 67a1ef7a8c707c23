#include "barcode/linear/Ucode93.h"

#include "barcode/linear/Ucode39.h"

#include <array>

namespace vantu::linearcode::code93 {

namespace {

// Bars and spaces of the 47 characters (ANSI/AIM BC5) and of the start/stop character.
constexpr std::array<const char*, 48> Widths = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114",
    "131211", "141111", "211113", "211212", "211311", "221112", "221211", "231111",
    "112113", "112212", "112311", "122112", "132111", "111123", "111222", "111321",
    "121122", "131121", "212112", "212211", "211122", "211221", "221121", "222111",
    "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211", "111141"};

constexpr int ShiftDollar = 43, ShiftPercent = 44, ShiftSlash = 45, ShiftPlus = 46;

void appendByte(unsigned char c, std::string& out) {
    auto pair = [&](int shift, char letter) {
        out += static_cast<char>(shift);
        out += static_cast<char>(code39::value(static_cast<unsigned char>(letter)));
    };
    if (c == 0)
        pair(ShiftPercent, 'U');
    else if (c <= 26)
        pair(ShiftDollar, static_cast<char>('A' + c - 1));
    else if (c <= 31)
        pair(ShiftPercent, static_cast<char>('A' + c - 27));
    else if (c == ' ' || c == '$' || c == '%' || c == '+' || c == '-' || c == '.' || c == '/' ||
             isDigit(c) || (c >= 'A' && c <= 'Z'))
        out += static_cast<char>(code39::value(c));
    else if (c >= '!' && c <= ',')
        pair(ShiftSlash, static_cast<char>('A' + c - '!'));
    else if (c == ':')
        pair(ShiftSlash, 'Z');
    else if (c >= ';' && c <= '?')
        pair(ShiftPercent, static_cast<char>('F' + c - ';'));
    else if (c == '@')
        pair(ShiftPercent, 'V');
    else if (c >= '[' && c <= '_')
        pair(ShiftPercent, static_cast<char>('K' + c - '['));
    else if (c == '`')
        pair(ShiftPercent, 'W');
    else if (c >= 'a' && c <= 'z')
        pair(ShiftPlus, static_cast<char>('A' + c - 'a'));
    else if (c >= '{' && c <= 0x7E)
        pair(ShiftPercent, static_cast<char>('P' + c - '{'));
    else if (c == 0x7F)
        pair(ShiftPercent, 'T');
}

int weighted(std::string_view v, int cycle) {
    int64_t sum = 0;
    int weight = 1;
    for (size_t i = v.size(); i-- > 0;) {
        sum += weight * static_cast<unsigned char>(v[i]);
        weight = weight == cycle ? 1 : weight + 1;
    }
    return static_cast<int>(sum % 47);
}

} // namespace

std::string glyph(int v) {
    if (v < 0 || v > 47)
        return {};
    return widthsToModules(Widths[static_cast<size_t>(v)]);
}

std::string values(std::string_view data) {
    std::string out;
    for (char c : data) {
        // Bytes beyond ASCII have no Code 93 form.
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 128)
            appendByte(b, out);
    }
    // Room for the two check values.
    if (out.size() > 253)
        out.resize(253);
    return out;
}

bool isValid(std::string_view data) {
    if (data.size() < 2)
        return false;
    for (char c : data)
        if (static_cast<unsigned char>(c) >= 128)
            return false;
    return true;
}

std::string check(std::string_view data) {
    std::string v = values(data);
    const int c = weighted(v, 20);
    v += static_cast<char>(c);
    const int k = weighted(v, 15);
    return {static_cast<char>(c), static_cast<char>(k)};
}

std::string str(std::string_view data) {
    return values(data) + check(data);
}

std::string readable(std::string_view data) {
    return std::string(data);
}

int32_t lineWidth(std::string_view data) {
    return toInteger(9 * static_cast<int64_t>(str(data).size()) + 19);
}

int64_t ratioWidth(std::string_view data, int64_t nb, int64_t ns, int64_t wb, int64_t ws) {
    return static_cast<int64_t>(lineWidth(data)) * ns;
}

BitmapLine bitmapLine(std::string_view data) {
    const std::string s = str(data);
    BitmapLine line(lineWidth(data), 1);
    int32_t x = line.draw(0, 0, glyph(47));
    for (char c : s)
        x = line.draw(x, 0, glyph(static_cast<unsigned char>(c)));
    x = line.draw(x, 0, glyph(47));
    line.set(x, 0);
    return line;
}

} // namespace vantu::linearcode::code93
