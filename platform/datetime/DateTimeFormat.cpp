#include "platform/datetime/DateTimeFormat.h"

#include "platform/error/EVantuError.h"

namespace vantu {
namespace {

struct Parts {
    int year, month, day, hour, min, sec, msec, dayOfWeek;
};

QString number(int value, int minDigits) {
    QString s = QString::number(value);
    if (s.size() < minDigits)
        s.prepend(QString(minDigits - s.size(), u'0'));
    return s;
}

template <std::size_t N> QString nameAt(const std::array<QString, N>& names, int oneBased) {
    return oneBased >= 1 && oneBased <= int(N) ? names[oneBased - 1] : QString();
}

bool startsWithCi(const QString& s, qsizetype pos, QLatin1String token) {
    return QStringView(s).mid(pos).startsWith(token, Qt::CaseInsensitive);
}

QChar upper(QChar c) {
    return c.toUpper();
}

class Formatter {
public:
    Formatter(const Parts& p, const TFormatSettings& s) : m_p(p), m_s(s) {}

    void append(const QString& f, int level) {
        QChar lastToken = u' ';
        qsizetype i = 0;
        const qsizetype n = f.size();
        while (i < n) {
            const QChar start = f[i++];
            QChar token = upper(start);
            if (token >= u'A' && token <= u'Z') {
                if (token == u'M' && lastToken == u'H')
                    token = u'N';
                lastToken = token;
            }
            auto count = [&] {
                int c = 1;
                while (i < n && f[i] == start) {
                    ++i;
                    ++c;
                }
                return c;
            };
            switch (token.unicode()) {
            case u'Y': {
                const int c = count();
                m_out += c <= 2 ? number(m_p.year % 100, 2) : number(m_p.year, 4);
                break;
            }
            case u'M': {
                const int c = count();
                if (c <= 2)
                    m_out += number(m_p.month, c);
                else if (c == 3)
                    m_out += nameAt(m_s.ShortMonthNames, m_p.month);
                else
                    m_out += nameAt(m_s.LongMonthNames, m_p.month);
                break;
            }
            case u'D': {
                const int c = count();
                if (c <= 2)
                    m_out += number(m_p.day, c);
                else if (c == 3)
                    m_out += nameAt(m_s.ShortDayNames, m_p.dayOfWeek);
                else if (c == 4)
                    m_out += nameAt(m_s.LongDayNames, m_p.dayOfWeek);
                else if (level < 2)
                    append(c == 5 ? m_s.ShortDateFormat : m_s.LongDateFormat, level + 1);
                break;
            }
            case u'H': {
                const int c = count();
                int h = m_p.hour;
                if (twelveHourAhead(f, i)) {
                    if (h == 0)
                        h = 12;
                    else if (h > 12)
                        h -= 12;
                }
                m_out += number(h, std::min(c, 2));
                break;
            }
            case u'N':
                m_out += number(m_p.min, std::min(count(), 2));
                break;
            case u'S':
                m_out += number(m_p.sec, std::min(count(), 2));
                break;
            case u'Z':
                m_out += number(m_p.msec, count() <= 2 ? 1 : 3);
                break;
            case u'T': {
                const int c = count();
                if (level < 2)
                    append(c == 1 ? m_s.ShortTimeFormat : m_s.LongTimeFormat, level + 1);
                break;
            }
            case u'C':
                count();
                if (level < 2) {
                    append(m_s.ShortDateFormat, level + 1);
                    if (m_p.hour || m_p.min || m_p.sec || m_p.msec) {
                        m_out += u' ';
                        append(m_s.LongTimeFormat, level + 1);
                    }
                }
                break;
            case u'A': {
                const qsizetype at = i - 1;
                const bool pm = m_p.hour >= 12;
                if (startsWithCi(f, at, QLatin1String("am/pm"))) {
                    m_out += f.mid(pm ? at + 3 : at, 2);
                    i = at + 5;
                } else if (startsWithCi(f, at, QLatin1String("a/p"))) {
                    m_out += f[pm ? at + 2 : at];
                    i = at + 3;
                } else if (startsWithCi(f, at, QLatin1String("ampm"))) {
                    m_out += pm ? m_s.TimePMString : m_s.TimeAMString;
                    i = at + 4;
                } else if (startsWithCi(f, at, QLatin1String("aaaa"))) {
                    m_out += nameAt(m_s.LongDayNames, m_p.dayOfWeek);
                    i = at + 4;
                } else if (startsWithCi(f, at, QLatin1String("aaa"))) {
                    m_out += nameAt(m_s.ShortDayNames, m_p.dayOfWeek);
                    i = at + 3;
                } else {
                    m_out += start;
                }
                break;
            }
            case u'/':
                m_out += m_s.DateSeparator;
                break;
            case u':':
                m_out += m_s.TimeSeparator;
                break;
            case u'\'':
            case u'"': {
                const qsizetype end = f.indexOf(start, i);
                const qsizetype stop = end < 0 ? n : end;
                m_out += f.mid(i, stop - i);
                i = end < 0 ? n : end + 1;
                break;
            }
            default:
                m_out += start;
            }
        }
    }

