#include "platform/datetime/DateTime.h"

#include "platform/error/EVantuError.h"
#include "platform/numeric/Rounding.h"

#include <cstdlib>

namespace vantu {
namespace {

constexpr int64_t kMSecsPerDay = 86400000;
// Days between 1 January 1970 and 30 December 1899.
constexpr int64_t kUnixOffset = 25569;

// Days since 1 January 1970 of a proleptic Gregorian date.
int64_t daysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// The value rounded to the millisecond, split into whole days and the time of day.
struct Stamp {
    int64_t day;  // days since 30 December 1899
    int64_t msec; // milliseconds since midnight
};

Stamp toStamp(TDateTime value) {
    const int64_t ms = RoundHalfEven(value * double(kMSecsPerDay));
    return {ms / kMSecsPerDay, std::llabs(ms) % kMSecsPerDay};
}

TClock& clock() {
    static TClock current = [] { return fromQDateTime(QDateTime::currentDateTime()); };
    return current;
}

[[noreturn]] void convertError(const char* message) {
    throw EVantuError("EConvertError", message);
}

} // namespace

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInAMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& value) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInAMonth(year, month))
        return false;
    value = double(daysFromCivil(year, month, day) + kUnixOffset);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime v = 0;
    if (!TryEncodeDate(year, month, day, v))
        convertError("Invalid argument to date encode");
    return v;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& value) {
    if (hour < 0 || hour >= 24 || min < 0 || min >= 60 || sec < 0 || sec >= 60 || msec < 0 ||
        msec >= 1000)
        return false;
    value = double(((hour * 60 + min) * 60 + sec) * 1000 + msec) / double(kMSecsPerDay);
    return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime v = 0;
    if (!TryEncodeTime(hour, min, sec, msec, v))
        convertError("Invalid argument to time encode");
    return v;
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    return date < 0 ? date - time : date + time;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec) {
    return ComposeDateTime(EncodeDate(year, month, day), EncodeTime(hour, min, sec, msec));
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    const Stamp s = toStamp(value);
    // Before 1 January of year 1 there is no date to give.
    if (s.day + 693594 <= 0) {
        year = month = day = 0;
        return;
    }
    civilFromDays(s.day - kUnixOffset, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec) {
    int64_t ms = toStamp(value).msec;
    msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    sec = static_cast<int>(ms % 60);
    ms /= 60;
    min = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min, int& sec,
                    int& msec) {
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, min, sec, msec);
}

int DayOfWeek(TDateTime value) {
    // 1 January of year 1 was a Monday.
    const int64_t t = toStamp(value).day + 693594;
    return static_cast<int>(((t % 7) + 7) % 7) + 1;
}

TDateTime Now() {
    return clock()();
}

TDateTime Date() {
    return double(toStamp(Now()).day);
}

TDateTime Time() {
    return double(toStamp(Now()).msec) / double(kMSecsPerDay);
}

ScopedClock::ScopedClock(TClock c) : m_saved(clock()) {
    clock() = std::move(c);
}

ScopedClock::ScopedClock(TDateTime fixed) : ScopedClock(TClock([fixed] { return fixed; })) {}

ScopedClock::~ScopedClock() {
    clock() = std::move(m_saved);
}

QDateTime toQDateTime(TDateTime value) {
    const Stamp s = toStamp(value);
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    return QDateTime(QDate::fromJulianDay(epoch + s.day),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(s.msec)));
}

TDateTime fromQDateTime(const QDateTime& dateTime) {
    if (!dateTime.isValid())
        return 0;
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    const double day = double(dateTime.date().toJulianDay() - epoch);
    const double time = double(dateTime.time().msecsSinceStartOfDay()) / double(kMSecsPerDay);
    return ComposeDateTime(day, time);
}

} // namespace vantu
