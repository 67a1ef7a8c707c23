// The text import service: prints the text files that arrive in the folders of the active
// import jobs through Vantu's automation server. Started by the session bus (or systemd),
// controlled through "com.morvisystems.VantuImportService"; SIGTERM stops it.
//   ImportService                      runs the service
//   ImportService --install [--silent] installs it for this user
//   ImportService --uninstall [--silent]

#include "common/zErrorMg.h"
#include "common/zInit.h"
#include "common/zServiceUtils.h"
#include "importservice/TFSErrorMg.h"
#include "importservice/TFSImportServiceDg.h"
#include "importservice/TFSInstall.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

using namespace vantu;
using namespace vantu::importservice;

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

int install(const QStringList& Arguments) {
    const bool silent = Arguments.contains(QStringLiteral("--silent"));
    QString error;
    const bool installing = Arguments.contains(QStringLiteral("--install"));
    const bool ok =
        installing ? Install(QCoreApplication::applicationFilePath(), error) : Uninstall(error);
    if (!ok) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (!silent)
        std::printf("%s\n", installing ? "The import service is installed."
                                       : "The import service is uninstalled.");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ImportService"));
    QCoreApplication::setOrganizationName(QStringLiteral("Morvi Systems"));
    const QStringList arguments = app.arguments();
    if (arguments.contains(QStringLiteral("--install")) ||
        arguments.contains(QStringLiteral("--uninstall")))
        return install(arguments);
    InstallErrorLogSink();
    // The log speaks the interface language; the French texts are the service's own.
    std::unique_ptr<TDictionary> dictionary;
    if (InterfaceLanguage() != 1)
        dictionary =
            InitLanguage(QStringLiteral("AllVantu.mld"), QStringLiteral("ImportServiceDico"));

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return 1;
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);

    QDBusConnection bus = QDBusConnection::sessionBus();
    TVantuImportService service(bus);
    bool started = false;
    service.ServiceStart(started);
    if (!started)
        return 1;
    QObject::connect(&service, &TVantuImportService::StopRequested, &app, &QCoreApplication::quit);
    const QString name = ServiceBusName(ImportServiceName);
    if (!bus.registerObject(ServiceObjectPath, &service, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(name)) {
        LogError(QStringLiteral("ImportService"), QStringLiteral("TVantuImportService"),
                 QStringLiteral("ServiceStart"),
                 QStringLiteral("The name \"%1\" cannot be taken on the session bus.").arg(name),
                 nullptr, Continuable);
        return 1;
    }
    const int result = app.exec();
    // The name goes last, so that a service gone from the bus has ended its work.
    bool stopped = false;
    service.ServiceStop(stopped);
    bus.unregisterService(name);
    return result;
}
