/*
 * Runs the printer manager as a modal dialog.
 */
#include "vantu/shell/printers/MPrinterAdmin.h"

#include "vantu/shell/printers/MPrinterAdminHost.h"
#include "vantu/shell/printers/MPrinterMg_Dg.h"
#include "vantu/shell/printers/MSpooler.h"

namespace vantu {

void ShowPrinterManager(QWidget* Parent, TPrinterVar& Var) {
    // Declared before the dialog, so the host it refers to is destroyed after it.
    const auto host = PrinterVarHost(Var);
    TPrinterMg_Dg dialog(SystemSpooler(), *host, Parent);
    dialog.exec();
}

} // namespace vantu
