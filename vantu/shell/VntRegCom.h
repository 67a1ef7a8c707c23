#pragma once

#include <QString>
#include <QStringList>

#include <span>

// The component libraries the program registers at every start, in this order: Formulary,
// PrintEngine, Data, Tablestore, AccessControl, Design, ImportSetup.
namespace vantu::shell {

// The seven libraries as the system names them.
std::span<const char* const> componentLibraries();

class TVntRegCom {
public:
    // Libraries: Folder's file of each of the seven libraries that Served names (by the
    // system's name, "Data.dll"), in the order of registration.
    TVntRegCom(const QString& Folder, const QStringList& Served);
    // Registers them all; false at the first that is missing, which failedFile names.
    bool RegisterAll();

    QStringList Libraries;
    QString failedFile;
};

} // namespace vantu::shell
