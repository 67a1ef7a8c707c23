// The date and time format language: format texts, names per language, week numbers, moving
// dates and times, and the named formats of "Data.ini".
#include "data/zDatTime.h"

#include "platform/datetime/DateTimeFormat.h"
#include "platform/path/Path.h"
#include "platform/testing/Command.h"
#include "platform/testing/Files.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Cp1252.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace vantu;

namespace {

// EncodeDate gives midnight, so a time of day has to be added by the test that wants one.
TDateTime date(int y, int m, int d) {
    return EncodeDate(y, m, d);
}

// Returns the list that SplitFormatParts fills through its parameter, so that a case fits in one
// comparison.
QStringList parts(const QString& formatText) {
    QStringList list;
    SplitFormatParts(formatText, list);
    return list;
}

// English names and US formats, whatever the machine's locale.
const TFormatSettings kEnglish;

} // namespace

// The language is the name after the last semicolon, in any letter case. A missing, unknown or
// misplaced name gives French and no error.
TEST(zDatTime, LanguageOfFormat) {
    const struct {
        const char* Text;
        int Language;
    } rows[] = {
        {"[dd];english", flEnglish},
        {"[dd][mm];French", flFrench},
        {"[dd];GERMAN", flGerman},
        {"[dd];Italian", flItalian},
        {"[dd];spanish", flSpanish},
        {"[dd];Dutch", flDutch},
        {"[dd]", flFrench},
        {"", flFrench},
        {"[dd];Klingon", flFrench},
        {"[dd];English[mm]", flFrench}, // no language after the last part
    };
    for (const auto& row : rows)
        EXPECT_EQ(LanguageOfFormat(row.Text), row.Language) << row.Text;
}

TEST(zDatTime, SplitAndJoinFormatParts) {
    // Inside a literal, an apostrophe before a closing bracket keeps the bracket from ending the
    // part. The split takes that apostrophe away but leaves the quote marks on, as they mark the
    // part as a literal later.
    EXPECT_EQ(parts("[dd][\"a']b\"][yyyy];German"), (QStringList{"dd", "\"a]b\"", "yyyy"}));
    EXPECT_EQ(parts("[dd][\"/\"][mm][\"/\"][yyyy];English"),
              (QStringList{"dd", "\"/\"", "mm", "\"/\"", "yyyy"}));
    // Text outside the brackets yields no part and no error.
    EXPECT_EQ(parts("text [hh] between [nn]"), (QStringList{"hh", "nn"}));
    EXPECT_EQ(parts("[dd][mm"), QStringList{"dd"}); // an unclosed part is dropped
    EXPECT_EQ(parts(""), QStringList());

    QStringList list{"x"};
    SplitFormatParts("[dd]", list);
    EXPECT_EQ(list, QStringList{"dd"}); // the list is emptied first

    const QStringList original{"dd", "\"a]b']\"", "yyyy"};
    // Both brackets in the literal get an apostrophe, the second one although an apostrophe
    // already stands before it. Reading back removes one apostrophe per bracket, so the text
    // "a]b']" survives the round trip.
    EXPECT_EQ(JoinFormatParts(original), "[dd][\"a']b'']\"][yyyy]");
    EXPECT_EQ(parts(JoinFormatParts(original)), original);
}

TEST(zDatTime, DecryptDateOwnParts) {
    // 5 March 2024 is day 31 + 29 + 5 = 65. As 1 January 2024 is a Monday, its week is (7 + 65 -
    // 1) / 7 = 10. Weekdays count from Sunday as 1, so Tuesday is 3.
    const TDateTime tuesday = date(2024, 3, 5);
    const struct {
        const char* Part;
        TDateTime Date;
        const char* Text;
    } rows[] = {
        {"w", tuesday, "3"},
        {"dy", tuesday, "65"},
        {"j", date(2024, 12, 31), "366"},
        {"jj", date(2024, 1, 3), "003"},
        {"ldy", tuesday, "065"},
        {"s", tuesday, "10"},
        {"ss", date(2024, 1, 3), "01"},
        {"y", tuesday, "4"},
        {"dm", tuesday, "5"},
        {"ldm", tuesday, "05"},
        {"\"a b\"", tuesday, "a b"},
        {"\"", tuesday, ""},
        {"dd", tuesday, "05"},
        {"yyyy", tuesday, "2024"},
        {"ddd", tuesday, "Tue"},
        {"d/m/yy", tuesday, "5/3/24"},
        {"W", tuesday, "W"}, // parts compare with letter case
    };
    // Each row passes a list of one part straight to DecryptDate, without the split. A row with a
    // lone quote mark is a literal with no text, and "d/m/yy" goes whole to FormatDateTime.
    for (const auto& row : rows)
        EXPECT_EQ(DecryptDate(QStringList{row.Part}, flEnglish, row.Date, kEnglish), row.Text)
            << row.Part;
    // The slash comes from a literal here, so it does not depend on the date separator of the
    // settings.
    EXPECT_EQ(DecryptDate(parts("[ldm][\"/\"][mm]"), flEnglish, tuesday, kEnglish), "05/03");
}

