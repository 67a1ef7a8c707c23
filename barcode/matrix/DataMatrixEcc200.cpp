#include "barcode/matrix/DataMatrix.h"

#include "platform/error/EVantuError.h"

#include <algorithm>
#include <array>

namespace vantu::matrixcode {

namespace {

const Ecc200Size kSizes[] = {
    {10, 3, 5, 1, 1},      {12, 5, 7, 1, 1},       {14, 8, 10, 1, 1},      {16, 12, 12, 1, 1},
    {18, 18, 14, 1, 1},    {20, 22, 18, 1, 1},     {22, 30, 20, 1, 1},     {24, 36, 24, 1, 1},
    {26, 44, 28, 1, 1},    {32, 62, 36, 1, 2},     {36, 86, 42, 1, 2},     {40, 114, 48, 1, 2},
    {44, 144, 56, 1, 2},   {48, 174, 68, 1, 2},    {52, 204, 84, 2, 2},    {64, 280, 112, 2, 4},
    {72, 368, 144, 4, 4},  {80, 456, 192, 4, 4},   {88, 576, 224, 4, 4},   {96, 696, 272, 4, 4},
    {104, 816, 336, 6, 4}, {120, 1050, 408, 6, 6}, {132, 1304, 496, 8, 6}, {144, 1558, 620, 10, 6},
};

constexpr int kLatchC40 = 230, kLatchBase256 = 231, kLatchX12 = 238, kLatchText = 239,
              kLatchEdifact = 240, kUnlatch = 254, kUpperShift = 235, kPad = 129;

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}
bool isUpper(int c) {
    return c >= 'A' && c <= 'Z';
}
bool isLower(int c) {
    return c >= 'a' && c <= 'z';
}
bool isX12(int c) {
    return c == 13 || c == '*' || c == '>' || c == ' ' || isDigit(c) || isUpper(c);
}
bool isEdifact(int c) {
    return c >= 32 && c <= 94;
}

// Free data codewords of the smallest symbol that holds `needed` codewords.
int capacityLeft(size_t written, size_t needed) {
    const Ecc200Size* size = Ecc200SizeFor(int(needed > written ? needed : written));
    return size ? size->DataCodewords - int(written) : 0;
}

// Values of one character in C40 (text false) or Text (text true).
void c40Values(int c, bool text, std::vector<int>& out) {
    if (c >= 128) {
        out.push_back(1);
        out.push_back(30);
        c -= 128;
    }
    int lowerOrUpper = text ? isLower(c) : isUpper(c);
    if (c == ' ')
        out.push_back(3);
    else if (isDigit(c))
        out.push_back(c - '0' + 4);
    else if (lowerOrUpper)
        out.push_back(c - (text ? 'a' : 'A') + 14);
    else if (c < 32)
        out.insert(out.end(), {0, c});
    else if (c <= 47)
        out.insert(out.end(), {1, c - 33});
    else if (c <= 64)
        out.insert(out.end(), {1, c - 58 + 15});
    else if (c <= 95 && !(c >= 'A' && c <= 'Z'))
        out.insert(out.end(), {1, c - 91 + 22});
    else
        out.insert(out.end(), {2, c - 96 + (c >= 'A' && c <= 'Z' ? 32 : 0)});
}

int x12Value(int c) {
    if (c == 13)
        return 0;
    if (c == '*')
        return 1;
    if (c == '>')
        return 2;
    if (c == ' ')
        return 3;
    if (isDigit(c))
        return c - '0' + 4;
    return c - 'A' + 14;
}

void asciiChar(const std::string& s, size_t& i, TCodewords& out) {
    int c = uint8_t(s[i]);
    if (isDigit(c) && i + 1 < s.size() && isDigit(uint8_t(s[i + 1]))) {
        out.push_back(130 + (c - '0') * 10 + (uint8_t(s[i + 1]) - '0'));
        i += 2;
        return;
    }
    if (c >= 128) {
        out.push_back(kUpperShift);
        out.push_back(c - 127);
    } else {
        out.push_back(c + 1);
    }
    ++i;
}

int latchFor(Ecc200Mode mode) {
    switch (mode) {
    case Ecc200Mode::C40:
        return kLatchC40;
    case Ecc200Mode::Text:
        return kLatchText;
    case Ecc200Mode::X12:
        return kLatchX12;
    case Ecc200Mode::Edifact:
        return kLatchEdifact;
    default:
        return kLatchBase256;
    }
}

bool encodable(Ecc200Mode mode, int c) {
    switch (mode) {
    case Ecc200Mode::X12:
        return isX12(c);
    case Ecc200Mode::Edifact:
        return isEdifact(c);
    default:
        return true;
    }
}

class Encoder {
public:
    explicit Encoder(const std::string& data) : s(data) {}

