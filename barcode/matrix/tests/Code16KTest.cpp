#include "barcode/matrix/Code16K.h"
#include "barcode/matrix/Matrixcode.h"

#include "SymbolReader.h"
#include "platform/testing/Command.h"
#include "platform/testing/ZintDump.h"

#include <gtest/gtest.h>

#include <algorithm>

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

namespace {

// Values read back from the pattern: every row must start and stop with its own patterns.
std::vector<int> ReadValues(const TMonoBitmap* bitmap, int separator, int rowHeight) {
    static const char* const startStop[8] = {"3211", "2221", "2122", "1411",
                                             "1132", "1231", "1114", "3112"};
    auto bit = [&](int x, int y) {
        return (bitmap->Bits[y * bitmap->Stride + x / 8] & (0x80 >> (x % 8))) != 0;
    };
    auto expand = [](const char* widths, bool dark) {
        std::string bits;
        for (const char* p = widths; *p; ++p, dark = !dark)
            bits.append(size_t(*p - '0'), dark ? '1' : '0');
        return bits;
    };
    std::vector<int> values;
    int rows = (bitmap->Height - separator) / (rowHeight + separator);
    for (int r = 0; r < rows; ++r) {
        int y = separator + r * (rowHeight + separator) + rowHeight / 2;
        std::string bits;
        for (int x = 10; x < 80; ++x)
            bits += bit(x, y) ? '1' : '0';
        EXPECT_EQ(bits.substr(0, 8), expand(startStop[r % 8], true) + "1") << "row " << r;
        int stop = r < 8 ? r : r < 12 ? r - 4 : r - 12;
        EXPECT_EQ(bits.substr(63), expand(startStop[stop], false)) << "row " << r;
        for (int k = 0; k < 5; ++k) {
            std::string cell = bits.substr(8 + 11 * k, 11);
            int found = -1;
            for (int v = 0; v < 107; ++v)
                if (expand(kCode16KPatterns[v], false) == cell)
                    found = v;
            values.push_back(found);
        }
    }
    return values;
}

} // namespace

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
        std::vector<int> values = ReadValues(bitmap, 2, 6);
        FreeMonoBitmap(bitmap);
        Code16KValues expected = EncodeValues(data);
        EXPECT_EQ(TCodewords(values.begin(), values.end()), expected.Values) << data;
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
