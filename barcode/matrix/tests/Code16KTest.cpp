#include "barcode/matrix/Code16K.h"
#include "barcode/matrix/Matrixcode.h"

#include "Code16KReader.h"
#include "SymbolReader.h"
#include "platform/testing/Command.h"
#include "platform/testing/ZintDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace vantu::matrixcode;
using namespace vantu::matrixcode::testing;

namespace {

const char* Text(const std::string& text) {
    return text.c_str();
}

// Our data syntax turned into zint's escapes: ^nn and raw controls as \xNN, ^^ as ^.
std::string ZintEscapes(const std::string& data) {
    std::string out;
    for (size_t i = 0; i < data.size(); ++i) {
        uint8_t c = uint8_t(data[i]);
        char hex[8];
        if (c == '^' && i + 2 < data.size() && isdigit(uint8_t(data[i + 1])) &&
            isdigit(uint8_t(data[i + 2]))) {
            snprintf(hex, sizeof hex, "\\x%02X", (data[i + 1] - '0') * 10 + (data[i + 2] - '0'));
            out += hex;
            i += 2;
        } else if (c == '^' && i + 1 < data.size() && data[i + 1] == '^') {
            out += '^';
            ++i;
        } else if (c < 32 || c > 126 || c == '\\' || c == '\'') {
            snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}

// The module rows zint makes for the data, 70 modules each.
std::vector<std::string> ZintRows(const std::string& data) {
    std::vector<std::string> rows = vantu::testing::zintDumpRows(
        "-b 23 --esc --binary -d " + vantu::testing::shellQuoted(ZintEscapes(data)));
    for (std::string& row : rows)
        row.resize(std::min<size_t>(row.size(), 70));
    return rows;
}

// Our rows, read back from a pattern drawn with separators and rows one pixel high.
std::vector<std::string> OurRows(const std::string& data) {
    TMonoBitmap* bitmap = GetCODE16KPattern(Text(data), 1, 1);
    std::vector<std::string> rows;
    if (!bitmap)
        return rows;
    for (int y = 1; y + 1 < bitmap->Height; y += 2) {
        std::string bits;
        for (int x = 10; x < 80; ++x)
            bits += bitmap->Bits[y * bitmap->Stride + x / 8] & (0x80 >> (x % 8)) ? '1' : '0';
        rows.push_back(bits);
    }
    FreeMonoBitmap(bitmap);
    return rows;
}

// The data of 4000 random strings of 1 to MaxTokens tokens that the symbology can take.
std::vector<std::string> RandomValidData(const std::vector<std::string>& Tokens, unsigned Seed,
                                         int MaxTokens) {
    std::mt19937 random(Seed);
    std::vector<std::string> valid;
    for (int n = 0; n < 4000; ++n) {
        std::string data;
        const int length = 1 + int(random() % MaxTokens);
        for (int t = 0; t < length; ++t)
            data += Tokens[random() % Tokens.size()];
        if (IsValidCODE16K(Text(data)))
            valid.push_back(data);
    }
    return valid;
}

} // namespace

TEST(Code16KTest, StartModesAndValues) {
    struct Case {
        std::string data;
        int mode;
        TCodewords values; // after the mode character, before padding
    } cases[] = {
        {"1234", 2, {12, 34}},
        {"A1234", 5, {33, 12, 34}},
        {"AB1234", 6, {33, 34, 12, 34}},
        {"^00A", 0, {64, 33}},
        {"a^^b", 1, {65, 62, 66}},
        {"^FNC1"
         "0101234",
         4,
         {1, 1, 23, 100, 20}},
        {"^FNC1"
         "A",
         4,
         {100, 33}},
        {"^FNC1"
         "A12",
         3,
         {33, 17, 18}},
    };
    for (const Case& c : cases) {
        Code16KValues v = Code16KEncode(c.data);
        EXPECT_EQ(v.Mode, c.mode) << c.data;
        EXPECT_EQ(TCodewords(v.Values.begin() + 1, v.Values.end()), c.values) << c.data;
    }
    Code16KValues full = EncodeValues("1234");
    EXPECT_EQ(full.Rows, 2);
    EXPECT_EQ(full.Values.size(), 10u);
    EXPECT_EQ(full.Values[0], 2);
    EXPECT_EQ(TCodewords(full.Values.begin() + 3, full.Values.begin() + 8),
              (TCodewords{103, 103, 103, 103, 103}));
}

TEST(Code16KTest, ValiditySizeAndRows) {
    std::string two = "1234";
    TMatrixPoint size{0, 0};
    GetCODE16KSize(Text(two), 3, 20, &size);
    EXPECT_EQ(size.X, 81);
    EXPECT_EQ(size.Y, 49);
    TMonoBitmap* bitmap = GetCODE16KPattern(Text(two), 3, 20);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width, 81);
    EXPECT_EQ(bitmap->Height, 49);
    FreeMonoBitmap(bitmap);

    // 77 data values (plus the mode character) make 16 rows; one more is refused.
    std::string fits(77, 'A');
    std::string over(78, 'A');
    EXPECT_TRUE(IsValidCODE16K(Text(fits)));
    EXPECT_EQ(EncodeValues(std::string(77, 'A')).Rows, 16);
    EXPECT_FALSE(IsValidCODE16K(Text(over)));
    EXPECT_EQ(GetCODE16KPattern(Text(over), 1, 10), nullptr);
    // Control escapes stop at ^31.
    std::string high = "A^32B";
    EXPECT_FALSE(IsValidCODE16K(Text(high)));
    EXPECT_EQ(GetCODE16KPattern(Text(high), 1, 10), nullptr);
    EXPECT_TRUE(IsValidCODE16K("A^31B"));
}

// The size export answers the size of the pattern the pattern export draws, and nothing
// where it draws none: heights below 1 (and beyond 2000) give neither.
TEST(Code16KTest, PatternAndSizeAgreeOnEveryHeight) {
    const std::string data = "1234";
    struct Case {
        int32_t separator, row;
        bool drawn;
    } cases[] = {{3, 20, true},    {1, 1, true},    {2000, 2000, true}, {0, 0, false},
                 {1, 0, false},    {0, 5, false},   {-1, 4, false},     {2, -1, false},
                 {1, 2001, false}, {2001, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.separator) + " " + std::to_string(c.row));
        TMatrixPoint size{-7, -7};
        GetCODE16KSize(Text(data), c.separator, c.row, &size);
        TMonoBitmap* bitmap = GetCODE16KPattern(Text(data), c.separator, c.row);
        if (!c.drawn) {
            EXPECT_EQ(bitmap, nullptr);
            EXPECT_EQ(size.X, -7);
            EXPECT_EQ(size.Y, -7);
            continue;
        }
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->Width, size.X);
        EXPECT_EQ(bitmap->Height, size.Y);
        EXPECT_EQ(size.Y, 2 * c.row + 3 * c.separator);
        FreeMonoBitmap(bitmap);
    }
}

