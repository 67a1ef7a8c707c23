// RSS-14 and RSS-14 Stacked.

#include "barcode/linear/Linearcode.h"
#include "barcode/linear/tests/TestSupport.h"

using namespace lctest;

namespace {

Line stacked(const std::string& data, int32_t separator) {
    const auto d = shortString(data);
    return Lib::get().take(GetCodeRSS14StackedLines(d.data(), separator));
}

// The element widths of a row, read back from its pixels.
std::vector<int> runs(const std::string& row) {
    std::vector<int> out;
    for (size_t i = 0; i < row.size();) {
        size_t j = i;
        while (j < row.size() && row[j] == row[i])
            ++j;
        out.push_back(static_cast<int>(j - i));
        i = j;
    }
    return out;
}

} // namespace

TEST(Rss14, ValidityAndChecks) {
    Lib& lib = Lib::get();
    EXPECT_TRUE(lib.valid("IsRSS14Valid", "1"));
    EXPECT_TRUE(lib.valid("IsRSS14Valid", "123456789012"));
    EXPECT_FALSE(lib.valid("IsRSS14Valid", "1234567890123"));
    EXPECT_FALSE(lib.valid("IsRSS14Valid", ""));
    EXPECT_FALSE(lib.valid("IsRSS14Valid", "12-34"));
    EXPECT_EQ(lib.text("GetRSS14Check", "0"), "3");
    EXPECT_EQ(lib.text("GetRSS14Check", "123456789012"), "74");
    EXPECT_EQ(lib.text("GetRSS14Check", "000000000000"), "3");
}

TEST(Rss14, Modulo79OfGivenCharacters) {
    // The widths of the four characters of 0 (values 0, 0, 0, 0), read back from its row.
    const Line line = Lib::get().bitmap("GetCodeRSS14SingleLine", "0");
    const std::vector<int> w = runs(line.rows[0]);
    ASSERT_EQ(w.size(), 46u);
    TRss14DataCharacter c[4] = {};
    for (int i = 0; i < 8; ++i) {
        c[0].Widths[i] = w[2 + i];
        c[1].Widths[i] = w[22 - i];
        c[3].Widths[i] = w[23 + i];
        c[2].Widths[i] = w[43 - i];
    }
    EXPECT_EQ(Modulo79RSS14(c), 3);
    // s mod 79 below 8 stays, from 8 on it skips one, from 72 on two.
    TRss14DataCharacter one[4] = {};
    one[0].Widths[0] = 7;
    EXPECT_EQ(Modulo79RSS14(one), 7);
    one[0].Widths[0] = 8;
    EXPECT_EQ(Modulo79RSS14(one), 9);
    one[0].Widths[0] = 71;
    EXPECT_EQ(Modulo79RSS14(one), 73);
    one[0].Widths[0] = 79 + 1;
    EXPECT_EQ(Modulo79RSS14(one), 1);
}

TEST(Rss14, RowsAndSeparator) {
    Lib& lib = Lib::get();
    const Line single = lib.bitmap("GetCodeRSS14SingleLine", "123456789012");
    ASSERT_EQ(single.width, 96);
    ASSERT_EQ(single.height, 1);
    EXPECT_EQ(single.rows[0].substr(0, 2), "01");
    EXPECT_EQ(runs(single.rows[0]).size(), 46u);

    const Line top = lib.bitmap("GetRSS14StackedLinesTop", "123456789012");
    const Line bottom = lib.bitmap("GetRSS14StackedLinesBottom", "123456789012");
    ASSERT_EQ(top.width, 50);
    ASSERT_EQ(top.height, 5);
    ASSERT_EQ(bottom.width, 50);
    ASSERT_EQ(bottom.height, 7);
    EXPECT_EQ(bottom.rows[0][0], '1');
    EXPECT_EQ(top.rows[0][0], '0');

    for (int32_t h : {1, 3}) {
        const Line s = stacked("123456789012", h);
        ASSERT_EQ(s.width, 50);
        ASSERT_EQ(s.height, h + 12);
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(s.rows[y], top.rows[0]);
        for (int y = 0; y < 7; ++y)
            EXPECT_EQ(s.rows[h + 5 + y], bottom.rows[0]);
        for (int y = 5; y < h + 5; ++y) {
            EXPECT_EQ(s.rows[y], s.rows[5]);
            EXPECT_EQ(s.rows[y].substr(0, 4), "0000");
            EXPECT_EQ(s.rows[y].substr(46), "0000");
        }
    }
    const Line none = stacked("1", 0);
    EXPECT_EQ(none.height, 12);

    // The separator export computed from the two row bitmaps gives the same row.
    const auto d = shortString("123456789012");
    TMonoBitmap* t = GetRSS14StackedLinesTop(d.data());
    TMonoBitmap* b = GetRSS14StackedLinesBottom(d.data());
    const Line sep = lib.take(GetRSS14StackedLinesSep(t, b, d.data(), 2));
    lib.take(t);
    lib.take(b);
    ASSERT_EQ(sep.height, 2);
    EXPECT_EQ(sep.rows[0], stacked("123456789012", 1).rows[5]);
    EXPECT_EQ(sep.rows[1], sep.rows[0]);
}

TEST(Rss14Peers, ModulesMatchZint) {
    REQUIRE_PEER("zint");
    Lib& lib = Lib::get();
    // Values in every outside and inside group.
    for (std::string data :
         {"0", "1", "12345678", "123456789012", "999999999999", "2013", "4537076", "4537077",
          "1597", "7254321", "1516", "1596", "100000000000", "555555555555", "6543210", "24724"}) {
        SCOPED_TRACE(data);
        expectSameModules(lib.bitmap("GetCodeRSS14SingleLine", data).rows[0],
                          zintRows("DBAR_OMN", data).at(0), "single " + data);
        const auto zint = zintRows("DBAR_STK", data);
        ASSERT_EQ(zint.size(), 3u);
        const Line s = stacked(data, 1);
        expectSameModules(s.rows[0], zint[0], "top " + data);
        expectSameModules(s.rows[5], zint[1], "separator " + data);
        expectSameModules(s.rows[6], zint[2], "bottom " + data);
    }
}

TEST(Rss14Peers, ReadersDecodeOurSymbols) {
    REQUIRE_PEER("ZXingReader");
    Lib& lib = Lib::get();
    // Readers give the 14-digit item number: a leading zero, the data, its GS1 check digit.
    for (int ppm : {1, 2, 3})
        EXPECT_EQ(readWithZXing(lib.bitmap("GetCodeRSS14SingleLine", "123456789012"), ppm),
                  "01234567890128");
    // ZXing reads no stacked rows; ZBar does, and puts the application identifier in front.
    if (peerReady("zbarimg")) {
        for (int ppm : {2, 3})
            EXPECT_EQ(readWithZBar(stacked("2013", 1), ppm), "0100000000020138");
    }
}
