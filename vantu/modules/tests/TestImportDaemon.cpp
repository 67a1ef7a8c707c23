// A stand-in for the import service as the bus starts it: it takes the service's bus name and
// serves Stop and State at "/Service". "--fail" ends at once with a failure, as a service that
// cannot start; "--refuse-stop" answers the first Stop with an error; "--automation" first asks
// the automation server for an object, as the service does while it starts, and fails when no
// answer comes.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QObject>

#include <cstdio>

namespace {

class TService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.morvisystems.VantuImportService")
public:
    explicit TService(bool RefuseStop) : m_refuseStop(RefuseStop) {}

public slots:
    Q_SCRIPTABLE void Stop() {
        if (m_refuseStop) {
            m_refuseStop = false;
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Stop refused"));
            return;
        }
        QCoreApplication::quit();
    }
    Q_SCRIPTABLE int State() { return 4; }

private:
    bool m_refuseStop;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--fail")))
        return 3;
    TService service(args.contains(QStringLiteral("--refuse-stop")));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (args.contains(QStringLiteral("--automation"))) {
        const QDBusMessage reply =
            bus.call(QDBusMessage::createMethodCall(
                         QStringLiteral("com.morvisystems.Vantu"), QStringLiteral("/PrintServer"),
                         QStringLiteral("com.morvisystems.Vantu.PrintServerFactory"),
                         QStringLiteral("Create")),
                     QDBus::Block, 10000);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            std::fprintf(stderr, "%s\n", qPrintable(reply.errorMessage()));
            return 7;
        }
    }
    if (!bus.registerObject(QStringLiteral("/Service"), &service,
                            QDBusConnection::ExportScriptableSlots) ||
        !bus.registerService(QStringLiteral("com.morvisystems.VantuImportService"))) {
        std::fprintf(stderr, "%s\n", qPrintable(bus.lastError().message()));
        return 2;
    }
    return app.exec();
}

#include "TestImportDaemon.moc"