TEST(zDatTime, DecryptDateNamesOfTheFormatsLanguage) {
    // Tuesday is second in the name tables, which begin with Monday, but third in the settings,
    // which begin with Sunday. A slip in that shift would show in the day names of these rows.
    const TDateTime tuesday = date(2024, 3, 5);
    const TDateTime wednesday = date(2024, 9, 4);
    const struct {
        int Language;
        const char* Part;
        TDateTime Date;
        const char* Text;
    } rows[] = {
        {flFrench, "mmmm", tuesday, "Mars"},
        {flGerman, "dddd", tuesday, "Dienstag"},
        {flGerman, "mmmm", tuesday, "M\u00e4rz"},
        {flItalian, "mmmm", tuesday, "Marzo"},
        {flItalian, "mmmm", wednesday, "Settembre"},
        {flItalian, "dddd", wednesday, "Mercoledi"},
        {flSpanish, "mmmm", tuesday, "Marzo"},
        {flSpanish, "ddd", wednesday, "Mi\u00e9"},
        {flDutch, "mmmm", tuesday, "Maart"},
        {flDutch, "ddd", tuesday, "Din"},
        {flFrench, "mmm", date(2024, 8, 1), "Ao\u00fb"},
        {flEnglish, "mmm", date(2024, 9, 1), "Sep"}, // English in effect: its own names stay
        {flFrench, "dd mmmm yyyy", tuesday, "05 Mars 2024"},
    };
    // The settings are English in each row, so every language but English makes DecryptDate put
    // its own table in place of the names in effect.
    for (const auto& row : rows)
        EXPECT_EQ(DecryptDate(QStringList{row.Part}, row.Language, row.Date, kEnglish),
                  QString::fromUtf8(row.Text))
            << row.Part << " " << row.Language;
}

TEST(zDatTime, DecryptDateKeepsNamesOfOtherLanguagesAndTheCallersSettings) {
    // A system in none of the six languages keeps its own names, first letter raised.
    const TFormatSettings polish = TFormatSettings::fromLocale(QLocale(QLocale::Polish));
    const QString march = polish.LongMonthNames[2];
    // With an empty month name the comparison below would prove nothing about the raised first
    // letter.
    ASSERT_FALSE(march.isEmpty());
    EXPECT_EQ(DecryptDate({"mmmm"}, flFrench, date(2024, 3, 5), polish),
              march.left(1).toUpper() + march.mid(1));

    // French names in effect and a French format: the names in effect stay.
    TFormatSettings french = kEnglish;
    // January is the name by which the language in effect is recognised, so it must be the real
    // French word. The odd text for March shows whether the names in effect were kept or replaced.
    french.LongMonthNames[0] = "janvier";
    french.LongMonthNames[2] = "mars (system)";
    EXPECT_EQ(DecryptDate({"mmmm"}, flFrench, date(2024, 3, 5), french), "Mars (system)");
    // The same settings with an English format do switch, because "janvier" belongs to another of
    // the six languages.
    EXPECT_EQ(DecryptDate({"mmmm"}, flEnglish, date(2024, 3, 5), french), "March");

    // The switch works on a copy: the settings handed in are left alone.
    EXPECT_EQ(french.LongMonthNames[2], "mars (system)");
}

