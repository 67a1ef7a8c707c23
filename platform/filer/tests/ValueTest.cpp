// Single values of the component-stream encoding: tags, bodies and their reading back.

#include "platform/filer/Extended.h"
#include "platform/filer/Filer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

using namespace vantu::filer;

namespace {

// Taking ints lets tags, characters and numbers up to 0xFF stand in one list; where char is
// signed, a list of char would reject 0xFF as a narrowing conversion.
QByteArray bytes(std::initializer_list<int> b) {
    QByteArray out;
    for (int c : b)
        out.append(char(c));
    return out;
}

TEST(ExtendedTest, KnownEncodings) {
    struct Case {
        double value;
        QByteArray encoded;
    };
    // The format is eight bytes of significand, low byte first and with its leading one bit
    // stored, then two bytes of sign and exponent, biased by 16383. For 45000.5 the exponent is
    // 15, so 0x3FFF + 15 = 0x400E. The integer part is 0xAFC8 and the half adds the next bit,
    // which gives AF C8 80 from the top. Infinity has the largest exponent and just the leading
    // bit set.
    const Case cases[] = {
        {0.0, bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {-0.0, bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80})},
        {1.0, bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
        {1.5, bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F})},
        {-2.0, bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0})},
        {45000.5, bytes({0, 0, 0, 0, 0, 0x80, 0xC8, 0xAF, 0x0E, 0x40})},
        {HUGE_VAL, bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F})},
        {-HUGE_VAL, bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF})},
    };
    for (const Case& c : cases) {
        const TExtended80 e = encodeExtended(c.value);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(e.data()), 10), c.encoded) << c.value;
        TExtended80 in;
        std::memcpy(in.data(), c.encoded.constData(), 10);
        const double back = decodeExtended(in);
        EXPECT_EQ(back, c.value);
        // Zero and negative zero compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value));
    }
    // NaN is unequal even to itself and could not pass the comparison in the table.
    EXPECT_TRUE(std::isnan(decodeExtended(encodeExtended(std::nan("")))));
}

// On x86-64 the compiler's long double is the same 80-bit format: an independent reference for
// a spread of values, including subnormal doubles and the ends of the double range.
TEST(ExtendedTest, AgreesWithTheHardwareFormat) {
    // A 64-bit significand marks the 80-bit format. Elsewhere long double has another layout, and
    // its bytes would be no reference.
    if (LDBL_MANT_DIG != 64)
        GTEST_SKIP() << "long double is not the 80-bit format here";
    std::vector<double> values = {DBL_MIN,     DBL_MAX, -DBL_MAX, DBL_TRUE_MIN,
                                  5e-324 * 3,  1e-310,  0.1,      1.0 / 3,
                                  -123456.789, 2.5e15,  1e300,    299792458.0};
    // The exponents run from -60 * 17 = -1020 to 59 * 17 = 1003, which keeps the values within the
    // normal range of a double.
    for (int i = -60; i <= 60; i += 7)
        values.push_back(std::ldexp(1.2345678901234567, i * 17));
    for (double v : values) {
        const long double ld = v;
        // A long double takes up more room in memory than its value needs: the first ten bytes
        // carry it and the rest is padding, which must not be compared.
        uint8_t hw[16] = {};
        std::memcpy(hw, &ld, 10);
        const TExtended80 ours = encodeExtended(v);
        EXPECT_EQ(std::memcmp(ours.data(), hw, 10), 0) << v;
        EXPECT_EQ(decodeExtended(ours), v);
    }
    // Values beyond a double's range and precision round as the hardware does.
    for (long double ld :
         {1e-4000L, 1e4000L, -1e4000L, 1.0L + LDBL_EPSILON, 1e-320L, 0.1L, 2.0L / 3}) {
        // The compiler's own conversion to double is the reference. 1e-4000 drops to zero, 1e4000
        // becomes infinity, and 1 + LDBL_EPSILON is too close to 1 for a double and rounds to it.
        TExtended80 e;
        std::memcpy(e.data(), &ld, 10);
        EXPECT_EQ(decodeExtended(e), static_cast<double>(ld)) << double(ld);
    }
}

