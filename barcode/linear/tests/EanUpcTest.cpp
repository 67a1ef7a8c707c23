// EAN-13, EAN-8, UPC-A, UPC-E and the add-ons.

#include "barcode/linear/BCTypeInfos.h"
#include "barcode/linear/tests/TestSupport.h"
#include "platform/testing/BarcodeReaders.h"

using namespace lctest;

TEST(EanUpc, ChecksAndTexts) {
    Lib& lib = Lib::get();
    EXPECT_EQ(lib.text("GetEANCheck", "590123412345"), "7");
    EXPECT_EQ(lib.text("GetEANCheck", "9638507"), "4");
    EXPECT_EQ(lib.text("GetEANStr", "590123412345"), "5901234123457");
    EXPECT_EQ(lib.text("GetEANReadable", "9638507"), "96385074");
    EXPECT_EQ(lib.text("GetUPCACheck", "03600029145"), "2");
    EXPECT_EQ(lib.text("GetUPCAStr", "03600029145"), "003600029145"
                                                     "2");
    EXPECT_EQ(lib.text("GetUPCAReadable", "03600029145"), "036000291452");
    EXPECT_EQ(lib.text("GetUPCECheck", "425261"), "4");
    EXPECT_EQ(lib.text("GetUPCEReadable", "425261"), "4252614");
    EXPECT_EQ(lib.text("GetUPCEStr", "425261"), "4252614");
    // Each expansion rule of UPC-E, checked through the UPC-A check of its expansion.
    const std::vector<std::pair<std::string, std::string>> expansions = {
        {"123450", "1200000345"}, {"123451", "1210000345"}, {"123452", "1220000345"},
        {"123453", "1230000045"}, {"123454", "1234000005"}, {"123457", "1234500007"}};
    for (const auto& [upce, expanded] : expansions)
        EXPECT_EQ(lib.text("GetUPCECheck", upce), lib.text("GetUPCACheck", "0" + expanded)) << upce;

    EXPECT_EQ(lib.text("GetDigit2Sep", "123"), "12");
    EXPECT_EQ(lib.text("GetDigit2Sep", "7"), "7");
    EXPECT_EQ(lib.text("GetDigit5Str", "1234567"), "12345");
    EXPECT_EQ(lib.integer("GetModulo4", "12"), 0);
    EXPECT_EQ(lib.integer("GetModulo4", "7"), 3);
    EXPECT_EQ(lib.integer("GetModulo4", "x7"), 0);
    EXPECT_EQ(lib.integer("GetDigit5Check", "52495"), 1);
    EXPECT_EQ(lib.integer("GetDigit5Check", "12345"), 1);
}

TEST(EanUpc, Validity) {
    Lib& lib = Lib::get();
    EXPECT_TRUE(lib.valid("IsEANValid", ""));
    EXPECT_TRUE(lib.valid("IsEANValid", "0123"));
    EXPECT_FALSE(lib.valid("IsEANValid", "01a3"));
    const std::vector<std::pair<std::string, size_t>> lengths = {
        {"IsEAN13Valid", 12}, {"IsEAN8Valid", 7},     {"IsUPCAValid", 11},
        {"IsUPCEValid", 6},   {"IsEAN13_2dValid", 2}, {"IsEAN13_5dValid", 5}};
    for (const auto& [name, n] : lengths) {
        EXPECT_TRUE(lib.valid(name, std::string(n, '7'))) << name;
        EXPECT_FALSE(lib.valid(name, std::string(n - 1, '7'))) << name;
        EXPECT_FALSE(lib.valid(name, std::string(n + 1, '7'))) << name;
        EXPECT_FALSE(lib.valid(name, std::string(n - 1, '7') + "x")) << name;
        EXPECT_FALSE(lib.valid(name, "")) << name;
    }
}

namespace {

struct Layout {
    const char* bitmap;
    const char* width;
    int32_t expectedWidth;
    std::string data;
    int32_t symbolStart; // first module of the symbol
    int32_t symbolEnd;   // one past its last module
};

const std::vector<Layout> Layouts = {
    {"GetEAN13hBitmapLine", "GetEAN13LineWidth", 113, "590123412345", 11, 106},
    {"GetEAN8hBitmapLine", "GetEAN8LineWidth", 81, "9638507", 7, 74},
    {"GetUPCAhBitmapLine", "GetUPCALineWidth", 117, "03600029145", 11, 106},
    {"GetUPCEhBitmapLine", "GetUPCELineWidth", 73, "425261", 11, 62},
    {"GetEAN13_2dhBitmapLine", "GetEAN13_2dLineWidth", 34, "12", 1, 21},
    {"GetEAN13_5dhBitmapLine", "GetEAN13_5dLineWidth", 61, "52495", 1, 48},
};

} // namespace

