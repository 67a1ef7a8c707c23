#include "platform/inifile/IniText.h"

#include "platform/text/PercentCode.h"

namespace vantu {

namespace {

// Begins the coded form of a value; the line breaks it codes.
const QString kCodedMark = QStringLiteral("%%");
constexpr QStringView kLineBreaks = u"\r\n";

bool holdsLineBreak(const QString& Text) {
    return Text.contains(QLatin1Char('\r')) || Text.contains(QLatin1Char('\n'));
}

} // namespace

bool SameIniName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString IniCodedValue(const QString& Value) {
    if (!holdsLineBreak(Value) && !Value.startsWith(kCodedMark))
        return Value;
    return kCodedMark + PercentCoded(Value, kLineBreaks);
}

QString IniValueOfCoded(const QString& Stored) {
    if (!Stored.startsWith(kCodedMark))
        return Stored;
    // Only the very text the writer makes of a value is its coded form. Any other text that
    // begins with the mark (codes with lower-case digits, a "%" that begins no code, a value that
    // needed no coding) is a plain value of a file written before, and stands as it is.
    const QString plain = PercentDecoded(Stored.mid(kCodedMark.size()), kLineBreaks);
    return IniCodedValue(plain) == Stored ? plain : Stored;
}

} // namespace vantu
