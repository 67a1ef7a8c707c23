#include "barcode/matrix/Pdf417.h"

#include "platform/error/EVantuError.h"

#include <cmath>
#include <utility>

namespace vantu::matrixcode {

namespace {

constexpr int kTextLatch = 900;
constexpr int kByteLatch = 901;
constexpr int kNumericLatch = 902;
constexpr int kByteShift = 913;
constexpr int kByteLatch6 = 924;

bool isDigit(uint8_t c) {
    return c >= '0' && c <= '9';
}
bool isText(uint8_t c) {
    return c == 9 || c == 10 || c == 13 || (c >= 32 && c <= 126);
}

int digitRun(const std::string& s, size_t i) {
    size_t j = i;
    while (j < s.size() && isDigit(uint8_t(s[j])))
        ++j;
    return int(j - i);
}

bool startsRun(const std::string& s, size_t i, int length, bool (*in)(uint8_t)) {
    if (i + length > s.size())
        return false;
    for (int j = 0; j < length; ++j)
        if (!in(uint8_t(s[i + j])))
            return false;
    return true;
}

double roundHalfEven(double v) {
    return std::nearbyint(v);
}

enum Submode { Alpha, Lower, Mixed, Punct };

int valueIn(Submode mode, uint8_t c) {
    switch (mode) {
    case Alpha:
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        return c == ' ' ? 26 : -1;
    case Lower:
        if (c >= 'a' && c <= 'z')
            return c - 'a';
        return c == ' ' ? 26 : -1;
    case Mixed: {
        if (isDigit(c))
            return c - '0';
        static const char mixed[] = "&\r\t,:#-.$/+%*=^";
        for (int i = 0; mixed[i]; ++i)
            if (uint8_t(mixed[i]) == c)
                return 10 + i;
        return c == ' ' ? 26 : -1;
    }
    case Punct: {
        static const char punct[] = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";
        for (int i = 0; punct[i]; ++i)
            if (uint8_t(punct[i]) == c)
                return i;
        return -1;
    }
    }
    return -1;
}

// Text compaction of s[from, from+count) starting in submode; the submode goes on.
void compactText(const std::string& s, size_t from, size_t count, Submode& submode,
                 TCodewords& out) {
    std::vector<int> values;
    for (size_t i = from; i < from + count; ++i) {
        uint8_t c = uint8_t(s[i]);
        int v = valueIn(submode, c);
        if (v >= 0) {
            values.push_back(v);
            continue;
        }
        Submode target = Punct;
        for (Submode m : {Alpha, Lower, Mixed, Punct})
            if (valueIn(m, c) >= 0) {
                target = m;
                break;
            }
        if (target == Punct) {
            values.push_back(29);
        } else if (submode == Lower && target == Alpha) {
            values.push_back(27); // shift: one character, then Lower again
        } else {
            values.push_back(target == Lower ? 27 : 28);
            submode = target;
        }
        values.push_back(valueIn(target, c));
    }
    if (values.size() % 2)
        values.push_back(29);
    for (size_t i = 0; i < values.size(); i += 2)
        out.push_back(30 * values[i] + values[i + 1]);
}

void compactNumeric(const std::string& s, size_t from, int count, TCodewords& out) {
    // "1" and up to 15 digits stay below 2^53, so a double holds the number exactly.
    double number = 1;
    for (int i = 0; i < count; ++i)
        number = number * 10 + (s[from + i] - '0');
    std::vector<int> group(count / 3 + 1, 0);
    for (int i = int(group.size()) - 1; i >= 0 && number > 0; --i) {
        double q = std::floor(number / 900);
        group[i] = int(number - q * 900);
        number = q;
    }
    out.insert(out.end(), group.begin(), group.end());
}

void compactBytes(const std::string& s, size_t from, int count, TCodewords& out) {
    int i = 0;
    for (; i + 6 <= count; i += 6) {
        uint64_t v = 0;
        for (int j = 0; j < 6; ++j)
            v = (v << 8) | uint8_t(s[from + i + j]);
        int digits[5];
        for (int j = 4; j >= 0; --j) {
            digits[j] = int(v % 900);
            v /= 900;
        }
        out.insert(out.end(), digits, digits + 5);
    }
    for (; i < count; ++i)
        out.push_back(uint8_t(s[from + i]));
}

int errorCodewords(int securityLevel) {
    if (securityLevel < 0 || securityLevel > 8)
        throw EVantuError("TPDF417", "security level out of range");
    return 2 << securityLevel;
}

bool layoutInRange(const Pdf417Layout& l) {
    return l.Columns >= 1 && l.Columns <= 30 && l.Rows >= 3 && l.Rows <= 90 &&
           l.Columns * l.Rows <= 929; // the ranges come first, so the product cannot overflow
}

} // namespace

TCodewords Pdf417Compact(const std::string& s) {
    TCodewords out;
    enum { Text, Numeric, Byte } mode = Text;
    Submode submode = Alpha;
    bool afterShift = false;
    size_t i = 0;
    while (i < s.size()) {
        int d = digitRun(s, i);
        if (d >= 13) {
            int n = d < 15 ? d : 15;
            out.push_back(kNumericLatch);
            compactNumeric(s, i, n, out);
            i += n;
            mode = Numeric;
            submode = Alpha;
            afterShift = false;
            continue;
        }
        size_t t = i;
        while (t < s.size() && isText(uint8_t(s[t])) && digitRun(s, t) < 13)
            ++t;
        if (t - i >= 5) {
            if (mode != Text) {
                out.push_back(kTextLatch);
                submode = Alpha;
            } else if (!afterShift) {
                submode = Alpha;
            }
            compactText(s, i, t - i, submode, out);
            i = t;
            mode = Text;
            afterShift = false;
            continue;
        }
        size_t b = i;
        while (b < s.size() && digitRun(s, b) < 13 && !startsRun(s, b, 5, isText))
            ++b;
        int count = int(b - i);
        if (count == 0) {
            while (b < s.size() && !isDigit(uint8_t(s[b])))
                ++b;
            count = int(b - i);
        }
        if (count == 0)
            count = 1; // never stand still
        if (count == 1 && mode == Text) {
            out.push_back(kByteShift);
            out.push_back(uint8_t(s[i]));
            i += 1;
            afterShift = true;
            continue;
        }
        out.push_back(count % 6 == 0 ? kByteLatch6 : kByteLatch);
        compactBytes(s, i, count, out);
        i += count;
        mode = Byte;
        submode = Alpha;
        afterShift = false;
    }
    return out;
}

Pdf417Layout Pdf417ChooseLayout(int n, int k, double ratio, double xModule, double yModule) {
    if (!(ratio > 0) || !(xModule > 0) || !(yModule > 0))
        throw EVantuError("TPDF417", "ratio and module sizes must be above 0");
    double a = 73 * ratio - 4;
    double l = roundHalfEven(-a);
    double q = roundHalfEven(std::sqrt(a * a + 68 * ratio * (n + k) * yModule / xModule));
    double o = roundHalfEven(34 * ratio);
    if (o == 0)
        throw EVantuError("TPDF417", "ratio too small for a layout");
    double r = (l + q) / o;
    double columns = r > 0 ? roundHalfEven(r) : roundHalfEven((l - q) / o);
    if (!(std::fabs(columns) < 1e6))
        throw EVantuError("TPDF417", "no layout for this ratio");
    Pdf417Layout layout;
    layout.Columns = columns == 0 ? 1 : int(columns);
    if (layout.Columns < 1)
        throw EVantuError("TPDF417", "no layout for this ratio");
    layout.Rows = (n + k + layout.Columns - 1) / layout.Columns;
    return layout;
}

Pdf417Layout Pdf417ResolveLayout(const std::string& data, int securityLevel, int columns, int rows,
                                 double ratio, double xModule, double yModule) {
    if (columns != 0 || rows != 0)
        return {columns, rows};
    int n = int(Pdf417Compact(data).size()) + 1;
    return Pdf417ChooseLayout(n, errorCodewords(securityLevel), ratio, xModule, yModule);
}

bool Pdf417IsValid(const std::string& data, int securityLevel, int columns, double xModule,
                   double yModule, double ratio, int rows) {
    if (securityLevel < 0 || securityLevel > 8 || !(ratio > 0) || !(yModule >= xModule))
        return false;
    Pdf417Layout layout =
        Pdf417ResolveLayout(data, securityLevel, columns, rows, ratio, xModule, yModule);
    if (!layoutInRange(layout))
        return false;
    int n = int(Pdf417Compact(data).size()) + 1;
    return n + errorCodewords(securityLevel) <= layout.Columns * layout.Rows;
}

namespace {

TCodewords buildMessage(const TCodewords& compacted, int securityLevel, Pdf417Layout layout) {
    int k = errorCodewords(securityLevel);
    TCodewords message{0};
    message.reserve(size_t(layout.Columns) * layout.Rows);
    message.insert(message.end(), compacted.begin(), compacted.end());
    int capacity = layout.Columns * layout.Rows;
    if (int(message.size()) + k > capacity)
        throw EVantuError("TPDF417", "data does not fit the symbol");
    message.resize(capacity - k, 900);
    message[0] = int32_t(message.size());
    TCodewords check;
    RSEncodePDF417(message, check, securityLevel, k);
    message.insert(message.end(), check.begin(), check.end());
    return message;
}

// Mask of a pattern given as widths, bar first, and its count of modules.
constexpr std::pair<uint32_t, int> widthsMask(const char* widths) {
    uint32_t mask = 0;
    int count = 0;
    bool dark = true;
    for (const char* p = widths; *p; ++p, dark = !dark)
        for (int k = 0; k < *p - '0'; ++k, ++count)
            mask = (mask << 1) | (dark ? 1u : 0u);
    return {mask, count};
}

constexpr auto kStart = widthsMask("81111113");
constexpr auto kStop = widthsMask("711311121");

} // namespace

TCodewords Pdf417BuildMessage(const std::string& data, int securityLevel, Pdf417Layout layout) {
    return buildMessage(Pdf417Compact(data), securityLevel, layout);
}

barcode::MonoRaster Pdf417Draw(const std::string& data, int securityLevel, int columns,
                               double ratio, double xModule, double yModule, int rows,
                               bool truncated) {
    const TCodewords compacted = Pdf417Compact(data);
    const int k = errorCodewords(securityLevel);
    Pdf417Layout layout{columns, rows};
    if (columns == 0 && rows == 0)
        layout = Pdf417ChooseLayout(int(compacted.size()) + 1, k, ratio, xModule, yModule);
    if (!layoutInRange(layout))
        throw EVantuError("TPDF417", "columns or rows out of range");
    const TCodewords message = buildMessage(compacted, securityLevel, layout);
    const int c = layout.Columns, r = layout.Rows, level = securityLevel;
    barcode::MonoRaster raster(truncated ? 17 * c + 35 : 17 * c + 69, r);
    auto drawCodeword = [&](int x, int y, int value, int cluster) {
        raster.orBits(x, y, kPdf417Patterns[value][cluster], 17);
    };
    for (int g = 0; g < r; ++g) {
        int cluster = g % 3;
        int e = 30 * (g / 3);
        int left, right;
        if (cluster == 0) {
            left = e + (r - 1) / 3;
            right = e + c - 1;
        } else if (cluster == 1) {
            left = e + 3 * level + (r - 1) % 3;
            right = e + (r - 1) / 3;
        } else {
            left = e + c - 1;
            right = e + 3 * level + (r - 1) % 3;
        }
        raster.orBits(0, g, kStart.first, kStart.second);
        drawCodeword(17, g, left, cluster);
        for (int j = 0; j < c; ++j)
            drawCodeword(34 + 17 * j, g, message[size_t(g) * c + j], cluster);
        if (truncated) {
            raster.set(17 * c + 34, g);
        } else {
            drawCodeword(17 * c + 34, g, right, cluster);
            raster.orBits(17 * c + 51, g, kStop.first, kStop.second);
        }
    }
    return raster;
}

} // namespace vantu::matrixcode