// zint 2.11 leaves out the check characters when mode and data fill the rows exactly
// ("Code 16K", "ABCDEFGH"), writes a Code B after every shifted character, and chooses other
// switches for some digit runs; the cases below avoid those, and the structure test covers
// the rest.
TEST(Code16KTest, ModulesMatchZint) {
    REQUIRE_PEER("zint");
    const std::string cases[] = {
        "1234",
        "A1234",
        "AB1234",
        "abcdefghijklmnopqrstuvwxyz",
        "^00A",
        "12345678901234567890",
        "caf\xE9",
        std::string(77, 'A'),
        "a^^b",
        "Hello World",
        "123456789012345678901234567890123456789012345678901234567890",
    };
    for (const std::string& data : cases) {
        std::vector<std::string> ours = OurRows(data), theirs = ZintRows(data);
        ASSERT_FALSE(ours.empty()) << data;
        EXPECT_EQ(ours, theirs) << data;
    }
}

TEST(Code16KTest, PatternCarriesTheValuesAndChecks) {
    const std::string cases[] = {
        "Code 16K",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789",
        "Line^13^10next",
        "Vantu label 2026-12-16",
        "A1B2C3D4E5",
        "\xC0\xC1\xC2\xC3\xC4",
        "x^01y^02z",
        "^FNC1"
        "0101234567890128",
        "^FNC1"
        "ABC",
        std::string(77, '9'),
    };
    for (const std::string& data : cases) {
        TMonoBitmap* bitmap = GetCODE16KPattern(Text(data), 2, 6);
        ASSERT_NE(bitmap, nullptr) << data;
        std::vector<int> values = ReadCode16KValues(bitmap, 2, 6);
        FreeMonoBitmap(bitmap);
        Code16KValues expected = EncodeValues(data);
        EXPECT_EQ(TCodewords(values.begin(), values.end()), expected.Values) << data;
        EXPECT_EQ(ReadCode16KText(values), data);
        ASSERT_GE(values.size(), 10u);
        size_t n = values.size() - 2;
        EXPECT_EQ(values[0] / 7 + 2, int(values.size() / 5)) << "rows in the mode character";
        int c1 = 0, c2 = 0;
        for (size_t k = 0; k < n; ++k)
            c1 += values[k] * int(k + 2);
        for (size_t k = 0; k <= n; ++k)
            c2 += (k < n ? values[k] : c1 % 107) * int(k + 1);
        EXPECT_EQ(values[n], c1 % 107) << data;
        EXPECT_EQ(values[n + 1], c2 % 107) << data;
    }
}

