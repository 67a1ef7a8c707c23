// NW-7 (Codabar), MSI and Plessey.

#include "barcode/linear/tests/TestSupport.h"

using namespace lctest;

TEST(Codabar, ValidityTextsAndWidths) {
    Lib& lib = Lib::get();
    const std::vector<std::tuple<std::string, bool, bool>> validity = {
        {"A123E", true, false},     {"a123b", true, true},  {"A123*", true, false},
        {"D-$:/.+0N", true, false}, {"AB", false, false},   {"E123A", false, false},
        {"A12x3B", false, false},   {"A123F", false, false}};
    for (const auto& [data, nw7, codabar] : validity) {
        EXPECT_EQ(lib.valid("IsNW7Valid", data), nw7) << data;
        EXPECT_EQ(lib.valid("IsCodabarValid", data), codabar) << data;
    }
    EXPECT_EQ(lib.text("GetNW7ReadableStr", "A123B"), "a123b");
    EXPECT_EQ(lib.text("GetNW7Check", "A123B"), "");
    EXPECT_EQ(bytes(lib.text("GetNW7Str", "a-$:/.+9TN*E")),
              (std::vector<int>{16, 10, 11, 12, 13, 14, 15, 9, 20, 21, 22, 23}));
    EXPECT_EQ(lib.integer("GetNW7LineWidth", "A123B"), 63);
    for (std::string data : {"A123B", "C-$:/.+0D", "T40156N", "E1*"}) {
        SCOPED_TRACE(data);
        const Line line = lib.bitmap("GetNW7hBitmapLine", data);
        EXPECT_EQ(line.width, lib.integer("GetNW7LineWidth", data));
        EXPECT_EQ(line.rows[0].back(), '1');
        EXPECT_EQ(lib.ratio("GetNW7RatioWidth", data, 1, 1, 3, 3), line.width);
    }
    // T, N, * and E draw as A, B, C and D.
    EXPECT_EQ(lib.bitmap("GetNW7hBitmapLine", "T1N").rows,
              lib.bitmap("GetNW7hBitmapLine", "A1B").rows);
    EXPECT_EQ(lib.bitmap("GetNW7hBitmapLine", "*1E").rows,
              lib.bitmap("GetNW7hBitmapLine", "C1D").rows);
}

TEST(Msi, ChecksTextsAndWidths) {
    Lib& lib = Lib::get();
    EXPECT_TRUE(lib.valid("IsMSIValid", "0123456789abcdef"));
    EXPECT_FALSE(lib.valid("IsMSIValid", "12G"));
    EXPECT_FALSE(lib.valid("IsMSIValid", ""));
    EXPECT_EQ(lib.text("GetMSIReadableStr", "12ab"), "12AB");
    EXPECT_EQ(bytes(lib.text("GetMSIStr", "19aF")), (std::vector<int>{1, 9, 10, 15}));
    // Modulo 10: the digits from the rightmost one doubled alternately, the doubled digit summed.
    const std::vector<std::pair<std::string, std::string>> checks = {
        {"1234567", "4"}, {"80523", "4"}, {"0", "0"}, {"99999", "5"}, {"9999", "4"}};
    for (const auto& [data, check] : checks)
        EXPECT_EQ(lib.text("GetMSICheck", data), check) << data;
    // Never a zero byte, whatever the data.
    for (std::string data : {"9999", "F", "FFFFFFFF", "1"}) {
        const std::string check = lib.text("GetMSICheck", data);
        ASSERT_EQ(check.size(), 1u);
        EXPECT_TRUE(check[0] >= '0' && check[0] <= '9') << data;
    }
    for (std::string data : {"1", "1234567", "ABCDEF"}) {
        SCOPED_TRACE(data);
        const Line line = lib.bitmap("GetMSIhBitmapLine", data);
        EXPECT_EQ(line.width, 12 * static_cast<int>(data.size()) + 7);
        EXPECT_EQ(line.width, lib.integer("GetMSILineWidth", data));
        EXPECT_EQ(lib.ratio("GetMSIRatioWidth", data, 1, 1, 2, 2), line.width);
        EXPECT_EQ(line.rows[0].substr(0, 3), "110");
        EXPECT_EQ(line.rows[0].substr(line.width - 4), "1001");
    }
    // Bit 1 counts WB + NS and bit 0 NB + WS: "8" is one 1 and three 0s, then start and stop.
    EXPECT_EQ(lib.ratio("GetMSIRatioWidth", "8", 1, 10, 100, 1000),
              (100 + 10) + 3 * (1 + 1000) + 110 + 1002);
}

