// The automation service on the session bus for the tests, until the program serves it: the
// print engine with the fake collaborators of the print-job tests, printing on the printer
// named on the command line. Arguments: the folder of its class registry, the printer. Prints
// "ready" once the service is on the bus, and ends when its last object is freed.
#include "common/IniFileInterface.h"
#include "common/VantuInterface.h"
#include "printengine/IPrinter_It.h"
#include "printengine/testing/PrintJobFixture.h"
#include "vantu/automation/dbus/PrintServerHost.h"

#include <QApplication>
#include <QSettings>
#include <cstdio>

using namespace vantu;

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: print_server_test_host <registry folder> <printer>\n");
        return 2;
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, arguments[1]);
    void* data = nullptr;
    vantu::testing::TPrintJobFakeState* state = vantu::testing::loadPrintEngine(data);
    if (state == nullptr) {
        std::fprintf(stderr, "the print engine or its fakes cannot be loaded\n");
        return 2;
    }
    // The documents have one input field, and each label shows its value.
    state->DataFields = QStringList{"Code"};
    state->FieldValues = QStringList{"START"};
    state->FieldLabels = true;
    state->FormatName = QStringLiteral("Ten");

    TPrinterVar printers;
    printers.PrinterIntf = InterfaceCast<IPrinter_ItGe>(CreateComObject(CLASS_Printer));
    if (!printers.PrinterIntf) {
        std::fprintf(stderr, "no printer object\n");
        return 2;
    }
    printers.PrinterIntf->SetPrinterName(arguments[2]);
    int result = 0;
    {
        TPrintServerHost host(printers, QDBusConnection::sessionBus());
        QString error;
        if (!host.Start(&error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 3;
        }
        QObject::connect(&host, &TPrintServerHost::LastReleased, &application,
                         &QCoreApplication::quit, Qt::QueuedConnection);
        std::printf("ready\n");
        std::fflush(stdout);
        result = application.exec();
    }
    printers.PrinterIntf = nullptr;
    FinalizeIniFileInterface();
    return result;
}
