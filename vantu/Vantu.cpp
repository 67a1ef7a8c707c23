// The program entry of Vantu.
#include "platform/com/ComServer.h"
#include "vantu/VantuProgram.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Morvi Systems"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantu"));
    return vantu::RunVantu(QCoreApplication::arguments().mid(1));
}

VANTU_PROGRAM_CLASS_TABLE_EXPORT()
