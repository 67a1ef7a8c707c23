/*
 * Runs the start-up and exit steps of the three databases one after another; a folder error leaves
 * the remaining databases uncreated.
 */
#include "vantu/shell/workdb/WorkDatabases.h"

#include "common/VantuInterface.h"
#include "common/zWorkDatabase.h"
#include "vantu/shell/workdb/MAdmiInitIAS.h"
#include "vantu/shell/workdb/MPrintingSrvIniIPA.h"
#include "vantu/shell/workdb/STInitSID.h"

#include <QDir>
#include <QFileInfo>

namespace vantu {

void CreateWorkDatabases(const std::function<void()>& AdvanceProgress) {
    CreateSidDatabase(AdvanceProgress);
    CreateIASDatabase();
    CreateIPADatabase();
}

void RemoveWorkDatabases() {
    RemoveSidDatabase();
    RemoveIASDatabase();
    RemoveIPADatabase();
    // Only empty folders go; rmdir leaves anything else where it is.
    const QString userDir = WorkDatabasesDir();
    QDir().rmdir(userDir);
    // The parent goes last, and stays while it still holds another entry, such as another user's
    // folder.
    QDir().rmdir(QFileInfo(userDir).absolutePath());
}

} // namespace vantu
