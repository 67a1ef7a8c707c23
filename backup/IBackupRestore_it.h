#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QtGui/qwindowdefs.h>

#include <cstdint>

namespace vantu {

// Backup and restore of the program's files, and the restore of the configuration that an
// earlier run left pending, which the program completes as it starts.
class IBackupRestore_it : public IInterface {
public:
    VANTU_INTERFACE(IBackupRestore_it, IInterface, "{0D6790F7-0915-4960-A142-3DEC494AE755}");

    // The page of Kind (47 job list, 48 job, 49 backup, 50 restore; others none) for the job
    // Path, as a borderless child of ParentWindow at 0,0 of the given size. The same kind and
    // job (letter case aside) leave the page shown.
    virtual void ShowView(const QString& Path, int32_t Kind, WId ParentWindow, int32_t Width,
                          int32_t Height) = 0; // 3
    // A new empty job; its file name without folder ("Job3.bkf").
    virtual void AddJob(QString& JobFileName) = 0; // 4
    // Deletes the job file at JobPath; true when it existed and went.
    virtual bool DeleteJob(const QString& JobPath) = 0; // 5
    // Names without folder or extension; false when the old job is missing or the new name
    // taken.
    virtual bool RenameJob(const QString& OldName, const QString& NewName) = 0; // 6
    // Accepted and ignored: backups and restores run from the pages' buttons.
    virtual void BackupNow(const QString& JobName) = 0;  // 7
    virtual void RestoreNow(const QString& JobName) = 0; // 8
    virtual void SetIdLanguage(int32_t Language) = 0;    // 9
    // Puts the configuration files a restore staged for the next start in place, when the
    // user confirmed them; the program's start-up calls it once, before any settings file is
    // read.
    virtual void ApplyPendingConfiguration() = 0; // 10
};

// The plug-in's factory export: the library adopts WindowHandle as its application window and
// stores an AddRef'd reference of a new backup object in *Intf.
using TGetIBackupProc = void (*)(WId WindowHandle, IInterface** Intf);
inline constexpr const char* GetIBackupExportName = "GetIBackup";

} // namespace vantu
