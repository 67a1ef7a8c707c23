#include "platform/text/DelphiFormat.h"

#include "platform/error/EVantuError.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vantu;

namespace {

TFormatSettings us() {
    return TFormatSettings();
}

TFormatSettings german() {
    TFormatSettings s;
    s.DecimalSeparator = u',';
    s.ThousandSeparator = u'.';
    return s;
}

} // namespace

TEST(Format, IntegerStringAndPercentForms) {
    const TFormatSettings s = us();
    struct Case {
        QString expected;
        QString actual;
    };
    const Case cases[] = {
        {"Label 7 of 12", Format(s, "Label %d of %d", 7, 12)},
        {"05", Format(s, "%.2d", 5)},
        {"-005", Format(s, "%.3d", -5)},
        {"123", Format(s, "%.2d", 123)},
        {"   42", Format(s, "%5d", 42)},
        {"42   |", Format(s, "%-5d|", 42)},
        {"  007", Format(s, "%5.3d", 7)},
        {"-2147483648", Format(s, "%d", std::numeric_limits<int32_t>::min())},
        {"9223372036854775807", Format(s, "%d", std::numeric_limits<int64_t>::max())},
        {"4294967295", Format(s, "%u", -1)},
        {"FF", Format(s, "%x", 255)},
        {"00FF", Format(s, "%.4x", 255)},
        {"FFFFFFFF", Format(s, "%x", -1)},
        {"FFFFFFFFFFFFFFFF", Format(s, "%x", int64_t(-1))},
        {"100%", Format(s, "%d%%", 100)},
        {"abc", Format(s, "%s", "abc")},
        {"ab", Format(s, "%.2s", QStringLiteral("abcdef"))},
        {"  abc", Format(s, "%5s", "abc")},
        {"abc  |", Format(s, "%-5s|", "abc")},
        {"x=é", Format(s, "x=%s", QChar(u'é'))},
        {"b a b", Format(s, "%1:s %0:s %s", "a", "b")},
        {"   42", Format(s, "%*d", 5, 42)},
        {"007", Format(s, "%.*d", 3, 7)},
        {"no args", Format(s, "no args")},
        {"%", Format(s, "%%")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, RealForms) {
    const TFormatSettings s = us();
    EXPECT_EQ(Format(s, "%f", 3.14159), "3.14");
    EXPECT_EQ(Format(s, "%.3f", 2.0), "2.000");
    EXPECT_EQ(Format(s, "%.0f", 2.5), "3"); // halves away from zero, unlike the rounding helper
    EXPECT_EQ(Format(s, "%.2f", 0.125), "0.13");
    EXPECT_EQ(Format(s, "%.2f", -0.125), "-0.13");
    EXPECT_EQ(Format(s, "%.2f", 1.005), "1.00"); // 1.00499999999999989...
    EXPECT_EQ(Format(s, "%.2f", -0.001), "0.00");
    EXPECT_EQ(Format(s, "%.2f", 999.996), "1000.00");
    EXPECT_EQ(Format(s, "%8.2f|", 3.14159), "    3.14|");
    EXPECT_EQ(Format(s, "%-8.1f|", -3.14159), "-3.1    |");
    EXPECT_EQ(Format(s, "%n", 1234567.891), "1,234,567.89");
    EXPECT_EQ(Format(s, "%.0n", -1234.5), "-1,235");
    EXPECT_EQ(Format(s, "%e", 1234.5), "1.23450000000000E+003");
    EXPECT_EQ(Format(s, "%.3e", -0.000123456), "-1.23E-004");
    EXPECT_EQ(Format(s, "%g", 0.1), "0.1");
    EXPECT_EQ(Format(s, "%g", 1e20), "1E20");
    EXPECT_EQ(Format(german(), "%.2f", 1234.5), "1234,50");
    EXPECT_EQ(Format(german(), "%n", 1234.5), "1.234,50");
}

TEST(Format, UsesTheProcessDefaultSettings) {
    ScopedFormatSettings scope(german());
    EXPECT_EQ(Format("%.1f", 0.25), "0,3");
}

TEST(Format, MismatchedOrMissingArgumentsRaise) {
    const TFormatSettings s = us();
    auto raises = [&](auto&& f, const char* message) {
        try {
            f();
            ADD_FAILURE() << "no error for " << message;
        } catch (const EVantuError& e) {
            EXPECT_EQ(e.className(), "EConvertError");
            EXPECT_STREQ(e.what(), message);
        }
    };
    raises([&] { Format(s, "%d", "7"); }, "Format '%d' invalid or incompatible with argument");
    raises([&] { Format(s, "%s", 7); }, "Format '%s' invalid or incompatible with argument");
    raises([&] { Format(s, "%f", 7); }, "Format '%f' invalid or incompatible with argument");
    raises([&] { Format(s, "%d", 1.5); }, "Format '%d' invalid or incompatible with argument");
    raises([&] { Format(s, "%d and %d", 1); }, "No argument for format '%d and %d'");
    raises([&] { Format(s, "%q", 1); }, "Format '%q' invalid or incompatible with argument");
    raises([&] { Format(s, "50%"); }, "Format '50%' invalid or incompatible with argument");
}

TEST(FloatToStr, GeneralFormatWithFifteenDigits) {
    const TFormatSettings s = us();
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1, "-1"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-2.5, "-2.5"},
        {123.456, "123.456"},
        {100, "100"},
        {1e14, "100000000000000"},
        {999999999999999, "999999999999999"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {1.5e20, "1.5E20"},
        {123456789012345678.0, "1.23456789012346E17"},
        {0.001, "0.001"},
        {0.0001, "0.0001"},
        {0.00015, "0.00015"},
        {0.00001, "1E-5"},
        {1.5e-5, "1.5E-5"},
        {-1.5e-5, "-1.5E-5"},
        {1e-300, "1E-300"},
        {5e-324, "4.94065645841247E-324"},
        {1.7976931348623157e308, "1.79769313486232E308"},
        {9.9999999999999995, "10"},
        {0.99999999999999999, "1"},
        // 16 digits that end in a half: rounded away from zero.
        {1000000000000005.0, "1.00000000000001E15"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.value, s), QString::fromLatin1(c.expected)) << c.expected;
    EXPECT_EQ(FloatToStr(-1234.5, german()), "-1234,5");
    EXPECT_EQ(FloatToStr(1.5e-5, german()), "1,5E-5");
}

TEST(FloatToStr, FloatToStrFForms) {
    const TFormatSettings s = us();
    EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffFixed, 15, 2, s), "1234.57");
    EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffNumber, 15, 1, s), "1,234.6");
    EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffExponent, 4, 2, s), "1.235E+03");
    EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffGeneral, 3, 0, s), "1.23E3");
    EXPECT_EQ(FloatToStrF(1e20, TFloatFormat::ffFixed, 15, 2, s), "1E20");
}

