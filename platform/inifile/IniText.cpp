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
    // Only a text the writer could have made is a coded form: every "%" after the mark begins
    // a code, and the value holds a line break or itself begins with the mark.
    const QString body = Stored.mid(kCodedMark.size());
    if (!OnlyPercentCodes(body, kLineBreaks))
        return Stored;
    const QString plain = PercentDecoded(body, kLineBreaks);
    return holdsLineBreak(plain) || plain.startsWith(kCodedMark) ? plain : Stored;
}

} // namespace vantu