namespace {

// The data read back from the symbol the pattern export draws; nothing when it draws none.
std::optional<std::string> ReadBack(const std::string& data) {
    TMonoBitmap* bitmap = GetCODE16KPattern(Text(data), 1, 2);
    if (!bitmap)
        return std::nullopt;
    const std::vector<int> values = ReadCode16KValues(bitmap, 1, 2);
    FreeMonoBitmap(bitmap);
    return ReadCode16KText(values);
}

} // namespace

// ^^ met in set C: one to three of them and the odd digit of a run after them go through set
// B with the shift of as many steps, so the digits go on in pairs; otherwise set B is latched.
TEST(Code16KTest, CaretsInSetC) {
    struct Case {
        std::string data;
        TCodewords values; // after the mode character (2, set C), before padding
    } cases[] = {
        {"12^^^^^^34", {12, 106, 62, 62, 62, 34}},            // three times
        {"12^^^^^^^^34", {12, 106, 62, 62, 62, 104, 62, 34}}, // a fourth starts again
        {"12^^^^34", {12, 105, 62, 62, 34}},                  // twice, even run
        {"12^^^^345", {12, 106, 62, 62, 19, 45}},             // twice, odd run
        {"12^^34", {12, 104, 62, 34}},                        // once, even run
        {"12^^345", {12, 105, 62, 19, 45}},                   // once, odd run
        {"12^^12345", {12, 105, 62, 17, 23, 45}},             // once, longer odd run
        {"12^^AB", {12, 100, 62, 33, 34}},                    // once, no digits
        {"12^^^^AB", {12, 100, 62, 62, 33, 34}},              // twice, no digits
        {"12^^", {12, 100, 62}},                              // at the end
        {"1234^^5678", {12, 34, 104, 62, 56, 78}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const Code16KValues v = Code16KEncode(c.data);
        EXPECT_EQ(v.Mode, 2);
        EXPECT_EQ(TCodewords(v.Values.begin() + 1, v.Values.end()), c.values);
        EXPECT_EQ(ReadBack(c.data), c.data);
    }
    // A control before the next lower-case character still takes set A first.
    EXPECT_EQ(Code16KEncode("12^^34^01").Values[2], 101);
    EXPECT_EQ(ReadBack("12^^34^01"), "12^^34^01");
}

// zint never writes the shifts of several steps; where the carets latch set B it writes the
// same symbol.
TEST(Code16KTest, CaretsLatchingSetBMatchZint) {
    REQUIRE_PEER("zint");
    for (const std::string data : {"1234^^AB", "1234^^^^Vantu", "1234^^", "5678^^^^x"}) {
        std::vector<std::string> ours = OurRows(data), theirs = ZintRows(data);
        ASSERT_FALSE(ours.empty()) << data;
        EXPECT_EQ(ours, theirs) << data;
    }
}

// Random data of the characters that steer the choice of sets (digit runs of either length,
// ^^, control escapes, upper and lower case, characters above 127): every symbol reads back
// as its data.
TEST(Code16KTest, RandomDataReadsBack) {
    const std::vector<std::string> all = RandomValidData(
        {"0",   "1", "2", "3", "45", "678", "9012", "^^", "^^",   "^^",   "^00",  "^13",
         "^31", "A", "Z", " ", "-",  "a",   "z",    "~",  "\x7F", "\xE9", "\x85", "\xFF"},
        16, 14);
    for (const std::string& data : all)
        ASSERT_EQ(ReadBack(data), data) << ZintEscapes(data);
    EXPECT_GT(all.size(), 3000u);
}

namespace {

// The data with each raw control byte written as its escape ^nn, as the reader gives it back.
std::string Escaped(const std::string& data) {
    std::string out;
    for (const char c : data) {
        if (uint8_t(c) < 32) {
            char escape[4];
            snprintf(escape, sizeof escape, "^%02d", c);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// A raw control byte means what its escape means: like the escape it never goes into a shift
// from set C into set B, where its own shift into set A would cut the set B steps short and
// the rest of the data would be read in the wrong set. The symbol is the escape's and reads
// back whole.
TEST(Code16KTest, RawControlsEncodeAsTheirEscapes) {
    const std::string cases[] = {
        "\x01"
        "123", // first, before an odd digit run
        "\x01"
        "12", // first, before an even run
        "a\x01"
        "12", // second, before an even run
        "\x01\x02"
        "12", // both first characters
        "12a\x01"
        "34", // in set C, before an even run
        "12a\x01"
        "b345", // in set C, the middle of three
        "12\x1F"
        "ab345", // in set C, the first of three
        "12ab\x1F"
        "345", // in set C, the last of three
        "99\x09"
        "9\x0D\x0A"
        "12", // several, between runs
    };
    for (const std::string& data : cases) {
        SCOPED_TRACE(Escaped(data));
        const Code16KValues raw = Code16KEncode(data), escaped = Code16KEncode(Escaped(data));
        EXPECT_EQ(raw.Mode, escaped.Mode);
        EXPECT_EQ(raw.Values, escaped.Values);
        EXPECT_EQ(ReadBack(data), Escaped(data));
    }
    REQUIRE_PEER("zint");
    // At the start zint chooses the same sets; further on it switches otherwise around digit
    // runs (see above), so those cases are read back only.
    for (const std::string data : {"\x01"
                                   "12",
                                   "\x01"
                                   "123",
                                   "\x01\x02"
                                   "12"}) {
        std::vector<std::string> ours = OurRows(data), theirs = ZintRows(data);
        ASSERT_FALSE(ours.empty()) << Escaped(data);
        EXPECT_EQ(ours, theirs) << Escaped(data);
    }
}

// Random data with raw control bytes among the characters that steer the choice of sets:
// every symbol reads back as its data, the raw bytes as their escapes.
TEST(Code16KTest, RandomDataWithRawControlsReadsBack) {
    const std::vector<std::string> all =
        RandomValidData({"0", "1", "2", "34", "567", "8901", "^^", "^07", "A", "a", "z", "\x01",
                         "\x09", "\x0D", "\x1F", "\xE9"},
                        1616, 12);
    for (const std::string& data : all)
        ASSERT_EQ(ReadBack(data), Escaped(data)) << ZintEscapes(data);
    EXPECT_GT(all.size(), 3000u);
}
