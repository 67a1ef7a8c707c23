#include "common/VantuInterface.h"

#include "accesscontrol/IRights_IT.h"
#include "backup/IBackupRestore_it.h"
#include "common/DynamicIntFactory.h"
#include "common/VntInterfaceFactory.h"
#include "data/IData_IT.h"
#include "design/IFormularyDesign.h"
#include "importsetup/ITextFileJobs.h"
#include "platform/path/Path.h"
#include "tablestore/ITablestore_It.h"

#include <QEvent>

namespace vantu {

int OpenFileMessageId() {
    static const int id = QEvent::registerEventType();
    return id;
}

void InitApplicationPaths() {
    TProgramState& state = programState();
    const QString ApplicationDir = dataRoot() + QLatin1Char('/');
    state.ApplicationDir = ApplicationDir;
    state.ApplicationIniFile = ApplicationDir + QStringLiteral("Vantu.ini");
    state.HelpFileName = ApplicationDir + QStringLiteral("Vantu.hlp");
    state.DlgDesktopIniFile = ApplicationDir + QStringLiteral("DlgDesktop.Ini");
    // The sample folders are a folder of the data root, whatever its name.
    state.SamplesDir = ApplicationDir + QStringLiteral("Samples/");
}

void CreateCoreIntfs(const std::function<void()>& AdvanceProgress, TCoreClasses Served) {
    auto step = [&] {
        if (AdvanceProgress)
            AdvanceProgress();
    };
    // A configuration restore an earlier run left pending is completed before anything reads
    // the settings files, and only now; the library is let go again at once.
    ComPtr<IBackupRestore_it> backup;
    GetBackupIntf(backup);
    if (backup)
        backup->ApplyPendingConfiguration();
    ReleaseBackupIntf(backup);

    TProgramState& state = programState();
    if (state.PrinterVar == nullptr)
        state.PrinterVar = new TPrinterVar;
    step();
    if (Served & ccData)
        CreateDataIntf(state.DataIntf);
    step();
    if (Served & ccTablestore)
        CreateTablestoreIntf(state.TablestoreIntf);
    step();
    if (Served & ccPrinter)
        CreatePrinterIntf(*state.PrinterVar);
    step();
    if (Served & ccRights)
        CreateRightsIntf(state.RightsIntf);
    step();
    if (Served & ccFormularyDesign)
        CreateFormularyDesignIntf(state.FormularyDesignIntf);
    step();
    if (Served & ccImportSetup)
        CreateImportSetupIntf(state.ImportSetupIntf);
    step();
}

void ConnectCoreIntfs() {
    TProgramState& state = programState();
    if (state.DataIntf)
        state.DataIntf->SetTablestore(state.TablestoreIntf.get());
    if (state.ImportSetupIntf)
        state.ImportSetupIntf->Init(state.ApplicationHandle, state.PrinterVar);
}

void ReleaseCoreIntfs() {
    TProgramState& state = programState();
    state.TablestoreIntf = nullptr;
    if (state.PrinterVar != nullptr) {
        state.PrinterVar->PrinterIntf = nullptr;
        delete state.PrinterVar;
        state.PrinterVar = nullptr;
    }
    state.DataIntf = nullptr;
    state.RightsIntf = nullptr;
    state.ImportSetupIntf = nullptr;
    state.FormularyDesignIntf = nullptr;
}

bool isAuthorized(int32_t Action) {
    const ComPtr<IRights_IT>& rights = programState().RightsIntf;
    return !rights || rights->IsAuthorize(Action);
}

bool isProfileSecurityActive() {
    const ComPtr<IRights_IT>& rights = programState().RightsIntf;
    return rights && rights->IsActivate();
}

} // namespace vantu