    const QString& result() const { return m_out; }

private:
    // An hour is on the 12-hour clock when the first 'a' after it (outside quotes, before
    // any further hour) starts am/pm, a/p or ampm.
    static bool twelveHourAhead(const QString& f, qsizetype from) {
        bool quoted = false;
        for (qsizetype j = from; j < f.size(); ++j) {
            const QChar c = f[j];
            if (c == u'a' || c == u'A') {
                if (quoted)
                    continue;
                return startsWithCi(f, j, QLatin1String("am/pm")) ||
                       startsWithCi(f, j, QLatin1String("a/p")) ||
                       startsWithCi(f, j, QLatin1String("ampm"));
            }
            if (c == u'h' || c == u'H')
                return false;
            if (c == u'\'' || c == u'"')
                quoted = !quoted;
        }
        return false;
    }

    const Parts& m_p;
    const TFormatSettings& m_s;
    QString m_out;
};

// A cursor over the text being parsed.
struct Scanner {
    const QString& s;
    qsizetype pos = 0;

    bool atEnd() const { return pos >= s.size(); }
    void blanks() {
        while (pos < s.size() && s[pos] == u' ')
            ++pos;
    }
    bool number(int& value, int& digits) {
        blanks();
        qsizetype i = pos;
        int v = 0;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9' && v < 1000) {
            v = v * 10 + (s[i].unicode() - u'0');
            ++i;
        }
        if (i == pos)
            return false;
        digits = static_cast<int>(i - pos);
        value = v;
        pos = i;
        return true;
    }
    bool character(QChar c) {
        blanks();
        if (pos < s.size() && s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool text(const QString& token) {
        blanks();
        if (token.isEmpty() || !QStringView(s).mid(pos).startsWith(token, Qt::CaseInsensitive))
            return false;
        pos += token.size();
        return true;
    }
};

enum class DateOrder { MDY, DMY, YMD };

DateOrder dateOrder(const QString& format) {
    for (QChar c : format) {
        switch (c.toUpper().unicode()) {
        case u'Y':
        case u'E':
            return DateOrder::YMD;
        case u'M':
            return DateOrder::MDY;
        case u'D':
            return DateOrder::DMY;
        default:
            break;
        }
    }
    return DateOrder::MDY;
}

bool scanDate(Scanner& sc, TDateTime& value, const TFormatSettings& st) {
    int n1, n2, n3, l1, l2, l3;
    if (!(sc.number(n1, l1) && sc.character(st.DateSeparator) && sc.number(n2, l2)))
        return false;
    int currentYear, currentMonth, currentDay;
    DecodeDate(Now(), currentYear, currentMonth, currentDay);
    const DateOrder order = dateOrder(st.ShortDateFormat);
    int y, m, d;
    if (sc.character(st.DateSeparator)) {
        if (!sc.number(n3, l3))
            return false;
        int yearDigits;
        switch (order) {
        case DateOrder::MDY:
            y = n3, yearDigits = l3, m = n1, d = n2;
            break;
        case DateOrder::DMY:
            y = n3, yearDigits = l3, m = n2, d = n1;
            break;
        default:
            y = n1, yearDigits = l1, m = n2, d = n3;
            break;
        }
        if (yearDigits <= 2) {
            const int pivot = currentYear - st.TwoDigitYearCenturyWindow;
            y += pivot / 100 * 100;
            if (st.TwoDigitYearCenturyWindow > 0 && y < pivot)
                y += 100;
        }
    } else {
        y = currentYear;
        if (order == DateOrder::DMY)
            d = n1, m = n2;
        else
            m = n1, d = n2;
    }
    sc.character(st.DateSeparator);
    sc.blanks();
    return TryEncodeDate(y, m, d, value);
}

bool scanTime(Scanner& sc, TDateTime& value, const TFormatSettings& st) {
    auto amPm = [&]() {
        if (sc.text(st.TimeAMString) || sc.text(QStringLiteral("AM")))
            return 0;
        if (sc.text(st.TimePMString) || sc.text(QStringLiteral("PM")))
            return 12;
        return -1;
    };
    int baseHour = amPm();
    int hour, min, sec = 0, msec = 0, digits;
    if (!(sc.number(hour, digits) && sc.character(st.TimeSeparator) && sc.number(min, digits)))
        return false;
    if (sc.character(st.TimeSeparator)) {
        if (!sc.number(sec, digits))
            return false;
        if (sc.character(st.DecimalSeparator) && !sc.number(msec, digits))
            return false;
    }
    if (baseHour < 0)
        baseHour = amPm();
    if (baseHour >= 0) {
        if (hour == 0 || hour > 12)
            return false;
        if (hour == 12)
            hour = 0;
        hour += baseHour;
    }
    sc.blanks();
    return TryEncodeTime(hour, min, sec, msec, value);
}

[[noreturn]] void convertError(const QString& message) {
    throw EVantuError("EConvertError", message.toStdString());
}

} // namespace

QString FormatDateTime(const QString& pattern, TDateTime value, const TFormatSettings& settings) {
    Parts p;
    DecodeDateTime(value, p.year, p.month, p.day, p.hour, p.min, p.sec, p.msec);
    p.dayOfWeek = p.year > 0 ? DayOfWeek(value) : 0;
    Formatter f(p, settings);
    f.append(pattern.isEmpty() ? QStringLiteral("c") : pattern, 0);
    return f.result();
}

QString DateToStr(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime(QStringLiteral("ddddd"), value, settings);
}

QString TimeToStr(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime(QStringLiteral("tt"), value, settings);
}

QString DateTimeToStr(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime(QStringLiteral("c"), value, settings);
}

bool TryStrToDate(const QString& text, TDateTime& value, const TFormatSettings& settings) {
    Scanner sc{text};
    TDateTime v = 0;
    if (!scanDate(sc, v, settings) || !sc.atEnd())
        return false;
    value = v;
    return true;
}

TDateTime StrToDate(const QString& text, const TFormatSettings& settings) {
    TDateTime v = 0;
    if (!TryStrToDate(text, v, settings))
        convertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return v;
}

bool TryStrToTime(const QString& text, TDateTime& value, const TFormatSettings& settings) {
    Scanner sc{text};
    TDateTime v = 0;
    if (!scanTime(sc, v, settings) || !sc.atEnd())
        return false;
    value = v;
    return true;
}

TDateTime StrToTime(const QString& text, const TFormatSettings& settings) {
    TDateTime v = 0;
    if (!TryStrToTime(text, v, settings))
        convertError(QStringLiteral("'%1' is not a valid time").arg(text));
    return v;
}

bool TryStrToDateTime(const QString& text, TDateTime& value, const TFormatSettings& settings) {
    Scanner sc{text};
    TDateTime date = 0, time = 0;
    if (scanDate(sc, date, settings) &&
        (sc.atEnd() || (scanTime(sc, time, settings) && sc.atEnd()))) {
        value = ComposeDateTime(date, time);
        return true;
    }
    return TryStrToTime(text, value, settings);
}

TDateTime StrToDateTime(const QString& text, const TFormatSettings& settings) {
    TDateTime v = 0;
    if (!TryStrToDateTime(text, v, settings))
        convertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return v;
}

} // namespace vantu
