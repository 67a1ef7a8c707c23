// The program entry of Vantu.
//   Vantu [document...]        the designer, with the documents given
//   Vantu --automation         serves the automation object, hidden
//   Vantu --install            writes Vantu's activation file into this user's "dbus-1/services",
//                              so that the session bus starts it for the automation clients
//   Vantu --uninstall          removes that file
#include "common/zBusActivation.h"
#include "platform/com/ComServer.h"
#include "vantu/VantuProgram.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const bool install = qstrcmp(argv[i], "--install") == 0;
        if (!install && qstrcmp(argv[i], "--uninstall") != 0)
            continue;
        QCoreApplication application(argc, argv);
        QString error;
        const bool ok =
            install
                ? vantu::InstallAutomationActivation(QCoreApplication::applicationFilePath(), error)
                : vantu::UninstallAutomationActivation(error);
        if (!ok) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("%s\n", install ? "Vantu is installed for the session bus."
                                    : "Vantu is uninstalled from the session bus.");
        return 0;
    }
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Morvi Systems"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantu"));
    return vantu::RunVantu(QCoreApplication::arguments().mid(1));
}

VANTU_PROGRAM_CLASS_TABLE_EXPORT()
