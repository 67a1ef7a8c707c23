#pragma once

#include <QString>

// Installing the import service for this user: the bus's activation file, a systemd user unit
// (started by hand or by the bus, restarted after a crash) and the folder of the job file, the
// data root, in the registry value "ExePath".
namespace vantu::importservice {

inline const QString UnitName = QStringLiteral("vantu-import.service");

QString activationFilePath();
QString unitFilePath();
// The files' texts for the program at Program.
QString activationFileText(const QString& Program);
QString unitFileText(const QString& Program);

// False, with the reason in Error, when a file cannot be written or removed.
bool Install(const QString& Program, QString& Error);
bool Uninstall(QString& Error);

} // namespace vantu::importservice
