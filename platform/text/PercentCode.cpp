#include "platform/text/PercentCode.h"

#include <optional>

namespace vantu {

namespace {

int hexDigit(QChar C) {
    if (C >= QLatin1Char('0') && C <= QLatin1Char('9'))
        return C.unicode() - u'0';
    if (C >= QLatin1Char('A') && C <= QLatin1Char('F'))
        return C.unicode() - u'A' + 10;
    if (C >= QLatin1Char('a') && C <= QLatin1Char('f'))
        return C.unicode() - u'a' + 10;
    return -1;
}

// The character the code at Text[At] stands for, when it is "%" and two hexadecimal digits
// coding "%" or one of Chars.
std::optional<QChar> codeAt(const QString& Text, qsizetype At, QStringView Chars) {
    if (Text[At] != QLatin1Char('%') || At + 2 >= Text.size())
        return std::nullopt;
    const int high = hexDigit(Text[At + 1]);
    const int low = hexDigit(Text[At + 2]);
    if (high < 0 || low < 0)
        return std::nullopt;
    const QChar coded(char16_t(high * 16 + low));
    if (coded != QLatin1Char('%') && !Chars.contains(coded))
        return std::nullopt;
    return coded;
}

} // namespace

QString PercentCoded(const QString& Text, QStringView Chars) {
    QString coded;
    coded.reserve(Text.size());
    for (const QChar c : Text)
        if (c == QLatin1Char('%') || Chars.contains(c))
            coded += QLatin1Char('%') +
                     QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            coded += c;
    return coded;
}

QString PercentDecoded(const QString& Text, QStringView Chars) {
    if (!Text.contains(QLatin1Char('%')))
        return Text;
    QString plain;
    plain.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (const std::optional<QChar> coded = codeAt(Text, i, Chars)) {
            plain += *coded;
            i += 2;
        } else {
            plain += Text[i];
        }
    }
    return plain;
}

} // namespace vantu