    // Readers leave EDIFACT by themselves when at most two codewords of the symbol remain,
    // so an unlatch written in the middle of the data needs three places from where it
    // stands; this is the data capacity that asks for.
    size_t minimumCapacity = 0;

    TCodewords run() {
        while (i < s.size()) {
            switch (mode) {
            case Ecc200Mode::Ascii:
                asciiStep();
                break;
            case Ecc200Mode::C40:
            case Ecc200Mode::Text:
            case Ecc200Mode::X12:
                tripletStep();
                break;
            case Ecc200Mode::Edifact:
                edifactStep();
                break;
            case Ecc200Mode::Base256:
                base256Step();
                break;
            }
        }
        if (mode == Ecc200Mode::C40 || mode == Ecc200Mode::Text || mode == Ecc200Mode::X12)
            leaveTriplets(true);
        else if (mode == Ecc200Mode::Edifact)
            leaveEdifact(true);
        return out;
    }

private:
    void asciiStep() {
        int c = uint8_t(s[i]);
        if (isDigit(c) && i + 1 < s.size() && isDigit(uint8_t(s[i + 1]))) {
            asciiChar(s, i, out);
            return;
        }
        Ecc200Mode next = Ecc200LookAhead(s, i, Ecc200Mode::Ascii);
        if (next == Ecc200Mode::Ascii || !encodable(next, c)) {
            asciiChar(s, i, out);
            return;
        }
        latched = {i, out.size()};
        out.push_back(latchFor(next));
        mode = next;
        pending.clear();
        quad.clear();
    }

    // Leaving a mode before it has taken a character would bring the look-ahead back to the
    // same place, which chooses the same mode again, for ever. Then the latch is taken back
    // and the character goes out in ASCII; true when that happened.
    bool withdrawLatch(size_t resumeAt) {
        if (resumeAt != latched.position)
            return false;
        out.resize(latched.codewords);
        mode = Ecc200Mode::Ascii;
        i = resumeAt;
        asciiChar(s, i, out);
        return true;
    }

    // C40, Text and X12: characters since the last complete triplet wait in `pending`.
    void tripletStep() {
        int c = uint8_t(s[i]);
        if (pending.empty()) {
            Ecc200Mode next = Ecc200LookAhead(s, i, mode);
            if (next != mode) {
                leaveTriplets(false);
                return;
            }
        }
        if (!encodable(mode, c)) {
            leaveTriplets(false);
            return;
        }
        Pending p{i, {}};
        if (mode == Ecc200Mode::X12)
            p.values.push_back(x12Value(c));
        else
            c40Values(c, mode == Ecc200Mode::Text, p.values);
        pending.push_back(p);
        ++i;
        size_t count = 0;
        for (const Pending& q : pending)
            count += q.values.size();
        if (count % 3 == 0)
            writePending(pending.size(), false);
    }

    void writePending(size_t chars, bool padWithShift) {
        std::vector<int> values;
        for (size_t k = 0; k < chars; ++k)
            values.insert(values.end(), pending[k].values.begin(), pending[k].values.end());
        if (padWithShift && values.size() % 3 == 2)
            values.push_back(0);
        for (size_t k = 0; k + 2 < values.size(); k += 3) {
            int v = 1600 * values[k] + 40 * values[k + 1] + values[k + 2] + 1;
            out.push_back(v / 256);
            out.push_back(v % 256);
        }
        pending.erase(pending.begin(), pending.begin() + chars);
    }

