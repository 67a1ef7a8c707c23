#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

// What the Data library adds to the common settings accessors. Each acts on the file named by
// the program state's CurrentIniFileName through the shared settings-file server, does nothing
// while that name is empty, and lets the server's errors pass.
namespace vantu::data {

void DeleteIniKey(const QString& Section, const QString& Ident);
// Erases every section (in memory, until the file is written).
void ClearIniFile();
// Appends the section names in file order.
void ReadIniSections(QStringList& Names);
// Appends the keys of the section in file order.
void ReadIniSection(const QString& Section, QStringList& Names);
// Reads the file from the disk again: what another process wrote since replaces what memory
// holds.
void ReloadIniFile();

// The lock of a settings file that several processes change (the file "<name>.lock" beside it):
// one holder at a time, in this process or another, for a read, change and write of the file
// that no other writer may come between. Taking it waits a few seconds for another holder;
// a lock file left by a process that ended is taken over. The file's folder is made when it is
// missing (a fresh data root has none): its writer needs it anyway.
class TIniFileLock {
public:
    explicit TIniFileLock(const QString& FileName);
    ~TIniFileLock();
    TIniFileLock(const TIniFileLock&) = delete;
    TIniFileLock& operator=(const TIniFileLock&) = delete;
    // False when the lock could not be had: the caller must not write the file.
    bool locked() const { return m_locked; }
    // Another holder has it (not a folder or lock file that cannot be made).
    bool heldElsewhere() const { return m_heldElsewhere; }
    // Why the lock could not be had, as a sentence without its full stop: the file "is locked
    // by another writer", or why its folder or lock file cannot be made. Empty when locked.
    const QString& refusal() const { return m_refusal; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_locked = false;
    bool m_heldElsewhere = false;
    QString m_refusal;
};

} // namespace vantu::data
