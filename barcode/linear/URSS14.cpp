#include "barcode/linear/URSS14.h"

#include <vector>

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

int64_t combinations(int n, int r) {
    if (r < 0 || n < r)
        return 0;
    int64_t value = 1;
    for (int i = 1; i <= r; ++i)
        value = value * (n - r + i) / i;
    return value;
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

void appendChar(std::string& out, const TRss14DataCharacter& c, bool reversed) {
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>('0' + c.Widths[reversed ? 7 - i : i]);
}

void appendFinder(std::string& out, int pattern, bool reversed) {
    for (int i = 0; i < 5; ++i)
        out += static_cast<char>('0' + Finders[pattern][reversed ? 4 - i : i]);
}

int64_t number(std::string_view data) {
    int64_t v = 0;
    for (char c : data.substr(0, 13))
        v = v * 10 + (isDigit(static_cast<unsigned char>(c)) ? c - '0' : 0);
    // Thirteen digits at most: the largest value the four characters can carry.
    return v % 10000000000000LL;
}

BitmapLine rowLine(const std::string& widths, bool startWithSpace, int32_t height) {
    const std::string modules = widthsToModules(widths, startWithSpace);
    BitmapLine line(static_cast<int32_t>(modules.size()), height);
    line.drawRows(0, 0, height - 1, modules);
    return line;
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

namespace {

// The halves of the symbol between the guards: the single row holds both, each stacked row
// one. The left half carries the check's left finder, the right half its right finder.
std::string leftHalf(const Characters& c) {
    std::string w;
    appendChar(w, c[0], false);
    appendFinder(w, modulo79(c.data()) / 9, false);
    appendChar(w, c[1], true);
    return w;
}

std::string rightHalf(const Characters& c) {
    std::string w;
    appendChar(w, c[3], false);
    appendFinder(w, modulo79(c.data()) % 9, true);
    appendChar(w, c[2], true);
    return w;
}

} // namespace

std::string singleRowWidths(std::string_view data) {
    const Characters c = dataCharacters(data);
    return "11" + leftHalf(c) + rightHalf(c) + "11";
}

std::string topRowWidths(std::string_view data) {
    return "11" + leftHalf(dataCharacters(data)) + "11";
}

std::string bottomRowWidths(std::string_view data) {
    return "11" + rightHalf(dataCharacters(data)) + "11";
}

BitmapLine singleLine(std::string_view data) {
    return rowLine(singleRowWidths(data), true, 1);
}

BitmapLine topLines(std::string_view data) {
    return rowLine(topRowWidths(data), true, 5);
}

BitmapLine bottomLines(std::string_view data) {
    return rowLine(bottomRowWidths(data), false, 7);
}

namespace {

std::vector<bool> separatorRow(const std::vector<bool>& above, const std::vector<bool>& below) {
    // The alternation runs from column 1 so that column 4 continues it; the first four
    // columns are then cleared (the reading of the standard other encoders share).
    std::vector<bool> row(50, false);
    for (size_t x = 1; x < 46; ++x) {
        if (above[x] == below[x])
            row[x] = !above[x];
        else
            row[x] = !row[x - 1];
    }
    row[1] = row[2] = row[3] = false;
    return row;
}

BitmapLine separatorLines(const std::vector<bool>& row, int32_t height) {
    BitmapLine line(50, height);
    for (int32_t y = 0; y < line.height(); ++y)
        for (int32_t x = 0; x < 50; ++x)
            line.set(x, y, row[static_cast<size_t>(x)]);
    return line;
}

} // namespace

BitmapLine stackedLines(std::string_view data, int32_t separatorHeight) {
    const int32_t h = std::max(0, std::min(separatorHeight, MaxLineWidth));
    const BitmapLine top = topLines(data);
    const BitmapLine bottom = bottomLines(data);
    BitmapLine line(50, h + 12);
    std::vector<bool> above(50), below(50);
    for (int32_t x = 0; x < 50; ++x) {
        above[static_cast<size_t>(x)] = top.black(x, 0);
        below[static_cast<size_t>(x)] = bottom.black(x, 0);
        for (int32_t y = 0; y < 5; ++y)
            line.set(x, y, top.black(x, 0));
        for (int32_t y = 0; y < 7; ++y)
            line.set(x, h + 5 + y, bottom.black(x, 0));
    }
    const std::vector<bool> sep = separatorRow(above, below);
    for (int32_t y = 5; y < h + 5; ++y)
        for (int32_t x = 0; x < 50; ++x)
            line.set(x, y, sep[static_cast<size_t>(x)]);
    return line;
}

BitmapLine separator(const std::vector<bool>& above, const std::vector<bool>& below,
                     int32_t height) {
    if (above.size() < 50 || below.size() < 50)
        return BitmapLine(50, std::max(0, height));
    return separatorLines(separatorRow(above, below), std::max(0, std::min(height, MaxLineWidth)));
}

} // namespace vantu::linearcode::rss14
