#include "importservice/TFSInstall.h"

#include "common/zServiceUtils.h"
#include "importservice/TFSImportServiceDg.h"
#include "importsetup/TFJobsStorage.h"
#include "platform/path/Path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vantu::importservice {

namespace {

QString quoted(const QString& Path) {
    if (!Path.contains(u' ') && !Path.contains(u'"') && !Path.contains(u'\\'))
        return Path;
    QString escaped = Path;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

bool writeText(const QString& Path, const QString& Text, QString& Error) {
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QString why;
    if (!writeFileWhole(Path, Text.toUtf8(), &why)) {
        Error = QStringLiteral("\"%1\" cannot be written: %2").arg(Path, why);
        return false;
    }
    return true;
}

bool removeFile(const QString& Path, QString& Error) {
    if (QFileInfo::exists(Path) && !QFile::remove(Path)) {
        Error = QStringLiteral("\"%1\" cannot be removed.").arg(Path);
        return false;
    }
    return true;
}

} // namespace

QString activationFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/dbus-1/services/") + ServiceBusName(ImportServiceName) +
           QStringLiteral(".service");
}

QString unitFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/systemd/user/") + UnitName;
}

QString activationFileText(const QString& Program) {
    return QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2\nSystemdService=%3\n")
        .arg(ServiceBusName(ImportServiceName), quoted(Program), UnitName);
}

QString unitFileText(const QString& Program) {
    // No [Install] section: the service starts by hand, from the tray or through the bus. A
    // start that fails has logged why and ends: only a crash starts it again.
    return QStringLiteral("[Unit]\nDescription=Vantu text import service\n\n"
                          "[Service]\nType=dbus\nBusName=%1\nExecStart=%2\n"
                          "Restart=on-abnormal\n")
        .arg(ServiceBusName(ImportServiceName), quoted(Program));
}

bool Install(const QString& Program, QString& Error) {
    if (!writeText(activationFilePath(), activationFileText(Program), Error) ||
        !writeText(unitFilePath(), unitFileText(Program), Error))
        return false;
    // The folder where the import setup keeps the job file, as it publishes it itself.
    return importsetup::PublishJobFileFolder(Error);
}

bool Uninstall(QString& Error) {
    return removeFile(activationFilePath(), Error) && removeFile(unitFilePath(), Error);
}

} // namespace vantu::importservice
