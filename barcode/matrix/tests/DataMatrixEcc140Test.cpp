// Data Matrix ECC 000 to 140: encoding, the convolutional codes, the fixed data of the
// symbology and the drawing.

#include "barcode/matrix/DataMatrixEcc140.h"
#include "barcode/matrix/DataMatrixEcc140Tables.h"
#include "barcode/matrix/Matrixcode.h"

#include "SymbolReader.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>

using namespace vantu::matrixcode;
using namespace vantu::matrixcode::testing;

namespace {

std::string Sha256(const void* data, size_t size) {
    return QCryptographicHash::hash(QByteArrayView(static_cast<const char*>(data), qsizetype(size)),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

bool Dark(const TMonoBitmap* bitmap, int x, int y) {
    return bitmap->Bits[size_t(y) * size_t(bitmap->Stride) + size_t(x / 8)] & (0x80 >> (x % 8));
}

} // namespace

TEST(Ecc140Test, FormatChoice) {
    EXPECT_EQ(Ecc140ChooseFormat("123 456"), Ecc140Format::Base11);
    EXPECT_EQ(Ecc140ChooseFormat("ABC"), Ecc140Format::Base27);
    EXPECT_EQ(Ecc140ChooseFormat("A-B"), Ecc140Format::Base41);
    EXPECT_EQ(Ecc140ChooseFormat("abc"), Ecc140Format::Ascii);
    EXPECT_EQ(Ecc140ChooseFormat("ABC\xE9"), Ecc140Format::EightBit);
}

TEST(Ecc140Test, CrcIsTheReflectedCcittCrc) {
    // Without a format prefix this is the common CRC-16/KERMIT; its check value.
    EXPECT_EQ(Ecc140Crc("", "123456789"), 0x2189);
    EXPECT_EQ(Ecc140Crc("", ""), 0);
}

TEST(Ecc140Test, BitCountsAndRegionSizes) {
    EXPECT_EQ(Ecc140RegionSide(48), 7);
    EXPECT_EQ(Ecc140RegionSide(49), 9);
    EXPECT_EQ(Ecc140RegionSide(2208), 47);
    EXPECT_EQ(Ecc140RegionSide(2209), 49);
    // Header 7, format 5, CRC 16, count 9, then the packed data.
    struct Case {
        std::string data;
        size_t dataBits;
    } cases[] = {
        {"", 0},          {"123456", 21}, {"1234567", 25},    {"ABC", 15},
        {"ABCDEF", 29},   {"A-B", 17},    {"A-B/C", 28},      {"abc", 21},
        {"\xE9\xE8", 16}, {"12345 ", 21}, {"ABCDEFGHIJ", 48},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeBits(c.data, 0).size(), 7 + 30 + c.dataBits) << c.data;
    // Convolutional levels: their header, then the coded bits of the padded input.
    const size_t in = 30 + 15; // "ABC"
    EXPECT_EQ(EncodeBits("ABC", 50).size(), 19 + (in + 9) / 3 * 4);
    EXPECT_EQ(EncodeBits("ABC", 80).size(), 19 + (in + 21) / 2 * 3);
    EXPECT_EQ(EncodeBits("ABC", 100).size(), 19 + (in + 15) * 2);
    EXPECT_EQ(EncodeBits("ABC", 140).size(), 19 + (in + 13) * 4);
    EXPECT_EQ(EncodeBits("ABC", 140).substr(0, 19), "0111000111000111111");
}

TEST(Ecc140Test, ValidityAndSize) {
    // 511 characters fit the count; ASCII at 7 bits each reaches the largest region first.
    EXPECT_TRUE(Ecc140IsValid(std::string(300, '1'), 0));
    EXPECT_FALSE(Ecc140IsValid(std::string(512, '1'), 0));
    EXPECT_FALSE(Ecc140IsValid(std::string(320, 'a'), 0)) << "7 × 320 bits need a 49 region";
    EXPECT_TRUE(Ecc140IsValid(std::string(310, 'a'), 0));
    EXPECT_FALSE(Ecc140IsValid(std::string(200, 'a'), 140));
    EXPECT_TRUE(IsValidMATRIX("ABC", 0));
    TMatrixPoint size{0, 0};
    GetMATRIXSize("ABC", 0, &size);
    EXPECT_EQ(size.X, 9 + 6); // 52 bits: a 9 × 9 region
    EXPECT_EQ(size.Y, 9 + 6);
}

// The placement of the standard for every region size, as published with its self-check
// (each table as n × n little-endian 16-bit entries), and the master random bit stream.
TEST(Ecc140TablesTest, PlacementTablesAndRandomStreamMatchTheirHashes) {
    const std::pair<int, const char*> expected[] = {
        {7, "8bb16c731fce61fde20b3b46e005d6a7dcc2656937380adb38cbe31f1d663942"},
        {9, "3de84ced51d0f326475add895184f57398ba67c10a30e67923071caa3d7d132f"},
        {11, "4b75790ea3330dc6375fb97c777dce8a618818948ea1b9995239dd19e072f435"},
        {13, "7060d0bea8653172cc510c41dce6ee72d0d8a7a58231438790a3db295526eafe"},
        {15, "6adae2f52e7ad84d1b9bec2b2e78f7a97d27c8e47d26207b77a0719c82411909"},
        {17, "84a4433ed5bc1d681bdec4586fef41f2d92f7c4de1ca30cdeaccfccba360e165"},
        {19, "717a1f2c8f4d63ca06d6880f7f8b721d8c7beeafa4820d9838532288edbcd90a"},
        {21, "f9248731e3f3e99485acabc1edf60a8d23fdaf9d573d31e568daf146bb2c812b"},
        {23, "619a0b1d8138009ce1648cdf21e28546f01416137d3e3998c5c4398825b5a485"},
        {25, "c5d98483945bb865f5397a107591dca9716839405ad220e883728362ef30e34c"},
        {27, "7ab9411d2aaa358572292a7634efc70acaa116c3120e2d6c518b15d65d7140ec"},
        {29, "f727c72838a3f07552e900973cd18180d21bc453e8ac6ce06bd24b79c8d01d96"},
        {31, "b7fe7e7026bf59725e63e894553385b1cf8d0327107efe908b1670a42b42ce01"},
        {33, "c9fdee30c76037956ee5dcb798d8585cb6e11801dfaa638d981003a0b1719c2c"},
        {35, "5628fac0d902d902cd08a6c0619113fb0896209d368ff674ae009c2c220f92a8"},
        {37, "7a88f168d9019c6d70f8a5d325305987bfcafd9378239e2737267d3a61029015"},
        {39, "7376079de27d1f27cdf340e5bab18ed6643f2026dc5baa6c4badf720afd35192"},
        {41, "c53a0e6b17f8ea3a70a50ae221d642bd5d08b2f3f8c151506674e4d0cb6f2d95"},
        {43, "f2328d5e24c57191aa6ed40f4e3cf93f7a3d5e924a19e71fd47115737cb30651"},
        {45, "361f2d52f29375bd895e84ae8384a9f692199328fca12a92be2cc10fd7a18a95"},
        {47, "460878e787e0832137195b6a61a6b0980916a1ea9b866321a945452cb77f7204"},
    };
    for (const auto& [side, hash] : expected) {
        const std::vector<uint16_t>& table = Ecc140Placement(side);
        ASSERT_EQ(table.size(), size_t(side * side)) << side;
        std::string bytes;
        for (uint16_t entry : table) {
            bytes.push_back(char(entry & 0xFF));
            bytes.push_back(char(entry >> 8));
        }
        EXPECT_EQ(Sha256(bytes.data(), bytes.size()), hash) << "X" << side;
        EXPECT_EQ(&Ecc140Placement(side), &table) << "built once";
    }
    for (int side : {5, 8, 49})
        EXPECT_THROW(Ecc140Placement(side), std::exception) << side;

    const std::span<const uint8_t> stream = Ecc140RandomStream();
    ASSERT_EQ(stream.size(), 277u);
    EXPECT_EQ(Sha256(stream.data(), stream.size()),
              "1b1c7da9bc171c2897a2db46c94347e88fb42373d2c9bcadf59797611bbe4833");
}

namespace {

// The convolutional codes as generators: output j of a step is the XOR of input i of the
// steps `delay` steps back, for every delay listed (0: the step's own input). Worked out by
// hand from the register tables, a register bit that holds input i from d steps back giving
// the delay d.
struct Generator {
    int level;
    int inputs;
    size_t flush; // zero bits after the input (ECC 050: after its filling to whole steps)
    std::vector<std::vector<std::vector<int>>> outputs; // [output][input] -> delays
};

const Generator kGenerators[] = {
    {50,
     3,
     9,
     {{{0}, {3}, {1, 2, 3}},
      {{2, 3}, {0, 1, 3}, {}},
      {{1, 2, 3}, {1}, {0, 1}},
      {{0, 1}, {0, 1, 2}, {0, 1, 3}}}},
    {80,
     2,
     22,
     {{{0, 1, 3, 5, 6, 7, 10}, {3, 7, 8, 11}},
      {{1, 4, 5, 8, 9, 10}, {0, 3, 6, 8, 9}},
      {{0, 5, 6, 7}, {0, 1, 2, 4, 7, 9, 11}}}},
    {100, 1, 15, {{{0, 2, 5, 6, 7, 8, 9, 10, 15}}, {{0, 1, 3, 4, 6, 11, 13, 14, 15}}}},
    {140,
     1,
     13,
     {{{0, 4, 7, 10, 12, 13}},
      {{0, 3, 4, 7, 8, 9, 10, 11, 13}},
      {{0, 1, 2, 4, 5, 7, 9, 11, 12, 13}},
      {{0, 1, 2, 4, 5, 7, 9, 10, 11, 12, 13}}}},
};

std::string Reference(const Generator& g, std::string bits) {
    size_t flush = g.flush;
    if (g.level == 50)
        flush += (3 - bits.size() % 3) % 3;
    if (g.level == 80 && bits.size() % 2)
        flush = 21;
    bits.append(flush, '0');
    std::string out;
    const int steps = int(bits.size()) / g.inputs;
    for (int t = 0; t < steps; ++t)
        for (const auto& output : g.outputs) {
            int v = 0;
            for (int i = 0; i < g.inputs; ++i)
                for (int d : output[size_t(i)])
                    if (t - d >= 0)
                        v ^= bits[size_t((t - d) * g.inputs + i)] - '0';
            out.push_back(char('0' + v));
        }
    return out;
}

} // namespace

// The coded bits themselves, against the generator form: single bits show each output's
// taps, random strings of every length remainder show the order of the outputs and inputs.
TEST(Ecc140Test, ConvolutionalCodesByContent) {
    std::mt19937 random(140);
    for (const Generator& g : kGenerators) {
        std::vector<std::string> inputs = {"1", "01", "001", "0001", "1011", ""};
        for (int length : {1, 2, 3, 4, 5, 37, 38, 39, 40, 301}) {
            std::string bits;
            for (int k = 0; k < length; ++k)
                bits.push_back(char('0' + random() % 2));
            inputs.push_back(bits);
        }
        for (const std::string& bits : inputs)
            EXPECT_EQ(Ecc140Convolve(bits, g.level), Reference(g, bits))
                << "ECC " << g.level << " of " << bits;
        // The level's bit string is its header and the code of the ECC 000 string.
        for (const char* data : {"AB12-X", "Vantu 2026", "\xE9t\xE9"}) {
            const std::string plain = EncodeBits(data, 0).substr(7);
            const std::string coded = EncodeBits(data, g.level);
            EXPECT_EQ(coded.substr(19), Reference(g, plain)) << "ECC " << g.level << " " << data;
        }
    }
    EXPECT_THROW(Ecc140Convolve("1", 0), std::exception);
}

// What is valid draws, at every length up to the first refused one, for each level and
// format; each drawn symbol carries its bit string, read back through the placement and the
// random stream, in the symbol size the size query gives.
TEST(Ecc140Test, ValidSymbolsDrawTheirBits) {
    const std::span<const uint8_t> random = Ecc140RandomStream();
    std::set<int> sides;
    for (int level : {0, 50, 80, 100, 140})
        for (char ch : {'7', 'Q', '/', 'q', '\xE9'}) {
            bool refused = false;
            for (size_t length = 0; length <= 512 && !refused; ++length) {
                const std::string data(length, ch);
                const bool valid = IsValidMATRIX(data.c_str(), uint8_t(level)) != 0;
                TMonoBitmap* bitmap = GetMATRIXPattern(data.c_str(), uint8_t(level));
                TMatrixPoint size{-1, -1};
                GetMATRIXSize(data.c_str(), uint8_t(level), &size);
                ASSERT_EQ(valid, bitmap != nullptr) << level << " " << ch << " x " << length;
                if (!valid) {
                    EXPECT_EQ(size.X, -1);
                    // The last valid length filled the largest region or the count.
                    const std::string last(length - 1, ch);
                    EXPECT_TRUE(length == 512 ||
                                Ecc140RegionSide(EncodeBits(last, level).size()) == 47)
                        << level << " " << ch << " x " << length;
                    refused = true;
                    continue;
                }
                const std::string bits = EncodeBits(data, level);
                const int n = Ecc140RegionSide(bits.size());
                sides.insert(n);
                ASSERT_EQ(bitmap->Width, n + 6);
                ASSERT_EQ(bitmap->Height, n + 6);
                EXPECT_EQ(size.X, n + 6);
                EXPECT_EQ(size.Y, n + 6);
                const std::vector<uint16_t>& placement = Ecc140Placement(n);
                std::string shown(size_t(n * n), '0');
                for (int k = 0; k < n * n; ++k) {
                    const size_t bit = placement[size_t(k)];
                    const bool dark = Dark(bitmap, 3 + k % n, 3 + k / n);
                    shown[bit] = dark != Ecc140RandomBit(random, bit) ? '1' : '0';
                }
                EXPECT_EQ(shown, bits + std::string(size_t(n * n) - bits.size(), '0'))
                    << level << " " << ch << " x " << length;
                FreeMonoBitmap(bitmap);
            }
            EXPECT_TRUE(refused) << level << " " << ch;
        }
    // Every region size was drawn.
    EXPECT_EQ(sides.size(), 21u);
}

// Finder and quiet zone: solid left and bottom edges, alternating top and right edges dark
// at the corners, two white modules around.
TEST(Ecc140Test, FinderPatternOfEverySize) {
    std::set<int> seen;
    for (size_t length = 0; length <= 271; ++length) {
        const std::string data(length, '\xE9');
        const int n = Ecc140RegionSide(EncodeBits(data, 0).size());
        if (!seen.insert(n).second)
            continue;
        TMonoBitmap* bitmap = GetMATRIXPattern(data.c_str(), 0);
        ASSERT_NE(bitmap, nullptr) << length;
        const int side = n + 6, first = 2, last = n + 3;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                if (x > first && x < last && y > first && y < last)
                    continue; // the region
                bool expected = false;
                if (x >= first && x <= last && y >= first && y <= last)
                    expected = x == first || y == last || (y == first && (x - first) % 2 == 0) ||
                               (x == last && (y - first) % 2 == 0);
                ASSERT_EQ(Dark(bitmap, x, y), expected) << "side " << n << " at " << x << ", " << y;
            }
        FreeMonoBitmap(bitmap);
    }
    EXPECT_EQ(seen.size(), 21u);
}
