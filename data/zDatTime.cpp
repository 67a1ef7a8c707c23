/*
 * Turns dates and times into text by a small format language and keeps named formats in
 * "Data.ini". A text such as [dd]["/"][mm];English goes through SplitFormatParts to a list of
 * parts and through LanguageOfFormat to a language code; DecryptDate or FormatTimeParts then
 * writes the parts in order. The calendar steps change a date or time in place and answer 0, or -1
 * on failure. The functions for named formats share the current ini file name in the program state
 * and keep exceptions of the settings server from their callers.
 */
#include "data/zDatTime.h"

#include "common/IniFileInterface.h"
#include "common/ProgramState.h"
#include "common/zAppIniFile_Ge.h"
#include "common/zErrorMg.h"
#include "platform/datetime/DateTimeFormat.h"
#include "platform/path/Path.h"

#include <cmath>

namespace vantu {

namespace {

// The names as written in the source; days from Monday.
struct TRawNames {
    const char16_t* ShortMonths[12];
    const char16_t* LongMonths[12];
    const char16_t* ShortDays[7];
    const char16_t* LongDays[7];
};

// The language code is the index here, so the rows must stand in the same order as kLanguages and
// kJanuary.
const TRawNames kRawNames[6] = {
    // English
    {{u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sept", u"Oct", u"Nov",
      u"Dec"},
     {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August",
      u"September", u"October", u"November", u"December"},
     {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"},
     {u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday", u"Sunday"}},
    // French
    {{u"Jan", u"Fév", u"Mar", u"Avr", u"Mai", u"Jui", u"Jul", u"Aoû", u"Sep", u"Oct", u"Nov",
      u"Déc"},
     {u"Janvier", u"Février", u"Mars", u"Avril", u"Mai", u"Juin", u"Juillet", u"Août", u"Septembre",
      u"Octobre", u"Novembre", u"Décembre"},
     {u"Lun", u"Mar", u"Mer", u"Jeu", u"Ven", u"Sam", u"Dim"},
     {u"Lundi", u"Mardi", u"Mercredi", u"Jeudi", u"Vendredi", u"Samedi", u"Dimanche"}},
    // German
    {{u"Jan", u"Feb", u"Mar", u"Apr", u"Mai", u"Jun", u"Jul", u"Aug", u"Sep", u"Okt", u"Nov",
      u"Dez"},
     {u"Januar", u"Februar", u"März", u"April", u"Mai", u"Juni", u"Juli", u"August", u"September",
      u"Oktober", u"November", u"Dezember"},
     {u"Mon", u"Dien", u"Mitt", u"Don", u"Fre", u"Sam", u"Son"},
     {u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag", u"Sonntag"}},
    // Italian
    {{u"Gen", u"Feb", u"Mar", u"Apr", u"Mag", u"Giu", u"Lug", u"Ago", u"Set", u"Ott", u"Nov",
      u"Dic"},
     {u"Gennaio", u"Febbraio", u"Marzo", u"Aprile", u"Maggio", u"Giugno", u"Luglio", u"Agosto",
      u"Settembre", u"Ottobre", u"Novembre", u"Dicembre"},
     {u"Lun", u"Mar", u"Mer", u"Gio", u"Ven", u"Sab", u"Dom"},
     {u"Lunedi", u"Martedi", u"Mercoledi", u"Giovedi", u"Venerdi", u"Sabato", u"Domenica"}},
    // Spanish
    {{u"Ene", u"Feb", u"Mar", u"Abr", u"May", u"Jun", u"Jul", u"Ago", u"Sep", u"Oct", u"Nov",
      u"Dic"},
     {u"Enero", u"Febrero", u"Marzo", u"Abril", u"Mayo", u"Junio", u"Julio", u"Agosto",
      u"Septiembre", u"Octubre", u"Noviembre", u"Diciembre"},
     {u"Lun", u"Mar", u"Mié", u"Jue", u"Vie", u"Sab", u"Dom"},
     {u"Lunes", u"Martes", u"Miércoles", u"Jueves", u"Viernes", u"Sabado", u"Domingo"}},
    // Dutch
    {{u"Jan", u"Feb", u"Mar", u"Apr", u"Mei", u"Jun", u"Jul", u"Aug", u"Sep", u"Okt", u"Nov",
      u"Dec"},
     {u"Januari", u"Februari", u"Maart", u"April", u"Mei", u"Juni", u"Juli", u"Augustus",
      u"September", u"Oktober", u"November", u"December"},
     {u"Maa", u"Din", u"Woe", u"Don", u"Vri", u"Zat", u"Zon"},
     {u"Maandag", u"Dinsdag", u"Woensdag", u"Donderdag", u"Vrijdag", u"Zaterdag", u"Zondag"}},
};

// The table is built on the first call and kept, so references to its rows stay valid while the
// program runs.
const std::array<TDateNames, 6>& names() {
    static const std::array<TDateNames, 6> table = [] {
        std::array<TDateNames, 6> t;
        for (size_t l = 0; l < t.size(); ++l) {
            for (int i = 0; i < 12; ++i) {
                t[l].ShortMonths[i] = QString::fromUtf16(kRawNames[l].ShortMonths[i]);
                t[l].LongMonths[i] = QString::fromUtf16(kRawNames[l].LongMonths[i]);
            }
            for (int i = 0; i < 7; ++i) {
                t[l].ShortDays[i] = QString::fromUtf16(kRawNames[l].ShortDays[i]);
                t[l].LongDays[i] = QString::fromUtf16(kRawNames[l].LongDays[i]);
            }
        }
        return t;
    }();
    return table;
}

// The long name of January in each language, lower case, by language code.
const char16_t* const kJanuary[6] = {u"january", u"janvier", u"januar",
                                     u"gennaio", u"enero",   u"januari"};

// Puts the names of Language into the settings when those in effect are the names of
// another of the six languages.
void switchNames(TFormatSettings& Settings, uint8_t Language) {
    if (Language >= names().size())
        return;
    // January alone tells the language in effect. The whole word is compared, since "januar" is
    // German and "januari" Dutch.
    const QString inEffect = Settings.LongMonthNames[0].toLower();
    const auto found = std::find_if(std::begin(kJanuary), std::end(kJanuary),
                                    [&](const char16_t* name) { return inEffect == name; });
    // Names of a seventh language stay, and so do names already in Language: with English in
    // effect September keeps the settings' "Sep" and does not become "Sept" from the table.
    if (found == std::end(kJanuary) || found - std::begin(kJanuary) == Language)
        return;
    const TDateNames& names = vantu::names()[Language];
    for (int i = 0; i < 12; ++i) {
        Settings.ShortMonthNames[i] = names.ShortMonths[i];
        Settings.LongMonthNames[i] = names.LongMonths[i];
    }
    // The settings count the days from Sunday.
    for (int i = 0; i < 7; ++i) {
        // Monday, 0 in the table, goes to 1; Sunday, 6 in the table, wraps to (6 + 1) % 7 = 0.
        Settings.ShortDayNames[(i + 1) % 7] = names.ShortDays[i];
        Settings.LongDayNames[(i + 1) % 7] = names.LongDays[i];
    }
}

bool isLiteral(const QString& Part) {
    // Only the opening quote mark is tested, so a part without a closing one is a literal too.
    return Part.startsWith(u'"');
}

// The text between a literal's first and last characters.
QString literalText(const QString& Part) {
    // The last character is dropped whatever it is. For a lone quote mark the length is held at 0,
    // which gives an empty text.
    return Part.mid(1, std::max<qsizetype>(0, Part.size() - 2));
}

// Raises only the first character of the whole text, so "mars" becomes "Mars" and a text that
// begins with a digit is unchanged.
QString firstUpper(QString Text) {
    if (!Text.isEmpty())
        Text[0] = Text[0].toUpper();
    return Text;
}

QString dataIniFileName() {
    return dataPath(QStringLiteral("Data.ini"));
}

// The "key=value" lines of a section of "Data.ini"; nothing when the server fails.
QStringList sectionLines(const QString& Section) {
    QStringList lines;
    try {
        // ReadIniSectionValues takes no file name, so the file has to be set in the program state
        // first. It stays set afterwards.
        programState().CurrentIniFileName = dataIniFileName();
        ReadIniSectionValues(Section, lines);
    } catch (...) {
        // Lines read before the failure go too, so callers get the section or nothing, not a part
        // of it.
        lines.clear();
    }
    return lines;
}

QString keyOf(const QString& Line) {
    // A line without an equals sign is all key.
    return Line.section(u'=', 0, 0);
}

QString valueOf(const QString& Line) {
    // The first equals sign divides the line, so a value may contain more of them.
    const qsizetype eq = Line.indexOf(u'=');
    return eq < 0 ? QString() : Line.mid(eq + 1);
}

bool sameName(const QString& A, const QString& B) {
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

} // namespace

const TDateNames& DateNamesOf(uint8_t Language) {
    // An unknown code gets the English names here, while an unknown language name in
    // LanguageOfFormat gives French.
    return names()[Language < names().size() ? Language : uint8_t(flEnglish)];
}

void SplitFormatParts(const QString& Text, QStringList& Parts) {
    Parts.clear();
    qsizetype pos = 0;
    while (pos < Text.size()) {
        const qsizetype open = Text.indexOf(u'[', pos);
        if (open < 0)
            return;
        const qsizetype start = open + 1;
        // Only a part that opens with a quote mark can hold a closing bracket in its text; any
        // other part ends at the first one.
        const bool literal = start < Text.size() && Text[start] == u'"';
        qsizetype close = Text.indexOf(u']', start);
        if (literal) {
            // Passes over each bracket that follows an apostrophe: in ["a']b"] the one after the
            // apostrophe is skipped and the last one closes the part. When none is left, close is
            // -1 and the loop ends.
            while (close > 0 && Text[close - 1] == u'\'')
                close = Text.indexOf(u']', close + 1);
        }
        // An unclosed part ends the scan; the parts found before it are kept.
        if (close < 0)
            return;
        QString part = Text.mid(start, close - start);
        if (literal)
            part.replace(QStringLiteral("']"), QStringLiteral("]"));
        Parts.append(part);
        pos = close + 1;
    }
}

QString JoinFormatParts(const QStringList& Parts) {
    QString text;
    // Each part is copied, as replace() changes it in place and the caller's list must stay as it
    // is. The language name is not added here.
    for (QString part : Parts)
        text += u'[' + part.replace(QStringLiteral("]"), QStringLiteral("']")) + u']';
    return text;
}

uint8_t LanguageOfFormat(const QString& Text) {
    // The index found in this table is the language code returned.
    static const char* const kLanguages[6] = {"ENGLISH", "FRENCH",  "GERMAN",
                                              "ITALIAN", "SPANISH", "DUTCH"};
    // A semicolon before the last closing bracket does not count, so the one in ["a;b"] is not
    // taken for the start of a language name.
    const qsizetype semicolon = Text.lastIndexOf(u';');
    if (semicolon < 0 || semicolon < Text.lastIndexOf(u']'))
        return flFrench;
    const QString name = Text.mid(semicolon + 1);
    for (uint8_t i = 0; i < 6; ++i)
        if (name.compare(QLatin1String(kLanguages[i]), Qt::CaseInsensitive) == 0)
            return i;
    return flFrench;
}

QString DecryptDate(const QStringList& Parts, uint8_t Language, TDateTime Date,
                    const TFormatSettings& Settings) {
    TFormatSettings settings = Settings;
    switchNames(settings, Language);
    int year = 0, month = 0, day = 0;
    DecodeDate(Date, year, month, day);
    // A date that decodes to year 0 is logged as a continuable error, and the text is still built.
    if (year == 0)
        LogError(QStringLiteral("zDateTime"), QStringLiteral("None"), QStringLiteral("DecryptDate"),
                 QStringLiteral("Error DecodeDate()"), nullptr, Continuable);
    QString text;
    for (const QString& part : Parts) {
        // Parts are compared with letter case, and these tests must stay ahead of the last branch,
        // which takes whatever is left.
        if (part == u"w")
            text += QString::number(DayOfWeek(Date));
        else if (part == u"j" || part == u"dy")
            text += QString::number(DayOfYear(year, month, day));
        else if (part == u"jj" || part == u"ldy")
            text += NumberWithZero(DayOfYear(year, month, day), 3);
        else if (part == u"s")
            text += QString::number(WeekNumber(year, month, day));
        else if (part == u"ss")
            text += NumberWithZero(WeekNumber(year, month, day), 2);
        else if (part == u"y")
            text += QString::number(year % 10);
        else if (part == u"dm")
            text += QString::number(day);
        else if (part == u"ldm")
            text += NumberWithZero(day, 2);
        else if (isLiteral(part))
            text += literalText(part);
        else
            text += firstUpper(FormatDateTime(part, Date, settings));
    }
    return text;
}

// Literals are copied and all other parts go to FormatDateTime with the caller's settings; no
// names are switched and no letter is raised.
QString FormatTimeParts(const QStringList& Parts, TDateTime Time, const TFormatSettings& Settings) {
    QString text;
    for (const QString& part : Parts)
        text += isLiteral(part) ? literalText(part) : FormatDateTime(part, Time, Settings);
    return text;
}

// Moves Date by Count days (Unit 0), months (1) or years (any other value). Date is assigned only
// at the end, so it is unchanged when the answer is -1.
int32_t IncrementDate(TDateTime& Date, int32_t Unit, int32_t Count) {
    if (!std::isfinite(Date))
        return -1;
    // The time of day is the size of the fraction; the sign belongs to the day number, which is
    // negative for early dates.
    const TDateTime time = std::fabs(Date - std::trunc(Date));
    TDateTime moved = 0;
    if (Unit == 0) {
        // 1 January of year 1 to 31 December 9999.
        moved = std::trunc(Date) + Count;
        if (moved < -693593 || moved > 2958465)
            return -1;
    } else {
        int year = 0, month = 0, day = 0;
        DecodeDate(Date, year, month, day);
        if (year == 0)
            return -1;
        int64_t y = year, m = month;
        if (Unit == 1) {
            // Counts months with January as 0, in 64 bits. For 15 March 2024 less 3 months, 24290
            // - 3 = 24287 gives year 2023 and rest 11, so December. A negative total gives a year
            // below 1 and is refused, so the sign of its rest does not matter.
            const int64_t months = y * 12 + (m - 1) + Count;
            y = months / 12;
            m = months % 12 + 1;
        } else {
            y += Count;
        }
        if (y < 1 || y > 9999)
            return -1;
        // Holds the day to the length of the month reached: 31 January 2024 plus one month is 29
        // February. The year has been checked by now, so the casts to int lose nothing.
        const int last = DaysInAMonth(static_cast<int>(y), static_cast<int>(m));
        if (!TryEncodeDate(static_cast<int>(y), static_cast<int>(m), std::min(day, last), moved))
            return -1;
    }
    Date = ComposeDateTime(moved, time);
    return 0;
}

// Moves the time by Count hours (Unit 0) or minutes (any other value) round the clock. The date,
// the seconds and the milliseconds stay.
int32_t IncrementTime(TDateTime& Time, int32_t Unit, int32_t Count) {
    if (!std::isfinite(Time))
        return -1;
    int hour = 0, min = 0, sec = 0, msec = 0;
    DecodeTime(Time, hour, min, sec, msec);
    const int64_t step = Unit == 0 ? 60 : 1;
    // The 64-bit step keeps the product from overflowing; whole days of 1440 minutes then drop
    // out.
    int64_t minutes = (hour * 60 + min + step * Count) % 1440;
    // The rest keeps the sign of the sum: 0:00 less one minute gives -1, which becomes 1439, or
    // 23:59.
    if (minutes < 0)
        minutes += 1440;
    TDateTime time = 0;
    if (!TryEncodeTime(static_cast<int>(minutes / 60), static_cast<int>(minutes % 60), sec, msec,
                       time))
        return -1;
    Time = ComposeDateTime(std::trunc(Time), time);
    return 0;
}

// Adds the lengths of the earlier months to Day, so 1 March 2023 is 31 + 28 + 1 = 60. Day itself
// is not checked.
int32_t DayOfYear(int32_t Year, int32_t Month, int32_t Day) {
    if (Month < 1 || Month > 12)
        return 0;
    int32_t days = Day;
    for (int m = 1; m < Month; ++m)
        days += DaysInAMonth(Year, m);
    return days;
}

// Weeks begin on Monday. The offset of the weekday of 1 January makes the division step up on each
// Monday, and a result of 0 means a day before the first week of the year.
int32_t WeekNumber(int32_t Year, int32_t Month, int32_t Day) {
    static const int kFirstDay[7] = {6, 7, 8, 9, 10, 4, 5}; // 1 January on Sunday ... Saturday
    const int32_t dayOfYear = DayOfYear(Year, Month, Day);
    // Two years back always give a week: the loop is bounded for safety only.
    for (int32_t year = Year; year >= 1 && year > Year - 4; --year) {
        TDateTime first = 0;
        if (!TryEncodeDate(year, 1, 1, first))
            break;
        // On a 0 the same day of the year is tried with the offset of the year before. For 1
        // January 2023, a Sunday, the offsets 6, 5 and 4 of 2023, 2022 and 2021 all give 0, and
        // 2020 gives 9 / 7 = 1, so all four passes are needed.
        const int32_t week = (kFirstDay[DayOfWeek(first) - 1] + dayOfYear - 1) / 7;
        if (week != 0)
            return week;
    }
    return 0;
}

QString NumberWithZero(int32_t Number, int32_t Digits) {
    QString text = QString::number(Number);
    // A number that already has Digits characters or more is returned whole.
    if (text.size() < Digits)
        text.prepend(QString(Digits - text.size(), u'0'));
    return text;
}

// A failed write is not reported, so a caller that must know has to read the format back.
void SaveFormat(const QString& Name, const QString& FormatText, const QString& Section) {
    try {
        programState().CurrentIniFileName = dataIniFileName();
        WriteIniString(Section, Name, FormatText);
    } catch (...) {
    }
}

// Names come in the order of the section's lines; after a failed read the list is empty.
void ReadFormatNames(const QString& Section, QStringList& Names) {
    Names.clear();
    for (const QString& line : sectionLines(Section))
        Names.append(keyOf(line));
}

// The first line of the name wins, in any letter case. An empty result can mean a missing name, an
// empty value or a failed read.
QString ReadFormat(const QString& Name, const QString& Section) {
    for (const QString& line : sectionLines(Section))
        if (sameName(keyOf(line), Name))
            return valueOf(line);
    return QString();
}

bool FormatNameExists(const QString& Name, const QString& Section, const QString& CurrentName) {
    int count = 0;
    for (const QString& line : sectionLines(Section))
        if (sameName(keyOf(line), Name))
            ++count;
    // When Name is the current name, one entry is its own, so only a second one makes it taken.
    return count >= (sameName(Name, CurrentName) ? 2 : 1);
}

// Removes the first entry of the name by erasing the whole section and writing the other entries
// back in their order.
void DeleteFormat(const QString& Name, const QString& Section) {
    QStringList lines = sectionLines(Section);
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const QString& line) {
        return sameName(keyOf(line), Name);
    });
    // A failed read gives no lines and so ends here too, before anything is erased.
    if (found == lines.end())
        return;
    lines.erase(found);
    try {
        ComPtr<IIniFile_It> ini = GetIniFile(dataIniFileName());
        if (!ini)
            return;
        // The entries to keep are already in memory, so they must be read before this call and
        // written after it.
        ini->EraseSection(Section);
        for (const QString& line : lines)
            ini->WriteString(Section, keyOf(line), valueOf(line));
    } catch (...) {
    }
}

} // namespace vantu
