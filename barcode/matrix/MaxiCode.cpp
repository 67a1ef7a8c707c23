#include "barcode/matrix/MaxiCode.h"

#include "platform/error/EVantuError.h"

#include <cmath>

namespace vantu::matrixcode {

namespace {

enum Set { A, B, C, D, E };

constexpr int kPad = 33;
constexpr int kNumericShift = 31;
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
bool inSet(uint8_t c, int set) {
    return kMaxiValues[c][set] >= 0;
}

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

int roundHalfEven(double v) {
    return int(std::nearbyint(v));
}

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

int dataCapacity(int mode) {
    return mode == 5 ? 77 : mode == 4 ? 93 : 84;
}

size_t characterLimit(int mode) {
    return mode == 5 ? 67 : mode == 4 ? 83 : 73;
}

} // namespace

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

bool MaxiIsValid(const MaxiInput& in) {
    return carrierValid(in) && int(MaxiSecondaryEncoding(in.Data).size()) <= dataCapacity(in.Mode);
}

TCodewords MaxiMessage(const MaxiInput& in) {
    TCodewords secondary = MaxiSecondaryEncoding(in.Data);
    if (!carrierValid(in) || int(secondary.size()) > dataCapacity(in.Mode))
        throw EVantuError("TMaxiCode", "data refused");
    TCodewords primary = primaryMessage(in, secondary);
    if (in.Mode >= 4)
        secondary.erase(secondary.begin(),
                        secondary.begin() + std::min<size_t>(9, secondary.size()));
    const size_t secondaryData = in.Mode == 5 ? 68 : 84;
    const int checks = in.Mode == 5 ? 28 : 20;
    secondary.resize(secondaryData, kPad);

    const TGaloisfield& field = MaxiCodeField();
    TCodewords message = primary;
    RSEncodeBinary(field, primary, message, 10, BinaryGenerator(field, 10));
    TCodewords halves[2], check[2];
    for (size_t k = 0; k < secondary.size(); ++k)
        halves[k % 2].push_back(secondary[k]);
    const std::vector<int> generator = BinaryGenerator(field, checks);
    for (int h = 0; h < 2; ++h)
        RSEncodeBinary(field, halves[h], check[h], checks, generator);
    message.insert(message.end(), secondary.begin(), secondary.end());
    for (int k = 0; k < checks; ++k) {
        message.push_back(check[0][k]);
        message.push_back(check[1][k]);
    }
    return message;
}

namespace {

struct Span {
    int dy, from, to;
};

// The fixed module shapes of the common classes, as dark spans around the centre.
std::vector<Span> fixedShape(int k) {
    std::vector<Span> spans;
    auto symmetric = [&](int dy, int from, int to) {
        spans.push_back({-dy, from, to});
        if (dy != 0)
            spans.push_back({dy, from, to});
    };
    switch (k) {
    case 8:
        symmetric(3, -1, 0);
        symmetric(2, -2, 1);
        for (int dy = -1; dy <= 1; ++dy)
            spans.push_back({dy, -3, 2});
        break;
    case 12:
        spans.push_back({-5, -1, 1});
        spans.push_back({4, -1, 1});
        spans.push_back({-4, -2, 2});
        spans.push_back({3, -2, 2});
        spans.push_back({-3, -3, 3});
        spans.push_back({2, -3, 3});
        for (int dy = -2; dy <= 1; ++dy)
            spans.push_back({dy, -4, 4});
        break;
    case 16:
        for (int d = 0; d < 4; ++d) {
            spans.push_back({-7 + d, -1 - d, 2 + d});
            spans.push_back({6 - d, -1 - d, 2 + d});
        }
        for (int dy = -3; dy <= 2; ++dy)
            spans.push_back({dy, -5, 6});
        break;
    case 20:
        for (int d = 0; d < 6; ++d)
            symmetric(9 - d, -1 - d, 2 + d);
        for (int dy = -3; dy <= 3; ++dy)
            spans.push_back({dy, -7, 8});
        break;
    case 24: {
        // Columns: x - 2 to x + 3 full height; outwards the half-height shrinks 9 → 4.
        for (int dx = -8; dx <= 9; ++dx) {
            int h = dx >= -2 && dx <= 3 ? 10 : dx < -2 ? 9 - (-3 - dx) : 9 - (dx - 4);
            for (int dy = -h; dy <= h; ++dy)
                spans.push_back({dy, dx, dx});
        }
        break;
    }
    default:
        break;
    }
    return spans;
}

// The dark spans of one module around its centre: the fixed shapes of the common classes,
// else a pointed-top hexagon of Width × Height whose slanted sides are Edge high.
std::vector<Span> hexagonSpans(const THexagon& h) {
    std::vector<Span> spans = fixedShape(h.Class);
    if (!spans.empty())
        return spans;
    const double halfW = h.Width / 2.0, halfH = h.Height / 2.0;
    const double edge = h.Edge > 0 ? h.Edge : 1;
    for (int dy = -int(std::ceil(halfH)); dy <= int(std::ceil(halfH)); ++dy) {
        double fromCentre = std::fabs(dy + 0.5);
        if (fromCentre > halfH)
            continue;
        double w = halfW * std::min(1.0, (halfH - fromCentre) / edge);
        int from = int(std::ceil(-w - 0.5)), to = int(std::floor(w - 0.5));
        if (from <= to)
            spans.push_back({dy, from, to});
    }
    return spans;
}

// A module shape prepared as byte masks for each of the eight bit offsets, so that drawing
// a module is a few OR operations per row.
class HexagonStamp {
public:
    explicit HexagonStamp(std::vector<Span> spans) : m_spans(std::move(spans)) {
        if (m_spans.empty())
            return;
        m_left = m_spans.front().from;
        int right = m_spans.front().to;
        for (const Span& s : m_spans) {
            m_left = std::min(m_left, s.from);
            right = std::max(right, s.to);
        }
        m_fast = right - m_left + 1 <= 56;
        m_bytes = (right - m_left + 1 + 7 + 7) / 8;
        m_top = m_bottom = m_spans.front().dy;
        for (const Span& s : m_spans) {
            m_top = std::min(m_top, s.dy);
            m_bottom = std::max(m_bottom, s.dy);
        }
        if (!m_fast)
            return;
        for (int a = 0; a < 8; ++a)
            for (const Span& s : m_spans) {
                int length = s.to - s.from + 1, offset = a + (s.from - m_left);
                uint64_t ones = length == 64 ? ~uint64_t(0) : ((uint64_t(1) << length) - 1);
                m_masks[a].push_back(ones << (64 - offset - length));
            }
    }

