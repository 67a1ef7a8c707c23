#include "barcode/linear/URSS14.h"

#include <algorithm>
#include <initializer_list>

namespace vantu::linearcode::rss14 {

namespace {

// Groups: outside characters 0 to 4, inside characters 5 to 8 (ISO/IEC 24724).
constexpr int GroupStart[9] = {0, 161, 961, 2015, 2715, 0, 336, 1036, 1516};
constexpr int GroupT[9] = {1, 10, 34, 70, 126, 4, 20, 48, 81};
constexpr int ModulesOdd[9] = {12, 10, 8, 6, 4, 5, 7, 9, 11};
constexpr int ModulesEven[9] = {4, 6, 8, 10, 12, 10, 8, 6, 4};
constexpr int WidestOdd[9] = {8, 6, 4, 3, 1, 2, 4, 6, 8};
constexpr int WidestEven[9] = {1, 3, 5, 6, 8, 7, 5, 3, 1};
constexpr int Weights[32] = {1,  3,  9,  27, 2,  6,  18, 54, 4,  12, 36, 29, 8,  24, 72, 58,
                             16, 48, 65, 37, 32, 17, 51, 74, 64, 34, 23, 69, 49, 68, 46, 59};
constexpr int Finders[9][5] = {{3, 8, 2, 1, 1}, {3, 5, 5, 1, 1}, {3, 3, 7, 1, 1},
                               {3, 1, 9, 1, 1}, {2, 7, 4, 1, 1}, {2, 5, 6, 1, 1},
                               {2, 3, 8, 1, 1}, {1, 5, 7, 1, 1}, {1, 3, 9, 1, 1}};

// Binomial coefficients up to the module counts of the characters.
constexpr int MaxN = 32;
constexpr std::array<std::array<int64_t, MaxN>, MaxN> Binomials = [] {
    std::array<std::array<int64_t, MaxN>, MaxN> t{};
    for (size_t n = 0; n < MaxN; ++n) {
        t[n][0] = 1;
        for (size_t r = 1; r <= n; ++r)
            t[n][r] = t[n - 1][r - 1] + (r < n ? t[n - 1][r] : 0);
    }
    return t;
}();

int64_t combinations(int n, int r) {
    if (r < 0 || n < r || n >= MaxN)
        return 0;
    return Binomials[static_cast<size_t>(n)][static_cast<size_t>(r)];
}

// The element widths of one subset: value val among the combinations of n modules in
// `elements` elements no wider than maxWidth (with or without a narrow element required).
std::array<int, 4> subsetWidths(int64_t val, int n, int maxWidth, bool noNarrow) {
    constexpr int elements = 4;
    std::array<int, 4> widths{};
    int narrowMask = 0;
    int bar = 0;
    for (; bar < elements - 1; ++bar) {
        int elmWidth = 1;
        int64_t subVal = 0;
        for (narrowMask |= 1 << bar;; ++elmWidth, narrowMask &= ~(1 << bar)) {
            subVal = combinations(n - elmWidth - 1, elements - bar - 2);
            if (!noNarrow && narrowMask == 0 &&
                n - elmWidth - (elements - bar - 1) >= elements - bar - 1)
                subVal -= combinations(n - elmWidth - (elements - bar), elements - bar - 2);
            if (elements - bar - 1 > 1) {
                int64_t lessVal = 0;
                for (int mxw = n - elmWidth - (elements - bar - 2); mxw > maxWidth; --mxw)
                    lessVal += combinations(n - elmWidth - mxw - 1, elements - bar - 3);
                subVal -= lessVal * (elements - 1 - bar);
            } else if (n - elmWidth > maxWidth) {
                --subVal;
            }
            val -= subVal;
            if (val < 0 || elmWidth > n)
                break;
        }
        val += subVal;
        n -= elmWidth;
        widths[static_cast<size_t>(bar)] = elmWidth;
    }
    widths[static_cast<size_t>(bar)] = n;
    return widths;
}

TRss14DataCharacter character(int value, bool outside) {
    int g = outside ? 0 : 5;
    const int last = outside ? 4 : 8;
    while (g < last && value >= GroupStart[g + 1])
        ++g;
    const int rest = value - GroupStart[g];
    const int oddValue = outside ? rest / GroupT[g] : rest % GroupT[g];
    const int evenValue = outside ? rest % GroupT[g] : rest / GroupT[g];
    const auto odd = subsetWidths(oddValue, ModulesOdd[g], WidestOdd[g], outside);
    const auto even = subsetWidths(evenValue, ModulesEven[g], WidestEven[g], !outside);
    TRss14DataCharacter c{value, {}};
    for (size_t i = 0; i < 4; ++i) {
        c.Widths[2 * i] = odd[i];
        c.Widths[2 * i + 1] = even[i];
    }
    return c;
}

int64_t number(std::string_view data) {
    int64_t v = 0;
    for (char c : data.substr(0, 13))
        v = v * 10 + (isDigit(static_cast<unsigned char>(c)) ? c - '0' : 0);
    // Thirteen digits at most: the largest value the four characters can carry.
    return v % 10000000000000LL;
}

// The element widths between the guards of each half of the symbol: the single row holds
// both, each stacked row one. The left half carries the check's left finder, the right half
// its right finder.
using Half = std::array<uint8_t, 21>;

struct Halves {
    Half left;
    Half right;
};

Halves halves(std::string_view data) {
    const Characters c = dataCharacters(data);
    const int32_t check = modulo79(c.data());
    Halves h;
    for (size_t i = 0; i < 8; ++i) {
        h.left[i] = static_cast<uint8_t>(c[0].Widths[i]);
        h.left[13 + i] = static_cast<uint8_t>(c[1].Widths[7 - i]);
        h.right[i] = static_cast<uint8_t>(c[3].Widths[i]);
        h.right[13 + i] = static_cast<uint8_t>(c[2].Widths[7 - i]);
    }
    for (size_t i = 0; i < 5; ++i) {
        h.left[8 + i] = static_cast<uint8_t>(Finders[check / 9][i]);
        h.right[8 + i] = static_cast<uint8_t>(Finders[check % 9][4 - i]);
    }
    return h;
}

// Elements alternate between bar and space, whichever comes first; returns the colour of the
// next element.
bool drawElements(RowWriter& w, const uint8_t* widths, size_t count, bool bar) {
    for (size_t i = 0; i < count; ++i, bar = !bar)
        w.put(bar ? (1u << widths[i]) - 1 : 0u, widths[i]);
    return bar;
}

// Guard, the given halves, guard, on rows y to y + height - 1.
void drawRow(MonoRaster& line, int32_t y, int32_t height, bool startWithSpace,
             std::initializer_list<const Half*> parts) {
    static constexpr uint8_t Guard[2] = {1, 1};
    RowWriter w(line, y);
    bool bar = drawElements(w, Guard, 2, !startWithSpace);
    for (const Half* half : parts)
        bar = drawElements(w, half->data(), half->size(), bar);
    drawElements(w, Guard, 2, bar);
    w.finish();
    line.copyRow(y, y + 1, y + height - 1);
}

// The stacked symbol's top row (5 pixels high, a space first) or bottom row (7 pixels high,
// a bar first) from row y.
void drawStackedRow(MonoRaster& line, int32_t y, const Halves& h, bool top) {
    drawRow(line, y, top ? 5 : 7, top, {top ? &h.left : &h.right});
}

} // namespace

bool isValid(std::string_view data) {
    return !data.empty() && data.size() <= 12 && allDigits(data);
}

Characters dataCharacters(std::string_view data) {
    const int64_t v = number(data);
    const int64_t left = v / 4537077;
    const int64_t right = v % 4537077;
    return {character(static_cast<int>(left / 1597), true),
            character(static_cast<int>(left % 1597), false),
            character(static_cast<int>(right / 1597), true),
            character(static_cast<int>(right % 1597), false)};
}

int32_t modulo79(const TRss14DataCharacter* characters) {
    int64_t sum = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 8; ++j)
            sum += static_cast<int64_t>(Weights[8 * i + j]) * characters[i].Widths[j];
    int32_t s = static_cast<int32_t>(((sum % 79) + 79) % 79);
    if (s >= 8)
        ++s;
    if (s >= 72)
        ++s;
    return s;
}

