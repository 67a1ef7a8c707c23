#pragma once

#include <QDateTime>

#include <cstdint>
#include <functional>

namespace vantu {

// A date-time is a real: days since 30 December 1899, the fraction the time of day. For
// negative values the integral part is the day and the fraction's absolute value the time
// (-1.25 is 29 December 1899, 06:00).
using TDateTime = double;

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);

// Years 1 to 9999. The Try forms leave `value` alone on failure; the others raise
// EConvertError.
bool TryEncodeDate(int year, int month, int day, TDateTime& value);
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& value);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
// Joins a date and a time of day so that negative dates keep the time as the fraction's
// absolute value.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec);

// The value is first rounded to the millisecond, so 23:59:59.9996 is the next day's
// midnight. Dates before 1 January of year 1 decode as 0/0/0.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min, int& sec,
                    int& msec);
// 1 is Sunday, 7 is Saturday.
int DayOfWeek(TDateTime value);

// The local date and time through the process clock, which tests replace.
TDateTime Now();
TDateTime Date();
TDateTime Time();

using TClock = std::function<TDateTime()>;
// Installs a clock for Now, Date and Time and puts the previous one back when it ends.
class ScopedClock {
public:
    explicit ScopedClock(TClock clock);
    explicit ScopedClock(TDateTime fixed);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    TClock m_saved;
};

// Local wall-clock date and time, both ways. An invalid QDateTime gives 0.
QDateTime toQDateTime(TDateTime value);
TDateTime fromQDateTime(const QDateTime& dateTime);

} // namespace vantu
