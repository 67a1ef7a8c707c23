// Code 39, Code 39 full ASCII and Code 93.

#include "barcode/linear/tests/TestSupport.h"

using namespace lctest;

TEST(Code39, ValuesChecksAndTexts) {
    Lib& lib = Lib::get();
    EXPECT_EQ(lib.text("GetC39Check", "CODE39"), "W");
    EXPECT_EQ(lib.text("GetC39Check", "code39"), "W");
    EXPECT_EQ(bytes(lib.text("GetC39Str", "A-%z")), (std::vector<int>{10, 36, 42, 35}));
    EXPECT_EQ(lib.text("GetC39ReadableStr", "abc"), "*ABC*");
    EXPECT_TRUE(lib.valid("IsC39Valid", "abc-. $/+%"));
    EXPECT_FALSE(lib.valid("IsC39Valid", ""));
    EXPECT_FALSE(lib.valid("IsC39Valid", "A*B"));
    EXPECT_FALSE(lib.valid("IsC39Valid", "A:B"));

    EXPECT_EQ(lib.text("GetC39_FAReadableStr", "ab"), "*+A+B*");
    EXPECT_EQ(bytes(lib.text("GetC39_FAStr", "/")), (std::vector<int>{40, 24}));
    EXPECT_EQ(lib.text("GetC39_FAReadableStr", "!:;@[`{~"), "*/A/Z%F%V%K%W%P%S*");
    EXPECT_EQ(lib.text("GetC39_FACheck", "a"), lib.text("GetC39Check", "+A"));
    EXPECT_EQ(lib.text("GetC39_FAReadableStr", "\xA7"), "*$T*");
    EXPECT_TRUE(lib.valid("IsC39_FAValid", "Hello, World! ~"));
    EXPECT_TRUE(lib.valid("IsC39_FAValid", "\xA4\xA7"));
    EXPECT_FALSE(lib.valid("IsC39_FAValid", "tab\there"));
    EXPECT_FALSE(lib.valid("IsC39_FAValid", ""));
    // A long text is cut where the expansion passes 255 characters.
    EXPECT_EQ(lib.text("GetC39_FAStr", std::string(200, 'a')).size(), 255u);
    EXPECT_EQ(lib.integer("GetC39_FALineWidth", std::string(200, 'a')), 16 * 255 + 31);
}

TEST(Code39, WidthsAgreeWithTheLines) {
    Lib& lib = Lib::get();
    for (std::string data : {"A", "CODE39", "$/+%", "ABC-123"}) {
        SCOPED_TRACE(data);
        const Line line = lib.bitmap("GetC39hBitmapLine", data);
        EXPECT_EQ(line.width, 16 * static_cast<int>(data.size()) + 31);
        EXPECT_EQ(line.width, lib.integer("GetC39LineWidth", data));
        EXPECT_EQ(lib.ratio("GetC39RatioWidth", data, 1, 1, 3, 3), line.width);
        EXPECT_EQ(line.rows[0].back(), '1');
    }
    // "$" uses three wide spaces and no wide bar.
    EXPECT_EQ(lib.ratio("GetC39RatioWidth", "$", 1, 10, 100, 1000),
              2 * (3 + 200 + 40 + 1000) - 10 + (5 + 20 + 3000));
    const Line fa = lib.bitmap("GetC39_FAhBitmapLine", "a");
    EXPECT_EQ(fa.width, lib.integer("GetC39_FALineWidth", "a"));
    EXPECT_EQ(fa.rows, lib.bitmap("GetC39hBitmapLine", "+A").rows);
    EXPECT_EQ(lib.ratio("GetC39_FARatioWidth", "a", 1, 1, 3, 3), 16 * 2 + 31);
}

TEST(Code93, ValuesChecksAndWidths) {
    Lib& lib = Lib::get();
    EXPECT_EQ(bytes(lib.text("GetC93Check", "TEST93")), (std::vector<int>{41, 6}));
    EXPECT_EQ(bytes(lib.text("GetC93Str", "TEST93")),
              (std::vector<int>{29, 14, 28, 29, 9, 3, 41, 6}));
    // Shift pairs: control, lower case, punctuation, DEL.
    EXPECT_EQ(bytes(lib.text("GetC93Str", std::string("\x01"
                                                      "a!\x7F\x00",
                                                      5))
                        .substr(0, 10)),
              (std::vector<int>{43, 10, 46, 10, 45, 10, 44, 29, 44, 30}));
    EXPECT_EQ(lib.text("GetC93ReadableStr", "abc"), "abc");
    EXPECT_FALSE(lib.valid("IsC93Valid", "A"));
    EXPECT_TRUE(lib.valid("IsC93Valid", "Ab"));
    EXPECT_FALSE(lib.valid("IsC93Valid", "A\x80"));
    for (std::string data : {"TEST93", "abcdefghijklmnopqrstuvwxyz", "12"}) {
        SCOPED_TRACE(data);
        const Line line = lib.bitmap("GetC93hBitmapLine", data);
        EXPECT_EQ(line.width, 9 * static_cast<int>(lib.text("GetC93Str", data).size()) + 19);
        EXPECT_EQ(line.width, lib.integer("GetC93LineWidth", data));
        EXPECT_EQ(lib.ratio("GetC93RatioWidth", data, 7, 3, 9, 11), 3 * line.width);
        EXPECT_EQ(line.rows[0].substr(line.width - 10), "1010111101");
    }
}

TEST(Code39Code93Peers, ModulesMatchZint) {
    REQUIRE_PEER("zint");
    Lib& lib = Lib::get();
    // zint draws Code 39 wide elements at twice the narrow width, we at three times.
    for (std::string data : {"CODE39", "ABC-123. $/+%", "Z", "0123456789", "KLMNOPQRSTUVWXY"})
        EXPECT_EQ(narrowWide(lib.bitmap("GetC39hBitmapLine", data).rows[0]),
                  narrowWide(zintRows("CODE39", data).at(0)))
            << data;
    for (std::string data : {"ab/Z", "Hello, World!", "x{|}~@`"})
        EXPECT_EQ(narrowWide(lib.bitmap("GetC39_FAhBitmapLine", data).rows[0]),
                  narrowWide(zintRows("EXCODE39", data).at(0)))
            << data;
    for (std::string data : {"TEST93", "Hello, World!", "abc", "CODE 93 $%/+", "a~\x7F"})
        expectSameModules(lib.bitmap("GetC93hBitmapLine", data).rows[0],
                          zintRows("CODE93", data).at(0), data);
}

TEST(Code39Code93Peers, ReadersDecodeOurSymbols) {
    REQUIRE_PEER("ZXingReader");
    Lib& lib = Lib::get();
    for (int ppm : {1, 2, 3}) {
        EXPECT_EQ(readWithZXing(lib.bitmap("GetC39hBitmapLine", "CODE39W"), ppm), "CODE39W");
        EXPECT_EQ(readWithZXing(lib.bitmap("GetC93hBitmapLine", "TEST93"), ppm), "TEST93");
    }
    EXPECT_EQ(readWithZXing(lib.bitmap("GetC93hBitmapLine", "Hello, World!"), 2), "Hello, World!");
    if (peerReady("zbarimg")) {
        EXPECT_EQ(readWithZBar(lib.bitmap("GetC39hBitmapLine", "VANTU-39"), 2), "VANTU-39");
    }
}