    // Leaves C40, Text or X12: whole triplets stay, the characters of an unfinished one go
    // out in ASCII after the unlatch; C40 and Text may close two values with a Shift 1.
    void leaveTriplets(bool atEnd) {
        auto valueCount = [&](size_t chars) {
            size_t n = 0;
            for (size_t k = 0; k < chars; ++k)
                n += pending[k].values.size();
            return n;
        };
        size_t keep = pending.size();
        bool x12 = mode == Ecc200Mode::X12;
        while (keep > 0) {
            size_t rem = valueCount(keep) % 3;
            if (rem == 0 || (rem == 2 && !x12 && atEnd))
                break;
            --keep;
        }
        size_t resumeAt = keep < pending.size() ? pending[keep].position : i;
        if (!atEnd && keep == 0 && withdrawLatch(resumeAt)) {
            pending.clear();
            return;
        }
        writePending(keep, true);
        mode = Ecc200Mode::Ascii;
        size_t tail = pending.size();
        pending.clear();
        if (!atEnd) {
            out.push_back(kUnlatch);
            i = resumeAt;
            return;
        }
        if (tail == 0) {
            if (capacityLeft(out.size(), minimumCapacity) > 1)
                out.push_back(kUnlatch);
            return;
        }
        // A last lone character that fills the symbol needs no unlatch.
        TCodewords ascii;
        for (size_t k = resumeAt; k < s.size();)
            asciiChar(s, k, ascii);
        if (!(ascii.size() == 1 && capacityLeft(out.size(), minimumCapacity) == 1))
            out.push_back(kUnlatch);
        out.insert(out.end(), ascii.begin(), ascii.end());
        i = s.size();
    }

    void edifactStep() {
        int c = uint8_t(s[i]);
        if (quad.empty()) {
            Ecc200Mode next = Ecc200LookAhead(s, i, mode);
            if (next != mode) {
                leaveEdifact(false);
                return;
            }
        }
        if (!isEdifact(c)) {
            leaveEdifact(false);
            return;
        }
        quad.push_back(i);
        ++i;
        if (quad.size() == 4) {
            uint32_t bits = 0;
            for (size_t k : quad)
                bits = (bits << 6) | (uint8_t(s[k]) & 0x3F);
            out.push_back(int(bits >> 16) & 0xFF);
            out.push_back(int(bits >> 8) & 0xFF);
            out.push_back(int(bits) & 0xFF);
            quad.clear();
        }
    }

    // Leaves EDIFACT at a codeword boundary: the unlatch value alone makes 124; characters
    // of an unfinished quadruplet follow in ASCII.
    void leaveEdifact(bool atEnd) {
        size_t resumeAt = quad.empty() ? i : quad.front();
        size_t left = quad.size();
        quad.clear();
        if (!atEnd && withdrawLatch(resumeAt))
            return;
        mode = Ecc200Mode::Ascii;
        if (!atEnd) {
            minimumCapacity = std::max(minimumCapacity, out.size() + 3);
            out.push_back(124);
            i = resumeAt;
            return;
        }
        if (left == 0) {
            if (capacityLeft(out.size(), minimumCapacity) > 2)
                out.push_back(124);
            return;
        }
        // Readers return to ASCII by themselves when at most two codewords remain: the rest
        // goes without the unlatch when it fits there, and after it otherwise.
        TCodewords ascii;
        for (size_t k = resumeAt; k < s.size(); ++k)
            ascii.push_back(uint8_t(s[k]) + 1);
        int capacity = capacityLeft(out.size(), minimumCapacity);
        if (!(capacity <= 2 && int(ascii.size()) <= capacity))
            out.push_back(124);
        out.insert(out.end(), ascii.begin(), ascii.end());
        i = s.size();
    }

