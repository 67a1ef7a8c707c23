/*
 * Checks the PDF417 encoder from the inside outwards: first the codewords that compaction picks,
 * then the answers about validity and size, and last finished symbols that an independent decoder
 * reads back. The compaction cases compare codewords worked out by hand. The layout cases go
 * through the exported functions, with 0 for columns and rows meaning that the encoder chooses the
 * layout. The decoding cases pass each pattern through a PNG file and compare the text that comes
 * back with the text that went in.
 */
#include "barcode/matrix/Pdf417.h"
#include "barcode/matrix/Matrixcode.h"

#include "SymbolReader.h"

#include <gtest/gtest.h>

using namespace vantu::matrixcode;
using namespace vantu::matrixcode::testing;

namespace {

// A high-byte case is compared by length and first codeword, and the seven-byte one by its last
// codeword too; the other cases must match expected in full.
struct CompactCase {
    const char* name;
    std::string data;
    TCodewords expected;
};

// Takes ints because a value such as 0xE9 in a braced list of char would be a narrowing error
// where char is signed; the cast is done here once.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(char(v));
    return s;
}

} // namespace

// Fifteen digits with a 1 put in front, 1123456789012345, become the six base-900 digits 1, 812,
// 292, 890, 124, 745. What is left decides the next latch: five digits go to text (900, then
// 28*30+6 = 846 for the mixed latch and '6'), while a single '6' goes to bytes as 901, 54.
TEST(Pdf417CompactTest, ModeChoices) {
    // Text codewords hold two values as 30 * first + second. "ABCDE" gives 0*30+1 = 1, 2*30+3 = 63
    // and 4*30+29 = 149, where 29 fills the odd place. After the byte shift 913, "fghij" goes on
    // with 5*30+6 = 156 and no new lower-case latch, which shows that the submode survived.
    const CompactCase cases[] = {
        {"short text run goes to bytes", "ABC", {901, 65, 66, 67}},
        {"five text characters open without a latch", "ABCDE", {1, 63, 149}},
        {"twenty digits",
         "12345678901234567890",
         {902, 1, 812, 292, 890, 124, 745, 900, 846, 218, 270}},
        {"sixteen digits", "1234567890123456", {902, 1, 812, 292, 890, 124, 745, 901, 54}},
        {"byte shift inside text keeps the submode",
         "abcde" + Bytes({0xE9}) + "fghij",
         {810, 32, 94, 913, 0xE9, 156, 218, 299}},
        {"seven high bytes", Bytes({200, 201, 202, 203, 204, 205, 206}), {901, 0, 0, 0, 0, 0, 206}},
        {"six high bytes", Bytes({200, 201, 202, 203, 204, 205}), {924, 0, 0, 0, 0, 0}},
        {"mixed and punctuation", "A1b;C", {28, 57, 59, 27, 89}},
    };
    for (const CompactCase& c : cases) {
        TCodewords got = Pdf417Compact(c.data);
        // The two cases are picked by name, so a renamed row would fall through to the exact
        // comparison below.
        if (std::string(c.name) == "seven high bytes" || std::string(c.name) == "six high bytes") {
            // Only the frame is fixed by hand; the base-900 digits are checked by decoding.
            ASSERT_EQ(got.size(), c.expected.size()) << c.name;
            // 924 announces a byte count divisible by six, 901 any other. Six bytes give the latch
            // and five codewords, six in all; a seventh byte adds one more.
            EXPECT_EQ(got.front(), c.expected.front()) << c.name;
            if (c.expected.size() == 7) {
                // The byte left over after the group of six stands as its own codeword, so the
                // last one is the plain value 206.
                EXPECT_EQ(got.back(), 206) << c.name;
            }
            continue;
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(Pdf417ValidityTest, LayoutLimits) {
    // A layout must hold one length codeword, the data and 2^(level+1) checks. Three codewords at
    // level 0 are filled by the length and two checks, so empty data fits. "ABCDE" at level 2
    // needs 1 + 3 + 8 = 12, exactly 3 columns by 4 rows. 30 by 31 passes both single limits but
    // makes 930 codewords, over the 928 a symbol may have.
    struct Case {
        const char* name;
        std::string data;
        int level, columns, rows;
        double x, y, ratio;
        bool valid;
    } cases[] = {
        {"automatic layout", "Barcode 2D", 0, 0, 0, 2, 6, 1.0, true},
        {"one column, three rows", "", 0, 1, 3, 2, 6, 1.0, true},
        {"91 rows", "AB", 0, 1, 91, 2, 6, 1.0, false},
        {"31 columns", "AB", 0, 31, 3, 2, 6, 1.0, false},
        {"930 codewords", "AB", 0, 30, 31, 2, 6, 1.0, false},
        {"only rows given", "AB", 0, 0, 10, 2, 6, 1.0, false},
        {"module wider than high", "AB", 0, 0, 0, 3, 2, 1.0, false},
        {"security level 9", "AB", 9, 0, 0, 2, 6, 1.0, false},
        {"ratio 0", "AB", 0, 0, 0, 2, 6, 0.0, false},
        {"negative ratio", "AB", 0, 0, 0, 2, 6, -1.0, false},
        {"explicit layout too small", std::string(40, 'A'), 2, 2, 5, 2, 6, 1.0, false},
        {"explicit layout just big enough", "ABCDE", 2, 3, 4, 2, 6, 1.0, true},
        {"level 8 automatic", std::string(300, 'x'), 8, 0, 0, 2, 6, 1.0, true},
        // Byte compaction: five codewords for six bytes, 925 data codewords at most.
        {"1000 bytes", std::string(1000, '\xE9'), 2, 0, 0, 2, 6, 1.0, true},
        {"1200 bytes", std::string(1200, '\xE9'), 2, 0, 0, 2, 6, 1.0, false},
        {"1850 upper-case letters", std::string(1850, 'A'), 0, 0, 0, 2, 6, 1.0, false},
    };
    for (const Case& c : cases) {
        // Mind the argument order: rows come last, after the ratio, unlike in the case table.
        EXPECT_EQ(IsValidPDF417(c.data.c_str(), c.level, c.columns, c.x, c.y, c.ratio, c.rows) != 0,
                  c.valid)
            << c.name;
    }
}

TEST(Pdf417SizeTest, GivenAndAutomaticLayouts) {
    const char* data = "Barcode 2D";
    // Starts at values no layout gives, so a call that left the size alone would show.
    TMatrixPoint size{-1, -1};
    GetPDF417Size(data, 0, 5, 2, 6, 1.0, 10, 0, &size);
    // Each data column is 17 modules wide, and the start, stop and two row indicators add 69: 85 +
    // 69 + 4 = 158. Sizes count modules and rows, so the 2 and 6 passed in do not scale them.
    EXPECT_EQ(size.X, 17 * 5 + 69 + 4);
    EXPECT_EQ(size.Y, 14);
    GetPDF417Size(data, 0, 5, 2, 6, 1.0, 10, 1, &size);
    // A truncated symbol drops the right row indicator and shortens the stop pattern to one
    // module, so 69 becomes 35.
    EXPECT_EQ(size.X, 17 * 5 + 35 + 4);

    // The automatic layout: size and pattern agree, and the pattern is a new bitmap each time.
    GetPDF417Size(data, 2, 0, 2, 6, 1.0, 0, 0, &size);
    // The pattern call takes the ratio before the module sizes, the size call after them.
    TMonoBitmap* a = GetPDF417Pattern(data, 2, 0, 1.0, 2, 6, 0, 0);
    TMonoBitmap* b = GetPDF417Pattern(data, 2, 0, 1.0, 2, 6, 0, 0);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Width, size.X - 4);
    EXPECT_EQ(a->Height, size.Y - 4);
    // Compares whole strides, so the unused bits at the end of each row must agree as well.
    EXPECT_EQ(0, memcmp(a->Bits, b->Bits, size_t(a->Stride) * a->Height));
    TMonoBitmap* t = GetPDF417Pattern(data, 2, 0, 1.0, 2, 6, 0, 1);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width, a->Width - 34);
    FreeMonoBitmap(a);
    FreeMonoBitmap(b);
    FreeMonoBitmap(t);

    // A ratio of 0 in the automatic layout leaves the size alone and gives no pattern.
    TMatrixPoint untouched{7, 7};
    GetPDF417Size(data, 0, 0, 2, 6, 0.0, 0, 0, &untouched);
    EXPECT_EQ(untouched.X, 7);
    EXPECT_EQ(GetPDF417Pattern(data, 0, 0, 0.0, 2, 6, 0, 0), nullptr);
    EXPECT_EQ(GetPDF417Pattern(data, 9, 0, 1.0, 2, 6, 0, 0), nullptr);
    // Too small an explicit layout: no pattern rather than a symbol that lost its checks.
    std::string big(60, 'Q');
    // Sixty letters make 30 codewords; with the length and eight checks that is 39, against room
    // for 8.
    EXPECT_EQ(GetPDF417Pattern(big.c_str(), 2, 2, 1.0, 2, 6, 4, 0), nullptr);
}

TEST(Pdf417ReaderTest, SymbolsDecodeWithZXing) {
    REQUIRE_PEER("ZXingReader");
    std::string binary;
    // Starts at 1 because the text is passed as a C string, which a zero byte would end.
    for (int i = 1; i < 256; ++i)
        binary.push_back(char(i));
    std::string thousand;
    while (thousand.size() < 1000)
        thousand += binary;
    thousand.resize(1000);
    // The literal with "br\xFBl\xE9" is split before its last "e", because a hex escape would
    // otherwise take that letter as another digit.
    struct Case {
        const char* name;
        std::string data;
        int level, columns, rows;
        double ratio;
    } cases[] = {
        {"default text", "Barcode 2D", 0, 0, 0, 1.0},
        {"mixed submodes", "Vantu Labels: 12 x 34, order #5/7; ok? [yes] {no} ~end", 2, 0, 0, 1.0},
        {"long digits", "1234567890123456789012345678901234567", 3, 0, 0, 0.5},
        {"digits then text", "9780201379624 ISBN and more text 0042", 2, 6, 10, 1.0},
        {"lower and upper", "abcDEFghiJKLmno pqr STU", 1, 4, 10, 1.0},
        {"byte shift in text",
         "caf\xE9 au lait, cr\xE8me br\xFBl\xE9"
         "e",
         2, 0, 0, 2.0},
        {"all byte values", binary, 5, 0, 0, 1.0},
        {"1000 bytes", thousand, 2, 0, 0, 1.0},
        {"six high bytes", "\xC8\xC9\xCA\xCB\xCC\xCD", 2, 3, 6, 1.0},
        {"tabs and line feeds", "line one\nline two\tTAB\r\nend", 4, 0, 0, 1.0},
        {"explicit layout", "Hello", 1, 3, 5, 1.0},
        {"level 8", "ERROR CORRECTION LEVEL EIGHT", 8, 0, 0, 1.0},
    };
    int index = 0;
    for (const Case& c : cases) {
        const char* data = c.data.c_str();
        ASSERT_TRUE(IsValidPDF417(data, c.level, c.columns, 2, 6, c.ratio, c.rows)) << c.name;
        // Each text is drawn in full and truncated form; the validity check has no such argument,
        // so one call covers both.
        for (uint8_t truncated : {0, 1}) {
            TMonoBitmap* bitmap =
                GetPDF417Pattern(data, c.level, c.columns, c.ratio, 2, 6, c.rows, truncated);
            ASSERT_NE(bitmap, nullptr) << c.name;
            // The running index gives each image its own name, which a failure message then shows.
            std::string path = ImageFolder() + "/pdf417_" + std::to_string(index++) + ".png";
            // Three by nine image pixels per pattern pixel keep the 2 to 6 proportion of the
            // modules asked for above.
            ASSERT_TRUE(WritePng(bitmap, path, 3, 9, 2));
            FreeMonoBitmap(bitmap);
            EXPECT_EQ(readWithZXing(path, "PDF417"), c.data)
                << c.name << (truncated ? " truncated" : "") << " (" << path << ")";
        }
    }
}
