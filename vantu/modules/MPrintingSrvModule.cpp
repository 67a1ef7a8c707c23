/*
 * Builds the pages of the printing services module: a home page, the print agents page with the
 * import jobs page grafted onto it, and the print history page. Each page mediator joins a state,
 * which fills the page and its pop-up menu, a table from command numbers to command classes, and a
 * builder for its part of the explorer tree. Most commands read the focused node's context, call
 * the import set-up or the history plug-in, then mark their page modified so that the tree is
 * built again. The two Chronicle tables are derived data, emptied and refilled from the history
 * folder and the plug-in when the history tree is built. Rights are tested where a tree is handed
 * out and again in commands that the module's own table makes reachable from other pages.
 */
#include "vantu/modules/MPrintingSrvModule.h"

#include "chronicle/IChronicle_IT.h"
#include "common/DynamicIntFactory.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "common/zWorkDatabase.h"
#include "importsetup/ITextFileJobs.h"
#include "platform/error/EVantuError.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"
#include "vantu/modules/MModuleExplorer.h"
#include "vantu/modules/MPluginRef.h"
#include "vantu/shell/MBarLayout.h"
#include "vantu/shell/MainFormModel.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>
#include <QVariant>

namespace vantu::modules {

namespace {

// The source name written with the service failures that ControlImportService logs.
const QString Unit = QStringLiteral("MPrintingSrvModule");

// Numbers passed to isAuthorized. The two module rights decide where ApplyRights sends the user;
// arPrtAgent covers the agents tree, new import jobs and the import service; arPrtJob covers the
// history tree and the adding and activating of definitions.
constexpr int32_t arModDesign = 2;
constexpr int32_t arModPrintingSrv = 7;
constexpr int32_t arPrtAgent = 24;
constexpr int32_t arPrtJob = 26;
// Given both to the module state and to SetContext, so the node to focus is looked for under the
// same slot the module is registered with. The two uses must stay equal.
constexpr uint8_t PrtSrvSlot = 6;

// The IPA connection is asked for at each statement; no handle is kept between calls.
QSqlDatabase ipaDatabase() {
    return OpenWorkDatabase(QString::fromLatin1(WorkAliasIPA), QStringLiteral("PrintingSrvModule"));
}

// Runs one statement on the IPA tables with its values bound; the query to read from.
QSqlQuery ipaQuery(const QString& Sql, const QVariantList& Values = {}) {
    QSqlQuery query(ipaDatabase());
    // A statement that cannot be prepared is not executed, and a failed exec is not reported. In
    // both cases next() on the returned query gives false, so callers see the same thing as an
    // empty result.
    if (query.prepare(Sql)) {
        // Values are bound by position: the first goes to the first question mark, so the list
        // must follow the order of the marks in the SQL.
        for (const QVariant& value : Values)
            query.addBindValue(value);
        query.exec();
    }
    return query;
}

// The cast is unchecked, so the page must belong to a TPrintingSrvMediator. The page mediators
// here satisfy this because their constructors take one as their module.
TPrintingSrvMediator& prtSrvModule(TIhmSubMediator_Ge& Page) {
    return static_cast<TPrintingSrvMediator&>(Page.Module());
}

// Pairs a set of command numbers with a maker of command C. C needs a constructor taking the page;
// the lambda captures nothing, so a row depends on no object that could go away.
template <class C> TModuleCommandRow row(std::vector<uint16_t> Ids) {
    return {std::move(Ids), [](TIhmSubMediator_Ge& P) { return std::make_unique<C>(P); }};
}

// Common base of the commands: it keeps a reference to the page it was made for, so a command must
// not outlive that page.
class TPrtSrvCmd : public TIhmModuleCommand_Ge {
public:
    explicit TPrtSrvCmd(TIhmSubMediator_Ge& Page) : m_page(Page) {}

protected:
    TIhmSubMediator_Ge& page() const { return m_page; }
    TPrintingSrvMediator& module() const { return prtSrvModule(m_page); }
    // The caller owns the context returned. It can be null when no node is focused, so the
    // commands test it before reading Kind or Name.
    std::unique_ptr<TContext> current() const { return m_page.GetCurrentContext(); }

private:
    TIhmSubMediator_Ge& m_page;
};

// Gives a command number an entry in a table while changing nothing. The history page uses it for
// 245, where the actual renaming arrives later as cmdTreeRename.
class TNoCmd : public TPrtSrvCmd {
public:
    using TPrtSrvCmd::TPrtSrvCmd;
    void Execute(const TCommandSender&, uint16_t) override {}
};

// True for the three kinds a job leaf can have. The folder node, ctTxtFile, is not one of them,
// which is how job operations are kept off the folder.
bool isJobKind(TCtxtType Kind) {
    return Kind == ctFixedJob || Kind == ctDelimitedJob || Kind == ctDataBlockJob;
}

// The comparison is exact and case-sensitive. Any other text, an empty one included, counts as a
// fixed job: "Delimited" gives ctDelimitedJob, but "delimited" gives ctFixedJob.
TCtxtType kindOfFileType(const QString& FileType) {
    if (FileType == QLatin1String("Delimited"))
        return ctDelimitedJob;
    if (FileType == QLatin1String("Data Block"))
        return ctDataBlockJob;
    return ctFixedJob;
}

// ---- Import jobs ----

// Every job command ends on the job it names: the page is rebuilt and focuses it.
class TTxtFileJobCmd : public TPrtSrvCmd {
public:
    using TPrtSrvCmd::TPrtSrvCmd;
    void Execute(const TCommandSender&, uint16_t Id) override {
        // Both the callback and the interface it returns may be missing; either way the command
        // ends without touching the tree.
        ITextFileJobs* jobs =
            module().Services.ImportSetup ? module().Services.ImportSetup() : nullptr;
        if (jobs == nullptr)
            return;
        QString name;
        // Creating a job needs no focused job node, which lets the module's table offer 300 from
        // other pages. It needs the agent right instead.
        if (Id == 300 || Id == cmdTreeInsert) {
            if (!isAuthorized(arPrtAgent))
                return;
            // The name goes in empty and is read again after the call, for the focus set at the
            // end.
            jobs->NewJob(name);
        } else {
            // The job operations act on a job node only.
            const std::unique_ptr<TContext> context = current();
            // A double click or Enter on the folder node also arrives here and stops, because
            // ctTxtFile is not a job kind.
            if (!context || !isJobKind(context->Kind))
                return;
            // Copied out of the context because the context is destroyed at the end of this block,
            // while the name is still needed below.
            name = context->Name;
            switch (Id) {
            case 301:
            case cmdTreeDelete:
                jobs->DeleteJob(name);
                break;
            case 303:
                jobs->ActivateJob(name);
                break;
            case 304:
                jobs->DeactivateJob(name);
                break;
            // By the page's command table, what is left here is 302, the double click and Enter:
            // all three open the job for editing.
            default:
                jobs->EditJob(name);
                break;
            }
        }
        // Marked only after the operation, so the rebuilt tree reads the table as the operation
        // left it.
        GetModifMg().SetModified(mpImportJobs);
        // JobKind reads TextFileTbl again at this point. A name that no longer has a row there,
        // such as a deleted job's, is given ctFixedJob.
        GetModifMg().SetContext(PrtSrvSlot, name, -1, JobKind(name));
    }
};

// Starts or stops the import service. It is registered both in the module's table and in the
// import jobs page's table, so it does not look at the focused node.
class TImportServiceCmd : public TPrtSrvCmd {
public:
    using TPrtSrvCmd::TPrtSrvCmd;
    void Execute(const TCommandSender&, uint16_t Id) override {
        // The tool bar sends these from any page; the service is the agent page's business.
        if (!isAuthorized(arPrtAgent))
            return;
        // The rows register this command for 298 and 299 only, so anything that is not 298 means
        // stop.
        module().ControlImportService(Id == 298);
    }
};

// The import service's start and stop, on the pop-ups of the agent nodes.
void addServiceItems(TIhmModulePopupFactory_Ge& Popup) {
    // The numbers must stay those of the TImportServiceCmd rows, 298 to start and 299 to stop, or
    // the items would reach another command.
    Popup.AddItem(QStringLiteral("Start the import service"), 298, true, -1);
    Popup.AddItem(QStringLiteral("Stop the import service"), 299, true, -1);
}

// Display side of the import jobs page: the pop-up menu by node kind, and the choice of what the
// page shows for the focused node.
class TTxtFileState : public TIhmSubState_Ge {
public:
    TTxtFileState(shell::TMainFormModel& Form, TModuleExplorer& Explorer)
        : TIhmSubState_Ge(Form, Explorer, nullptr, 8922) {
        struct TPopup : TIhmModulePopupFactory_Ge {
            using TIhmModulePopupFactory_Ge::TIhmModulePopupFactory_Ge;
            void BuildMenu(TCtxtType Kind) override {
                // The base class builds its part first, so the items below are added after it.
                TIhmModulePopupFactory_Ge::BuildMenu(Kind);
                if (Kind == ctTxtFile) {
                    AddItem(QStringLiteral("Add Job"), 300, true, -1);
                    AddSeparator();
                    addServiceItems(*this);
                } else if (isJobKind(Kind)) {
                    // These numbers are those handled by TTxtFileJobCmd: 301 removes, 303
                    // activates, 304 deactivates and 302 opens the job's properties.
                    AddItem(QStringLiteral("Remove Job"), 301, true, -1);
                    AddSeparator();
                    AddItem(QStringLiteral("Activate"), 303, true, -1);
                    AddItem(QStringLiteral("Desactivate"), 304, true, -1);
                    AddSeparator();
                    AddItem(QStringLiteral("Properties"), 302, true, -1);
                }
            }
        };
        PopupFactory = std::make_unique<TPopup>(Explorer);
    }
    void ShowPage() override {
        TIhmSubState_Ge::ShowPage();
        // Nothing may be focused, or the node may carry no data; the page and the help number are
        // then left as they are.
        const TViewNode* node = explorer().FocusedNode;
        if (node == nullptr || node->Data == nullptr)
            return;
        // The help follows the node: 8922 for the folder, 8923 for a single job. The explorer gets
        // the same number so that both agree.
        HelpContext = node->Data->Kind == ctTxtFile ? 8922 : 8923;
        explorer().HelpContext = HelpContext;
        // The cast gives null when there is no page or it is not a job page, and the display is
        // then skipped.
        if (auto* page = dynamic_cast<IJobPage*>(Page))
            page->ShowJobs(node->Data->Kind, node->Data->Name);
    }
    // The commands that open a job for editing also bring its page up to date; other numbers
    // change nothing in the display.
    void HandleCommand(const QString&, uint16_t Id) override {
        if (Id == cmdTreeDblClick || Id == cmdTreeEnter || Id == 302)
            ShowPage();
    }
};

// Joins the import jobs state, commands and tree. It is not in the module's Pages list:
// TPrtAgtMediator owns it as a grafted page.
class TTxtFileMediator : public TIhmSubMediator_Ge {
public:
    TTxtFileMediator(TPrintingSrvMediator& Module, const TModuleCmdFactory* ModuleFactory)
        : TIhmSubMediator_Ge(
              Module, mpImportJobs,
              std::make_unique<TTxtFileState>(Module.mainForm(), Module.Explorer()),
              std::make_unique<TModuleCmdFactory>(
                  std::vector<TModuleCommandRow>{
                      row<TTxtFileJobCmd>({cmdTreeDblClick, cmdTreeEnter, 302, cmdTreeDelete, 301,
                                           cmdTreeInsert, 303, 304}),
                      row<TNoCmd>({297}), row<TImportServiceCmd>({298, 299})},
                  ModuleFactory)) {
        struct TBuilder : TIhmAbstractTreeCreation_Ge {
            using TIhmAbstractTreeCreation_Ge::TIhmAbstractTreeCreation_Ge;
            void BuildTree(TihmNodeAbstractTree& Root) override {
                Root.Context = std::make_unique<TContextSubModule>(
                    smImportJobs, ctTxtFile, -1, QStringLiteral(" Texte File"), false, mediator());
                // Jobs are listed in rowid order, not by name. If the query fails the loop below
                // runs zero times and the folder simply has no children.
                QSqlQuery jobs = ipaQuery(
                    QStringLiteral("SELECT JobName, FileType FROM TextFileTbl ORDER BY rowid"));
                while (jobs.next())
                    TihmNodeAbstractTree::AddChild(Root, jobs.value(0).toString(), smImportJobs,
                                                   kindOfFileType(jobs.value(1).toString()), -1,
                                                   false, mediator());
            }
        };
        // The builder must be in place before InitTree, which is why InitTree is the last call in
        // these constructors.
        TreeCreation = std::make_unique<TBuilder>(this);
        InitTree();
    }
};

// ---- Print agents ----

class TPrtAgtState : public TIhmSubState_Ge {
public:
    // State of the agents page. Only the agents node itself gets the service items and fills the
    // page.
    TPrtAgtState(shell::TMainFormModel& Form, TModuleExplorer& Explorer)
        : TIhmSubState_Ge(Form, Explorer, nullptr, 8000) {
        struct TPopup : TIhmModulePopupFactory_Ge {
            using TIhmModulePopupFactory_Ge::TIhmModulePopupFactory_Ge;
            void BuildMenu(TCtxtType Kind) override {
                TIhmModulePopupFactory_Ge::BuildMenu(Kind);
                if (Kind == ctPrtAgt)
                    addServiceItems(*this);
            }
        };
        PopupFactory = std::make_unique<TPopup>(Explorer);
    }
    void ShowPage() override {
        TIhmSubState_Ge::ShowPage();
        const TViewNode* node = explorer().FocusedNode;
        // For a node of another kind the page keeps what it already shows.
        if (node != nullptr && node->Data != nullptr && node->Data->Kind == ctPrtAgt)
            if (auto* page = dynamic_cast<IAgentPage*>(Page))
                page->ShowAgents();
    }
};

// The agents page has a single node of its own, with no child per agent, and carries the import
// jobs page.
class TPrtAgtMediator : public TIhmSubMediator_Ge {
public:
    TPrtAgtMediator(TPrintingSrvMediator& Module, const TModuleCmdFactory* ModuleFactory)
        : TIhmSubMediator_Ge(
              Module, mpPrtAgents,
              std::make_unique<TPrtAgtState>(Module.mainForm(), Module.Explorer()),
              std::make_unique<TModuleCmdFactory>(
                  // Installing and removing an agent do nothing yet.
                  std::vector<TModuleCommandRow>{row<TNoCmd>({295, 296})}, ModuleFactory)) {
        TreeCreation = std::make_unique<TRootOnlyTreeCreation>(this, smPrtAgents, ctPrtAgt,
                                                               QStringLiteral("Printing Agent"));
        // Grafted before InitTree, so the import jobs page is already attached when the tree is
        // set up.
        GraftedPages.push_back(std::make_unique<TTxtFileMediator>(Module, ModuleFactory));
        InitTree();
    }
    // Withholds the tree from a user without the agent right. The base call still runs first, so
    // its work is done whether or not the tree is returned.
    TihmNodeAbstractTree* GetTree() override {
        TihmNodeAbstractTree* tree = TIhmSubMediator_Ge::GetTree();
        return isAuthorized(arPrtAgent) ? tree : nullptr;
    }
};

// ---- Print history ----

// A reference to the history plug-in for one use; empty when the plug-in is missing.
class TChronicleRef : public TPluginRef<IChronicle_IT> {
public:
    // The pair of callbacks comes from the module's Services, so replacing them there changes the
    // plug-in for the commands and the tree builder alike.
    explicit TChronicleRef(TPrintingSrvMediator& M)
        : TPluginRef(M.Services.GetChronicle, M.Services.ReleaseChronicle) {}
};

// Reads the public names from the other work database, the one under WorkAliasSid. A failure gives
// an empty list, and fillRows then treats every variable of a document as private.
QStringList publicVariableNames() {
    QStringList names;
    QSqlQuery query(
        OpenWorkDatabase(QString::fromLatin1(WorkAliasSid), QStringLiteral("PrintingSrvModule")));
    if (query.prepare(QStringLiteral("SELECT Name FROM LstCommonField WHERE Range = ?"))) {
        query.addBindValue(QStringLiteral("Public"));
        if (query.exec())
            while (query.next())
                names << query.value(0).toString();
    }
    return names;
}

// A definition spans two tables joined by Name, so both are cleared together. A name without rows
// is no error: the deletes then match nothing.
void removeRows(const QString& Name) {
    ipaQuery(QStringLiteral("DELETE FROM ChronicleTbl WHERE Name = ?"), {Name});
    ipaQuery(QStringLiteral("DELETE FROM ChronicleVarTbl WHERE Name = ?"), {Name});
}

// The definition row of Name and its variable rows, as the plug-in describes them.
void fillRows(TPrintingSrvMediator& Module, IChronicle_IT& Chronicle, const QString& Name,
              bool Global) {
    // Clearing first makes the fill repeatable: calling this twice for one name leaves one
    // definition row and one set of variable rows, not two.
    removeRows(Name);
    // Only the current global definition of an active, global history is the active one.
    const bool active = Global && Chronicle.IsActive() && !Chronicle.IsLocalMode() &&
                        Name == Chronicle.GetCurrentGlobal();
    // The date shown is that of the definition's ".str" file. When the file does not exist,
    // today's date stands in for it.
    const QFileInfo file(QDir(HistoricDirectory()).filePath(Name + QStringLiteral(".str")));
    const QDate modified = file.exists() ? file.lastModified().date() : QDate::currentDate();
    // The order matters: the plug-in's structure number is the index. 0 gives "Delimited", 1
    // "Form" and 2 "Fixed"; a number outside 0 to 2, such as -1, stores an empty text.
    static const char* const Structures[] = {"Delimited", "Form", "Fixed"};
    const int32_t structure = Chronicle.GetStructure(Name);
    // The untranslated word goes to Typefilter, which the page's filter of "Global" or "Single"
    // has to match in any language; the translated one goes to Type for display. LastModified is
    // stored as text in the user's short format, so it does not sort as a date.
    const QString type = Global ? QStringLiteral("Global") : QStringLiteral("Single");
    ipaQuery(QStringLiteral("INSERT INTO ChronicleTbl (Name, Image, Type, Typefilter, "
                            "LastModified, ReportFile, Structure) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {Name, active, TranslateText(type), type,
              QLocale().toString(modified, QLocale::ShortFormat), Chronicle.GetReportFile(Name),
              structure >= 0 && structure <= 2
                  ? TranslateText(QString::fromLatin1(Structures[structure]))
                  : QString()});
    // Filled for document definitions only: the variables of the document that are not public,
    // ignoring case. With A and b in the document and B public, only A is private.
    QStringList privates;
    if (!Global && Module.Services.VariableNamesOf) {
        const QStringList publics = publicVariableNames();
        for (const QString& name : Module.Services.VariableNamesOf(Chronicle.GetDocumentPath(Name)))
            if (!publics.contains(name, Qt::CaseInsensitive))
                privates << name;
    }
    QStringList fields;
    Chronicle.ListFields(Name, fields);
    for (const QString& field : fields) {
        // A field is read as name, flag and length parted by colons: "Total:1:12" gives the name
        // Total, flag 1 and length 12. A missing part reads as an empty text, because value() does
        // not fail past the end.
        const QStringList parts = field.split(u':');
        const QString flag = parts.value(1);
        // A flag other than 0 or 1 is stored as it came.
        QString kind = flag;
        if (flag == QLatin1String("0"))
            kind = TranslateText(QStringLiteral("Common"));
        else if (flag == QLatin1String("1"))
            kind = TranslateText(!Global && privates.contains(parts.value(0), Qt::CaseInsensitive)
                                     ? QStringLiteral("Private")
                                     : QStringLiteral("Public"));
        // The third part onwards is joined again, so colons inside it survive: "Total:1:a:b"
        // stores "a:b".
        ipaQuery(QStringLiteral("INSERT INTO ChronicleVarTbl (Name, Varname, Vartype, Verlength) "
                                "VALUES (?, ?, ?, ?)"),
                 {Name, parts.value(0), kind, parts.mid(2).join(u':')});
    }
}

// What the history commands share: marking the page for rebuilding, naming the node to focus, and
// opening the plug-in's dialog.
class TChronicleCmd : public TPrtSrvCmd {
public:
    using TPrtSrvCmd::TPrtSrvCmd;

protected:
    static void rebuild() { GetModifMg().SetModified(mpPrintReports); }
    // The kind is passed with the name, since a folder, a global definition and a document
    // definition are told apart by it.
    static void select(const QString& Name, TCtxtType Kind) {
        GetModifMg().SetContext(PrtSrvSlot, Name, -1, Kind);
    }
    // The plug-in's dialog on a definition; an empty name makes a new one.
    void editDefinition(const QString& Name) const {
        // Held until the dialog returns, so the plug-in is not released while its window is open.
        TChronicleRef chronicle(module());
        if (!chronicle)
            return;
        QStringList publics = publicVariableNames();
        QStringList others;
        // The focused node chooses the dialog. On the document folder or a document definition it
        // is the local one; anywhere else, including no node at all, it is the global one, so
        // adding from the home page makes a global definition.
        const std::unique_ptr<TContext> context = current();
        const TCtxtType kind = context ? context->Kind : ctUnknown;
        const WId parent = page().mainForm().view().nativeHandle();
        if (kind == ctDirDocumentReport || kind == ctDocumentReport)
            chronicle->EditLocal(Name, publics, others, parent);
        else
            chronicle->EditGlobal(Name, publics, others, parent);
    }
};

// Also reachable through the module's table, where a hidden history tree would not stop it; hence
// its own test of the right.
class TChronicleAddCmd : public TChronicleCmd {
public:
    using TChronicleCmd::TChronicleCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        if (!isAuthorized(arPrtJob))
            return;
        editDefinition(QString());
        rebuild();
    }
};

class TChronicleActivateCmd : public TChronicleCmd {
public:
    using TChronicleCmd::TChronicleCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        if (!isAuthorized(arPrtJob))
            return;
        // The callback is optional. The page is rebuilt either way, and that recomputes which
        // definition is flagged active.
        if (module().Services.ShowServicesOptions)
            module().Services.ShowServicesOptions();
        rebuild();
    }
};

