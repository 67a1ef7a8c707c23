#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QMap>
#include <QObject>

#include <functional>

class QDBusServiceWatcher;

namespace vantu {

class TPrintServerObject;
class TPrinterVar;

// The automation service "com.morvisystems.Vantu" on the session bus: /PrintServer makes an
// automation object for each client that asks (Create) and frees it when that client asks
// (Release) or leaves the bus. The session bus belongs to the desktop user, so every client
// is that user.
class TPrintServerHost : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.morvisystems.Vantu.PrintServerFactory")

public:
    // The objects print with Printers, the program's shared printer holder.
    TPrintServerHost(TPrinterVar& Printers, QDBusConnection Connection, QObject* Parent = nullptr);
    ~TPrintServerHost() override;

    // Registers /PrintServer and takes the service name; false (with the reason in Error) when
    // the bus refuses either.
    bool Start(QString* Error = nullptr);
    int ObjectCount() const { return int(m_objects.size()); }
    // Gives the service name back to the bus before the program ends, so that the next client
    // has the bus start a program of its own instead of finding this one on its way out. The
    // calls the bus sent here before the name went are answered first; Ended runs after them,
    // unless one of them made an object or the name was taken back meanwhile: this program
    // then serves on under the name.
    void Withdraw(std::function<void()> Ended);
    // Takes the name back after Withdraw (a new client, or a start asking this program to
    // serve); false, with the reason in Error, when another program holds it now.
    bool Reclaim(QString* Error = nullptr);
    bool Withdrawn() const { return m_withdrawn; }

public slots:
    // A new automation object owned by the caller; its path.
    QDBusObjectPath Create();
    // Frees one of the caller's objects.
    void Release(const QDBusObjectPath& Object);

signals:
    // The last object was freed.
    void LastReleased();

private:
    void release(const QString& Path);
    void clientLeft(const QString& Client);

    TPrinterVar& m_printers;
    QDBusConnection m_connection;
    QDBusServiceWatcher* m_watcher;
    QMap<QString, TPrintServerObject*> m_objects; // by path
    quint64 m_next = 0;
    bool m_withdrawn = false;
};

} // namespace vantu