TEST(ValueTest, IntegersTakeTheSmallestTag) {
    struct Case {
        int64_t value;
        TValueTag tag;
        int size;
    };
    // The values lie on both sides of the limits of each width: 127 fits in one byte and 128 needs
    // two, while -128 still fits in one. INT32_MAX is widened before the addition, which would
    // otherwise overflow.
    const Case cases[] = {
        {0, tagInt8, 1},          {-128, tagInt8, 1},       {127, tagInt8, 1},
        {-129, tagInt16, 2},      {128, tagInt16, 2},       {32767, tagInt16, 2},
        {-32768, tagInt16, 2},    {32768, tagInt32, 4},     {-32769, tagInt32, 4},
        {INT32_MAX, tagInt32, 4}, {INT32_MIN, tagInt32, 4}, {int64_t(INT32_MAX) + 1, tagInt64, 8},
        {INT64_MIN, tagInt64, 8}};
    for (const Case& c : cases) {
        TWriter w;
        w.WriteInteger(c.value);
        // One byte for the tag, then the body.
        ASSERT_EQ(w.Data().size(), 1 + c.size) << c.value;
        EXPECT_EQ(uint8_t(w.Data()[0]), c.tag) << c.value;
        TByteArraySource src(w.Data());
        TReader r(src);
        EXPECT_EQ(r.ReadInt64(), c.value);
        // ReadInteger refuses a 64-bit tag even if the value is small, so it is tried just on the
        // narrower ones. The first reader has used up its source, hence a new one.
        if (c.tag != tagInt64) {
            TByteArraySource again(w.Data());
            TReader r2(again);
            EXPECT_EQ(r2.ReadInteger(), c.value);
        }
    }
    TWriter w;
    w.WriteInteger(-2);
    w.WriteInteger(0x12345678);
    // The tags are given as the numbers 2 and 4 instead of by name, which pins their values in the
    // stream. The body is stored low byte first, so 0x12345678 becomes 78 56 34 12.
    EXPECT_EQ(w.Data(), bytes({2, 0xFE, 4, 0x78, 0x56, 0x34, 0x12}));
}

TEST(ValueTest, StringsUpTo255BytesAreShort) {
    // 255 is the largest length a single byte can count and 256 the first that needs the long
    // form; 70000 does not fit in 16 bits either, so the upper half of the length is tested too.
    for (int n : {0, 1, 255, 256, 70000}) {
        TWriter w;
        const QString s(n, QChar(u'a' + n % 26));
        w.WriteString(s);
        // The short form has a tag and a one-byte length ahead of the text, the long form a tag
        // and a four-byte length: 2 or 5 bytes more than the text.
        if (n <= 255) {
            ASSERT_EQ(w.Data().size(), 2 + n);
            EXPECT_EQ(uint8_t(w.Data()[0]), tagString);
            EXPECT_EQ(uint8_t(w.Data()[1]), n);
        } else {
            ASSERT_EQ(w.Data().size(), 5 + n);
            EXPECT_EQ(uint8_t(w.Data()[0]), tagLString);
            uint32_t len;
            // The length starts at an odd offset, so it is copied out rather than read through a
            // pointer. The comparison takes the machine to be little-endian, like the stream.
            std::memcpy(&len, w.Data().constData() + 1, 4);
            EXPECT_EQ(len, uint32_t(n));
        }
        TByteArraySource src(w.Data());
        TReader r(src);
        EXPECT_EQ(r.ReadString(), s);
    }
}

TEST(ValueTest, TextEncodings) {
    // 8-bit strings are Windows-1252; wide strings UTF-16LE with a character count.
    TWriter w;
    w.WriteString(QString::fromUtf8("d\u00e9j\u00e0 \u20ac"));
    // The euro sign has the single byte 0x80 in Windows-1252, so six characters give six bytes.
    EXPECT_EQ(w.Data(), bytes({tagString, 6, 'd', 0xE9, 'j', 0xE0, ' ', 0x80}));
    TWriter ww;
    ww.WriteWideString(QString::fromUtf8("A\u20ac\U0001F600\u0101"));
    // The count is in UTF-16 units: A, the euro sign, two surrogates for the emoji (D83D and DE00)
    // and U+0101 make 5, although the text has four characters.
    EXPECT_EQ(ww.Data(), bytes({tagWString, 5, 0, 0, 0, 'A', 0, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE,
                                0x01, 0x01}));
    TByteArraySource src(ww.Data());
    TReader r(src);
    EXPECT_EQ(r.ReadWideString(), QString::fromUtf8("A\u20ac\U0001F600\u0101"));
    // A wide string where an 8-bit one is wanted is read whole.
    TByteArraySource src2(ww.Data());
    TReader r2(src2);
    EXPECT_EQ(r2.ReadString(), QString::fromUtf8("A\u20ac\U0001F600\u0101"));
}

// An 8-bit string the code page cannot hold is written as a wide one and read back whole, by
// either reader; one the code page holds keeps its 8-bit bytes. A name of a class, component or
// property outside the code page is refused, never written with other characters.
TEST(ValueTest, TextBeyondTheCodePageGoesWide) {
    // The last text has 300 characters, more than a short string can count, and still has to go
    // wide rather than into the long 8-bit form.
    for (const QString& text :
         {QString::fromUtf8("Sprzeda\u017c"), QString::fromUtf8("\u0421\u043a\u043b\u0430\u0434"),
          QString::fromUtf8("\u8ca9\u58f2"), QString(300, QChar(0x0141))}) {
        TWriter w;
        w.WriteString(text);
        TWriter wide;
        wide.WriteWideString(text);
        // The fallback has to give exactly the bytes of an explicit wide string, so a reader
        // cannot tell the two apart.
        EXPECT_EQ(w.Data(), wide.Data()) << text.toStdString();
        TByteArraySource src(w.Data());
        TReader r(src);
        EXPECT_EQ(r.ReadString(), text);
        TByteArraySource again(w.Data());
        TReader r2(again);
        EXPECT_EQ(r2.ReadWideString(), text);
    }
    TWriter w;
    w.WriteString(QString::fromUtf8("\u00e9"));
    EXPECT_EQ(w.Data(), bytes({tagString, 1, 0xE9}));
    EXPECT_THROW(w.WriteStr(QString::fromUtf8("\u0141")), EFilerError);
}

