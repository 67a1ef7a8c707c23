// Code 128 with automatic and with written code sets.

#include "barcode/linear/tests/TestSupport.h"

using namespace lctest;

namespace {

struct AutoCase {
    std::string data;
    std::string mask;
    std::vector<int> values; // start … check, stop
};

const std::vector<AutoCase> AutoCases = {
    {"12345678", "cCCCC", {105, 12, 34, 56, 78, 47, 106}},
    {"1234", "bXXXX", {104, 17, 18, 19, 20, 88, 106}},
    {"AB12345", "bXXcCCbX", {104, 33, 34, 99, 12, 34, 100, 21, 25, 106}},
    {"a^05b", "bXsXX", {104, 65, 98, 69, 66, 12, 106}},
    {"^05^06", "aXX", {103, 69, 70, 3, 106}},
    {"^C12345", "cCCbX", {105, 12, 34, 100, 21, 54, 106}},
    {"x^Sy", "bXXX", {104, 88, 89, 61, 106}},
    {"^F112345678", "cCCCCC", {105, 102, 12, 34, 56, 78, 20, 106}},
    {"^^x", "bXX", {104, 62, 88, 33, 106}},
    {"abc^F4", "bXXXX", {104, 65, 66, 67, 100, 78, 106}},
    {"^01^02x^03", "aXXsXX", {103, 65, 66, 98, 88, 67, 45, 106}},
};

} // namespace

TEST(Code128Auto, MaskValuesCheckAndWidths) {
    Lib& lib = Lib::get();
    for (const auto& c : AutoCases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(lib.text("GetC128Mask", c.data), c.mask);
        const std::string encoded = lib.text("GetC128Str", c.data);
        EXPECT_EQ(bytes(encoded), c.values);
        EXPECT_EQ(bytes(lib.text("GetC128Check", c.data)),
                  std::vector<int>{c.values[c.values.size() - 2]});
        EXPECT_EQ(lib.integer("GetC128StrLen", c.data), static_cast<int>(c.mask.size()) + 2);
        EXPECT_EQ(lib.integer("GetC128LineWidth", c.data),
                  11 * static_cast<int>(c.values.size()) + 2);
        const Line line = lib.bitmap("GetC128hBitmapLine", c.data);
        EXPECT_EQ(line.width, lib.integer("GetC128LineWidth", c.data));
        EXPECT_EQ(line.height, 1);
        // Every symbol ends with the stop's 2-module bar.
        EXPECT_EQ(line.rows[0].substr(line.rows[0].size() - 13), "1100011101011");
    }
    EXPECT_EQ(lib.integer("GetC128StrLen", "x^Sy"), 6);
    EXPECT_EQ(lib.integer("GetC128LineWidth", "12345678"), 79);
}

TEST(Code128Auto, ReadableText) {
    Lib& lib = Lib::get();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"^F1AB^^C", "AB^C"}, {"^05A", "A"}, {"a^Sb^Cc^Ad", "abcd"}, {"x^", "x"}, {"^", ""}};
    for (const auto& [data, readable] : cases)
        EXPECT_EQ(lib.text("GetC128ReadableStr", data), readable) << data;
}

TEST(Code128Auto, Validity) {
    Lib& lib = Lib::get();
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false},
        {"ABC abc 123", true},
        {"^00^31", true},
        {"^32", false}, // no control character has that number
        {"^99", false},
        {"^1x", false}, // a caret and a digit must be followed by a second digit
        {"x^5", false},
        {"^F1^F2^F3^F4", true},
        {"^F5", false},
        {"^F", false},
        {"A\tB", false}, // control bytes are written as escapes
        {std::string("A\x7F"), true},
        {std::string("A\x80"), false},
        {"^^^A^B^C^S", true},
        // Set hints and carets that name nothing carry no symbol character: alone they would
        // draw a symbol without data.
        {"^B", false},
        {"^A^A", false},
        {"^S", false},
        {"^c^s", false},
        {"^", false},
        {"^x", false},
        {"^BA", true},
        {"^F1", true}, // a function character is a symbol character
    };
    for (const auto& [data, valid] : cases)
        EXPECT_EQ(lib.valid("IsC128Valid", data), valid) << data;
}

namespace {

struct ManualCase {
    std::string data;
    bool valid;
    std::vector<int> code; // without check and stop
    std::string readable;
};

const std::vector<ManualCase> ManualCases = {
    {"^B12^C3456^AAB", true, {104, 17, 18, 99, 34, 56, 101, 33, 34}, "123456AB"},
    {"^C12^F134", true, {105, 12, 102, 34}, "1234"},
    {"^A^Sa", true, {103, 98, 65}, "a"},
    {"^A^05", true, {103, 69}, ""},
    {"^b^^x^S^^", true, {104, 62, 88, 98, 62}, "^x^"},
    {"^B^S^10", true, {104, 98, 74}, ""},
    {"^Aab", false, {103}, ""},
    {"^A^A", false, {103}, ""},
    {"^C123", false, {105, 12}, "12"},
    // FNC4 after a shift takes the value it has in the shifted set.
    {"^A^S^F4A", true, {103, 98, 100, 33}, "A"},
    {"^B^S^F4A", true, {104, 98, 101, 33}, "A"},
    {"^A^32", false, {103}, ""},     // beyond the control characters
    {"^B^S`", false, {104, 98}, ""}, // would read as a control character in set A
    {std::string("^B1\x00"
                 "2",
                 5),
     true,
     {104, 17},
     "1"},
};

} // namespace

