/*
 * Runs the administration module: a presentation page, the audit pages, the backup jobs and the
 * user and profile rights. TAdmiMediator builds one mediator per page; each page pairs a state,
 * which draws the page and its pop-up menu, with a tree builder and a table that maps command
 * numbers to command classes. A command reads the focused or selected nodes, calls a plug-in or
 * the rights library, then marks its part as modified and names the node to select through
 * GetModifMg. Trees are filled from the backup files on disk and from the IAS work tables, which
 * the audit plug-in and the rights library must refresh before they are read. Plug-ins are
 * borrowed for the length of one call, except for the backup plug-in, which TAdmiStates also holds
 * from activation to deactivation.
 */
#include "vantu/modules/MAdmiModule.h"

#include "audit/IAudit_It.h"
#include "backup/IBackupRestore_it.h"
#include "common/DynamicIntFactory.h"
#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "common/zWorkDatabase.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"
#include "vantu/modules/MModuleExplorer.h"
#include "vantu/modules/MPluginRef.h"
#include "vantu/shell/MBarLayout.h"
#include "vantu/shell/MainFormModel.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

namespace vantu::modules {

namespace {

// Right numbers tested by this module: 6 opens the module itself and 2 picks where to go without
// it, 30 covers the backup tree and adding a job, 29 both audit trees, 28 seeing the accounts tree
// and 27 changing accounts.
constexpr int32_t arModDesign = 2;
constexpr int32_t arModAdmin = 6;
constexpr int32_t arAdminBacRes = 30;
constexpr int32_t arEditUserProfil = 27;
constexpr int32_t arViewUserProfil = 28;
constexpr int32_t arDocAudit = 29;
// Goes with each SetContext call here and into the constructor of TAdmiStates, so a remembered
// selection and the module state refer to the same slot.
constexpr uint8_t AdmiSlot = 5;

// The first column of a query on the IAS work tables, its values bound.
QStringList iasColumn(const QString& Sql, const QVariantList& Values = {}) {
    // A failed prepare or execution gives an empty list, so a caller can't tell an error from a
    // table without rows. The values are copied out and the query is gone before the return, which
    // lets a caller run another query while it loops over the result.
    QStringList result;
    QSqlQuery query(
        OpenWorkDatabase(QString::fromLatin1(WorkAliasIAS), QStringLiteral("AdmiModule")));
    if (!query.prepare(Sql))
        return result;
    // addBindValue fills the question marks by position: Values needs one entry per mark, in the
    // order they stand in Sql.
    for (const QVariant& value : Values)
        query.addBindValue(value);
    if (!query.exec())
        return result;
    while (query.next())
        result << query.value(0).toString();
    return result;
}

// The pointer is borrowed from the program state and may be null, so callers test it before use.
IRights_IT* rightsIntf() {
    return programState().RightsIntf.get();
}

// The unchecked cast holds because the pages in this module are constructed with a TAdmiMediator.
// A page built on another mediator must not use these commands.
TAdmiMediator& admiModule(TIhmSubMediator_Ge& Page) {
    return static_cast<TAdmiMediator&>(Page.Module());
}

// A reference to the backup plug-in for one call; empty when the plug-in is missing.
class TBackupRef : public TPluginRef<IBackupRestore_it> {
public:
    explicit TBackupRef(TAdmiMediator& M)
        : TPluginRef(M.Services.GetBackup, M.Services.ReleaseBackup) {}
};

// Base of the module's commands. It keeps a reference to the page it was made for, so a command
// must not outlive that page.
class TAdmiCmd : public TIhmModuleCommand_Ge {
public:
    explicit TAdmiCmd(TIhmSubMediator_Ge& Page) : m_page(Page) {}

protected:
    TIhmSubMediator_Ge& page() const { return m_page; }
    TAdmiMediator& module() const { return admiModule(m_page); }

private:
    TIhmSubMediator_Ge& m_page;
};

// Makes one table entry: several command numbers can share the class C, and a new C is built for
// the page each time the entry's function is called. A command object therefore carries nothing
// over from one run to the next; a class serving several numbers tells them apart by the number
// passed to Execute.
template <class C> TModuleCommandRow row(std::vector<uint16_t> Ids) {
    return {std::move(Ids), [](TIhmSubMediator_Ge& P) { return std::make_unique<C>(P); }};
}

// ---- Backup page ----

class TBacResAddJobCmd : public TAdmiCmd {
public:
    using TAdmiCmd::TAdmiCmd;
    // The right is tested here as well as in the tree, because this command sits in the module's
    // table and not in that of the backup page. An empty name after AddJob means there is no new
    // job to select.
    void Execute(const TCommandSender&, uint16_t) override {
        if (!isAuthorized(arAdminBacRes))
            return;
        TBackupRef backup(module());
        if (!backup)
            return;
        QString name;
        backup->AddJob(name);
        if (name.isEmpty())
            return;
        GetModifMg().SetModified(mpBackup);
        // The tree builder names job nodes by the complete base name too, so the selection has to
        // be reduced in the same way: a file "night.v2.bkf" becomes "night.v2", losing only the
        // last suffix.
        GetModifMg().SetContext(AdmiSlot, QFileInfo(name).completeBaseName(), -1, ctBacResJob);
    }
};

class TBacResDeleteJobCmd : public TAdmiCmd {
public:
    using TAdmiCmd::TAdmiCmd;
    // The steps run from cheap to final: a job must be selected, its file must exist, the user
    // must agree, and only then is the plug-in fetched and asked to delete. A stop at any of these
    // leaves the tree unmarked.
    void Execute(const TCommandSender&, uint16_t) override {
        const std::unique_ptr<TContext> context = page().GetCurrentContext();
        if (!context || context->Kind != ctBacResJob)
            return;
        // Reverses what the tree builder did to the file name. Since that strips only the last
        // suffix, "night.v2" leads back to "night.v2.bkf".
        const QString file =
            QDir(SecurityDirectory()).filePath(context->Name + QStringLiteral(".bkf"));
        if (!QFileInfo(file).isFile())
            return;
        if (messages().messageBox(TranslateText(QStringLiteral("Confirm Job deletion ?")),
                                  QString(), mtConfirmation, mbYesNo) != mrYes)
            return;
        TBackupRef backup(module());
        if (!backup || !backup->DeleteJob(file))
            return;
        GetModifMg().SetModified(mpBackup);
        // The deleted job can no longer be selected, so the selection goes to the context the page
        // gives as the previous one. Without such a context the part is still marked as modified.
        if (const std::unique_ptr<TContext> above = page().GetPreviousContext())
            GetModifMg().SetContext(AdmiSlot, above->Name, above->Id, above->Kind);
    }
};

// Closes the in-place renaming of a job. The exchange carries the new name in the first string and
// the job's present name in the second; the third takes the error text, hence the test for three
// strings. Accept is set only after a successful rename.
class TBacRestvEditValidateCmd : public TAdmiCmd {
public:
    using TAdmiCmd::TAdmiCmd;
    void Execute(const TCommandSender& Sender, uint16_t) override {
        TCmdExchange* exchange = Sender.Exchange;
        if (exchange == nullptr || exchange->Strings.size() < 3)
            return;
        const QString text = exchange->Strings[0];
        TBackupRef backup(module());
        // The order matters: an invalid name is turned down before the plug-in is asked to rename
        // anything, and a missing plug-in is noticed before it is called. All three failures end
        // in the same message.
        if (IsValidName(text) && backup && backup->RenameJob(exchange->Strings[1], text)) {
            GetModifMg().SetModified(mpBackup);
            GetModifMg().SetContext(AdmiSlot, text, -1, ctBacResJob);
            exchange->Accept = true;
            return;
        }
        exchange->Strings[2] = TranslateText(QStringLiteral("Ivalid file name !"));
    }
};

// The pop-up item opens the in-place editor; the identifier itself does nothing.
class TNoCmd : public TAdmiCmd {
public:
    using TAdmiCmd::TAdmiCmd;
    void Execute(const TCommandSender&, uint16_t) override {}
};

// "Backup Now" and "Restore Now" of a job's backup or restore node: the plug-in is handed the
// job, the node's parent.
class TBacResNowCmd : public TAdmiCmd {
public:
    using TAdmiCmd::TAdmiCmd;

protected:
    // Looks up the job above the focused node and hands it to Call together with the plug-in.
    // Nothing happens when the parent isn't a job or the plug-in is missing. The plug-in reference
    // lasts just for the call, so Call must not keep it.
    template <class F> void withJob(F&& Call) {
        const std::unique_ptr<TContext> job = page().GetParentContext();
        if (!job || job->Kind != ctBacResJob)
            return;
        TBackupRef backup(module());
        if (backup)
            Call(*backup, job->Name);
    }
};

class TBacResBackupNowCmd : public TBacResNowCmd {
public:
    using TBacResNowCmd::TBacResNowCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        withJob([](IBackupRestore_it& B, const QString& Job) { B.BackupNow(Job); });
    }
};

class TBacResRestoreNowCmd : public TBacResNowCmd {
public:
    using TBacResNowCmd::TBacResNowCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        withJob([](IBackupRestore_it& B, const QString& Job) { B.RestoreNow(Job); });
    }
};

