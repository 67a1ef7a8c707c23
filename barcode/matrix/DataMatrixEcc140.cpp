/*
 * Builds the bit stream of an ECC 000 to 140 symbol and finds the side of the square that holds
 * it. EncodeBits picks the densest format for the text, then joins format id, CRC, length and
 * packed characters. Above level 0 that string goes through a convolutional coder, and the level's
 * header is put in front uncoded. Bits travel as strings of '0' and '1' throughout, and the
 * validity test runs the same encoding to measure its length.
 */
#include "barcode/matrix/DataMatrixEcc140.h"

#include "barcode/matrix/DataMatrixEcc140Tables.h"

#include "platform/error/EVantuError.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace vantu::matrixcode {

namespace {

bool isDigit(uint8_t c) {
    return c >= '0' && c <= '9';
}
bool isUpper(uint8_t c) {
    return c >= 'A' && c <= 'Z';
}

// Space is 0, letters are 1 to 26 and digits 27 to 36. The default stands for '/' only because
// Ecc140ChooseFormat has already ruled out other characters.
int base41Value(uint8_t c) {
    if (c == ' ')
        return 0;
    if (isUpper(c))
        return c - 'A' + 1;
    if (isDigit(c))
        return c - '0' + 27;
    switch (c) {
    case '.':
        return 37;
    case ',':
        return 38;
    case '-':
        return 39;
    default:
        return 40; // '/'
    }
}

// Lowest bit first: 6 in four bits becomes "0110".
void putBits(std::string& out, uint32_t value, int count) {
    for (int k = 0; k < count; ++k)
        out.push_back((value >> k) & 1 ? '1' : '0');
}

// Base-b packing: full groups of g characters in `full` bits, remainders in rest[r - 1].
void packBase(std::string& out, const std::vector<int>& values, int base, int group, int full,
              const std::vector<int>& rest) {
    // The first character of a group has the lowest weight. In base 11 the text "12" has values 2
    // and 3, so 2 + 3 * 11 = 35 goes out in rest[1] = 7 bits. A full group must fit its width:
    // 11^6 = 1771561 is below 2^21. rest needs group - 1 entries.
    for (size_t i = 0; i < values.size(); i += group) {
        size_t count = std::min<size_t>(group, values.size() - i);
        uint32_t number = 0, weight = 1;
        for (size_t k = 0; k < count; ++k, weight *= base)
            number += uint32_t(values[i + k]) * weight;
        putBits(out, number, count == size_t(group) ? full : rest[count - 1]);
    }
}

} // namespace

// Bitwise CRC starting from zero, taking the low bit of each byte first. The prefix is text made
// of '0' and '1' and is fed before the data, so the format also affects the result.
uint16_t Ecc140Crc(const char* prefix, const std::string& data) {
    uint16_t value = 0;
    auto feed = [&](int bit) {
        bool x = ((value ^ bit) & 1) != 0;
        value >>= 1;
        if (x)
            value ^= 0x8408;
    };
    for (const char* p = prefix; *p; ++p)
        feed(*p - '0');
    for (char ch : data)
        for (int k = 0; k < 8; ++k)
            feed((uint8_t(ch) >> k) & 1);
    return value;
}