TEST(ValueTest, OtherValuesRoundTrip) {
    TWriter w;
    // The enclosing list makes one value of all that follows, so that a single SkipValue at the
    // end can pass over the whole.
    w.WriteListBegin();
    w.WriteBoolean(true);
    w.WriteBoolean(false);
    w.WriteIdent("pmCopy");
    // The identifier True is stored as the one-byte tag for true, without its letters, and
    // ReadIdent has to turn that tag back into the name.
    w.WriteIdent("True");
    w.WriteSet({"fsBold", "fsUnderline"});
    w.WriteSet({});
    w.WriteBinary(QByteArray("\x00\x01\xFF", 3));
    w.WriteDate(45000.75);
    w.WriteFloat(-0.1);
    w.WriteSingle(1.25f);
    w.WriteCurrency(123456);
    w.WriteListEnd();
    // The 21 bytes end inside the set: a name in it has a length byte and its letters but no tag,
    // and the final 11 is the length of fsUnderline.
    EXPECT_EQ(w.Data().left(21),
              bytes({tagList, tagTrue, tagFalse, tagIdent, 6,   'p', 'm', 'C', 'o', 'p', 'y',
                     tagTrue, tagSet,  6,        'f',      's', 'B', 'o', 'l', 'd', 11}));

    TByteArraySource src(w.Data());
    TReader r(src);
    r.ReadListBegin();
    EXPECT_FALSE(r.EndOfList());
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_EQ(r.ReadIdent(), "pmCopy");
    EXPECT_EQ(r.ReadIdent(), "True");
    EXPECT_EQ(r.ReadSet(), (QStringList{"fsBold", "fsUnderline"}));
    EXPECT_EQ(r.ReadSet(), QStringList());
    EXPECT_EQ(r.ReadBinary(), QByteArray("\x00\x01\xFF", 3));
    EXPECT_EQ(r.ReadDate(), 45000.75);
    // A double widened to the 80-bit format loses nothing, so exact equality holds even for -0.1.
    EXPECT_EQ(r.ReadFloat(), -0.1);
    EXPECT_EQ(r.ReadSingle(), 1.25f);
    EXPECT_EQ(r.ReadCurrency(), 123456);
    EXPECT_TRUE(r.EndOfList());
    r.ReadListEnd();
    // Nothing may be left over: a reader that took too few bytes for its last value would show
    // here.
    EXPECT_EQ(src.Remaining(), 0u);

    // Skipping walks over every kind.
    TByteArraySource again(w.Data());
    TReader skipper(again);
    skipper.SkipValue();
    EXPECT_EQ(again.Remaining(), 0u);
}

TEST(ValueTest, MismatchedTagsAreReadErrors) {
    struct Case {
        QByteArray data;
        std::function<void(TReader&)> read;
    };
    // Besides wrong tags there are bodies cut short and lengths that promise far more than the
    // data holds, such as 0xFFFFFFFF with a single byte behind it. The wide count 0x7FFFFFFF
    // stands for twice as many bytes. These must end in a read error, not in an attempt to use the
    // announced size. A single is not converted for ReadFloat either: the tag has to match.
    const Case cases[] = {
        {bytes({tagString, 1, 'x'}), [](TReader& r) { r.ReadInteger(); }},
        {bytes({tagInt64, 0, 0, 0, 0, 0, 0, 0, 0}), [](TReader& r) { r.ReadInteger(); }},
        {bytes({tagInt8, 1}), [](TReader& r) { r.ReadString(); }},
        {bytes({tagIdent, 1, 'x'}), [](TReader& r) { r.ReadBoolean(); }},
        {bytes({tagString, 5, 'a'}), [](TReader& r) { r.ReadString(); }},
        {bytes({tagLString, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}), [](TReader& r) { r.ReadString(); }},
        {bytes({tagWString, 0xFF, 0xFF, 0xFF, 0x7F}), [](TReader& r) { r.ReadWideString(); }},
        {bytes({tagBinary, 0xFF, 0xFF, 0xFF, 0xFF}), [](TReader& r) { r.ReadBinary(); }},
        {bytes({tagInt32, 1, 2}), [](TReader& r) { r.ReadInteger(); }},
        {bytes({}), [](TReader& r) { r.ReadListEnd(); }},
        {bytes({'T', 'P', 'F', '1'}), [](TReader& r) { r.ReadSignature(); }},
        {bytes({tagSingle, 0, 0, 0, 0}), [](TReader& r) { r.ReadFloat(); }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        TByteArraySource src(cases[i].data);
        TReader r(src);
        // The index identifies the case in a failure message, as the functions in the table have
        // no names to print.
        EXPECT_THROW(cases[i].read(r), EReadError) << "case " << i;
    }
}

} // namespace
