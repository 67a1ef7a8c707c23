#include "barcode/matrix/DataMatrix.h"
#include "barcode/matrix/Matrixcode.h"

#include "SymbolReader.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vantu::matrixcode;
using namespace vantu::matrixcode::testing;

TEST(Ecc200Test, DigitPairsAndTheirChecks) {
    EXPECT_EQ(Ecc200EncodeCodewords("123456"), (TCodewords{142, 164, 186}));
    const Ecc200Size* size = nullptr;
    TCodewords message = Ecc200Message("123456", size);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->Side, 10);
    EXPECT_EQ(message, (TCodewords{142, 164, 186, 114, 25, 5, 88, 102}));
}

TEST(Ecc200Test, EncodationChoices) {
    EXPECT_EQ(Ecc200LookAhead("AIMAIMAIM", 0, Ecc200Mode::Ascii), Ecc200Mode::C40);
    EXPECT_EQ(Ecc200LookAhead("", 0, Ecc200Mode::Ascii), Ecc200Mode::Ascii);
    EXPECT_EQ(Ecc200LookAhead("ab", 0, Ecc200Mode::Ascii), Ecc200Mode::Ascii);
    // C40: latch, then AIM AIM AIM as three triplets; the symbol is full, so no unlatch.
    TCodewords aim = Ecc200EncodeCodewords("AIMAIMAIM");
    EXPECT_EQ(aim.front(), 230);
    EXPECT_EQ(aim.size(), 7u);
    // In C40 the [ is Shift 2 and 22: "AI[" packs as 1600*14 + 40*22 + 1 ... after AIMAIM.
    TCodewords bracket = Ecc200EncodeCodewords("AIMAIMA[B");
    ASSERT_GE(bracket.size(), 7u);
    int v = 1600 * 14 + 40 * 1 + 22 + 1; // A, Shift 2, [
    EXPECT_EQ(bracket[5], v / 256);
    EXPECT_EQ(bracket[6], v % 256);
    // Extended characters in ASCII go through the upper shift.
    EXPECT_EQ(Ecc200EncodeCodewords("\xE9"), (TCodewords{235, 0xE9 - 127}));
}

TEST(Ecc200Test, EdifactEndsInAsciiAfterTheUnlatch) {
    // Sixteen EDIFACT characters and two left over, in a symbol with room to spare.
    std::string data = ".A.B.C.D.E.F.G.H.I";
    TCodewords cw = Ecc200EncodeCodewords(data);
    ASSERT_EQ(cw.front(), 240);
    ASSERT_GE(cw.size(), 3u);
    EXPECT_EQ(cw[cw.size() - 3], 124);
    EXPECT_EQ(cw[cw.size() - 2], '.' + 1);
    EXPECT_EQ(cw.back(), 'I' + 1);
}

TEST(Ecc200Test, EdifactEndsWithoutTheUnlatchWhereReadersLeaveByThemselves) {
    // Twelve characters in three full groups (240 and nine codewords) leave one character
    // and two codewords of the 16 x 16 symbol: a reader back in ASCII by itself would read
    // an unlatch there as "{", so the character follows alone.
    for (std::string data : {".A.B.C.D.E.F.", "=A=B=C=D=E=F="}) {
        TCodewords cw = Ecc200EncodeCodewords(data);
        ASSERT_EQ(cw.size(), 11u) << data;
        EXPECT_EQ(cw.front(), 240) << data;
        EXPECT_EQ(cw.back(), uint8_t(data.back()) + 1) << data;
        EXPECT_EQ(Ecc200Side(data), 16) << data;
    }
    // With three codewords or more left the unlatch stays.
    TCodewords cw = Ecc200EncodeCodewords(".A.B.C.D.E.F.G.H.");
    EXPECT_EQ(cw[cw.size() - 2], 124);
}

namespace {

// Runs of characters that EDIFACT holds broken by lower case, control characters and
// digits: the mixtures on which the look-ahead chose EDIFACT, left it at once and chose it
// again at the same place, for ever.
std::string EdifactWithBreaks(uint32_t& seed) {
    static const std::string breaks = "ab\x19\x05"
                                      "123";
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    std::string data;
    for (int k = 0, n = 1 + next() % 60; k < n; ++k) {
        const uint32_t r = next() % 70;
        data.push_back(r < 63 ? char(32 + r) : breaks[r - 63]);
    }
    return data;
}

} // namespace