namespace {

// Convolutional coder: per step `in` input bits, outputs given as the inputs and register
// taps they XOR, then the register shifts inside its groups and takes the inputs on top.
struct Output {
    std::vector<int> inputs;
    std::vector<int> taps;
};

// The lists must agree: tops has one entry per input, and each entry is the last bit of a group,
// the place the shift leaves free.
struct Coder {
    int in;
    std::vector<Output> outputs;
    std::vector<std::pair<int, int>> groups; // first and last register bit of each group
    std::vector<int> tops;                   // register bit taking input k
};

// Rates are 3 bits in to 4 out at level 50, 2 to 3 at 80, 1 to 2 at 100 and 1 to 4 at 140.
const Coder& coderFor(int level) {
    static const Coder c050{3,
                            {{{0}, {0, 1, 2, 3}},
                             {{1}, {3, 5, 6, 7}},
                             {{2}, {2, 5, 6, 7, 8}},
                             {{0, 1, 2}, {0, 2, 4, 5, 8}}},
                            {{0, 2}, {3, 5}, {6, 8}},
                            {8, 5, 2}};
    static const Coder c080{2,
                            {{{0}, {0, 3, 4, 8, 11, 14, 15, 16, 18, 20}},
                             {{1}, {2, 3, 5, 8, 11, 12, 13, 16, 17, 20}},
                             {{0, 1}, {0, 2, 4, 7, 9, 10, 14, 15, 16}}},
                            {{0, 10}, {11, 20}},
                            {20, 10}};
    static const Coder c100{1,
                            {{{0}, {0, 5, 6, 7, 8, 9, 10, 13}}, {{0}, {0, 1, 2, 4, 9, 11, 12, 14}}},
                            {{0, 14}},
                            {14}};
    static const Coder c140{1,
                            {{{0}, {0, 1, 3, 6, 9}},
                             {{0}, {0, 2, 3, 4, 5, 6, 9, 10}},
                             {{0}, {0, 1, 2, 4, 6, 8, 9, 11, 12}},
                             {{0}, {0, 1, 2, 3, 4, 6, 8, 9, 11, 12}}},
                            {{0, 12}},
                            {12}};
    switch (level) {
    case 50:
        return c050;
    case 80:
        return c080;
    case 100:
        return c100;
    default:
        return c140;
    }
}

// Level 0 has a header of 7 bits, the others 19, which counts towards the symbol size.
const char* headerFor(int level) {
    switch (level) {
    case 0:
        return "0111111";
    case 50:
        return "0111000000000111000";
    case 80:
        return "0111000000111000111";
    case 100:
        return "0111000000111111111";
    default:
        return "0111000111000111111";
    }
}

} // namespace

std::string Ecc140Convolve(std::string bits, int level) {
    if (level == 0 || !IsEcc140Level(level))
        throw EVantuError("TDataMatrix", "no convolutional code at this level");
    // Zeros at the end push the last data bits right through the register, so it finishes empty.
    // The padding also makes the length a multiple of the step size, as the loop below would drop
    // a partial step. At level 80, 30 bits get 22 zeros and 31 bits get 21, both reaching 52.
    switch (level) {
    case 50:
        while (bits.size() % 3)
            bits.push_back('0');
        bits.append(9, '0');
        break;
    case 80:
        bits.append(bits.size() % 2 ? 21 : 22, '0');
        break;
    case 100:
        bits.append(15, '0');
        break;
    default:
        bits.append(13, '0');
        break;
    }
    const Coder& coder = coderFor(level);
    // 21 bits fit the longest register, that of level 80.
    int registerBits[21] = {};
    std::string out;
    for (size_t i = 0; i + coder.in <= bits.size(); i += coder.in) {
        int b[3] = {};
        for (int k = 0; k < coder.in; ++k)
            b[k] = bits[i + k] - '0';
        // Outputs are taken before the shift, so the taps see only earlier steps and the current
        // inputs come in through b.
        for (const Output& o : coder.outputs) {
            int v = 0;
            for (int k : o.inputs)
                v ^= b[k];
            for (int t : o.taps)
                v ^= registerBits[t];
            out.push_back(v ? '1' : '0');
        }
        for (auto [first, last] : coder.groups)
            for (int r = first; r < last; ++r)
                registerBits[r] = registerBits[r + 1];
        for (int k = 0; k < coder.in; ++k)
            registerBits[coder.tops[k]] = b[k];
    }
    return out;
}

bool IsEcc140Level(int level) {
    return level == 0 || level == 50 || level == 80 || level == 100 || level == 140;
}

