#pragma once

#include "data/dialogs/DFieldGenCore.h"

// The free-input dialog without widgets: the page "Check" as values, its reactions and the
// checks OK runs before anything is stored.
namespace vantu::data {

class TFieldInputStandard;

// The character choices of the page, in the order the page shows them.
enum class TInputChars { All, Alphabetic, Numeric };

struct TInputCheckValues {
    TInputChars Chars = TInputChars::All;
    // "Check value" (true) or "Number of characters".
    bool CheckValue = true;
    bool MinValueOn = false;
    bool MaxValueOn = false;
    // Spin values for numeric input, texts for the others.
    double SpinMin = 0;
    double SpinMax = 0;
    QString TextMin;
    QString TextMax;
    bool MinLengthOn = false;
    bool MaxLengthOn = false;
    int32_t MinLength = 0;
    int32_t MaxLength = 0;
    // 0 none, 1 at left, 2 at right.
    int32_t SpaceDeletion = 0;
    bool KeepLastValue = false;
};

class TInputDlgCore : public TDefautDlgCore {
public:
    TInputDlgCore(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload);
    QString ClassName() const override { return QStringLiteral("TInputDlg"); }

    // A new character type empties and unchecks both value limits.
    void CharsChanged(TInputChars Chars);
    // "Use data as counter" checked by hand gives the counter the character type's alphabet;
    // a loaded counter keeps its own.
    void CounterChanged(bool Checked);
    // The numbered failure lines of the limit checks; empty when they pass. The default value
    // and the limits are those of the values.
    QStringList LimitFailures() const;

    TInputCheckValues C;

protected:
    void InitFieldSpec(TField_Gen& Field) override;
    void StoreFieldData(TField_Gen& Field) override;
    void StoreField() override;
    bool VerifIntegrity() override;
};

} // namespace vantu::data
