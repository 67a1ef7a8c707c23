#pragma once

class QWidget;

// The printer administration command's dialog.
namespace vantu {

class TPrinterVar;

// Shows the printer manager "Printers" modally over Parent, on the system's spooler and the
// program's printer holder. The caller refills its printer list afterwards.
void ShowPrinterManager(QWidget* Parent, TPrinterVar& Var);

} // namespace vantu
