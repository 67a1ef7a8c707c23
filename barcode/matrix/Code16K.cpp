#include "barcode/matrix/Code16K.h"

#include "platform/error/EVantuError.h"

#include <array>

namespace vantu::matrixcode {

namespace {

enum Set { SetA, SetB, SetC };

constexpr int kShift = 98, kCodeC = 99, kCodeB = 100, kCodeA = 101, kFnc1 = 102, kPad = 103;
constexpr int kMaxValues = 78;

class Scanner {
public:
    explicit Scanner(const std::string& s) : s(s) {}

    size_t size() const { return s.size(); }
    uint8_t at(size_t i) const { return i < s.size() ? uint8_t(s[i]) : 0; }
    bool isDigit(size_t i) const { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }
    bool isCaret(size_t i) const { return i < s.size() && s[i] == '^'; }

    // ^nn, or a raw control character, which means the same.
    bool isControl(size_t i) const {
        return (isCaret(i) && isDigit(i + 1) && isDigit(i + 2)) || (i < s.size() && at(i) < 32);
    }
    int controlCode(size_t i) const {
        return at(i) < 32 ? at(i) : (s[i + 1] - '0') * 10 + (s[i + 2] - '0');
    }
    bool isDoubleCaret(size_t i) const { return isCaret(i) && isCaret(i + 1); }
    // A caret or a raw control: what a shift from set C into set B never takes in, as a
    // control would need a shift of its own there and cut the set B steps short.
    bool isCaretOrControl(size_t i) const { return isCaret(i) || (i < s.size() && at(i) < 32); }
    bool isFnc1(size_t i) const { return s.compare(i, 5, "^FNC1") == 0; }
    // Characters only set B holds (the grave accent, lower case and DEL).
    bool isLower(size_t i) const { return i < s.size() && at(i) >= 96 && at(i) <= 127; }
    bool isExtended(size_t i) const { return i < s.size() && at(i) > 127; }

    // Length of one data character at i (escapes count as one).
    size_t charLength(size_t i) const {
        if (isControl(i) && at(i) == '^')
            return 3;
        if (isDoubleCaret(i))
            return 2;
        return 1;
    }

    int digitRun(size_t i) const {
        size_t j = i;
        while (isDigit(j))
            ++j;
        return int(j - i);
    }

    // True when a control character comes before the next lower-case one, from i on.
    bool controlBeforeLower(size_t i) const {
        while (i < s.size()) {
            if (isControl(i))
                return true;
            if (isLower(i))
                return false;
            i += charLength(i);
        }
        return false;
    }

    const std::string& s;
};

class Encoder {
public:
    explicit Encoder(const std::string& data) : d(data) {}

    Code16KValues run() {
        chooseMode();
        while (i < d.size() && int(out.Values.size()) <= 98) {
            if (d.isExtended(i)) {
                extended();
                continue;
            }
            switch (current()) {
            case SetA:
                stepA();
                break;
            case SetB:
                stepB();
                break;
            case SetC:
                stepC();
                break;
            }
        }
        return out;
    }

private:
    Set current() const { return tempSteps > 0 ? tempSet : set; }
    void put(int v) { out.Values.push_back(v); }
    void stepDone() {
        if (tempSteps > 0)
            --tempSteps;
    }
    void arm(Set s, int steps) {
        tempSet = s;
        tempSteps = steps;
    }
    void latch(Set s, int code) {
        put(code);
        set = s;
        tempSteps = 0;
    }

    void chooseMode() {
        out.Values.push_back(0);
        if (d.isFnc1(0)) {
            // The mode carries the leading FNC1: it is not written again.
            bool digits = d.size() < 7 || (d.isDigit(5) && d.isDigit(6));
            out.Mode = digits ? 4 : 3;
            set = digits ? SetC : SetB;
            i = 5;
            return;
        }
        if (d.isDigit(0)) {
            if (d.digitRun(0) % 2) {
                out.Mode = 5;
                set = SetC;
                arm(SetB, 1);
            } else {
                out.Mode = 2;
                set = SetC;
            }
            return;
        }
        if (!d.isCaretOrControl(0) && d.isDigit(1)) {
            set = SetC;
            if (d.digitRun(1) % 2) {
                out.Mode = 6;
                arm(SetB, 2);
            } else {
                out.Mode = 5;
                arm(SetB, 1);
            }
            return;
        }
        if (!d.isCaretOrControl(0) && d.size() > 1 && !d.isDigit(1) && d.isDigit(2) &&
            d.digitRun(2) % 2 == 0 && !d.isCaretOrControl(1)) {
            out.Mode = 6;
            set = SetC;
            arm(SetB, 2);
            return;
        }
        bool controlFirst = d.controlBeforeLower(0);
        out.Mode = controlFirst ? 0 : 1;
        set = controlFirst ? SetA : SetB;
    }

