/*
 * Encodes ASCII text as Code 93 and draws it. The path runs through encode: appendByte turns each
 * byte into one symbol value, or into a shift value and a letter, and weighted then supplies the
 * two check values. The check, the value string, the width and the bars all start from that
 * result, so they agree on its length. Values 0 to 42 are those of Code 39, 43 to 46 are the
 * shifts, and 47 is the start/stop pattern, which encode does not include.
 */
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

// The 9 modules of each character.
constexpr std::array<Modules, 48> Glyphs = [] {
    std::array<Modules, 48> t{};
    for (size_t v = 0; v < t.size(); ++v)
        t[v] = widthModules(Widths[v]);
    return t;
}();

// The order of the branches matters: $ % + and the other direct characters are taken before the
// range '!' to ',' that would otherwise shift some of them. So 'A' gives 10 alone, while 'a' gives
// 46 and 10.
void appendByte(unsigned char c, ShortText& out) {
    auto pair = [&](int shift, char letter) {
        out.push(static_cast<char>(shift));
        out.push(static_cast<char>(code39::value(static_cast<unsigned char>(letter))));
    };
    if (c == 0)
        pair(ShiftPercent, 'U');
    else if (c <= 26)
        pair(ShiftDollar, static_cast<char>('A' + c - 1));
    else if (c <= 31)
        pair(ShiftPercent, static_cast<char>('A' + c - 27));
    else if (c == ' ' || c == '$' || c == '%' || c == '+' || c == '-' || c == '.' || c == '/' ||
             isDigit(c) || (c >= 'A' && c <= 'Z'))
        out.push(static_cast<char>(code39::value(c)));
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

// Weights run from 1 at the last value leftwards up to cycle, then start again at 1.
int weighted(std::string_view v, int cycle) {
    int64_t sum = 0;
    int weight = 1;
    for (size_t i = v.size(); i-- > 0;) {
        sum += weight * static_cast<unsigned char>(v[i]);
        weight = weight == cycle ? 1 : weight + 1;
    }
    return static_cast<int>(sum % 47);
}

// The values of the data followed by the two check values.
ShortText encode(std::string_view data) {
    ShortText out;
    for (char c : data) {
        // Bytes beyond ASCII have no Code 93 form.
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 128)
            appendByte(b, out);
    }
    // Room for the two check values.
    out.resize(253);
    // C is pushed before K is worked out, because K also covers C. "TEST93" has the values 29 14
    // 28 29 9 3: C is 464 mod 47 = 41, and K is 617 mod 47 = 6.
    const int c = weighted(out.view(), 20);
    out.push(static_cast<char>(c));
    out.push(static_cast<char>(weighted(out.view(), 15)));
    return out;
}

} // namespace

// Unlike Code 39, a single character is refused here.
bool isValid(std::string_view data) {
    if (data.size() < 2)
        return false;
    for (char c : data)
        if (static_cast<unsigned char>(c) >= 128)
            return false;
    return true;
}

// Returns raw values from 0 to 46, not printable characters. encode ends with both check values
// even for empty data, so the subtraction cannot wrap.
std::string check(std::string_view data) {
    const ShortText s = encode(data);
    return std::string(s.view().substr(s.size() - 2));
}

std::string str(std::string_view data) {
    return encode(data).str();
}

std::string readable(std::string_view data) {
    return std::string(data);
}

// Start and stop take 9 modules each and the closing bar 1, hence 19. "a" becomes four values with
// its checks: 9 * 4 + 19 = 55.
int32_t lineWidth(std::string_view data) {
    return toInteger(9 * static_cast<int64_t>(encode(data).size()) + 19);
}

// Every element is a whole number of modules, so ns alone scales the width and the other three
// sizes have no effect.
int64_t ratioWidth(std::string_view data, int64_t nb, int64_t ns, int64_t wb, int64_t ws) {
    return static_cast<int64_t>(lineWidth(data)) * ns;
}

MonoRaster bitmapLine(std::string_view data) {
    const ShortText s = encode(data);
    // Same formula as lineWidth, applied to the values already at hand to avoid encoding twice;
    // change both together.
    MonoRaster line = newLine(toInteger(9 * static_cast<int64_t>(s.size()) + 19), 1);
    RowWriter w(line, 0);
    put(w, Glyphs[47]);
    for (size_t i = 0; i < s.size(); ++i)
        put(w, Glyphs[s[i]]);
    // The stop is the start pattern plus one more bar module that ends the symbol.
    put(w, Glyphs[47].then({1, 1}));
    w.finish();
    return line;
}

} // namespace vantu::linearcode::code93
