#pragma once

#include "data/dialogs/DFieldGenCore.h"

#include <QDialog>
#include <QList>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace vantu {
class TIniParams;
}

// The base form of the variable dialogs: the pages "General", "Counter" and "Options" over a
// core that loads, checks and stores. Kind dialogs add their pages and copy them in and out.
namespace vantu::data {

class TDefautDlg : public QDialog {
public:
    TDefautDlg(std::unique_ptr<TDefautDlgCore> Core, const QString& Caption);
    ~TDefautDlg() override;

    TDefautDlgCore& core() const { return *m_core; }
    // The help topic F1 opens: 100 here, each kind dialog sets its own.
    int helpContext() const { return m_helpContext; }
    // OK: the controls into the core, its OK sequence; a refusal focuses what it names.
    void btOkClick();

    QTabWidget* Pages;
    QLineEdit* edName;
    QLineEdit* edprompt;
    QLabel* lbDefaultValue;
    QLineEdit* edDefaultValue;
    QPlainTextEdit* MemDescription;
    QGroupBox* pnFileType;
    QRadioButton* rbPrivate;
    QRadioButton* rbPublic;
    QCheckBox* cbDataCounter;
    QRadioButton* rbIncrement;
    QRadioButton* rbDecrement;
    QSpinBox* spIncrement;
    QPushButton* btAdvanced;
    QGroupBox* pnCounterMode;
    QRadioButton* rbManual;
    QRadioButton* rbAutomatic;
    QLineEdit* edCurrentValue;
    QCheckBox* cbPrefix;
    QLineEdit* edPrefix;
    QCheckBox* cbSuffix;
    QLineEdit* edSuffix;
    QCheckBox* cbValueInterpretation;
    QRadioButton* rbFileName;
    QRadioButton* rbCatalogRef;
    QPushButton* btOk;
    QPushButton* btCancel;

protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void setHelpContext(int Topic) { m_helpContext = Topic; }
    // The kind's pages: into the controls after the core loaded, out before OK.
    virtual void loadPages() {}
    virtual void readPages() {}
    // The check box of the counter changed (the kind may add its own reaction).
    virtual void cbDataCounterClick();
    void insertPage(int Index, QWidget* Page, const QString& Title);
    // A kind's own editor takes the place of a base one, which stays hidden.
    void replaceEditor(QWidget* Old, QWidget* New);
    QWidget* pageOf(TDlgPage Page) const;

private:
    void buildGeneral();
    void buildCounter();
    void buildOptions();
    void loadControls();
    void readControls();
    void rbManualClick();
    void btAdvancedClick();
    void focusRefusal();

    std::unique_ptr<TDefautDlgCore> m_core;
    std::unique_ptr<TIniParams> m_params;
    QWidget* m_general;
    QWidget* m_counter;
    QWidget* m_options;
    QList<QWidget*> m_counterControls;
    bool m_loaded = false;
    int m_helpContext = 100;
};

} // namespace vantu::data
