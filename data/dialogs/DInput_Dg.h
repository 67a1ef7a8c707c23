#pragma once

#include "data/dialogs/DFieldGen_Dg.h"
#include "data/dialogs/DInputCore.h"

class QComboBox;
class QDoubleSpinBox;

// "Free input" properties: the base pages with "Check" second, where the designer chooses the
// characters the operator may type and the limits the value is checked against.
namespace vantu::data {

class TInputDlg : public TDefautDlg {
public:
    TInputDlg(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload);

    TInputDlgCore& input() const { return static_cast<TInputDlgCore&>(core()); }

    QRadioButton* rbAlphaNumeric = nullptr;
    QRadioButton* rbAlphabetic = nullptr;
    QRadioButton* rbNumeric = nullptr;
    QRadioButton* rbCheckValue = nullptr;
    QCheckBox* cbMinValue = nullptr;
    QDoubleSpinBox* spNbMin = nullptr;
    QLineEdit* edNbMin = nullptr;
    QCheckBox* cbMaxValue = nullptr;
    QDoubleSpinBox* spNbMax = nullptr;
    QLineEdit* edNbMax = nullptr;
    QRadioButton* rbMinLength = nullptr;
    QCheckBox* cbMinLength = nullptr;
    QSpinBox* spMinLimit = nullptr;
    QCheckBox* cbMaxLength = nullptr;
    QSpinBox* spMaxLimit = nullptr;
    QComboBox* cbxSpaceDeletion = nullptr;

protected:
    void loadPages() override;
    void readPages() override;
    void cbDataCounterClick() override;

private:
    TInputChars chars() const;
    void rbNumericClick();
    void rbCheckValueClick();
    void valueBoxes();
    void limitBoxes();

    bool m_loadingPage = false;
};

} // namespace vantu::data
