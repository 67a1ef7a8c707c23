// A second process printing on a native printer at the same time as a test: it prints Count
// counter labels from First on the printer Name of the data root it inherits (VANTU_HOME) and
// through the CUPS scheduler it inherits (CUPS_SERVER), then copies its command file to Copy.
//   native_print_child <printer> <first> <count> <copy>
#include "drivers/engine/testing/DriverJobFixture.h"
#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "vantu/automation/PrintElements.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <dlfcn.h>

using namespace vantu;
using namespace vantu::drvengine::testing;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5)
        return 2;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dataPath("child-config"));
    if (!dlopen(QFile::encodeName(programDir() + "/Data.so").constData(), RTLD_NOW) ||
        !dlopen(QFile::encodeName(programDir() + "/PrintEngine.so").constData(), RTLD_NOW) ||
        RegisterComServer(programDir() + "/PrintEngine.so") != S_OK)
        return 3;
    automation::RegisterPrintElementClasses();
    bool ok = false;
    {
        ComPtr<IPrinterNative_It> printer =
            InterfaceCast<IPrinterNative_It>(CreateComObject(CLASS_PrinterNative));
        printer->SetPrinterName(QString::fromLocal8Bit(argv[1]));
        TTestJob job;
        ok = runNativeDocument(
            *printer, job, counterLabels(QByteArray(argv[3]).toInt(), QByteArray(argv[2]).toInt()),
            QStringLiteral("Child"));
        if (!ok)
            fprintf(stderr, "native_print_child: the document failed\n");
        ok = ok && QFile::copy(job.CommandFile(), QString::fromLocal8Bit(argv[4]));
    }
    return ok ? 0 : 1;
}
