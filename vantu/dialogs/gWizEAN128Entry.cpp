/*
 * Builds the text of GS1-128 elements: the application identifier in parentheses, followed
 * directly by its data. The functions keep no state and do little checking, so ranges and lengths
 * are up to the caller. They share small helpers for two-digit numbers, zero filling and the last
 * digit of an identifier. The variable builder differs from the rest, since it returns a piece of
 * formula text and uses an empty result to refuse a name.
 */
#include "vantu/dialogs/gWizEAN128Entry.h"

#include "vantu/dialogs/gWizEAN128Model.h"

namespace vantu::dialogs {

namespace {

QString two(int32_t Value) {
    // Pads but does not cut: 7 gives "07", while 2025 would stay four digits long and shift all
    // that follows, so years must come in as 0 to 99.
    return QStringLiteral("%1").arg(Value, 2, 10, QLatin1Char('0'));
}

QString zeroFilled(const QString& Value, int32_t Length, bool IsFixed) {
    // A value at or over Length comes back whole, which also keeps the count of zeros below from
    // going negative. With Length 6, "42" becomes "000042".
    if (!IsFixed || Value.size() >= Length)
        return Value;
    return QString(Length - Value.size(), QLatin1Char('0')) + Value;
}

QString bracketed(const QString& AI) {
    return QLatin1Char('(') + AI + QLatin1Char(')');
}

} // namespace

QString CompleteAI(const QString& AI, int32_t Digit) {
    if (AI.endsWith(QLatin1Char('n')) || AI.endsWith(QLatin1Char('x')))
        return AI.left(AI.size() - 1) + QString::number(Digit);
    return AI;
}

QString BuildPlainElement(const QString& AI, int32_t MaxLength, bool IsFixed, const QString& Data,
                          bool CheckDigit) {
    // The check digit is computed on Data as given, before the zeros. It takes one place of
    // MaxLength, so a fixed length of 14 fills the data to 13.
    const QString check = CheckDigit ? QString::number(EanCheckDigit(Data)) : QString();
    return bracketed(AI) +
           zeroFilled(Data, MaxLength - static_cast<int32_t>(check.size()), IsFixed) + check;
}

QString BuildDigitCountElement(const QString& AI, int32_t Digits, bool IsFixed,
                               const QString& Value) {
    return bracketed(CompleteAI(AI, Digits)) + zeroFilled(Value, 2 * Digits + 1, IsFixed);
}

QString BuildDateElement(const QString& AI, int32_t Year, int32_t Month, int32_t Day) {
    return bracketed(AI) + two(Year) + two(Month) + two(Day);
}

QString BuildDateTimeElement(const QString& AI, int32_t Year, int32_t Month, int32_t Day,
                             int32_t Hour, int32_t Minute, int32_t Second, bool UseMinute,
                             bool UseSecond) {
    QString s = BuildDateElement(AI, Year, Month, Day) + two(Hour);
    if (UseMinute) {
        s += two(Minute);
        if (UseSecond)
            s += two(Second);
    }
    return s;
}

QString BuildMeasureElement(const QString& AI, int32_t Comma, const QString& Currency,
                            int32_t MaxLength, bool IsFixed, const QString& Value) {
    const int32_t length = MaxLength - static_cast<int32_t>(Currency.size());
    return bracketed(CompleteAI(AI, Comma)) + Currency + zeroFilled(Value, length, IsFixed);
}

QString BuildCountryElement(const QString& AI, const QString& Country, int32_t Processor,
                            int32_t MaxLength, bool IsFixed, const QString& Extra) {
    QString s = bracketed(AI.endsWith(QLatin1Char('x')) ? CompleteAI(AI, Processor) : AI) + Country;
    // The test is on the identifier as passed in, so a caller must hand over "703x" and not
    // "7034", or Extra is dropped.
    if (AI == QLatin1String("423") || AI == QLatin1String("703x"))
        s += zeroFilled(Extra, MaxLength - 3, IsFixed);
    return s;
}

QString BuildCountriesElement(const QString& AI, const QStringList& Countries) {
    return bracketed(AI) + Countries.join(QString());
}

QString BuildVariableElement(const QString& AI, int32_t Digit, const QString& Name,
                             int32_t ValueType, bool CheckDigit) {
    if (!IsFormulaIdentifier(Name))
        return {};
    const QString code = AI.endsWith(QLatin1Char('n')) ? CompleteAI(AI, Digit) : AI;
    const QString value =
        ValueType == 1 || ValueType == 2 ? QStringLiteral("Text(") + Name + QLatin1Char(')') : Name;
    // "310n" with digit 2, the name Weight, type 1 and a check digit gives
    // '(3102)',Text(Weight),modulo10EAN(Text(Weight)).
    QString s = QStringLiteral("'(") + code + QStringLiteral(")',") + value;
    if (CheckDigit)
        s += QStringLiteral(",modulo10EAN(") + value + QLatin1Char(')');
    return s;
}

QString MeasureExample(const QString& Value, int32_t Comma) {
    QString shown = Value;
    if (Comma > 0) {
        // With Comma 2, "5" is too short and becomes "0,05", while "1234" becomes "12,34".
        if (shown.size() <= Comma)
            shown = QStringLiteral("0,") + QString(Comma - shown.size(), QLatin1Char('0')) + shown;
        else
            shown.insert(shown.size() - Comma, QLatin1Char(','));
    }
    return QStringLiteral("Ex : ") + shown;
}

} // namespace vantu::dialogs
