#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace vantu {

class TPrinterVar;

// What the printer administration asks of the program's printer object.
class IPrinterAdminHost {
public:
    virtual ~IPrinterAdminHost() = default;
    // The printer object lists its printers again (a printer was added).
    virtual void RebuildPrinterList() = 0;
    // Makes Name the current printer when the printer object knows it, then opens the
    // current printer's properties.
    virtual void ShowProperties(const QString& Name, QWidget* Parent) = 0;
};

// The program's printer holder as that host.
std::unique_ptr<IPrinterAdminHost> PrinterVarHost(TPrinterVar& Var);

} // namespace vantu
