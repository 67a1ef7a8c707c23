/*
 * Exercises the MaxiCode encoder from the outside in: raster sizes and the resolution limit,
 * validity of the input fields, exact codewords of the secondary message, and finally symbols read
 * back by ZXing. Size query, validity check and drawing are separate calls, so the geometry tests
 * run them on the same resolution and require them to agree. Input passes through one small bundle
 * of strings, handed on as C strings. Each bitmap drawn belongs to the test, which frees it once
 * its dimensions are checked or its image is written.
 */
#include "barcode/matrix/MaxiCode.h"
#include "barcode/matrix/Matrixcode.h"

#include "SymbolReader.h"

#include <gtest/gtest.h>

using namespace vantu::matrixcode;
using namespace vantu::matrixcode::testing;

namespace {

// Owns the four strings so that the pointers handed to the C-style calls stay valid as long as the
// object lives. They end at the first zero byte, so test data must not contain one.
struct Texts {
    std::string data, classe, zip, country;
    const char* d() const { return data.c_str(); }
    const char* c() const { return classe.c_str(); }
    const char* z() const { return zip.c_str(); }
    const char* n() const { return country.c_str(); }
};

// The defaults form a carrier that mode 2 accepts: three-digit class, six-digit postal code,
// three-digit country. A case overrides just the field it is about. Note the parameter order,
// class before postal code before country.
Texts Make(const std::string& data, const std::string& classe = "001",
           const std::string& zip = "066600", const std::string& country = "033") {
    return {data, classe, zip, country};
}

std::string Latin1Sample() {
    std::string s;
    for (int c : {0xC0, 0xC9, 0xE0, 0xE9, 0xFF, 0xA9, 0x80, 0x9F, 0xB5})
        s.push_back(char(c));
    return s;
}

// Characters that each need a shift: four codewords per pair.
std::string Alternating(int pairs) {
    std::string s;
    // The escape must end the literal, since a following hex digit would be taken into it. Thirty
    // pairs are only 60 characters, below the 83 that mode 4 takes, so their refusal has to come
    // from the codeword count.
    for (int k = 0; k < pairs; ++k)
        s += "a\xE0";
    return s;
}

} // namespace

TEST(MaxiCodeGeometryTest, RasterFollowsTheResolution) {
    struct Case {
        int x, width, height;
    } cases[] = {
        {8, 210, 200}, {203, 210, 200}, {300, 300, 300}, {406, 420, 400}, {600, 0, 0},
    };
    for (const Case& c : cases) {
        TMatrixPoint size{0, 0};
        GetMaxicodeSize({c.x, c.x}, &size);
        // Width 0 marks a row without fixed dimensions: at 600 only the agreement between size
        // query and drawn bitmap is checked.
        if (c.width) {
            EXPECT_EQ(size.X, c.width) << c.x;
            EXPECT_EQ(size.Y, c.height) << c.x;
        }
        // Every geometry the size reports is one the pattern draws.
        Texts t = Make("ABC");
        TMonoBitmap* bitmap = GetMaxicodePattern(t.d(), t.c(), t.z(), t.n(), {c.x, c.x}, 2);
        ASSERT_NE(bitmap, nullptr) << c.x;
        EXPECT_EQ(bitmap->Width, size.X) << c.x;
        EXPECT_EQ(bitmap->Height, size.Y) << c.x;
        FreeMonoBitmap(bitmap);
    }
    // The three expected classes equal the resolution divided by 25 and rounded down: 406 / 25
    // gives 16, 600 / 25 gives 24, 1200 / 25 gives 48.
    EXPECT_EQ(MaxiResolutionClass(406), 16);
    EXPECT_EQ(MaxiResolutionClass(600), 24);
    EXPECT_EQ(MaxiResolutionClass(1200), 48);
}

