/*
 * Runs the two dialogs that make or change a data source and carries the editing context out of
 * them. Each ShowModal gives up where no window can be shown; otherwise it builds its dialog over
 * the active window, runs it through RunConnectionDialog and takes the mediator's context before
 * the dialog is destroyed. The context is taken after Cancel too.
 */
#include "tablestore/connection/STConnectExplorer.h"

#include "accesscontrol/IRights_IT.h"
#include "platform/com/ComError.h"
#include "platform/com/ComObj.h"
#include "platform/ui/MessageService.h"
#include "tablestore/connection/STConnectForms.h"
#include "tablestore/connection/STExplorerForm.h"

#include <QApplication>

namespace vantu::tablestore {

bool VariablesUseAllowed() {
    void* object = nullptr;
    const HRESULT hr =
        CoCreateInstance(CLASS_RightsReadOnly, nullptr, IRightsReadOnly_IT::IID, &object);
    // Only a class that is not registered grants the right; any other failure throws rather than
    // being read as permission.
    if (hr == REGDB_E_CLASSNOTREG)
        return true;
    if (Failed(hr))
        throw EOleSysError(comErrorMessage(hr), hr);
    // Takes over the reference that CoCreateInstance handed out, so no further one is added.
    auto rights = ComPtr<IRightsReadOnly_IT>::attach(static_cast<IRightsReadOnly_IT*>(object));
    return rights->IsAuthorize(arDSVariablesUse);
}

TFConnectExplorer::TFConnectExplorer(TViewManager* View, IData_IT* DataIntf, TConnectMode Mode,
                                     const QString& SourceName, TCheck& Check,
                                     TModelManager& Manager)
    : m_view(View), m_data(DataIntf), m_mode(Mode), m_sourceName(SourceName), m_check(Check),
      m_manager(Manager) {}

int TFConnectExplorer::ShowModal() {
    if (!ConnectionWindowsAvailable())
        return mrCancel;
    // Asked before the dialog is built, as it may throw.
    const bool variables = VariablesUseAllowed();
    TFDBDlg dialog(m_data, m_mode, m_sourceName, m_check, m_manager, m_view,
                   QApplication::activeWindow());
    dialog.SetVariablesAllowed(variables);
    // A context the dialog has already made for itself wins; the caller's is then replaced after
    // the run.
    if (CurrentContext && !dialog.mediator().CurrentContext)
        dialog.mediator().CurrentContext = std::move(CurrentContext);
    const int result = RunConnectionDialog(dialog) == QDialog::Accepted ? mrOk : mrCancel;
    CurrentContext = std::move(dialog.mediator().CurrentContext);
    ModelChanged = dialog.mediator().ModelChanged;
    return result;
}

// The mode and the source name are accepted but not used.
TFConnectWizard::TFConnectWizard(TViewManager* View, TConnectMode, const QString&, TCheck& Check,
                                 TModelManager& Manager)
    : m_view(View), m_check(Check), m_manager(Manager) {}

int TFConnectWizard::ShowModal() {
    if (!ConnectionWindowsAvailable())
        return mrCancel;
    TWizardDatabaseDlg dialog(m_check, m_manager, m_view, QApplication::activeWindow());
    const int result = RunConnectionDialog(dialog) == QDialog::Accepted ? mrOk : mrCancel;
    // The context sits one mediator deeper here than in the explorer. One set by the caller
    // beforehand is not passed in, only replaced.
    CurrentContext = std::move(dialog.mediator().Mediator.CurrentContext);
    return result;
}

} // namespace vantu::tablestore
