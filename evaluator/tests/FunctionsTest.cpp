// The built-in functions through the plug-in: dispatch, argument checks and results, dates
// and times in the user's formats over a "Data.ini" of named formats.
#include "EvaluatorHost.h"

#include "platform/datetime/DateTimeFormat.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "platform/text/FormatSettings.h"

#include <limits>

using namespace vantu;
using namespace vantu::evaltest;

namespace {

// Runs formulas through the evaluator and compares each result, or the error's message, position
// and length, with the expected one. A fresh fixture serves each test, so inputs one test adds
// reach no other. Plain tables go to ExpectRows; the date rows have their own loop because their
// formula depends on the locale, and the clock test brackets its calls between two readings of
// Now. "{d}" in an expected result stands where the user's decimal separator goes.
class Functions : public ::testing::Test {
protected:
    Functions() {
        // A false value held by a variable: Ord(Off) is 0, and Off is the wrong kind where text or
        // a number is required.
        inputs.Add(new TEVIdentBool("Off", false));
        // Finite, but near the largest double (about 1.8E308): it fits no integer in Round(Big),
        // and scaling it by 10^9 in FloatRound(Big, 9) overflows.
        inputs.Add(new TEVIdentDouble("Big", 1e308));
    }
    // Members are built in this order and destroyed in reverse, so the home exists before the host
    // and outlives it.
    vantu::testing::TempHome home;
    TEvaluatorHost host;
    TInputs inputs;
};

// Concat's own message spells 'Text' with a capital and ends with the function's name, so its row
// writes it out.
const char kText[] = "This parameter must be 'text' subtype";
const char kInteger[] = "This parameter must be 'integer' subtype";
const char kNumber[] = "This parameter must be 'integer' or 'real' subtype";

} // namespace

// The date rows pick their formulas by locale, so the locale asked for in the environment must be
// the one in force.
TEST(TestRun, LocaleIsTheOneTheRunnerSetUp) {
    const QString expected = qEnvironmentVariable("VANTU_TEST_LOCALE");
    const TFormatSettings& s = defaultFormatSettings();
    // Another value, or no variable at all, means the point and month-first dates.
    if (expected == u"comma") {
        EXPECT_EQ(s.DecimalSeparator, u',');
        EXPECT_TRUE(s.ShortDateFormat.startsWith(u'd', Qt::CaseInsensitive));
    } else {
        EXPECT_EQ(s.DecimalSeparator, u'.');
        EXPECT_TRUE(s.ShortDateFormat.startsWith(u'm', Qt::CaseInsensitive));
    }
}

TEST_F(Functions, DispatchAndConcat) {
    // Positions count from 0: in Concat('a', 1) the 1 stands at 12, with length 1. A wrong
    // argument is reported at that argument, a wrong count or unknown name at the function's name.
    // '#13#10' becomes a line break when it is the whole argument; '#13#10x' stays as written.
    const TRow rows[] = {
        Ok("Concat('Hello', ' ', 'Word ', '!!!')", "Hello Word !!!"),
        Ok("Concat('a', '#13#10', 'b')", "a\r\nb"),
        Ok("Concat('a', '#13#10x')", "a#13#10x"),
        Ok("concat('a')", "a"),
        Ok("CONCAT('a', 'b', 'c', 'd', 'e')", "abcde"),
        Err("Concat('a', 1)", "This parameter must be 'Text' subtype for CONCAT function", 12, 1),
        Err("Concat(1, Foo(2))", "Function name is not correct", 10, 3), // arguments first
        Err("Round(1, 2)", "The function has incorrect number of parameters ROUND", 0, 5),
        Err("modulo7dr('1', '2')", "The function has incorrect number of parameters MODULO7DR", 0,
            9),
        Err("Text_Block('a')", "The function has incorrect number of parameters TEXT_BLOCK", 0, 10),
        Err("Extract('a', 1, 1, 1, 1)", "The function has incorrect number of parameters EXTRACT",
            0, 7),
        Err("DateFormat('a', 'b', 'c')",
            "The function has incorrect number of parameters DATEFORMAT", 0, 10),
        Err("Foo(1)", "Function name is not correct", 0, 3),
        Err("Letter(1, 2)", "Function name is not correct", 0, 6), // not in the catalogue
        Err("Time(1)", "Syntax error", 4, 1),                      // the clock values are keywords
        Err("Concat()", "Syntax error", 7, 1),
    };
    ExpectRows(host, inputs, rows);
}