// Tests run from fewest bits per character to most, so the first match is the most compact. Empty
// or all-space text passes the first test and becomes Base11.
Ecc140Format Ecc140ChooseFormat(const std::string& data) {
    auto all = [&](auto test) {
        for (char ch : data)
            if (!test(uint8_t(ch)))
                return false;
        return true;
    };
    if (all([](uint8_t c) { return c == ' ' || isDigit(c); }))
        return Ecc140Format::Base11;
    if (all([](uint8_t c) { return c == ' ' || isUpper(c); }))
        return Ecc140Format::Base27;
    if (all([](uint8_t c) {
            return c == ' ' || isDigit(c) || isUpper(c) || c == ',' || c == '-' || c == '.' ||
                   c == '/';
        }))
        return Ecc140Format::Base41;
    if (all([](uint8_t c) { return c < 128; }))
        return Ecc140Format::Ascii;
    return Ecc140Format::EightBit;
}

std::string EncodeBits(const std::string& data, int level) {
    if (!IsEcc140Level(level))
        throw EVantuError("TDataMatrix", "not an ECC 000 to 140 level");
    // The length field below has 9 bits, so 511 is the largest count it can carry.
    if (data.size() > 511)
        throw EVantuError("TDataMatrix", "more characters than the count holds");
    const Ecc140Format format = Ecc140ChooseFormat(data);
    // Both tables are indexed by the format's numeric value and must keep the order of the enum. A
    // prefix is the id plus one, written low bit first: "00100" is 4 and its prefix "1010..." is
    // 5.
    static const char* const ids[] = {"00000", "00001", "00010", "00100", "00101"};
    static const char* const crcPrefixes[] = {"1000000000000000", "0100000000000000",
                                              "1100000000000000", "1010000000000000",
                                              "0110000000000000"};
    const int f = int(format);
    std::string bits = ids[f];
    // The CRC covers the original bytes, not the packed values.
    putBits(bits, Ecc140Crc(crcPrefixes[f], data), 16);
    putBits(bits, uint32_t(data.size()), 9);
    std::vector<int> values;
    for (char ch : data) {
        uint8_t c = uint8_t(ch);
        switch (format) {
        case Ecc140Format::Base11:
            values.push_back(c == ' ' ? 0 : c - '0' + 1);
            break;
        case Ecc140Format::Base27:
            values.push_back(c == ' ' ? 0 : c - 'A' + 1);
            break;
        case Ecc140Format::Base41:
            values.push_back(base41Value(c));
            break;
        case Ecc140Format::Ascii:
            putBits(bits, c, 7);
            break;
        case Ecc140Format::EightBit:
            putBits(bits, c, 8);
            break;
        }
    }
    if (format == Ecc140Format::Base11)
        packBase(bits, values, 11, 6, 21, {4, 7, 11, 14, 18});
    else if (format == Ecc140Format::Base27)
        packBase(bits, values, 27, 5, 24, {5, 10, 15, 20});
    else if (format == Ecc140Format::Base41)
        packBase(bits, values, 41, 4, 22, {6, 11, 17});
    // Empty data at level 50 has 5 + 16 + 9 = 30 bits; 9 zeros make 13 steps and 52 output bits,
    // 71 with the header.
    if (level != 0)
        bits = Ecc140Convolve(bits, level);
    return headerFor(level) + bits;
}

// Smallest odd n whose square is greater than length, so at least one module stays over. 48 bits
// give 7, while 49 bits already need 9.
int Ecc140RegionSide(size_t length) {
    int n = int(std::sqrt(double(length))) + 1;
    while (size_t(n - 1) * size_t(n - 1) > length) // guard the square root's rounding
        --n;
    while (size_t(n) * size_t(n) <= length)
        ++n;
    if (n % 2 == 0)
        ++n;
    return n;
}

// The level and length checks come first because EncodeBits throws on either, and here the answer
// must be false.
bool Ecc140IsValid(const std::string& data, int level) {
    if (!IsEcc140Level(level) || data.size() > 511)
        return false;
    return Ecc140RegionSide(EncodeBits(data, level).size()) <= kEcc140MaxSide;
}

} // namespace vantu::matrixcode
