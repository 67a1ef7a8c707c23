#pragma once

#include "platform/com/ComPtr.h"
#include "vantu/modules/MIhmModule_Ge.h"

#include <QSize>
#include <QtGui/qwindowdefs.h>

#include <functional>

// The Administration module: the presentation page and the backup page, whose jobs are files
// of the backup plug-in and whose pages the plug-in draws. The document-audit and the users
// and profiles pages are not built yet.
namespace vantu {
class IBackupRestore_it;
}

namespace vantu::modules {

// What the module reaches outside itself; tests put recorders in place.
struct TAdmiServices {
    std::function<void(ComPtr<IBackupRestore_it>&)> GetBackup;
    std::function<void(ComPtr<IBackupRestore_it>&)> ReleaseBackup;
    // The window the plug-in draws its pages in, and its client size.
    std::function<WId()> PageHandle;
    std::function<QSize()> PageSize;
};
TAdmiServices defaultAdmiServices();

// The folder of the backup jobs: "Security" of the data root.
QString SecurityDirectory();

class TAdmiMediator : public TIhmModuleMediator_Ge {
public:
    TAdmiMediator(shell::TMainFormModel& MainForm, TModuleExplorer& Explorer,
                  TAdmiServices Services = defaultAdmiServices());
    // The backup page draws its plug-in page again (the page area changed size).
    void RefreshBackupPage();

    TAdmiServices Services;
};

} // namespace vantu::modules