TEST(zDatTime, FormatTimeParts) {
    // Seconds of one digit show that [ss] pads to "05".
    const TDateTime time = EncodeTime(19, 32, 5, 0);
    EXPECT_EQ(FormatTimeParts(parts("[hh][\" \"][nn]"), time, kEnglish), "19 32");
    // Unlike DecryptDate, the time formatter raises no first letter and has no short parts of its
    // own: the whole part goes to FormatDateTime.
    EXPECT_EQ(FormatTimeParts(parts("[h:nn am/pm]"), time, kEnglish), "7:32 pm");
    EXPECT_EQ(FormatTimeParts(parts("[hh][\"h\"][ss]"), time, kEnglish), "19h05");
}

TEST(zDatTime, WeekNumberCases) {
    // 1 January 2021 is a Friday, with offset 4, so day 4 gives (4 + 4 - 1) / 7 = 1. The three
    // days before it give 0 for 2021 and are counted again from an earlier year.
    EXPECT_EQ(WeekNumber(2021, 1, 4), 1); // a Monday
    EXPECT_EQ(WeekNumber(2021, 1, 1), 1); // a Friday: counted from 1 January 2020
    EXPECT_EQ(WeekNumber(2022, 1, 1), 1); // a Saturday, two years back
    // Day 365 of a year that begins on a Monday: (7 + 365 - 1) / 7 = 53. ISO 8601 calls this day
    // week 1 of 2025.
    EXPECT_EQ(WeekNumber(2024, 12, 30), 53);
    // Day 144 of a year that begins on a Tuesday: (8 + 144 - 1) / 7 = 21, the rest dropped.
    EXPECT_EQ(WeekNumber(2002, 5, 24), 21);
    EXPECT_EQ(DayOfYear(2024, 12, 31), 366);
    EXPECT_EQ(DayOfYear(2023, 3, 1), 60);
    // A month outside 1 to 12 gives 0, before any month length is asked for.
    EXPECT_EQ(DayOfYear(2023, 13, 1), 0);
}

// The week rule gives the ISO 8601 week wherever the ISO year is the calendar year, 1 to the
// January days before the first ISO week, and one more than the last ISO week to the December
// days that ISO counts in the next year. Python's calendar says which is which.
TEST(zDatTime, WeekNumberAgainstPythonsIsoCalendar) {
    // 28 December lies in the last ISO week of its year in every year, so its week plus one is the
    // number expected for the December days after that week. For 30 December 2024 this is 52 + 1 =
    // 53.
    const std::string script =
        "import datetime\n"
        "d = datetime.date(1990, 1, 1)\n"
        "while d.year <= 2040:\n"
        "    y, w, _ = d.isocalendar()\n"
        "    if y < d.year: w = 1\n"
        "    elif y > d.year: w = datetime.date(d.year, 12, 28).isocalendar()[1] + 1\n"
        "    print(d.year, d.month, d.day, w)\n"
        "    d += datetime.timedelta(days=1)\n";
    // The script holds line breaks, brackets and spaces, so it has to reach Python as one quoted
    // shell argument.
    const std::string out =
        vantu::testing::runCommand("/usr/bin/python3 -c " + vantu::testing::shellQuoted(script));
    const QStringList lines = QString::fromStdString(out).split(u'\n', Qt::SkipEmptyParts);
    // The years 1990 to 2040 have 18628 days. The limit stops the test when Python is missing or
    // its output is cut short, which would otherwise leave few or no days to compare.
    ASSERT_GT(lines.size(), 18000);
    int checked = 0;
    for (const QString& line : lines) {
        const QStringList f = line.split(u' ');
        ASSERT_EQ(f.size(), 4);
        const int y = f[0].toInt(), m = f[1].toInt(), d = f[2].toInt();
        // The assertion ends the test at the first wrong day, so that one broken rule does not
        // print thousands of failures.
        ASSERT_EQ(WeekNumber(y, m, d), f[3].toInt()) << y << "-" << m << "-" << d;
        ++checked;
    }
    EXPECT_EQ(checked, lines.size());
}

