#pragma once

#include "platform/com/Interface.h"

namespace vantu {

// The printer list of a printer object that lists the system's printers (the Windows printer
// object and the printer-native one). The object reads the system's printers when it starts and
// when asked here; GetPrinters answers that list, with the native printers of the moment, so
// that a list walked name by name stays one list.
class IPrinterList_It : public IInterface {
public:
    VANTU_INTERFACE(IPrinterList_It, IInterface, "{3B30FA4B-6AA9-45F9-B20C-72A046C655D0}");

    // Reads the system's printers again (added or removed since); the current printer stays
    // current. Nothing changes while a job runs.
    virtual void RefreshPrinters() = 0;
};

} // namespace vantu