// State of the backup page. The page's content is drawn by the plug-in itself, inside a window
// whose handle and size come from the module's services.
class TBacResState : public TIhmSubState_Ge {
public:
    TBacResState(shell::TMainFormModel& Form, TModuleExplorer& Explorer, TAdmiMediator& Module)
        : TIhmSubState_Ge(Form, Explorer, nullptr, 7000), m_module(Module) {
        struct TPopup : TIhmModulePopupFactory_Ge {
            TPopup(TModuleExplorer& E, TAdmiMediator& M)
                : TIhmModulePopupFactory_Ge(E), module(M) {}
            // Availability is asked again for each menu, so a plug-in that comes or goes is
            // noticed the next time the menu opens. The inner block gives the reference back
            // before the items are added.
            void BuildMenu(TCtxtType Kind) override {
                TIhmModulePopupFactory_Ge::BuildMenu(Kind);
                // Without the plug-in no job can be made, deleted, renamed, backed up or
                // restored.
                bool available = false;
                {
                    TBackupRef backup(module);
                    available = bool(backup);
                }
                if (Kind == ctBacRes) {
                    // Number 238 is answered by the module's command table, while 239 to 242 are
                    // answered by the page's own table in TBacResMediator. A number changed here
                    // must change there as well.
                    AddItem(QStringLiteral("Add Job"), 238, available, -1);
                } else if (Kind == ctBacResJob) {
                    AddItem(QStringLiteral("Delete Job"), 239, available, 45);
                    AddItem(QStringLiteral("Rename Job"), 240, available, -1);
                } else if (Kind == ctBacResBackup) {
                    AddItem(QStringLiteral("Backup Now"), 241, available, 246);
                } else if (Kind == ctBacResRestore) {
                    AddItem(QStringLiteral("Restore Now"), 242, available, 247);
                }
            }
            TAdmiMediator& module;
        };
        PopupFactory = std::make_unique<TPopup>(Explorer, Module);
    }
    void ShowPage() override {
        TIhmSubState_Ge::ShowPage();
        const TViewNode* node = explorer().FocusedNode;
        if (node == nullptr || node->Data == nullptr || node->Parent == nullptr)
            return;
        // Finds the job for the three levels of the tree: a job node gives its own name, the root
        // gives an empty name, and a Backup or Restore node gives the name of its parent. Focus on
        // "Restore" below "night" therefore shows the job "night" with the kind ctBacResRestore.
        QString job;
        if (node->Data->Kind == ctBacResJob)
            job = node->Data->Name;
        else if (node->Data->Kind != ctBacRes && node->Parent->Data != nullptr)
            job = node->Parent->Data->Name;
        TBackupRef backup(m_module);
        if (!backup)
            return;
        // Both services are optional. Without them the plug-in receives the handle 0 and a default
        // QSize, whose width and height are -1, so it must cope with these values.
        const WId parent = m_module.Services.PageHandle ? m_module.Services.PageHandle() : 0;
        const QSize size = m_module.Services.PageSize ? m_module.Services.PageSize() : QSize();
        backup->ShowView(job, node->Data->Kind, parent, size.width(), size.height());
    }

private:
    TAdmiMediator& m_module;
};

