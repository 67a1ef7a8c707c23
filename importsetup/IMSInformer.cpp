/*
 * Builds the job file's path from the folder that JobFileFolder gives, has that folder published
 * with a failure merely logged, and refills the list of printers on request.
 */
#include "importsetup/IMSInformer.h"

#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zPrinterFonts.h"
#include "importsetup/TFJobsStorage.h"
#include "printengine/IPrinter_It.h"

namespace vantu::importsetup {

QString TInformer::GetProgramFolder() {
    return JobFileFolder();
}

QString TInformer::GetJobFileName() {
    return GetProgramFolder() + QString::fromLatin1(JobFileName);
}

void TInformer::PublishProgramFolder() {
    QString error;
    if (!PublishJobFileFolder(error))
        LogError(QStringLiteral("IMSInformer"), QStringLiteral("TInformer"),
                 QStringLiteral("PublishProgramFolder"), QStringLiteral("ExePath: ") + error,
                 nullptr, Continuable);
}

// Printers is cleared before the checks, so a missing printer interface leaves it empty instead of
// keeping the names of an earlier call.
void TInformer::LoadPrinters(TPrinterVar* PrinterVar) {
    Printers.clear();
    if (PrinterVar == nullptr || !PrinterVar->PrinterIntf)
        return;
    // Printers installed since the printer object read its list are offered as well.
    RefreshPrinterList(*PrinterVar);
    Printers = PrinterVar->PrinterIntf->GetPrinters();
}

} // namespace vantu::importsetup