    // Characters above 127 go through FNC4 (101 in set A, 100 in set B).
    void extended() {
        size_t run = 0;
        while (d.isExtended(i + run))
            ++run;
        auto value = [&](uint8_t c) { return c < 160 ? c - 64 : c - 160; };
        auto holds = [&](Set s, uint8_t c) { return s == SetA ? c < 224 : c >= 160; };
        if (run < 4) {
            uint8_t c = d.at(i);
            Set s = current();
            if (s == SetC) {
                Set to = c < 160 ? SetA : SetB;
                int code = to == SetA ? kCodeA : kCodeB;
                latch(to, code);
                put(code); // FNC4 of the new set
            } else {
                put(s == SetA ? kCodeA : kCodeB);
                if (!holds(s, c))
                    put(kShift);
            }
            put(value(c));
            ++i;
            stepDone();
            return;
        }
        int low = 0, high = 0;
        for (size_t k = 0; k < run; ++k) {
            low += d.at(i + k) < 160;
            high += d.at(i + k) >= 224;
        }
        Set to = low > high ? SetA : SetB;
        if (current() != to)
            latch(to, to == SetA ? kCodeA : kCodeB);
        set = to;
        tempSteps = 0;
        const int fnc4 = to == SetA ? kCodeA : kCodeB;
        put(fnc4);
        put(fnc4);
        for (size_t k = 0; k < run; ++k) {
            uint8_t c = d.at(i + k);
            if (!holds(to, c))
                put(kShift);
            put(value(c));
        }
        put(fnc4);
        put(fnc4);
        i += run;
    }

    // Before an even run of four or more digits in set A or B: 105 or 106 take a run of
    // exactly four or six into set C for two or three values (where allowed), any other
    // such run latches to set C. False when no such run starts here.
    bool digitsToSetC(bool shiftFour, bool shiftSix) {
        const int digits = d.digitRun(i);
        if (digits == 4 && shiftFour) {
            put(105);
            arm(SetC, 2);
            return true;
        }
        if (digits == 6 && shiftSix) {
            put(106);
            arm(SetC, 3);
            return true;
        }
        if (digits >= 4 && digits % 2 == 0) {
            latch(SetC, kCodeC);
            return true;
        }
        return false;
    }

    void stepA() {
        if (d.isLower(i)) {
            if (d.controlBeforeLower(i + 1)) {
                put(kShift);
                arm(SetB, 1);
            } else if (d.isLower(i + 1) && d.controlBeforeLower(i + 2)) {
                put(104);
                arm(SetB, 2);
            } else {
                latch(SetB, kCodeB);
            }
            return;
        }
        if (digitsToSetC(true, true))
            return;
        if (d.isControl(i))
            put(d.controlCode(i) + 64);
        else if (d.isDoubleCaret(i))
            put(62);
        else
            put(d.at(i) - 32);
        i += d.charLength(i);
        stepDone();
    }

    void stepB() {
        if (d.isControl(i)) {
            size_t next = i + d.charLength(i);
            if (!d.controlBeforeLower(next)) {
                put(kShift);
                arm(SetA, 1);
            } else if (d.isControl(next) && !d.controlBeforeLower(next + d.charLength(next))) {
                put(104);
                arm(SetA, 2);
            } else {
                latch(SetA, kCodeA);
            }
            return;
        }
        if (digitsToSetC(!d.isCaret(i + 5), !d.isCaret(i + 7)))
            return;
        put(d.isDoubleCaret(i) ? 62 : d.at(i) - 32);
        i += d.charLength(i);
        stepDone();
    }

    void stepC() {
        if (d.isDigit(i) && d.isDigit(i + 1)) {
            put((d.at(i) - '0') * 10 + (d.at(i + 1) - '0'));
            i += 2;
            stepDone();
            return;
        }
        if (d.isFnc1(i)) {
            put(kFnc1);
            i += 5;
            stepDone();
            return;
        }
        const size_t left = d.size() - i;
        if (left < 4 || d.isCaret(i) || !d.isDigit(i + 1)) {
            if (!d.isCaretOrControl(i) && !d.isCaretOrControl(i + 1) && d.isDigit(i + 2)) {
                bool odd = d.digitRun(i + 2) % 2;
                put(odd ? 106 : 105);
                arm(SetB, odd ? 3 : 2);
            } else if (!d.isCaretOrControl(i) && !d.isCaretOrControl(i + 1) &&
                       !d.isCaretOrControl(i + 2) && d.isDigit(i + 3) && d.digitRun(i + 3) % 2) {
                put(106);
                arm(SetB, 3);
            } else if (d.controlBeforeLower(i)) {
                latch(SetA, kCodeA);
            } else if (!d.isDoubleCaret(i)) {
                latch(SetB, kCodeB);
            } else {
                caretsToSetB();
            }
            return;
        }
        // A non-digit followed by a digit run, four or more characters left.
        bool odd = d.digitRun(i + 1) % 2;
        if (d.isControl(i)) {
            latch(SetA, kCodeA);
            return;
        }
        put(odd ? 105 : 104);
        arm(SetB, odd ? 2 : 1);
    }

