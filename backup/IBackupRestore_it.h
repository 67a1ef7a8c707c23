#pragma once

#include "platform/com/Interface.h"

#include <QtGui/qwindowdefs.h>

namespace vantu {

// Backup and restore of the program's files. Creating the object completes a restore of the
// configuration that an earlier run left pending.
class IBackupRestore_it : public IInterface {
public:
    VANTU_INTERFACE(IBackupRestore_it, IInterface, "{0D6790F7-0915-4960-A142-3DEC494AE755}");
};

// The plug-in's factory export: the library adopts WindowHandle as its application window and
// stores an AddRef'd reference of a new backup object in *Intf.
using TGetIBackupProc = void (*)(WId WindowHandle, IInterface** Intf);
inline constexpr const char* GetIBackupExportName = "GetIBackup";

} // namespace vantu
