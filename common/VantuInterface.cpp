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

QString ApplicationDir;
QString ApplicationIniFile;
QString HelpFileName;
QString DlgDesktopIniFile;
QString SamplesDir;
QString ProductTitle = QStringLiteral("Vantu");
QString ProductWebAddress = QStringLiteral("https://www.morvi-systems.example");
QString PrintServicesHost;
WId ApplicationHandle = 0;

TPrinterVar* PrinterVar = nullptr;
ComPtr<IData_IT> DataIntf;
ComPtr<ITablestore_It> TablestoreIntf;
ComPtr<IRights_IT> RightsIntf;
ComPtr<IFormularyDesign> FormularyDesignIntf;
ComPtr<ITextFileJobs> ImportSetupIntf;

int OpenFileMessageId() {
    static const int id = QEvent::registerEventType();
    return id;
}

void InitApplicationPaths() {
    ApplicationDir = dataRoot() + QLatin1Char('/');
    ApplicationIniFile = ApplicationDir + QStringLiteral("Vantu.ini");
    HelpFileName = ApplicationDir + QStringLiteral("Vantu.hlp");
    DlgDesktopIniFile = ApplicationDir + QStringLiteral("DlgDesktop.Ini");
    // The sample folders are a folder of the data root, whatever its name.
    SamplesDir = ApplicationDir + QStringLiteral("Samples/");
}

void CreateCoreIntfs(const std::function<void()>& AdvanceProgress) {
    auto step = [&] {
        if (AdvanceProgress)
            AdvanceProgress();
    };
    // Creating the backup object completes a configuration restore an earlier run left
    // pending; the library is let go again at once.
    ComPtr<IBackupRestore_it> backup;
    GetBackupIntf(backup);
    ReleaseBackupIntf(backup);

    if (PrinterVar == nullptr)
        PrinterVar = new TPrinterVar;
    step();
    CreateDataIntf(DataIntf);
    step();
    CreateTablestoreIntf(TablestoreIntf);
    step();
    CreatePrinterIntf(*PrinterVar);
    step();
    CreateRightsIntf(RightsIntf);
    step();
    CreateFormularyDesignIntf(FormularyDesignIntf);
    step();
    CreateImportSetupIntf(ImportSetupIntf);
    step();
}

void ConnectCoreIntfs() {
    DataIntf->SetTablestore(TablestoreIntf.get());
    ImportSetupIntf->Init(ApplicationHandle, PrinterVar);
}

void ReleaseCoreIntfs() {
    TablestoreIntf = nullptr;
    if (PrinterVar != nullptr) {
        PrinterVar->PrinterIntf = nullptr;
        delete PrinterVar;
        PrinterVar = nullptr;
    }
    DataIntf = nullptr;
    RightsIntf = nullptr;
    ImportSetupIntf = nullptr;
    FormularyDesignIntf = nullptr;
}

} // namespace vantu
