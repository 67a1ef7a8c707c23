#include "platform/com/Guid.h"
#include "platform/error/EVantuError.h"

#include <QHash>

#include <gtest/gtest.h>

#include <unordered_set>

using vantu::TGUID;

namespace {

constexpr TGUID kData = TGUID::literal("{7856B7E2-EF75-11D2-B3AB-0040F67455FE}");
static_assert(kData.D1 == 0x7856B7E2 && kData.D2 == 0xEF75 && kData.D3 == 0x11D2);
static_assert(kData.D4[0] == 0xB3 && kData.D4[1] == 0xAB && kData.D4[7] == 0xFE);

TEST(TGUIDTest, ParsesAndFormatsInCapitals) {
    const auto g = TGUID::fromString(QString("{c2a1ce42-5991-11d5-a72b-0050043eba41}"));
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->D1, 0xC2A1CE42u);
    EXPECT_EQ(g->D2, 0x5991u);
    EXPECT_EQ(g->D3, 0x11D5u);
    EXPECT_EQ(g->toString(), "{C2A1CE42-5991-11D5-A72B-0050043EBA41}");
    EXPECT_EQ(kData.toStdString(), "{7856B7E2-EF75-11D2-B3AB-0040F67455FE}");
    EXPECT_EQ(TGUID::fromString(kData.toString()), kData);
}

TEST(TGUIDTest, RejectsMalformedText) {
    for (const char* text : {
             "",
             "7856B7E2-EF75-11D2-B3AB-0040F67455FE",    // no braces
             "{7856B7E2-EF75-11D2-B3AB-0040F67455FE",   // no closing brace
             "{7856B7E2-EF75-11D2-B3AB-0040F67455FEE}", // one digit too many
             "{7856B7E2EF75-11D2-B3AB-0040F67455FE0}",  // dash moved
             "{7856B7G2-EF75-11D2-B3AB-0040F67455FE}",  // not a hex digit
             "{7856B7E2-EF75-11D2-B3AB-0040F67455F }",  // blank
             "(7856B7E2-EF75-11D2-B3AB-0040F67455FE)",
         })
        EXPECT_FALSE(TGUID::fromString(std::string_view(text)).has_value()) << text;
    // Outside Latin-1 never parses.
    EXPECT_FALSE(
        TGUID::fromString(QString::fromUtf8("{7856B7E2-EF75-11D2-B3AB-0040F67455F\u20AC}")));
}

TEST(TGUIDTest, StringToGUIDRaisesOnBadText) {
    EXPECT_EQ(vantu::StringToGUID("{7856B7E2-EF75-11D2-B3AB-0040F67455FE}"), kData);
    EXPECT_EQ(vantu::GUIDToString(kData), "{7856B7E2-EF75-11D2-B3AB-0040F67455FE}");
    EXPECT_EQ(TGUID::fromString("{7856B7E2-EF75-11D2-B3AB-0040F67455FE}"), kData);
    try {
        vantu::StringToGUID("{bad}");
        FAIL() << "no error";
    } catch (const vantu::EVantuError& e) {
        EXPECT_EQ(e.className(), "EConvertError");
        EXPECT_STREQ(e.what(), "'{bad}' is not a valid GUID value");
    }
}

TEST(TGUIDTest, ComparesAndHashesByValue) {
    const TGUID a = TGUID::literal("{00000001-0000-0000-C000-000000000046}");
    const TGUID b = TGUID::literal("{00000001-0000-0000-C000-000000000047}");
    EXPECT_NE(a, b);
    EXPECT_LT(a, b);
    EXPECT_EQ(a, TGUID::literal("{00000001-0000-0000-c000-000000000046}"));
    EXPECT_TRUE(TGUID{}.isNull());
    EXPECT_FALSE(a.isNull());

    std::unordered_set<TGUID> set{a, b, a};
    EXPECT_EQ(set.size(), 2u);
    QHash<TGUID, int> hash;
    hash.insert(a, 1);
    hash.insert(b, 2);
    EXPECT_EQ(hash.value(TGUID::literal("{00000001-0000-0000-C000-000000000046}")), 1);
}

TEST(TGUIDTest, BytesAreTheStoredLayout) {
    // The on-disk form: D1, D2, D3 little-endian, then D4 as is.
    const std::array<std::uint8_t, 16> expected{0xE2, 0xB7, 0x56, 0x78, 0x75, 0xEF, 0xD2, 0x11,
                                                0xB3, 0xAB, 0x00, 0x40, 0xF6, 0x74, 0x55, 0xFE};
    EXPECT_EQ(kData.toBytes(), expected);
    EXPECT_EQ(TGUID::fromBytes(expected.data()), kData);
}

} // namespace
