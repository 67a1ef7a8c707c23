#include "platform/text/DelphiFormat.h"

#include "platform/error/EVantuError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vantu {
namespace {

[[noreturn]] void convertError(const QString& message) {
    throw EVantuError("EConvertError", message.toStdString());
}

// A real as decimal digits: value = 0.d1d2d3... * 10^exponent. No digits means zero.
struct Decimal {
    bool negative = false;
    int exponent = 0;
    std::string digits;
    double source = 0;
    bool exact = false;
};

constexpr int kShortExpansion = 40;

void expand(Decimal& d, int precision) {
    std::string buf(precision + 16, '\0');
    const int n = std::snprintf(buf.data(), buf.size(), "%.*e", precision, std::fabs(d.source));
    buf.resize(n);
    const auto e = buf.find('e');
    d.digits = buf.substr(0, 1) + buf.substr(2, e - 2);
    d.exponent = std::atoi(buf.c_str() + e + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

// The leading digits of a finite value; the rest are looked at when a rounding needs them.
Decimal toDecimal(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    d.source = value;
    if (value != 0)
        expand(d, kShortExpansion);
    return d;
}

// Keeps `count` significant digits, a half rounding away from zero.
void roundDigits(Decimal& d, int count) {
    if (static_cast<int>(d.digits.size()) <= count)
        return;
    if (count < 0) {
        d.digits.clear();
        return;
    }
    // The short expansion is itself rounded; where it reads as an exact half or just under
    // one, only the full expansion (at most 767 digits) tells which side the value is on.
    if (!d.exact) {
        const std::string tail = d.digits.substr(count);
        if (tail == "5" || (tail.size() > kShortExpansion - 20 && tail[0] == '4' &&
                            tail.find_first_not_of('9', 1) == std::string::npos)) {
            expand(d, 780);
            d.exact = true;
            roundDigits(d, count);
            return;
        }
    }
    const bool up = d.digits[count] >= '5';
    d.digits.resize(count);
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

char digitAt(const Decimal& d, int i) {
    return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
}

QString exponentText(int exponent, int minDigits, bool alwaysSign) {
    QString out = QStringLiteral("E");
    if (exponent < 0)
        out += u'-';
    else if (alwaysSign)
        out += u'+';
    QString digits = QString::number(std::abs(exponent));
    if (digits.size() < minDigits)
        digits = QString(minDigits - digits.size(), u'0') + digits;
    return out + digits;
}

QString groupThousands(const QString& integral, QChar separator) {
    if (separator.isNull())
        return integral;
    QString out;
    const qsizetype n = integral.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += integral[i];
    }
    return out;
}

QString specialText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString formatExponent(Decimal d, int precision, int digits, const TFormatSettings& s) {
    roundDigits(d, precision);
    QString out;
    if (d.negative && !d.digits.empty())
        out += u'-';
    out += QChar::fromLatin1(digitAt(d, 0));
    if (precision > 1) {
        out += s.DecimalSeparator;
        for (int i = 1; i < precision; ++i)
            out += QChar::fromLatin1(digitAt(d, i));
    }
    return out + exponentText(d.digits.empty() ? 0 : d.exponent - 1, digits, true);
}

QString formatGeneral(Decimal d, int precision, int digits, const TFormatSettings& s) {
    roundDigits(d, precision);
    if (d.digits.empty())
        return QStringLiteral("0");
    QString out;
    if (d.negative)
        out += u'-';
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent > precision || d.exponent < -3) {
        out += QChar::fromLatin1(d.digits[0]);
        if (count > 1) {
            out += s.DecimalSeparator;
            out += QString::fromLatin1(d.digits.data() + 1, count - 1);
        }
        return out + exponentText(d.exponent - 1, digits, false);
    }
    if (d.exponent <= 0) {
        out += u'0';
        out += s.DecimalSeparator;
        out += QString(-d.exponent, u'0');
        out += QString::fromLatin1(d.digits.data(), count);
        return out;
    }
    for (int i = 0; i < d.exponent; ++i)
        out += QChar::fromLatin1(digitAt(d, i));
    if (count > d.exponent) {
        out += s.DecimalSeparator;
        out += QString::fromLatin1(d.digits.data() + d.exponent, count - d.exponent);
    }
    return out;
}

QString formatFixed(Decimal d, int precision, int decimals, bool grouped,
                    const TFormatSettings& s) {
    if (d.exponent > precision && !d.digits.empty())
        return formatGeneral(d, precision, 0, s);
    roundDigits(d, std::min(d.exponent + decimals, 18));
    QString integral;
    if (d.exponent <= 0 || d.digits.empty())
        integral = QStringLiteral("0");
    else
        for (int i = 0; i < d.exponent; ++i)
            integral += QChar::fromLatin1(digitAt(d, i));
    if (grouped)
        integral = groupThousands(integral, s.ThousandSeparator);
    // A value that rounds to zero loses its sign: "0.00", never "-0.00".
    QString out = (d.negative && !d.digits.empty()) ? QStringLiteral("-") : QString();
    out += integral;
    if (decimals > 0) {
        out += s.DecimalSeparator;
        for (int i = 0; i < decimals; ++i)
            out += QChar::fromLatin1(digitAt(d, d.exponent + i));
    }
    return out;
}

// Pads integer digits to a minimum count, the sign in front of the zeros.
QString padDigits(QString digits, bool negative, int minDigits) {
    if (digits.size() < minDigits)
        digits = QString(minDigits - digits.size(), u'0') + digits;
    return negative ? u'-' + digits : digits;
}

// Blanks, an optional sign, then digits ($ or 0x for hexadecimal); nothing may follow.
template <typename Int, typename UInt> bool parseInteger(const QString& text, Int& value) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < n && text[i] == u'$') {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i >= n)
        return false;
    UInt magnitude = 0;
    const UInt limit = hex ? std::numeric_limits<UInt>::max()
                           : UInt(std::numeric_limits<Int>::max()) + (negative ? 1 : 0);
    const unsigned base = hex ? 16 : 10;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        unsigned digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return false;
        if (magnitude > (limit - digit) / base)
            return false;
        magnitude = magnitude * base + digit;
    }
    // Hexadecimal text may give every bit, so "$FFFFFFFF" is -1.
    value = static_cast<Int>(negative ? UInt(0) - magnitude : magnitude);
    return true;
}

