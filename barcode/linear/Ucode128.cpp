#include "barcode/linear/Ucode128.h"

#include "barcode/Code128Patterns.h"

#include <array>

namespace vantu::linearcode::code128 {

namespace {

// Bar and space widths of the 107 symbol characters; 106 is the stop without its final
// two-module bar.
constexpr std::array<const char*, 107> Widths = barcode::code128WidthsWith("233111");

const std::array<std::string, 107>& glyphs() {
    static const std::array<std::string, 107> table = [] {
        std::array<std::string, 107> t;
        for (size_t v = 0; v < Widths.size(); ++v)
            t[v] = widthsToModules(Widths[v]);
        return t;
    }();
    return table;
}

enum class Need { None, A, B, C };

bool isCaretC(std::string_view s) {
    return s.size() >= 2 && s[0] == '^' && (s[1] == 'C' || s[1] == 'c');
}

bool isCaretF1(std::string_view s) {
    return s.size() >= 3 && s[0] == '^' && (s[1] == 'F' || s[1] == 'f') && s[2] == '1';
}

size_t leadingDigits(std::string_view s) {
    size_t n = 0;
    while (n < s.size() && isDigit(static_cast<unsigned char>(s[n])))
        ++n;
    return n;
}

bool beginsSetCRun(std::string_view s) {
    if (leadingDigits(s) >= 5)
        return true;
    if (isCaretF1(s))
        return leadingDigits(s.substr(3)) >= 5;
    if (isCaretC(s))
        return leadingDigits(s.substr(2)) >= 5;
    return false;
}

// Length of the element at the head of s (s not empty).
size_t elementLength(std::string_view s) {
    if (s[0] != '^')
        return 1;
    if (s.size() == 1)
        return 1;
    const unsigned char next = static_cast<unsigned char>(s[1]);
    if ((isDigit(next) || next == 'F' || next == 'f') && s.size() >= 3)
        return 3;
    return 2;
}

Need elementNeed(std::string_view e) {
    if (e.size() == 3 && e[0] == '^' && isDigit(static_cast<unsigned char>(e[1])))
        return Need::A;
    if (e.size() == 1 && static_cast<unsigned char>(e[0]) >= 0x60 &&
        static_cast<unsigned char>(e[0]) <= 0x7F)
        return Need::B;
    return Need::None;
}

Need nextDecisive(std::string_view s) {
    if (beginsSetCRun(s))
        return Need::C;
    while (!s.empty()) {
        if (isDigit(static_cast<unsigned char>(s[0])) && beginsSetCRun(s))
            return Need::None;
        const size_t len = elementLength(s);
        const Need need = elementNeed(s.substr(0, len));
        if (need != Need::None)
            return need;
        s.remove_prefix(len);
    }
    return Need::None;
}

// Value of a non-set-C element in the given set; -1 when it carries no symbol character.
int elementValue(std::string_view e, bool setA) {
    if (e.size() == 1 && e[0] != '^')
        return static_cast<unsigned char>(e[0]) - 32;
    if (e == "^^")
        return 62;
    if (e.size() == 3 && isDigit(static_cast<unsigned char>(e[1])) &&
        isDigit(static_cast<unsigned char>(e[2])))
        return controlValue(e);
    if (e.size() == 3 && (e[1] == 'F' || e[1] == 'f'))
        return fncValue(e[2], setA);
    return -1;
}

// Encodes the set-C run at the head of s; consumes what it encodes.
void encodeSetCRun(std::string_view& s, std::string& out) {
    while (s.size() >= 2) {
        if (isDigit(static_cast<unsigned char>(s[0])) &&
            isDigit(static_cast<unsigned char>(s[1]))) {
            out += static_cast<char>((s[0] - '0') * 10 + (s[1] - '0'));
            s.remove_prefix(2);
        } else if (isCaretF1(s)) {
            out += static_cast<char>(102);
            s.remove_prefix(3);
        } else if (isCaretC(s)) {
            s.remove_prefix(2);
        } else {
            break;
        }
    }
}

} // namespace

bool isControlEscape(std::string_view s) {
    if (s.size() < 3 || s[0] != '^' || !isDigit(static_cast<unsigned char>(s[1])) ||
        !isDigit(static_cast<unsigned char>(s[2])))
        return false;
    return (s[1] - '0') * 10 + (s[2] - '0') <= 31;
}

bool isFncEscape(std::string_view s) {
    return s.size() >= 3 && s[0] == '^' && upper(static_cast<unsigned char>(s[1])) == 'F' &&
           s[2] >= '1' && s[2] <= '4';
}

int fncValue(char digit, bool setA) {
    switch (digit) {
    case '1':
        return 102;
    case '2':
        return 97;
    case '3':
        return 96;
    case '4':
        return setA ? 101 : 100;
    default:
        return -1;
    }
}

int controlValue(std::string_view escape) {
    return (escape[1] - '0') * 10 + (escape[2] - '0') + 64;
}

std::string_view glyph(int v) {
    if (v < 0 || v > 106)
        return {};
    return glyphs()[static_cast<size_t>(v)];
}

int checkValue(std::string_view codes) {
    if (codes.empty())
        return 0;
    int64_t sum = static_cast<unsigned char>(codes[0]);
    for (size_t i = 1; i < codes.size(); ++i)
        sum += static_cast<int64_t>(i) * static_cast<unsigned char>(codes[i]);
    return static_cast<int>(sum % 103);
}

std::string withCheckAndStop(std::string codes) {
    codes += static_cast<char>(checkValue(codes));
    codes += static_cast<char>(106);
    return codes;
}

int32_t lineWidthOf(std::string_view encoded) {
    return 11 * static_cast<int32_t>(encoded.size()) + 2;
}

BitmapLine bitmapLine(std::string_view encoded) {
    BitmapLine line(lineWidthOf(encoded), 1);
    int32_t x = 0;
    for (char c : encoded) {
        line.draw(x, 0, glyph(static_cast<unsigned char>(c)));
        x += 11;
    }
    line.set(x, 0);
    line.set(x + 1, 0);
    return line;
}

bool isValid(std::string_view data) {
    if (data.empty())
        return false;
    for (size_t i = 0; i < data.size();) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        // Control characters are written as escapes; raw ones have no symbol character.
        if (c < 32 || c > 127)
            return false;
        if (c != '^') {
            ++i;
            continue;
        }
        const std::string_view rest = data.substr(i);
        const size_t len = elementLength(rest);
        const std::string_view e = rest.substr(0, len);
        if (len >= 2 && isDigit(static_cast<unsigned char>(e[1]))) {
            if (!isControlEscape(e))
                return false;
        } else if (len >= 2 && (e[1] == 'F' || e[1] == 'f')) {
            if (!isFncEscape(e))
                return false;
        }
        i += len;
    }
    return true;
}