    void base256Step() {
        size_t start = i;
        do {
            ++i;
        } while (i < s.size() && Ecc200LookAhead(s, i, Ecc200Mode::Base256) == Ecc200Mode::Base256);
        size_t count = i - start;
        auto put = [&](int v) {
            int p = int(out.size()) + 1;
            int r = v + (149 * p) % 255 + 1;
            out.push_back(r >= 256 ? r - 256 : r);
        };
        if (count < 250) {
            put(int(count));
        } else {
            put(int(count / 250 + 249));
            put(int(count % 250));
        }
        for (size_t k = start; k < i; ++k)
            put(uint8_t(s[k]));
        mode = Ecc200Mode::Ascii;
    }

    struct Pending {
        size_t position;
        std::vector<int> values;
    };

    // Where the last latch was written: the data position and the codewords before it.
    struct Latch {
        size_t position = SIZE_MAX;
        size_t codewords = 0;
    };

    const std::string& s;
    size_t i = 0;
    Latch latched;
    Ecc200Mode mode = Ecc200Mode::Ascii;
    TCodewords out;
    std::vector<Pending> pending;
    std::vector<size_t> quad;
};

// Module placement on the mapping matrix: bit (8 - b) of codeword chr for the b-th bit.
class Placement {
public:
    Placement(int nrow, int ncol) : nrow(nrow), ncol(ncol), grid(size_t(nrow) * ncol, 0) {}

    // grid value: 0 unset, else chr * 10 + bit; 1 marks the fixed dark corner.
    std::vector<int> run() {
        int chr = 1, row = 4, col = 0;
        do {
            if (row == nrow && col == 0)
                corner1(chr++);
            if (row == nrow - 2 && col == 0 && ncol % 4)
                corner2(chr++);
            if (row == nrow - 2 && col == 0 && ncol % 8 == 4)
                corner3(chr++);
            if (row == nrow + 4 && col == 2 && !(ncol % 8))
                corner4(chr++);
            do {
                if (row < nrow && col >= 0 && !at(row, col))
                    utah(row, col, chr++);
                row -= 2;
                col += 2;
            } while (row >= 0 && col < ncol);
            row += 1;
            col += 3;
            do {
                if (row >= 0 && col < ncol && !at(row, col))
                    utah(row, col, chr++);
                row += 2;
                col -= 2;
            } while (row < nrow && col >= 0);
            row += 3;
            col += 1;
        } while (row < nrow || col < ncol);
        if (!at(nrow - 1, ncol - 1))
            at(nrow - 1, ncol - 1) = at(nrow - 2, ncol - 2) = 1;
        return grid;
    }

private:
    int& at(int r, int c) { return grid[size_t(r) * ncol + c]; }
    void module(int row, int col, int chr, int bit) {
        if (row < 0) {
            row += nrow;
            col += 4 - ((nrow + 4) % 8);
        }
        if (col < 0) {
            col += ncol;
            row += 4 - ((ncol + 4) % 8);
        }
        at(row, col) = 10 * chr + bit;
    }
    void utah(int row, int col, int chr) {
        module(row - 2, col - 2, chr, 1);
        module(row - 2, col - 1, chr, 2);
        module(row - 1, col - 2, chr, 3);
        module(row - 1, col - 1, chr, 4);
        module(row - 1, col, chr, 5);
        module(row, col - 2, chr, 6);
        module(row, col - 1, chr, 7);
        module(row, col, chr, 8);
    }
    void corner1(int chr) {
        module(nrow - 1, 0, chr, 1);
        module(nrow - 1, 1, chr, 2);
        module(nrow - 1, 2, chr, 3);
        module(0, ncol - 2, chr, 4);
        module(0, ncol - 1, chr, 5);
        module(1, ncol - 1, chr, 6);
        module(2, ncol - 1, chr, 7);
        module(3, ncol - 1, chr, 8);
    }
    void corner2(int chr) {
        module(nrow - 3, 0, chr, 1);
        module(nrow - 2, 0, chr, 2);
        module(nrow - 1, 0, chr, 3);
        module(0, ncol - 4, chr, 4);
        module(0, ncol - 3, chr, 5);
        module(0, ncol - 2, chr, 6);
        module(0, ncol - 1, chr, 7);
        module(1, ncol - 1, chr, 8);
    }
    void corner3(int chr) {
        module(nrow - 3, 0, chr, 1);
        module(nrow - 2, 0, chr, 2);
        module(nrow - 1, 0, chr, 3);
        module(0, ncol - 2, chr, 4);
        module(0, ncol - 1, chr, 5);
        module(1, ncol - 1, chr, 6);
        module(2, ncol - 1, chr, 7);
        module(3, ncol - 1, chr, 8);
    }
    void corner4(int chr) {
        module(nrow - 1, 0, chr, 1);
        module(nrow - 1, ncol - 1, chr, 2);
        module(0, ncol - 3, chr, 3);
        module(0, ncol - 2, chr, 4);
        module(0, ncol - 1, chr, 5);
        module(1, ncol - 3, chr, 6);
        module(1, ncol - 2, chr, 7);
        module(1, ncol - 1, chr, 8);
    }

