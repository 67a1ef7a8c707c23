// The checks of entered values and names, with their exact messages.
#include "data/DChecking.h"
#include "data/DFieldInputStandard.h"
#include "platform/text/FormatSettings.h"
#include "platform/ui/RecordingMessageService.h"

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::data;

namespace {

// Only the decimal separator is set here; the other members keep their defaults. The tests that
// use it put the settings in place as their last step, so whatever runs before that sees the point
// as separator.
TFormatSettings commaSettings() {
    TFormatSettings s;
    s.DecimalSeparator = u',';
    return s;
}

} // namespace

// The three checks share one signature, so a single table drives them. They differ at the edges:
// an empty text passes as alphabetic but not as numeric, an accented letter fails the alphabetic
// check and passes the alphanumeric one, and a blank is alphanumeric where a tab is not.
TEST(DChecking, CharacterChecksAndTheirMessages) {
    const struct {
        bool (*Check)(const QString&, QString&);
        const char* Text;
        bool Ok;
        const char* Message;
    } rows[] = {
        {IsAlphabetical, "abcXYZ", true, ""},
        {IsAlphabetical, "", true, ""},
        {IsAlphabetical, "ab1", false, "Value is not alphabetic"},
        {IsAlphabetical, "\xc3\xa9t\xc3\xa9", false, "Value is not alphabetic"},
        {IsAlphanumerical, "a b-1 \xc3\xa9", true, ""},
        {IsAlphanumerical, "a\tb", false, "Value is not alphanumeric"},
        {IsNumericValue, " -12.5E2 ", true, ""},
        {IsNumericValue, "12a", false, "Value is not numeric"},
        {IsNumericValue, "", false, "Value is not numeric"},
    };
    for (const auto& row : rows) {
        // A fresh string for each row: a passing check has to leave it empty, and a message from
        // an earlier row cannot satisfy a later one.
        QString message;
        EXPECT_EQ(row.Check(QString::fromUtf8(row.Text), message), row.Ok) << row.Text;
        EXPECT_EQ(message, row.Message) << row.Text;
    }
    // Numbers follow the locale's decimal separator.
    ScopedFormatSettings comma(commaSettings());
    QString message;
    // The comma replaces the point instead of joining it: under these settings "12,5" is a number
    // and "12.5" no longer is.
    EXPECT_TRUE(IsNumericValue("12,5", message));
    EXPECT_FALSE(IsNumericValue("12.5", message));
}

// The limit checks take their arguments with the maximum before the minimum, first the two
// switches and then the two limits. A limit whose switch is false is ignored, whatever its value.
// The one message string is reused, so it is compared only right after a check that failed.
TEST(DChecking, LimitChecksAndTheirMessages) {
    QString m;
    EXPECT_TRUE(CheckLength("abc", m, true, true, 3, 3));
    EXPECT_FALSE(CheckLength("ab", m, true, true, 3, 3));
    EXPECT_EQ(m, "Mimimum Length : 3");
    // Four characters exceed the maximum of 3; the minimum of 9 is broken too, but its switch is
    // off.
    EXPECT_FALSE(CheckLength("abcd", m, true, false, 3, 9));
    EXPECT_EQ(m, "Maximum Length : 3");
    // Both limits broken: the maximum's message wins.
    EXPECT_FALSE(CheckLength("abcd", m, true, true, 3, 9));
    EXPECT_EQ(m, "Maximum Length : 3");
    // Eight characters lie above the maximum of 3 and below the minimum of 9, yet pass because
    // both switches are off.
    EXPECT_TRUE(CheckLength("abcdefgh", m, false, false, 3, 9));

    // Character-code order: 0..9 < A..Z < a..z.
    EXPECT_FALSE(CheckStringLimits("A", m, false, true, "Z", "B"));
    EXPECT_EQ(m, "Minimum Value : B");
    // Case matters: "a" sorts after "Z", so a lower-case letter exceeds an upper-case maximum.
    EXPECT_FALSE(CheckStringLimits("a", m, true, false, "Z", "B"));
    EXPECT_EQ(m, "Maximum Value : Z");
    EXPECT_TRUE(CheckStringLimits("9", m, true, false, "A", ""));
    // "Zz" lies between the limits: it is longer than the minimum "Z" that it starts with, and its
    // first letter comes before "a".
    EXPECT_TRUE(CheckStringLimits("Zz", m, true, true, "a", "Z"));
    // A character outside the code page comes after all of it, by its code, never as "?" (which
    // comes before "A").
    const QString lodz = QString::fromUtf8("\u0141\u00f3d\u017a");
    const QString last = QString::fromUtf8("\u00ff"); // the code page's last byte
    // The first letter has code 0x141, beyond the 0xFF of the maximum, so the text is too high.
    // Replaced by "?" it would have passed here and failed the minimum "Z" below.
    EXPECT_FALSE(CheckStringLimits(lodz, m, true, false, last, ""));
    EXPECT_EQ(m, "Maximum Value : " + last);
    EXPECT_TRUE(CheckStringLimits(lodz, m, false, true, "", "Z"));
    // Value and limits share their first letter, so the rest decides: "a" comes before "b", and
    // the value is longer than the minimum it starts with.
    EXPECT_TRUE(CheckStringLimits(QString::fromUtf8("\u0141a"), m, true, true,
                                  QString::fromUtf8("\u0141b"), QString::fromUtf8("\u0141")));

    // The value is the last argument, after maximum and minimum: 1.5 is below 2. The message
    // writes a whole limit without decimals, "2", and a fractional one as "10.5".
    EXPECT_FALSE(CheckNumberLimits(m, true, true, 10.5, 2, 1.5));
    EXPECT_EQ(m, "Minimum Value : 2");
    EXPECT_FALSE(CheckNumberLimits(m, true, true, 10.5, 2, 11));
    EXPECT_EQ(m, "Maximum Value : 10.5");
    EXPECT_TRUE(CheckNumberLimits(m, false, false, 10.5, 2, 99));
}