    void draw(barcode::MonoRaster& raster, int x, int y) const {
        int start = x + m_left;
        if (!m_fast || start < 0) {
            for (const Span& s : m_spans)
                raster.span(x + s.from, x + s.to, y + s.dy);
            return;
        }
        const std::vector<uint64_t>& masks = m_masks[start & 7];
        const int byte = start >> 3;
        if (m_bytes <= 3 && y + m_top >= 0 && y + m_bottom < raster.height() &&
            byte + 3 <= raster.stride()) {
            // Whole module inside the raster: three ORs per row. Locals keep the compiler
            // from reloading the vectors after every byte written.
            const Span* spans = m_spans.data();
            const uint64_t* mask = masks.data();
            const size_t count = m_spans.size();
            const ptrdiff_t stride = raster.stride();
            uint8_t* const centre = raster.row(y) + byte;
            for (size_t k = 0; k < count; ++k) {
                uint8_t* p = centre + spans[k].dy * stride;
                const uint64_t m = mask[k];
                p[0] |= uint8_t(m >> 56);
                p[1] |= uint8_t(m >> 48);
                p[2] |= uint8_t(m >> 40);
            }
            return;
        }
        for (size_t k = 0; k < m_spans.size(); ++k)
            raster.orBytes(byte, y + m_spans[k].dy, masks[k], m_bytes);
    }

private:
    std::vector<Span> m_spans;
    int m_left = 0;
    bool m_fast = false;
    int m_bytes = 8;
    int m_top = 0;
    int m_bottom = 0;
    std::vector<uint64_t> m_masks[8];
};

// Pixels whose centres lie in the circle, row by row.
void fillCircle(barcode::MonoRaster& raster, double cx, double cy, double r, bool dark) {
    for (int y = int(std::floor(cy - r)); y <= int(std::ceil(cy + r)); ++y) {
        double dy = y + 0.5 - cy;
        if (dy * dy > r * r)
            continue;
        double half = std::sqrt(r * r - dy * dy);
        int x0 = int(std::ceil(cx - half - 0.5)), x1 = int(std::floor(cx + half - 0.5));
        raster.span(x0, x1, y, dark);
    }
}

} // namespace

barcode::MonoRaster MaxiDraw(const MaxiInput& input, int resolutionX) {
    std::optional<THexagon> geometry = MaxiGeometryFor(resolutionX);
    if (!geometry)
        throw EVantuError("TMaxiCode", "no symbol geometry for this resolution");
    THexagon h = *geometry;
    const TCodewords message = MaxiMessage(input);
    barcode::MonoRaster raster(h.RasterWidth, h.RasterHeight);

    static const int radii[] = {387, 320, 253, 186, 118, 51};
    const double cx = h.RasterWidth / 2.0 - h.Width / 2.0, cy = h.RasterHeight / 2.0;
    for (int ring = 0; ring < 6; ++ring)
        fillCircle(raster, cx, cy, radii[ring] * std::sqrt(2.0) * h.Class / 140.0, ring % 2 == 0);

    const HexagonStamp stamp(hexagonSpans(h));
    for (int row = 0; row < 33; ++row)
        for (int col = 0; col < 30; ++col) {
            int cell = kMaxiGrid[row][col];
            bool dark = cell == -1;
            if (cell > 0) {
                int index = (cell - 1) / 6, bit = (cell - 1) % 6;
                dark = (message[index] >> (5 - bit)) & 1;
            }
            if (!dark)
                continue;
            h.X = col * h.Width + h.Width / 2 + (row % 2 ? h.Width / 2 : 0);
            h.Y = h.Height / 2 + row * h.Pitch;
            stamp.draw(raster, h.X, h.Y);
        }
    return raster;
}

} // namespace vantu::matrixcode
