#pragma once

#include <QString>

// The pass-through queue of a port: a CUPS queue without a driver that hands printer
// commands to the port's device unchanged. One per port, named "VntNatDrv_" + the port; the
// print engine and the printer administration install it through this one code, over IPP,
// never through a command.
namespace vantu {

// "VntNatDrv_" + Port, each character outside [A-Za-z0-9_-] written "_".
QString genericTextPrinterName(const QString& Port);

class TGenericTextPrinter {
public:
    // A queue of that name sends to Port.
    bool IsPrinterInstalled(const QString& Port);
    // Adds the queue over IPP: device URI Port, info "Added by Vantu do not remove",
    // location "Morvi Systems", not shared, enabled and accepting jobs. The default printer
    // is left as it is. An installed queue is left alone. When CUPS refuses, its text is
    // shown and the answer is false.
    bool Install(const QString& Port);
};

} // namespace vantu
