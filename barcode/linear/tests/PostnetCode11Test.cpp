// Postnet and Code 11.

#include "barcode/linear/tests/TestSupport.h"

using namespace lctest;

TEST(Postnet, ChecksTextsAndLines) {
    Lib& lib = Lib::get();
    EXPECT_EQ(lib.text("GetPostnetCheck", "12345"), "5");
    EXPECT_EQ(lib.text("GetPostnetStr", "12345"), "123455");
    EXPECT_EQ(lib.text("GetPostnetReadable", "55555"), "555555");
    EXPECT_TRUE(lib.valid("IsPostnetValid", "1"));
    EXPECT_FALSE(lib.valid("IsPostnetValid", ""));
    EXPECT_FALSE(lib.valid("IsPostnetValid", "12-34"));
    const Line line = lib.bitmap("GetPostnethBitmapLine", "123455");
    ASSERT_EQ(line.width, 63);
    ASSERT_EQ(line.width, lib.integer("GetPostnetLineWidth", "123455"));
    ASSERT_EQ(line.height, 3);
    // Bars on every second column, frame bars tall; digit 1 is short, short, short, tall, tall.
    for (int32_t x = 0; x < line.width; ++x)
        EXPECT_EQ(line.rows[2][x], x % 2 == 0 ? '1' : '0') << x;
    EXPECT_EQ(line.rows[0].substr(0, 13), "1000000010100");
    EXPECT_EQ(line.rows[0], line.rows[1]);
    EXPECT_EQ(line.rows[0].back(), '1');
}

TEST(Code11, Checks) {
    Lib& lib = Lib::get();
    // C: weights 1 to 10 from the right, modulo 11; K: weights 1 to 9 over data and C, modulo 11.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"123-45", "5", "2"},
        {"-", "-", "8"},
        {"12345678901", "4", "-"},
        {"0", "0", "0"},
        {"123456789", "0", "3"},
        {"1-0", "1", "2"},
        {"98765432109876543210", "0", "8"}};
    for (const auto& [data, c, k] : cases) {
        EXPECT_EQ(lib.text("GetCCheck", data), c) << data;
        EXPECT_EQ(lib.text("GetKCheck", data), k) << data;
    }
    EXPECT_TRUE(lib.valid("IsCode11Valid", "0123456789-"));
    EXPECT_FALSE(lib.valid("IsCode11Valid", ""));
    EXPECT_FALSE(lib.valid("IsCode11Valid", "12+3"));
}

TEST(Code11, WidthsFollowTheNarrowCharacters) {
    Lib& lib = Lib::get();
    const std::vector<std::pair<std::string, int>> cases = {
        {"1-0", 7 + 8 + 7 + 7 + 8}, {"12345678", 7 + 64 + 8}, {"909", 7 + 21 + 8}};
    for (const auto& [data, width] : cases) {
        SCOPED_TRACE(data);
        EXPECT_EQ(lib.integer("GetCode11LineWidth", data), width);
        const Line line = lib.bitmap("GetCode11hBitmapLine", data);
        ASSERT_EQ(line.width, width);
        EXPECT_EQ(line.rows[0].substr(0, 7), "1011001");
        EXPECT_EQ(line.rows[0].substr(width - 8), "01011001");
    }
}

TEST(PostnetCode11Peers, ModulesMatchZint) {
    REQUIRE_PEER("zint");
    Lib& lib = Lib::get();
    for (std::string data : {"12345", "555551237", "00000", "98765432101"}) {
        const Line line =
            lib.bitmap("GetPostnethBitmapLine", data + lib.text("GetPostnetCheck", data));
        const auto zint = zintRows("POSTNET", data);
        ASSERT_EQ(zint.size(), 2u) << data;
        expectSameModules(line.rows[0], zint[0], "tall bars " + data);
        expectSameModules(line.rows[2], zint[1], "all bars " + data);
    }
    // zint appends both check characters.
    for (std::string data : {"123-45", "1-0", "0123456789-", "12345678901", "-"}) {
        const std::string c = lib.text("GetCCheck", data);
        const std::string full = data + c + lib.text("GetKCheck", data);
        expectSameModules(lib.bitmap("GetCode11hBitmapLine", full).rows[0],
                          zintRows("CODE11", data).at(0), data);
    }
}
