#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The element strings that the GS1-128 wizard's entry panels build from their inputs, free of
// the panels themselves. Zero filling puts leading zeros in front of the value of a
// fixed-length AI only.
namespace vantu::dialogs {

// The panel an AI is entered with (the DLG column of the AI table).
enum class TEntryPanelKind : int32_t {
    Plain = 0,
    DigitCount = 1,
    Date = 2,
    Measure = 3,
    Country = 4,
    DateTime = 5,
    Countries = 6,
};

// The AI with its final "n" (or "x") replaced by Digit.
QString CompleteAI(const QString& AI, int32_t Digit);
// "(AI)" + zeros + Data + its check digit when CheckDigit is set.
QString BuildPlainElement(const QString& AI, int32_t MaxLength, bool IsFixed, const QString& Data,
                          bool CheckDigit);
// "(23" + Digits + ")" + Value, filled to 2 x Digits + 1 characters.
QString BuildDigitCountElement(const QString& AI, int32_t Digits, bool IsFixed,
                               const QString& Value);
QString BuildDateElement(const QString& AI, int32_t Year, int32_t Month, int32_t Day);
// Minute only with UseMinute, second only with both.
QString BuildDateTimeElement(const QString& AI, int32_t Year, int32_t Month, int32_t Day,
                             int32_t Hour, int32_t Minute, int32_t Second, bool UseMinute,
                             bool UseSecond);
// Currency is the three-digit ISO code of "391n" and "393n", empty for the other AIs.
QString BuildMeasureElement(const QString& AI, int32_t Comma, const QString& Currency,
                            int32_t MaxLength, bool IsFixed, const QString& Value);
// Country is a three-digit ISO code; "423" and "703x" carry Extra after it, and "703x" takes
// Processor for its "x".
QString BuildCountryElement(const QString& AI, const QString& Country, int32_t Processor,
                            int32_t MaxLength, bool IsFixed, const QString& Extra);
QString BuildCountriesElement(const QString& AI, const QStringList& Countries);
// The formula fragment of a variable entry: "'(AI)'," + the variable (wrapped in Text() for
// the value types 1 and 2), and ",modulo10EAN(...)" with CheckDigit. Empty when Name is no
// formula identifier, which the panel then refuses.
QString BuildVariableElement(const QString& AI, int32_t Digit, const QString& Name,
                             int32_t ValueType, bool CheckDigit);
// "Ex : " and Value with a decimal comma Comma digits from the right.
QString MeasureExample(const QString& Value, int32_t Comma);

} // namespace vantu::dialogs
