#pragma once

#include <QDBusConnection>
#include <QString>

#include <cstdint>

// Control of the system's services on the session bus, for the tray controller and the
// modules that start and stop the import service. A service "Name" owns the bus name
// "com.morvisystems.<Name>" and serves "Stop", "Pause", "Continue" and "State" at "/Service".
// Every call does nothing when the bus or the service cannot be reached. On a thread that runs
// events a call waits for its answer with the thread's other events running (what the user
// does waits), so that a service calling the caller back meanwhile is answered.
namespace vantu {

// The states a service reports.
enum TServiceState : int32_t {
    ssUnknown = 0, // not installed, or no answer
    ssStopped = 1,
    ssStartPending = 2,
    ssStopPending = 3,
    ssRunning = 4,
    ssContinuePending = 5,
    ssPausePending = 6,
    ssPaused = 7
};

QString ServiceBusName(const QString& Name);
inline const QString ServiceObjectPath = QStringLiteral("/Service");

// The unattended text import, which the tray controller and the printing-services module
// start and stop.
inline const QString ImportServiceName = QStringLiteral("VantuImportService");

// What a start or a stop came to. A service that is not installed (the bus knows no such
// service, or its program is missing) is no failure: the caller says nothing.
enum TServiceControl : uint8_t { scDone, scNotInstalled, scFailed };
struct TServiceControlResult {
    TServiceControl Status = scDone;
    // The bus's or the service's own words, on a failure.
    QString Error;
};

// Starts the service through the bus's activation; a running service is left as it is.
TServiceControlResult
StartServiceByName(const QString& Name, const QDBusConnection& Bus = QDBusConnection::sessionBus());
// Stops the running service; one that does not run is left as it is.
TServiceControlResult StopServiceByName(const QString& Name,
                                        const QDBusConnection& Bus = QDBusConnection::sessionBus());
void PauseServiceByName(const QString& Name,
                        const QDBusConnection& Bus = QDBusConnection::sessionBus());
void ContinueServiceByName(const QString& Name,
                           const QDBusConnection& Bus = QDBusConnection::sessionBus());
// The running service's state; ssStopped when it does not run but the bus can start it,
// ssUnknown when it is not installed.
int32_t GetServiceState(const QString& Name,
                        const QDBusConnection& Bus = QDBusConnection::sessionBus());

} // namespace vantu