struct Specifier {
    bool left = false;
    int width = -1;
    int precision = -1;
    char16_t letter = 0;
};

} // namespace

QString FormatArgs(const QString& format, const std::vector<FormatArg>& args,
                   const TFormatSettings& settings) {
    QString out;
    qsizetype next = 0;
    const qsizetype n = format.size();
    auto invalid = [&]() {
        convertError(
            QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format));
    };
    auto take = [&]() -> const FormatArg& {
        if (next >= static_cast<qsizetype>(args.size()))
            convertError(QStringLiteral("No argument for format '%1'").arg(format));
        return args[next++];
    };
    auto number = [&](qsizetype& i) {
        if (i < n && format[i] == u'*') {
            ++i;
            const FormatArg& a = take();
            if (a.kind() != FormatArg::Kind::Integer)
                invalid();
            return static_cast<int>(a.integer());
        }
        int v = 0;
        bool any = false;
        while (i < n && format[i].isDigit()) {
            v = std::min(v * 10 + (format[i].unicode() - u'0'), 1 << 20);
            ++i;
            any = true;
        }
        return any ? v : -1;
    };

    for (qsizetype i = 0; i < n; ++i) {
        if (format[i] != u'%') {
            out += format[i];
            continue;
        }
        ++i;
        if (i >= n)
            invalid();
        if (format[i] == u'%') {
            out += u'%';
            continue;
        }
        Specifier item;
        // An index ("%2:s") moves the argument pointer for this and the following specifiers.
        {
            qsizetype j = i;
            while (j < n && format[j].isDigit())
                ++j;
            if (j > i && j < n && format[j] == u':') {
                next = format.mid(i, j - i).toInt();
                i = j + 1;
            }
        }
        if (i < n && format[i] == u'-') {
            item.left = true;
            ++i;
        }
        item.width = number(i);
        if (i < n && format[i] == u'.') {
            ++i;
            item.precision = number(i);
            if (item.precision < 0)
                item.precision = 0;
        }
        if (i >= n)
            invalid();
        item.letter = format[i].toLower().unicode();

        QString piece;
        switch (item.letter) {
        case u'd':
        case u'u':
        case u'x': {
            const FormatArg& a = take();
            if (a.kind() != FormatArg::Kind::Integer && a.kind() != FormatArg::Kind::Int64)
                invalid();
            const int64_t v = a.integer();
            const bool narrow = a.kind() == FormatArg::Kind::Integer;
            if (item.letter == u'd') {
                const uint64_t magnitude = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
                piece = padDigits(QString::number(magnitude), v < 0, item.precision);
            } else {
                const uint64_t bits = narrow ? uint64_t(uint32_t(v)) : uint64_t(v);
                piece = padDigits(QString::number(bits, item.letter == u'x' ? 16 : 10).toUpper(),
                                  false, item.precision);
            }
            break;
        }
        case u'e':
        case u'f':
        case u'g':
        case u'n': {
            const FormatArg& a = take();
            if (a.kind() != FormatArg::Kind::Float)
                invalid();
            const double v = a.real();
            if (!std::isfinite(v)) {
                piece = specialText(v);
            } else if (item.letter == u'e') {
                piece = formatExponent(toDecimal(v), item.precision < 0 ? 15 : item.precision, 3,
                                       settings);
            } else if (item.letter == u'g') {
                piece = formatGeneral(toDecimal(v),
                                      item.precision < 0 ? 15 : std::clamp(item.precision, 1, 18),
                                      0, settings);
            } else {
                piece = formatFixed(toDecimal(v), 18, item.precision < 0 ? 2 : item.precision,
                                    item.letter == u'n', settings);
            }
            break;
        }
        case u's': {
            const FormatArg& a = take();
            if (a.kind() != FormatArg::Kind::String)
                invalid();
            piece = item.precision >= 0 ? a.text().left(item.precision) : a.text();
            break;
        }
        default:
            invalid();
        }
        if (item.width > piece.size()) {
            const QString pad(item.width - piece.size(), u' ');
            piece = item.left ? piece + pad : pad + piece;
        }
        out += piece;
    }
    return out;
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& settings) {
    if (!std::isfinite(value))
        return specialText(value);
    precision = std::clamp(precision, 1, 18);
    switch (format) {
    case TFloatFormat::ffGeneral:
        return formatGeneral(toDecimal(value), precision, std::clamp(digits, 0, 4), settings);
    case TFloatFormat::ffExponent:
        return formatExponent(toDecimal(value), precision, std::clamp(digits, 0, 4), settings);
    case TFloatFormat::ffFixed:
        return formatFixed(toDecimal(value), precision, std::clamp(digits, 0, 18), false, settings);
    case TFloatFormat::ffNumber:
        return formatFixed(toDecimal(value), precision, std::clamp(digits, 0, 18), true, settings);
    }
    return {};
}

