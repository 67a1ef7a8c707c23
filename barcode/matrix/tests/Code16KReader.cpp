#include "Code16KReader.h"

#include "barcode/matrix/Code16K.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace vantu::matrixcode::testing {

std::vector<int> ReadCode16KValues(const TMonoBitmap* bitmap, int separator, int rowHeight) {
    static const char* const startStop[8] = {"3211", "2221", "2122", "1411",
                                             "1132", "1231", "1114", "3112"};
    auto bit = [&](int x, int y) {
        return (bitmap->Bits[y * bitmap->Stride + x / 8] & (0x80 >> (x % 8))) != 0;
    };
    auto expand = [](const char* widths, bool dark) {
        std::string bits;
        for (const char* p = widths; *p; ++p, dark = !dark)
            bits.append(size_t(*p - '0'), dark ? '1' : '0');
        return bits;
    };
    std::vector<int> values;
    int rows = (bitmap->Height - separator) / (rowHeight + separator);
    for (int r = 0; r < rows; ++r) {
        int y = separator + r * (rowHeight + separator) + rowHeight / 2;
        std::string bits;
        for (int x = 10; x < 80; ++x)
            bits += bit(x, y) ? '1' : '0';
        EXPECT_EQ(bits.substr(0, 8), expand(startStop[r % 8], true) + "1") << "row " << r;
        int stop = r < 8 ? r : r < 12 ? r - 4 : r - 12;
        EXPECT_EQ(bits.substr(63), expand(startStop[stop], false)) << "row " << r;
        for (int k = 0; k < 5; ++k) {
            std::string cell = bits.substr(8 + 11 * k, 11);
            int found = -1;
            for (int v = 0; v < 107; ++v)
                if (expand(kCode16KPatterns[v], false) == cell)
                    found = v;
            values.push_back(found);
        }
    }
    return values;
}

namespace {

enum Set { SetA, SetB, SetC };

void appendCharacter(std::string& out, int c) {
    if (c < 32) {
        char escape[4];
        snprintf(escape, sizeof escape, "^%02d", c);
        out += escape;
    } else if (c == '^') {
        out += "^^";
    } else {
        out += char(c);
    }
}

} // namespace

// The values' meanings, by code set:
//   A: 0-63 the characters 32-95, 64-95 the controls 0-31, 98 shift (one character in B),
//      99 code C, 100 code B, 101 FNC4, 102 FNC1, 104 two characters in B, 105 two pairs
//      in C, 106 three pairs in C;
//   B: 0-95 the characters 32-127, 98 shift (one in A), 99 code C, 100 FNC4, 101 code A,
//      102 FNC1, 104 two characters in A, 105 and 106 as in A;
//   C: 0-99 digit pairs, 100 code B, 101 code A, 102 FNC1, 104 one character in B, 105 two,
//      106 three;
//   103 pads in every set. One FNC4 adds 128 to the next character; two in a row latch (and
//   unlatch) the high half.
std::optional<std::string> ReadCode16KText(const std::vector<int>& values) {
    if (values.size() < 10 || values.size() % 5 != 0)
        return std::nullopt;
    Set set = SetB, temp = SetB;
    int steps = 0;
    std::string out;
    switch (values[0] % 7) {
    case 0:
        set = SetA;
        break;
    case 1:
        break;
    case 2:
        set = SetC;
        break;
    case 3:
        out = "^FNC1";
        break;
    case 4:
        set = SetC;
        out = "^FNC1";
        break;
    case 5:
    case 6:
        set = SetC;
        steps = values[0] % 7 - 4;
        break;
    }
    if (values[0] / 7 + 2 != int(values.size() / 5))
        return std::nullopt;
    auto shiftTo = [&](Set s, int n) {
        temp = s;
        steps = n;
    };
    auto latch = [&](Set s) {
        set = s;
        steps = 0;
    };
    auto stepDone = [&] {
        if (steps > 0)
            --steps;
    };
    // A shift puts the next character alone in the other set; inside a shift of several
    // steps that character is one of the steps.
    bool shifted = false;
    bool high = false, highOnce = false;
    const size_t end = values.size() - 2;
    for (size_t k = 1; k < end; ++k) {
        const int v = values[k];
        if (v < 0 || v > 106)
            return std::nullopt;
        if (v == 103)
            continue;
        const Set base = steps > 0 ? temp : set;
        const Set current = shifted ? (base == SetA ? SetB : SetA) : base;
        if (current == SetC) {
            if (v < 100) {
                out += char('0' + v / 10);
                out += char('0' + v % 10);
                stepDone();
            } else if (v == 100 || v == 101) {
                latch(v == 100 ? SetB : SetA);
            } else if (v == 102) {
                out += "^FNC1";
                stepDone();
            } else {
                shiftTo(SetB, v - 103);
            }
            continue;
        }
        const bool inA = current == SetA;
        const Set other = inA ? SetB : SetA;
        if (shifted && v > 95)
            return std::nullopt;      // a shift is followed by a character
        if (v == (inA ? 101 : 100)) { // FNC4
            if (k + 1 < end && values[k + 1] == v) {
                high = !high;
                ++k;
            } else {
                highOnce = true;
            }
            continue;
        }
        switch (v) {
        case 96:
        case 97: // FNC3, FNC2: never written
            return std::nullopt;
        case 98:
            if (shifted)
                return std::nullopt;
            shifted = true;
            continue;
        case 99:
            latch(SetC);
            continue;
        case 100:
        case 101:
            latch(other);
            continue;
        case 102:
            out += "^FNC1";
            stepDone();
            continue;
        case 104:
            shiftTo(other, 2);
            continue;
        case 105:
        case 106:
            shiftTo(SetC, v - 103);
            continue;
        default:
            break;
        }
        int c = inA ? (v < 64 ? v + 32 : v - 64) : v + 32;
        if (high != highOnce)
            c += 128;
        highOnce = false;
        shifted = false;
        appendCharacter(out, c);
        stepDone();
    }
    return out;
}

} // namespace vantu::matrixcode::testing