TEST_F(Functions, TextAndConversion) {
    // 65535 characters, the widest padding accepted. The pointer from c_str() is valid only while
    // this string lives, so it is a local that outlasts the rows.
    const std::string longestHex = std::string(65534, '0') + "1";
    // Numeric gives the code of the first character when the text is no number: '1,5' gives 49,
    // the code of "1". Leading blanks are accepted, a trailing one is not. The width of Hex is a
    // minimum, and negatives show as 32 bits. In the "80000000" row the bracket comes to
    // -2147483648, whose negation does not fit 32 bits and wraps to itself. Extract counts from 1,
    // cuts a length that runs past the end, and gives an empty text for a start outside the text.
    const TRow rows[] = {
        Ok("Ord(true)", "1"),
        Ok("Ord(Off)", "0"),
        Err("Ord(1)", "This parameter must be 'Boolean' subtype", 4, 1),
        Ok("Concat('[', Ltrim('  \t Hello '), ']')", "[Hello ]"),
        Ok("Concat('[', Rtrim(' Hello \t'), ']')", "[ Hello]"),
        Err("Ltrim(1)", kText, 6, 1),
        Ok("UpperCase('\xC3\xA9t\xC3\xA9 ab')", "\xC3\xA9T\xC3\xA9 AB"), // a to z only
        Ok("LowerCase('\xC3\x89t\xC3\x89 AB')", "\xC3\x89t\xC3\x89 ab"),
        Err("UpperCase(Off)", kText, 10, 3),
        Ok("Text(12)", "12"),
        Ok("Text(-7)", "-7"),
        Ok("Text(2.5)", "2{d}5"),
        Ok("Text(1 / 3)", "0{d}333333333333333"),
        Ok("Text(0.000015)", "1{d}5E-5"),
        Err("Text('a')", kNumber, 5, 3),
        Ok("Numeric('12')", "12"),
        Ok("Numeric('  -1.5E2')", "-150"),
        Ok("Numeric('1.5')", "1{d}5"),
        Ok("Numeric('.5')", "0{d}5"),
        Ok("Numeric('+3e-1')", "0{d}3"),
        Ok("Numeric('')", "0"),
        Ok("Numeric('abc')", "97"),
        Ok("Numeric('1,5')", "49"), // the point is the separator, whatever the user's
        Ok("Numeric('1e')", "49"),
        Ok("Numeric('1 ')", "49"),
        Ok("Numeric(' ')", "32"),
        Ok("Numeric('\xC3\xA9')", "233"),
        Ok("Numeric('1e-999')", "0"),
        Err("Numeric('1e999')", "Floating point overflow", 0, 16),
        Err("Numeric(12)", kText, 8, 2),
        Ok("Len('')", "0"),
        Ok("Len('Hello')", "5"),
        Ok("Len('\xC3\xA9t\xC3\xA9')", "3"),
        Err("Len(5)", kText, 4, 1),
        Ok("Hex(15, 3)", "00F"),
        Ok("Hex(255, 1)", "FF"),
        Ok("Hex(-1, 2)", "FFFFFFFF"),
        Ok("Hex(-1, 10)", "00FFFFFFFF"),
        Ok("Hex(0, 0)", "0"),
        Ok("Hex(255, -3)", "FF"),
        // The padding is bounded: two billion characters are refused, not built.
        Ok("Hex(1, 65535)", longestHex.c_str()),
        Err("Hex(1, 65536)", "Parameter not valid", 7, 5),
        Err("Hex(1, 999999999 * 2)", "Parameter not valid", 7, 13),
        Ok("Hex(-(0 - 999999999 - 999999999 - 147483650), 1)", "80000000"),
        Err("Hex('a', 1)", kInteger, 4, 3),
        Err("Hex(1, 'a')", kInteger, 7, 3),
        Err("Hex(1.5, 'a')", kInteger, 4, 3), // the first argument is checked first
        Ok("Extract('Hello word !!!', 7, 4)", "word"),
        Ok("Extract('abc', 2, 10)", "bc"),
        Ok("Extract('abc', 1, 0)", ""),
        Ok("Extract('abc', 4, 1)", ""),
        Ok("Extract('abc', 0, 1)", ""),
        Ok("Extract('abc', 1, -1)", ""),
        Err("Extract(1, 1, 1)", kText, 8, 1),
        Err("Extract('a', 'b', 1)", kInteger, 13, 3),
        Err("Extract('a', 1, 'b')", kInteger, 16, 3),
        Err("Extract('a', 'x', 'y')", kInteger, 13, 3),
    };
    ExpectRows(host, inputs, rows);
}

