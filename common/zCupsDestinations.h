#pragma once

#include <QList>
#include <QString>

// The system's printers are the destinations (queues) of the CUPS scheduler libcups is
// configured for (CUPS_SERVER, client.conf). The print engine and the printer administration
// read them here.
namespace vantu {

// One destination (queue) of the scheduler.
struct TCupsDestination {
    QString Name;
    QString MakeAndModel; // what the system calls the printer's driver
    QString DeviceUri;    // what the system calls its port
    QString Info;
    QString Location;
    bool IsDefault = false;
    bool IsShared = false;
};

// The destinations in the scheduler's order; instances ("name/instance") are left out.
QList<TCupsDestination> cupsDestinations();

} // namespace vantu
