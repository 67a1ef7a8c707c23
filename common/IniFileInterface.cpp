#include "common/IniFileInterface.h"

#include "common/ProgramState.h"
#include "common/zSettingsLog.h"
#include "common/zUtils.h"
#include "platform/path/Path.h"

#include <QFile>

#include <dlfcn.h>

namespace vantu {

namespace {

// The bound export and the reference on the Data library that keeps it valid.
struct TIniBinding {
    void* library = nullptr;
    TGetIniProc getIni = nullptr;
};

TIniBinding& binding() {
    static TIniBinding b;
    return b;
}

void logMiss(const QString& info) {
    LogSettingsError(QStringLiteral("IniFileInterface"), QString(), QStringLiteral("GetIniFile"),
                     info);
}

} // namespace

ComPtr<IIniFile_It> GetIniFile(const QString& FileName) {
    TIniBinding& b = binding();
    if (b.getIni == nullptr) {
        // Only a library some creation already loaded counts: RTLD_NOLOAD never loads it.
        const QByteArray path = QFile::encodeName(programDir() + QStringLiteral("/Data.so"));
        void* library = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
        if (library != nullptr) {
            dlerror();
            b.getIni = reinterpret_cast<TGetIniProc>(dlsym(library, GetIniExportName));
            if (b.getIni != nullptr)
                b.library = library;
            else
                dlclose(library);
        } else {
            dlerror();
            logMiss(QStringLiteral("GetModuleHandle Error"));
        }
        if (b.getIni == nullptr) {
            logMiss(QStringLiteral("GetIni Error"));
            return nullptr;
        }
    }
    IIniFile_It* ini = nullptr;
    if (!b.getIni(FileName, &ini))
        throw EIniFileError(QStringLiteral("Cannot read the settings file \"%1\"").arg(FileName));
    return ComPtr<IIniFile_It>::attach(ini);
}

ComPtr<IIniFile_It> currentIniFile() {
    const QString& fileName = programState().CurrentIniFileName;
    if (fileName.isEmpty())
        return nullptr;
    return GetIniFile(fileName);
}

QString SettingsWriteFailure(const QString& FileName, const QString& Reason) {
    return TranslateText(QStringLiteral("Cannot write the settings file \"%1\": %2"))
        .arg(FileName, Reason);
}

QString WriteIniFileNow(const QString& FileName) {
    try {
        const ComPtr<IIniFile_It> ini = GetIniFile(FileName);
        if (!ini)
            return SettingsWriteFailure(FileName,
                                        TranslateText(QStringLiteral("the settings server is "
                                                                     "not loaded")));
        if (ini->UpdateFile())
            return QString();
        return SettingsWriteFailure(FileName, ini->LastError());
    } catch (const EIniFileError& e) {
        return SettingsWriteFailure(FileName, QString::fromStdString(e.what()));
    }
}

void FinalizeIniFileInterface() {
    TIniBinding& b = binding();
    b.getIni = nullptr;
    if (b.library != nullptr)
        dlclose(b.library);
    b.library = nullptr;
}

} // namespace vantu