    // ^^ in set C: up to three of them, with the odd digit of a run after them, go through
    // set B for as many steps (104, 105 or 106: one, two or three), so the run goes on in
    // pairs; without a digit run after one or two of them, set B is latched.
    void caretsToSetB() {
        int carets = 1;
        while (carets < 3 && d.isDoubleCaret(i + 2 * size_t(carets)))
            ++carets;
        int steps = 0;
        if (carets == 3) {
            steps = 3;
        } else {
            const int digits = d.digitRun(i + 2 * size_t(carets));
            if (digits > 0)
                steps = carets + digits % 2;
        }
        if (steps == 0) {
            latch(SetB, kCodeB);
            return;
        }
        put(103 + steps);
        arm(SetB, steps);
    }

    Scanner d;
    size_t i = 0;
    Set set = SetB;
    Set tempSet = SetB;
    int tempSteps = 0;
    Code16KValues out;
};

bool escapesInRange(const std::string& s) {
    Scanner d(s);
    for (size_t i = 0; i < s.size(); i += d.charLength(i)) {
        if (d.isCaret(i) && d.isDigit(i + 1) && d.isDigit(i + 2) && d.controlCode(i) > 31)
            return false;
    }
    return true;
}

constexpr const char* kStartStop[8] = {"3211", "2221", "2122", "1411",
                                       "1132", "1231", "1114", "3112"};

// The start characters (dark first), then the stop characters (light first), 7 modules each.
constexpr std::array<barcode::Modules, 16> kStartStopModules = [] {
    std::array<barcode::Modules, 16> t{};
    for (size_t k = 0; k < 8; ++k) {
        t[k] = barcode::widthModules(kStartStop[k]);
        t[8 + k] = barcode::widthModules(kStartStop[k], true);
    }
    return t;
}();

// The character values, light first, 11 modules each.
constexpr std::array<barcode::Modules, 107> kCharacterModules = [] {
    std::array<barcode::Modules, 107> t{};
    for (size_t v = 0; v < t.size(); ++v)
        t[v] = barcode::widthModules(kCode16KPatterns[v], true);
    return t;
}();

} // namespace

Code16KValues Code16KEncode(const std::string& data) {
    if (!escapesInRange(data))
        throw EVantuError("TCode16K", "control escape above ^31");
    return Encoder(data).run();
}

bool Code16KIsValid(const std::string& data) {
    if (!escapesInRange(data))
        return false;
    return int(Code16KEncode(data).Values.size()) <= kMaxValues;
}

Code16KValues EncodeValues(const std::string& data) {
    Code16KValues v = Code16KEncode(data);
    if (int(v.Values.size()) > kMaxValues)
        throw EVantuError("TCode16K", "data needs more than 16 rows");
    while (v.Values.size() < 8 || (v.Values.size() + 2) % 5 != 0)
        v.Values.push_back(kPad);
    v.Rows = int(v.Values.size() + 2) / 5;
    v.Values[0] = v.Mode + 7 * (v.Rows - 2);
    int c1 = 0;
    for (size_t k = 0; k < v.Values.size(); ++k)
        c1 = (c1 + v.Values[k] * int(k + 2)) % 107;
    v.Values.push_back(c1);
    int c2 = 0;
    for (size_t k = 0; k < v.Values.size(); ++k)
        c2 = (c2 + v.Values[k] * int(k + 1)) % 107;
    v.Values.push_back(c2);
    return v;
}

bool Code16KHeightsValid(int separatorHeight, int rowHeight) {
    return separatorHeight >= 1 && rowHeight >= 1 && separatorHeight <= 2000 && rowHeight <= 2000;
}

barcode::MonoRaster Code16KDraw(const std::string& data, int separatorHeight, int rowHeight) {
    if (!Code16KHeightsValid(separatorHeight, rowHeight))
        throw EVantuError("TCode16K", "heights out of range");
    const Code16KValues v = EncodeValues(data);
    const int rows = v.Rows;
    barcode::MonoRaster raster(81, rows * rowHeight + (rows + 1) * separatorHeight);
    // Each band is drawn on its first pixel row and copied down.
    auto separator = [&](int y, int x0, int x1) {
        raster.span(x0, x1, y);
        raster.copyRow(y, y + 1, y + separatorHeight - 1);
    };
    separator(0, 0, 80);
    int y = separatorHeight;
    for (int r = 0; r < rows; ++r) {
        barcode::RowWriter w(raster, y, 10);
        put(w, kStartStopModules[size_t(r % 8)].then({1, 1}));
        for (int k = 0; k < 5; ++k)
            put(w, kCharacterModules[size_t(v.Values[size_t(r) * 5 + k])]);
        const int stop = r < 8 ? r : r < 12 ? r - 4 : r - 12;
        put(w, kStartStopModules[size_t(8 + stop)]);
        w.finish();
        raster.copyRow(y, y + 1, y + rowHeight - 1);
        y += rowHeight;
        const bool last = r == rows - 1;
        separator(y, last ? 0 : 10, last ? 80 : 79);
        y += separatorHeight;
    }
    return raster;
}

} // namespace vantu::matrixcode
