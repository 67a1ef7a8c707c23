#include "platform/text/ShortString.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <array>

using namespace vantu;

TEST(ShortString, LengthByteThenWindows1252Bytes) {
    const QByteArray s = toShortString(QStringLiteral("Käse €"));
    EXPECT_EQ(s, QByteArray("\x06K\xE4se \x80"));
    EXPECT_EQ(toShortString(QString()), QByteArray(1, '\0'));
}

TEST(ShortString, LongTextIsCutTo255Bytes) {
    const QString text = QString(300, u'é');
    const QByteArray s = toShortString(text);
    ASSERT_EQ(s.size(), 256);
    EXPECT_EQ(static_cast<unsigned char>(s[0]), 255);
    EXPECT_EQ(static_cast<unsigned char>(s[255]), 0xE9);
    EXPECT_EQ(fromShortString(reinterpret_cast<const uint8_t*>(s.constData())), text.left(255));
}

TEST(ShortString, ReadsOnlyTheCountedBytes) {
    // Bytes after the counted ones belong to whatever follows in the caller's buffer.
    const uint8_t buf[] = {3, 'a', 0x80, 'c', 'X', 'Y', 0};
    EXPECT_EQ(fromShortString(buf), QStringLiteral("a€c"));
    EXPECT_EQ(shortStringBytes(buf), std::string("a\x80"
                                                 "c"));
    const uint8_t empty[] = {0, 'Z'};
    EXPECT_EQ(fromShortString(empty), QString());
    EXPECT_EQ(shortStringBytes(nullptr), std::string());
    EXPECT_EQ(fromShortString(nullptr), QString());
}

TEST(ShortString, WriteCutsAndRoundTrips) {
    std::array<uint8_t, 256> buf;
    buf.fill(0xAA);
    writeShortString(buf.data(), std::string(400, 'x'));
    EXPECT_EQ(buf[0], 255);
    EXPECT_EQ(shortStringBytes(buf.data()), std::string(255, 'x'));

    buf.fill(0xAA);
    writeShortString(buf.data(), std::string_view("a\0b", 3));
    EXPECT_EQ(buf[0], 3);
    EXPECT_EQ(shortStringBytes(buf.data()), std::string("a\0b", 3));
    EXPECT_EQ(buf[4], 0xAA); // nothing written beyond the text

    writeShortString(buf.data(), {});
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(shortStringBytes(buf.data()), std::string());
}
