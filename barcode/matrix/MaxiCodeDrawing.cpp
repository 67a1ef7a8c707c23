// The MaxiCode raster: the bullseye and the modules as hexagons at the print resolution.

#include "barcode/matrix/MaxiCode.h"

#include "platform/error/EVantuError.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace vantu::matrixcode {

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

// The bullseye's pixel rows, drawn on white.
struct Bullseye {
    int top = 0;
    int rows = 0;
    std::vector<uint8_t> bytes;

    void copyTo(barcode::MonoRaster& raster) const {
        const size_t stride = size_t(raster.stride());
        for (int k = 0; k < rows; ++k)
            std::memcpy(raster.row(top + k), &bytes[size_t(k) * stride], stride);
    }
};

Bullseye drawBullseye(const THexagon& h) {
    barcode::MonoRaster raster(h.RasterWidth, h.RasterHeight);
    static const int radii[] = {387, 320, 253, 186, 118, 51};
    const double cx = h.RasterWidth / 2.0 - h.Width / 2.0, cy = h.RasterHeight / 2.0;
    for (int ring = 0; ring < 6; ++ring)
        fillCircle(raster, cx, cy, radii[ring] * std::sqrt(2.0) * h.Class / 140.0, ring % 2 == 0);
    auto blank = [&](int y) {
        const uint8_t* row = raster.row(y);
        return std::all_of(row, row + raster.stride(), [](uint8_t b) { return b == 0; });
    };
    Bullseye b;
    int first = 0, last = raster.height() - 1;
    while (first <= last && blank(first))
        ++first;
    while (last >= first && blank(last))
        --last;
    b.top = first;
    b.rows = std::max(0, last - first + 1);
    b.bytes.assign(raster.row(first), raster.row(first) + size_t(b.rows) * raster.stride());
    return b;
}

// The raster a pixel row at a time, every row written once. Every module of a row of modules
// has the same shape, and at the common classes a module's spans stay inside its own cell
// (Width pixels): the pixels of a row of modules at the shape's widest are its dark-module
// mask spread out by a table of whole groups of cells, and each narrower pixel row is that
// row masked with the same shape laid on every cell. A plan says for every pixel row which
// rows of modules (one or two) and which bullseye row make it. Worked out once per class:
// the stamp of the resolution.
class ModuleRows {
public:
    static constexpr int MaxWords = 16; // up to 1024 pixels a row