class TChronicleModifyCmd : public TChronicleCmd {
public:
    using TChronicleCmd::TChronicleCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        const std::unique_ptr<TContext> context = current();
        // Folder nodes stop here, so a double click on "Global Report" opens no dialog.
        if (!context || (context->Kind != ctGlobalReport && context->Kind != ctDocumentReport))
            return;
        editDefinition(context->Name);
        rebuild();
    }
};

// Removes the focused definition through the plug-in, clears its rows, and moves the focus to the
// node above.
class TChronicleDeleteCmd : public TChronicleCmd {
public:
    using TChronicleCmd::TChronicleCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        const std::unique_ptr<TContext> context = current();
        if (!context || (context->Kind != ctGlobalReport && context->Kind != ctDocumentReport))
            return;
        {
            // The inner block releases the plug-in before the page is marked for rebuilding, as
            // the tree builder takes a reference of its own. If the plug-in is missing, the rows
            // and the tree stay untouched.
            TChronicleRef chronicle(module());
            if (!chronicle)
                return;
            if (context->Kind == ctGlobalReport)
                chronicle->RemoveGlobal(context->Name);
            else
                chronicle->DeleteLocal(context->Name);
        }
        removeRows(context->Name);
        rebuild();
        // The node above keeps its own kind: a document definition or a folder node too.
        if (const std::unique_ptr<TContext> above = page().GetPreviousContext())
            select(above->Name, above->Kind);
    }
};

