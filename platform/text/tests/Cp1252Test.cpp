#include "platform/text/Cp1252.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <map>
#include <utility>

using vantu::fitsCp1252;
using vantu::fromCp1252;
using vantu::toCp1252;

namespace {

// The bytes 0x80..0x9F, written out independently of the codec's own table.
const std::map<int, char16_t> kHighBlock = {
    {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026},
    {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039},
    {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018},
    {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014},
    {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153}, {0x9D, 0x009D},
    {0x9E, 0x017E}, {0x9F, 0x0178}};

char16_t expectedCodePoint(int byte) {
    auto it = kHighBlock.find(byte);
    return it != kHighBlock.end() ? it->second : char16_t(byte);
}

} // namespace

TEST(Cp1252, EveryByteDecodesAndEncodesBack) {
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, char(b));
        const QString decoded = fromCp1252(byte);
        ASSERT_EQ(decoded.size(), 1) << b;
        EXPECT_EQ(decoded[0].unicode(), expectedCodePoint(b)) << "byte " << b;
        EXPECT_EQ(toCp1252(decoded), byte) << "byte " << b;
    }
}

TEST(Cp1252, AgreesWithIconvOnEveryDefinedByte) {
    iconv_t cd = iconv_open("UTF-16LE", "CP1252");
    ASSERT_NE(cd, iconv_t(-1));
    int defined = 0;
    for (int b = 0; b < 256; ++b) {
        char in = char(b);
        char16_t out[2] = {};
        char* inp = &in;
        char* outp = reinterpret_cast<char*>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1))
            continue; // iconv leaves the five holes of the code page undefined
        ++defined;
        EXPECT_EQ(fromCp1252(QByteArray(1, in))[0].unicode(), out[0]) << "byte " << b;
    }
    iconv_close(cd);
    EXPECT_GE(defined, 251);
}

TEST(Cp1252, OnlyTheCodePagesCharactersEscapeTheReplacement) {
    // Every UTF-16 unit outside the 256 images of the code page becomes '?'.
    int kept = 0;
    for (int c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QByteArray bytes = toCp1252(QString(QChar(char16_t(c))));
        ASSERT_EQ(bytes.size(), 1);
        if (bytes[0] != '?') {
            ++kept;
            EXPECT_EQ(expectedCodePoint(static_cast<unsigned char>(bytes[0])), c);
        }
    }
    EXPECT_EQ(kept, 255); // '?' itself encodes to '?'
}

TEST(Cp1252, TextOutsideTheCodePage) {
    EXPECT_EQ(toCp1252(QStringLiteral("Preis 5 €, Grüße")), QByteArray("Preis 5 \x80, Gr\xFC\xDF"
                                                                       "e"));
    // A character beyond the 16-bit plane is one character and gives one '?'.
    EXPECT_EQ(toCp1252(QString::fromUtf8("a\xF0\x9F\x98\x80"
                                         "b")),
              QByteArray("a?b"));
    // Lone surrogates give '?' too.
    EXPECT_EQ(toCp1252(QString(QChar(char16_t(0xD800))) + u'x'), QByteArray("?x"));
    EXPECT_EQ(toCp1252(QStringLiteral("\u0100\u4E2D")), QByteArray("??"));
    EXPECT_TRUE(toCp1252(QString()).isEmpty());
}

// What a file of the code page keeps as it was written; a '?' of the text itself fits.
TEST(Cp1252, FitsOnlyTextTheCodePageHolds) {
    const std::pair<QString, bool> cases[] = {
        {QString(), true},
        {QStringLiteral("Preis 5 €, Grüße ?"), true},
        {QString(QChar(char16_t(0x81))), true},
        {QStringLiteral("Этикетка"), false},
        {QStringLiteral("aĀ"), false},
        {QString::fromUtf8("að"), false},
        {QString(QChar(char16_t(0xD800))), false},
    };
    for (const auto& [text, fits] : cases)
        EXPECT_EQ(fitsCp1252(text), fits) << text.toStdString();
}

