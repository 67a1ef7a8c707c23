/*
 * Publishes the print server on the bus and gives each client objects of its own, each under its
 * own path. Start registers the host and then the service name; Create adds an object to
 * m_objects, and Release or the departure of its client takes it out again. LastReleased is
 * emitted when the map becomes empty. Withdraw gives up the name, and Create takes it back through
 * Reclaim if a client still asks for an object.
 */
#include "vantu/automation/dbus/PrintServerHost.h"

#include "vantu/automation/dbus/PrintServerNames.h"
#include "vantu/automation/dbus/PrintServerObject.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <exception>

namespace vantu {

TPrintServerHost::TPrintServerHost(TPrinterVar& Printers, QDBusConnection Connection,
                                   QObject* Parent)
    : QObject(Parent), m_printers(Printers), m_connection(Connection),
      m_watcher(new QDBusServiceWatcher(this)) {
    m_watcher->setConnection(m_connection);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            &TPrintServerHost::clientLeft);
}

TPrintServerHost::~TPrintServerHost() {
    // The paths leave the bus before the objects are deleted, so no call can reach a deleted
    // object.
    for (const QString& path : m_objects.keys())
        m_connection.unregisterObject(path);
    qDeleteAll(m_objects);
}

bool TPrintServerHost::Start(QString* Error) {
    if (!m_connection.isConnected()) {
        if (Error)
            *Error = QStringLiteral("No session bus.");
        return false;
    }
    // The path is registered before the name, because clients can call as soon as the name is on
    // the bus. If the name is refused, the path is taken back.
    if (!m_connection.registerObject(PrintServerPath, this, QDBusConnection::ExportAllSlots)) {
        if (Error)
            *Error = m_connection.lastError().message();
        return false;
    }
    if (!m_connection.registerService(PrintServerService)) {
        if (Error)
            *Error = m_connection.lastError().message();
        m_connection.unregisterObject(PrintServerPath);
        return false;
    }
    return true;
}

void TPrintServerHost::Withdraw(std::function<void()> Ended) {
    if (m_withdrawn)
        return;
    m_connection.unregisterService(PrintServerService);
    m_withdrawn = true;
    // The bus answered the release after every call it had sent here; those calls are queued
    // for this thread before this check.
    QMetaObject::invokeMethod(
        this,
        [this, Ended = std::move(Ended)] {
            // Checked again when the queued call runs: a Create handled in the meantime may have
            // reclaimed the name or left an object in use, and then Ended is not called.
            if (m_withdrawn && m_objects.isEmpty() && Ended)
                Ended();
        },
        Qt::QueuedConnection);
}

bool TPrintServerHost::Reclaim(QString* Error) {
    // Without a preceding Withdraw the name needs no reclaiming, so this succeeds at once.
    if (!m_withdrawn)
        return true;
    if (!m_connection.registerService(PrintServerService)) {
        // A name another program holds now is no error of the bus.
        if (Error)
            *Error =
                m_connection.lastError().isValid()
                    ? m_connection.lastError().message()
                    : QStringLiteral("another program holds the name ") + PrintServerService + u'.';
        return false;
    }
    m_withdrawn = false;
    return true;
}

QDBusObjectPath TPrintServerHost::Create() {
    // A client the bus sent here while the name went: its next calls name the service, so this
    // program takes the name back to answer them.
    if (QString error; !Reclaim(&error)) {
        if (calledFromDBus())
            sendErrorReply(PrintServerError,
                           QStringLiteral("The service is ending and cannot take an object: ") +
                               error);
        return QDBusObjectPath();
    }
    // A call from inside the program has no bus client, so the owner stays empty and no watch is
    // set; such an object lives until Release or the end of the host.
    const QString owner = calledFromDBus() ? message().service() : QString();
    // The counter only goes up, so the path of a released object is not given to a later one.
    const QString path = PrintServerPath + QStringLiteral("/Object%1").arg(++m_next);
    TPrintServerObject* object = nullptr;
    try {
        object = new TPrintServerObject(m_printers, owner, this);
    } catch (const std::exception& e) {
        if (calledFromDBus())
            sendErrorReply(PrintServerError, QString::fromUtf8(e.what()));
        return QDBusObjectPath();
    }
    if (!m_connection.registerObject(path, object, QDBusConnection::ExportAllSlots)) {
        delete object;
        if (calledFromDBus())
            sendErrorReply(PrintServerError, QStringLiteral("The object cannot be published."));
        return QDBusObjectPath();
    }
    m_objects.insert(path, object);
    if (!owner.isEmpty())
        m_watcher->addWatchedService(owner);
    return QDBusObjectPath(path);
}

void TPrintServerHost::Release(const QDBusObjectPath& Object) {
    const QString path = Object.path();
    TPrintServerObject* object = m_objects.value(path);
    // A client asking for another client's object gets the same answer as for an unknown path.
    // Calls from inside the program may release any object.
    if (object == nullptr || (calledFromDBus() && object->Owner() != message().service())) {
        if (calledFromDBus())
            sendErrorReply(PrintServerError, QStringLiteral("No such object of this client."));
        return;
    }
    release(path);
}

void TPrintServerHost::release(const QString& Path) {
    // Taken out of the map first, so the search below sees only the owner's other objects.
    TPrintServerObject* object = m_objects.take(Path);
    if (object == nullptr)
        return;
    m_connection.unregisterObject(Path);
    const QString owner = object->Owner();
    // Deleted once the call that may run on it has returned.
    object->deleteLater();
    bool ownerHasMore = false;
    for (const TPrintServerObject* other : std::as_const(m_objects))
        ownerHasMore = ownerHasMore || other->Owner() == owner;
    // The owner stays watched while it has other objects here; otherwise its departure would leave
    // them behind.
    if (!ownerHasMore && !owner.isEmpty())
        m_watcher->removeWatchedService(owner);
    if (m_objects.isEmpty())
        emit LastReleased();
}

void TPrintServerHost::clientLeft(const QString& Client) {
    // keys() returns a copy of the paths, which lets release remove entries during the loop.
    for (const QString& path : m_objects.keys())
        if (m_objects.value(path)->Owner() == Client)
            release(path);
}

} // namespace vantu
