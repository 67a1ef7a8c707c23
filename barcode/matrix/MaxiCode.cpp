/*
 * Turns a text and its carrier fields into the 144 six-bit codewords of a MaxiCode symbol, and
 * works out the hexagon dimensions for a print resolution. The text is first encoded by switching
 * between five code sets; the result is measured against the mode's capacity, split between a
 * primary and a secondary message, padded and given its check codewords. Validity and message
 * building share the same carrier and capacity tests, so they accept the same input. Geometry is
 * independent of the data, and nothing is kept between calls.
 */
#include "barcode/matrix/MaxiCode.h"

#include "platform/error/EVantuError.h"

#include <algorithm>
#include <cmath>

namespace vantu::matrixcode {

namespace {

// These values are the column numbers of kMaxiValues, and C to E also index kShiftCDE, so their
// order matters.
enum Set { A, B, C, D, E };

constexpr int kPad = 33;
constexpr int kNumericShift = 31;
// One number can mean different things in different sets: 63 locks into B from A, but into A from
// B.
constexpr int kShiftB = 59;      // in set A
constexpr int kLatchB = 63;      // in sets A, C, D, E
constexpr int kShiftA = 59;      // in set B
constexpr int kTwoShiftA = 56;   // in set B
constexpr int kThreeShiftA = 57; // in set B
constexpr int kLatchAFromB = 63; // in set B
constexpr int kLatchA = 58;      // in sets C, D, E
constexpr int kShiftCDE[] = {60, 61, 62};

int valueIn(uint8_t c, int set) {
    return kMaxiValues[c][set];
}
// A negative table entry marks a character that the set cannot express.
bool inSet(uint8_t c, int set) {
    return kMaxiValues[c][set] >= 0;
}

// Lower sets win when several hold the character, so C to E are chosen only for characters missing
// from both A and B.
int firstSet(uint8_t c) {
    for (int s = A; s <= E; ++s)
        if (inSet(c, s))
            return s;
    return A;
}

bool isDigit(uint8_t c) {
    return c >= '0' && c <= '9';
}

bool nineDigitsAt(const std::string& s, size_t i) {
    if (i + 9 > s.size())
        return false;
    for (size_t k = i; k < i + 9; ++k)
        if (!isDigit(uint8_t(s[k])))
            return false;
    return true;
}

// Characters from i on that the set holds, at most `limit`.
int runIn(const std::string& s, size_t i, int set, int limit) {
    int n = 0;
    while (i + n < s.size() && n < limit && inSet(uint8_t(s[i + n]), set))
        ++n;
    return n;
}

// In the default rounding mode ties go to the even neighbour: 6.5 gives 6 and 7.5 gives 8.
int roundHalfEven(double v) {
    return int(std::nearbyint(v));
}

// Expects digits only and at most nine of them, since ten could overflow an int; callers check
// this beforehand.
int digitsValue(const std::string& s) {
    int v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}

bool allDigits(const std::string& s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (!isDigit(uint8_t(c)))
            return false;
    return true;
}

// Counts codewords before padding. Modes 4 and 5 have nine more than their secondary part (84 + 9
// and 68 + 9), because the primary message takes the first nine.
int dataCapacity(int mode) {
    return mode == 5 ? 77 : mode == 4 ? 93 : 84;
}

// Applies in addition to the codeword capacity, as neither implies the other: a shift spends two
// codewords on one character, while nine digits need only six.
size_t characterLimit(int mode) {
    return mode == 5 ? 67 : mode == 4 ? 83 : 73;
}

} // namespace

// Resolutions below 250, even zero or negative ones, fall into class 8. From 650 up the class is a
// multiple of 4: 1200 gives 4 * 12 = 48.
int MaxiResolutionClass(int x) {
    if (x < 250)
        return 8;
    if (x < 350)
        return 12;
    if (x < 450)
        return 16;
    if (x < 550)
        return 20;
    if (x < 650)
        return 24;
    return 4 * roundHalfEven(x / 100.0);
}

std::optional<THexagon> MaxiChooseGeometry(int k) {
    THexagon h;
    h.Class = k;
    if (k == 8 || k == 12) {
        h.Width = k == 8 ? 7 : 10;
        h.Height = k == 8 ? 8 : 12;
        h.Pitch = k == 8 ? 6 : 9;
        h.Edge = h.Height - h.Pitch;
        h.RasterWidth = k == 8 ? 210 : 300;
        h.RasterHeight = k == 8 ? 200 : 300;
        h.SymbolWidthMM = 29.0 * h.Width / k;
        h.SymbolHeightMM = 32.0 * h.Pitch / k;
        return h;
    }
    if (k <= 0 || k > 4000)
        return std::nullopt;
    const double ideal = 25.5 * k / 29;
    // For k = 16, 408 / 29 rounds to a width of 14, giving height 16, pitch 12 and a symbol of
    // 25.375 by 24 mm, which passes the size limits below.
    int width = roundHalfEven(roundHalfEven(25.5 * k) / 29.0);
    for (int attempt = 0; attempt < 2; ++attempt) {
        h.Width = width;
        h.Height = roundHalfEven(1.1547 * width);
        h.Pitch = roundHalfEven(0.8660 * width);
        h.Edge = h.Height - h.Pitch;
        h.SymbolWidthMM = 29.0 * width / k;
        h.SymbolHeightMM = 32.0 * h.Pitch / k;
        if (h.SymbolWidthMM > 24 && h.SymbolWidthMM < 27 && h.SymbolHeightMM > 22.9 &&
            h.SymbolHeightMM < 25.8) {
            h.RasterWidth = 30 * width;
            h.RasterHeight = h.Height + 32 * h.Pitch;
            return h;
        }
        // The second attempt takes the neighbouring width on the other side of the ideal; if that
        // also misses the size limits, the class has no geometry.
        width += width > ideal ? -1 : 1;
    }
    return std::nullopt;
}

std::optional<THexagon> MaxiGeometryFor(int resolutionX) {
    if (resolutionX > MaxiHighestResolution)
        return std::nullopt;
    return MaxiChooseGeometry(MaxiResolutionClass(resolutionX));
}

TCodewords MaxiSecondaryEncoding(const std::string& s) {
    TCodewords out;
    int locked = A; // the set a reader is in: it starts in A
    size_t i = 0;
    while (i < s.size()) {
        uint8_t c = uint8_t(s[i]);
        // Tested before the current set, because six codewords replace nine. The shift is issued
        // from A or B only, so C, D and E are left first. 123456789 becomes 31, 7, 22, 60, 52, 21,
        // highest six bits first.
        if (nineDigitsAt(s, i)) {
            if (locked != A && locked != B) {
                out.push_back(kLatchA);
                locked = A;
            }
            out.push_back(kNumericShift);
            int v = digitsValue(s.substr(i, 9));
            for (int k = 4; k >= 0; --k)
                out.push_back((v >> (6 * k)) & 0x3F);
            i += 9;
            continue;
        }
        if (inSet(c, locked)) {
            out.push_back(valueIn(c, locked));
            ++i;
            continue;
        }
        int target = firstSet(c);
        if (target == A) {
            if (locked == B) {
                // One to three characters are borrowed from A while B stays locked; four or more
                // justify changing sets. After a latch i does not move, so the next pass encodes
                // the same character in the new set.
                int run = runIn(s, i, A, 4);
                if (run >= 4) {
                    out.push_back(kLatchAFromB);
                    locked = A;
                    continue;
                }
                out.push_back(run == 1 ? kShiftA : run == 2 ? kTwoShiftA : kThreeShiftA);
                for (int k = 0; k < run; ++k)
                    out.push_back(valueIn(uint8_t(s[i + k]), A));
                i += run;
            } else {
                out.push_back(kLatchA);
                locked = A;
            }
            continue;
        }
        if (target == B) {
            // A lone B character costs a shift and leaves A locked. Two in a row, or any start
            // from C, D or E, latch to B instead.
            if (locked == A && runIn(s, i, B, 2) < 2) {
                out.push_back(kShiftB);
                out.push_back(valueIn(c, B));
                ++i;
            } else {
                out.push_back(kLatchB);
                locked = B;
            }
            continue;
        }
        // Sets C, D and E: a shift for a short run, a lock-in (the shift twice) for four.
        const int shift = kShiftCDE[target - C];
        // At four characters the lock-in costs 2 + 4 = 6 codewords against 8 for separate shifts.
        if (runIn(s, i, target, 4) >= 4) {
            out.push_back(shift);
            out.push_back(shift);
            locked = target;
            continue;
        }
        out.push_back(shift);
        out.push_back(valueIn(c, target));
        ++i;
    }
    // Padding is read in set A or B only.
    if (locked != A && locked != B)
        out.push_back(kLatchA);
    return out;
}

namespace {

// Always returns ten codewords. Expects validated input, as oversized fields would spill into
// their neighbours' bits.
TCodewords primaryMessage(const MaxiInput& in, const TCodewords& secondary) {
    TCodewords primary;
    if (in.Mode == 4 || in.Mode == 5) {
        primary.push_back(in.Mode);
        for (size_t k = 0; k < 9; ++k)
            primary.push_back(k < secondary.size() ? secondary[k] : kPad);
        return primary;
    }
    uint64_t postal;
    if (in.Mode == 2) {
        // Numeric postal code: its value in 30 bits and its length in 6.
        postal = uint64_t(digitsValue(in.ZipCode)) | (uint64_t(in.ZipCode.size()) << 30);
    } else {
        postal = 0;
        for (char ch : in.ZipCode)
            postal = (postal << 6) | (uint8_t(ch) & 0x3F);
    }
    // Packs 60 bits: mode in 0 to 3, postal code in 4 to 39, country in 40 to 49 and class in 50
    // to 59. The lowest six bits go out first, so mode 2 with postal code 123457 starts with 2 +
    // 16 = 18.
    uint64_t bits = uint64_t(in.Mode) | (postal << 4) |
                    (uint64_t(digitsValue(in.CountryCode)) << 40) |
                    (uint64_t(digitsValue(in.Classe)) << 50);
    for (int k = 0; k < 10; ++k)
        primary.push_back(int((bits >> (6 * k)) & 0x3F));
    return primary;
}

bool zipCodeOk(const MaxiInput& in) {
    if (in.Mode == 2)
        return in.ZipCode.size() == 6 && allDigits(in.ZipCode);
    if (in.Mode == 3) {
        if (in.ZipCode.size() != 6)
            return false;
        // Six characters of set A whose value is their low six bits.
        for (char ch : in.ZipCode) {
            uint8_t c = uint8_t(ch);
            if (!(isDigit(c) || (c >= 'A' && c <= 'Z') || c == ' '))
                return false;
        }
    }
    return true;
}

} // namespace

namespace {

// Everything but the capacity: mode, length and the carrier fields of modes 2 and 3.
bool carrierValid(const MaxiInput& in) {
    if (in.Mode < 2 || in.Mode > 5)
        return false;
    if (in.Data.size() > characterLimit(in.Mode))
        return false;
    if (in.Mode <= 3) {
        if (!zipCodeOk(in) || in.Classe.size() != 3 || !allDigits(in.Classe) ||
            in.CountryCode.size() != 3 || !allDigits(in.CountryCode))
            return false;
    }
    return true;
}

} // namespace

// The carrier test runs first, so an unsupported mode is refused before its capacity is looked up.
bool MaxiIsValid(const MaxiInput& in) {
    return carrierValid(in) && int(MaxiSecondaryEncoding(in.Data).size()) <= dataCapacity(in.Mode);
}

TCodewords MaxiMessage(const MaxiInput& in) {
    TCodewords secondary = MaxiSecondaryEncoding(in.Data);
    if (!carrierValid(in) || int(secondary.size()) > dataCapacity(in.Mode))
        throw EVantuError("TMaxiCode", "data refused");
    TCodewords primary = primaryMessage(in, secondary);
    // These codewords already stand in the primary message. A text may encode to fewer than nine,
    // hence the minimum.
    if (in.Mode >= 4)
        secondary.erase(secondary.begin(),
                        secondary.begin() + std::min<size_t>(9, secondary.size()));
    // Both layouts fill 144 codewords: 20 + 84 + 40, or 20 + 68 + 56 in mode 5, which trades data
    // for more checks.
    const size_t secondaryData = in.Mode == 5 ? 68 : 84;
    const size_t checks = in.Mode == 5 ? 28 : 20;
    // Primary data and checks, then the secondary data and their checks, both interleaved
    // half by half (odd and even positions).
    TCodewords message(20 + secondaryData + 2 * checks, kPad);
    std::copy(primary.begin(), primary.end(), message.begin());
    RSEncodeMaxiCode(message.data(), 10, 1, message.data() + 10, 10);
    std::copy_n(secondary.begin(), std::min(secondary.size(), secondaryData), message.begin() + 20);
    int32_t* data = message.data() + 20;
    int32_t* check = data + secondaryData;
    // Runs after the copy because the checks must cover the padding too.
    for (size_t h = 0; h < 2; ++h)
        RSEncodeMaxiCode(data + h, secondaryData / 2, 2, check + h, int(checks));
    return message;
}

} // namespace vantu::matrixcode
