#include "common/zServiceUtils.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QEventLoop>

namespace vantu {

namespace {

// Long enough for a service to stop its pollers; a service that takes longer is no answer.
constexpr int ControlTimeoutMs = 10000;
// As long as the bus lets a service take to start.
constexpr int StartTimeoutMs = 120000;

// The reply of Call. A thread that runs events keeps running them while it waits: the service
// may call the caller meanwhile, as the import service prints through the program that starts
// it. What the user does is left for after.
QDBusMessage callWaiting(QDBusConnection bus, const QDBusMessage& Call, int TimeoutMs) {
    QDBusPendingCall pending = bus.asyncCall(Call, TimeoutMs);
    if (QCoreApplication::instance() && QAbstractEventDispatcher::instance()) {
        QDBusPendingCallWatcher watcher(pending);
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        if (!pending.isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    pending.waitForFinished();
    return pending.reply();
}

QDBusMessage control(const QString& Name, const QString& Member, QDBusConnection bus) {
    if (!bus.isConnected())
        return {};
    const QDBusMessage call = QDBusMessage::createMethodCall(
        ServiceBusName(Name), ServiceObjectPath, ServiceBusName(Name), Member);
    return callWaiting(bus, call, ControlTimeoutMs);
}

// A control for a service that runs; nothing starts it.
void controlRunning(const QString& Name, const QString& Member, QDBusConnection bus) {
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(ServiceBusName(Name)))
        return;
    control(Name, Member, bus);
}

} // namespace

QString ServiceBusName(const QString& Name) {
    return QStringLiteral("com.morvisystems.") + Name;
}

TServiceControlResult StartServiceByName(const QString& Name, const QDBusConnection& Bus) {
    QDBusConnection bus = Bus;
    if (!bus.isConnected())
        return {scFailed, bus.lastError().isValid() ? bus.lastError().message()
                                                    : QStringLiteral("No session bus")};
    QDBusMessage start = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("StartServiceByName"));
    start << ServiceBusName(Name) << uint(0);
    const QDBusMessage reply = callWaiting(bus, start, StartTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return {};
    // No service file, or a service file whose program is not there.
    const QString error = reply.errorName();
    if (error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        error == QLatin1String("org.freedesktop.DBus.Error.Spawn.ExecFailed") ||
        error == QLatin1String("org.freedesktop.DBus.Error.Spawn.FileInvalid"))
        return {scNotInstalled, {}};
    return {scFailed, reply.errorMessage()};
}

TServiceControlResult StopServiceByName(const QString& Name, const QDBusConnection& Bus) {
    QDBusConnection bus = Bus;
    if (!bus.isConnected())
        return {scFailed, bus.lastError().isValid() ? bus.lastError().message()
                                                    : QStringLiteral("No session bus")};
    if (!bus.interface()->isServiceRegistered(ServiceBusName(Name)))
        return {};
    const QDBusMessage reply = control(Name, QStringLiteral("Stop"), bus);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return {scFailed, reply.errorMessage()};
    return {};
}

void PauseServiceByName(const QString& Name, const QDBusConnection& Bus) {
    controlRunning(Name, QStringLiteral("Pause"), Bus);
}

void ContinueServiceByName(const QString& Name, const QDBusConnection& Bus) {
    controlRunning(Name, QStringLiteral("Continue"), Bus);
}

int32_t GetServiceState(const QString& Name, const QDBusConnection& Bus) {
    QDBusConnection bus = Bus;
    if (!bus.isConnected())
        return ssUnknown;
    const QString busName = ServiceBusName(Name);
    if (bus.interface()->isServiceRegistered(busName)) {
        const QDBusMessage reply = control(Name, QStringLiteral("State"), bus);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            return reply.arguments().constFirst().toInt();
        return ssUnknown;
    }
    const QDBusMessage names = bus.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListActivatableNames")));
    if (names.type() == QDBusMessage::ReplyMessage && !names.arguments().isEmpty() &&
        names.arguments().constFirst().toStringList().contains(busName))
        return ssStopped;
    return ssUnknown;
}

} // namespace vantu
