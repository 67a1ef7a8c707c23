#pragma once

#include <QString>

// The pass-through printer of a port: a CUPS queue without a driver that hands the native
// printers' command streams to the port's device unchanged. One per port, named "VntNatDrv_"
// + the port. The printer administration and the print engine install it through this code
// only, over IPP, never through a command.
namespace vantu {

// "VntNatDrv_" + Port, each character outside [A-Za-z0-9_-] written "_".
QString GenericTextPrinterName(const QString& Port);

// Whether a destination is the pass-through printer of its own port.
bool IsGenericTextPrinter(const QString& Name, const QString& DeviceUri);

class TGenericTextPrinter {
public:
    // The pass-through printer of Port exists: a destination of its name sends to Port.
    bool PrinterExists(const QString& Port);
    // Adds the pass-through printer of Port: device URI Port, info "Added by Vantu do not
    // remove", location "Morvi Systems", not shared, enabled and accepting jobs; the default
    // printer stays as it is. One that exists is left alone. When CUPS refuses, its own text is
    // shown through the message service and the answer is false.
    bool InstallPrinter(const QString& Port);
};

} // namespace vantu