TEST_F(Functions, Numbers) {
    // Round takes a half to the even neighbour (2.5 to 2, 3.5 to 4), FloatRound takes it away from
    // zero (2.125 to 2.13, and 2.125 is exact in binary), and Int drops the fraction. 99999999.0 *
    // 100 is 9999999900; less 2 x 4294967296 that leaves 1410065308.
    const TRow rows[] = {
        Ok("Round(1)", "1"),
        Ok("Round(2.5)", "2"),
        Ok("Round(-2.5)", "-2"),
        Ok("Round(3.5)", "4"),
        Ok("Round(10.658)", "11"),
        Ok("Round(99999999.0 * 100)", "1410065308"), // the low 32 bits
        Err("Round('1')", kNumber, 6, 3),
        Err("Round(Big)", "Invalid floating point operation", 0, 10),
        Ok("Int(-2.7)", "-2"),
        Ok("Int(-1.7)", "-1"),
        Ok("Int(10.658)", "10"),
        Ok("Int(3)", "3"),
        Err("Int(Off)", kNumber, 4, 3),
        Ok("FloatRound(12.5869, 3)", "12{d}587"),
        Ok("FloatRound(2.125, 2)", "2{d}13"),
        Ok("FloatRound(-2.125, 2)", "-2{d}13"),
        Ok("FloatRound(12.5, 0)", "13"),
        Ok("FloatRound(1, 2)", "1"),
        Ok("FloatRound(0.000000001, 9)", "0"), // at most 1E-8 is 0
        Ok("FloatRound(0.12345678, 8)", "0{d}12345678"),
        Err("FloatRound(1.5, 10)", "Parameter not valid", 16, 2),
        Err("FloatRound(1.5, -1)", "Parameter not valid", 16, 2),
        Err("FloatRound('a', 1)", "This parameter must be 'real' subtype", 11, 3),
        Err("FloatRound(1.5, 1.5)", kInteger, 16, 3),
        Err("FloatRound(Big, 9)", "Floating point overflow", 0, 18),
    };
    ExpectRows(host, inputs, rows);
}

// Calculated fields that concatenate each other would grow fourfold at each: every text a
// function gives keeps to MaxBuiltTextLength (65535 characters).
TEST_F(Functions, EveryTextResultKeepsToTheLengthBound) {
    // Three of these and one "Less" make 3 x 16384 + 16383 = 65535, exactly the bound; a fourth
    // "Quarter" makes 65536 and is refused.
    inputs.Add(new TEVIdentString("Quarter", QString(16384, u'a')));
    inputs.Add(new TEVIdentString("Less", QString(16383, u'b')));
    inputs.Add(new TEVIdentString("Word", QString(30000, u'c')));
    const std::string longest = std::string(3 * 16384, 'a') + std::string(16383, 'b');
    // 49152 + 2 + 16381 = 65535. Were "#13#10" counted as its six written characters, this row
    // would be refused.
    const std::string withBreak = std::string(3 * 16384, 'a') + "\r\n" + std::string(16381, 'b');
    const TRow rows[] = {
        Ok("Concat(Quarter, Quarter, Quarter, Less)", longest.c_str()),
        Err("Concat(Quarter, Quarter, Quarter, Quarter)", "Parameter not valid", 0, 42),
        Err("Concat(Quarter, Quarter, Quarter, Less, 'b')", "Parameter not valid", 0, 44),
        // "#13#10" counts as the two characters it gives.
        Ok("Concat(Quarter, Quarter, Quarter, '#13#10', Extract(Less, 1, 16381))",
           withBreak.c_str()),
        Err("Concat(Quarter, Quarter, Quarter, '#13#10', Extract(Less, 1, 16382))",
            "Parameter not valid", 0, 68),
        // A line break after every character triples the text.
        Err("Text_Block(Word, 1)", "Parameter not valid", 0, 19),
        Err("Len(Concat(Quarter, Quarter, Quarter, Quarter))", "Parameter not valid", 4, 42),
    };
    // In the Len row the error spans the inner Concat, at 4 for 42: the bound holds for
    // intermediate texts too, however short the final result.
    ExpectRows(host, inputs, rows);
}