TEST(Plessey, ChecksTextsAndLines) {
    Lib& lib = Lib::get();
    EXPECT_EQ(lib.text("GetPlesseyCheck", "12345"), "6E");
    EXPECT_EQ(lib.text("GetPlesseyCheck", "1"), "73");
    EXPECT_EQ(lib.text("GetPlesseyCheck", "0"), "00");
    EXPECT_EQ(lib.text("GetPlesseyReadableStr", "1a"), "1A");
    EXPECT_TRUE(lib.valid("IsPlesseyValid", "1A"));
    EXPECT_FALSE(lib.valid("IsPlesseyValid", "1G"));
    const Line line = lib.bitmap("GetPlesseyhBitmapLine", "1");
    ASSERT_EQ(line.width, lib.integer("GetPlesseyLineWidth", "1"));
    EXPECT_EQ(line.width, 20 + 84);
    EXPECT_EQ(line.rows[0].substr(0, 20), std::string(20, '0'));
    EXPECT_EQ(line.rows[0].substr(line.width - 20), std::string(20, '0'));
    // Start 1101, then the digit 1 least significant bit first.
    EXPECT_EQ(line.rows[0].substr(20, 40), "1111011110100001111011110100001000010000");
    EXPECT_EQ(line.rows[0][line.width - 21], '1');
}

TEST(CodabarMsiPlesseyPeers, ModulesMatchZint) {
    REQUIRE_PEER("zint");
    Lib& lib = Lib::get();
    for (std::string data : {"A123B", "C-$:/.+0D", "A40156B", "D9876543210C"})
        EXPECT_EQ(narrowWide(lib.bitmap("GetNW7hBitmapLine", data).rows[0]),
                  narrowWide(zintRows("CODABAR", data).at(0)))
            << data;
    for (std::string data : {"12", "1234567", "80523", "0"}) {
        expectSameModules(lib.bitmap("GetMSIhBitmapLine", data).rows[0],
                          zintRows("MSI_PLESSEY", data).at(0), "MSI " + data);
        // zint's modulo 10 and modulo 10/10 check digits equal ours applied once and twice.
        const std::string once = data + lib.text("GetMSICheck", data);
        expectSameModules(lib.bitmap("GetMSIhBitmapLine", once).rows[0],
                          zintRows("MSI_PLESSEY", data, "--vers=1").at(0), "MSI mod 10 " + data);
        const std::string twice = once + lib.text("GetMSICheck", once);
        expectSameModules(lib.bitmap("GetMSIhBitmapLine", twice).rows[0],
                          zintRows("MSI_PLESSEY", data, "--vers=2").at(0), "MSI mod 10/10 " + data);
    }
    // zint appends the Plessey check itself and draws wide elements 3 modules, we 4.
    for (std::string data : {"1", "12345", "0", "1234567890", "ABCDEF"}) {
        const std::string full = data + lib.text("GetPlesseyCheck", data);
        EXPECT_EQ(narrowWide(lib.bitmap("GetPlesseyhBitmapLine", full).rows[0]),
                  narrowWide(zintRows("PLESSEY", data).at(0)))
            << data;
    }
}

TEST(CodabarMsiPlesseyPeers, ReadersDecodeOurSymbols) {
    REQUIRE_PEER("ZXingReader");
    Lib& lib = Lib::get();
    // ZXing leaves out the start and stop characters.
    for (int ppm : {1, 2, 3})
        EXPECT_EQ(readWithZXing(lib.bitmap("GetNW7hBitmapLine", "A40156B"), ppm), "40156");
    if (peerReady("zbarimg")) {
        EXPECT_EQ(readWithZBar(lib.bitmap("GetNW7hBitmapLine", "C-$:/.+0D"), 2), "C-$:/.+0D");
    }
}
