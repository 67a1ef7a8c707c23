/*
 * Opens the properties dialog that matches a field kind, or the field wizard, and reports whether
 * the user accepted it. CallDlg gets the dialog from dialogOfKind and runs it modally; WizardField
 * does the same with the wizard. Both return false for anything but acceptance, be it a cancel, a
 * process without a QApplication or a logged exception.
 */
#include "data/DIntDlg.h"

#include "common/zErrorMg.h"
#include "data/dialogs/DCustomized_Dg.h"
#include "data/dialogs/DFormula_Dg.h"
#include "data/dialogs/DInput_Dg.h"
#include "data/dialogs/DRecord_Dg.h"
#include "data/dialogs/DSystemDt_Dg.h"
#include "data/dialogs/DValueList_Dg.h"
#include "data/dialogs/DWizFields_Dg.h"

#include <QApplication>

#include <memory>

namespace vantu::data {

namespace {

// An unknown kind gives null, which CallDlg treats as not accepted. A new field kind needs a case
// here before its dialog can open.
std::unique_ptr<TDefautDlg> dialogOfKind(uint8_t Kind, uint8_t Mode, TReloadField& Holder,
                                         TSvrMngField& Service) {
    switch (Kind) {
    case ctStandard:
        return std::make_unique<TInputDlg>(Service, Mode, Holder);
    case ctValueList:
        return std::make_unique<TValueListdlg>(Service, Mode, Holder);
    case ctCustomed:
        return std::make_unique<TCustomizedDlg>(Service, Mode, Holder);
    case ctRecord:
        return std::make_unique<TRecordDlg>(Service, Mode, Holder);
    case ctDate:
        return std::make_unique<TSystemFieldDtDlg>(Service, Mode, Holder);
    case ctTime:
        return std::make_unique<TSystemFieldHrDlg>(Service, Mode, Holder);
    case ctCalculated:
        return std::make_unique<TCalculatedDlg>(Service, Mode, Holder);
    default:
        return nullptr;
    }
}

} // namespace

bool TIntDLG::CallDlg(uint8_t Kind, TReloadField& Holder, TSvrMngField& Service) {
    // A host without windows (a service, a headless test) gets no dialog: nothing is confirmed.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    try {
        // The dialog is owned by this scope, so it is destroyed on acceptance, on cancel and when
        // exec throws.
        std::unique_ptr<TDefautDlg> dialog = dialogOfKind(Kind, m_mode, Holder, Service);
        return dialog && dialog->exec() == QDialog::Accepted;
    } catch (const std::exception& E) {
        // The error is logged as Continuable and control falls through to the final false, so the
        // caller sees the same result as a cancel. Exceptions not derived from std::exception
        // still pass through.
        LogError(QStringLiteral("DIntDlg"), QStringLiteral("TIntDLG"), QStringLiteral("CallDlg"),
                 QStringLiteral("Dlg Error"), &E, Continuable);
    }
    return false;
}

// The cast gives null both for a plain QCoreApplication and when no application object exists;
// creating a widget without a QApplication would abort the process.
bool TIntDLG::WizardField(TSvrMngField& Service, TReloadField& Holder) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    try {
        TWizFieldDlg wizard(nullptr, Holder, Service);
        return wizard.exec() == QDialog::Accepted;
    } catch (const std::exception& E) {
        LogError(QStringLiteral("DIntDLG"), QStringLiteral("TIntDLG"),
                 QStringLiteral("WizardField"), QStringLiteral("Wizard Error"), &E, Continuable);
    }
    return false;
}

} // namespace vantu::data
