#include "barcode/linear/Ucode128.h"

#include "barcode/Code128Patterns.h"

#include <algorithm>
#include <array>

namespace vantu::linearcode::code128 {

namespace {

// The 11 modules of the symbol characters 0 to 106 (106 the stop without its final
// two-module bar); any other value draws as 11 white modules.
constexpr std::array<Modules, 256> Glyphs = [] {
    std::array<Modules, 256> t{};
    constexpr auto widths = barcode::code128WidthsWith("233111");
    for (size_t v = 0; v < t.size(); ++v)
        t[v] = v < widths.size() ? widthModules(widths[v]) : Modules{0, 11};
    return t;
}();

enum Need : uint8_t { None, A, B, C };

bool isCaretC(std::string_view s, size_t p) {
    return p + 2 <= s.size() && s[p] == '^' && (s[p + 1] == 'C' || s[p + 1] == 'c');
}

bool isCaretF1(std::string_view s, size_t p) {
    return p + 3 <= s.size() && s[p] == '^' && (s[p + 1] == 'F' || s[p + 1] == 'f') &&
           s[p + 2] == '1';
}

bool digitAt(std::string_view s, size_t p) {
    return p < s.size() && isDigit(static_cast<unsigned char>(s[p]));
}

// Length of the element at p (p inside s).
size_t elementLength(std::string_view s, size_t p) {
    if (s[p] != '^' || p + 1 == s.size())
        return 1;
    const unsigned char next = static_cast<unsigned char>(s[p + 1]);
    if ((isDigit(next) || next == 'F' || next == 'f') && p + 3 <= s.size())
        return 3;
    return 2;
}

Need elementNeed(std::string_view e) {
    if (e.size() == 3 && e[0] == '^' && isDigit(static_cast<unsigned char>(e[1])))
        return A;
    if (e.size() == 1 && static_cast<unsigned char>(e[0]) >= 0x60 &&
        static_cast<unsigned char>(e[0]) <= 0x7F)
        return B;
    return None;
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

// The data split into elements, with what the plan asks of each: the set it needs, its
// value in sets A and B, and the next decisive set from it on: C when a set-C
// run starts there; else the set that the first element needing one asks for, found walking
// on, the walk ending with none at the end or at a digit that starts a set-C run.
class Elements {
public:
    explicit Elements(std::string_view s) {
        if (s.find('^') == std::string_view::npos) {
            plain(s);
            return;
        }
        // Locals for the counts: stores into the byte arrays could alias members.
        const size_t n = s.size();
        size_t count = 0;
        for (size_t p = 0; p < n; ++count) {
            m_start[count] = static_cast<uint8_t>(p);
            const unsigned char c = static_cast<unsigned char>(s[p]);
            if (c != '^') {
                // A plain character, the common case.
                m_need[count] = c >= 0x60 && c <= 0x7F ? B : None;
                m_value[count] = c < 32 ? NoValue : static_cast<uint8_t>(c - 32);
                ++p;
                continue;
            }
            const std::string_view e = s.substr(p, elementLength(s, p));
            m_need[count] = elementNeed(e);
            const int a = elementValue(e, true), b = elementValue(e, false);
            m_value[count] = a == b ? (a < 0 ? NoValue : static_cast<uint8_t>(a)) : Fnc4;
            p += e.size();
        }
        m_count = count;
        m_start[count] = static_cast<uint8_t>(n);
        m_decisive[count] = None;
        // Digits in a row from each byte, counted from the end.
        std::array<uint8_t, 258> run;
        run[n] = run[n + 1] = 0;
        uint8_t digits = 0;
        for (size_t p = n; p-- > 0;) {
            digits =
                isDigit(static_cast<unsigned char>(s[p])) ? static_cast<uint8_t>(digits + 1) : 0;
            run[p] = digits;
        }
        Need walk = None;
        for (size_t e = count; e-- > 0;) {
            const size_t p = m_start[e];
            bool setCRun = run[p] >= 5;
            if (!setCRun && s[p] == '^')
                setCRun =
                    (isCaretF1(s, p) && run[p + 3] >= 5) || (isCaretC(s, p) && run[p + 2] >= 5);
            if (run[p] > 0 && setCRun)
                walk = None;
            else if (m_need[e] != None)
                walk = m_need[e];
            m_decisive[e] = setCRun ? C : walk;
        }
    }

    // Data without carets: every byte is an element, and one walk from the end does it all.
    void plain(std::string_view s) {
        const size_t n = s.size();
        m_count = n;
        m_start[n] = static_cast<uint8_t>(n);
        m_decisive[n] = None;
        uint8_t digits = 0;
        Need walk = None;
        for (size_t p = n; p-- > 0;) {
            const unsigned char c = static_cast<unsigned char>(s[p]);
            m_start[p] = static_cast<uint8_t>(p);
            const Need need = c >= 0x60 && c <= 0x7F ? B : None;
            m_need[p] = need;
            m_value[p] = c < 32 ? NoValue : static_cast<uint8_t>(c - 32);
            digits = isDigit(c) ? static_cast<uint8_t>(digits + 1) : 0;
            const bool setCRun = digits >= 5;
            if (setCRun)
                walk = None;
            else if (need != None)
                walk = need;
            m_decisive[p] = setCRun ? C : walk;
        }
    }

    size_t count() const { return m_count; }
    size_t start(size_t e) const { return m_start[e]; }
    Need need(size_t e) const { return m_need[e]; }
    int value(size_t e, bool setA) const {
        const uint8_t v = m_value[e];
        return v == Fnc4 ? (setA ? 101 : 100) : v == NoValue ? -1 : v;
    }
    // Next decisive set from element e on (e may be the end).
    Need decisive(size_t e) const { return m_decisive[e]; }

private:
    size_t m_count = 0;
    std::array<uint8_t, 256> m_start; // byte position of each element, then the end
    std::array<Need, 256> m_need;
    // Values in both sets (at most 223); FNC4 differs between them.
    static constexpr uint8_t NoValue = 255, Fnc4 = 254;
    std::array<uint8_t, 256> m_value;
    std::array<Need, 256> m_decisive;
};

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

int checkValue(std::string_view codes) {
    if (codes.empty())
        return 0;
    int64_t sum = static_cast<unsigned char>(codes[0]);
    for (size_t i = 1; i < codes.size(); ++i)
        sum += static_cast<int64_t>(i) * static_cast<unsigned char>(codes[i]);
    return static_cast<int>(sum % 103);
}

std::string withCheckAndStop(std::string_view codes) {
    std::string out(codes);
    out += static_cast<char>(checkValue(codes));
    out += static_cast<char>(106);
    return out;
}

int32_t lineWidthOf(size_t values) {
    return 11 * static_cast<int32_t>(values + 2) + 2;
}

MonoRaster bitmapLine(std::string_view codes) {
    MonoRaster line = newLine(lineWidthOf(codes.size()), 1);
    RowWriter w(line, 0);
    for (char c : codes)
        put(w, Glyphs[static_cast<unsigned char>(c)]);
    put(w, Glyphs[static_cast<size_t>(checkValue(codes))]);
    put(w, Glyphs[106].then({3, 2}));
    w.finish();
    return line;
}

bool isValid(std::string_view data) {
    // Set hints alone (and carets that name nothing) draw a symbol without a data character,
    // which no reader takes.
    bool carriesData = false;
    for (size_t i = 0; i < data.size();) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        // Control characters are written as escapes; raw ones have no symbol character.
        if (c < 32 || c > 127)
            return false;
        if (c != '^') {
            carriesData = true;
            ++i;
            continue;
        }
        const size_t len = elementLength(data, i);
        const std::string_view e = data.substr(i, len);
        if (len >= 2 && isDigit(static_cast<unsigned char>(e[1]))) {
            if (!isControlEscape(e))
                return false;
            carriesData = true;
        } else if (len >= 2 && (e[1] == 'F' || e[1] == 'f')) {
            if (!isFncEscape(e))
                return false;
            carriesData = true;
        } else if (e == "^^") {
            carriesData = true;
        }
        i += len;
    }
    return carriesData;
}

Plan plan(std::string_view data) {
    data = data.substr(0, 255); // a short string's worth
    const Elements elements(data);
    // The plan's letters and the values are gathered in local buffers: the compiler keeps
    // their sizes in registers.
    char mask[255];
    size_t maskSize = 0;
    char codes[255];
    size_t codeSize = 0;
    // The values follow the plan only as far as its first 255 letters, a short string's worth;
    // a set-C run whose change letter is among them is encoded whole.
    auto letter = [&](char c) {
        if (maskSize == 255)
            return false;
        mask[maskSize++] = c;
        return true;
    };
    auto code = [&](int v) {
        if (codeSize < 255)
            codes[codeSize++] = static_cast<char>(v);
    };
    size_t e = 0;
    const size_t end = elements.count();
    // Set C from element e: digit pairs and FNC1 give values, "^C" nothing.
    auto setCRun = [&](bool encode) {
        while (e < end && data.size() - elements.start(e) >= 2) {
            const size_t p = elements.start(e);
            if (isCaretC(data, p)) {
                ++e;
            } else if (digitAt(data, p) && digitAt(data, p + 1)) {
                letter('C');
                if (encode)
                    code((data[p] - '0') * 10 + (data[p + 1] - '0'));
                e += 2;
            } else if (data.size() - p <= 2) {
                break;
            } else if (isCaretF1(data, p)) {
                letter('C');
                if (encode)
                    code(102);
                ++e;
            } else {
                break;
            }
        }
    };

    // After a set-C run the set is A when the next decisive set is A, else B.
    Need set = B;
    bool setA = false;
    auto leaveSetC = [&] {
        if (e == end)
            return;
        set = elements.decisive(e) == A ? A : B;
        if (letter(set == A ? 'a' : 'b')) {
            code(set == A ? 101 : 100);
            setA = set == A;
        }
    };

    const Need first = elements.decisive(0);
    set = (first == A || first == C) ? first : B;
    setA = set == A;
    letter(set == A ? 'a' : set == C ? 'c' : 'b');
    code(set == A ? 103 : set == B ? 104 : 105);
    if (set == C) {
        setCRun(true);
        leaveSetC();
    }
    while (e < end && maskSize < 255) {
        if (elements.decisive(e) == C) {
            const bool encode = letter('c');
            if (encode)
                code(99);
            setCRun(encode);
            leaveSetC();
            continue;
        }
        const Need need = elements.need(e);
        if (need != None && need != set) {
            if (elements.decisive(e + 1) == need) {
                set = need;
                if (letter(need == A ? 'a' : 'b')) {
                    code(need == A ? 101 : 100);
                    setA = need == A;
                }
            } else if (letter('s')) {
                code(98);
            }
        }
        if (letter('X')) {
            const int v = elements.value(e, setA);
            if (v >= 0)
                code(v);
        }
        ++e;
    }
    Plan out;
    out.mask.append({mask, maskSize});
    // Two values for check and stop must still fit.
    out.codes.append({codes, std::min<size_t>(codeSize, 253)});
    return out;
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

} // namespace vantu::linearcode::code128
