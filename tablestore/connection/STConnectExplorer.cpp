#include "tablestore/connection/STConnectExplorer.h"

#include "platform/ui/MessageService.h"

namespace vantu::tablestore {

TFConnectExplorer::TFConnectExplorer(TViewManager*, IData_IT*, TConnectMode, const QString&,
                                     TCheck&, TModelManager&) {}

int TFConnectExplorer::ShowModal() {
    return mrCancel; // the explorer's window is #54's
}

TFConnectWizard::TFConnectWizard(TViewManager*, TConnectMode, const QString&, TCheck&,
                                 TModelManager&) {}

int TFConnectWizard::ShowModal() {
    return mrCancel; // the wizard's pages are #54's
}

} // namespace vantu::tablestore