    int nrow, ncol;
    std::vector<int> grid;
};

// Look-ahead counts in twelfths, so that thirds and quarters stay exact.
int ceil12(int v) {
    return (v + 11) / 12 * 12;
}

} // namespace

const Ecc200Size* Ecc200SizeFor(int count) {
    for (const Ecc200Size& size : kSizes)
        if (size.DataCodewords >= count)
            return &size;
    return nullptr;
}

Ecc200Mode Ecc200LookAhead(const std::string& s, size_t pos, Ecc200Mode mode) {
    enum { A, C, T, X, E, B };
    std::array<int, 6> n;
    if (mode == Ecc200Mode::Ascii)
        n = {0, 12, 12, 12, 12, 15};
    else
        n = {12, 24, 24, 24, 24, 27};
    n[int(mode)] = 0;
    auto below = [&](int value, int self, std::initializer_list<int> others) {
        for (int o : others)
            if (o != self && !(value < n[o]))
                return false;
        return true;
    };
    size_t processed = 0;
    for (size_t k = pos;; ++k) {
        if (k == s.size()) {
            for (int& v : n)
                v = ceil12(v);
            bool ascii = true;
            for (int o : {C, T, X, E, B})
                ascii = ascii && n[A] <= n[o];
            if (ascii)
                return Ecc200Mode::Ascii;
            if (below(n[B], B, {A, C, T, X, E}))
                return Ecc200Mode::Base256;
            if (below(n[E], E, {A, C, T, X, B}))
                return Ecc200Mode::Edifact;
            if (below(n[T], T, {A, C, X, E, B}))
                return Ecc200Mode::Text;
            if (below(n[X], X, {A, C, T, E, B}))
                return Ecc200Mode::X12;
            return Ecc200Mode::C40;
        }
        int c = uint8_t(s[k]);
        if (isDigit(c))
            n[A] += 6;
        else
            n[A] = ceil12(n[A]) + (c > 127 ? 24 : 12);
        bool basic = c == ' ' || isDigit(c);
        n[C] += basic || isUpper(c) ? 8 : c > 127 ? 32 : 16;
        n[T] += basic || isLower(c) ? 8 : c > 127 ? 32 : 16;
        n[X] += isX12(c) ? 8 : c > 127 ? 52 : 40;
        n[E] += isEdifact(c) ? 9 : c > 127 ? 51 : 39;
        n[B] += 12;
        if (++processed < 4)
            continue;
        bool ascii = true;
        for (int o : {C, T, X, E, B})
            ascii = ascii && n[A] + 12 <= n[o];
        if (ascii)
            return Ecc200Mode::Ascii;
        if (n[B] + 12 <= n[A] || below(n[B] + 12, B, {C, T, X, E}))
            return Ecc200Mode::Base256;
        if (below(n[E] + 12, E, {A, C, T, X, B}))
            return Ecc200Mode::Edifact;
        if (below(n[T] + 12, T, {A, C, X, E, B}))
            return Ecc200Mode::Text;
        if (below(n[X], X, {A, C, T, E, B}))
            return Ecc200Mode::X12;
        if (below(n[C] + 12, C, {A, B, E, T}) && n[C] <= n[X])
            return Ecc200Mode::C40;
    }
}