// Copies a global definition under the first free numbered name. Document definitions are refused.
class TChronicleDuplicateCmd : public TChronicleCmd {
public:
    using TChronicleCmd::TChronicleCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        const std::unique_ptr<TContext> context = current();
        if (!context || context->Kind != ctGlobalReport)
            return;
        TChronicleRef chronicle(module());
        if (!chronicle)
            return;
        // Taken names come from the files, not from the table. Only the last suffix is cut, so
        // "a.b.str" counts as "a.b".
        QStringList taken;
        for (const QString& file :
             QDir(HistoricDirectory()).entryList({QStringLiteral("*.str")}, QDir::Files))
            taken << QFileInfo(file).completeBaseName();
        const QString prefix = TranslateText(QStringLiteral("Report"));
        QString name;
        // Tries the numbers 00 to 99 and stops at the first free one, ignoring case: with Report00
        // and report01 present the copy becomes Report02.
        for (int n = 0; n < 100 && name.isEmpty(); ++n) {
            const QString candidate = prefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            if (!taken.contains(candidate, Qt::CaseInsensitive))
                name = candidate;
        }
        // With all hundred names taken, nothing is copied.
        if (name.isEmpty())
            return;
        chronicle->DuplicateGlobal(context->Name, name);
        // The copy is described as global, since only global definitions can reach this point.
        fillRows(module(), *chronicle.operator->(), name, true);
        rebuild();
        select(context->Name, ctGlobalReport);
    }
};