std::string mask(std::string_view data) {
    std::string out;
    const Need first = nextDecisive(data);
    Need set = (first == Need::A || first == Need::C) ? first : Need::B;
    out += set == Need::A ? 'a' : set == Need::C ? 'c' : 'b';
    std::string_view rest = data;
    while (!rest.empty()) {
        if (set == Need::C) {
            while (rest.size() >= 2) {
                if (isCaretC(rest)) {
                    rest.remove_prefix(2);
                } else if (isDigit(static_cast<unsigned char>(rest[0])) &&
                           isDigit(static_cast<unsigned char>(rest[1]))) {
                    rest.remove_prefix(2);
                    out += 'C';
                } else if (rest.size() <= 2) {
                    break;
                } else if (isCaretF1(rest)) {
                    rest.remove_prefix(3);
                    out += 'C';
                } else {
                    break;
                }
            }
            if (!rest.empty()) {
                set = nextDecisive(rest) == Need::A ? Need::A : Need::B;
                out += set == Need::A ? 'a' : 'b';
            }
            continue;
        }
        if (nextDecisive(rest) == Need::C) {
            out += 'c';
            set = Need::C;
            continue;
        }
        const size_t len = elementLength(rest);
        const Need need = elementNeed(rest.substr(0, len));
        if (need != Need::None && need != set) {
            if (nextDecisive(rest.substr(len)) == need) {
                out += need == Need::A ? 'a' : 'b';
                set = need;
            } else {
                out += 's';
            }
        }
        out += 'X';
        rest.remove_prefix(len);
    }
    return cut255(out);
}

std::string codes(std::string_view data) {
    const std::string m = mask(data);
    std::string out;
    std::string_view rest = data;
    bool setA = m[0] == 'a';
    out += static_cast<char>(m[0] == 'a' ? 103 : m[0] == 'b' ? 104 : 105);
    if (m[0] == 'c')
        encodeSetCRun(rest, out);
    for (size_t i = 1; i < m.size(); ++i) {
        switch (m[i]) {
        case 'a':
            out += static_cast<char>(101);
            setA = true;
            break;
        case 'b':
            out += static_cast<char>(100);
            setA = false;
            break;
        case 'c':
            out += static_cast<char>(99);
            encodeSetCRun(rest, out);
            break;
        case 's':
            out += static_cast<char>(98);
            break;
        case 'X':
            if (!rest.empty()) {
                const size_t len = elementLength(rest);
                const int v = elementValue(rest.substr(0, len), setA);
                if (v >= 0)
                    out += static_cast<char>(v);
                rest.remove_prefix(len);
            }
            break;
        default:
            break;
        }
    }
    // Two values for check and stop must still fit.
    if (out.size() > 253)
        out.resize(253);
    return out;
}

std::string encoded(std::string_view data) {
    return withCheckAndStop(codes(data));
}

std::string check(std::string_view data) {
    return std::string(1, static_cast<char>(checkValue(codes(data))));
}

int32_t strLen(std::string_view data) {
    return static_cast<int32_t>(mask(data).size()) + 2;
}

std::string readable(std::string_view data) {
    std::string out;
    for (size_t i = 0; i < data.size();) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        if (c == '^') {
            const unsigned char next = i + 1 < data.size() ? upper(data[i + 1]) : 0;
            if (next == '^') {
                out += '^';
                i += 2;
            } else if (next == 'A' || next == 'B' || next == 'C' || next == 'S') {
                i += 2;
            } else {
                i += 3;
            }
            continue;
        }
        if (c >= 0x20 && c <= 0x7E)
            out += static_cast<char>(c);
        ++i;
    }
    return cut255(out);
}

int32_t lineWidth(std::string_view data) {
    return lineWidthOf(encoded(data));
}

} // namespace vantu::linearcode::code128