TEST(Ecc200Test, EveryModeChangeTakesACharacter) {
    // The string fuzzing found: the exports used to run on with memory growing.
    const std::string hang = "\\YY\x19YYYYY[[[[[[[YYYY";
    ASSERT_TRUE(IsValidMATRIX(hang.c_str(), 200));
    TMatrixPoint size{0, 0};
    GetMATRIXSize(hang.c_str(), 200, &size);
    TMonoBitmap* bitmap = GetMATRIXPattern(hang.c_str(), 200);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width, size.X);
    FreeMonoBitmap(bitmap);
    // No character costs more than three codewords (an extended one in C40 or Text), and a
    // latch with its unlatch is only written around characters it takes.
    uint32_t seed = 2024;
    for (int n = 0; n < 3000; ++n) {
        const std::string data = EdifactWithBreaks(seed);
        EXPECT_LE(Ecc200EncodeCodewords(data).size(), 3 * data.size() + 2) << data;
    }
}

TEST(Ecc200Test, X12RemaindersEndInAscii) {
    // Lots of X12-only characters; the last one or two do not fill a triplet.
    for (std::string data : {"A*B>C*D>E*F>G*H>I", "A*B>C*D>E*F>G*H>IJ", "A*B>C*D>E*F>G*H>IJK"}) {
        TCodewords cw = Ecc200EncodeCodewords(data);
        ASSERT_EQ(cw.front(), 238) << data;
        size_t rest = (data.size()) % 3;
        if (rest == 0)
            continue;
        EXPECT_EQ(cw[cw.size() - rest - 1], 254) << data;
        EXPECT_EQ(cw.back(), uint8_t(data.back()) + 1) << data;
    }
}

TEST(Ecc200Test, SizeValidityAndPatternAgree) {
    struct Case {
        std::string data;
        int side;
    } cases[] = {
        {"123456", 10},
        {"", 10},
        {"Barcode 2D", 16},
        {std::string(1500, '7'), 104},
        {std::string(3116, '1'), 144},
    };
    for (const Case& c : cases) {
        const char* text = c.data.c_str();
        ASSERT_TRUE(IsValidMATRIX(text, 200)) << c.data.size();
        TMatrixPoint size{0, 0};
        GetMATRIXSize(text, 200, &size);
        EXPECT_EQ(size.X, c.side + 4) << c.data.size();
        EXPECT_EQ(size.Y, c.side + 4) << c.data.size();
        TMonoBitmap* bitmap = GetMATRIXPattern(text, 200);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->Width, size.X);
        EXPECT_EQ(bitmap->Height, size.Y);
        FreeMonoBitmap(bitmap);
    }
    // Beyond the largest symbol: refused, no pattern, the size untouched.
    for (const std::string& over : {std::string(3117, '1'), std::string(1559, '\xFF')}) {
        EXPECT_FALSE(IsValidMATRIX(over.c_str(), 200)) << over.size();
        EXPECT_EQ(GetMATRIXPattern(over.c_str(), 200), nullptr) << over.size();
        TMatrixPoint size{5, 6};
        GetMATRIXSize(over.c_str(), 200, &size);
        EXPECT_EQ(size.X, 5);
    }
}

TEST(Ecc200Test, RefusedLevels) {
    EXPECT_FALSE(IsValidMATRIX("ABC", 30));
    EXPECT_EQ(GetMATRIXPattern("ABC", 30), nullptr);
    TMatrixPoint size{5, 6};
    GetMATRIXSize("ABC", 30, &size);
    EXPECT_EQ(size.X, 5);
    EXPECT_EQ(size.Y, 6);
}