TEST(Code128Manual, ParseResults) {
    Lib& lib = Lib::get();
    for (const auto& c : ManualCases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(lib.valid("__IsC128Valid", c.data), c.valid);
        EXPECT_EQ(lib.text("__GetC128ReadableStr", c.data), c.readable);
        std::vector<int> encoded = bytes(lib.text("__GetC128Str", c.data));
        ASSERT_EQ(encoded.size(), c.code.size() + 2);
        EXPECT_EQ(std::vector<int>(encoded.begin(), encoded.end() - 2), c.code);
        EXPECT_EQ(encoded.back(), 106);
        EXPECT_EQ(bytes(lib.text("__GetC128Check", c.data)),
                  std::vector<int>{encoded[encoded.size() - 2]});
        EXPECT_EQ(lib.integer("__GetC128StrLen", c.data), static_cast<int>(c.code.size()) + 2);
        EXPECT_EQ(lib.integer("__GetC128LineWidth", c.data),
                  11 * static_cast<int>(encoded.size()) + 2);
        EXPECT_EQ(lib.bitmap("__GetC128hBitmapLine", c.data).width,
                  lib.integer("__GetC128LineWidth", c.data));
    }
}

TEST(Code128Manual, WrittenSetsGiveTheSameSymbolAsTheSamePlanChosenAutomatically) {
    Lib& lib = Lib::get();
    EXPECT_EQ(lib.bitmap("__GetC128hBitmapLine", "^BAB^C1234^B5").rows,
              lib.bitmap("GetC128hBitmapLine", "AB12345").rows);
    EXPECT_EQ(lib.bitmap("__GetC128hBitmapLine", "^C12345678").rows,
              lib.bitmap("GetC128hBitmapLine", "12345678").rows);
}

TEST(Code128Manual, ParseFailuresKeepThePlaceholders) {
    Lib& lib = Lib::get();
    for (std::string data : {"^A", "^A^B12", "", "\tAB", "^B12^S", "^BAB\nCD", "\r\n^BA"}) {
        SCOPED_TRACE(data);
        EXPECT_FALSE(lib.valid("__IsC128Valid", data));
        EXPECT_EQ(lib.text("__GetC128ReadableStr", data), "erreur");
        EXPECT_EQ(lib.text("__GetC128Str", data).substr(0, 7), "^Berror");
    }
}

TEST(Code128Peers, ModulesMatchZint) {
    REQUIRE_PEER("zint");
    Lib& lib = Lib::get();
    // Data for which zint's own set choice is the same as ours.
    for (std::string data :
         {"Hello World", "ABC", "abc", "Vantu-128", "12345678", "123456789012", "ab12345678cd",
          "Code 128 twenty ch.", "00123456789012345678", "a1b2c3", "1234567", "A1234567890"}) {
        const auto zint = zintRows("CODE128", data);
        ASSERT_EQ(zint.size(), 1u) << data;
        expectSameModules(lib.bitmap("GetC128hBitmapLine", data).rows[0], zint[0], data);
    }
}

TEST(Code128Peers, ReadersDecodeOurSymbols) {
    REQUIRE_PEER("ZXingReader");
    Lib& lib = Lib::get();
    const std::vector<std::pair<std::string, std::string>> autoCases = {
        {"AB12345", "AB12345"},
        {"a^05b", "a\x05"
                  "b"},
        {"x^Sy", "xy"},
        {"X1234567Y", "X1234567Y"},
        {"^01^02x^03", "\x01\x02x\x03"},
        {"Code 128 twenty ch.", "Code 128 twenty ch."}};
    for (const auto& [data, expected] : autoCases)
        for (int ppm : {1, 2, 3})
            EXPECT_EQ(readWithZXing(lib.bitmap("GetC128hBitmapLine", data), ppm), expected)
                << data << " at " << ppm;
    for (int ppm : {2, 4})
        EXPECT_EQ(readWithZXing(lib.bitmap("__GetC128hBitmapLine", "^B12^C3456^AAB"), ppm),
                  "123456AB");
    // A shifted FNC4 extends the next character whichever set the shift started from.
    EXPECT_EQ(readWithZXing(lib.bitmap("__GetC128hBitmapLine", "^A^S^F4A"), 2), "\xC1");
    EXPECT_EQ(readWithZXing(lib.bitmap("__GetC128hBitmapLine", "^B^S^F4A"), 2), "\xC1");
    if (peerReady("zbarimg")) {
        EXPECT_EQ(readWithZBar(lib.bitmap("GetC128hBitmapLine", "AB12345"), 3), "AB12345");
    }
}

// Data made only of set hints is refused because the symbol it would draw holds no data
// character and readers refuse it; with one character beside the hints it reads. Function
// characters alone make a symbol readers take (with empty text), so they stay valid.
TEST(Code128Peers, ValidityFollowsWhatReadersTake) {
    REQUIRE_PEER("ZXingReader");
    Lib& lib = Lib::get();
    const std::vector<std::tuple<std::string, bool, std::optional<std::string>>> cases = {
        {"^B", false, std::nullopt}, {"^A^A", false, std::nullopt},
        {"^S", false, std::nullopt}, {"^C", false, std::nullopt},
        {"^BA", true, "A"},          {"^A^AB", true, "B"},
        {"x^S", true, "x"},          {"^C^C12345", true, "12345"},
        {"^F1", true, ""},
    };
    for (const auto& [data, valid, read] : cases) {
        EXPECT_EQ(lib.valid("IsC128Valid", data), valid) << data;
        EXPECT_EQ(readWithZXing(lib.bitmap("GetC128hBitmapLine", data), 2), read) << data;
    }
}
