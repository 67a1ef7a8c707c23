#pragma once

#include "format/oWizFormatModel.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace vantu {
class TIniParams;
class TSpinPub;
class TStepWizard;
} // namespace vantu

namespace vantu::format {

// The papers of the system's default printer: name, size in whole millimetres and Windows
// paper number. Empty when there is no printer.
std::vector<TPaperSize> DefaultPrinterPapers();

// The "Format Document Wizard": a new format step by step, one page per question, with the
// wizard bar below. Its result is mrOk after Finish on the summary, mrCancel otherwise; the
// caller then creates an empty format of the model's kind and has the model fill it.
class TWizardFormatDlg : public QDialog {
public:
    TWizardFormatDlg(QWidget* Owner, const QStringList& Names,
                     std::vector<TPaperSize> DevicePapers = DefaultPrinterPapers());
    ~TWizardFormatDlg() override;

    TWizardFormatModel& model() { return *m_model; }
    TSpinPub* spin(TWizEdit Edit) const { return m_spins[Edit]; }

    QStackedWidget* WizField;
    TStepWizard* FieldWizard;
    QLineEdit* edFormatName;
    QRadioButton *rbRoll, *rbPage, *rbCard;
    QRadioButton *rbSimple, *rbMulticolumn;
    QLabel* lbLabelSizeTitle;
    QCheckBox* chCircular;
    QComboBox* cbLayoutBackground;
    QPushButton* spbLayoutBackgroundIm;
    QPlainTextEdit *memLabelDescription, *memPageDescription, *memCardDescription;
    QLabel *lbSupportTitle, *lbSupportHeight, *lbSupportHeightHint, *lbApplyLayoutHint;
    QPushButton* btApplyLayout;
    QLabel *lbRowsPrompt, *lbLabelDown;
    QComboBox* cbPageCustom;
    QCheckBox* ckbDeviceOnly;
    QCheckBox *ckbPersonalize, *ckbRectoVerso;
    QComboBox* cbCardBackground;
    QPushButton* spbCardBackgroundIm;
    QPlainTextEdit* memSummary;

    void done(int Result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    QWidget* page(const char* Name, const char* Title, QLabel** TitleLabel = nullptr);
    void buildPages();
    void wire();
    void sync();

    std::array<TSpinPub*, weCount> m_spins{};
    std::unique_ptr<TWizardFormatModel> m_model;
    std::unique_ptr<TIniParams> m_params;
    int m_lastPage = 0;
    bool m_syncing = false;
    bool m_shown = false;
};

} // namespace vantu::format