// HasInvalidNameChar follows other rules than CheckNameChars, tested further down: it refuses the
// point and the hyphen, which CheckNameChars takes, and accepts the blank and the backslash, which
// CheckNameChars refuses. One cannot stand in for the other.
TEST(DChecking, NameCharacters) {
    EXPECT_TRUE(HasInvalidNameChar("Date.Short"));
    EXPECT_FALSE(HasInvalidNameChar("Date_Short"));
    for (const char* bad :
         {"a!", "a\"", "a#", "a&", "a(", "a/", "a:",       "a?",       "a[",       "a]",
          "a^", "a`",  "a{", "a|", "a~", "a-", "\xc2\xa3", "\xc2\xa7", "\xc2\xb0", "\xc2\xb2"})
        EXPECT_TRUE(HasInvalidNameChar(QString::fromUtf8(bad))) << bad;
    for (const char* good :
         {"Weight", "a$b", "a%b", "a'b", "a@b", "a\\b", "a_b", "a b", "\xc3\xa9t\xc3\xa9"})
        EXPECT_FALSE(HasInvalidNameChar(QString::fromUtf8(good))) << good;

    // An empty text counts as all spaces.
    EXPECT_TRUE(IsAllSpaces(""));
    EXPECT_TRUE(IsAllSpaces("   "));
    EXPECT_FALSE(IsAllSpaces(" a "));
}

