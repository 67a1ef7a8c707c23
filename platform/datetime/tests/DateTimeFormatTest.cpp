#include "platform/datetime/DateTimeFormat.h"

#include "platform/error/EVantuError.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vantu;

namespace {

TFormatSettings us() {
    return TFormatSettings();
}

TFormatSettings german() {
    TFormatSettings s;
    s.DecimalSeparator = u',';
    s.DateSeparator = u'.';
    s.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    s.LongDateFormat = QStringLiteral("dddd, d. mmmm yyyy");
    s.LongTimeFormat = QStringLiteral("hh:nn:ss");
    return s;
}

// Thursday, 5 March 2026, 14:07:09.045
const double kAfternoon = EncodeDateTime(2026, 3, 5, 14, 7, 9, 45);

} // namespace

TEST(FormatDateTime, PatternLetterTable) {
    const TFormatSettings s = us();
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"yyyy-mm-dd hh:nn:ss.zzz", "2026-03-05 14:07:09.045"},
        {"d/m/yy", "5/3/26"},
        {"dd.mm.yyyy", "05.03.2026"},
        {"y yyy", "26 2026"},
        {"ddd dddd", "Thu Thursday"},
        {"mmm mmmm", "Mar March"},
        {"ddddd", "3/5/2026"},
        {"dddddd", "Thursday, March 5, 2026"},
        {"c", "3/5/2026 2:07:09 PM"},
        {"", "3/5/2026 2:07:09 PM"},
        {"t", "2:07 PM"},
        {"tt", "2:07:09 PM"},
        {"h:m", "14:7"}, // m right after h is the minute
        {"hh:mm:ss", "14:07:09"},
        {"hh 'h' mm", "14 h 07"}, // quoted text does not end the hour's claim on m
        {"mm:ss", "03:09"},       // without an hour before it, m is the month
        {"h:nn am/pm", "2:07 pm"},
        {"h:nn AM/PM", "2:07 PM"},
        {"h:nn Am/Pm", "2:07 Pm"},
        {"h:nn a/p", "2:07 p"},
        {"hh:nn ampm", "02:07 PM"},
        {"hh:nn am/pm hh", "02:07 pm 14"}, // the second hour has no am/pm after it
        {"hh 'am/pm'", "14 am/pm"},        // quoted am/pm is text
        {"z zz zzz", "45 45 045"},
        {"\"Date:\" dd/mm", "Date: 05/03"},
        {"'unterminated", "unterminated"},
        {"aaa aaaa", "Thu Thursday"},
        {"Week x", "Week x"}, // letters that are no pattern letter are text
        {"HH:NN DD/MM/YYYY", "14:07 05/03/2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromLatin1(c.pattern), kAfternoon, s),
                  QString::fromLatin1(c.expected))
            << c.pattern;
}

TEST(FormatDateTime, TwelveHourClockEdges) {
    const TFormatSettings s = us();
    struct Case {
        int hour, min;
        const char* expected;
    };
    const Case cases[] = {{0, 30, "12:30 AM"},
                          {11, 59, "11:59 AM"},
                          {12, 0, "12:00 PM"},
                          {13, 5, "1:05 PM"},
                          {23, 59, "11:59 PM"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime("h:nn ampm", EncodeTime(c.hour, c.min, 0, 0), s), c.expected);
}

TEST(FormatDateTime, FollowsTheSettings) {
    const TFormatSettings de = german();
    EXPECT_EQ(FormatDateTime("c", kAfternoon, de), "05.03.2026 14:07:09");
    EXPECT_EQ(FormatDateTime("dd/mm/yy hh:nn", kAfternoon, de), "05.03.26 14:07");
    EXPECT_EQ(FormatDateTime("dddddd", kAfternoon, de), "Thursday, 5. March 2026");
    // Midnight leaves the time out of "c".
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2026, 3, 5), de), "05.03.2026");
    TFormatSettings dots = us();
    dots.TimeSeparator = u'.';
    dots.TimeAMString = QStringLiteral("vorm.");
    EXPECT_EQ(FormatDateTime("h:nn ampm", EncodeTime(9, 15, 0, 0), dots), "9.15 vorm.");
    EXPECT_EQ(DateToStr(kAfternoon, de), "05.03.2026");
    EXPECT_EQ(TimeToStr(kAfternoon, de), "14:07:09");
    EXPECT_EQ(DateTimeToStr(kAfternoon, de), "05.03.2026 14:07:09");

    ScopedFormatSettings scope(de);
    EXPECT_EQ(DateToStr(kAfternoon), "05.03.2026");
}

TEST(FormatDateTime, SelfReferringSettingsStop) {
    TFormatSettings loop = us();
    loop.ShortDateFormat = QStringLiteral("ddddd");
    loop.LongTimeFormat = QStringLiteral("tt");
    EXPECT_EQ(FormatDateTime("c", kAfternoon, loop), " ");
}

