#pragma once

// A stand-in for Vantu's automation server on a private session bus: the factory and one print
// server object, recording each call the service makes, in a thread of its own so that the
// service's blocking calls are answered.
#include "vantu/automation/dbus/PrintServerNames.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>

#include <csignal>

namespace vantu::testing {

class FakePrintServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.morvisystems.Vantu.PrintServer")
public:
    // Documents OpenDocument refuses as needing record fields.
    QSet<QString> RecordFieldDocuments;
    bool SmartPrintAnswer = true;
    // The printer list the server shows, set before the first call.
    QStringList Ports{QStringLiteral("Office"), QStringLiteral("Zebra")};
    // The caller is killed (SIGKILL) at this SmartPrint, counted from 1; 0 never.
    std::atomic<int> KillAt{0};

    // How the next EndDataSession goes, its records printed in each case: answered at once,
    // answered EndDelayMs later (a printer that takes its time), or the server leaves the bus
    // instead of answering, or right after answering.
    enum TEnd { EndAtOnce, EndLate, EndLeaving, EndThenLeave };
    std::atomic<int> NextEnd{EndAtOnce};
    std::atomic<int> EndDelayMs{5000};
    // Called in the server's thread as each EndDataSession arrives.
    std::function<void()> OnEndDataSession;
    // Leaves the bus; called in the server's thread (FakeAutomation sets it).
    std::function<void()> Leave;

    // The "Lot" values of the records whose data session ended, as a printer spooling at the
    // session's end would have printed them.
    QStringList committed() {
        QMutexLocker locker(&m_lock);
        return m_committed;
    }

    QStringList calls() {
        QMutexLocker locker(&m_lock);
        return m_calls;
    }
    void clearCalls() {
        QMutexLocker locker(&m_lock);
        m_calls.clear();
    }
    int count(const QString& Prefix) {
        QMutexLocker locker(&m_lock);
        int n = 0;
        for (const QString& call : m_calls)
            n += call.startsWith(Prefix);
        return n;
    }

    // A new client: what a client left behind (open documents, sessions) is gone, as the server
    // releases the objects of a client that leaves.
    void reset() {
        m_open.clear();
        QMutexLocker locker(&m_lock);
        m_pending.clear();
    }

public slots:
    void SetIsService(bool aValue) {
        record(QStringLiteral("SetIsService(%1)").arg(aValue ? "true" : "false"));
    }
    int PrinterPortsCount() { return int(Ports.size()); }
    QString PrinterPorts(int aIndex) { return Ports.value(aIndex); }
    bool OpenDocument(const QString& aDocName) {
        record(QStringLiteral("OpenDocument(%1)").arg(aDocName));
        m_serviceError = RecordFieldDocuments.contains(aDocName) ? 1 : 0;
        if (m_serviceError)
            return false;
        m_open.append(aDocName);
        return true;
    }
    int OpenDocumentsCount() { return int(m_open.size()); }
    void BeginDataSession(int aIndex) {
        record(QStringLiteral("BeginDataSession(%1)").arg(aIndex));
    }
    void SetActiveDocument(const QString& aValue) {
        m_active = aValue;
        record(QStringLiteral("SetActiveDocument(%1)").arg(aValue));
    }
    void SetPrinterPort(int aValue) { record(QStringLiteral("SetPrinterPort(%1)").arg(aValue)); }
    void SetPrintQuantity(int aValue) {
        record(QStringLiteral("SetPrintQuantity(%1)").arg(aValue));
    }
    bool SetDataValue(const QString& aDataName, const QString& aValue) {
        record(QStringLiteral("SetDataValue(%1,%2)").arg(aDataName, aValue));
        if (aDataName == QLatin1String("Lot"))
            m_lot = aValue;
        return true;
    }
    bool SmartPrint() {
        record(QStringLiteral("SmartPrint"));
        if (++m_prints == KillAt && calledFromDBus()) {
            const uint pid = connection().interface()->servicePid(message().service());
            if (pid > 0)
                ::kill(pid_t(pid), SIGKILL);
        }
        QMutexLocker locker(&m_lock);
        m_pending[m_active].append(m_lot);
        return SmartPrintAnswer;
    }
    int ServiceError() { return m_serviceError; }
    void EndDataSession() {
        record(QStringLiteral("EndDataSession"));
        if (OnEndDataSession)
            OnEndDataSession();
        {
            QMutexLocker locker(&m_lock);
            m_committed += m_pending.take(m_active);
        }
        const int mode = NextEnd.exchange(EndAtOnce);
        if (mode == EndLate) {
            setDelayedReply(true);
            QDBusConnection bus = connection();
            const QDBusMessage reply = message().createReply();
            QTimer::singleShot(EndDelayMs.load(), this,
                               [bus, reply]() mutable { bus.send(reply); });
        } else if (mode == EndLeaving || mode == EndThenLeave) {
            // Never answered: the bus tells the caller that the server left.
            if (mode == EndLeaving)
                setDelayedReply(true);
            QMetaObject::invokeMethod(
                this, [this] { Leave(); }, Qt::QueuedConnection);
        }
    }
    bool CloseDocument(const QString& aDocName) {
        record(QStringLiteral("CloseDocument(%1)").arg(aDocName));
        m_open.removeOne(aDocName);
        // A session that never ended printed nothing.
        QMutexLocker locker(&m_lock);
        m_pending.remove(aDocName);
        return true;
    }

private:
    void record(const QString& Call) {
        QMutexLocker locker(&m_lock);
        m_calls.append(Call);
    }

