#include "common/zServiceUtils.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace vantu {

namespace {

// Long enough for a service to stop its pollers; a service that takes longer is no answer.
constexpr int ControlTimeoutMs = 10000;

QDBusMessage control(const QString& Name, const QString& Member, QDBusConnection bus) {
    if (!bus.isConnected())
        return {};
    const QDBusMessage call = QDBusMessage::createMethodCall(
        ServiceBusName(Name), ServiceObjectPath, ServiceBusName(Name), Member);
    return bus.call(call, QDBus::Block, ControlTimeoutMs);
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

void StartServiceByName(const QString& Name, const QDBusConnection& Bus) {
    QDBusConnection bus = Bus;
    if (bus.isConnected())
        bus.interface()->startService(ServiceBusName(Name));
}

void StopServiceByName(const QString& Name, const QDBusConnection& Bus) {
    controlRunning(Name, QStringLiteral("Stop"), Bus);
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
