#include "importsetup/IMSInformer.h"

#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zRegistry.h"
#include "importsetup/TFJobsStorage.h"
#include "platform/path/Path.h"
#include "printengine/IPrinter_It.h"

namespace vantu::importsetup {

QString TInformer::GetProgramFolder() {
    QString folder = dataRoot();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString TInformer::GetJobFileName() {
    return GetProgramFolder() + QString::fromLatin1(JobFileName);
}

void TInformer::PublishProgramFolder() {
    try {
        TZRegistry registry;
        if (registry.OpenKey(QStringLiteral("\\Software\\Morvi Systems\\Vantu\\Params"), true))
            registry.WriteString(QStringLiteral("ExePath"), GetProgramFolder());
    } catch (const std::exception& e) {
        LogError(QStringLiteral("IMSInformer"), QStringLiteral("TInformer"),
                 QStringLiteral("PublishProgramFolder"), QStringLiteral("ExePath"), &e,
                 Continuable);
    }
}

void TInformer::LoadPrinters(TPrinterVar* PrinterVar) {
    Printers.clear();
    if (PrinterVar != nullptr && PrinterVar->PrinterIntf)
        Printers = PrinterVar->PrinterIntf->GetPrinters();
}

} // namespace vantu::importsetup