TCodewords Ecc200EncodeCodewords(const std::string& data, size_t* minimumCapacity) {
    Encoder encoder(data);
    TCodewords codewords = encoder.run();
    if (minimumCapacity)
        *minimumCapacity = std::max(encoder.minimumCapacity, codewords.size());
    return codewords;
}

TCodewords Ecc200Message(const std::string& data, const Ecc200Size*& size) {
    size_t needed = 0;
    TCodewords message = Ecc200EncodeCodewords(data, &needed);
    size = Ecc200SizeFor(int(needed));
    if (!size)
        throw EVantuError("TDataMatrix", "data too long for a symbol");
    if (int(message.size()) < size->DataCodewords)
        message.push_back(kPad);
    while (int(message.size()) < size->DataCodewords) {
        int p = int(message.size()) + 1;
        int v = kPad + (149 * p) % 253 + 1;
        message.push_back(v > 254 ? v - 254 : v);
    }
    const int blocks = size->Blocks;
    const int k = size->CheckCodewords / blocks;
    const std::vector<int> generator = BinaryGenerator(DataMatrixField(), k);
    message.resize(size_t(size->DataCodewords) + size->CheckCodewords, 0);
    for (int b = 0; b < blocks; ++b) {
        TCodewords blockData, check;
        for (int j = b; j < size->DataCodewords; j += blocks)
            blockData.push_back(message[j]);
        RSEncodeBinary(DataMatrixField(), blockData, check, k, generator);
        for (int j = 0; j < k; ++j)
            message[size_t(size->DataCodewords) + b + size_t(j) * blocks] = check[j];
    }
    return message;
}

std::optional<int> Ecc200Side(const std::string& data) {
    size_t needed = 0;
    Ecc200EncodeCodewords(data, &needed);
    const Ecc200Size* size = Ecc200SizeFor(int(needed));
    if (!size)
        return std::nullopt;
    return size->Side;
}

barcode::MonoRaster Ecc200Draw(const std::string& data) {
    const Ecc200Size* size = nullptr;
    const TCodewords message = Ecc200Message(data, size);
    const int side = size->Side, regions = size->RegionsAcross;
    const int regionSide = side / regions, dataSide = regionSide - 2;
    const int mapping = dataSide * regions;
    barcode::MonoRaster raster(side + 4, side + 4);
    for (int rr = 0; rr < regions; ++rr)
        for (int rc = 0; rc < regions; ++rc) {
            int x0 = 2 + rc * regionSide, y0 = 2 + rr * regionSide;
            for (int k = 0; k < regionSide; ++k) {
                raster.set(x0, y0 + k);                              // left: solid
                raster.set(x0 + k, y0 + regionSide - 1);             // bottom: solid
                raster.set(x0 + k, y0, k % 2 == 0);                  // top: alternating
                raster.set(x0 + regionSide - 1, y0 + k, k % 2 == 1); // right: alternating
            }
            raster.set(x0 + regionSide - 1, y0 + regionSide - 1);
            raster.set(x0, y0 + regionSide - 1);
        }
    const std::vector<int> grid = Placement(mapping, mapping).run();
    for (int r = 0; r < mapping; ++r)
        for (int c = 0; c < mapping; ++c) {
            int v = grid[size_t(r) * mapping + c];
            bool dark = v == 1;
            if (v >= 10) {
                int chr = v / 10, bit = v % 10;
                dark = (message[chr - 1] >> (8 - bit)) & 1;
            }
            if (dark)
                raster.set(2 + (c / dataSide) * regionSide + 1 + c % dataSide,
                           2 + (r / dataSide) * regionSide + 1 + r % dataSide);
        }
    return raster;
}

} // namespace vantu::matrixcode