// The backup page: one node per job file, each with a Backup and a Restore node below it. Its
// command table is given the module's factory as well, since adding a job is registered at module
// level.
class TBacResMediator : public TIhmSubMediator_Ge {
public:
    TBacResMediator(TAdmiMediator& Module, const TModuleCmdFactory* ModuleFactory)
        : TIhmSubMediator_Ge(
              Module, mpBackup,
              std::make_unique<TBacResState>(Module.mainForm(), Module.Explorer(), Module),
              std::make_unique<TModuleCmdFactory>(
                  std::vector<TModuleCommandRow>{
                      row<TBacResDeleteJobCmd>({239}), row<TNoCmd>({240}),
                      row<TBacResBackupNowCmd>({241}), row<TBacResRestoreNowCmd>({242}),
                      row<TBacRestvEditValidateCmd>({282})},
                  ModuleFactory)) {
        struct TBuilder : TIhmAbstractTreeCreation_Ge {
            using TIhmAbstractTreeCreation_Ge::TIhmAbstractTreeCreation_Ge;
            // Jobs aren't kept in a table: the files in the Security folder are the list. Hidden
            // files count too, and a missing folder simply gives a root without jobs.
            void BuildTree(TihmNodeAbstractTree& Root) override {
                Root.Context = std::make_unique<TContextSubModule>(
                    smBackup, ctBacRes, -1, QStringLiteral("Backup Restore"), false, mediator());
                // Numbers the jobs in name order, and a job's two child nodes share its number.
                // With "a.bkf" and "b.bkf" the job a and its children get 0, b and its children
                // get 1; adding a file that sorts earlier shifts the numbers after it.
                int32_t n = 0;
                for (const QFileInfo& file :
                     QDir(SecurityDirectory())
                         .entryInfoList({QStringLiteral("*.bkf")}, QDir::Files | QDir::Hidden,
                                        QDir::Name)) {
                    TihmNodeAbstractTree* job = TihmNodeAbstractTree::AddChild(
                        Root, file.completeBaseName(), smBackup, ctBacResJob, n, true, mediator());
                    TihmNodeAbstractTree::AddChild(*job, TranslateText(QStringLiteral("Backup")),
                                                   smBackup, ctBacResBackup, n, true, mediator());
                    TihmNodeAbstractTree::AddChild(*job, TranslateText(QStringLiteral("Restore")),
                                                   smBackup, ctBacResRestore, n, true, mediator());
                    ++n;
                }
            }
        };
        TreeCreation = std::make_unique<TBuilder>(this);
        InitTree();
    }
    // The right is tested each time the tree is asked for, not when it is built, so a change of
    // rights needs no new page. Null leaves the page out of the tree; the other GetTree methods
    // below follow the same rule.
    TihmNodeAbstractTree* GetTree() override {
        TihmNodeAbstractTree* tree = TIhmSubMediator_Ge::GetTree();
        return isAuthorized(arAdminBacRes) ? tree : nullptr;
    }
};

// ---- Audit pages ----

// A reference to the audit plug-in for one call; empty when the plug-in is missing.
class TAuditRef : public TPluginRef<IAudit_It> {
public:
    explicit TAuditRef(TAdmiMediator& M)
        : TPluginRef(M.Services.GetAudit, M.Services.ReleaseAudit) {}
};

// The service is optional. The plug-in's dialogs and the analysis then get a null window.
QWidget* appWindow(TAdmiMediator& Module) {
    return Module.Services.AppWindow ? Module.Services.AppWindow() : nullptr;
}

// Marks the audit part as modified and names the node to select afterwards. Both audit pages are
// built with mpAudit, so the mark concerns the two of them.
void selectAudit(const QString& Name, TCtxtType Kind) {
    GetModifMg().SetModified(mpAudit);
    GetModifMg().SetContext(AdmiSlot, Name, -1, Kind);
}

// Only brings the selection to the Audit root; the sheet to show is picked later by
// TAuditState::ShowPage. It is registered in the module's table, unlike the other audit commands.
class TAuditDefineCmd : public TAdmiCmd {
public:
    using TAdmiCmd::TAdmiCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        selectAudit(QStringLiteral("Audit"), ctAudit);
    }
};

// Takes the names to look for from the first exchange string, the folder from the second, and
// hands the Accept flag to the plug-in as a third input. Each part may be absent and is then
// replaced by an empty string or false.
class TAuditSearchCmd : public TAdmiCmd {
public:
    using TAdmiCmd::TAdmiCmd;
    void Execute(const TCommandSender& Sender, uint16_t) override {
        const TCmdExchange* exchange = Sender.Exchange;
        const QString names =
            exchange != nullptr && !exchange->Strings.isEmpty() ? exchange->Strings[0] : QString();
        // Trailing slashes are cut first, so the plug-in gets one spelling of a folder however it
        // was typed.
        const QString folder = AuditSearchFolder(
            exchange != nullptr && exchange->Strings.size() > 1 ? exchange->Strings[1] : QString());
        {
            // The block ends the borrowed reference before the selection changes. The Audit root
            // is selected even when there is no plug-in to search with.
            TAuditRef audit(module());
            if (audit)
                audit->SearchFiles(names, folder, exchange != nullptr && exchange->Accept);
        }
        selectAudit(QStringLiteral("Audit"), ctAudit);
    }
};

// Passes the exchange strings on as the files to analyse and selects the report the plug-in names.
// Without an exchange the plug-in receives an empty list and decides itself what that means.
class TAuditAnalyseCmd : public TAdmiCmd {
public:
    using TAdmiCmd::TAdmiCmd;
    void Execute(const TCommandSender& Sender, uint16_t) override {
        const QStringList files =
            Sender.Exchange != nullptr ? Sender.Exchange->Strings : QStringList();
        QString report;
        TAuditRef audit(module());
        if (!audit)
            return;
        if (!audit->AnalyseFiles(programState().PrinterVar, programState().DataIntf.get(), files,
                                 report, appWindow(module()))) {
            // The plug-in logged why; without a word the user would take the report for whole.
            messages().messageBox(
                TranslateText(QStringLiteral("The analysis stopped before its end: the reason is "
                                             "written in \"%1\"."))
                    .arg(QDir::toNativeSeparators(ErrorLogFileName())),
                QString(), mtError, mbOK);
            return;
        }
        // Success without a report name leaves the tree and the selection as they were.
        if (report.isEmpty())
            return;
        selectAudit(report, ctAuditReport);
    }
};

class TAuditReportPropCmd : public TAdmiCmd {
public:
    using TAdmiCmd::TAdmiCmd;
    // Works from a report node or from elsewhere on the page: unless the current context is a
    // report, the name CurrentReportName is used. The first exchange string, if there is one,
    // narrows the request to a file; otherwise the file is empty.
    void Execute(const TCommandSender& Sender, uint16_t) override {
        const std::unique_ptr<TContext> context = page().GetCurrentContext();
        const QString report = context && context->Kind == ctAuditReport
                                   ? context->Name
                                   : QString::fromLatin1(CurrentReportName);
        const QString file = Sender.Exchange != nullptr && !Sender.Exchange->Strings.isEmpty()
                                 ? Sender.Exchange->Strings[0]
                                 : QString();
        TAuditRef audit(module());
        if (audit)
            audit->ReportProperties(report, file, appWindow(module()));
    }
};

class TAudittvDblClickCmd : public TAdmiCmd {
public:
    using TAdmiCmd::TAdmiCmd;
    // The double-click has no fallback to the current report, unlike TAuditReportPropCmd: on the
    // Audit root it does nothing. The pop-up item Properties sends the same command number and so
    // ends here too.
    void Execute(const TCommandSender&, uint16_t) override {
        const std::unique_ptr<TContext> context = page().GetCurrentContext();
        if (!context || context->Kind != ctAuditReport)
            return;
        TAuditRef audit(module());
        if (audit)
            audit->ReportProperties(context->Name, QString(), appWindow(module()));
    }
};

