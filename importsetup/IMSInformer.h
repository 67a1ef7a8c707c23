#pragma once

#include <QString>
#include <QStringList>

namespace vantu {
class TPrinterVar;
}

// Where the import setup keeps its job file, and the printers its dialogs offer.
namespace vantu::importsetup {

class TInformer {
public:
    // The program's data root with a trailing slash: the job file lies there, and the import
    // service finds it through "Params" "ExePath".
    static QString GetProgramFolder();
    static QString GetJobFileName();
    // Writes the program folder to "Params" "ExePath", so the import service reads the same
    // job file; a registry that cannot be written is logged.
    static void PublishProgramFolder();

    // Refills Printers from the printer interface held by PrinterVar, in its order; none
    // without a printer interface.
    void LoadPrinters(TPrinterVar* PrinterVar);

    QStringList Printers;
};

} // namespace vantu::importsetup
