#include "platform/datetime/DateTime.h"

#include "platform/error/EVantuError.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vantu;

namespace {

struct DateCase {
    int year, month, day;
    double serial;
    int dayOfWeek; // 1 = Sunday
};

// Serial numbers as spreadsheets show them (they agree after March 1900) and as the
// calendar gives them before.
const DateCase kDates[] = {
    {1899, 12, 30, 0, 7},     {1899, 12, 31, 1, 1},       {1900, 1, 1, 2, 2},
    {1900, 2, 28, 60, 4},     {1900, 3, 1, 61, 5},        {1970, 1, 1, 25569, 5},
    {2000, 1, 1, 36526, 7},   {2000, 2, 29, 36585, 3},    {2024, 1, 1, 45292, 2},
    {2026, 12, 16, 46372, 4}, {1899, 12, 29, -1, 6},      {1800, 1, 1, -36522, 4},
    {1, 1, 1, -693593, 2},    {9999, 12, 31, 2958465, 6}, {1600, 2, 29, -109512, 3},
};

} // namespace

TEST(DateTime, EncodeDecodeAndWeekdayTable) {
    for (const DateCase& c : kDates) {
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.serial) << c.year << "-" << c.month;
        int y, m, d;
        DecodeDate(c.serial, y, m, d);
        EXPECT_EQ(y, c.year) << c.serial;
        EXPECT_EQ(m, c.month) << c.serial;
        EXPECT_EQ(d, c.day) << c.serial;
        EXPECT_EQ(DayOfWeek(c.serial), c.dayOfWeek) << c.serial;
        // The time of day does not move the date, on either side of the epoch.
        DecodeDate(ComposeDateTime(c.serial, 0.75), y, m, d);
        EXPECT_EQ(d, c.day) << c.serial;
    }
}

TEST(DateTime, EveryDayOfFourCenturiesRoundTrips) {
    double expected = EncodeDate(1800, 1, 1);
    for (int y = 1800; y < 2200; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DaysInAMonth(y, m); ++d) {
                ASSERT_EQ(EncodeDate(y, m, d), expected) << y << "-" << m << "-" << d;
                int yy, mm, dd;
                DecodeDate(expected, yy, mm, dd);
                ASSERT_TRUE(yy == y && mm == m && dd == d) << expected;
                expected += 1;
            }
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    const std::pair<int, bool> years[] = {{1900, false}, {2000, true}, {2023, false}, {2024, true},
                                          {2100, false}, {1600, true}, {4, true}};
    for (auto [year, leap] : years)
        EXPECT_EQ(IsLeapYear(year), leap) << year;
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
    EXPECT_EQ(DaysInAMonth(2023, 2), 28);
    EXPECT_EQ(DaysInAMonth(2023, 4), 30);
    EXPECT_EQ(DaysInAMonth(2023, 13), 0);
}

