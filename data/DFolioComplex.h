#pragma once

#include "data/DFieldTypes.h"
#include "platform/filer/Persistent.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace vantu::data {

// The counting rules of a counter: digits in one or more alphabets (Base, "|" between
// alphabets: a digit counts within the alphabet of its current character), a step per digit,
// limits, resets, copies per value and zero suppression.
class TFolioComplex : public filer::TComponent {
    VANTU_PERSISTENT(TFolioComplex)
public:
    using filer::TComponent::TComponent;

    // The value after Current: every digit moves by its own step plus the carry, a carry out of
    // the leftmost digit is lost; then the reset, then the formatting.
    QString GetNextValue(const QString& Current);
    // Value normalised and formatted, without a step.
    QString FormatValue(const QString& Value);
    // The value being processed and every stored property; null does nothing.
    void CopyFrom(const TFolioComplex* Source);
    // A after B: the first differing character stands later in Alphabets ("|" included).
    static bool IsAfter(const QString& A, const QString& B, const QString& Alphabets);
    static bool IsBefore(const QString& A, const QString& B, const QString& Alphabets);
    // The first alphabet holding Ch; empty when none.
    static QString FindAlphabetOf(QChar Ch, const QString& Alphabets);
    static int32_t CountChar(const QString& Text, QChar Ch);
    // Every character of Text is a digit of Base; otherwise a warning and false.
    bool IsValidValue(const QString& Text) const;
    // A counter a printer can count by itself.
    bool IsSimple() const;
    // Value, NbrZero, NbDigit and Sens, separated by the bytes F0 F1 F2: the text a printer's
    // own counter is given.
    QString PackForPrinter(const QString& Value) const;

    void SetStep(const QString& Value) { Step = Value; }

    TIncDirection Sens = dIncrement;
    int32_t NbDigit = 1;
    TBasesTypes BaseType = btAlphaOrNum;
    QString Base = QStringLiteral("0123456789|ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    bool StepBool = false;
    QString Step = QStringLiteral("1");
    TFolioLimit LimitType = flNo;
    QString ResetAfter;
    QString ResetTo;
    QString UpValue;
    QString DownValue;
    int32_t CopyCount = 1;
    int32_t NbrZero = 0;

private:
    // Normalises m_value and builds the steps and per-digit alphabets of its positions; raises
    // for a digit count beyond MaxCounterDigits.
    void prepare();
    void step();
    QString format(const QString& Value) const;

    QString m_value;
    QStringList m_steps;
    QStringList m_alphabets;
};

// The most digits a counter has (its dialog offers no more): a stored count beyond it is
// damaged, and no counting rule sizes a value by it.
inline constexpr int32_t MaxCounterDigits = 20;

// The three bytes that separate the parts of a printer counter, as text of the code page.
inline const QString PrinterCounterSeparator = QStringLiteral("\u00f0\u00f1\u00f2");

// The digit alphabets of each base the counter dialog offers (btCustom: what the user typed).
QString baseOfType(TBasesTypes Type);

} // namespace vantu::data
