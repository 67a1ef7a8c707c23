#pragma once

#include <QString>

// The activation files a desktop session bus reads: "dbus-1/services" of the user's data
// folder. The bus of such a session never reads the program folder, so a program it should
// start on demand (Vantu for the automation clients, the import service) is named there by its
// full path.
namespace vantu {

// Path as one word of a bus's or systemd's command line (quoted where it needs it).
QString QuotedForExec(const QString& Path);
// Writes Text whole at Path, making its folder; false with the reason in Error.
bool WriteTextWhole(const QString& Path, const QString& Text, QString& Error);
// Removes Path; a file that is not there is no failure.
bool RemoveFileIfThere(const QString& Path, QString& Error);

QString UserActivationFilePath(const QString& BusName);
// The file's text: the bus name, the command line (Program quoted where it needs it, then
// Arguments as they stand) and, when given, the systemd user unit that runs it.
QString ActivationFileText(const QString& BusName, const QString& Program,
                           const QString& Arguments = {}, const QString& SystemdUnit = {});
// Writes the file whole, making its folder; false with the reason in Error.
bool WriteUserActivationFile(const QString& BusName, const QString& Text, QString& Error);
// Removes the file; a file that is not there is no failure.
bool RemoveUserActivationFile(const QString& BusName, QString& Error);

// Vantu's own file, for the automation object "com.morvisystems.Vantu": Program is Vantu's
// full path, started as "Program --automation".
bool InstallAutomationActivation(const QString& Program, QString& Error);
bool UninstallAutomationActivation(QString& Error);

} // namespace vantu