TEST(DateTime, InvalidDatesAndTimesAreRejected) {
    const int badDates[][3] = {{2023, 2, 29}, {0, 1, 1},     {10000, 1, 1}, {2024, 13, 1},
                               {2024, 0, 1},  {2024, 4, 31}, {2024, 1, 0}};
    for (const auto& b : badDates) {
        double v = 42;
        EXPECT_FALSE(TryEncodeDate(b[0], b[1], b[2], v));
        EXPECT_EQ(v, 42);
        try {
            EncodeDate(b[0], b[1], b[2]);
            ADD_FAILURE() << b[0] << "-" << b[1] << "-" << b[2];
        } catch (const EVantuError& e) {
            EXPECT_EQ(e.className(), "EConvertError");
            EXPECT_STREQ(e.what(), "Invalid argument to date encode");
        }
    }
    const int badTimes[][4] = {
        {24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
    for (const auto& b : badTimes)
        EXPECT_THROW(EncodeTime(b[0], b[1], b[2], b[3]), EVantuError);
}

TEST(DateTime, TimeOfDayTable) {
    struct Case {
        int h, n, s, ms;
        double value;
    };
    const Case cases[] = {{0, 0, 0, 0, 0.0},
                          {6, 0, 0, 0, 0.25},
                          {12, 0, 0, 0, 0.5},
                          {18, 0, 0, 0, 0.75},
                          {0, 0, 0, 1, 1.0 / 86400000},
                          {23, 59, 59, 999, 86399999.0 / 86400000}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(EncodeTime(c.h, c.n, c.s, c.ms), c.value);
        int h, n, s, ms;
        DecodeTime(c.value, h, n, s, ms);
        EXPECT_EQ(h * 3600000 + n * 60000 + s * 1000 + ms,
                  c.h * 3600000 + c.n * 60000 + c.s * 1000 + c.ms);
    }
}

TEST(DateTime, NegativeValuesAndMillisecondRounding) {
    int y, m, d, h, n, s, ms;
    // -1.25: the day before the epoch's day, 06:00.
    DecodeDateTime(-1.25, y, m, d, h, n, s, ms);
    EXPECT_EQ(QString("%1-%2-%3 %4:%5").arg(y).arg(m).arg(d).arg(h).arg(n), "1899-12-29 6:0");
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
    EXPECT_EQ(EncodeDateTime(1899, 12, 30, 6, 0, 0, 0), 0.25);
    // A value a hair before midnight is midnight of the next day, date and time together.
    const double almost = EncodeDate(2024, 12, 31) + 0.99999999999;
    DecodeDateTime(almost, y, m, d, h, n, s, ms);
    EXPECT_EQ(QString("%1-%2-%3 %4:%5:%6.%7").arg(y).arg(m).arg(d).arg(h).arg(n).arg(s).arg(ms),
              "2025-1-1 0:0:0.0");
    // Times that cannot be written exactly still decode to the millisecond they were.
    for (int msec = 0; msec < 86400000; msec += 86399 * 7) {
        const double t = EncodeDate(2024, 5, 6) + double(msec) / 86400000;
        DecodeTime(t, h, n, s, ms);
        ASSERT_EQ(((h * 60 + n) * 60 + s) * 1000 + ms, msec);
    }
    // Before year 1 there is no date.
    DecodeDate(-693594, y, m, d);
    EXPECT_EQ(y + m + d, 0);
}

TEST(DateTime, ClockIsInjectable) {
    const double fixed = EncodeDateTime(2026, 12, 16, 19, 30, 15, 250);
    {
        ScopedClock clock(fixed);
        EXPECT_EQ(Now(), fixed);
        EXPECT_EQ(Date(), EncodeDate(2026, 12, 16));
        EXPECT_DOUBLE_EQ(Time(), EncodeTime(19, 30, 15, 250));
        {
            int calls = 0;
            ScopedClock inner([&] { return ++calls + 0.5; });
            EXPECT_EQ(Now(), 1.5);
            EXPECT_EQ(Now(), 2.5);
        }
        EXPECT_EQ(Now(), fixed);
    }
    // Back on the system clock.
    const double before = fromQDateTime(QDateTime::currentDateTime());
    const double now = Now();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 1.0 / 24);
}

TEST(DateTime, QDateTimeBothWays) {
    const QDateTime qt(QDate(2026, 3, 5), QTime(14, 7, 9, 45));
    const double v = fromQDateTime(qt);
    EXPECT_DOUBLE_EQ(v, EncodeDateTime(2026, 3, 5, 14, 7, 9, 45));
    EXPECT_EQ(toQDateTime(v), qt);
    const QDateTime old(QDate(1899, 12, 29), QTime(6, 0));
    EXPECT_EQ(fromQDateTime(old), -1.25);
    EXPECT_EQ(toQDateTime(-1.25), old);
    EXPECT_EQ(toQDateTime(0).date(), QDate(1899, 12, 30));
    EXPECT_EQ(fromQDateTime(QDateTime()), 0);
}
