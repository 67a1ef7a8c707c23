#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// Registration of component libraries through their self-registration export. The system's
// "X.dll" is the file "X.so" in the program folder; its DllRegisterServer writes its classes
// into the per-user class registry.
namespace vantu::shell {

class TRegisterCom {
public:
    // The library to register and the export to call: 0 DllRegisterServer,
    // 1 DllUnregisterServer.
    QString FileName;
    uint8_t Mode = 0;

    // False when the file is not a library to register. Otherwise calls the export and
    // answers true, whatever the export answered (a library that cannot write the registry
    // still counts as registered).
    bool RegisterServer(const QString& FileName);
    // The file exists and has the platform's library extension (".so", any letter case).
    static bool IsRegistrable(const QString& FileName);
    // Loads FileName, calls the export of Mode and frees the library: true when the export
    // answered success.
    bool CallRegistrationExport();
    // True for an empty list; stops at the first file that cannot be registered, which
    // failedFile names then.
    bool RegisterList(const QStringList& Files);
    QString failedFile;
};

} // namespace vantu::shell
