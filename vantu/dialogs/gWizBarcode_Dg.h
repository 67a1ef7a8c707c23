#pragma once

#include "vantu/dialogs/gWizBarcodeModel.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace vantu {
class TStepWizard;
}

// The barcode wizard: one page a step, driven by the wizard page control, over the page flow
// of the barcode wizard's core. Finish on the summary page closes it with OK; GetResult then
// hands over the barcode object.
namespace vantu::dialogs {

class TWizardBarcodeDlg : public QDialog {
public:
    explicit TWizardBarcodeDlg(QWidget* Parent = nullptr);
    ~TWizardBarcodeDlg() override;

    std::unique_ptr<document::TBarCodeData> GetResult();
    TStepWizard& Wizard() const { return *FWizard; }
    const TBarcodeWizardFlow& Flow() const { return FFlow; }

    // Closes the EAN tip with the wizard.
    void done(int Result) override;

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void pageChanging(int Direction, int& NewPage);
    void readPage(int Page);
    void showPage(int Page);
    void refreshSuggestions();

    TBarcodeWizardFlow FFlow;
    QStackedWidget* FPages;
    TStepWizard* FWizard;
    QLineEdit* edBarcodName;
    QRadioButton* rbSymbologyBar;
    QRadioButton* rbDomainBar;
    QRadioButton* rbDataBar;
    QComboBox* cbBarcodSymbol;
    QLineEdit* edBarcodSymbol;
    QLineEdit* edBarcodValue;
    QLineEdit* edConstructDesignat;
    QDoubleSpinBox* spConstructHeight;
    QSpinBox* spConstructNarrow;
    QDoubleSpinBox* spConstructRatio;
    QComboBox* cbConstructDigit;
    QLineEdit* edModuleDesignat;
    QDoubleSpinBox* spModuleHeight;
    QSpinBox* spModuleValue;
    QComboBox* cbModuleDigit;
    QComboBox* cbActivDomain;
    QCheckBox* cbSelectSymbol1;
    QComboBox* cbBarcodUse;
    QRadioButton* rbNumericData;
    QRadioButton* rbAlphanumericData;
    QCheckBox* cbCompressedData;
    QCheckBox* cbCompactVersion;
    QComboBox* cbBarcodSuggest;
    QCheckBox* cbSelectSymbolData;
    QPlainTextEdit* Memo5;
};

} // namespace vantu::dialogs