    // Nothing when the shape leaves its cell or the raster is too wide for the row buffer.
    static std::optional<ModuleRows> make(const THexagon& h, const std::vector<Span>& spans,
                                          const Bullseye& bullseye) {
        ModuleRows rows;
        rows.m_width = h.RasterWidth;
        rows.m_cell = h.Width;
        rows.m_words = (h.RasterWidth + 63) / 64;
        if (spans.empty() || rows.m_words + 1 > MaxWords || h.Width > 32 || h.RasterWidth < 64)
            return std::nullopt;
        // The span of every pixel row of the shape (the shapes are convex).
        int top = spans.front().dy, bottom = top;
        for (const Span& s : spans) {
            top = std::min(top, s.dy);
            bottom = std::max(bottom, s.dy);
        }
        std::vector<int> from(size_t(bottom - top + 1), INT32_MAX),
            to(size_t(bottom - top + 1), INT32_MIN);
        for (const Span& s : spans) {
            const size_t k = size_t(s.dy - top);
            from[k] = std::min(from[k], s.from);
            to[k] = std::max(to[k], s.to);
        }
        // Offsets inside the cell, which starts Width / 2 before the centre.
        const int half = h.Width / 2;
        size_t widest = 0;
        for (size_t k = 0; k < from.size(); ++k) {
            if (from[k] > to[k] || from[k] + half < 0 || to[k] + half >= h.Width)
                return std::nullopt;
            if (to[k] - from[k] > to[widest] - from[widest])
                widest = k;
        }
        // A cell's pixels, the first highest (Width is at most 32 bits).
        auto cellBits = [&](size_t k) {
            const int length = to[k] - from[k] + 1;
            return ((uint64_t(1) << length) - 1) << (h.Width - (from[k] + half) - length);
        };
        const uint64_t widestBits = cellBits(widest);
        for (size_t k = 0; k < from.size(); ++k)
            if ((cellBits(k) & ~widestBits) != 0)
                return std::nullopt;
        // Groups of cells that fit a word, spread from the bits of the mask.
        rows.m_group = std::min(6, 64 / h.Width);
        rows.m_table.assign(size_t(1) << rows.m_group, 0);
        for (size_t m = 1; m < rows.m_table.size(); ++m)
            for (int j = 0; j < rows.m_group; ++j)
                if (m & (size_t(1) << (rows.m_group - 1 - j)))
                    rows.m_table[m] |= widestBits << ((rows.m_group - 1 - j) * h.Width);
        // The narrower pixel rows' shape on every cell, for both kinds of module rows.
        rows.m_masks.assign(2 * from.size() * MaxWords, 0);
        for (int parity = 0; parity < 2; ++parity)
            for (size_t k = 0; k < from.size(); ++k)
                for (int col = 0; col < 30; ++col)
                    orBits(&rows.m_masks[(size_t(parity) * from.size() + k) * MaxWords],
                           col * h.Width + (parity ? half : 0), cellBits(k), h.Width);
        // The plan of every pixel row.
        rows.m_plan.resize(size_t(h.RasterHeight));
        for (int r = 0; r < 33; ++r)
            for (int dy = top; dy <= bottom; ++dy) {
                const int y = h.Height / 2 + r * h.Pitch + dy;
                if (y < 0 || y >= h.RasterHeight)
                    continue;
                RowPlan& plan = rows.m_plan[size_t(y)];
                const int slot = plan.band[0] < 0 ? 0 : 1;
                if (plan.band[slot] >= 0)
                    return std::nullopt; // three rows of modules on one pixel row
                const size_t k = size_t(dy - top);
                plan.band[slot] = int8_t(r);
                plan.mask[slot] = cellBits(k) == widestBits
                                      ? -1
                                      : int16_t((size_t(r % 2) * from.size() + k) * MaxWords);
            }
        // The bullseye's rows in words.
        rows.m_bullseye.assign(size_t(bullseye.rows) * MaxWords, 0);
        for (int k = 0; k < bullseye.rows; ++k) {
            const uint8_t* bytes = &bullseye.bytes[size_t(k) * size_t((h.RasterWidth + 7) / 8)];
            for (int x = 0; x < h.RasterWidth; ++x)
                if (bytes[x / 8] & (0x80 >> (x % 8)))
                    rows.m_bullseye[size_t(k) * MaxWords + size_t(x / 64)] |= uint64_t(1)
                                                                              << (63 - x % 64);
            rows.m_plan[size_t(bullseye.top + k)].bullseye = int32_t(k * MaxWords);
        }
        for (uint64_t& w : rows.m_masks)
            w = inMemoryOrder(w);
        for (uint64_t& w : rows.m_bullseye)
            w = inMemoryOrder(w);
        return rows;
    }

    // Writes every byte of the raster: the bullseye and the hexagons of the dark modules,
    // bit 29 - c of dark[r] being module c of row r.
    void draw(barcode::MonoRaster& raster, const std::array<uint32_t, 33>& dark) const {
        // The common raster widths in words get loops the compiler unrolls.
        switch (m_words) {
        case 4:
            return drawRows<4>(raster, dark);
        case 5:
            return drawRows<5>(raster, dark);
        case 7:
            return drawRows<7>(raster, dark);
        case 9:
            return drawRows<9>(raster, dark);
        case 10:
            return drawRows<10>(raster, dark);
        default:
            return drawRows<0>(raster, dark);
        }
    }

private:
    // What one pixel row holds: up to two rows of modules, each with the offset of its mask
    // (-1 where the row is the shape's widest), and the offset of a bullseye row (-1: none).
    struct RowPlan {
        int8_t band[2] = {-1, -1};
        int16_t mask[2] = {-1, -1};
        int32_t bullseye = -1;
    };