TEST(zDatTime, IncrementDate) {
    // Unit 0 moves by days, 1 by months and 2 by years. The month and year rows from a 29th or
    // 31st check that the day is held to the length of the month reached. The last row crosses two
    // year ends: 4 + 25 = 29 months after January 2024 is June 2026.
    const struct {
        TDateTime From;
        int Unit;
        int Count;
        TDateTime To;
    } rows[] = {
        {date(2024, 1, 31), 1, 1, date(2024, 2, 29)},
        {date(2023, 1, 31), 1, 1, date(2023, 2, 28)},
        {date(2024, 2, 29), 2, 1, date(2025, 2, 28)},
        {date(2024, 3, 15), 1, -3, date(2023, 12, 15)},
        {date(2024, 3, 31), 1, -1, date(2024, 2, 29)},
        {date(2024, 12, 31), 0, 1, date(2025, 1, 1)},
        {date(2024, 3, 1), 0, -1, date(2024, 2, 29)},
        {date(2002, 5, 24), 2, 5, date(2007, 5, 24)},
        {date(2024, 5, 24), 1, 25, date(2026, 6, 24)},
    };
    for (const auto& row : rows) {
        // IncrementDate changes its argument in place, so each row works on a copy.
        TDateTime d = row.From;
        EXPECT_EQ(IncrementDate(d, row.Unit, row.Count), 0);
        EXPECT_EQ(d, row.To) << DateToStr(row.From).toStdString() << " " << row.Unit << " "
                             << row.Count;
    }
    // The time of day stays.
    TDateTime withTime = date(2024, 1, 31) + 0.75;
    EXPECT_EQ(IncrementDate(withTime, 1, 1), 0);
    EXPECT_EQ(withTime, date(2024, 2, 29) + 0.75);
    // No date beyond year 9999 or before year 1: the date stays.
    for (const auto& [unit, count] : {std::pair{0, 1}, {1, 1}, {2, 1}}) {
        // Set anew for each unit, so that a date wrongly moved in one pass cannot upset the next.
        TDateTime last = date(9999, 12, 31);
        EXPECT_EQ(IncrementDate(last, unit, count), -1);
        EXPECT_EQ(last, date(9999, 12, 31));
    }
    TDateTime first = date(1, 1, 1);
    // One year back from year 1 is year 0, which is refused. The date stays, so the next line
    // starts from 1 January of year 1 again.
    EXPECT_EQ(IncrementDate(first, 2, -1), -1);
    // The largest count must be refused by the range test and not wrap round to a date that looks
    // valid.
    EXPECT_EQ(IncrementDate(first, 0, 2147483647), -1);
}

TEST(zDatTime, IncrementTime) {
    // Unit 0 moves by hours and 1 by minutes, round the clock in both directions. The last row has
    // 60 + 2147483647 minutes, which leaves 187 after whole days, so 3:07; a sum in 32 bits would
    // overflow.
    const struct {
        int FromH, FromN, Unit, Count, ToH, ToN;
    } rows[] = {
        {23, 30, 0, 2, 1, 30},  {10, 0, 1, -1, 9, 59},       {0, 0, 1, -1, 23, 59},
        {10, 50, 1, 15, 11, 5}, {19, 25, 1, 7, 19, 32},      {5, 0, 0, -6, 23, 0},
        {1, 0, 0, 48, 1, 0},    {1, 0, 1, 2147483647, 3, 7},
    };
    for (const auto& row : rows) {
        // The 15 seconds are there to show that a step in hours or minutes leaves them alone.
        TDateTime t = EncodeTime(row.FromH, row.FromN, 15, 0);
        EXPECT_EQ(IncrementTime(t, row.Unit, row.Count), 0);
        EXPECT_EQ(FormatDateTime("hh:nn:ss", t, kEnglish),
                  QString::asprintf("%02d:%02d:15", row.ToH, row.ToN))
            << row.FromH << ":" << row.FromN << " " << row.Unit << " " << row.Count;
        EXPECT_LT(t, 1.0); // no day is added
    }
    // An hour past 23:30 goes to 0:30 of the same date: passing midnight does not carry into the
    // day.
    TDateTime withDate = date(2024, 3, 5) + EncodeTime(23, 30, 0, 0);
    EXPECT_EQ(IncrementTime(withDate, 0, 1), 0);
    EXPECT_EQ(withDate, date(2024, 3, 5) + EncodeTime(0, 30, 0, 0));
}