    QMutex m_lock;
    QStringList m_calls;
    QStringList m_open;
    int m_serviceError = 0;
    int m_prints = 0;
    QString m_active;
    QString m_lot;
    QHash<QString, QStringList> m_pending;
    QStringList m_committed;
};

class FakePrintServerFactory : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.morvisystems.Vantu.PrintServerFactory")
public:
    explicit FakePrintServerFactory(FakePrintServer& Server) : m_server(Server) {}
    int Released = 0;
    std::atomic<int> Created{0};

public slots:
    QDBusObjectPath Create() {
        m_server.reset();
        ++Created;
        return QDBusObjectPath(QStringLiteral("/PrintServer/1"));
    }
    void Release(const QDBusObjectPath&) { ++Released; }

private:
    FakePrintServer& m_server;
};

// The server on the bus at Address, in its own thread, from Start() until Stop().
class FakeAutomation {
public:
    explicit FakeAutomation(const QString& Address) : m_address(Address) {
        Server.Leave = [this] { leave(); };
        m_thread.start();
        Server.moveToThread(&m_thread);
        Factory.moveToThread(&m_thread);
    }
    ~FakeAutomation() {
        Stop();
        m_thread.quit();
        m_thread.wait();
    }

    bool Start() {
        bool ok = false;
        QMetaObject::invokeMethod(
            &Server,
            [&] {
                QDBusConnection bus = QDBusConnection::connectToBus(m_address, m_name);
                ok = bus.registerObject(PrintServerPath, &Factory,
                                        QDBusConnection::ExportAllSlots) &&
                     bus.registerObject(QStringLiteral("/PrintServer/1"), &Server,
                                        QDBusConnection::ExportAllSlots) &&
                     bus.registerService(PrintServerService);
            },
            Qt::BlockingQueuedConnection);
        return ok;
    }
    // Leaves the bus, as a server that ended.
    void Stop() {
        if (!m_thread.isRunning())
            return;
        QMetaObject::invokeMethod(
            &Server, [&] { leave(); }, Qt::BlockingQueuedConnection);
    }
    // Whether the server is on the bus.
    bool OnTheBus() {
        bool on = false;
        QMetaObject::invokeMethod(
            &Server, [&] { on = QDBusConnection(m_name).isConnected(); },
            Qt::BlockingQueuedConnection);
        return on;
    }

    FakePrintServer Server;
    FakePrintServerFactory Factory{Server};

private:
    // In the server's thread.
    void leave() {
        QDBusConnection bus(m_name);
        if (bus.isConnected()) {
            bus.unregisterService(PrintServerService);
            bus.unregisterObject(PrintServerPath);
            bus.unregisterObject(QStringLiteral("/PrintServer/1"));
        }
        QDBusConnection::disconnectFromBus(m_name);
        m_name = QStringLiteral("fake%1").arg(++m_generation);
    }

    QString m_address;
    QString m_name = QStringLiteral("fake0");
    int m_generation = 0;
    QThread m_thread;
};

} // namespace vantu::testing
