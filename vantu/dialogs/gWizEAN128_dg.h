#pragma once

#include "vantu/dialogs/gDbfTable.h"
#include "vantu/dialogs/gWizEAN128Frame.h"
#include "vantu/dialogs/gWizEAN128Model.h"
#include "vantu/dialogs/gWizEAN128Pages.h"

#include <QDialog>
#include <QMap>

#include <functional>
#include <memory>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QLabel;

namespace vantu {
class TStepWizard;
}
namespace vantu::document {
class TBarCodeData;
}

// The GS1-128 wizard: a page book driven by the wizard page control. The guided pages (by
// industry, by identification key) follow their one table of page definitions; the free mode
// composes entries chosen from the AI table, each edited in the entry frame and reviewed on the
// summary page. Finish on the finish page closes it with OK; GetBarcode then hands over the
// barcode object.
namespace vantu::dialogs {

// What the wizard asks of the variable data: the variables a variable entry may name, and the
// calculated variable that holds a composition's "Concat(" formula (its name returned).
struct TEAN128DataHooks {
    TEAN128Variables Variables;
    std::function<QString(const QString& Formula)> CreateFormula;
};

class TWizardEAN128Dlg : public QDialog {
public:
    explicit TWizardEAN128Dlg(TEAN128DataHooks Hooks, QWidget* Parent = nullptr);
    ~TWizardEAN128Dlg() override;

    // The barcode object of a finished wizard; nullptr when it was not finished or composed
    // nothing.
    std::unique_ptr<document::TBarCodeData> GetBarcode();
    TStepWizard& Wizard() const { return *FWizard; }
    QString PageName() const;
    QWidget* Page(const QString& Name) const;
    const TEAN128Composition& Composition() const { return FComposition; }
    TWizFrame& Frame() const { return *WizFrame; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void buildFixedPages();
    void buildGuidedPage(const QString& Name);
    void pageChanging(int Direction, int& NewPage);
    QString nextFrom(const QString& Page);
    QString backFrom(const QString& Page);
    void readGuidedPage(const QString& Page);
    void selectOption(const QString& Page, int Option);
    void refreshExample(const QString& Page);
    void candidate();
    void addOrUpdateEntry();
    void refreshSummary();
    void enterParam();
    void pageShown();
    int indexOf(const QString& Name) const;

    TEAN128DataHooks FHooks;
    std::vector<TAIRow> FAIRows;
    std::vector<TCountryRow> FCountries;
    TGuidedWizard FGuided;
    TEAN128Composition FComposition;
    TCodePart FCurrent;
    QString FComposedText;
    QString FComposedData;
    bool FAddMode = false;
    bool FModifyMode = false;
    bool FReturnToSummary = false;
    bool FBlocked = false;
    QString FBlockedMessage;
    bool FFinished = false;
    QMap<QString, int> FIndex;
    // The option buttons of pages with options, and each option's fields.
    QMap<QString, std::vector<std::pair<QRadioButton*, QStringList>>> FOptions;
    // The check each guided field runs when it is left.
    QMap<const QObject*, TFieldCheck> FChecks;

    QStackedWidget* FPages;
    TStepWizard* FWizard;
    QTableWidget* dxDBGrid;
    QPlainTextEdit* memExemple;
    QLabel* lblAI;
    QRadioButton* rbFix;
    QRadioButton* rbVar;
    QCheckBox* chkCheckDigit;
    TWizFrame* WizFrame;
    QPlainTextEdit* memExemplep2;
    QPlainTextEdit* memData;
    QListWidget* lbRecap;
    QPushButton* btnAdd;
    QPushButton* btnModify;
    QPushButton* btnDel;
    QPlainTextEdit* EndMemo;
};

} // namespace vantu::dialogs