class TAuditReportDelReportCmd : public TAdmiCmd {
public:
    using TAdmiCmd::TAdmiCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        const std::unique_ptr<TContext> context = page().GetCurrentContext();
        if (!context || context->Kind != ctAuditReport)
            return;
        TAuditRef audit(module());
        if (!audit || audit->DeleteReport(context->Name))
            return;
        GetModifMg().SetModified(mpAudit);
        if (const std::unique_ptr<TContext> above = page().GetPreviousContext())
            GetModifMg().SetContext(AdmiSlot, above->Name, -1, above->Kind);
    }
};

// State of the Audit page. Which sheet is shown depends on the focused node and, for the root, on
// the mediator's AuditMode.
class TAuditState : public TIhmSubState_Ge {
public:
    TAuditState(shell::TMainFormModel& Form, TModuleExplorer& Explorer, TAdmiMediator& Module)
        : TIhmSubState_Ge(Form, Explorer, nullptr, 7504), m_module(Module) {
        struct TPopup : TIhmModulePopupFactory_Ge {
            using TIhmModulePopupFactory_Ge::TIhmModulePopupFactory_Ge;
            void BuildMenu(TCtxtType Kind) override {
                TIhmModulePopupFactory_Ge::BuildMenu(Kind);
                if (Kind == ctAuditReport) {
                    AddItem(QStringLiteral("Properties"), cmdTreeDblClick, true, -1);
                    AddItem(QStringLiteral("Delete Report"), 287, true, 45);
                }
            }
        };
        PopupFactory = std::make_unique<TPopup>(Explorer);
    }
    void ShowPage() override {
        TIhmSubState_Ge::ShowPage();
        const TViewNode* node = explorer().FocusedNode;
        // The page is reached through its interface; a page that doesn't offer IAuditPage, or none
        // at all, gives null and is left alone.
        auto* page = dynamic_cast<IAuditPage*>(Page);
        if (node == nullptr || node->Data == nullptr || page == nullptr)
            return;
        TAuditPageView view;
        if (node->Data->Kind == ctAuditReport) {
            view.Sheet = TAuditPageView::shReport;
            view.Report = node->Data->Name;
        } else if (node->Data->Kind == ctAudit) {
            // AuditMode picks the sheet for the Audit root. The mask keeps the index within the
            // four entries, so a mode of 5 gives 5 & 3 = 1, the explorer sheet. An entry added to
            // or taken from this array needs another mask.
            static constexpr TAuditPageView::TSheet Sheets[] = {
                TAuditPageView::shNone, TAuditPageView::shExplorer, TAuditPageView::shSearch,
                TAuditPageView::shReport};
            view.Sheet = Sheets[m_module.AuditMode & 3];
            view.Report = QString::fromLatin1(CurrentReportName);
        } else {
            return;
        }
        page->ShowAudit(view);
    }
    // Draws the page again after these three commands, as they can leave the focus on a node that
    // was already shown while the content has changed.
    void HandleCommand(const QString&, uint16_t Id) override {
        if (Id == 283 || Id == 284 || Id == 285)
            ShowPage();
    }

private:
    TAdmiMediator& m_module;
};

// The audit page with its list of reports. It isn't pushed into the module's Pages but grafted
// onto the Document Audit page.
class TAuditMediator : public TIhmSubMediator_Ge {
public:
    TAuditMediator(TAdmiMediator& Module, const TModuleCmdFactory* ModuleFactory)
        : TIhmSubMediator_Ge(
              Module, mpAudit,
              std::make_unique<TAuditState>(Module.mainForm(), Module.Explorer(), Module),
              std::make_unique<TModuleCmdFactory>(
                  std::vector<TModuleCommandRow>{
                      row<TAudittvDblClickCmd>({cmdTreeDblClick}),
                      row<TAuditReportDelReportCmd>({cmdTreeDelete, 287}),
                      row<TAuditSearchCmd>({284}), row<TAuditAnalyseCmd>({285}),
                      row<TAuditReportPropCmd>({286})},
                  ModuleFactory)) {
        struct TBuilder : TIhmAbstractTreeCreation_Ge {
            TBuilder(TIhmSubMediator_Ge* Page, TAdmiMediator& Module)
                : TIhmAbstractTreeCreation_Ge(Page), module(Module) {}
            // The plug-in writes the reports into the work table first and the query reads them
            // afterwards; the other way round the tree would show the former list. This happens on
            // each build, and without the plug-in the table is read as it stands.
            void BuildTree(TihmNodeAbstractTree& Root) override {
                {
                    TAuditRef audit(module);
                    if (audit)
                        audit->UpdateReportIAS();
                }
                Root.Context = std::make_unique<TContextSubModule>(
                    smAudit, ctAudit, -1, QStringLiteral("Audit"), false, mediator());
                // Sorting by rowid keeps the reports in the order of their table rows rather than
                // by name.
                for (const QString& report :
                     iasColumn(QStringLiteral("SELECT ReportName FROM ReportTbl ORDER BY rowid")))
                    TihmNodeAbstractTree::AddChild(Root, report, smAudit, ctAuditReport, -1, false,
                                                   mediator());
            }
            TAdmiMediator& module;
        };
        TreeCreation = std::make_unique<TBuilder>(this, Module);
        InitTree();
    }
    TihmNodeAbstractTree* GetTree() override {
        TihmNodeAbstractTree* tree = TIhmSubMediator_Ge::GetTree();
        return isAuthorized(arDocAudit) ? tree : nullptr;
    }
};

// State of the Document Audit page. It hands the focused node's name to the page and has no pop-up
// items or commands of its own.
class TDocAuditState : public TIhmSubState_Ge {
public:
    TDocAuditState(shell::TMainFormModel& Form, TModuleExplorer& Explorer)
        : TIhmSubState_Ge(Form, Explorer, nullptr, 7504) {
        PopupFactory = std::make_unique<TIhmModulePopupFactory_Ge>(Explorer);
    }
    void ShowPage() override {
        TIhmSubState_Ge::ShowPage();
        const TViewNode* node = explorer().FocusedNode;
        if (auto* page = dynamic_cast<IDocAuditPage*>(Page);
            page != nullptr && node != nullptr && node->Data != nullptr)
            page->ShowReports(node->Data->Name);
    }
};

// The Document Audit page, a single root node that carries the audit page as a graft. It has no
// command rows, only the module's factory. The graft is added before InitTree, as is the tree
// builder.
class TDocAuditMediator : public TIhmSubMediator_Ge {
public:
    TDocAuditMediator(TAdmiMediator& Module, const TModuleCmdFactory* ModuleFactory)
        : TIhmSubMediator_Ge(Module, mpAudit,
                             std::make_unique<TDocAuditState>(Module.mainForm(), Module.Explorer()),
                             std::make_unique<TModuleCmdFactory>(std::vector<TModuleCommandRow>{},
                                                                 ModuleFactory)) {
        TreeCreation = std::make_unique<TRootOnlyTreeCreation>(this, smAudit, ctDocAudit,
                                                               QStringLiteral("Document Audit"));
        GraftedPages.push_back(std::make_unique<TAuditMediator>(Module, ModuleFactory));
        InitTree();
    }
    TihmNodeAbstractTree* GetTree() override {
        TihmNodeAbstractTree* tree = TIhmSubMediator_Ge::GetTree();
        return isAuthorized(arDocAudit) ? tree : nullptr;
    }
};

