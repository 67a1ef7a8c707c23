/*
 * Turns the fixed list of component libraries into file paths under one folder, keeping only those
 * that are served, and hands them to a registrar in list order.
 */
#include "vantu/shell/VntRegCom.h"

#include "vantu/shell/zRegisterCom.h"

#include <QDir>

namespace vantu::shell {

namespace {

const char* const LibraryNames[] = {"Formulary.dll",  "PrintEngine.dll",   "Data.dll",
                                    "Tablestore.dll", "AccessControl.dll", "Design.dll",
                                    "ImportSetup.dll"};

} // namespace

std::span<const char* const> componentLibraries() {
    return LibraryNames;
}

TVntRegCom::TVntRegCom(const QString& Folder, const QStringList& Served) {
    for (const char* library : LibraryNames) {
        const QString name = QString::fromLatin1(library);
        // The order comes from LibraryNames, not from Served: "Design.dll" and "data.DLL" give
        // Data.so, then Design.so.
        if (!Served.contains(name, Qt::CaseInsensitive))
            continue;
        // "X.dll" of the system is "X.so" here.
        Libraries.append(QDir(Folder).filePath(name.chopped(4) + QStringLiteral(".so")));
    }
}

bool TVntRegCom::RegisterAll() {
    TRegisterCom registrar;
    const bool result = registrar.RegisterList(Libraries);
    // Copied out because the registrar lives only for this call.
    failedFile = registrar.failedFile;
    return result;
}

} // namespace vantu::shell
