#pragma once

#include "accesscontrol/IRights_IT.h"
#include "platform/com/ComPtr.h"
#include "vantu/modules/MIhmModule_Ge.h"

#include <QSize>
#include <QtGui/qwindowdefs.h>

#include <functional>

// The Administration module: the presentation page, the document-audit pages over the audit
// plug-in, the backup page, whose jobs are files of the backup plug-in and whose pages the
// plug-in draws, and the users and profiles page over the rights object. Every list shown is
// read from the IAS work tables the libraries fill.
namespace vantu {
class IAudit_It;
class IBackupRestore_it;
} // namespace vantu

namespace vantu::modules {

// What the module reaches outside itself; tests put recorders in place.
struct TAdmiServices {
    std::function<void(ComPtr<IBackupRestore_it>&)> GetBackup;
    std::function<void(ComPtr<IBackupRestore_it>&)> ReleaseBackup;
    // The window the plug-in draws its pages in, and its client size.
    std::function<WId()> PageHandle;
    std::function<QSize()> PageSize;
    // The audit plug-in, loaded for each call; empty when it is missing.
    std::function<void(ComPtr<IAudit_It>&)> GetAudit;
    std::function<void(ComPtr<IAudit_It>&)> ReleaseAudit;
    // The window the libraries' dialogs belong to; none without a window.
    std::function<QWidget*()> AppWindow;
};
TAdmiServices defaultAdmiServices();

// The folder of the backup jobs: "Security" of the data root.
QString SecurityDirectory();

// What the users and profiles page shows for the focused node: the users or the profiles
// grid on the row of Key, and under it, for a user or a profile, the actions it is granted.
struct TRightsPageView {
    bool Profiles = false;
    QString Key;
    bool ShowActions = false;
    QString ActionsTitle;
    TActionRightSet Actions;
};
class IRightsPage {
public:
    virtual ~IRightsPage() = default;
    virtual void ShowRights(const TRightsPageView& View) = 0;
};
// The view of a node of that page, read from the IAS tables with the name bound.
TRightsPageView RightsPageView(TCtxtType Kind, const QString& Name);

// The folder a search runs in: the typed text without its trailing slashes and backslashes.
QString AuditSearchFolder(const QString& Folder);

// The names field of an audit search with one more document: the part of its file name before
// the first dot and a ";", unless the field already names it (letter case aside).
QString AddAuditSearchName(const QString& Field, const QString& FileName);

// What the audit page shows: the criteria and the sheet of its mode, or a saved report.
struct TAuditPageView {
    enum TSheet : uint8_t { shNone, shExplorer, shSearch, shReport } Sheet = shNone;
    // The report whose documents the report sheet lists.
    QString Report;
};
class IAuditPage {
public:
    virtual ~IAuditPage() = default;
    virtual void ShowAudit(const TAuditPageView& View) = 0;
};
// Whether a page of the module is the audit page (it shares its number with the document-audit
// page it hangs under).
bool IsAuditPage(const TIhmSubMediator_Ge& Page);

// The document-audit page: the saved reports, on the row of Key.
class IDocAuditPage {
public:
    virtual ~IDocAuditPage() = default;
    virtual void ShowReports(const QString& Key) = 0;
};

class TAdmiMediator : public TIhmModuleMediator_Ge {
public:
    TAdmiMediator(shell::TMainFormModel& MainForm, TModuleExplorer& Explorer,
                  TAdmiServices Services = defaultAdmiServices());
    ~TAdmiMediator() override;
    // The backup page draws its plug-in page again (the page area changed size).
    void RefreshBackupPage();
    // The mode of the audit page, from one of its buttons to the next: 0 initial, 1 define,
    // 2 search, 3 analysis.
    uint8_t AuditMode = 0;

    TAdmiServices Services;
};

} // namespace vantu::modules
