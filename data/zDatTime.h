#pragma once

#include "platform/datetime/DateTime.h"
#include "platform/text/FormatSettings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The date and time format language of the variable data: format texts made of parts in
// square brackets ([dd]["/"][mm]["/"][yyyy];English), the month and day names of its six
// languages, week numbers, moving dates and times, and the named formats kept in "Data.ini".
namespace vantu {

enum TFormatLanguage : uint8_t {
    flEnglish = 0,
    flFrench = 1,
    flGerman = 2,
    flItalian = 3,
    flSpanish = 4,
    flDutch = 5
};

inline const QString DateFormatsSection = QStringLiteral("Date Formats");
inline const QString TimeFormatsSection = QStringLiteral("Time Formats");

// The names of one language; the days run from Monday to Sunday.
struct TDateNames {
    std::array<QString, 12> ShortMonths;
    std::array<QString, 12> LongMonths;
    std::array<QString, 7> ShortDays;
    std::array<QString, 7> LongDays;
};

// The names of a language code; English for a code outside 0 to 5.
const TDateNames& DateNamesOf(uint8_t Language);

// Clears Parts and adds the parts of a format text in order, without their brackets. A part
// that begins with a double quote is a literal: it ends at the first "]" that follows no
// apostrophe, and its "']" stand for "]". Text outside brackets is no part.
void SplitFormatParts(const QString& Text, QStringList& Parts);
// "[" + part + "]" for each part, every "]" inside a part written "']".
QString JoinFormatParts(const QStringList& Parts);

// The language named after the last ";" of a date format text, without regard to case;
// French when there is none after the last "]" or it names no language.
uint8_t LanguageOfFormat(const QString& Text);

// A date written part by part: the system's own parts (w, j, dy, jj, ldy, s, ss, y, dm, ldm),
// literals, and any other part through the date pattern letters with its first character in
// upper case. When the month names of Settings are those of another of the six languages, the
// names of Language are used instead; names of none of them stay.
QString DecryptDate(const QStringList& Parts, uint8_t Language, TDateTime Date,
                    const TFormatSettings& Settings = defaultFormatSettings());
// A time written part by part: literals as they stand, other parts through the pattern letters.
QString FormatTimeParts(const QStringList& Parts, TDateTime Time,
                        const TFormatSettings& Settings = defaultFormatSettings());

// Unit 0 days, 1 months, 2 years; a day beyond the end of the target month becomes its last
// day. Answers 0, or -1 when the result is no valid date (Date is then left alone).
int32_t IncrementDate(TDateTime& Date, int32_t Unit, int32_t Count);
// Unit 0 hours, 1 minutes, wrapping at midnight without touching the date. Answers 0, or -1
// when Time is no valid time (it is then left alone).
int32_t IncrementTime(TDateTime& Time, int32_t Unit, int32_t Count);

// 1 for 1 January, up to 366; 0 for a month outside 1 to 12.
int32_t DayOfYear(int32_t Year, int32_t Month, int32_t Day);
// The week of the year: (d + day of the year - 1) div 7, where d is 6, 7, 8, 9, 10, 4 or 5
// when 1 January falls on Sunday ... Saturday; while that gives 0, 1 January of the year
// before is taken (with the same day of the year).
int32_t WeekNumber(int32_t Year, int32_t Month, int32_t Day);
// The decimal number with leading zeros up to Digits characters; longer numbers stay whole.
QString NumberWithZero(int32_t Number, int32_t Digits);

// The named formats of "Data.ini" in the data root, through the shared settings file. Errors of
// the settings server are ignored: reads then give nothing.
void SaveFormat(const QString& Name, const QString& FormatText, const QString& Section);
void ReadFormatNames(const QString& Section, QStringList& Names);
// The format text of the first key equal to Name without regard to case; empty when none.
QString ReadFormat(const QString& Name, const QString& Section);
// True when Section holds another format named Name than the one being edited (CurrentName).
bool FormatNameExists(const QString& Name, const QString& Section, const QString& CurrentName);
// Removes the first key equal to Name; the other keys keep their order.
void DeleteFormat(const QString& Name, const QString& Section);

} // namespace vantu