std::string check(std::string_view data) {
    const Characters c = dataCharacters(data);
    return std::to_string(modulo79(c.data()));
}

MonoRaster singleLine(std::string_view data) {
    const Halves h = halves(data);
    MonoRaster line(96, 1);
    drawRow(line, 0, 1, true, {&h.left, &h.right});
    return line;
}

MonoRaster topLines(std::string_view data) {
    MonoRaster line(50, 5);
    drawStackedRow(line, 0, halves(data), true);
    return line;
}

MonoRaster bottomLines(std::string_view data) {
    MonoRaster line(50, 7);
    drawStackedRow(line, 0, halves(data), false);
    return line;
}

namespace {

Row separatorRow(Row above, Row below) {
    // The alternation runs from column 1 so that column 4 continues it; the first four
    // columns are then cleared (the reading of the standard other encoders share).
    Row row = 0;
    bool previous = false;
    for (int x = 1; x < 46; ++x) {
        const uint64_t bit = uint64_t(1) << (63 - x);
        const bool a = above & bit, b = below & bit;
        const bool dark = a == b ? !a : !previous;
        if (dark)
            row |= bit;
        previous = dark;
    }
    return row & ~(uint64_t(0x7) << (63 - 3));
}

Row pixelRow(const MonoRaster& line, int32_t y) {
    Row row = 0;
    const uint8_t* bytes = line.row(y);
    for (int k = 0; k < 7; ++k)
        row |= uint64_t(bytes[k]) << (56 - 8 * k);
    return row;
}

// The row drawn on rows y to y + height - 1.
void drawSeparator(MonoRaster& line, int32_t y, int32_t height, Row row) {
    if (height <= 0)
        return;
    uint8_t* bytes = line.row(y);
    for (int k = 0; k < 7; ++k)
        bytes[k] = uint8_t(row >> (56 - 8 * k));
    line.copyRow(y, y + 1, y + height - 1);
}

} // namespace

MonoRaster stackedLines(std::string_view data, int32_t separatorHeight) {
    const int32_t h = std::max(0, std::min(separatorHeight, MaxLineWidth));
    const Halves halvesOfData = halves(data);
    MonoRaster line(50, h + 12);
    drawStackedRow(line, 0, halvesOfData, true);
    drawStackedRow(line, h + 5, halvesOfData, false);
    drawSeparator(line, 5, h, separatorRow(pixelRow(line, 0), pixelRow(line, h + 5)));
    return line;
}

MonoRaster separator(Row above, Row below, int32_t height) {
    const int32_t h = std::max(0, std::min(height, MaxLineWidth));
    MonoRaster line(50, h);
    drawSeparator(line, 0, h, separatorRow(above, below));
    return line;
}

} // namespace vantu::linearcode::rss14
