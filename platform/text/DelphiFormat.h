#pragma once

#include "platform/text/FormatSettings.h"

#include <QString>

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vantu {

// One argument of Format: an integer, a real or a text, as the format letters require.
class FormatArg {
public:
    enum class Kind { Integer, Int64, Float, String };

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t>)
        FormatArg(T v) // NOLINT: implicit on purpose
        : m_kind(sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>) ? Kind::Integer
                                                                          : Kind::Int64),
          m_int(static_cast<int64_t>(v)) {}
    FormatArg(bool) = delete;
    FormatArg(double v) : m_kind(Kind::Float), m_float(v) {}
    FormatArg(float v) : m_kind(Kind::Float), m_float(v) {}
    FormatArg(const QString& v) : m_kind(Kind::String), m_string(v) {}
    FormatArg(QStringView v) : m_kind(Kind::String), m_string(v.toString()) {}
    FormatArg(QLatin1String v) : m_kind(Kind::String), m_string(v) {}
    FormatArg(const char* v) : m_kind(Kind::String), m_string(QString::fromUtf8(v)) {}
    FormatArg(const std::string& v) : m_kind(Kind::String), m_string(QString::fromStdString(v)) {}
    FormatArg(QChar v) : m_kind(Kind::String), m_string(v) {}
    FormatArg(char v) : m_kind(Kind::String), m_string(QChar::fromLatin1(v)) {}
    FormatArg(char16_t v) : m_kind(Kind::String), m_string(QChar(v)) {}

    Kind kind() const { return m_kind; }
    int64_t integer() const { return m_int; }
    double real() const { return m_float; }
    const QString& text() const { return m_string; }

private:
    Kind m_kind;
    int64_t m_int = 0;
    double m_float = 0;
    QString m_string;
};

// Format with a list of arguments. Supported: %d %u %x %s %e %f %g %n %%, with an optional
// argument index ("%1:s"), '-' for left alignment, a width and a precision ("%8.2f",
// "%.2d", "%.3s"); '*' takes width or precision from the arguments. A letter that does not
// fit its argument, or a missing argument, raises EConvertError.
QString FormatArgs(const QString& format, const std::vector<FormatArg>& args,
                   const TFormatSettings& settings);

template <typename... Args> QString Format(const QString& format, const Args&... args) {
    return FormatArgs(format, std::vector<FormatArg>{FormatArg(args)...}, defaultFormatSettings());
}

template <typename... Args>
QString Format(const TFormatSettings& settings, const QString& format, const Args&... args) {
    return FormatArgs(format, std::vector<FormatArg>{FormatArg(args)...}, settings);
}

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };

// Precision is the count of significant digits; Digits is the minimum count of exponent
// digits (general, exponent) or of decimals (fixed, number). Halves round away from zero.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& settings = defaultFormatSettings());
// General format with 15 significant digits: "0.1", "1E20", "1.5E-5".
QString FloatToStr(double value, const TFormatSettings& settings = defaultFormatSettings());

// Leading and trailing blanks, a sign, the settings' decimal separator and an exponent
// are accepted; no thousand separators.
bool TryStrToFloat(const QString& text, double& value,
                   const TFormatSettings& settings = defaultFormatSettings());
double StrToFloat(const QString& text, const TFormatSettings& settings = defaultFormatSettings());
double StrToFloatDef(const QString& text, double fallback,
                     const TFormatSettings& settings = defaultFormatSettings());

QString IntToStr(int64_t value);
QString IntToHex(int64_t value, int digits);
// Decimal, or hexadecimal after "$" or "0x"; a hexadecimal value may use all 32 bits.
bool TryStrToInt(const QString& text, int32_t& value);
int32_t StrToInt(const QString& text);
int32_t StrToIntDef(const QString& text, int32_t fallback);
bool TryStrToInt64(const QString& text, int64_t& value);
int64_t StrToInt64(const QString& text);

// Equal texts when the letters A to Z are taken without regard to case; every other character
// must match exactly (SameText).
bool SameText(const QString& a, const QString& b);

// Reals in settings files: written with '.', read with '.' or ','.
QString FloatToIniStr(double value);
bool TryIniStrToFloat(const QString& text, double& value);

} // namespace vantu