// ---- Users and profiles page ----

const QString UserProfilsSql = QStringLiteral(
    "SELECT DISTINCT ProfilName FROM UsersProfilsTbl WHERE UserName = ? ORDER BY rowid");
// Reads the same link table as the query above from the other side. DISTINCT keeps a link stored
// twice from giving two nodes. The name is bound to the question mark, so quotes in it can't
// disturb the statement.
const QString ProfilUsersSql = QStringLiteral(
    "SELECT DISTINCT UserName FROM UsersProfilsTbl WHERE ProfilName = ? ORDER BY rowid");

// The window the rights library's dialogs belong to.
WId appHandle(TIhmSubMediator_Ge& Page) {
    return Page.mainForm().view().nativeHandle();
}

// The node of the drawn tree that shows a context, and the name of its parent.
QString parentName(const TModuleExplorer& Explorer, const TContextSubModule* Context) {
    QString name;
    // Nodes are compared by pointer, not by name: a profile given to two users appears in two
    // places under the same name, and only the node itself tells which user is meant. The result
    // stays empty when the context isn't drawn or has no parent.
    Explorer.ForEach([&](TViewNode& Node) {
        if (Node.Data == Context && Node.Parent != nullptr && Node.Parent->Data != nullptr)
            name = Node.Parent->Data->Name;
    });
    return name;
}

// Base of the commands that change accounts. Execute makes sure that the rights library is there
// and the user may edit, then calls Run; a derived class overrides Run and not Execute, or it
// would lose this test.
class TRightsCmd : public TAdmiCmd {
public:
    using TAdmiCmd::TAdmiCmd;
    void Execute(const TCommandSender& Sender, uint16_t Id) override {
        IRights_IT* rights = rightsIntf();
        if (rights == nullptr || !rights->IsAuthorize(arEditUserProfil))
            return;
        Run(*rights, Sender, Id);
    }

protected:
    virtual void Run(IRights_IT& Rights, const TCommandSender& Sender, uint16_t Id) = 0;
    static void select(const QString& Name, TCtxtType Kind) {
        GetModifMg().SetModified(mpUsers);
        GetModifMg().SetContext(AdmiSlot, Name, -1, Kind);
    }
    // Empty when the page has no current context, as selectedKind then gives ctUnknown; Run has to
    // allow for both.
    QString selectedName() const {
        const std::unique_ptr<TContext> context = page().GetCurrentContext();
        return context ? context->Name : QString();
    }
    TCtxtType selectedKind() const {
        const std::unique_ptr<TContext> context = page().GetCurrentContext();
        return context ? context->Kind : ctUnknown;
    }
};

class TRightsActNewUserCmd : public TRightsCmd {
public:
    using TRightsCmd::TRightsCmd;
    void Run(IRights_IT& Rights, const TCommandSender&, uint16_t) override {
        // Starts as true so that a call that returns without clearing it counts as cancelled. The
        // commands below use the flag in the same way: nothing is marked or selected while it is
        // still set.
        bool cancel = true;
        QString name;
        Rights.CreateUser(cancel, name, appHandle(page()));
        if (!cancel)
            select(name, ctUser);
    }
};

class TRightsActNewProfilCmd : public TRightsCmd {
public:
    using TRightsCmd::TRightsCmd;
    void Run(IRights_IT& Rights, const TCommandSender&, uint16_t) override {
        bool cancel = true;
        QString name;
        Rights.CreateProfil(cancel, name, appHandle(page()));
        if (!cancel)
            select(name, ctProfil);
    }
};

// Opens the dialog for the connected user, whatever node is focused, since the name comes from the
// rights library.
class TRightsModCurProfilCmd : public TRightsCmd {
public:
    using TRightsCmd::TRightsCmd;
    void Run(IRights_IT& Rights, const TCommandSender&, uint16_t) override {
        QString name;
        Rights.GetConnectUser(name);
        bool cancel = true;
        Rights.ModifyUser(cancel, name, appHandle(page()));
        if (!cancel)
            select(name, ctUser);
    }
};

// Modify user (291), modify profile (288), and the tree's double-click, Enter and Ins keys,
// which open the user or profile dialog by the kind of the focused node.
class TRightsDialogCmd : public TRightsCmd {
public:
    using TRightsCmd::TRightsCmd;
    void Run(IRights_IT& Rights, const TCommandSender&, uint16_t Id) override {
        // Sorts the node kinds by what their name stands for. A node of kind ctProfilUsers is a
        // user listed below a profile, so its name is a user's; ctUserProfils is a profile listed
        // below a user.
        const TCtxtType kind = selectedKind();
        const bool userKind = kind == ctUser || kind == ctProfilUsers;
        const bool profilKind = kind == ctUserProfils || kind == ctProfil;
        QString name = selectedName();
        bool cancel = true;
        TCtxtType selectAs = kind;
        // The two numbered commands come first and ignore the node's kind, then Ins, and what is
        // left is the double-click or Enter. After 291 on a user below a profile the user's main
        // node is selected; a double-click there keeps the kind ctProfilUsers. Ins on a node that
        // is neither user nor profile reaches the last branch and does nothing.
        if (Id == 291) {
            Rights.ModifyUser(cancel, name, appHandle(page()));
            selectAs = ctUser;
        } else if (Id == 288) {
            Rights.ModifyProfil(cancel, name, appHandle(page()));
            selectAs = ctProfil;
        } else if (Id == cmdTreeInsert && userKind) {
            Rights.CreateUser(cancel, name, appHandle(page()));
        } else if (Id == cmdTreeInsert && profilKind) {
            Rights.CreateProfil(cancel, name, appHandle(page()));
        } else if (userKind) {
            Rights.ModifyUser(cancel, name, appHandle(page()));
        } else if (profilKind) {
            Rights.ModifyProfil(cancel, name, appHandle(page()));
        } else {
            return;
        }
        if (!cancel)
            select(name, selectAs);
    }
};

// Delete user (292, 293) and delete profile (289, 294) on the focused node.
class TRightsDelCmd : public TRightsCmd {
public:
    using TRightsCmd::TRightsCmd;
    void Run(IRights_IT& Rights, const TCommandSender&, uint16_t Id) override {
        bool cancel = true;
        // The table registers four numbers for this class, so everything except 292 and 293 is a
        // profile deletion. A further number added to the row would delete profiles as well unless
        // it is tested here.
        if (Id == 292 || Id == 293)
            Rights.DeleteUser(cancel, selectedName());
        else
            Rights.DeleteProfil(cancel, selectedName());
        if (cancel)
            return;
        GetModifMg().SetModified(mpUsers);
        if (const std::unique_ptr<TContext> above = page().GetPreviousContext())
            GetModifMg().SetContext(AdmiSlot, above->Name, -1, above->Kind);
    }
};

