// Interleaved 2 of 5, ITF-14 and 2 of 5.

#include "barcode/linear/Linearcode.h"
#include "barcode/linear/tests/TestSupport.h"

using namespace lctest;

namespace {

struct Itf14 {
    Line line;
    int32_t width;
};

Itf14 itf14(const std::string& data, int32_t resolution) {
    const auto d = shortString(data);
    return {Lib::get().take(GetITF14hBitmapLine(d.data(), resolution)),
            GetITF14LineWidth(d.data(), resolution)};
}

} // namespace

TEST(TwoOfFive, ValidityAndChecks) {
    Lib& lib = Lib::get();
    for (const char* name : {"IsITFValid", "IsITF14Valid", "Is2_of_5Valid"}) {
        EXPECT_TRUE(lib.valid(name, "1")) << name;
        EXPECT_TRUE(lib.valid(name, "0123456789")) << name;
        EXPECT_FALSE(lib.valid(name, "")) << name;
        EXPECT_FALSE(lib.valid(name, "12A3")) << name;
    }
    for (const char* name : {"GetITFCheck", "GetITF14Check", "Get2_of_5Check"})
        EXPECT_EQ(lib.text(name, "1234567890123"), "1") << name;
    EXPECT_EQ(lib.text("Get2_of_5Str", "123"), "1236");
    EXPECT_EQ(lib.text("Get2_of_5Readable", "123"), "1236");
    EXPECT_EQ(lib.text("Get2_of_5Str", "12A3"), "");
}

TEST(TwoOfFive, InterleavedLines) {
    Lib& lib = Lib::get();
    const Line line = lib.bitmap("GetITFhBitmapLine", "1234");
    ASSERT_EQ(line.width, 45);
    EXPECT_EQ(line.rows[0].substr(0, 4), "1010");
    EXPECT_EQ(line.rows[0].substr(40), "11101");
    // An odd count is drawn with a leading zero, and the widths count it so.
    for (std::string data : {"1", "123", "12345", "1234567890123"}) {
        SCOPED_TRACE(data);
        const Line odd = lib.bitmap("GetITFhBitmapLine", data);
        EXPECT_EQ(odd.width, lib.integer("GetITFLineWidth", data));
        EXPECT_EQ(odd.rows, lib.bitmap("GetITFhBitmapLine", "0" + data).rows);
        EXPECT_EQ(odd.rows[0].back(), '1');
        EXPECT_EQ(lib.ratio("GetITFRatioWidth", data, 1, 1, 3, 3), odd.width);
        EXPECT_EQ(lib.ratio("GetITFRatioWidth", data, 2, 3, 5, 7),
                  lib.ratio("GetITFRatioWidth", "0" + data, 2, 3, 5, 7));
    }
    // NB, NS, WB, WS counted separately: 4 digits, start and stop.
    EXPECT_EQ(lib.ratio("GetITFRatioWidth", "1234", 2, 3, 5, 7), 2 * (3 * 5 + 2 * 12) + 10 + 10);
}

TEST(TwoOfFive, Itf14Lines) {
    const auto d = shortString("12345678901231");
    EXPECT_EQ(GetITF14LineWidth(d.data(), 96), 169);
    const Itf14 at96 = itf14("12345678901231", 96);
    ASSERT_EQ(at96.line.width, 169);
    EXPECT_EQ(at96.line.rows[0].substr(0, 17), std::string(17, '0'));
    EXPECT_EQ(at96.line.rows[0].substr(17, 4), "1010");
    EXPECT_EQ(at96.line.rows[0].substr(169 - 17), std::string(17, '0'));
    EXPECT_EQ(at96.line.rows[0][169 - 18], '1');
    // 1.9 mm: 22.4 pixels at 300, 15.2 at 203; no resolution gives no allowance.
    EXPECT_EQ(itf14("12345678901231", 300).width, 9 * 14 + 29 + 44);
    EXPECT_EQ(itf14("12345678901231", 203).width, 9 * 14 + 29 + 30);
    EXPECT_EQ(itf14("12345678901231", 0).width, 9 * 14 + 29);
    const Itf14 odd = itf14("123", 96);
    EXPECT_EQ(odd.line.width, odd.width);
    EXPECT_EQ(GetITF14RatioWidth(d.data(), 1, 1, 3, 3, 96), 169);
    EXPECT_EQ(GetITF14RatioWidth(d.data(), 2, 3, 5, 7, 0),
              Lib::get().ratio("GetITFRatioWidth", "12345678901231", 2, 3, 5, 7) + 60);
}

TEST(TwoOfFive, StandardTwoOfFiveLines) {
    Lib& lib = Lib::get();
    const Line line = lib.bitmap("Get2_of_5hBitmapLine", "123");
    ASSERT_EQ(line.width, lib.integer("Get2_of_5LineWidth", "123"));
    EXPECT_EQ(line.width, 14 * 3 + 19);
    EXPECT_EQ(line.rows[0].substr(0, 10), "1110111010");
    EXPECT_EQ(line.rows[0].substr(52), "111010111");
    // Digit 1: wide, narrow, narrow, narrow, wide bars with narrow spaces.
    EXPECT_EQ(line.rows[0].substr(10, 14), "11101010101110");
}

TEST(TwoOfFivePeers, ModulesMatchZint) {
    REQUIRE_PEER("zint");
    Lib& lib = Lib::get();
    for (std::string data : {"1234", "12345678901234", "00", "9081726354"})
        expectSameModules(lib.bitmap("GetITFhBitmapLine", data).rows[0],
                          zintRows("C25INTER", data).at(0), "ITF " + data);
    // zint pads an odd count with a leading zero as we do.
    expectSameModules(lib.bitmap("GetITFhBitmapLine", "12345").rows[0],
                      zintRows("C25INTER", "12345").at(0), "ITF 12345");
    for (std::string data : {"1234567890123", "0001234560001"}) {
        const std::string full = data + lib.text("GetITF14Check", data);
        const Itf14 symbol = itf14(full, 96);
        expectSameModules(symbol.line.rows[0].substr(17, symbol.width - 34),
                          zintRows("ITF14", data).at(0), "ITF-14 " + data);
    }
    for (std::string data : {"123", "9876543210", "0"})
        expectSameModules(lib.bitmap("Get2_of_5hBitmapLine", data).rows[0],
                          zintRows("C25IND", data).at(0), "2 of 5 " + data);
    expectSameModules(lib.bitmap("Get2_of_5hBitmapLine", lib.text("Get2_of_5Str", "4711")).rows[0],
                      zintRows("C25IND", "4711", "--vers=1").at(0), "2 of 5 with check");
}

TEST(TwoOfFivePeers, ReadersDecodeOurSymbols) {
    REQUIRE_PEER("ZXingReader");
    Lib& lib = Lib::get();
    for (int ppm : {1, 2, 3}) {
        EXPECT_EQ(readWithZXing(lib.bitmap("GetITFhBitmapLine", "12345678901234"), ppm),
                  "12345678901234");
        EXPECT_EQ(readWithZXing(itf14("12345678901231", 96).line, ppm), "12345678901231");
    }
    // The odd count reads with its leading zero.
    EXPECT_EQ(readWithZXing(lib.bitmap("GetITFhBitmapLine", "1234567"), 2), "01234567");
}
