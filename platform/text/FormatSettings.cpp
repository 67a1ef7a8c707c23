#include "platform/text/FormatSettings.h"

namespace vantu {
namespace {

// Qt's date and time patterns in the pattern letters of this system.
QString fromQtPattern(const QString& qt) {
    QString out;
    bool hasAmPm = false;
    for (qsizetype i = 0; i < qt.size(); ++i) {
        const QChar c = qt[i];
        if (c == u'\'') {
            // Quoted literal; Qt's doubled quote inside stands for one quote.
            qsizetype j = i + 1;
            QString literal;
            while (j < qt.size()) {
                if (qt[j] == u'\'') {
                    if (j + 1 < qt.size() && qt[j + 1] == u'\'') {
                        literal += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                literal += qt[j++];
            }
            if (!literal.isEmpty())
                out += u'"' + literal + u'"';
            i = j;
            continue;
        }
        switch (c.unicode()) {
        case u'M':
            out += u'm';
            break;
        case u'm':
            out += u'n';
            break;
        case u'H':
            out += u'h';
            break;
        case u'a':
        case u'A':
            if (!hasAmPm)
                out += QStringLiteral("ampm");
            hasAmPm = true;
            if (i + 1 < qt.size() && (qt[i + 1] == u'p' || qt[i + 1] == u'P'))
                ++i;
            break;
        case u't':
            // Time-zone names have no place here; drop the letter and a space before it.
            if (out.endsWith(u' '))
                out.chop(1);
            break;
        default:
            out += c;
        }
    }
    return out.trimmed();
}

// The first character of a date pattern that is no letter becomes the date separator and
// is written as '/' in the pattern.
void splitSeparator(QString& pattern, QChar& separator) {
    bool inQuote = false;
    for (QChar c : pattern) {
        if (c == u'"' || c == u'\'')
            inQuote = !inQuote;
        else if (!inQuote && !c.isLetter() && !c.isSpace()) {
            separator = c;
            break;
        }
    }
    if (separator == u'/')
        return;
    inQuote = false;
    for (QChar& c : pattern) {
        if (c == u'"' || c == u'\'')
            inQuote = !inQuote;
        else if (!inQuote && c == separator)
            c = u'/';
    }
}

} // namespace

TFormatSettings::TFormatSettings() {
    static const char* const kMonths[12] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
    static const char* const kDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    for (int i = 0; i < 12; ++i) {
        LongMonthNames[i] = QString::fromLatin1(kMonths[i]);
        ShortMonthNames[i] = LongMonthNames[i].left(3);
    }
    for (int i = 0; i < 7; ++i) {
        LongDayNames[i] = QString::fromLatin1(kDays[i]);
        ShortDayNames[i] = LongDayNames[i].left(3);
    }
}

TFormatSettings TFormatSettings::fromLocale(const QLocale& locale) {
    TFormatSettings s;
    if (locale.language() == QLocale::C)
        return s;
    s.DecimalSeparator = locale.decimalPoint().isEmpty() ? QChar(u'.') : locale.decimalPoint()[0];
    s.ThousandSeparator =
        locale.groupSeparator().isEmpty() ? QChar(u',') : locale.groupSeparator()[0];
    s.ShortDateFormat = fromQtPattern(locale.dateFormat(QLocale::ShortFormat));
    s.LongDateFormat = fromQtPattern(locale.dateFormat(QLocale::LongFormat));
    splitSeparator(s.ShortDateFormat, s.DateSeparator);
    QString shortTime = fromQtPattern(locale.timeFormat(QLocale::ShortFormat));
    QString longTime = fromQtPattern(locale.timeFormat(QLocale::LongFormat));
    for (QChar c : shortTime) {
        if (!c.isLetter() && !c.isSpace()) {
            s.TimeSeparator = c;
            break;
        }
    }
    if (s.TimeSeparator != u':') {
        shortTime.replace(s.TimeSeparator, u':');
        longTime.replace(s.TimeSeparator, u':');
    }
    s.ShortTimeFormat = shortTime;
    s.LongTimeFormat = longTime;
    if (!locale.amText().isEmpty())
        s.TimeAMString = locale.amText();
    if (!locale.pmText().isEmpty())
        s.TimePMString = locale.pmText();
    for (int i = 0; i < 12; ++i) {
        s.LongMonthNames[i] = locale.monthName(i + 1, QLocale::LongFormat);
        s.ShortMonthNames[i] = locale.monthName(i + 1, QLocale::ShortFormat);
    }
    for (int i = 0; i < 7; ++i) {
        const int qtDay = i == 0 ? 7 : i; // Qt counts from Monday
        s.LongDayNames[i] = locale.dayName(qtDay, QLocale::LongFormat);
        s.ShortDayNames[i] = locale.dayName(qtDay, QLocale::ShortFormat);
    }
    return s;
}

TFormatSettings& defaultFormatSettings() {
    static TFormatSettings settings = TFormatSettings::fromLocale(QLocale::system());
    return settings;
}

ScopedFormatSettings::ScopedFormatSettings(const TFormatSettings& settings)
    : m_saved(defaultFormatSettings()) {
    defaultFormatSettings() = settings;
}

ScopedFormatSettings::~ScopedFormatSettings() {
    defaultFormatSettings() = m_saved;
}

} // namespace vantu