// The Del key and the pop-up deletes of links: every selected node by its kind. The tree is
// rebuilt when any of the calls changed something, not only the last one.
class TRightstvKeySupprCmd : public TRightsCmd {
public:
    using TRightsCmd::TRightsCmd;
    void Run(IRights_IT& Rights, const TCommandSender& Sender, uint16_t) override {
        // Works on a copy because the list may be replaced: when the sender brings no selection,
        // the focused node takes its place. Its Data may be null, which the loop skips.
        std::vector<TContextSubModule*> nodes = Sender.Selection;
        if (Sender.Kind != TCommandSender::skSelection)
            if (TViewNode* focused = page().Explorer().FocusedNode)
                nodes = {focused->Data};
        bool changed = false;
        for (const TContextSubModule* node : nodes) {
            if (node == nullptr)
                continue;
            bool cancel = true;
            // Read before the deletion, while the node is still in the drawn tree. For a link node
            // the parent's name is the other half of the link.
            const QString parent = parentName(page().Explorer(), node);
            // Users and profiles are deleted as such, but the nodes below them are links: only the
            // pair is removed, and user and profile both remain. DeleteUserProfil takes the user
            // first, so the arguments swap places between the two link kinds. Other kinds, such as
            // the Users root, go on to the next node.
            switch (node->Kind) {
            case ctUser:
                Rights.DeleteUser(cancel, node->Name);
                break;
            case ctUserProfils:
                Rights.DeleteUserProfil(cancel, parent, node->Name);
                GetModifMg().SetContext(AdmiSlot, parent, -1, ctUser);
                break;
            case ctProfil:
                Rights.DeleteProfil(cancel, node->Name);
                break;
            case ctProfilUsers:
                Rights.DeleteUserProfil(cancel, node->Name, parent);
                GetModifMg().SetContext(AdmiSlot, parent, -1, ctProfil);
                break;
            default:
                continue;
            }
            // Collects the outcome over the loop. If the first of two deletions goes through and
            // the second is cancelled, changed stays true and the tree is still marked.
            changed = changed || !cancel;
        }
        if (changed)
            GetModifMg().SetModified(mpUsers);
    }
};

// Profiles dropped on a user: the dragged nodes in their order, then the target.
class TRightsTvDragDropCmd : public TRightsCmd {
public:
    using TRightsCmd::TRightsCmd;
    void Run(IRights_IT& Rights, const TCommandSender& Sender, uint16_t) override {
        // At least one dragged node and the target are needed, and the target has to be a user.
        // The size test comes first because back() on an empty list is undefined.
        const std::vector<TContextSubModule*>& nodes = Sender.Selection;
        if (nodes.size() < 2 || nodes.back() == nullptr || nodes.back()->Kind != ctUser)
            return;
        const QString user = nodes.back()->Name;
        QStringList profils;
        // Stops before the last entry, which is the target. With three nodes, the first two names
        // go into the list and the third is the user.
        for (size_t i = 0; i + 1 < nodes.size(); ++i)
            if (nodes[i] != nullptr)
                profils << nodes[i]->Name;
        // A result of 0 is what leads to the user being selected and the tree marked; other
        // results change nothing here.
        if (Rights.AddProfils(user, profils) == 0)
            select(user, ctUser);
    }
};

// State of the accounts page: the pop-up items by kind of node, and the view of rights for the
// focused user or profile.
class TRightState : public TIhmSubState_Ge {
public:
    TRightState(shell::TMainFormModel& Form, TModuleExplorer& Explorer)
        : TIhmSubState_Ge(Form, Explorer, nullptr, 7906) {
        struct TPopup : TIhmModulePopupFactory_Ge {
            using TIhmModulePopupFactory_Ge::TIhmModulePopupFactory_Ge;
            void BuildMenu(TCtxtType Kind) override {
                TIhmModulePopupFactory_Ge::BuildMenu(Kind);
                IRights_IT* rights = rightsIntf();
                // Without the right to edit, the menu keeps just what the base class put there,
                // since each item below changes something.
                if (rights == nullptr || !rights->IsAuthorize(arEditUserProfil))
                    return;
                switch (Kind) {
                case ctUsers:
                    AddItem(QStringLiteral("Add User"), 177, true, 211);
                    break;
                case ctUser:
                    AddItem(QStringLiteral("Add User"), 177, true, 211);
                    AddItem(QStringLiteral("Modify User"), 291, true, 211);
                    AddItem(QStringLiteral("Delete User"), 292, true, 45);
                    break;
                case ctUserProfils:
                    AddItem(QStringLiteral("Modify Profil"), 288, true, 213);
                    // The caption matches the one for a profile's main node, but the command
                    // differs. Here cmdTreeDelete leads to TRightstvKeySupprCmd, which removes the
                    // profile from this user, while 289 leads to TRightsDelCmd, which deletes the
                    // profile itself. The "Delete User" items differ in the same way, so the
                    // numbers must not be swapped.
                    AddItem(QStringLiteral("Delete Profil"), cmdTreeDelete, true, 45);
                    break;
                case ctProfils:
                    AddItem(QStringLiteral("Add Profil"), 178, true, 213);
                    break;
                case ctProfil:
                    AddItem(QStringLiteral("Add Profil"), 178, true, 213);
                    AddItem(QStringLiteral("Modify Profil"), 288, true, 213);
                    AddItem(QStringLiteral("Delete Profil"), 289, true, 45);
                    break;
                case ctProfilUsers:
                    AddItem(QStringLiteral("Modify User"), 291, true, 213);
                    AddItem(QStringLiteral("Delete User"), cmdTreeDelete, true, 45);
                    break;
                default:
                    break;
                }
            }
        };
        PopupFactory = std::make_unique<TPopup>(Explorer);
    }
    void ShowPage() override {
        TIhmSubState_Ge::ShowPage();
        const TViewNode* node = explorer().FocusedNode;
        auto* page = dynamic_cast<IRightsPage*>(Page);
        if (node == nullptr || node->Data == nullptr || page == nullptr)
            return;
        page->ShowRights(RightsPageView(node->Data->Kind, node->Data->Name));
    }
    void HandleCommand(const QString&, uint16_t Id) override {
        if (Id == 277 || Id == 278 || Id == 288 || Id == 290 || Id == 291)
            ShowPage();
    }
};

