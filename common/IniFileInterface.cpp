/*
 * Hands out the settings objects of the Data library and writes their files. Access goes through
 * GetIniFile, which binds the library's export on first success into one process-wide record that
 * FinalizeIniFileInterface clears. WriteIniFileNow writes without a lock, while ChangeIniFile
 * holds a TIniFileLock around refresh, change and write. A library that is not loaded shows as a
 * null pointer from GetIniFile, which WriteIniFileNow turns into words and ChangeIniFile into an
 * exception.
 */
#include "common/IniFileInterface.h"

#include "common/ProgramState.h"
#include "common/zSettingsLog.h"
#include "common/zUtils.h"
#include "platform/path/Path.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <dlfcn.h>

namespace vantu {

namespace {

// The bound export and the reference on the Data library that keeps it valid.
struct TIniBinding {
    // Set only together with getIni: a library that lacks the export is let go at once and not
    // kept here.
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
        // Even with RTLD_NOLOAD a success adds a reference, given back by the dlclose below or by
        // FinalizeIniFileInterface.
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
        // A failed lookup is not remembered, so the next call tries again. A library that is not
        // loaded logs two misses, one without the export only this one.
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
    // Both values go in with one arg call, so a "%2" inside the file name is not taken for the
    // place of the reason.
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
    // Cleared along with the reference, so that no call goes into an unloaded library; a later
    // GetIniFile would bind afresh.
    b.getIni = nullptr;
    if (b.library != nullptr)
        dlclose(b.library);
    b.library = nullptr;
}

namespace {

// How long a writer waits for another; a holder that takes longer is stuck.
constexpr int LockWaitMs = 10000;

// Why the lock file cannot be made, as the system says it when it is made the way the lock
// makes it; empty when it can be made now.
QString lockFileFailure(const QString& LockFile) {
    const QByteArray path = QFile::encodeName(LockFile);
    // O_EXCL fails with EEXIST when the file is already there. A probe that succeeds is removed
    // again, or it would stay behind as a lock file nobody holds.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(path.constData());
        return {};
    }
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

TIniFileLock::TIniFileLock(const QString& FileName)
    : m_lock(std::make_unique<QLockFile>(FileName + QStringLiteral(".lock"))) {
    // The folder comes first because the lock file lies in it; on failure makeFolder has been
    // given m_refusal to fill, and m_locked stays false.
    if (!makeFolder(QFileInfo(FileName).absolutePath(), &m_refusal))
        return;
    m_locked = m_lock->tryLock(LockWaitMs);
    if (m_locked)
        return;
    // Only LockFailedError means another holder; other errors concern making the lock file, and
    // the probe below looks for their cause.
    m_heldElsewhere = m_lock->error() == QLockFile::LockFailedError;
    if (m_heldElsewhere) {
        m_refusal = QStringLiteral("\"%1\" is locked by another writer").arg(FileName);
        return;
    }
    const QString lockFile = FileName + QStringLiteral(".lock");
    const QString why = lockFileFailure(lockFile);
    m_refusal = why.isEmpty()
                    ? QStringLiteral("The lock file \"%1\" cannot be made").arg(lockFile)
                    : QStringLiteral("The lock file \"%1\" cannot be made: %2").arg(lockFile, why);
}

// Defined here, where QLockFile is a complete type, as the unique_ptr needs to delete it; deleting
// it releases a held lock.
TIniFileLock::~TIniFileLock() = default;

void ChangeIniFile(const QString& FileName, const std::function<bool(IIniFile_It&)>& Change) {
    // Declared first and so destroyed last: the lock still covers the write and, after a failure,
    // the Reload.
    const TIniFileLock lock(FileName);
    if (!lock.locked())
        throw EIniFileError(lock.refusal() + QStringLiteral(": nothing is written"),
                            EIniFileError::isLock);
    const ComPtr<IIniFile_It> ini = GetIniFile(FileName);
    if (!ini)
        throw EIniFileError(
            QStringLiteral("No settings-file server: \"%1\" is not written").arg(FileName),
            EIniFileError::isServer);
    if (!ini->Refresh())
        throw EIniFileError(QStringLiteral("Cannot read the settings file \"%1\"").arg(FileName));
    try {
        // When Change answers false nothing is written or reloaded, so it must answer true
        // whenever it altered the object.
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
