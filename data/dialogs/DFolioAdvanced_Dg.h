#pragma once

#include "data/dialogs/DFolioAdvancedCore.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace vantu {
class TIniParams;
}

// "Advanced Counter": the counting base, the steps, the limits, copies and zero suppression of
// a counter, with a test of the next value. Works on a copy; the caller takes it after OK.
namespace vantu::data {

class TFolioAdvanced_Dg : public QDialog {
public:
    explicit TFolioAdvanced_Dg(const TFolioComplex& Folio, QWidget* Owner = nullptr);
    ~TFolioAdvanced_Dg() override;

    TFolioAdvancedCore& core() { return m_core; }
    void btnOkClick();
    void btnTestClick();

    QComboBox* cbBases;
    QLineEdit* edSequence;
    QCheckBox* chbStep;
    QTableWidget* sgStep;
    QCheckBox* chbLimit;
    QRadioButton* rbReset;
    QLineEdit* edResetTo;
    QLabel* lbAfter;
    QLineEdit* edResetAfter;
    QRadioButton* rbCustomLimit;
    QLabel* lbUp;
    QLabel* lbDown;
    QTableWidget* sgLimit;
    QSpinBox* spCopyCount;
    QSpinBox* spZero;
    QPushButton* btnTest;
    QLineEdit* edTest;
    QLabel* lbDigits;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    static constexpr int HelpTopic = 4902;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void done(int Result) override;

private:
    void loadControls();
    void readControls();
    void showLimits();
    void enableStates();
    bool gridKey(QTableWidget* Grid, QChar Key);

    TFolioAdvancedCore m_core;
    std::unique_ptr<TIniParams> m_params;
};

} // namespace vantu::data