TEST(EanUpc, LinesAreAsWideAsTheirWidthAndWhiteOutsideTheSymbol) {
    Lib& lib = Lib::get();
    for (const auto& l : Layouts) {
        SCOPED_TRACE(l.bitmap);
        EXPECT_EQ(lib.integer(l.width, l.data), l.expectedWidth);
        EXPECT_EQ(lib.integer(l.width, "anything"), l.expectedWidth);
        const Line line = lib.bitmap(l.bitmap, l.data);
        ASSERT_EQ(line.width, l.expectedWidth);
        ASSERT_EQ(line.height, 2);
        const std::string& row = line.rows[0];
        EXPECT_EQ(row.substr(0, l.symbolStart), std::string(l.symbolStart, '0'));
        EXPECT_EQ(row.substr(l.symbolEnd), std::string(l.expectedWidth - l.symbolEnd, '0'));
        EXPECT_EQ(row[l.symbolStart], '1');
        EXPECT_EQ(row[l.symbolEnd - 1], '1');
        // The second row holds only guard bars, and only bars of the first row.
        for (int32_t x = 0; x < line.width; ++x)
            if (line.rows[1][x] == '1') {
                EXPECT_EQ(row[x], '1') << x;
            }
    }
    const Line ean13 = lib.bitmap("GetEAN13hBitmapLine", "590123412345");
    std::string guards(113, '0');
    for (int x : {11, 13, 57, 59, 103, 105})
        guards[x] = '1';
    EXPECT_EQ(ean13.rows[1], guards);
    const Line upce = lib.bitmap("GetUPCEhBitmapLine", "425261");
    std::string upceGuards(73, '0');
    for (int x : {11, 13, 57, 59, 61})
        upceGuards[x] = '1';
    EXPECT_EQ(upce.rows[1], upceGuards);
    EXPECT_EQ(lib.bitmap("GetEAN13_5dhBitmapLine", "52495").rows[1], std::string(61, '0'));
}

TEST(EanUpcPeers, ModulesMatchZint) {
    REQUIRE_PEER("zint");
    Lib& lib = Lib::get();
    struct Case {
        const char* bitmap;
        const char* symbology;
        std::string data;
        std::string zintData;
        int32_t start, end;
    };
    const std::vector<Case> cases = {
        {"GetEAN13hBitmapLine", "EANX", "590123412345", "590123412345", 11, 106},
        {"GetEAN13hBitmapLine", "EANX", "400638133393", "400638133393", 11, 106},
        {"GetEAN13hBitmapLine", "EANX", "000000000000", "000000000000", 11, 106},
        {"GetEAN13hBitmapLine", "EANX", "978020137962", "978020137962", 11, 106},
        {"GetEAN8hBitmapLine", "EANX", "9638507", "9638507", 7, 74},
        {"GetEAN8hBitmapLine", "EANX", "1234567", "1234567", 7, 74},
        {"GetUPCAhBitmapLine", "UPCA", "03600029145", "03600029145", 11, 106},
        {"GetUPCAhBitmapLine", "UPCA", "72527270270", "72527270270", 11, 106},
        {"GetUPCEhBitmapLine", "UPCE", "425261", "0425261", 11, 62},
        {"GetUPCEhBitmapLine", "UPCE", "123456", "0123456", 11, 62},
        {"GetUPCEhBitmapLine", "UPCE", "654321", "0654321", 11, 62},
        {"GetEAN13_2dhBitmapLine", "EANX", "12", "12", 1, 21},
        {"GetEAN13_2dhBitmapLine", "EANX", "07", "07", 1, 21},
        {"GetEAN13_2dhBitmapLine", "EANX", "34", "34", 1, 21},
        {"GetEAN13_2dhBitmapLine", "EANX", "99", "99", 1, 21},
        {"GetEAN13_5dhBitmapLine", "EANX", "52495", "52495", 1, 48},
        {"GetEAN13_5dhBitmapLine", "EANX", "12345", "12345", 1, 48},
        {"GetEAN13_5dhBitmapLine", "EANX", "90000", "90000", 1, 48},
    };
    for (const auto& c : cases) {
        const auto zint = zintRows(c.symbology, c.zintData);
        ASSERT_FALSE(zint.empty()) << c.data;
        const std::string row = lib.bitmap(c.bitmap, c.data).rows[0];
        expectSameModules(row.substr(c.start, c.end - c.start), zint[0],
                          std::string(c.bitmap) + " " + c.data);
    }
}