// The accounts page. Users and profiles each have a branch, and the links between them appear in
// both, as profiles below a user and as users below a profile.
class TRightMediator : public TIhmSubMediator_Ge {
public:
    TRightMediator(TAdmiMediator& Module, const TModuleCmdFactory* ModuleFactory)
        : TIhmSubMediator_Ge(Module, mpUsers,
                             std::make_unique<TRightState>(Module.mainForm(), Module.Explorer()),
                             std::make_unique<TModuleCmdFactory>(
                                 std::vector<TModuleCommandRow>{
                                     row<TRightsDialogCmd>(
                                         {cmdTreeDblClick, cmdTreeEnter, cmdTreeInsert, 288, 291}),
                                     row<TRightstvKeySupprCmd>({cmdTreeDelete}),
                                     row<TRightsTvDragDropCmd>({cmdTreeDrop}),
                                     row<TRightsDelCmd>({289, 294, 292, 293})},
                                 ModuleFactory)) {
        struct TBuilder : TIhmAbstractTreeCreation_Ge {
            using TIhmAbstractTreeCreation_Ge::TIhmAbstractTreeCreation_Ge;
            // Runs one query for each branch and one more for each user and profile: three users
            // and two profiles take 1 + 3 + 1 + 2 = 7 queries.
            void BuildTree(TihmNodeAbstractTree& Root) override {
                Root.Context = std::make_unique<TContextSubModule>(
                    smUsers, ctRights, -1, QStringLiteral("User Account"), false, mediator());
                TihmNodeAbstractTree* users = TihmNodeAbstractTree::AddChild(
                    Root, QStringLiteral("Users"), smUsers, ctUsers, -1, false, mediator());
                TihmNodeAbstractTree* profils = TihmNodeAbstractTree::AddChild(
                    Root, QStringLiteral("Profils"), smUsers, ctProfils, -1, false, mediator());
                for (const QString& user :
                     iasColumn(QStringLiteral("SELECT UserName FROM UsersTbl ORDER BY UserName"))) {
                    TihmNodeAbstractTree* node = TihmNodeAbstractTree::AddChild(
                        *users, user, smUsers, ctUser, -1, false, mediator());
                    for (const QString& profil : iasColumn(UserProfilsSql, {user}))
                        TihmNodeAbstractTree::AddChild(*node, profil, smUsers, ctUserProfils, -1,
                                                       false, mediator());
                }
                for (const QString& profil : iasColumn(
                         QStringLiteral("SELECT ProfilName FROM ProfilsTbl ORDER BY ProfilName"))) {
                    TihmNodeAbstractTree* node = TihmNodeAbstractTree::AddChild(
                        *profils, profil, smUsers, ctProfil, -1, false, mediator());
                    for (const QString& user : iasColumn(ProfilUsersSql, {profil}))
                        TihmNodeAbstractTree::AddChild(*node, user, smUsers, ctProfilUsers, -1,
                                                       false, mediator());
                }
            }
        };
        TreeCreation = std::make_unique<TBuilder>(this);
        // The rights tables are filled once before the first tree.
        if (IRights_IT* rights = rightsIntf())
            rights->UpdateIAS();
        InitTree();
    }
    // Seeing the accounts needs its own right, separate from the right to edit that TRightsCmd
    // tests. Without the rights library the page isn't shown at all.
    TihmNodeAbstractTree* GetTree() override {
        TihmNodeAbstractTree* tree = TIhmSubMediator_Ge::GetTree();
        IRights_IT* rights = rightsIntf();
        return rights != nullptr && rights->IsAuthorize(arViewUserProfil) ? tree : nullptr;
    }
};

// ---- Presentation page ----

class TAdmiRootMediator : public TIhmSubMediator_Ge {
public:
    // The page the module starts on: a lone root node, no commands of its own and no test of
    // rights in the tree.
    TAdmiRootMediator(TAdmiMediator& Module, const TModuleCmdFactory* ModuleFactory)
        : TIhmSubMediator_Ge(Module, mpAdminHome,
                             std::make_unique<TIhmSubState_Ge>(Module.mainForm(), Module.Explorer(),
                                                               nullptr, 7000),
                             std::make_unique<TModuleCmdFactory>(std::vector<TModuleCommandRow>{},
                                                                 ModuleFactory)) {
        TreeCreation = std::make_unique<TRootOnlyTreeCreation>(
            this, smAdminHome, ctAdmiRoot, QStringLiteral("Administration and Security"));
        InitTree();
    }
};

// State of the module as a whole: the bars, the titles, the module button and the backup plug-in
// held while the module is active.
class TAdmiStates : public TIhmModuleState_Ge {
public:
    TAdmiStates(shell::TMainFormModel& Form, TModuleExplorer& Explorer)
        : TIhmModuleState_Ge(Form, Explorer, AdmiSlot) {
        HelpContext = 7000;
        BarsKey = shell::barsKeyOf(QStringLiteral("Admin"));
    }
    // Null while the state is being built, because the state is made before its mediator exists.
    // The mediator's constructor sets it, and the methods that use it test it first. It is not
    // owned.
    TAdmiMediator* Module = nullptr;

    // Lets go of the plug-in held while the module is shown; its page closes then, asking
    // what it asks.
    void ReleaseBackup() {
        // May be called more than once: the reference is cleared at the end, so when both
        // OnDeactivate and the mediator's destructor come here, the plug-in is released a single
        // time.
        if (m_backup && Module != nullptr && Module->Services.ReleaseBackup)
            Module->Services.ReleaseBackup(m_backup);
        m_backup = nullptr;
    }

    void ShowCommonItems() override {
        // A name that isn't found among the bar items is passed over, so a layout without one of
        // these buttons still works.
        for (const char* name : {"siAction", "btnNewProfil", "btnNewUser"})
            if (shell::TBarItem* item = mainForm().bars().Item(QLatin1String(name)))
                item->SetVisible(true);
        TIhmModuleState_Ge::ShowCommonItems();
    }
    // The standard bar is shown again after the base class has hidden the bars, so the order of
    // the two calls matters.
    void HideAllBars() override {
        TIhmModuleState_Ge::HideAllBars();
        mainForm().bars().Bar(shell::StandardBar).SetVisible(true);
    }
    void OnActivate() override {
        TIhmModuleState_Ge::OnActivate();
        // Keeps the plug-in loaded while the module is shown.
        if (Module != nullptr && Module->Services.GetBackup)
            Module->Services.GetBackup(m_backup);
        if (shell::TBarItem* button = mainForm().bars().Item(QStringLiteral("btnModAdminSecure")))
            button->SetDown(true);
        mainForm().StatusLine().setVisible(false);
    }
    // Undoes OnActivate: the button comes up, the status line returns and the held plug-in is
    // released. The release comes before the base class call, while the module's state hasn't yet
    // been taken down by the base class.
    void OnDeactivate() override {
        if (shell::TBarItem* button = mainForm().bars().Item(QStringLiteral("btnModAdminSecure")))
            button->SetDown(false);
        SaveBarLayout();
        mainForm().StatusLine().setVisible(true);
        ReleaseBackup();
        TIhmModuleState_Ge::OnDeactivate();
    }
    void ShowTitle() override {
        explorer().setTitles(TranslateText(QStringLiteral("Administration and Security")),
                             TranslateText(QStringLiteral("List of Services")));
    }
    // A user without the right to this module is sent to the design module if that one is allowed,
    // and to the print module otherwise.
    void ApplyRights() override {
        if (isAuthorized(arModAdmin))
            return;
        mainForm().SwitchModule(isAuthorized(arModDesign) ? shell::modDesign : shell::modPrint);
    }

private:
    ComPtr<IBackupRestore_it> m_backup;
};

} // namespace