namespace {

std::vector<std::pair<const char*, std::string>> ReaderCases() {
    std::string binary;
    for (int i = 128; i < 256; ++i)
        binary.push_back(char(i));
    std::string controls;
    for (int i = 1; i < 32; ++i)
        controls.push_back(char(i));
    // Runs drawn from the alphabets of the different encodations, so that the encoder
    // switches often and at every kind of boundary.
    static const char* const alphabets[] = {"ABCDEFXYZ 0123", "abcdefxyz 0123", "*>\rAB01 ",
                                            ".,:;/-=@ABZ",    "0123456789",     "\x80\xA9\xE9\xFF"};
    std::vector<std::pair<const char*, std::string>> cases;
    uint32_t edifactSeed = 77;
    for (int n = 0; n < 8; ++n)
        cases.emplace_back("EDIFACT with breaks", EdifactWithBreaks(edifactSeed));
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int n = 0; n < 24; ++n) {
        std::string data;
        int runs = 1 + next() % 6;
        for (int r = 0; r < runs; ++r) {
            const char* alphabet = alphabets[next() % 6];
            size_t size = strlen(alphabet);
            for (int k = 0, len = 1 + next() % 9; k < len; ++k)
                data.push_back(alphabet[next() % size]);
        }
        cases.emplace_back("mixed runs", data);
    }
    std::vector<std::pair<const char*, std::string>> fixed = {
        {"digits", "123456"},
        {"default text", "Barcode 2D"},
        {"C40", "AIMAIMAIM"},
        {"C40 with shifts", "ABC[DEF]GHI{JKL}MNO!PQR"},
        {"C40 remainder one", "ABCDEFGHIJ"},
        {"C40 remainder two", "ABCDEFGHIJK"},
        {"Text", "the quick brown fox jumps over the lazy dog"},
        {"X12 remainder one", "A*B>C*D>E*F>G*H>I"},
        {"X12 remainder two", "A*B>C*D>E*F>G*H>IJ"},
        {"X12 then lower case", "A*B>C*D>E*F>G*H>IJKLMNOPabcdef"},
        {"EDIFACT", ".A.B.C.D.E.F.G"},
        {"EDIFACT then lower case", ".A.B.C.D.E.F.Gxyz"},
        {"EDIFACT, one character after the groups, two codewords left", ".A.B.C.D.E.F."},
        {"EDIFACT, the same with other characters", "=A=B=C=D=E=F="},
        {"look-ahead that left EDIFACT before its first group", "\\YY\x19YYYYY[[[[[[[YYYY"},
        {"Base 256", binary},
        {"controls", controls},
        {"mixed", "Vantu \xE9tiquette 2026-12-16 #42 <OK> *A*B* ~"},
        {"long", std::string(250, 'x')},
        {"long digits", std::string(255, '7')},
        {"1500 digits", std::string(1500, '7')},
        {"Base 256 with a two-codeword length", binary + binary.substr(0, 127)},
    };
    cases.insert(cases.begin(), fixed.begin(), fixed.end());
    return cases;
}

} // namespace

TEST(Ecc200ReaderTest, SymbolsDecodeWithZXing) {
    REQUIRE_PEER("ZXingReader");
    int index = 0;
    for (const auto& [name, data] : ReaderCases()) {
        TMonoBitmap* bitmap = GetMATRIXPattern(data.c_str(), 200);
        ASSERT_NE(bitmap, nullptr) << name;
        std::string path = ImageFolder() + "/dm_zx_" + std::to_string(index++) + ".png";
        ASSERT_TRUE(WritePng(bitmap, path, 6, 6, 2));
        FreeMonoBitmap(bitmap);
        EXPECT_EQ(readWithZXing(path, "DataMatrix"), data) << name << " (" << path << ")";
    }
}

TEST(Ecc200ReaderTest, SymbolsDecodeWithDmtxread) {
    REQUIRE_PEER("dmtxread");
    int index = 0;
    for (const auto& [name, data] : ReaderCases()) {
        TMonoBitmap* bitmap = GetMATRIXPattern(data.c_str(), 200);
        ASSERT_NE(bitmap, nullptr) << name;
        std::string path = ImageFolder() + "/dm_dmtx_" + std::to_string(index++) + ".png";
        ASSERT_TRUE(WritePng(bitmap, path, 5, 5, 2));
        FreeMonoBitmap(bitmap);
        EXPECT_EQ(readWithDmtx(path), data) << name << " (" << path << ")";
    }
}
