#pragma once

#include <QList>
#include <QString>

// The printers of the system are the destinations (queues) of the CUPS scheduler that libcups
// is configured for (CUPS_SERVER, client.conf).
namespace vantu {

struct TCupsDestination {
    QString Name;
    QString DeviceUri; // what the system calls the printer's port
    QString MakeAndModel;
    QString Info;
    QString Location;
    bool IsDefault = false;
    bool IsShared = false;
};

// The destinations in the scheduler's order; instances ("name/instance") are left out.
QList<TCupsDestination> CupsDestinations();

} // namespace vantu
