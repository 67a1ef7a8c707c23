#pragma once

#include "data/IIniFile_It.h"
#include "platform/com/ComPtr.h"
#include "platform/error/EVantuError.h"

#include <QString>

#include <functional>
#include <memory>

class QLockFile;

namespace vantu {

// The settings-file server could not read or write a file.
class EIniFileError : public EVantuError {
public:
    // What failed, for a caller that names the file its own way.
    enum TStep { isRead, isLock, isWrite, isServer };
    explicit EIniFileError(const QString& message, TStep step = isRead)
        : EVantuError("EIniFileError", message.toStdString()), Step(step) {}
    TStep Step;
};

// The shared settings object of the Data library for FileName. The Data library must already
// be loaded in the process (it is looked up in the program folder, never loaded here); while
// it is not, or lacks its export, the result is empty and the miss is logged. Raises
// EIniFileError when the server cannot read an existing file.
ComPtr<IIniFile_It> GetIniFile(const QString& FileName);

// The shared settings object of the program state's CurrentIniFileName; null while that name
// is empty. Raises as GetIniFile does.
ComPtr<IIniFile_It> currentIniFile();

// The words that tell a settings file could not be written, and why: "Cannot write the
// settings file "<FileName>": <Reason>".
QString SettingsWriteFailure(const QString& FileName, const QString& Reason);

// Writes the shared settings object of FileName to its file now. Empty when it was written;
// otherwise the words of SettingsWriteFailure, also when the server cannot be reached or
// cannot read the file. Logs nothing: the caller knows whom the failure concerns.
QString WriteIniFileNow(const QString& FileName);

// Forgets the bound export and lets the Data library go (end of the process).
void FinalizeIniFileInterface();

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
    // Why the lock could not be had, naming the file, as a sentence without its full stop: the
    // file "is locked by another writer", or why its folder or lock file cannot be made. Empty
    // while locked.
    const QString& refusal() const { return m_refusal; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_locked = false;
    bool m_heldElsewhere = false;
    QString m_refusal;
};

// Changes the shared settings object of FileName where other processes change the file too:
// under the file's lock, the object first reads the file again when another process wrote it
// since (Refresh), then Change runs on it and, when it answers that it changed something, the
// file is written. What another process wrote meanwhile thus stays; only what Change writes is
// this process's. Raises EIniFileError, the file as it was and the object holding it as the
// disk does, when the lock cannot be had, the file cannot be read or written, or the Data
// library is not loaded; an error of Change passes through the same way.
void ChangeIniFile(const QString& FileName, const std::function<bool(IIniFile_It&)>& Change);

} // namespace vantu
