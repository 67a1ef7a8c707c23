#pragma once

#include "vantu/dialogs/gDbfTable.h"
#include "vantu/dialogs/gWizEAN128Model.h"

#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

// The GS1-128 wizard's entry frame: the data of one AI in one of eight panels (chosen by
// "Variable Data" or by the AI's entry panel kind), its element string rebuilt on every change
// and shown in the page's example memo, a stored entry loaded back, and the element string
// checked before the wizard moves on.
namespace vantu::dialogs {

// The variable fields a variable entry can name: the catalogue's names and each name's value
// type (1 real and 2 integer are wrapped in Text()).
struct TEAN128Variables {
    std::function<QStringList()> Names;
    std::function<int32_t(const QString& Name)> ValueType;
};

class TWizFrame : public QWidget {
public:
    // The panels, in the order of their kinds; Variable is the variable data panel.
    enum TPanel { Fix, Digit, Date, Measure, Country, Time, FiveCountries, Variable };

    TWizFrame(const std::vector<TCountryRow>& Countries, TEAN128Variables Variables,
              QWidget* Parent);

    // The page's own controls the frame uses: "Variable Data", "Automatic Check Digit
    // Calculation" and the example memo.
    void SetPageControls(QRadioButton* Var, QCheckBox* CheckDigit, QPlainTextEdit* Example);
    // Loads Entry and shows its panel.
    void Init(const TCodePart& Entry);
    // The entry as the dialog keeps it: digit-count and measure AIs without their "n".
    TCodePart Current() const;
    // False with Message when the element string does not parse or the variable is no name
    // a formula can hold.
    bool Validate(QString& Message) const;
    bool HasVariables() const;
    void CheckDigitChanged();
    TPanel ShownPanel() const { return FShown; }

private:
    QWidget* panel(TPanel Panel) const { return FPanels[static_cast<size_t>(Panel)]; }
    void loadPanel();
    void rebuild();
    void showExample(const QString& Element, bool TranslatedHint);
    QString countryKey(const QComboBox* Box) const;
    void selectCountry(QComboBox* Box, const QString& Code) const;
    void fillCountries(QComboBox* Box) const;
    void setDigitCount(int32_t Count);

    const std::vector<TCountryRow>& FCountries;
    TEAN128Variables FVariables;
    TCodePart FEntry;
    TPanel FShown = Fix;
    bool FLoading = false;
    std::vector<QWidget*> FPanels;
    QRadioButton* FVar = nullptr;
    QCheckBox* FCheckDigit = nullptr;
    QPlainTextEdit* FExample = nullptr;

    QLineEdit* edData;
    QLineEdit* edDigits;
    QSpinBox* spDigits;
    QSpinBox *spYear, *spMounth, *spDay;
    QSpinBox* spComma;
    QLineEdit* edMeasure;
    QLabel* lblExemple;
    QLabel* lblAmountCountry;
    QComboBox* cbAmountCountry;
    QComboBox* cbCountry;
    QLabel* lblCountry;
    QLineEdit* edCountry;
    QLabel *lblProc, *lblProcRange;
    QSpinBox* spProc;
    QSpinBox *spYearTime, *spMounthTime, *spDayTime, *spHour, *spMinute, *spSecond;
    QCheckBox *chbUseMinute, *chbUseSecond;
    QComboBox* cbISO[5];
    QCheckBox* chbIso[5]; // [0] unused: the first country is always there
    QComboBox* cbVar;
    QLabel* lblVarAI;
    QSpinBox* spVarAI;
    QWidget* panVarExample;
};

} // namespace vantu::dialogs