// Supplies the four plug-in functions. PageHandle, PageSize and AppWindow aren't set here, which
// is why their users test them before calling. Another set of services can be given to the
// mediator's constructor instead.
TAdmiServices defaultAdmiServices() {
    TAdmiServices services;
    services.GetBackup = [](ComPtr<IBackupRestore_it>& B) { GetBackupIntf(B); };
    services.ReleaseBackup = [](ComPtr<IBackupRestore_it>& B) { ReleaseBackupIntf(B); };
    services.GetAudit = [](ComPtr<IAudit_It>& A) { GetAuditIntf(A); };
    services.ReleaseAudit = [](ComPtr<IAudit_It>& A) { ReleaseAuditIntf(A); };
    return services;
}

// Recognises the page by the type of its state. ModifiedPart wouldn't do, because the Document
// Audit page is also built with mpAudit; that page has a TDocAuditState and gives false.
bool IsAuditPage(const TIhmSubMediator_Ge& Page) {
    return dynamic_cast<const TAuditState*>(&Page.SubState()) != nullptr;
}

QString AuditSearchFolder(const QString& Folder) {
    // For example "/data/reports//" becomes "/data/reports". An empty folder stays empty, and the
    // size test leaves "/" alone.
    QString folder = Folder;
    // The root itself keeps its slash.
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

// Adds the name of a chosen file to a search field whose entries are separated by semicolons, and
// returns the field unchanged when the file gives no name or the name is already listed. Case and
// surrounding blanks don't count in that comparison.
QString AddAuditSearchName(const QString& Field, const QString& FileName) {
    const QString name = CopyBeforeFirstDot(FileName);
    if (name.isEmpty())
        return Field;
    // Whole names only: "Lab" is not named by "Label;".
    for (const QString& entry : Field.split(u';', Qt::SkipEmptyParts))
        if (entry.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return Field;
    // The name follows Field directly, so a field that isn't empty must already end in a
    // semicolon, as the results of this function do. "Label;" with the name "Lab" gives
    // "Label;Lab;".
    return Field + name + u';';
}

// Describes the rights view for a node. Users and profiles get a set of actions read from the work
// tables; the branch roots get none, because no query is chosen for them.
TRightsPageView RightsPageView(TCtxtType Kind, const QString& Name) {
    TRightsPageView view;
    view.Key = Name;
    view.Profiles = Kind == ctUserProfils || Kind == ctProfil || Kind == ctProfils;
    QString actionsSql;
    // A user has no actions of their own in these tables: they are found by way of the user's
    // profiles. DISTINCT gives an action type once even if several profiles grant it.
    if (Kind == ctUser || Kind == ctProfilUsers) {
        view.ActionsTitle = TranslateText(QStringLiteral("Users Actions"));
        actionsSql = QStringLiteral(
            "SELECT DISTINCT a.ActionType FROM UsersProfilsTbl up JOIN ProfilsActionsTbl pa ON "
            "pa.ProfilName = up.ProfilName JOIN ActionsTbl a ON a.ActionName = pa.ActionName "
            "WHERE up.UserName = ?");
    } else if (Kind == ctUserProfils || Kind == ctProfil) {
        view.ActionsTitle = TranslateText(QStringLiteral("Profils Actions"));
        actionsSql = QStringLiteral(
            "SELECT DISTINCT a.ActionType FROM ProfilsActionsTbl pa JOIN ActionsTbl a ON "
            "a.ActionName = pa.ActionName WHERE pa.ProfilName = ?");
    }
    // Whether a query was chosen decides this, not whether it finds anything: a user without
    // profiles still gets the actions shown, with none included.
    view.ShowActions = !actionsSql.isEmpty();
    if (view.ShowActions)
        for (const QString& type : iasColumn(actionsSql, {Name}))
            if (const int action = type.toInt(); action < ActionRightCount)
                view.Actions.Include(action);
    return view;
}

// Gives the path only and creates nothing. The job list and the deletion of a job both go through
// here, so they look in the same folder.
QString SecurityDirectory() {
    return QDir(dataRoot()).filePath(QStringLiteral("Security"));
}

// The row table holds the commands that belong to the module rather than to one page; its factory
// is then passed to the pages. Inside the body, Services names the parameter, which has been moved
// from, so code added there has to use this->Services.
TAdmiMediator::TAdmiMediator(shell::TMainFormModel& MainForm, TModuleExplorer& Explorer,
                             TAdmiServices Services)
    : TIhmModuleMediator_Ge(MainForm, Explorer, std::make_unique<TAdmiStates>(MainForm, Explorer),
                            std::make_unique<TModuleCmdFactory>(
                                std::vector<TModuleCommandRow>{row<TBacResAddJobCmd>({238}),
                                                               row<TRightsActNewUserCmd>({177}),
                                                               row<TRightsActNewProfilCmd>({178}),
                                                               row<TRightsModCurProfilCmd>({290}),
                                                               row<TAuditDefineCmd>({283})},
                                nullptr)),
      Services(std::move(Services)) {
    // Comes before the pages are made, and the services are already stored by then: the audit
    // page's tree builder reaches its plug-in through them.
    static_cast<TAdmiStates&>(ModuleState()).Module = this;
    const TModuleCmdFactory* factory = &ModuleFactory();
    Pages.push_back(std::make_unique<TAdmiRootMediator>(*this, factory));
    Pages.push_back(std::make_unique<TDocAuditMediator>(*this, factory));
    Pages.push_back(std::make_unique<TBacResMediator>(*this, factory));
    Pages.push_back(std::make_unique<TRightMediator>(*this, factory));
    // CurrentPage points into Pages and doesn't own the page. The module starts on the first
    // entry, so a page pushed ahead of TAdmiRootMediator would become the starting page.
    CurrentPage = Pages.front().get();
}

// The release can't be left to the state's own destruction: the state belongs to the base class,
// which is destroyed after the Services member.
TAdmiMediator::~TAdmiMediator() {
    // A module freed while it is shown: the plug-in's page is closed while the page it draws
    // in and the services that release it still stand, and the plug-in's count goes back.
    static_cast<TAdmiStates&>(ModuleState()).ReleaseBackup();
}

// Shows the page again so that the plug-in receives the current window handle and size. On another
// page nothing is done; the backup page is shown with fresh values when it is next opened.
void TAdmiMediator::RefreshBackupPage() {
    if (CurrentPage != nullptr && CurrentPage->ModifiedPart == mpBackup)
        CurrentPage->SubState().ShowPage();
}

} // namespace vantu::modules