// Ends the in-place renaming of a tree node. The exchange carries the new text in Strings[0], the
// old name in Strings[1] and, on refusal, the message in Strings[2].
class TChronicletvEditValidateCmd : public TChronicleCmd {
public:
    using TChronicleCmd::TChronicleCmd;
    void Execute(const TCommandSender& Sender, uint16_t) override {
        TCmdExchange* exchange = Sender.Exchange;
        // All three places must exist, because the message is written into the third without
        // growing the list.
        if (exchange == nullptr || exchange->Strings.size() < 3)
            return;
        const QString text = exchange->Strings[0];
        TChronicleRef chronicle(module());
        // An unacceptable name and a missing plug-in are both refused with the same message;
        // Accept is then not set.
        if (!IsValidName(text) || !chronicle) {
            exchange->Strings[2] = TranslateText(QStringLiteral("Ivalid file name !"));
            return;
        }
        // The plug-in renames first, because fillRows asks it about the definition under its new
        // name. The old name's rows go separately, as fillRows clears only those of the name it is
        // given.
        chronicle->RenameGlobal(exchange->Strings[1], text);
        removeRows(exchange->Strings[1]);
        fillRows(module(), *chronicle.operator->(), text, true);
        rebuild();
        select(text, ctGlobalReport);
        // Set last, once the plug-in, the tables and the focus all carry the new name.
        exchange->Accept = true;
    }
};