TEST(StrToFloat, AcceptedAndRejectedTexts) {
    const TFormatSettings s = us();
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5},      {"  -2.25  ", true, -2.25},
        {"+3", true, 3},         {".5", true, 0.5},
        {"5.", true, 5},         {"1E3", true, 1000},
        {"1.5e-2", true, 0.015}, {"-1E+2", true, -100},
        {"", false, 0},          {" ", false, 0},
        {".", false, 0},         {"1,5", false, 0},
        {"1,000.5", false, 0},   {"1.2.3", false, 0},
        {"1E", false, 0},        {"E5", false, 0},
        {"12abc", false, 0},     {"1 2", false, 0},
        {"--1", false, 0},       {"1e999", false, 0},
        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        double v = -99;
        EXPECT_EQ(TryStrToFloat(QString::fromLatin1(c.text), v, s), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
    }
    double v = 0;
    EXPECT_TRUE(TryStrToFloat("1,5", v, german()));
    EXPECT_EQ(v, 1.5);
    EXPECT_FALSE(TryStrToFloat("1.5", v, german()));
    EXPECT_EQ(StrToFloat("2.5", s), 2.5);
    EXPECT_EQ(StrToFloatDef("x", 7.5, s), 7.5);
    try {
        StrToFloat("abc", s);
        ADD_FAILURE();
    } catch (const EVantuError& e) {
        EXPECT_EQ(e.className(), "EConvertError");
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
}

