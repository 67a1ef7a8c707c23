#include "data/DIniFileAccess.h"

#include "common/IniFileInterface.h"
#include "platform/path/Path.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vantu::data {

void DeleteIniKey(const QString& Section, const QString& Ident) {
    if (ComPtr<IIniFile_It> ini = currentIniFile())
        ini->DeleteKey(Section, Ident);
}

void ClearIniFile() {
    ComPtr<IIniFile_It> ini = currentIniFile();
    if (!ini)
        return;
    QStringList sections;
    ini->ReadSections(sections);
    for (const QString& section : sections)
        ini->EraseSection(section);
}

void ReadIniSections(QStringList& Names) {
    if (ComPtr<IIniFile_It> ini = currentIniFile())
        ini->ReadSections(Names);
}

void ReadIniSection(const QString& Section, QStringList& Names) {
    if (ComPtr<IIniFile_It> ini = currentIniFile())
        ini->ReadSection(Section, Names);
}

void ReloadIniFile() {
    if (ComPtr<IIniFile_It> ini = currentIniFile())
        ini->Reload();
}

namespace {

// How long a writer waits for another; a holder that takes longer is stuck.
constexpr int LockWaitMs = 10000;

// Why the lock file cannot be made, as the system says it when it is made the way the lock
// makes it; empty when it can be made now.
QString lockFileFailure(const QString& LockFile) {
    const QByteArray path = QFile::encodeName(LockFile);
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
    if (!makeFolder(QFileInfo(FileName).absolutePath(), &m_refusal))
        return;
    m_locked = m_lock->tryLock(LockWaitMs);
    if (m_locked)
        return;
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

TIniFileLock::~TIniFileLock() = default;

} // namespace vantu::data
