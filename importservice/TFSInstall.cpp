#include "importservice/TFSInstall.h"

#include "common/zBusActivation.h"
#include "common/zServiceUtils.h"
#include "importservice/TFSImportServiceDg.h"
#include "importsetup/TFJobsStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vantu::importservice {

namespace {

// Vantu lies beside the service in the program folder.
QString vantuProgramPath(const QString& Program) {
    return QFileInfo(Program).absoluteDir().filePath(QStringLiteral("Vantu"));
}

} // namespace

QString activationFilePath() {
    return UserActivationFilePath(ServiceBusName(ImportServiceName));
}

QString unitFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/systemd/user/") + UnitName;
}

QString activationFileText(const QString& Program) {
    return ActivationFileText(ServiceBusName(ImportServiceName), Program, {}, UnitName);
}

QString unitFileText(const QString& Program) {
    // No [Install] section: the service starts by hand, from the tray or through the bus. A
    // start that fails has logged why and ends: only a crash starts it again.
    return QStringLiteral("[Unit]\nDescription=Vantu text import service\n\n"
                          "[Service]\nType=dbus\nBusName=%1\nExecStart=%2\n"
                          "Restart=on-abnormal\n")
        .arg(ServiceBusName(ImportServiceName), QuotedForExec(Program));
}

bool Install(const QString& Program, QString& Error) {
    // The service prints through Vantu, which the bus of a desktop session starts only from an
    // activation file of the user's.
    if (!WriteUserActivationFile(ServiceBusName(ImportServiceName), activationFileText(Program),
                                 Error) ||
        !WriteTextWhole(unitFilePath(), unitFileText(Program), Error) ||
        !InstallAutomationActivation(vantuProgramPath(Program), Error))
        return false;
    // The folder where the import setup keeps the job file, as it publishes it itself.
    return importsetup::PublishJobFileFolder(Error);
}

bool Uninstall(QString& Error) {
    return RemoveUserActivationFile(ServiceBusName(ImportServiceName), Error) &&
           RemoveFileIfThere(unitFilePath(), Error) && UninstallAutomationActivation(Error);
}

} // namespace vantu::importservice
