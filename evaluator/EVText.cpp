/*
 * Converts between the interface's wide text and the analyser's Windows-1252 bytes, and words the
 * errors for characters that do not fit. The checks look for the first such character, and only
 * text without one goes on to ToAnsi.
 */
#include "evaluator/EVText.h"

#include "evaluator/EVTypes.h"
#include "platform/text/Cp1252.h"
#include "platform/text/DelphiFormat.h"

namespace vantu::evaluator {

std::string ToAnsi(const QString& Text) {
    std::string bytes;
    toCp1252(Text, bytes);
    return bytes;
}

namespace {

// "U+0141": a character by its code, for the formula's own messages, which are Windows-1252.
QString codeOf(const QString& Character) {
    // The code point is taken whole, so a surrogate pair gives one code, and short codes are
    // padded to four digits: 0x141 becomes "U+0141".
    return QStringLiteral("U+") + QString::number(Character.toUcs4().value(0), 16)
                                      .toUpper()
                                      .rightJustified(4, QLatin1Char('0'));
}

} // namespace

QString UnfitText(const QString& Text) {
    const QString outside = firstOutsideCp1252(Text);
    if (outside.isEmpty())
        return {};
    // Stays wide text, so it can show the character itself beside its code.
    return QStringLiteral("A formula works on Windows-1252 text: \"%1\" (%2) is outside it")
        .arg(outside, codeOf(outside));
}

std::string UnfitValue(const QString& Name, const QString& Value) {
    const QString outside = firstOutsideCp1252(Value);
    if (outside.isEmpty())
        return {};
    // Name is converted along with the message, so it must fit the code page too.
    return ToAnsi(
        QStringLiteral("The value of %1 holds the character %2, which a formula cannot work with")
            .arg(Name, codeOf(outside)));
}

std::string CheckedAnsi(const QString& Text) {
    const QString outside = firstOutsideCp1252(Text);
    if (!outside.isEmpty())
        throw ESemanticException(
            QStringLiteral("A formula works on Windows-1252 text: the character %1 is outside it")
                .arg(codeOf(outside))
                .toStdString(),
            TTextSpan{});
    return ToAnsi(Text);
}

QString FromAnsi(const std::string& Text) {
    return fromCp1252(Text.data(), static_cast<qsizetype>(Text.size()));
}

std::string RealText(double Value) {
    return ToAnsi(FloatToStr(Value));
}

std::string UpperAscii(std::string Text) {
    // Calls the overload for one char; bytes above 127, accented letters among them, stay as they
    // are.
    for (char& c : Text)
        c = UpperAscii(c);
    return Text;
}

std::string LowerAscii(std::string Text) {
    for (char& c : Text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return Text;
}

} // namespace vantu::evaluator