TEST(EanUpcPeers, ReadersDecodeOurSymbols) {
    REQUIRE_PEER("ZXingReader");
    Lib& lib = Lib::get();
    for (int ppm : {1, 2, 3}) {
        EXPECT_EQ(readWithZXing(lib.bitmap("GetEAN13hBitmapLine", "590123412345"), ppm),
                  "5901234123457");
        EXPECT_EQ(readWithZXing(lib.bitmap("GetEAN8hBitmapLine", "9638507"), ppm), "96385074");
        EXPECT_EQ(readWithZXing(lib.bitmap("GetUPCAhBitmapLine", "03600029145"), ppm),
                  "036000291452");
        EXPECT_EQ(readWithZXing(lib.bitmap("GetUPCEhBitmapLine", "425261"), ppm), "04252614");
    }
    if (peerReady("zbarimg")) {
        EXPECT_EQ(readWithZBar(lib.bitmap("GetEAN13hBitmapLine", "400638133393"), 2),
                  "4006381333931");
        // ZBar gives UPC-E in its EAN-13 form.
        EXPECT_EQ(readWithZBar(lib.bitmap("GetUPCEhBitmapLine", "425261"), 3), "0042100005264");
    }
}

namespace {

// The main symbol's line followed by the add-on's, as the program sets the add-on beside it.
Line besideEachOther(const Line& main, const Line& addOn) {
    Line both = main;
    both.width = main.width + addOn.width;
    for (size_t y = 0; y < both.rows.size(); ++y)
        both.rows[y] += addOn.rows[y];
    return both;
}

} // namespace

// The GS1 rules put 7 to 12 modules between the main symbol and its add-on; readers that
// look only a little way past the main symbol (ZXing takes up to 10) miss an add-on further
// away. The layout figures tell the add-ons' margins inside their lines.
TEST(EanUpcPeers, AddOnsStandWhereReadersFindThem) {
    REQUIRE_PEER("zbarimg");
    REQUIRE_PEER(vantu::testing::zxingAddOnReaderAvailable(), "python3-zxing-cpp");
    Lib& lib = Lib::get();
    struct Main {
        const char* bitmap;
        std::string data;
        std::string read; // what ZXing gives for the main symbol
        bool ean;         // EAN-13 and EAN-8 keep 7 modules of margin, UPC-A and UPC-E 11
    };
    const std::vector<Main> mains = {
        {"GetEAN13hBitmapLine", "590123412345", "5901234123457", true},
        {"GetEAN8hBitmapLine", "9638507", "96385074", true},
        {"GetUPCAhBitmapLine", "03600029145", "036000291452", false},
        {"GetUPCEhBitmapLine", "425261", "04252614", false},
    };
    TBarcodeTypeInfos infos{};
    reinterpret_cast<void (*)(TBarcodeTypeInfos*)>(lib.proc("GetEAN5dTypeInfos"))(&infos);
    for (const auto& [addOnBitmap, addOn] : std::vector<std::pair<std::string, std::string>>{
             {"GetEAN13_2dhBitmapLine", "12"}, {"GetEAN13_5dhBitmapLine", "52495"}}) {
        const Line addOnLine = lib.bitmap(addOnBitmap, addOn);
        EXPECT_EQ(addOnLine.rows[0].find('1'), size_t(infos.LeftMargin)) << addOnBitmap;
        EXPECT_EQ(addOnLine.width - 1 - addOnLine.rows[0].rfind('1'), size_t(infos.RightMargin))
            << addOnBitmap;
        for (const Main& main : mains) {
            SCOPED_TRACE(std::string(main.bitmap) + " with " + addOn);
            const Line both = besideEachOther(lib.bitmap(main.bitmap, main.data), addOnLine);
            const std::string& row = both.rows[0];
            const size_t mainEnd = row.rfind('1', size_t(both.width - addOnLine.width - 1));
            const size_t gap = row.find('1', mainEnd + 1) - mainEnd - 1;
            EXPECT_GE(gap, 7u);
            EXPECT_LE(gap, 12u);
            const auto zbar = readWithZBar(both, 2, "-Sean2.enable -Sean5.enable");
            ASSERT_TRUE(zbar.has_value());
            EXPECT_NE(zbar->find(addOn + "\n"), std::string::npos) << *zbar;
            if (main.ean) {
                for (int ppm : {1, 2, 3})
                    EXPECT_EQ(readWithZXingAddOn(both, ppm), main.read + " " + addOn) << ppm;
            }
        }
    }
}