TEST_F(Functions, TextBlock) {
    // Blanks count towards the width and are kept: width 6 holds "Hello " whole, while at width 5
    // the blank moves to a line of its own. A word longer than the width is cut, as "abcdefgh" at
    // 3. A width of 0 or less leaves the text as it is.
    const TRow rows[] = {
        Ok("Text_Block('Hello word', 6)", "Hello \r\nword"),
        Ok("Text_Block('Hello world', 5)", "Hello\r\n \r\nworld"),
        Ok("Text_Block('abc', 0)", "abc"),
        Ok("Text_Block('abc', -1)", "abc"),
        Ok("Text_Block('abc', 3)", "abc"),
        Ok("Text_Block('abcdefgh', 3)", "abc\r\ndef\r\ngh"),
        Ok("Text_Block('aa bb cc', 5)", "aa bb\r\n cc"),
        Ok("Text_Block('one two three four', 9)", "one two \r\nthree \r\nfour"),
        Ok("Text_Block('a b', 1)", "a\r\n \r\nb"),
        Err("Text_Block(1, 2)", kText, 11, 1),
        Err("Text_Block('a', 'b')", kInteger, 16, 3),
    };
    ExpectRows(host, inputs, rows);
}

// Each date row is written for month/day/year and for day/month/year dates.
struct TDateRow {
    // Used with the point locale; DayFirst is its counterpart for the comma locale, and both must
    // give the same Result.
    const char* MonthFirst;
    const char* DayFirst;
    const char* Result;
};

TEST_F(Functions, DatesAndTimesInTheUsersFormats) {
    // Each format is a run of bracketed parts, quoted ones being literal, then the language of the
    // day and month names: "Long" gives "Freitag 24 Mai 2002". In "Week", 3 January 2024, a
    // Wednesday, gives week 01, weekday 4 (Sunday is 1) and day of the year 003.
    WriteDataIni("[Date Formats]\r\n"
                 "Format1=[dd][\"-\"][mm][\"-\"][yyyy];English\r\n"
                 "Long=[dddd][\" \"][dd][\" \"][mmmm][\" \"][yyyy];German\r\n"
                 "Week=[\"W\"][ss][\"/\"][y][\" \"][jj];French\r\n"
                 "Empty=\r\n"
                 "[Time Formats]\r\n"
                 "Time1=[hh][\" \"][nn]\r\n");
    // The last two arguments move the value by a count of units. A month's end is clipped (31
    // January plus 1 month is 28 February), hours wrap at midnight (19:25 plus 5 is 00:25), and a
    // negative count changes nothing. Unreadable dates give 0 or an empty text, not an error. 1
    // January 2021 is week 1, where ISO 8601 has week 53.
    const TDateRow rows[] = {
        {"Year('05/24/02')", "Year('24/05/02')", "2002"},
        {"Month('05/24/02')", "Month('24/05/02')", "5"},
        {"Day('05/24/2002')", "Day('24/05/2002')", "24"},
        {"Week('05/24/02')", "Week('24/05/02')", "21"},
        {"Week('01/01/2021')", "Week('01/01/2021')", "1"},
        {"Year('05/24/2002 13:35')", "Year('24/05/2002 13:35')", "2002"},
        {"Year('24/05/2002')", "Year('05/24/2002')", "0"},
        {"Day('x')", "Day('x')", "0"},
        {"Hour('13:35:05')", "Hour('13:35:05')", "13"},
        {"Minute('12:35:05')", "Minute('12:35:05')", "35"},
        {"Second('12:35:05')", "Second('12:35:05')", "5"},
        {"Hour('05/24/2002 13:35:05')", "Hour('24/05/2002 13:35:05')", "13"},
        {"Minute('x')", "Minute('x')", "0"},
        {"DateFormat('05/24/2002', 'Format1', 'year', 5)",
         "DateFormat('24/05/2002', 'Format1', 'year', 5)", "24-05-2007"},
        {"DateFormat('05/24/2002', 'format1', 'MONTH', 3)",
         "DateFormat('24/05/2002', 'format1', 'MONTH', 3)", "24-08-2002"},
        {"DateFormat('01/31/2023', 'Format1', 'Month', 1)",
         "DateFormat('31/01/2023', 'Format1', 'Month', 1)", "28-02-2023"},
        {"DateFormat('05/24/2002', 'Format1', 'day', 10)",
         "DateFormat('24/05/2002', 'Format1', 'day', 10)", "03-06-2002"},
        {"DateFormat('05/24/2002', 'Format1', 'week', 1)",
         "DateFormat('24/05/2002', 'Format1', 'week', 1)", "25-05-2002"},
        {"DateFormat('05/24/2002', 'Format1', 'year', -3)",
         "DateFormat('24/05/2002', 'Format1', 'year', -3)", "24-05-2002"},
        {"DateFormat('05/24/2002', 'Long', 'day', 0)", "DateFormat('24/05/2002', 'Long', 'day', 0)",
         "Freitag 24 Mai 2002"},
        {"DateFormat('01/03/2024', 'Week', '', 0)", "DateFormat('03/01/2024', 'Week', '', 0)",
         "W01/4 003"},
        {"DateFormat('05/24/2002', 'Missing', 'day', 0)",
         "DateFormat('24/05/2002', 'Missing', 'day', 0)", ""},
        {"DateFormat('05/24/2002', 'Empty', 'day', 0)",
         "DateFormat('24/05/2002', 'Empty', 'day', 0)", ""},
        {"DateFormat('05/24/2002', '', 'day', 0)", "DateFormat('24/05/2002', '', 'day', 0)", ""},
        {"DateFormat('not a date', 'Format1', 'day', 0)",
         "DateFormat('not a date', 'Format1', 'day', 0)", ""},
        {"DateFormat('12/31/9999', 'Format1', 'day', 1)",
         "DateFormat('31/12/9999', 'Format1', 'day', 1)", ""},
        {"TimeFormat('19:25:15', 'Time1', 'minute', 7)",
         "TimeFormat('19:25:15', 'Time1', 'minute', 7)", "19 32"},
        {"TimeFormat('19:25:15', 'time1', 'HOUR', 5)", "TimeFormat('19:25:15', 'time1', 'HOUR', 5)",
         "00 25"},
        {"TimeFormat('19:25:15', 'Time1', 'Minute', -5)",
         "TimeFormat('19:25:15', 'Time1', 'Minute', -5)", "19 25"},
        {"TimeFormat('25:99', 'Time1', 'minute', 1)", "TimeFormat('25:99', 'Time1', 'minute', 1)",
         ""},
        {"TimeFormat('19:25', 'Format1', 'minute', 1)",
         "TimeFormat('19:25', 'Format1', 'minute', 1)", ""}, // a date format is no time format
    };
    for (const TDateRow& row : rows) {
        const char* formula = CommaLocale() ? row.DayFirst : row.MonthFirst;
        const TOutcome out = host.Evaluate(QString::fromUtf8(formula), inputs);
        // Checked as well as the result, because a failing run also leaves an empty result, which
        // several rows expect.
        EXPECT_EQ(out.Message, "") << formula;
        EXPECT_EQ(out.Result, QString::fromUtf8(row.Result)) << formula;
    }

    // One table serves both locales: the kinds of the arguments are checked before 'a' is read as
    // a date.
    const TRow errors[] = {
        Err("DateFormat(1, 'a', 'b', 1)", kText, 11, 1),
        Err("DateFormat('a', 'b', 3, 1)", kText, 21, 1),
        Err("DateFormat('a', 'b', 'c', 'd')", kInteger, 26, 3),
        Err("TimeFormat('a', 2, 'c', 1)", kText, 16, 1),
        Err("Year(2002)", kText, 5, 4),
        Err("Hour(Off)", kText, 5, 3),
    };
    ExpectRows(host, inputs, errors);
}