// Resolutions beyond what printers have are refused: at 40 000 dpi the raster took 4 s and
// 420 MB. The size is left alone where no pattern is drawn.
TEST(MaxiCodeGeometryTest, ResolutionsBeyondPrintersAreRefused) {
    Texts t = Make("ABC");
    for (int x : {1200, 2400}) {
        ASSERT_TRUE(IsValidMaxicode(t.d(), t.c(), t.z(), t.n(), {x, x}, 2)) << x;
        TMatrixPoint size{0, 0};
        GetMaxicodeSize({x, x}, &size);
        TMonoBitmap* bitmap = GetMaxicodePattern(t.d(), t.c(), t.z(), t.n(), {x, x}, 2);
        ASSERT_NE(bitmap, nullptr) << x;
        EXPECT_EQ(bitmap->Width, size.X) << x;
        EXPECT_EQ(bitmap->Height, size.Y) << x;
        FreeMonoBitmap(bitmap);
    }
    // 2401 directly follows the accepted 2400 and so pins the limit exactly; INT32_MAX shows that
    // the check holds at the top of the int range too.
    for (int x : {2401, 2450, 40000, 60000, INT32_MAX}) {
        EXPECT_FALSE(IsValidMaxicode(t.d(), t.c(), t.z(), t.n(), {x, x}, 2)) << x;
        EXPECT_EQ(GetMaxicodePattern(t.d(), t.c(), t.z(), t.n(), {x, x}, 2), nullptr) << x;
        // A negative start value cannot be mistaken for a computed size, nor for a zero written on
        // refusal.
        TMatrixPoint size{-7, -7};
        GetMaxicodeSize({x, x}, &size);
        EXPECT_EQ(size.X, -7) << x;
        EXPECT_EQ(size.Y, -7) << x;
    }
}