TEST(Cp1252, DecodesEmbeddedZerosAndPointerForm) {
    const char raw[] = {'a', '\0', char(0x80), 'z'};
    const QString s = fromCp1252(raw, 4);
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[1].unicode(), 0);
    EXPECT_EQ(s[2].unicode(), 0x20AC);
    EXPECT_EQ(fromCp1252(raw, 0), QString());
}

// A text fits when iconv takes every unit into the code page; surrogates never fit.
TEST(Cp1252, FitsExactlyWhatIconvEncodes) {
    iconv_t cd = iconv_open("CP1252", "UTF-16LE");
    ASSERT_NE(cd, iconv_t(-1));
    for (int c = 0; c < 0x10000; ++c) {
        char16_t in = char16_t(c);
        char out[4] = {};
        char* inp = reinterpret_cast<char*>(&in);
        char* outp = out;
        size_t inLeft = sizeof in, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        bool encodes = iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1);
        // The five holes of the code page pass through as their control characters.
        if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
            encodes = true;
        EXPECT_EQ(encodes, vantu::fitsCp1252(QStringView(&in, 1))) << "unit " << c;
    }
    iconv_close(cd);
    EXPECT_TRUE(vantu::fitsCp1252(QStringLiteral("Caf\u00e9 5 \u20ac ?")));
    EXPECT_FALSE(vantu::fitsCp1252(QString::fromUtf8("\xC5\x81\xC3\xB3\x64\xC5\xBA"))); // Łódź
    EXPECT_FALSE(vantu::fitsCp1252(QString::fromUtf8("a\xF0\x9F\x98\x80")));
    EXPECT_TRUE(vantu::fitsCp1252(QString()));
}

// Messages name the first character the code page cannot hold, a pair of surrogates whole.
TEST(Cp1252, FirstCharacterOutsideTheCodePage) {
    EXPECT_EQ(vantu::firstOutsideCp1252(QString::fromUtf8("Caf\u00e9 \u20ac")), QString());
    EXPECT_EQ(vantu::firstOutsideCp1252(QString::fromUtf8("\u00e9\u0141\u00f3d\u017a")),
              QString::fromUtf8("\u0141"));
    EXPECT_EQ(vantu::firstOutsideCp1252(QString::fromUtf8("a\U0001F600b")),
              QString::fromUtf8("\U0001F600"));
    EXPECT_EQ(vantu::firstOutsideCp1252(QString(QChar(0xD800))), QString(QChar(0xD800)));
}

// Text files of ours: Windows-1252 while the code page holds the text, else UTF-8 behind its
// mark; each read back as the text it was.
TEST(Cp1252, TextFileBytesKeepEveryCharacter) {
    const QString plain = QString::fromUtf8("Caf\u00e9 \u20ac\r\n");
    EXPECT_EQ(vantu::toTextFileBytes(plain), toCp1252(plain));
    for (const QString& text :
         {plain, QString::fromUtf8("Sprzeda\u017c \u8ca9\u58f2 \U0001F600"),
          QString::fromUtf8("\u00ef\u00bb\u00bf starts like the mark"), QString()}) {
        const QByteArray bytes = vantu::toTextFileBytes(text);
        EXPECT_EQ(vantu::startsWithUtf8Mark(bytes), !fitsCp1252(text) || text.startsWith(u'\u00ef'))
            << text.toStdString();
        EXPECT_EQ(vantu::fromTextFileBytes(bytes), text) << text.toStdString();
    }
    EXPECT_EQ(vantu::fromTextFileBytes("\xEF\xBB\xBF\xC5\x81"), QString::fromUtf8("\u0141"));
    EXPECT_EQ(vantu::fromTextFileBytes("\xC5\x81"), QString::fromUtf8("\u00c5\u0081"));
}
