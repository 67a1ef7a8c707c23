#include "common/zBusActivation.h"

#include "platform/path/Path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vantu {

namespace {

const QString AutomationBusName = QStringLiteral("com.morvisystems.Vantu");

} // namespace

// The bus splits its command line at blanks and takes quotes and backslashes as a shell does.
QString QuotedForExec(const QString& Path) {
    if (!Path.contains(u' ') && !Path.contains(u'"') && !Path.contains(u'\\') &&
        !Path.contains(u'\''))
        return Path;
    QString escaped = Path;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

bool WriteTextWhole(const QString& Path, const QString& Text, QString& Error) {
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QString why;
    if (!writeFileWhole(Path, Text.toUtf8(), &why)) {
        Error = QStringLiteral("\"%1\" cannot be written: %2").arg(Path, why);
        return false;
    }
    return true;
}

QString UserActivationFilePath(const QString& BusName) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/dbus-1/services/") + BusName + QStringLiteral(".service");
}

QString ActivationFileText(const QString& BusName, const QString& Program, const QString& Arguments,
                           const QString& SystemdUnit) {
    QString text =
        QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2").arg(BusName, QuotedForExec(Program));
    if (!Arguments.isEmpty())
        text += u' ' + Arguments;
    text += u'\n';
    if (!SystemdUnit.isEmpty())
        text += QStringLiteral("SystemdService=%1\n").arg(SystemdUnit);
    return text;
}

bool WriteUserActivationFile(const QString& BusName, const QString& Text, QString& Error) {
    return WriteTextWhole(UserActivationFilePath(BusName), Text, Error);
}

bool RemoveFileIfThere(const QString& Path, QString& Error) {
    if (QFileInfo(Path).exists() && !QFile::remove(Path)) {
        Error = QStringLiteral("\"%1\" cannot be removed.").arg(Path);
        return false;
    }
    return true;
}

bool RemoveUserActivationFile(const QString& BusName, QString& Error) {
    return RemoveFileIfThere(UserActivationFilePath(BusName), Error);
}

bool InstallAutomationActivation(const QString& Program, QString& Error) {
    return WriteUserActivationFile(AutomationBusName,
                                   ActivationFileText(AutomationBusName,
                                                      QFileInfo(Program).absoluteFilePath(),
                                                      QStringLiteral("--automation")),
                                   Error);
}

bool UninstallAutomationActivation(QString& Error) {
    return RemoveUserActivationFile(AutomationBusName, Error);
}

} // namespace vantu