// MakeValidName repairs a name instead of refusing it. Unusable characters are dropped, and so are
// digits and joining marks ahead of the first usable character: "12$ab-c!d" loses "12", "$" and
// "!" and becomes "ab-cd", while "a1 b2" keeps its digits. When nothing is left, the name is
// "Field".
TEST(DChecking, MakeValidName) {
    const struct {
        const char* Text;
        const char* Name;
    } rows[] = {
        {"12$ab-c!d", "ab-cd"},
        {"$$", "Field"},
        {"", "Field"},
        {"Weight", "Weight"},
        {"9lives", "lives"},
        {"@QTY", "@QTY"},
        {"a1 b2", "a1b2"},
        {"_x.y,z", "_x.y,z"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
        // the letters, digits and joining marks of every script stay
        {"Ilo\xc5\x9b\xc4\x87 szt", "Ilo\xc5\x9b\xc4\x87szt"},
        {"\xd0\xa6\xd0\xb5\xd0\xbd\xd0\xb0", "\xd0\xa6\xd0\xb5\xd0\xbd\xd0\xb0"},
        {"\xe6\x95\xb8\xe9\x87\x8f", "\xe6\x95\xb8\xe9\x87\x8f"},
        {"\xd9\xa3\xe0\xa4\xae\xe0\xa4\xbe\xe0\xa4\xa4\xe0\xa5\x8d\xe0\xa4\xb0\xe0\xa4\xbe",
         "\xe0\xa4\xae\xe0\xa4\xbe\xe0\xa4\xa4\xe0\xa5\x8d\xe0\xa4\xb0\xe0\xa4\xbe"},
        {"\xcc\x81" "a\\b", "ab"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MakeValidName(QString::fromUtf8(row.Text)), row.Name) << row.Text;
}

// A variable's name holds the letters and digits of every script and , - . @ _; the warning
// names the refused characters in words.
TEST(DChecking, CheckNameCharsTakesEveryScriptAndNamesTheRefusedInWords) {
    // The recorder is declared before the object that installs it, so it is destroyed after it. It
    // collects the warnings, which the test then reads back.
    RecordingMessageService recorder;
    ScopedMessageService scoped(recorder);
    for (const char* good :
         {"Date_1.5", "@QTY", "a,b-c", "Ilo\xc5\x9b\xc4\x87", "Ilo\xc5\x9b\xc4\x87_szt",
          "\xd0\xa6\xd0\xb5\xd0\xbd\xd0\xb0", "\xe6\x95\xb8\xe9\x87\x8f", "\xf0\xa0\x80\x80x",
          "\xe0\xa4\xae\xe0\xa4\xbe\xe0\xa4\xa4\xe0\xa5\x8d\xe0\xa4\xb0\xe0\xa4\xbe"})
        EXPECT_TRUE(CheckNameChars(QString::fromUtf8(good))) << good;
    // One look after the loop covers all the accepted names: none of them may have raised a box.
    EXPECT_TRUE(recorder.records().empty());
    const QString valid =
        "Valid characters : letters and digits of any script, ',', '-', '.', '@', '_'\r\n"
        "Invalid character : ";
    // Refused characters are listed once each, in order of appearance: "a!b?!" gives '!' and '?'
    // although '!' occurs twice. A carriage return with its line feed is one "Line break". A
    // joining mark with no letter before it and a zero-width character are given by code point,
    // visible symbols in quotes.
    const struct {
        const char* Name;
        const char* Refused;
    } refused[] = {
        {"a b", "Space"},
        {"a\\b", "Backslash"},
        {"a!b?!", "'!', '?'"},
        {"x\ty\r\nz", "Tab, Line break"},
        {"Ilo\xc5\x9b\xc4\x87 szt\\", "Space, Backslash"},
        {"\xcc\x81" "a", "U+0301"},
        {"a\xe2\x80\x8b", "U+200B"},
        {"\xe2\x82\xac" "1", "'\xe2\x82\xac'"},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.Name);
        // Cleared for each row, so that the count of one below belongs to this name alone.
        recorder.clear();
        EXPECT_FALSE(CheckNameChars(QString::fromUtf8(row.Name)));
        // An assertion that ends the test, because the next lines read the first record.
        ASSERT_EQ(recorder.records().size(), 1u);
        EXPECT_EQ(recorder.records()[0].text, valid + QString::fromUtf8(row.Refused));
        EXPECT_EQ(recorder.records()[0].type, mtWarning);
    }
}

TEST(DChecking, CheckValidCharsNamesTheSetAndTheCulprits) {
    RecordingMessageService recorder;
    ScopedMessageService scoped(recorder);
    EXPECT_TRUE(CheckValidChars("-12", numberCharSet()));
    EXPECT_TRUE(recorder.records().empty());

    // Five refusals in a row, each raising one box; the records below are read by index in this
    // same order.
    EXPECT_FALSE(CheckValidChars("a!b?", numberCharSet()));
    EXPECT_FALSE(CheckValidChars("1 2", numberCharSet()));
    EXPECT_FALSE(CheckValidChars("ab1", letterCharSet()));
    EXPECT_FALSE(CheckValidChars("x;", captionCharSet()));
    EXPECT_FALSE(CheckValidChars("x;", TCharSet()));
    ASSERT_EQ(recorder.records().size(), 5u);
    // Each refused character is followed by a blank, the last one included. The letters are listed
    // with the signs, since the number set holds neither.
    EXPECT_EQ(recorder.records()[0].text,
              "Valid characters : ['0'..'9']\r\nInvalid character : a ! b ? ");
    EXPECT_EQ(recorder.records()[0].type, mtWarning);
    EXPECT_EQ(recorder.records()[0].buttons, mbOK);
    // Blanks only: named as such.
    EXPECT_EQ(recorder.records()[1].text,
              "Valid characters : ['0'..'9']\r\nInvalid character : Space");
    EXPECT_EQ(
        recorder.records()[2].text,
        QString::fromUtf8("Valid characters : ['a'..'z', 'A'..'Z', '_', '-', ' ', '\xc3\xa7', "
                          "'\xc3\xa9', '\xc3\xa8', '\xc3\xa0', '&', '''']\r\n"
                          "Invalid character : 1 "));
    EXPECT_EQ(recorder.records()[3].text,
              QString::fromUtf8("Valid characters : ['a'..'z', 'A'..'Z', '0'..'9', '_', '-', ' ', "
                                "'\\', '.', ':', '\xc3\xa7', '\xc3\xa9', '\xc3\xa8', '\xc3\xa0', "
                                "'&', ''']\r\nInvalid character : ; "));
    // A set none of the four: no description.
    EXPECT_EQ(recorder.records()[4].text, "Valid characters : \r\nInvalid character : x ; ");

    // The number set takes the locale's separator.
    ScopedFormatSettings comma(commaSettings());
    EXPECT_TRUE(CheckValidChars("-12,5", numberCharSet()));
}

// The free entry's check: numbered lines under a header that names the character set, the
// "Error : " line second, one warning box.
TEST(DChecking, FreeEntryCheckLines) {
    const QString crlf = "\r\n";
    // The leading line break closes no text of its own: after a header line that has already
    // ended, it produces an empty line before "Error : ".
    const QString error = crlf + "Error : \t" + crlf;
    // An empty Box means that the value is accepted and no box appears. The limits are not in the
    // table; the loop below derives them from Type.
    const struct {
        TFInputStdType Type;
        TLimitType Limit;
        const char* Text;
        QString Box;
    } rows[] = {
        {tfistdNumeric, tlNoLimit, "12a",
         "Information:" + crlf + "The set of characters is Numeric" + crlf + error +
             "1) Value is not numeric" + crlf},
        {tfistdNumeric, tlValueLimit, "150",
         "Information:" + crlf + "The set of characters is Numeric" + crlf + error +
             "1) Maximum Value : 100" + crlf},
        {tfistdNumeric, tlValueLimit, "99", ""},
        {tfistdAlphanumeric, tlValueLimit, "A",
         "Information:" + crlf + "The set of characters is Alphanumeric" + crlf +
             "ASCII order : 0..9 < A..Z < a..z" + crlf + error + "1) Minimum Value : B" + crlf},
        {tfistdAlphabetic, tlNoLimit, "ab1",
         "Information:" + crlf + "The set of characters is Alphabetic" + crlf +
             "ASCII order : A..Z < a..z" + crlf + error + "1) Value is not alphabetic" + crlf},
        // Without a header the "Error : " line comes after the first finding.
        {tfistdAll, tlLengthLimit, "abcd", "1) Maximum Length : 3" + crlf + error},
        {tfistdAll, tlLengthLimit, "abc", ""},
        // A character finding stops the length check.
        {tfistdAlphabetic, tlLengthLimit, "abcd1",
         "Information:" + crlf + "The set of characters is Alphabetic" + crlf +
             "ASCII order : A..Z < a..z" + crlf + error + "1) Value is not alphabetic" + crlf},
    };
    for (const auto& row : rows) {
        TFieldInputStandard field;
        field.CaractType = row.Type;
        field.LimitValidation = row.Limit;
        field.IsMaxValue = field.IsMinValue = true;
        // Numeric limits are compared as numbers: "99" passes under a maximum of "100", although
        // as text it would sort after it. The other types use "B" to "z" in character order, which
        // puts "A" below the minimum.
        field.MinValue = row.Type == tfistdNumeric ? "1" : "B";
        field.MaxValue = row.Type == tfistdNumeric ? "100" : "z";
        // Only a maximum length is set, so "abcd" breaks it by one character and "abc" just fits.
        field.IsMaxCaract = true;
        field.MaxCaract = 3;

        // A recorder for each row, so the counts below concern this value only.
        RecordingMessageService recorder;
        ScopedMessageService scoped(recorder);
        // The expected answer is derived from Box: CheckValue returns true exactly for the rows
        // that expect no box.
        EXPECT_EQ(field.CheckValue(row.Text), row.Box.isEmpty()) << row.Text;
        if (row.Box.isEmpty()) {
            EXPECT_TRUE(recorder.records().empty()) << row.Text;
            continue;
        }
        ASSERT_EQ(recorder.records().size(), 1u) << row.Text;
        EXPECT_EQ(recorder.records()[0].text.toStdString(), row.Box.toStdString());
        EXPECT_EQ(recorder.records()[0].type, mtWarning);
        EXPECT_EQ(recorder.records()[0].buttons, mbOK);
    }
}