// Capacity rows come in pairs, the longest accepted run of A and one character more: 83 and 84 in
// mode 4, 67 and 68 in mode 5, 73 and 74 in mode 2. A change to the encoder that costs one
// codeword too many shows up here.
TEST(MaxiCodeValidityTest, CarrierFieldsModesAndCapacity) {
    struct Case {
        const char* name;
        Texts t;
        int mode;
        bool valid;
    } cases[] = {
        {"defaults", Make("Barcode 2D"), 2, true},
        {"five-digit postal code", Make("ABC", "001", "06660"), 2, false},
        {"letter in the class", Make("ABC", "0A1"), 2, false},
        {"two-digit country", Make("ABC", "001", "066600", "33"), 2, false},
        {"mode 2 postal code with a letter", Make("ABC", "001", "06660A"), 2, false},
        {"mode 3 alphanumeric postal code", Make("ABC", "001", "B1 2AB"), 3, true},
        {"mode 3 lower-case postal code", Make("ABC", "001", "b12abc"), 3, false},
        {"mode 4 ignores the carrier fields", Make("ABC", "", "", ""), 4, true},
        {"mode 4 at 83 characters", Make(std::string(83, 'A')), 4, true},
        {"mode 4 at 84 characters", Make(std::string(84, 'A')), 4, false},
        {"mode 5 at 67 characters", Make(std::string(67, 'A')), 5, true},
        {"mode 5 at 68 characters", Make(std::string(68, 'A')), 5, false},
        {"mode 2 at 73 characters", Make(std::string(73, 'A')), 2, true},
        {"mode 2 at 74 characters", Make(std::string(74, 'A')), 2, false},
        {"over capacity in codewords", Make(Alternating(30)), 4, false},
        {"within capacity in codewords", Make(Alternating(22)), 4, true},
        {"mode 6", Make("ABC"), 6, false},
        {"mode 1", Make("ABC"), 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidMaxicode(c.t.d(), c.t.c(), c.t.z(), c.t.n(), {8, 8}, c.mode) != 0, c.valid)
            << c.name;
    // Refused data gives no pattern.
    Texts big = Make(Alternating(30));
    EXPECT_EQ(GetMaxicodePattern(big.d(), big.c(), big.z(), big.n(), {8, 8}, 4), nullptr);
}

TEST(MaxiCodeEncodingTest, SetSwitches) {
    // Nine digits after a lower-case letter: the letter is shifted from set A, then the
    // numeric shift carries the digits in five codewords.
    TCodewords cw = MaxiSecondaryEncoding("a123456789");
    // Nine digits stay below 2^30, so five six-bit groups hold them, highest first: 123456789
    // becomes 7, 22, 60, 52, 21. Before them stand 59 and 1 for the shifted letter and 31 for the
    // numeric shift.
    int v = 123456789;
    EXPECT_EQ(cw, (TCodewords{59, 1, 31, (v >> 24) & 63, (v >> 18) & 63, (v >> 12) & 63,
                              (v >> 6) & 63, v & 63}));
    // A lower-case run latches to set B.
    EXPECT_EQ(MaxiSecondaryEncoding("abc"), (TCodewords{63, 1, 2, 3}));
    // Four characters of set C lock in; the padding after them is read in set A again.
    TCodewords locked = MaxiSecondaryEncoding("\xC0\xC1\xC2\xC3");
    // 60 sent twice locks the set, 0 to 3 are the four characters, and 58 leads back to set A.
    EXPECT_EQ(locked, (TCodewords{60, 60, 0, 1, 2, 3, 58}));
}

TEST(MaxiCodeReaderTest, SymbolsDecodeWithZXing) {
    REQUIRE_PEER("ZXingReader");
    // In modes 2 and 3 the expected text is postal code, country, class and message joined by this
    // separator, which is not the argument order of Make. Modes 4 and 5 expect the message alone.
    const std::string gs = "\x1D";
    struct Case {
        const char* name;
        Texts t;
        int mode, resolution;
        std::string expected;
    } cases[] = {
        {"mode 2 defaults", Make("Barcode 2D"), 2, 8,
         "066600" + gs + "033" + gs + "001" + gs + "Barcode 2D"},
        {"mode 2 at 300 dpi", Make("SHIP TO 12"), 2, 300,
         "066600" + gs + "033" + gs + "001" + gs + "SHIP TO 12"},
        {"mode 3", Make("parcel", "999", "B1 2AB", "826"), 3, 406,
         "B1 2AB" + gs + "826" + gs + "999" + gs + "parcel"},
        {"mode 4 lower case first", Make("hello World"), 4, 8, "hello World"},
        {"mode 4 digits", Make("a123456789 and 987654321"), 4, 500, "a123456789 and 987654321"},
        {"mode 4 Latin-1", Make("x" + Latin1Sample() + "y"), 4, 600, "x" + Latin1Sample() + "y"},
        {"mode 4 locked set C", Make("\xC0\xC1\xC2\xC3\xC4"), 4, 8, "\xC0\xC1\xC2\xC3\xC4"},
        {"mode 4 controls",
         Make("A\x01\x02\x03\x04\x05"
              "B"),
         4, 8,
         "A\x01\x02\x03\x04\x05"
         "B"},
        {"mode 5", Make("Enhanced error correction {with} [signs] ~!"), 5, 8,
         "Enhanced error correction {with} [signs] ~!"},
        {"mode 4 at 700 dpi, computed hexagons", Make("Class 28"), 4, 700, "Class 28"},
        {"mode 4 at 900 dpi, hexagons 32 pixels wide", Make("Class 36"), 4, 900, "Class 36"},
        {"mode 4 at 1200 dpi", Make("Class 48"), 4, 1200, "Class 48"},
        {"mode 4 at 2400 dpi, the highest", Make("Class 96"), 4, 2400, "Class 96"},
        {"mode 4 full", Make(std::string(83, 'Q')), 4, 8, std::string(83, 'Q')},
        {"mode 4 first character in set E",
         Make("\x1B"
              "ABC"),
         4, 8,
         "\x1B"
         "ABC"},
    };
    // Numbers the images by position in the table, so each case writes its own file and a failure
    // message names the one to look at.
    int index = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(IsValidMaxicode(c.t.d(), c.t.c(), c.t.z(), c.t.n(),
                                    {c.resolution, c.resolution}, c.mode))
            << c.name;
        TMonoBitmap* bitmap = GetMaxicodePattern(c.t.d(), c.t.c(), c.t.z(), c.t.n(),
                                                 {c.resolution, c.resolution}, c.mode);
        ASSERT_NE(bitmap, nullptr) << c.name;
        std::string path = ImageFolder() + "/maxi_" + std::to_string(index++) + ".png";
        ASSERT_TRUE(WritePng(bitmap, path, 1, 1, 0));
        FreeMonoBitmap(bitmap);
        // A misread symbol does not end the loop, so one run reports every case that fails to
        // decode, whereas a refused or undrawn one stops the test above.
        EXPECT_EQ(readWithZXing(path, "MaxiCode", true), c.expected)
            << c.name << " (" << path << ")";
    }
}