QString FloatToStr(double value, const TFormatSettings& settings) {
    return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0, settings);
}

bool TryStrToFloat(const QString& text, double& value, const TFormatSettings& settings) {
    const QString t = text.trimmed();
    std::string ascii;
    ascii.reserve(t.size());
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            ascii += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            ascii += char(c.unicode());
            ++mantissaDigits;
        } else if (c == settings.DecimalSeparator && !point) {
            ascii += '.';
            point = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ascii += char(t[i++].unicode());
        int exponentDigits = 0;
        for (; i < n && t[i] >= u'0' && t[i] <= u'9'; ++i, ++exponentDigits)
            ascii += char(t[i].unicode());
        if (exponentDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

double StrToFloat(const QString& text, const TFormatSettings& settings) {
    double v = 0;
    if (!TryStrToFloat(text, v, settings))
        convertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

double StrToFloatDef(const QString& text, double fallback, const TFormatSettings& settings) {
    double v = 0;
    return TryStrToFloat(text, v, settings) ? v : fallback;
}

QString IntToStr(int64_t value) {
    return QString::number(value);
}

QString IntToHex(int64_t value, int digits) {
    return padDigits(QString::number(uint64_t(value), 16).toUpper(), false, digits);
}

bool TryStrToInt(const QString& text, int32_t& value) {
    return parseInteger<int32_t, uint32_t>(text, value);
}

int32_t StrToInt(const QString& text) {
    int32_t v = 0;
    if (!TryStrToInt(text, v))
        convertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

int32_t StrToIntDef(const QString& text, int32_t fallback) {
    int32_t v = 0;
    return TryStrToInt(text, v) ? v : fallback;
}

bool TryStrToInt64(const QString& text, int64_t& value) {
    return parseInteger<int64_t, uint64_t>(text, value);
}

int64_t StrToInt64(const QString& text) {
    int64_t v = 0;
    if (!TryStrToInt64(text, v))
        convertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

namespace {
TFormatSettings iniSettings(QChar separator) {
    TFormatSettings s;
    s.DecimalSeparator = separator;
    s.ThousandSeparator = QChar();
    return s;
}
} // namespace

QString FloatToIniStr(double value) {
    static const TFormatSettings dot = iniSettings(u'.');
    return FloatToStr(value, dot);
}

bool TryIniStrToFloat(const QString& text, double& value) {
    static const TFormatSettings dot = iniSettings(u'.');
    static const TFormatSettings comma = iniSettings(u',');
    return TryStrToFloat(text, value, dot) || TryStrToFloat(text, value, comma);
}

bool SameText(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    const auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (fold(a[i].unicode()) != fold(b[i].unicode()))
            return false;
    return true;
}

} // namespace vantu
