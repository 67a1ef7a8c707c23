#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

#include <array>

namespace vantu {

// The locale that numbers, dates and times formatted for people follow. Formats use the
// Delphi pattern letters (d, m, y, h, n, s, z, ampm ...), '/' and ':' standing for the
// date and time separators.
struct TFormatSettings {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QString ShortDateFormat = QStringLiteral("M/d/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    QString ShortTimeFormat = QStringLiteral("h:nn ampm");
    QString LongTimeFormat = QStringLiteral("h:nn:ss ampm");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    // Index 0 is January; day names start with Sunday at index 0.
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;
    std::array<QString, 7> ShortDayNames;
    std::array<QString, 7> LongDayNames;
    // Two-digit years fall in the hundred years starting this many years before the current
    // one; 0 puts them in the current century.
    int TwoDigitYearCenturyWindow = 50;

    // English names, US formats; what tests fix unless they need another locale.
    TFormatSettings();

    // The settings a user of this locale expects.
    static TFormatSettings fromLocale(const QLocale& locale);
};

// The process default, taken from the system locale on first use. Tests replace it through
// ScopedFormatSettings.
TFormatSettings& defaultFormatSettings();

// Installs other settings as the process default and puts the previous ones back when it ends.
class ScopedFormatSettings {
public:
    explicit ScopedFormatSettings(const TFormatSettings& settings);
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings&) = delete;
    ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

private:
    TFormatSettings m_saved;
};

} // namespace vantu