    // Words: the raster's width in words, or 0 to take it from the raster.
    template <int Words>
    void drawRows(barcode::MonoRaster& raster, const std::array<uint32_t, 33>& dark) const {
        const int words = Words ? Words : m_words;
        // Pixels beyond the raster's width are dropped from the last word.
        const uint64_t lastWord = m_width % 64 ? ~uint64_t(0) << (64 - m_width % 64) : ~uint64_t(0);
        std::array<std::array<uint64_t, MaxWords>, 33> widest;
        for (int r = 0; r < 33; ++r) {
            uint64_t* w = widest[size_t(r)].data();
            std::fill_n(w, words + 1, 0);
            const int x0 = r % 2 ? m_cell / 2 : 0;
            for (int c = 0; c < 30 && dark[size_t(r)] != 0; c += m_group) {
                // The next m_group modules, the first in the highest bit; beyond 30 none.
                const uint32_t bits = (dark[size_t(r)] << 2 << c) >> (32 - m_group);
                orBits(w, x0 + c * m_cell, m_table[bits], m_group * m_cell);
            }
            w[words - 1] &= lastWord;
            for (int k = 0; k < words; ++k)
                w[k] = inMemoryOrder(w[k]);
        }
        // Ors a module row's pixels at one of its pixel rows: its widest row, masked where the
        // shape is narrower.
        auto band = [&](uint64_t* row, int r, int mask) {
            const uint64_t* pixels = widest[size_t(r)].data();
            if (mask < 0) {
#pragma GCC unroll 16
                for (int k = 0; k < words; ++k)
                    row[k] |= pixels[k];
                return;
            }
            const uint64_t* m = &m_masks[size_t(mask)];
#pragma GCC unroll 16
            for (int k = 0; k < words; ++k)
                row[k] |= pixels[k] & m[k];
        };
        // The words are in memory order, so a row is copied as it is. All but the last row
        // are written a whole number of words wide: what passes the row's end lands at the
        // start of the next row, written after it.
        const int height = raster.height();
        uint64_t row[MaxWords];
        for (int y = 0; y < height; ++y) {
            const RowPlan& plan = m_plan[size_t(y)];
#pragma GCC unroll 16
            for (int k = 0; k < words; ++k)
                row[k] = 0;
            if (plan.band[0] >= 0)
                band(row, plan.band[0], plan.mask[0]);
            if (plan.band[1] >= 0)
                band(row, plan.band[1], plan.mask[1]);
            if (plan.bullseye >= 0) {
                const uint64_t* bullseye = &m_bullseye[size_t(plan.bullseye)];
#pragma GCC unroll 16
                for (int k = 0; k < words; ++k)
                    row[k] |= bullseye[k];
            }
            uint8_t* const out = raster.row(y);
            if (y + 1 < height)
#pragma GCC unroll 16
                for (int k = 0; k < words; ++k)
                    storeWord(out + 8 * k, row[k]);
            else
                std::memcpy(out, row, size_t(raster.stride()));
        }
    }

    // Stores one word that was just built in memory, reading it back as the one word it was
    // written as: two words read as one wide move would wait for both stores to land.
    static void storeWord(uint8_t* at, uint64_t word) {
        asm("" : "+r"(word));
        std::memcpy(at, &word, 8);
    }

    // A word of pixels (the first highest) as its bytes stand in the raster.
    static uint64_t inMemoryOrder(uint64_t bits) {
        return std::endian::native == std::endian::little ? __builtin_bswap64(bits) : bits;
    }

    // Ors the `length` low bits of value (its highest first) into the words from pixel x.
    static void orBits(uint64_t* words, int x, uint64_t value, int length) {
        const int word = x / 64, bit = x % 64;
        if (bit + length <= 64) {
            words[word] |= value << (64 - bit - length);
        } else {
            words[word] |= value >> (bit + length - 64);
            words[word + 1] |= value << (128 - bit - length);
        }
    }

    int m_width = 0;
    int m_cell = 0;
    int m_words = 0;
    int m_group = 1;
    std::vector<uint64_t> m_table;
    std::vector<uint64_t> m_masks;    // per kind of module row and pixel row of the shape
    std::vector<uint64_t> m_bullseye; // per bullseye row, MaxWords words each
    std::vector<RowPlan> m_plan;      // per pixel row
};

// What a class draws the same on every symbol.
struct Stamp {
    THexagon geometry;
    Bullseye bullseye;
    std::vector<Span> spans;
    std::optional<ModuleRows> rows; // nothing: modules drawn one by one
};

Stamp makeStamp(const THexagon& h) {
    Stamp s{h, drawBullseye(h), hexagonSpans(h), std::nullopt};
    s.rows = ModuleRows::make(h, s.spans, s.bullseye);
    return s;
}

// The stamps of the classes with fixed module shapes (8 to 24 dots per millimetre, the
// resolutions printers have), made on first use; null for other classes.
const Stamp* commonStamp(int resolutionClass) {
    static const std::array<std::optional<Stamp>, 5> stamps = [] {
        std::array<std::optional<Stamp>, 5> result;
        for (int k = 0; k < 5; ++k)
            if (std::optional<THexagon> h = MaxiChooseGeometry(8 + 4 * k))
                result[size_t(k)] = makeStamp(*h);
        return result;
    }();
    if (resolutionClass < 8 || resolutionClass > 24 || resolutionClass % 4 != 0)
        return nullptr;
    const std::optional<Stamp>& s = stamps[size_t((resolutionClass - 8) / 4)];
    return s ? &*s : nullptr;
}