TEST(zDatTime, NumberWithZero) {
    // The second argument is a least width: shorter numbers are padded, longer ones are not cut.
    EXPECT_EQ(NumberWithZero(5, 3), "005");
    EXPECT_EQ(NumberWithZero(1234, 2), "1234");
    EXPECT_EQ(NumberWithZero(0, 0), "0");
}

// Gives each test a "Data.ini" of its own in a temporary home, and holds the Data library open
// while the test runs, as the format functions reach the settings server through it.
class zDatTimeDataIni : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings server lives in the Data library, which the process has loaded.
        m_data = dlopen(QFile::encodeName(programDir() + "/Data.so").constData(), RTLD_NOW);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without the library.
        ASSERT_NE(m_data, nullptr);
    }
    void TearDown() override { dlclose(m_data); }
    // The file is written in Windows-1252, not in UTF-8. Callers give whole sections with CR LF
    // line ends.
    void writeDataIni(const QString& text) {
        vantu::testing::writeFile(m_home.filePath("Data.ini"), toCp1252(text));
    }

    vantu::testing::TempHome m_home;
    void* m_data = nullptr;
};

TEST_F(zDatTimeDataIni, SaveReadAndDeleteFormats) {
    writeDataIni("[Date Formats]\r\nFirst=[dd];English\r\nSecond=[mm];French\r\n"
                 "[Time Formats]\r\nT1=[hh][\" \"][nn]\r\n");
    QStringList names;
    ReadFormatNames(DateFormatsSection, names);
    EXPECT_EQ(names, (QStringList{"First", "Second"}));
    // Names are found in any letter case, and the value is everything after the first equals sign,
    // the language included.
    EXPECT_EQ(ReadFormat("second", DateFormatsSection), "[mm];French");
    EXPECT_EQ(ReadFormat("T1", TimeFormatsSection), "[hh][\" \"][nn]");
    // A missing name gives an empty text, just as an entry with no value would.
    EXPECT_EQ(ReadFormat("Missing", DateFormatsSection), "");

    SaveFormat("Third", "[yyyy];German", DateFormatsSection);
    // Saving under a name in use replaces the value and keeps its place: First is still listed
    // first, and Third is added at the end.
    SaveFormat("First", "[d];English", DateFormatsSection);
    ReadFormatNames(DateFormatsSection, names);
    EXPECT_EQ(names, (QStringList{"First", "Second", "Third"}));
    EXPECT_EQ(ReadFormat("FIRST", DateFormatsSection), "[d];English");

    DeleteFormat("second", DateFormatsSection);
    ReadFormatNames(DateFormatsSection, names);
    EXPECT_EQ(names, (QStringList{"First", "Third"}));
    // A deletion erases the section and writes the other entries back, so their values are checked
    // as well as their names.
    EXPECT_EQ(ReadFormat("Third", DateFormatsSection), "[yyyy];German");
    // An unknown name ends the deletion before the section is erased, so both entries remain.
    DeleteFormat("Nothing", DateFormatsSection);
    ReadFormatNames(DateFormatsSection, names);
    EXPECT_EQ(names.size(), 2);
}

TEST_F(zDatTimeDataIni, FormatNameExistsAsksForAnotherFormat) {
    writeDataIni("[Date Formats]\r\nShort=[dd];English\r\n");
    // The name is the current one, so its own entry does not count against it: one entry found,
    // two needed.
    EXPECT_FALSE(FormatNameExists("Short", DateFormatsSection, "short"));
    // For any other current name, a single entry is enough to make the name taken.
    EXPECT_TRUE(FormatNameExists("SHORT", DateFormatsSection, "Other"));
    EXPECT_FALSE(FormatNameExists("Long", DateFormatsSection, ""));
}

TEST_F(zDatTimeDataIni, FormatNameExistsWithTwoKeysOfTheName) {
    writeDataIni("[Date Formats]\r\nShort=[dd];English\r\nshort=[mm];English\r\n");
    // Two keys that differ only in letter case both count, so the limit of two is reached even for
    // the current name.
    EXPECT_TRUE(FormatNameExists("Short", DateFormatsSection, "short"));
}