TEST(StrToDate, OrderSeparatorsAndCenturyWindow) {
    ScopedClock clock(EncodeDateTime(2026, 6, 15, 10, 0, 0, 0));
    TFormatSettings ymd = us();
    ymd.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
    ymd.DateSeparator = u'-';
    TFormatSettings noWindow = us();
    noWindow.TwoDigitYearCenturyWindow = 0;
    struct Case {
        const char* text;
        TFormatSettings settings;
        int year, month, day; // year 0: not a date
    };
    const Case cases[] = {
        {"3/5/2026", us(), 2026, 3, 5},
        {"12/31/1999", us(), 1999, 12, 31},
        {" 3 / 5 / 2026 ", us(), 2026, 3, 5},
        {"3/5/2026/", us(), 2026, 3, 5},
        {"3/5", us(), 2026, 3, 5},
        {"3/5/26", us(), 2026, 3, 5},
        {"3/5/76", us(), 1976, 3, 5}, // window: 1976 .. 2075
        {"3/5/75", us(), 2075, 3, 5},
        {"3/5/0", us(), 2000, 3, 5},
        {"3/5/0026", us(), 26, 3, 5}, // four digits are taken as written
        {"2/29/2024", us(), 2024, 2, 29},
        {"3/5/99", noWindow, 2099, 3, 5},
        {"05.03.2026", german(), 2026, 3, 5},
        {"5.3", german(), 2026, 3, 5},
        {"2026-03-05", ymd, 2026, 3, 5},
        {"26-3-5", ymd, 2026, 3, 5},
        {"2/29/2023", us(), 0, 0, 0},
        {"13/5/2026", us(), 0, 0, 0},
        {"3-5-2026", us(), 0, 0, 0},
        {"3/5/2026x", us(), 0, 0, 0},
        {"3/5/2026 10:00", us(), 0, 0, 0},
        {"3//2026", us(), 0, 0, 0},
        {"3", us(), 0, 0, 0},
        {"", us(), 0, 0, 0},
        {"3/5/12026", us(), 0, 0, 0},
        {"2026-03-05", us(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        double v = -7;
        const bool ok = TryStrToDate(QString::fromLatin1(c.text), v, c.settings);
        EXPECT_EQ(ok, c.year != 0) << c.text;
        EXPECT_EQ(v, ok && c.year != 0 ? EncodeDate(c.year, c.month, c.day) : -7) << c.text;
    }
    try {
        StrToDate("31/12/2026", us());
        ADD_FAILURE();
    } catch (const EVantuError& e) {
        EXPECT_EQ(e.className(), "EConvertError");
        EXPECT_STREQ(e.what(), "'31/12/2026' is not a valid date");
    }
}

TEST(StrToTime, TimeTexts) {
    const TFormatSettings s = us();
    struct Case {
        const char* text;
        int h, n, sec, ms; // h -1: not a time
    };
    const Case cases[] = {
        {"14:07", 14, 7, 0, 0},   {"14:07:09", 14, 7, 9, 0},  {"14:07:09.045", 14, 7, 9, 45},
        {"2:07 PM", 14, 7, 0, 0}, {"2:07pm", 14, 7, 0, 0},    {"PM 2:07", 14, 7, 0, 0},
        {"12:00 AM", 0, 0, 0, 0}, {"12:30 pm", 12, 30, 0, 0}, {" 9:05 ", 9, 5, 0, 0},
        {"0:00", 0, 0, 0, 0},     {"0:30 AM", -1, 0, 0, 0},   {"13:00 PM", -1, 0, 0, 0},
        {"14", -1, 0, 0, 0},      {"24:00", -1, 0, 0, 0},     {"14:60", -1, 0, 0, 0},
        {"14:07:", -1, 0, 0, 0},  {"14:07 xx", -1, 0, 0, 0},  {"", -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double v = -7;
        const bool ok = TryStrToTime(QString::fromLatin1(c.text), v, s);
        EXPECT_EQ(ok, c.h >= 0) << c.text;
        EXPECT_EQ(v, ok && c.h >= 0 ? EncodeTime(c.h, c.n, c.sec, c.ms) : -7) << c.text;
    }
    TFormatSettings local = us();
    local.TimeSeparator = u'.';
    local.TimePMString = QStringLiteral("nachm.");
    EXPECT_EQ(StrToTime("2.07 nachm.", local), EncodeTime(14, 7, 0, 0));
    EXPECT_THROW(StrToTime("noon", s), EVantuError);
}

TEST(StrToDateTime, DateThenTimeOrTimeAlone) {
    ScopedClock clock(EncodeDate(2026, 6, 15));
    const TFormatSettings s = us();
    EXPECT_EQ(StrToDateTime("3/5/2026 14:07", s), EncodeDateTime(2026, 3, 5, 14, 7, 0, 0));
    EXPECT_EQ(StrToDateTime("3/5/2026 2:07:09 PM", s), EncodeDateTime(2026, 3, 5, 14, 7, 9, 0));
    EXPECT_EQ(StrToDateTime("3/5/2026", s), EncodeDate(2026, 3, 5));
    EXPECT_EQ(StrToDateTime("14:07", s), EncodeTime(14, 7, 0, 0));
    EXPECT_EQ(StrToDateTime("12/29/1899 06:00", s), -1.25);
    double v = 0;
    EXPECT_FALSE(TryStrToDateTime("3/5/2026 junk", v, s));
    EXPECT_FALSE(TryStrToDateTime("3/5/2026 14:07 x", v, s));
    try {
        StrToDateTime("soon", s);
        ADD_FAILURE();
    } catch (const EVantuError& e) {
        EXPECT_STREQ(e.what(), "'soon' is not a valid date and time");
    }
}

TEST(StrToDateTime, ReadsBackWhatDateTimeToStrWrites) {
    ScopedClock clock(EncodeDate(2026, 6, 15));
    for (const TFormatSettings& s : {us(), german()}) {
        for (double v : {kAfternoon - 0.045 / 86400, EncodeDateTime(1999, 12, 31, 23, 59, 59, 0),
                         EncodeDate(2024, 2, 29), EncodeDateTime(2030, 1, 1, 0, 0, 1, 0)}) {
            EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(v, s), s), v)
                << DateTimeToStr(v, s).toStdString();
        }
    }
}