// Where the grid puts the message: for each codeword, its bits one or two at a time (the
// grid mostly holds two bits of a codeword side by side), and the modules always dark.
struct GridPlacement {
    struct Move {
        uint8_t codeword;
        uint8_t row;
        uint8_t from; // shift that brings the bits to the bottom of the codeword
        uint8_t to;   // shift that puts them at their modules (bit 29 - c: module c)
        uint8_t mask; // 1 for one bit, 3 for two
        bool swap;    // two bits whose modules stand in the other order
    };
    std::array<uint32_t, 33> fixed{};
    std::vector<Move> moves;
};

const GridPlacement& gridPlacement() {
    static const GridPlacement placement = [] {
        GridPlacement p;
        std::array<std::pair<int, int>, 144 * 6> at{}; // row and column of each message bit
        at.fill({-1, -1});
        for (int row = 0; row < 33; ++row)
            for (int col = 0; col < 30; ++col) {
                const int cell = kMaxiGrid[row][col];
                if (cell == -1)
                    p.fixed[size_t(row)] |= uint32_t(1) << (29 - col);
                if (cell > 0 && cell <= 144 * 6)
                    at[size_t(cell - 1)] = {row, col};
            }
        for (int k = 0; k < 144; ++k)
            for (int b = 0; b < 6;) {
                const auto [row, col] = at[size_t(6 * k + b)];
                if (row < 0) {
                    ++b;
                    continue;
                }
                const auto [row2, col2] = b < 5 ? at[size_t(6 * k + b + 1)] : std::pair{-1, -1};
                if (row2 == row && (col2 == col + 1 || col2 == col - 1)) {
                    const int left = std::min(col, col2);
                    p.moves.push_back({uint8_t(k), uint8_t(row), uint8_t(4 - b), uint8_t(28 - left),
                                       3, col2 < col});
                    b += 2;
                } else {
                    p.moves.push_back(
                        {uint8_t(k), uint8_t(row), uint8_t(5 - b), uint8_t(29 - col), 1, false});
                    ++b;
                }
            }
        std::stable_sort(p.moves.begin(), p.moves.end(),
                         [](const auto& a, const auto& b) { return a.row < b.row; });
        return p;
    }();
    return placement;
}

// Bit 29 - c of row r: module c of row r is dark.
std::array<uint32_t, 33> darkModules(const TCodewords& message) {
    static constexpr uint8_t Swapped[8] = {0, 1, 2, 3, 0, 2, 1, 3}; // bits as they are, swapped
    const GridPlacement& grid = gridPlacement();
    std::array<uint32_t, 33> dark = grid.fixed;
    if (message.size() < 144)
        return dark;
    const int32_t* codewords = message.data();
    // The moves go row by row, so each row's modules gather in a register.
    const GridPlacement::Move* m = grid.moves.data();
    const GridPlacement::Move* const end = m + grid.moves.size();
    while (m != end) {
        const uint8_t row = m->row;
        uint32_t bits = 0;
        for (; m != end && m->row == row; ++m)
            bits |= uint32_t(Swapped[4 * m->swap + ((codewords[m->codeword] >> m->from) & m->mask)])
                    << m->to;
        dark[row] |= bits;
    }
    return dark;
}

} // namespace

barcode::MonoRaster MaxiDraw(const MaxiInput& input, int resolutionX) {
    std::optional<THexagon> geometry = MaxiGeometryFor(resolutionX);
    if (!geometry)
        throw EVantuError("TMaxiCode", "no symbol geometry for this resolution");
    const TCodewords message = MaxiMessage(input);
    std::optional<Stamp> own;
    const Stamp* stamp = commonStamp(geometry->Class);
    if (!stamp)
        stamp = &own.emplace(makeStamp(*geometry));
    const THexagon& h = stamp->geometry;

    const std::array<uint32_t, 33> dark = darkModules(message);
    if (stamp->rows) {
        // Every byte is written.
        barcode::MonoRaster raster(h.RasterWidth, h.RasterHeight, barcode::MonoRaster::Uncleared);
        stamp->rows->draw(raster, dark);
        return raster;
    }
    barcode::MonoRaster raster(h.RasterWidth, h.RasterHeight);
    stamp->bullseye.copyTo(raster);
    const HexagonStamp hexagon(stamp->spans);
    for (int row = 0; row < 33; ++row)
        for (int col = 0; col < 30; ++col)
            if (dark[size_t(row)] & (uint32_t(1) << (29 - col)))
                hexagon.draw(raster, col * h.Width + h.Width / 2 + (row % 2 ? h.Width / 2 : 0),
                             h.Height / 2 + row * h.Pitch);
    return raster;
}

} // namespace vantu::matrixcode
