#include "data/DIniFileAccess.h"

#include "common/IniFileInterface.h"

#include <QLockFile>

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

} // namespace

TIniFileLock::TIniFileLock(const QString& FileName)
    : m_lock(std::make_unique<QLockFile>(FileName + QStringLiteral(".lock"))) {
    m_locked = m_lock->tryLock(LockWaitMs);
}

TIniFileLock::~TIniFileLock() = default;

} // namespace vantu::data
