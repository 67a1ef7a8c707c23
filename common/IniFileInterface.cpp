#include "common/IniFileInterface.h"

#include "common/ProgramState.h"
#include "common/zSettingsLog.h"
#include "platform/path/Path.h"

#include <QFile>
#include <QLockFile>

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

void FinalizeIniFileInterface() {
    TIniBinding& b = binding();
    b.getIni = nullptr;
    if (b.library != nullptr)
        dlclose(b.library);
    b.library = nullptr;
}

namespace {

// How long a writer waits for another; a holder that takes longer is stuck.
constexpr int LockWaitMs = 10000;

} // namespace

TIniFileLock::TIniFileLock(const QString& FileName)
    : m_fileName(FileName),
      m_lock(std::make_unique<QLockFile>(FileName + QStringLiteral(".lock"))) {
    m_locked = m_lock->tryLock(LockWaitMs);
}

TIniFileLock::~TIniFileLock() = default;

QString TIniFileLock::failure() const {
    if (m_locked)
        return QString();
    if (m_lock->error() == QLockFile::LockFailedError)
        return QStringLiteral("\"%1\" is locked by another writer").arg(m_fileName);
    // Its folder takes no lock file: it is read-only, or missing.
    return QStringLiteral("\"%1\" cannot be locked: \"%2\" cannot be created")
        .arg(m_fileName, m_fileName + QStringLiteral(".lock"));
}

void ChangeIniFile(const QString& FileName, const std::function<bool(IIniFile_It&)>& Change) {
    const TIniFileLock lock(FileName);
    if (!lock.locked())
        throw EIniFileError(lock.failure() + QStringLiteral(": nothing is written"),
                            EIniFileError::isLock);
    const ComPtr<IIniFile_It> ini = GetIniFile(FileName);
    if (!ini)
        throw EIniFileError(
            QStringLiteral("No settings-file server: \"%1\" is not written").arg(FileName),
            EIniFileError::isServer);
    if (!ini->Refresh())
        throw EIniFileError(QStringLiteral("Cannot read the settings file \"%1\"").arg(FileName));
    try {
        if (Change(*ini) && !ini->UpdateFile())
            throw EIniFileError(
                QStringLiteral("Cannot write the settings file \"%1\"").arg(FileName),
                EIniFileError::isWrite);
    } catch (...) {
        // Left in memory, the change would reach the file when the server lets it go, over
        // whatever is there then.
        ini->Reload();
        throw;
    }
}

} // namespace vantu
