#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QtGui/qwindowdefs.h>

#include <cstdint>

namespace vantu::printengine {

// One entry of the printer list: the CUPS destination, its make-and-model standing for the
// driver and its device URI for the port.
struct TPrinterDevice {
    QString Driver;
    QString Device;
    QString Port;
};

// The settings of the current printer that a job starts from (the system's device mode).
struct TDeviceMode {
    int32_t Copies = 1;
    QSizeF paperMm{210, 297};
    int32_t Dpi = 300;
    bool Color = false;
    bool Duplex = false;
};

// The dialogs of the printer wrapper, replaceable so tests (and unattended runs) answer them.
class IPrinterDialogs {
public:
    virtual ~IPrinterDialogs() = default;
    // The printer's properties on Mode; Mode changes when the user confirms.
    virtual void PropertiesDialog(const TPrinterDevice& Device, TDeviceMode& Mode, WId Owner) = 0;
    // The print setup: another printer of Printers (Device.Device) and its settings; false
    // when cancelled, leaving both as they were.
    virtual bool SetupDialog(const QStringList& Printers, TPrinterDevice& Device, TDeviceMode& Mode,
                             WId Owner) = 0;
};

// Qt's print dialogs; with nobody in front of the screen they show nothing and change nothing.
IPrinterDialogs& qtPrinterDialogs();

} // namespace vantu::printengine