TEST(StrToFloat, RoundTripsWhatFloatToStrWrites) {
    const double values[] = {0.1, 1.0 / 3, 123456.789, -9.87654321e-7, 4.2e33, 1e15, 0.0001};
    for (double x : values) {
        const double back = StrToFloat(FloatToStr(x, german()), german());
        EXPECT_NEAR(back, x, std::fabs(x) * 1e-14) << x;
    }
}

TEST(StrToInt, DecimalAndHexadecimalTexts) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"123", true, 123},
        {"-45", true, -45},
        {"+7", true, 7},
        {"  12", true, 12},
        {"$FF", true, 255},
        {"$ff", true, 255},
        {"0x1A", true, 26},
        {"-$10", true, -16},
        {"$7FFFFFFF", true, 2147483647},
        {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int32_t>::min()},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"$100000000", false, 0},
        {"", false, 0},
        {"$", false, 0},
        {"-", false, 0},
        {"12 ", false, 0},
        {"1.0", false, 0},
        {"12a", false, 0},
        {"$G", false, 0},
        {"1e3", false, 0},
    };
    for (const Case& c : cases) {
        int32_t v = -99;
        EXPECT_EQ(TryStrToInt(QString::fromLatin1(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
        EXPECT_EQ(StrToIntDef(QString::fromLatin1(c.text), -1234), c.ok ? c.value : -1234);
    }
    EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
    int64_t big = 0;
    EXPECT_FALSE(TryStrToInt64("9223372036854775808", big));
    try {
        StrToInt("x1");
        ADD_FAILURE();
    } catch (const EVantuError& e) {
        EXPECT_EQ(e.className(), "EConvertError");
        EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
    }
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(0xFFCCFF, 8), "00FFCCFF");
}

TEST(IniFloat, WrittenWithPointReadWithPointOrComma) {
    // Whatever the user's locale, settings files hold '.'.
    ScopedFormatSettings scope(german());
    EXPECT_EQ(FloatToIniStr(1234.5), "1234.5");
    EXPECT_EQ(FloatToIniStr(-0.25), "-0.25");
    EXPECT_EQ(FloatToIniStr(1e-7), "1E-7");
    double v = 0;
    EXPECT_TRUE(TryIniStrToFloat("2.75", v));
    EXPECT_EQ(v, 2.75);
    EXPECT_TRUE(TryIniStrToFloat("2,75", v));
    EXPECT_EQ(v, 2.75);
    EXPECT_TRUE(TryIniStrToFloat(" 3 ", v));
    EXPECT_EQ(v, 3);
    v = 5;
    EXPECT_FALSE(TryIniStrToFloat("1.000,5", v));
    EXPECT_FALSE(TryIniStrToFloat("", v));
    EXPECT_EQ(v, 5);
}

TEST(SameText, FoldsOnlyTheAsciiLetters) {
    EXPECT_TRUE(SameText("Weight", "WEIGHT"));
    EXPECT_TRUE(SameText("", ""));
    EXPECT_FALSE(SameText("Weight", "Weight "));
    EXPECT_FALSE(SameText(QString::fromUtf8("\u00e9t\u00e9"), QString::fromUtf8("\u00c9T\u00c9")));
    EXPECT_FALSE(SameText("[", "{")); // 0x5B and 0x7B differ by the case bit but are no letters
}
