#pragma once

#include "platform/datetime/DateTime.h"
#include "platform/text/FormatSettings.h"

#include <QString>

namespace vantu {

// Delphi's date and time pattern letters, case-insensitive:
//   c       short date, then long time unless the time is midnight
//   d dd    day; ddd dddd short and long day name; ddddd short date; dddddd long date
//   m mm    month (minutes right after h or hh); mmm mmmm short and long month name
//   yy yyyy year
//   h hh    hour, 12-hour when an am/pm, a/p or ampm follows
//   n nn    minute; s ss second; z zzz millisecond
//   t tt    short and long time format
//   am/pm a/p  the letters as written; ampm  the settings' AM and PM texts
//   /  :    date and time separator; '...' and "..." literal text
// An empty pattern formats as "c".
QString FormatDateTime(const QString& pattern, TDateTime value,
                       const TFormatSettings& settings = defaultFormatSettings());

QString DateToStr(TDateTime value, const TFormatSettings& settings = defaultFormatSettings());
QString TimeToStr(TDateTime value, const TFormatSettings& settings = defaultFormatSettings());
QString DateTimeToStr(TDateTime value, const TFormatSettings& settings = defaultFormatSettings());

// Two or three numbers split by the date separator, in the order the short date format
// names day, month and year first. Without a year, the current one; a year of one or two
// digits falls in the settings' century window.
bool TryStrToDate(const QString& text, TDateTime& value,
                  const TFormatSettings& settings = defaultFormatSettings());
TDateTime StrToDate(const QString& text, const TFormatSettings& settings = defaultFormatSettings());

// Hours and minutes, optional seconds and milliseconds, and an optional AM/PM before or after.
bool TryStrToTime(const QString& text, TDateTime& value,
                  const TFormatSettings& settings = defaultFormatSettings());
TDateTime StrToTime(const QString& text, const TFormatSettings& settings = defaultFormatSettings());

// A date, optionally followed by a time; or a time alone.
bool TryStrToDateTime(const QString& text, TDateTime& value,
                      const TFormatSettings& settings = defaultFormatSettings());
TDateTime StrToDateTime(const QString& text,
                        const TFormatSettings& settings = defaultFormatSettings());

} // namespace vantu
