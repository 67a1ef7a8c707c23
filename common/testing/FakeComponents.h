#pragma once

// What the fake component classes of the libraries not built yet record, and the printers
// they pretend to see. The test library CommonTestComponents exports its one instance.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QtGui/qwindowdefs.h>

namespace vantu {
class ITablestore_It;
class TPrinterVar;
} // namespace vantu

struct TFakeComponentState {
    // Class names in creation order, and objects alive.
    QStringList Created;
    int LiveObjects = 0;
    // IData_IT.SetTablestore's argument.
    vantu::ITablestore_It* DataTablestore = nullptr;
    // How often a printer object was asked for its printers (the import setup asks at Init).
    int PrinterListCalls = 0;

    // The printers every printer object knows; the native ones are driven by a driver.
    QStringList Printers;
    QStringList NativePrinters;
    QPoint WindowsResolution{600, 600};
    QPoint NativeResolution{203, 203};
    QStringList PrinterFonts;      // the printer's own fonts
    QStringList PrinterFontStyles; // style lines for a printer font
    QStringList PrinterFontSizes;
    int FontNamesCalls = 0;
    bool LastSizesTrueType = false;
    QStringList PrinterCalls; // "<object id> <call>"

    void reset() { *this = TFakeComponentState(); }
};

using TFakeComponentStateProc = TFakeComponentState* (*)();
inline constexpr const char* FakeComponentStateExport = "FakeComponentState";