// The clock values are written with the user's short date and long time formats.
TEST_F(Functions, ClockValues) {
    const TDateTime before = Now();
    const QString date = host.Evaluate("date").Result;
    const QString time = host.Evaluate("Concat(time, '')").Result;
    const QString now = host.Evaluate("now").Result;
    const TDateTime after = Now();

    // Midnight may pass between the two readings, so either day is accepted.
    EXPECT_TRUE(date == DateToStr(before) || date == DateToStr(after)) << date.toStdString();
    TDateTime t = 0, n = 0;
    ASSERT_TRUE(TryStrToTime(time, t)) << time.toStdString();
    ASSERT_TRUE(TryStrToDateTime(now, n)) << now.toStdString();
    // A TDateTime counts days, so this is one second: the written time drops the fraction of a
    // second and may read back as slightly earlier than "before".
    const double second = 1.0 / 86400;
    EXPECT_GE(t, before - std::trunc(before) - second);
    EXPECT_LE(t, after - std::trunc(after) + second);
    EXPECT_GE(n, before - second);
    EXPECT_LE(n, after + second);
    // The date and time are joined by exactly one blank. Blanks inside either format, as before an
    // AM/PM mark, are counted from the formats themselves.
    EXPECT_EQ(now.count(u' '), DateToStr(before).count(u' ') + TimeToStr(before).count(u' ') + 1);
}