// Display side of the history page: the pop-up by node kind, and the view handed to the page for
// the focused node.
class TPrtJobState : public TIhmSubState_Ge {
public:
    TPrtJobState(shell::TMainFormModel& Form, TModuleExplorer& Explorer)
        : TIhmSubState_Ge(Form, Explorer, nullptr, 8000) {
        struct TPopup : TIhmModulePopupFactory_Ge {
            using TIhmModulePopupFactory_Ge::TIhmModulePopupFactory_Ge;
            void BuildMenu(TCtxtType Kind) override {
                TIhmModulePopupFactory_Ge::BuildMenu(Kind);
                switch (Kind) {
                // Both folders offer the same items; which kind of definition "Add..." creates is
                // settled later, in editDefinition, by the folder that is focused.
                case ctDirGlobalReport:
                case ctDirDocumentReport:
                    AddItem(QStringLiteral("Activate..."), 247, true, -1);
                    AddSeparator();
                    AddItem(QStringLiteral("Add..."), 243, true, -1);
                    break;
                case ctGlobalReport:
                    AddItem(QStringLiteral("Modify..."), 248, true, -1);
                    AddItem(QStringLiteral("Delete"), 244, true, -1);
                    AddSeparator();
                    AddItem(QStringLiteral("Rename"), 245, true, -1);
                    AddItem(QStringLiteral("Duplicate"), 246, true, -1);
                    break;
                // Document definitions have no Rename or Duplicate, matching
                // TChronicleDuplicateCmd, which accepts global ones only.
                case ctDocumentReport:
                    AddItem(QStringLiteral("Modify..."), 248, true, -1);
                    AddItem(QStringLiteral("Delete"), 244, true, -1);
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
        auto* page = dynamic_cast<IHistoryPage*>(Page);
        if (node == nullptr || node->Data == nullptr || page == nullptr)
            return;
        // The root sets a banner but no filter, the two folders add a type filter, and a
        // definition asks for the variables of Name instead of the list.
        THistoryPageView view;
        view.Name = node->Data->Name;
        switch (node->Data->Kind) {
        case ctPrtJob:
            view.Banner = TranslateText(QStringLiteral("Printing Report"));
            break;
        case ctDirGlobalReport:
            view.Banner = TranslateText(QStringLiteral("Global Report"));
            // This word and "Single" below must be those fillRows writes to Typefilter; they are
            // not translated.
            view.TypeFilter = QStringLiteral("Global");
            break;
        case ctDirDocumentReport:
            view.Banner = TranslateText(QStringLiteral("Document Report"));
            view.TypeFilter = QStringLiteral("Single");
            break;
        case ctGlobalReport:
        case ctDocumentReport:
            view.Banner = TranslateText(QStringLiteral("Used Variable"));
            view.Variables = true;
            break;
        // A node of a kind that is not part of the history leaves the page as it is.
        default:
            return;
        }
        page->ShowHistory(view);
    }
};

// Joins the history state, commands and tree. Its builder also refills the Chronicle tables, so
// building the tree and refreshing the lists are one operation.
class TPrtJobMediator : public TIhmSubMediator_Ge {
public:
    TPrtJobMediator(TPrintingSrvMediator& Module, const TModuleCmdFactory* ModuleFactory)
        : TIhmSubMediator_Ge(Module, mpPrintReports,
                             std::make_unique<TPrtJobState>(Module.mainForm(), Module.Explorer()),
                             std::make_unique<TModuleCmdFactory>(
                                 std::vector<TModuleCommandRow>{
                                     row<TChronicleAddCmd>({243}), row<TChronicleDeleteCmd>({244}),
                                     row<TNoCmd>({245}), row<TChronicleDuplicateCmd>({246}),
                                     row<TChronicleActivateCmd>({247}),
                                     row<TChronicleModifyCmd>({248, cmdTreeDblClick}),
                                     row<TChronicletvEditValidateCmd>({cmdTreeRename})},
                                 ModuleFactory)) {
        struct TBuilder : TIhmAbstractTreeCreation_Ge {
            TBuilder(TIhmSubMediator_Ge* Page, TPrintingSrvMediator& Module)
                : TIhmAbstractTreeCreation_Ge(Page), module(Module) {}
            void BuildTree(TihmNodeAbstractTree& Root) override {
                // Both tables are emptied before the folder is read, which drops the rows of files
                // that have since disappeared. This comes before the plug-in test, so without the
                // plug-in the lists are empty, like the tree.
                ipaQuery(QStringLiteral("DELETE FROM ChronicleTbl"));
                ipaQuery(QStringLiteral("DELETE FROM ChronicleVarTbl"));
                Root.Context = std::make_unique<TContextSubModule>(
                    smPrintReports, ctPrtJob, -1, QStringLiteral("Printing Report"), false,
                    mediator());
                TihmNodeAbstractTree* globals = TihmNodeAbstractTree::AddChild(
                    Root, TranslateText(QStringLiteral("Global Report")), smPrintReports,
                    ctDirGlobalReport, -2, true, mediator());
                TihmNodeAbstractTree* documents = TihmNodeAbstractTree::AddChild(
                    Root, TranslateText(QStringLiteral("Document Report")), smPrintReports,
                    ctDirDocumentReport, -3, true, mediator());
                // Without the plug-in no definition can be told global or not: none is listed.
                TChronicleRef chronicle(module);
                if (!chronicle)
                    return;
                QStringList globalNames;
                // Asked once before the loop; each file is then sorted against this list.
                chronicle->ListGlobals(globalNames);
                for (const QFileInfo& file :
                     QDir(HistoricDirectory())
                         .entryInfoList({QStringLiteral("*.str")}, QDir::Files, QDir::Name)) {
                    // The file name without ".str" is the definition's name, and the key in both
                    // tables.
                    const QString name = file.completeBaseName();
                    // Case is ignored: Sales.str is global when the plug-in lists "SALES". A file
                    // the plug-in does not list as global goes under the document folder.
                    const bool global = globalNames.contains(name, Qt::CaseInsensitive);
                    TihmNodeAbstractTree::AddChild(global ? *globals : *documents, name,
                                                   smPrintReports,
                                                   global ? ctGlobalReport : ctDocumentReport,
                                                   global ? 0 : 1, true, mediator());
                    fillRows(module, *chronicle.operator->(), name, global);
                }
            }
            // Stays valid because the module owns the page, and the page owns this builder.
            TPrintingSrvMediator& module;
        };
        TreeCreation = std::make_unique<TBuilder>(this, Module);
        InitTree();
    }
    // The history tree is withheld from users without the arPrtJob right, in the same way as the
    // agents tree.
    TihmNodeAbstractTree* GetTree() override {
        TihmNodeAbstractTree* tree = TIhmSubMediator_Ge::GetTree();
        return isAuthorized(arPrtJob) ? tree : nullptr;
    }
};

// ---- Presentation page and module ----

class TPrtSrvRootMediator : public TIhmSubMediator_Ge {
public:
    // The home page has a single node and no command rows of its own; it is given the module's
    // factory like the other pages.
    TPrtSrvRootMediator(TPrintingSrvMediator& Module, const TModuleCmdFactory* ModuleFactory)
        : TIhmSubMediator_Ge(Module, mpPrtSrvHome,
                             std::make_unique<TIhmSubState_Ge>(Module.mainForm(), Module.Explorer(),
                                                               nullptr, 8000),
                             std::make_unique<TModuleCmdFactory>(std::vector<TModuleCommandRow>{},
                                                                 ModuleFactory)) {
        TreeCreation = std::make_unique<TRootOnlyTreeCreation>(this, smPrtSrvHome, ctPrtSrvRoot,
                                                               QStringLiteral("Printing Services"));
        InitTree();
    }
};

// The module's own state: its tool bar button, the bars shown on entering and leaving, the titles,
// and where a user without the right is sent.
class TPrintingSvrStates : public TIhmModuleState_Ge {
public:
    TPrintingSvrStates(shell::TMainFormModel& Form, TModuleExplorer& Explorer)
        : TIhmModuleState_Ge(Form, Explorer, PrtSrvSlot) {
        HelpContext = 8000;
        BarsKey = shell::barsKeyOf(QStringLiteral("PrinSvr"));
    }
    void ShowCommonItems() override {
        shell::TBarManager& bars = mainForm().bars();
        // Drawing is held while the two buttons change, so they appear or vanish together.
        bars.LockDrawing();
        for (const char* name : {"btnStartImportService", "btnStopImportService"})
            if (shell::TBarItem* item = bars.Item(QLatin1String(name)))
                item->SetVisible(isAuthorized(arPrtAgent));
        bars.UnlockDrawing();
        TIhmModuleState_Ge::ShowCommonItems();
    }
    void HideAllBars() override {
        TIhmModuleState_Ge::HideAllBars();
        // The standard bar is shown again after the base class has hidden the bars, so it remains
        // when the others go; the order of the two calls matters.
        mainForm().bars().Bar(shell::StandardBar).SetVisible(true);
    }
    void OnActivate() override {
        TIhmModuleState_Ge::OnActivate();
        if (shell::TBarItem* button = mainForm().bars().Item(QStringLiteral("btnModPrintingSrv")))
            button->SetDown(true);
        // The status line is hidden on entering this module; OnDeactivate does not show it again
        // here, so another module that wants it has to do so itself.
        mainForm().StatusLine().setVisible(false);
    }
    void OnDeactivate() override {
        if (shell::TBarItem* button = mainForm().bars().Item(QStringLiteral("btnModPrintingSrv")))
            button->SetDown(false);
        // The layout is saved before the base class does its own leaving work, while the bars are
        // still as this module had them.
        SaveBarLayout();
        TIhmModuleState_Ge::OnDeactivate();
    }
    void ShowTitle() override {
        explorer().setTitles(TranslateText(QStringLiteral("Printing Services")),
                             TranslateText(QStringLiteral("Printing Services")));
    }
    void ApplyRights() override {
        if (isAuthorized(arModPrintingSrv))
            return;
        // The design module comes first if the user may open it; otherwise the print module is
        // chosen without testing a further right.
        mainForm().SwitchModule(isAuthorized(arModDesign) ? shell::modDesign : shell::modPrint);
    }
};

} // namespace

TPrintingSrvServices defaultPrintingSrvServices() {
    // ShowServicesOptions and VariableNamesOf are not set here; the code that uses them tests them
    // before calling.
    TPrintingSrvServices services;
    // Hands out a plain pointer: the program state keeps ownership, and the pointer is null when
    // no import set-up is loaded.
    services.ImportSetup = []() -> ITextFileJobs* { return programState().ImportSetupIntf.get(); };
    services.GetChronicle = [](ComPtr<IChronicle_IT>& C) { GetChronicleIntf(C); };
    services.ReleaseChronicle = [](ComPtr<IChronicle_IT>& C) { ReleaseChronicleIntf(C); };
    services.ServiceBus = [] { return QDBusConnection::sessionBus(); };
    return services;
}

// The one place that names the history folder; the tree builder, the duplicate command and
// fillRows all go through it. The folder is not created here.
QString HistoricDirectory() {
    return QDir(dataRoot()).filePath(QStringLiteral("Historic"));
}

// A job without a row gives ctFixedJob, the same answer as an unknown file type, so the result
// does not prove that the job exists.
TCtxtType JobKind(const QString& JobName) {
    QSqlQuery query =
        ipaQuery(QStringLiteral("SELECT FileType FROM TextFileTbl WHERE JobName = ?"), {JobName});
    return query.next() ? kindOfFileType(query.value(0).toString()) : ctFixedJob;
}

// Gathers what links a job to a document, a quantity, a printer and its fields. Kind is taken from
// the caller and not read again, so it has to be the job's real kind for the right field table to
// be read.
TJobLinks JobLinks(const QString& JobName, TCtxtType Kind) {
    TJobLinks links;
    QSqlQuery job = ipaQuery(QStringLiteral("SELECT DocumentNameLnk, QuantityLnk, PrinterNameLnk "
                                            "FROM TextFileTbl WHERE JobName = ?"),
                             {JobName});
    // An unknown job returns with nothing filled in and Found not set to true, which tells it from
    // a job that merely has no fields.
    if (!job.next())
        return links;
    links.Found = true;
    links.DocumentName = job.value(0).toString();
    links.Quantity = job.value(1).toString();
    links.PrinterName = job.value(2).toString();
    // A data-block job's fields are in the delimited jobs' table.
    QSqlQuery fields = ipaQuery(
        Kind != ctFixedJob
            ? QStringLiteral("SELECT FieldName, VariableName FROM TFDelimitedJobTbl WHERE JobName "
                             "= ? ORDER BY rowid")
            : QStringLiteral(
                  "SELECT FieldName, VariableName FROM TFFixedJobTbl WHERE JobName = ? ORDER BY "
                  "rowid"),
        {JobName});
    // Pairs of field and variable name, kept in rowid order.
    while (fields.next())
        links.Fields.append({fields.value(0).toString(), fields.value(1).toString()});
    return links;
}

// The rows given to the base class are the commands that work from any page of the module: adding
// and activating a history, adding a job, and the service's start and stop.
TPrintingSrvMediator::TPrintingSrvMediator(shell::TMainFormModel& MainForm,
                                           TModuleExplorer& Explorer, TPrintingSrvServices Services)
    : TIhmModuleMediator_Ge(MainForm, Explorer,
                            std::make_unique<TPrintingSvrStates>(MainForm, Explorer),
                            std::make_unique<TModuleCmdFactory>(
                                std::vector<TModuleCommandRow>{
                                    row<TChronicleAddCmd>({243}), row<TChronicleActivateCmd>({247}),
                                    row<TTxtFileJobCmd>({300}), row<TImportServiceCmd>({298, 299})},
                                nullptr)),
      Services(std::move(Services)) {
    // The pages keep this plain pointer; the factory belongs to the module, which owns the pages
    // too. They are created here in the body, once Services is set, because the history builder
    // takes the plug-in from it.
    const TModuleCmdFactory* factory = &ModuleFactory();
    Pages.push_back(std::make_unique<TPrtSrvRootMediator>(*this, factory));
    Pages.push_back(std::make_unique<TPrtAgtMediator>(*this, factory));
    Pages.push_back(std::make_unique<TPrtJobMediator>(*this, factory));
    // A plain pointer to the home page, which Pages owns; it is valid only while that entry stays
    // in the list.
    CurrentPage = Pages.front().get();
}

// Starts or stops the import service by name over D-Bus, and logs and shows a failure.
void TPrintingSrvMediator::ControlImportService(bool Start) {
    // Without a ServiceBus callback the session bus is used, the same one the default services
    // give.
    const QDBusConnection bus =
        Services.ServiceBus ? Services.ServiceBus() : QDBusConnection::sessionBus();
    const TServiceControlResult result = Start ? StartServiceByName(ImportServiceName, bus)
                                               : StopServiceByName(ImportServiceName, bus);
    // Only scFailed is reported; with any other status the method returns without a message.
    if (result.Status != scFailed)
        return;
    const QString text = TranslateText(Start ? QStringLiteral("The import service did not start.")
                                             : QStringLiteral("The import service did not stop."));
    // The log entry gets the translated sentence and the reason joined in one error, marked
    // Continuable; the user then sees the same two texts on separate lines.
    const EVantuError error("EServiceError", (text + u' ' + result.Error).toStdString());
    LogError(Unit, QStringLiteral("TPrintingSrvMediator"),
             Start ? QStringLiteral("StartTxtFileAgent") : QStringLiteral("StopTxtFileAgent"), text,
             &error, Continuable);
    messages().messageBox(text + QStringLiteral("\n") + result.Error, QString(), mtError, mbOK);
}

} // namespace vantu::modules
