/*
 * Runs Qt's page setup and print dialogs on a temporary QPrinter. The device and mode are loaded
 * into it, the user edits it, and the values are read back only after acceptance.
 */
#include "printengine/PrinterDialogs.h"

#include "platform/ui/InteractiveMessageService.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <QWindow>

namespace vantu::printengine {

namespace {

void loadPrinter(QPrinter& Printer, const TPrinterDevice& Device, const TDeviceMode& Mode) {
    Printer.setPrinterName(Device.Device);
    Printer.setCopyCount(Mode.Copies);
    Printer.setPageSize(QPageSize(Mode.paperMm, QPageSize::Millimeter));
    Printer.setColorMode(Mode.Color ? QPrinter::Color : QPrinter::GrayScale);
    Printer.setDuplex(Mode.Duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
}

// Mode.Dpi is neither loaded nor read back, so it keeps its value even when the printer changes.
void readPrinter(const QPrinter& Printer, TPrinterDevice& Device, TDeviceMode& Mode) {
    // Driver and port describe the old printer: another choice clears both and keeps just the new
    // name, while the same printer keeps all three.
    if (Printer.printerName() != Device.Device)
        Device = TPrinterDevice{QString(), Printer.printerName(), QString()};
    Mode.Copies = Printer.copyCount();
    // The full sheet with its margins, turned by the orientation: landscape A4 gives 297 x 210.
    Mode.paperMm = Printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    Mode.Color = Printer.colorMode() == QPrinter::Color;
    // Either binding edge reads as true, and loadPrinter hands it back as DuplexAuto.
    Mode.Duplex = Printer.duplex() != QPrinter::DuplexNone;
}

// The dialog sits over the owner window when there is one of this process.
QWidget* ownerWidget(WId Owner) {
    if (Owner == 0)
        return nullptr;
    return QWidget::find(Owner);
}

class TQtPrinterDialogs : public IPrinterDialogs {
public:
    void PropertiesDialog(const TPrinterDevice& Device, TDeviceMode& Mode, WId Owner) override {
        if (!hasScreenForPeople())
            return;
        QPrinter printer(QPrinter::HighResolution);
        // The read-back goes into this copy, so of the user's changes only those in Mode reach the
        // caller.
        TPrinterDevice device = Device;
        loadPrinter(printer, device, Mode);
        QPageSetupDialog dialog(&printer, ownerWidget(Owner));
        if (dialog.exec() == QDialog::Accepted)
            readPrinter(printer, device, Mode);
    }

    bool SetupDialog(const QStringList&, TPrinterDevice& Device, TDeviceMode& Mode,
                     WId Owner) override {
        if (!hasScreenForPeople())
            return false;
        QPrinter printer(QPrinter::HighResolution);
        loadPrinter(printer, Device, Mode);
        QPrintDialog dialog(&printer, ownerWidget(Owner));
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        readPrinter(printer, Device, Mode);
        return true;
    }
};

} // namespace

// Built on the first call and shared by later callers.
IPrinterDialogs& qtPrinterDialogs() {
    static TQtPrinterDialogs dialogs;
    return dialogs;
}

} // namespace vantu::printengine
