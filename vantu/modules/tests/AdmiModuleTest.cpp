// The Administration module on recording fakes of the backup and audit plug-ins and of the
// rights object: the job tree of the "Security" folder and the plug-in's pages for each node;
// the users and profiles read from the IAS tables and the rights dialogs behind each command;
// the audit searches, analyses and reports; and what missing plug-ins and rights take away.
#include "ExplorerPath.h"
#include "ShellTestEnv.h"

#include "audit/IAudit_It.h"
#include "common/VantuInterface.h"
#include "common/zEnumDefs.h"
#include "common/zErrorMg.h"
#include "common/zWorkDatabase.h"
#include "platform/com/InterfacedObject.h"
#include "platform/testing/Files.h"
#include "testing/BackupStub.h"
#include "vantu/modules/MAdmiModule.h"
#include "vantu/modules/MModuleExplorer.h"
#include "vantu/shell/workdb/MAdmiInitIAS.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::modules;
using namespace vantu::shell::testing;

namespace {

// Shared log of the calls that reach the fakes, in call order. TFixture empties it before the
// module is built, so entries made during activation stay in it. Tests that want only the calls of
// one command clear it themselves just before that command.
QStringList Calls;

// Overrides just the calls the tests look at and leaves the rest to TBackupStub. Adding, deleting
// and renaming act on real files in SecurityDirectory, because the module lists its jobs from that
// folder and a log entry alone would not change the rebuilt tree.
class TRecordingBackup : public vantu::testing::TBackupStub<TInterfacedObject<IBackupRestore_it>> {
public:
    // The kind is logged by its enum identifier, so an expected line reads as "ShowView Job1
    // ctBacResBackup 7 300x200". A node without a job passes an empty name, which leaves two
    // spaces after "ShowView".
    void ShowView(const QString& Name, int32_t Kind, WId Parent, int32_t W, int32_t H) override {
        Calls << QStringLiteral("ShowView %1 %2 %3 %4x%5")
                     .arg(Name, QString::fromLatin1(EnumIdentifier(TCtxtType(Kind))))
                     .arg(Parent)
                     .arg(W)
                     .arg(H);
    }
    // Name is an out parameter and carries the extension. The file must exist when the call
    // returns, since the module then looks for the new job's node, and the test expects it focused
    // under the bare caption "Job3".
    void AddJob(QString& Name) override {
        Name = QStringLiteral("Job3.bkf");
        vantu::testing::writeFile(SecurityDirectory() + "/Job3.bkf", "x");
    }
    // Takes a whole path, but logs the file name alone so that expected texts do not depend on
    // where the security folder lies. The result is false when the file could not be removed.
    bool DeleteJob(const QString& File) override {
        Calls << "DeleteJob " + QFileInfo(File).fileName();
        return QFile::remove(File);
    }
    // Unlike DeleteJob, this receives bare job names without folder or extension, such as "Job1"
    // and "Weekly", and has to complete both of them itself.
    bool RenameJob(const QString& Old, const QString& New) override {
        Calls << QStringLiteral("RenameJob %1 %2").arg(Old, New);
        return QFile::rename(SecurityDirectory() + "/" + Old + ".bkf",
                             SecurityDirectory() + "/" + New + ".bkf");
    }
    void BackupNow(const QString& Job) override { Calls << "BackupNow " + Job; }
    void RestoreNow(const QString& Job) override { Calls << "RestoreNow " + Job; }
};

// Binds Values to the question marks by position, so their order must follow the SQL. A failing
// ASSERT leaves only this helper: the test is marked as failed, but the caller carries on with its
// next statement. ASSERT macros also need the void return type.
void iasExec(const QString& Sql, const QVariantList& Values = {}) {
    QSqlQuery query(OpenWorkDatabase(QString::fromLatin1(WorkAliasIAS), QStringLiteral("Test")));
    ASSERT_TRUE(query.prepare(Sql)) << Sql.toStdString();
    for (const QVariant& v : Values)
        query.addBindValue(v);
    ASSERT_TRUE(query.exec()) << Sql.toStdString();
}

// Reads the database file through the sqlite3 command line program, a separate process, so a test
// sees what was really written to disk. Rows come back one per line with the last line break
// trimmed, as in "Admin\nDesign\nPrint". The program must be on the search path; without it the
// result is empty.
QString sqlite(const QString& Sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {WorkDatabaseFile(QString::fromLatin1(WorkAliasIAS)), Sql});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The rights library as the page sees it: the IAS tables it writes and the answers of its
// dialogs. Each change is made in the tables as the library would, so the rebuilt tree shows it.
class TRecordingRights : public TTestRights {
public:
    // Fills the tables by inserting, without clearing them first, so it relies on the fixture
    // having created a fresh database. Anna gets Admin and Print, Bob gets Print; Carl has no
    // profile and Design has no user and no action, which gives the tests their empty cases.
    void UpdateIAS() override {
        ++Updates;
        for (const char* user : {"Anna", "Bob", "Carl"})
            iasExec("INSERT INTO UsersTbl (UserName, UserDesc) VALUES (?, ?)",
                    {user, QString::fromLatin1(user) + " desc"});
        for (const char* profil : {"Admin", "Design", "Print"})
            iasExec("INSERT INTO ProfilsTbl (ProfilName) VALUES (?)", {profil});
        // Only the first element spells out std::pair: the list's element type is deduced from it,
        // and the braced elements that follow are converted to that type.
        for (const auto& [user, profil] :
             {std::pair{"Anna", "Admin"}, {"Anna", "Print"}, {"Bob", "Print"}})
            link(user, profil);
        // Profiles refer to actions by name, while the page reports them by type. Anna reaches
        // types 2 and 45 through Admin and 11 through Print; her expected set is 2 and 11, as 45
        // is not taken as an action.
        for (const auto& [action, type] :
             {std::pair{"Module Design", 2}, {"Print", 11}, {"Beyond", 45}})
            iasExec("INSERT INTO ActionsTbl (ActionName, ActionType) VALUES (?, ?)",
                    {action, type});
        for (const auto& [profil, action] :
             {std::pair{"Admin", "Module Design"}, {"Admin", "Beyond"}, {"Print", "Print"}})
            iasExec("INSERT INTO ProfilsActionsTbl (ProfilName, ActionName) VALUES (?, ?)",
                    {profil, action});
    }
    // Writes one row of the user and profile relation, which the tree shows from both sides.
    // UpdateIAS and AddProfils both go through it, and it does not look for an existing row.
    static void link(const QString& User, const QString& Profil) {
        iasExec("INSERT INTO UsersProfilsTbl (UserName, ProfilName) VALUES (?, ?)", {User, Profil});
    }
    // Name goes both ways: it comes in as the name the module proposes and goes out as the one the
    // user typed. It is logged before it is overwritten, so the log holds the proposal, for
    // example "CreateUser Carl" when Carl is focused. An empty Answer stands for a cancelled
    // dialog and leaves the tables alone.
    void CreateUser(bool& Cancel, QString& Name, WId) override {
        ::Calls << "CreateUser " + Name;
        Cancel = Answer.isEmpty();
        if (!Cancel) {
            Name = Answer;
            iasExec("INSERT INTO UsersTbl (UserName) VALUES (?)", {Name});
        }
    }
    // Changes no table even when Answer is set; it only reports whether the dialog was cancelled.
    void ModifyUser(bool& Cancel, QString& Name, WId) override {
        ::Calls << "ModifyUser " + Name;
        Cancel = Answer.isEmpty();
    }
    void CreateProfil(bool& Cancel, QString& Name, WId) override {
        ::Calls << "CreateProfil " + Name;
        Cancel = Answer.isEmpty();
        if (!Cancel) {
            Name = Answer;
            iasExec("INSERT INTO ProfilsTbl (ProfilName) VALUES (?)", {Name});
        }
    }
    void ModifyProfil(bool& Cancel, QString& Name, WId) override {
        ::Calls << "ModifyProfil " + Name;
        Cancel = Answer.isEmpty();
    }
    // Removes the links along with the user. Left behind, they would still name the user under his
    // profiles when the tree is rebuilt from the tables.
    void DeleteUser(bool& Cancel, const QString& Name) override {
        ::Calls << "DeleteUser " + Name;
        Cancel = false;
        iasExec("DELETE FROM UsersTbl WHERE UserName = ?", {Name});
        iasExec("DELETE FROM UsersProfilsTbl WHERE UserName = ?", {Name});
    }
    // Mirrors DeleteUser: the links go too, so no user keeps a profile that is gone.
    void DeleteProfil(bool& Cancel, const QString& Name) override {
        ::Calls << "DeleteProfil " + Name;
        Cancel = false;
        iasExec("DELETE FROM ProfilsTbl WHERE ProfilName = ?", {Name});
        iasExec("DELETE FROM UsersProfilsTbl WHERE ProfilName = ?", {Name});
    }
    // Refuses the links of Refused.
    void DeleteUserProfil(bool& Cancel, const QString& User, const QString& Profil) override {
        ::Calls << QStringLiteral("DeleteUserProfil %1 %2").arg(User, Profil);
        // Cancel is the only sign of a refusal, and it is set anew on each call. In a deletion of
        // several links the last value therefore says nothing about the earlier ones.
        Cancel = User == Refused;
        if (!Cancel)
            iasExec("DELETE FROM UsersProfilsTbl WHERE UserName = ? AND ProfilName = ?",
                    {User, Profil});
    }
    // Logs the profiles in the order received, which lets the drag test check the order; the rows
    // themselves carry no position.
    uint8_t AddProfils(const QString& User, const QStringList& Profils) override {
        ::Calls << QStringLiteral("AddProfils %1 %2").arg(User, Profils.join(u','));
        for (const QString& profil : Profils)
            link(User, profil);
        return 0;
    }
    // The name a dialog gives back; empty: the user cancels.
    QString Answer;
    // Name of the user whose links DeleteUserProfil declines to remove.
    QString Refused;
    // Counts the calls of UpdateIAS. The tree test expects exactly one once the fixture is up.
    int Updates = 0;
};

// The audit plug-in: saved reports in a list it writes to the report table on each update.
class TRecordingAudit : public TInterfacedObject<IAudit_It> {
public:
    // Static because the plug-in object is created inside the GetAudit callback and handed to the
    // module, so a test has no pointer to it. The fixture sets the list back to Report01 each
    // time, as it would otherwise carry over to the next test.
    static inline QStringList Reports;
    static inline int Updates = 0;
    // The analysis ends on a failure, as the plug-in's does on one it logged.
    static inline bool Fails = false;
    // The result is inverted: true means refused. removeOne returns true when it found and removed
    // the name, so a known report gives false and an unknown one gives true.
    bool DeleteReport(const QString& Name) override {
        Calls << "DeleteReport " + Name;
        return !Reports.removeOne(Name);
    }
    // Name is an out parameter, set only on success. The new report is put into the list as well,
    // so the next UpdateReportIAS writes it to the table and the tree can show and focus it. On a
    // failure neither the name nor the list changes.
    bool AnalyseFiles(TPrinterVar*, IData_IT*, const QStringList& Files, QString& Name,
                      QWidget*) override {
        Calls << "AnalyseFiles " + Files.join(u',');
        if (Fails)
            return false;
        Name = QStringLiteral("Report02");
        Reports << Name;
        return true;
    }
    void SearchFiles(const QString& Names, const QString& Folder, bool Recursive) override {
        Calls << QStringLiteral("SearchFiles %1 %2 %3")
                     .arg(Names, Folder,
                          Recursive ? QStringLiteral("True") : QStringLiteral("False"));
    }
    void ReportProperties(const QString& Name, const QString& File, QWidget*) override {
        Calls << QStringLiteral("ReportProperties %1 %2").arg(Name, File);
    }
    // Rewrites the whole table from the list, so a report dropped from Reports disappears from the
    // table only when this runs. Until then the table keeps the old rows.
    void UpdateReportIAS() override {
        ++Updates;
        iasExec("DELETE FROM ReportTbl");
        for (const QString& report : Reports)
            iasExec("INSERT INTO ReportTbl (ReportName) VALUES (?)", {report});
    }
    void SetIdLanguage(int32_t) override {}
};

// Records what the users and audit pages are told to show.
class TRecordingPages : public IModulePage,
                        public IRightsPage,
                        public IAuditPage,
                        public IDocAuditPage {
public:
    void ShowPage() override {}
    void HidePage() override {}
    void ShowRights(const TRightsPageView& View) override { Rights = View; }
    void ShowAudit(const TAuditPageView& View) override { Audit = View; }
    void ShowReports(const QString& Key) override { ReportKey = Key; }
    // Static for the same reason as the plug-in's list: the pages are created by the explorer's
    // PageFactory, and the tests do not hold them. Each call overwrites the previous view, so only
    // the latest one can be checked.
    static inline TRightsPageView Rights;
    static inline TAuditPageView Audit;
    static inline QString ReportKey;
};

// Builds the module on the fakes, in the state a test starts from. Member order matters: form
// refers to view and hooks, explorer to form, and module to both, so each must be declared after
// what it uses, as members are destroyed in reverse order.
struct TFixture {
    TFakeView view;
    TRecordingHooks hooks;
    TRightsGuard guard;
    // A plain pointer to the concrete type, so tests can set Answer, Refused and Denied, which the
    // interface does not offer. The constructor hands the object to a ComPtr in the program state,
    // and the pointer is good only while that keeps it alive.
    TRecordingRights* rights = new TRecordingRights;
    std::unique_ptr<shell::TMainFormModel> form;
    std::unique_ptr<TModuleExplorer> explorer;
    std::unique_ptr<TAdmiMediator> module;

    // WithPlugin false leaves out the two callbacks that supply the plug-ins. Denied holds the
    // action numbers the rights object refuses: the tests use 27 to take away the user and profile
    // commands, 28 for the "User Account" branch and 29 for "Document Audit".
    explicit TFixture(bool WithPlugin = true, std::set<int32_t> Denied = {}) {
        freshSettings();
        FreeModifMg();
        Calls.clear();
        programState().RightsIntf = ComPtr<IRights_IT>(rights);
        // Set before the module exists, because the rights decide which branches the tree gets
        // while it is built.
        rights->Denied = std::move(Denied);
        // The database is recreated for every fixture, as UpdateIAS only inserts and rows of an
        // earlier test would still be there.
        RemoveIASDatabase();
        CreateIASDatabase();
        TRecordingAudit::Reports = QStringList{QStringLiteral("Report01")};
        TRecordingAudit::Fails = false;
        TRecordingPages::Rights = {};
        TRecordingPages::Audit = {};
        // Clears out job files an earlier test added or renamed, such as Job3.bkf or Weekly.bkf.
        // They would appear as extra jobs and shift the numbers of the others.
        QDir(SecurityDirectory()).removeRecursively();
        for (const char* job : {"Job1", "Job2"})
            vantu::testing::writeFile(SecurityDirectory() + "/" + job + ".bkf", "x");
        form = std::make_unique<shell::TMainFormModel>(view, hooks, QStringList());
        explorer = std::make_unique<TModuleExplorer>(*form);
        // Only the users and audit parts get a recording page; for other parts the factory returns
        // null. It is set before the module is built, so no page is asked for without it.
        explorer->PageFactory = [](TIhmSubMediator_Ge& Page) -> std::unique_ptr<IModulePage> {
            if (Page.ModifiedPart == mpUsers || Page.ModifiedPart == mpAudit)
                return std::make_unique<TRecordingPages>();
            return nullptr;
        };
        TAdmiServices services;
        if (WithPlugin) {
            services.GetBackup = [](ComPtr<IBackupRestore_it>& B) {
                B = ComPtr<IBackupRestore_it>(new TRecordingBackup);
            };
            services.GetAudit = [](ComPtr<IAudit_It>& A) {
                A = ComPtr<IAudit_It>(new TRecordingAudit);
            };
        }
        // The release callbacks are set with and without plug-ins; on an empty pointer they do
        // nothing.
        services.ReleaseBackup = [](ComPtr<IBackupRestore_it>& B) { B = nullptr; };
        services.ReleaseAudit = [](ComPtr<IAudit_It>& A) { A = nullptr; };
        // Fixed values that turn up again in the log: a view is recorded with parent 7 and size
        // 300x200.
        services.PageHandle = [] { return WId(7); };
        services.PageSize = [] { return QSize(300, 200); };
        module = std::make_unique<TAdmiMediator>(*form, *explorer, services);
        // Comes last, when rights, tables, job files, page factory and services are all in place:
        // the tests read the finished tree as soon as the constructor returns.
        module->Activate();
    }
    // The module is destroyed by hand so that it goes before FreeModifMg runs. Left to the
    // members' own destruction, it would go only after this body.
    ~TFixture() {
        module.reset();
        FreeModifMg();
    }
    // Returns the first node with the caption in the explorer's order, or null. Captions repeat:
    // "Backup" hangs under both jobs, and "Anna" stands under two profiles as well as under Users.
    // The second argument narrows the search to the descendants of a node, at any depth; the node
    // itself does not count, since the walk starts at the parent.
    TViewNode* node(const QString& caption, TViewNode* under = nullptr) const {
        TViewNode* found = nullptr;
        explorer->ForEach([&](TViewNode& n) {
            bool inside = under == nullptr;
            for (TViewNode* p = n.Parent; p && !inside; p = p->Parent)
                inside = p == under;
            if (found == nullptr && inside && n.Caption == caption)
                found = &n;
        });
        return found;
    }
    // With a null node the ASSERT leaves this helper only: the failure is recorded, the selection
    // stays as it was and the test goes on.
    void focus(TViewNode* n) {
        ASSERT_NE(n, nullptr);
        explorer->SetSelection({n});
    }
    // The nodes selected, the first focused.
    void select(std::vector<TViewNode*> nodes) {
        for (TViewNode* n : nodes)
            ASSERT_NE(n, nullptr);
        explorer->SetSelection(nodes);
    }
    // The node at the end of a path of captions from the top ("Users/Anna/Print").
    TViewNode* at(const QString& path) const {
        return vantu::modules::testing::nodeAtPath(*explorer, path);
    }
    // Lists everything below the first node with this caption, leaving out the node itself.
    // Indentation counts from the root of the tree, two spaces a level, so the children of "User
    // Account" start with four. An unknown caption gives an empty list.
    QStringList branch(const QString& caption) const {
        QStringList lines;
        TViewNode* top = node(caption);
        if (top == nullptr)
            return lines;
        explorer->ForEach([&](TViewNode& n) {
            int depth = 0;
            bool inside = false;
            // Climbs to the root even after meeting top, because the depth needs the full count of
            // ancestors.
            for (TViewNode* p = n.Parent; p; p = p->Parent) {
                ++depth;
                inside = inside || p == top;
            }
            if (inside)
                lines << QString(depth * 2, u' ') + n.Caption;
        });
        return lines;
    }
    // Empty when no node is focused, so a lost focus shows as a failed comparison and not as a
    // crash.
    QString focused() const {
        return explorer->FocusedNode != nullptr ? explorer->FocusedNode->Caption : QString();
    }
    // Sends a command as a page does, with its data in an exchange record. The sender only points
    // to the record, and both live on the stack, so this relies on the command being finished with
    // them when ExecuteCommand returns. The tests pass names and folder for 284, the files for 285
    // and a document for 286; flag becomes the recursive option of 284.
    void exchange(uint16_t id, QStringList strings, bool flag = false) {
        TCmdExchange x;
        x.Strings = std::move(strings);
        x.Accept = flag;
        TCommandSender sender;
        sender.Kind = TCommandSender::skExchange;
        sender.Exchange = &x;
        module->ExecuteCommand(sender, id);
    }
    // Like branch, but for the whole tree, root included, and with each node's Id appended. Folder
    // nodes show -1; a job shares its number with its Backup and Restore nodes.
    QStringList tree() const {
        QStringList lines;
        explorer->ForEach([&](TViewNode& n) {
            int depth = 0;
            for (TViewNode* p = n.Parent; p; p = p->Parent)
                ++depth;
            lines << QString(depth * 2, u' ') + n.Caption + QStringLiteral(" #%1").arg(n.Data->Id);
        });
        return lines;
    }
};

} // namespace

TEST(AdmiModule, JobsAreNumberedInFolderOrderWithTheirBackupAndRestore) {
    TFixture f;
    // The first eight lines are the root and the job branch; the users and audit branches follow
    // and are left to other tests.
    EXPECT_EQ(f.tree().mid(0, 8),
              (QStringList{"Administration and Security #-1", "  Backup Restore #-1", "    Job1 #0",
                           "      Backup #0", "      Restore #0", "    Job2 #1", "      Backup #1",
                           "      Restore #1"}));
}

TEST(AdmiModule, EachNodeShowsThePluginsPageOfItsJobAndKind) {
    TFixture f;
    f.focus(f.node("Backup Restore"));
    f.focus(f.node("Backup", f.node("Job1")));
    f.focus(f.node("Job2"));
    // The log was last cleared before activation, so the exact comparison also shows that building
    // the tree draws no plug-in page.
    EXPECT_EQ(Calls,
              (QStringList{"ShowView  ctBacRes 7 300x200", "ShowView Job1 ctBacResBackup 7 300x200",
                           "ShowView Job2 ctBacResJob 7 300x200"}));
    // The page area changed size: the plug-in draws the page again.
    Calls.clear();
    f.module->RefreshBackupPage();
    EXPECT_EQ(Calls, QStringList{"ShowView Job2 ctBacResJob 7 300x200"});
}

namespace {

// The pop-up items of the focused node: caption, id, image, enabled.
QStringList popupItems(const TModuleExplorer& Explorer) {
    QStringList items;
    for (const TPopupItem& item : Explorer.Popup)
        items << QStringLiteral("%1 %2 %3 %4")
                     .arg(item.Caption)
                     .arg(item.CommandId)
                     .arg(item.ImageIndex)
                     .arg(item.Enabled ? "on" : "off");
    return items;
}

} // namespace

TEST(AdmiModule, EachKindOfBackupNodeHasItsItems) {
    struct TCase {
        const char* Job; // the job the node hangs under; null for the node itself
        const char* Node;
        QStringList Items;
    };
    // The four parts of an item are those of popupItems. An image of -1 appears for items such as
    // "Add Job 238 -1 on".
    const TCase cases[] = {
        {nullptr, "Backup Restore", {"Add Job 238 -1 on"}},
        {nullptr, "Job1", {"Delete Job 239 45 on", "Rename Job 240 -1 on"}},
        {"Job1", "Backup", {"Backup Now 241 246 on"}},
        {"Job2", "Restore", {"Restore Now 242 247 on"}},
    };
    TFixture f;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Node);
        // The job is needed for the lookup because both jobs have a Backup and a Restore node, and
        // a search by caption alone would stop at those of Job1.
        f.focus(f.node(c.Node, c.Job ? f.node(c.Job) : nullptr));
        EXPECT_EQ(popupItems(*f.explorer), c.Items);
    }
}

TEST(AdmiModule, BackupNowAndRestoreNowHandTheJobToThePlugin) {
    TFixture f;
    f.focus(f.node("Backup", f.node("Job1")));
    Calls.clear();
    f.explorer->PopupItemClick(0);
    f.focus(f.node("Restore", f.node("Job2")));
    f.explorer->PopupItemClick(0);
    // Focusing a node logs a ShowView as well, so the log is filtered down to the backup and
    // restore calls.
    EXPECT_EQ(Calls.filter(QStringLiteral("Now ")),
              (QStringList{"BackupNow Job1", "RestoreNow Job2"}));
    // The job node itself is no backup or restore node: nothing is handed over.
    f.focus(f.node("Job1"));
    Calls.clear();
    f.module->ExecuteCommand(QString(), 241);
    f.module->ExecuteCommand(QString(), 242);
    EXPECT_EQ(Calls.filter(QStringLiteral("Now ")), QStringList());
}

TEST(AdmiModule, AddDeleteAndRenameFocusTheJobTheyLeave) {
    TFixture f;
    f.module->ExecuteCommand(QString(), 238);
    EXPECT_EQ(f.explorer->FocusedNode->Caption, QStringLiteral("Job3"));

    f.focus(f.node("Job2"));
    // Queued ahead of the command, since the confirmation is asked while the command runs.
    recorder().queueAnswer(mrYes);
    f.module->ExecuteCommand(QString(), 239);
    EXPECT_TRUE(Calls.contains(QStringLiteral("DeleteJob Job2.bkf")));
    EXPECT_EQ(f.node("Job2"), nullptr);
    // The node above the deleted job.
    EXPECT_EQ(f.explorer->FocusedNode->Caption, QStringLiteral("Job1"));
    EXPECT_EQ(recorder().texts(), QStringList{"Confirm Job deletion ?"});

    f.focus(f.node("Job1"));
    // An empty name and one with a path separator are turned down with a message, and the job
    // keeps its name.
    for (const QString& bad : {QString(), QStringLiteral("a/b")}) {
        QString error;
        EXPECT_FALSE(f.explorer->EditValidate(bad, error));
        EXPECT_EQ(error, QStringLiteral("Ivalid file name !"));
    }
    QString error;
    // Validation does the renaming itself: an accepted name goes straight to RenameJob, with no
    // further call to confirm the edit.
    EXPECT_TRUE(f.explorer->EditValidate(QStringLiteral("Weekly"), error));
    EXPECT_TRUE(Calls.contains(QStringLiteral("RenameJob Job1 Weekly")));
    EXPECT_EQ(f.explorer->FocusedNode->Caption, QStringLiteral("Weekly"));
}

TEST(AdmiModule, WithoutThePluginTheJobCommandsAreDisabled) {
    // The job files are still written to the folder, so the nodes are there and only their
    // commands are turned off.
    TFixture f(false);
    f.focus(f.node("Backup Restore"));
    ASSERT_EQ(f.explorer->Popup.size(), 1u);
    EXPECT_FALSE(f.explorer->Popup[0].Enabled);
    f.focus(f.node("Job1"));
    ASSERT_EQ(f.explorer->Popup.size(), 2u);
    EXPECT_FALSE(f.explorer->Popup[0].Enabled);
    EXPECT_FALSE(f.explorer->Popup[1].Enabled);
    for (const char* node : {"Backup", "Restore"}) {
        f.focus(f.node(node, f.node("Job1")));
        ASSERT_EQ(f.explorer->Popup.size(), 1u) << node;
        EXPECT_FALSE(f.explorer->Popup[0].Enabled) << node;
    }
}

TEST(AdmiModule, WithoutTheBackupRightThereIsNoBackupBranch) {
    // Refusing all three actions removes the users and audit branches along with the backup
    // branch, which leaves the root alone.
    TFixture f(true, {28, 29, 30});
    EXPECT_EQ(f.tree(), QStringList{"Administration and Security #-1"});
    // The command is sent directly, without a node to offer it, to show that it checks the right
    // too. The fake would have created Job3.bkf, and the fixture emptied the folder, so a missing
    // file means the plug-in was not called.
    f.module->ExecuteCommand(QString(), 238);
    EXPECT_FALSE(QFile::exists(SecurityDirectory() + "/Job3.bkf"));
}

// ---- Users and profiles ----

TEST(AdmiRights, TheTreeListsUsersWithTheirProfilesAndProfilesWithTheirUsers) {
    TFixture f;
    EXPECT_EQ(f.rights->Updates, 1);
    // One link row gives two nodes: Anna's Print link stands under Profils/Print as "Anna" and
    // under Users/Anna as "Print". Design and Carl have no links and so no children.
    EXPECT_EQ(
        f.branch("User Account"),
        (QStringList{"    Profils", "      Admin", "        Anna", "      Design", "      Print",
                     "        Anna", "        Bob", "    Users", "      Anna", "        Admin",
                     "        Print", "      Bob", "        Print", "      Carl"}));
}

TEST(AdmiRights, EachNodeShowsItsGridRowAndTheActionsOfItsKind) {
    TFixture f;
    struct TCase {
        const char* Path;
        bool Profiles;
        bool ShowActions;
        const char* Title;
        TActionRightSet Actions;
    };
    // Action 45 of the Admin profile is no action and is left out.
    const TCase cases[] = {
        {"Users", false, false, "", {}},
        {"Profils", true, false, "", {}},
        {"Users/Anna", false, true, "Users Actions", {TActionRight(2), TActionRight(11)}},
        // No profile: every action refused.
        {"Users/Carl", false, true, "Users Actions", {}},
        // A profile under a user shows that profile, not the user.
        {"Users/Anna/Print", true, true, "Profils Actions", {TActionRight(11)}},
        {"Profils/Admin", true, true, "Profils Actions", {TActionRight(2)}},
        {"Profils/Print/Bob", false, true, "Users Actions", {TActionRight(11)}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        // Cleared before each focus, so a node that showed no page would fail instead of passing
        // on the view of the case before.
        TRecordingPages::Rights = {};
        f.focus(f.at(QStringLiteral("User Account/") + c.Path));
        const TRightsPageView& v = TRecordingPages::Rights;
        // The key is the last part of the path: "Users/Anna/Print" expects "Print".
        EXPECT_EQ(v.Key, QString::fromLatin1(c.Path).section(u'/', -1));
        EXPECT_EQ(v.Profiles, c.Profiles);
        EXPECT_EQ(v.ShowActions, c.ShowActions);
        EXPECT_EQ(v.ActionsTitle, QString::fromLatin1(c.Title));
        EXPECT_EQ(v.Actions.Mask(), c.Actions.Mask());
    }
}

TEST(AdmiRights, DialogCommandsFollowTheKindOfTheFocusedNode) {
    struct TCase {
        const char* Path;
        uint16_t Id;
        const char* Call; // empty: no dialog
    };
    // The dialog follows the focused node's own kind, not the branch it hangs in: 277 on
    // Users/Anna/Print edits the profile Print. 280 creates whatever kind is focused and proposes
    // the focused name, while 177 and 178 fix the kind and propose none. 290 on the Users folder
    // takes the first user, Anna.
    const TCase cases[] = {
        {"Users/Anna", 277, "ModifyUser Anna"},
        {"Profils/Print/Bob", 278, "ModifyUser Bob"},
        {"Users/Anna/Print", 277, "ModifyProfil Print"},
        {"Profils/Design", 288, "ModifyProfil Design"},
        {"Users/Carl", 291, "ModifyUser Carl"},
        {"Users/Carl", 280, "CreateUser Carl"},
        {"Profils/Admin", 280, "CreateProfil Admin"},
        {"Users", 277, ""},
        {"", 278, ""},
        {"Users", 177, "CreateUser "},
        {"Profils", 178, "CreateProfil "},
        {"Users", 290, "ModifyUser Anna"},
    };
    // Each case gets its own fixture, whose Answer is empty, so every dialog here is cancelled and
    // no case can alter the tables for the next.
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Id) + " " + c.Path);
        TFixture f;
        const QString path = QString::fromLatin1(c.Path);
        f.focus(path.isEmpty() ? f.node("User Account")
                               : f.at(QStringLiteral("User Account/") + path));
        Calls.clear();
        // Cancelled: nothing changes and the node stays focused.
        f.module->ExecuteCommand(QString(), c.Id);
        EXPECT_EQ(Calls, c.Call[0] ? QStringList{QString::fromLatin1(c.Call)} : QStringList());
        EXPECT_EQ(f.focused(),
                  path.isEmpty() ? QStringLiteral("User Account") : path.section(u'/', -1));
    }
}

TEST(AdmiRights, ANewUserOrProfileIsFocusedInTheRebuiltTree) {
    TFixture f;
    // A non-empty Answer makes the dialog succeed with that name. The user exists only as a table
    // row then, so finding it focused shows that the tree was read again.
    f.rights->Answer = QStringLiteral("Dora");
    f.module->ExecuteCommand(QString(), 177);
    EXPECT_EQ(f.focused(), QStringLiteral("Dora"));
    EXPECT_EQ(f.explorer->FocusedNode->Data->Kind, ctUser);
    f.rights->Answer = QStringLiteral("Label");
    f.module->ExecuteCommand(QString(), 178);
    EXPECT_EQ(f.focused(), QStringLiteral("Label"));
    EXPECT_EQ(f.explorer->FocusedNode->Data->Kind, ctProfil);
}

TEST(AdmiRights, ProfilesDroppedOnAUserAreAddedInDragOrder) {
    TFixture f;
    TViewNode* profils = f.at("User Account/Profils");
    // Selected in an order that differs from the tree's Admin, Design, Print, so the expected
    // "Print,Admin,Design" can only come from the selection.
    f.select({f.node("Print", profils), f.node("Admin", profils), f.node("Design", profils)});
    f.explorer->BeginDrag();
    // Only a user takes profiles.
    EXPECT_FALSE(f.explorer->DragOver(f.node("Users")));
    EXPECT_FALSE(f.explorer->DragOver(f.at("User Account/Users/Anna/Print")));
    f.explorer->DragDrop(f.at("User Account/Users/Carl"));
    EXPECT_EQ(Calls.last(), QStringLiteral("AddProfils Carl Print,Admin,Design"));
    EXPECT_EQ(f.focused(), QStringLiteral("Carl"));
    // Sorted by the query, since the order of the drag is checked in the log and not in the table.
    EXPECT_EQ(sqlite("SELECT ProfilName FROM UsersProfilsTbl WHERE UserName = 'Carl' ORDER BY 1"),
              "Admin\nDesign\nPrint");
    EXPECT_NE(f.at("User Account/Users/Carl/Design"), nullptr);
}

TEST(AdmiRights, AMultiDeleteRebuildsTheTreeWhenAnyCallChangedSomething) {
    TFixture f;
    TViewNode* print = f.at("User Account/Profils/Print");
    // Anna's link goes, Bob's is refused: the last call changed nothing.
    f.rights->Refused = QStringLiteral("Bob");
    // These are the user nodes under a profile, so deleting them removes the links to Print and
    // not the users. The one refused is placed last on purpose: a module that looked at the last
    // result only would skip the rebuild.
    f.select({f.node("Anna", print), f.node("Bob", print)});
    f.explorer->KeyDelete();
    EXPECT_EQ(Calls.mid(Calls.size() - 2),
              (QStringList{"DeleteUserProfil Anna Print", "DeleteUserProfil Bob Print"}));
    EXPECT_EQ(f.at("User Account/Users/Anna/Print"), nullptr);
    EXPECT_NE(f.at("User Account/Users/Bob/Print"), nullptr);
    EXPECT_EQ(f.focused(), QStringLiteral("Print"));
    EXPECT_EQ(sqlite("SELECT UserName FROM UsersProfilsTbl WHERE ProfilName = 'Print'"), "Bob");
}

TEST(AdmiRights, DeletingAUserFocusesTheNodeAboveIt) {
    TFixture f;
    f.focus(f.at("User Account/Users/Carl"));
    f.module->ExecuteCommand(QString(), 292);
    EXPECT_EQ(Calls.last(), QStringLiteral("DeleteUser Carl"));
    EXPECT_EQ(f.node("Carl"), nullptr);
    // Bob's profile is shown just above Carl once Bob is open; shut, it is Bob.
    EXPECT_EQ(f.focused(), QStringLiteral("Bob"));
}

TEST(AdmiRights, RightsHideTheTreeAndTheCommands) {
    {
        // Without action 27: no pop-up item and no command.
        TFixture f(true, {27});
        f.focus(f.at("User Account/Users/Anna"));
        EXPECT_TRUE(f.explorer->Popup.empty());
        Calls.clear();
        // With an empty pop-up there is nothing to click, so the ids are sent directly to show
        // that the commands themselves check the right.
        for (uint16_t id : {177, 178, 277, 279, 280, 288, 289, 290, 291, 292})
            f.module->ExecuteCommand(QString(), id);
        EXPECT_TRUE(Calls.isEmpty()) << Calls.join(u';').toStdString();
    }
    {
        TFixture f;
        f.focus(f.at("User Account/Users/Anna"));
        QStringList items;
        for (const TPopupItem& item : f.explorer->Popup)
            items << QStringLiteral("%1 %2").arg(item.Caption).arg(item.CommandId);
        EXPECT_EQ(items, (QStringList{"Add User 177", "Modify User 291", "Delete User 292"}));
    }
    {
        TFixture f(true, {28});
        EXPECT_EQ(f.node("User Account"), nullptr);
    }
}

// ---- Document audit ----

TEST(AdmiAudit, TheReportsOfThePluginHangUnderAudit) {
    TFixture f;
    // Report01 comes from the fixture's list by way of the report table, which the plug-in fills
    // while the module is activated.
    EXPECT_EQ(f.branch("Document Audit"), (QStringList{"    Audit", "      Report01"}));
    f.focus(f.node("Document Audit"));
    EXPECT_EQ(TRecordingPages::ReportKey, QStringLiteral("Document Audit"));
    f.focus(f.node("Report01"));
    EXPECT_EQ(TRecordingPages::Audit.Sheet, TAuditPageView::shReport);
    EXPECT_EQ(TRecordingPages::Audit.Report, QStringLiteral("Report01"));
    QStringList items;
    for (const TPopupItem& item : f.explorer->Popup)
        items << QStringLiteral("%1 %2").arg(item.Caption).arg(item.CommandId);
    EXPECT_EQ(items, (QStringList{"Properties 277", "Delete Report 287"}));
}

TEST(AdmiAudit, SearchAnalyseAndReportFollowTheButtons) {
    TFixture f;
    f.focus(f.node("Audit"));
    EXPECT_EQ(TRecordingPages::Audit.Sheet, TAuditPageView::shNone);

    // The test sets AuditMode by hand before each command, in place of the page's buttons. The
    // sheet shown follows it: the explorer for 1, the search for 2.
    f.module->AuditMode = 1;
    f.module->ExecuteCommand(QStringLiteral("btnDefine"), 283);
    EXPECT_EQ(f.focused(), QStringLiteral("Audit"));
    EXPECT_EQ(TRecordingPages::Audit.Sheet, TAuditPageView::shExplorer);

    f.module->AuditMode = 2;
    // The folder ends in a mix of both kinds of slash, which is cut back to "/docs" before the
    // search; the flag arrives as "True".
    f.exchange(284, {"label1;label2;", "/docs/\\/"}, true);
    EXPECT_EQ(Calls.last(), QStringLiteral("SearchFiles label1;label2; /docs True"));
    EXPECT_EQ(TRecordingPages::Audit.Sheet, TAuditPageView::shSearch);

    f.module->AuditMode = 3;
    f.exchange(285, {"/docs/a.dct", "/docs/b.dct"});
    EXPECT_TRUE(Calls.contains(QStringLiteral("AnalyseFiles /docs/a.dct,/docs/b.dct")));
    EXPECT_EQ(f.focused(), QStringLiteral("Report02"));
    EXPECT_EQ(f.explorer->FocusedNode->Data->Kind, ctAuditReport);

    // The properties of the report grid's document, on the focused report.
    f.exchange(286, {"a.dct"});
    EXPECT_EQ(Calls.last(), QStringLiteral("ReportProperties Report02 a.dct"));
    // A double click on the report names no document, so the logged line ends in a space after the
    // report's name.
    f.explorer->DblClick();
    EXPECT_EQ(Calls.last(), QStringLiteral("ReportProperties Report02 "));
    // On the Audit node the report is the last analysis.
    f.focus(f.node("Audit"));
    // No strings at all: the document is empty, and the Audit node itself supplies
    // CurrentReportName as the report.
    f.exchange(286, {});
    EXPECT_EQ(Calls.last(), QStringLiteral("ReportProperties %1 ").arg(CurrentReportName));
    EXPECT_EQ(TRecordingPages::Audit.Report, QString::fromLatin1(CurrentReportName));
}

// An analysis the plug-in ended on a failure says so and where the reason is; the tree stays.
TEST(AdmiAudit, AStoppedAnalysisIsSaid) {
    TFixture f;
    f.focus(f.node("Audit"));
    // Drops messages from before the command, as the exact comparison below expects a single text.
    recorder().clear();
    // Set after the fixture is built, because its constructor puts the flag back to false.
    TRecordingAudit::Fails = true;
    f.module->AuditMode = 3;
    f.exchange(285, {"/docs/a.dct"});
    EXPECT_EQ(Calls.last(), QStringLiteral("AnalyseFiles /docs/a.dct"));
    EXPECT_EQ(recorder().texts(),
              QStringList{QStringLiteral("The analysis stopped before its end: the reason is "
                                         "written in \"%1\".")
                              .arg(QDir::toNativeSeparators(ErrorLogFileName()))});
    EXPECT_EQ(f.focused(), QStringLiteral("Audit"));
}

TEST(AdmiAudit, SearchFoldersLoseTheirTrailingSlashes) {
    // Slashes of both kinds are cut from the end, but a lone "/" stays: cut as well, the root
    // folder would turn into an empty field.
    const std::pair<const char*, const char*> cases[] = {
        {"/docs", "/docs"}, {"/docs/", "/docs"}, {"/docs\\\\", "/docs"}, {"/", "/"}, {"", ""}};
    for (const auto& [typed, searched] : cases)
        EXPECT_EQ(AuditSearchFolder(QString::fromLatin1(typed)), QString::fromLatin1(searched))
            << typed;
}

TEST(AdmiAudit, ADocumentIsNamedOnceInTheSearchField) {
    struct TCase {
        const char* Field;
        const char* File;
        const char* Result;
    };
    // The name ends at the first dot, so "Label.v2.dct" counts as "Label" and is already listed.
    // Case is ignored and the field keeps its own spelling. Whole entries are compared, so "Lab"
    // is added next to "Label". A file with nothing before the dot adds nothing.
    const TCase cases[] = {{"", "Label.dct", "Label;"},
                           {"Label;", "Label.dct", "Label;"},
                           {"label;", "LABEL.DCT", "label;"},
                           // A name that only a longer one holds is another document.
                           {"Label;", "Lab.dct", "Label;Lab;"},
                           {"Label;", "Label.v2.dct", "Label;"},
                           {"A;", ".dct", "A;"}};
    for (const TCase& c : cases)
        EXPECT_EQ(AddAuditSearchName(QString::fromLatin1(c.Field), QString::fromLatin1(c.File)),
                  QString::fromLatin1(c.Result))
            << c.Field << " + " << c.File;
}

TEST(AdmiAudit, ADeletedReportFocusesTheNodeAboveAndARefusalChangesNothing) {
    TFixture f;
    // Added once the tree is already built, so it has no node yet. Command 283 below makes the
    // module read the reports again, and only then can Report05 be found.
    TRecordingAudit::Reports << QStringLiteral("Report05");
    f.focus(f.node("Audit"));
    f.module->ExecuteCommand(QString(), 283);
    f.focus(f.node("Report05"));
    f.module->ExecuteCommand(QString(), 287);
    EXPECT_EQ(Calls.last(), QStringLiteral("DeleteReport Report05"));
    EXPECT_EQ(f.node("Report05"), nullptr);
    EXPECT_EQ(f.focused(), QStringLiteral("Report01"));
    // The plug-in refuses a report it does not hold: the tree stays.
    TRecordingAudit::Reports.clear();
    // Report01 is still focused and still has its row in the table, but the plug-in's list is
    // empty, so DeleteReport returns true for refused and the node remains.
    f.explorer->KeyDelete();
    EXPECT_EQ(Calls.last(), QStringLiteral("DeleteReport Report01"));
    EXPECT_NE(f.node("Report01"), nullptr);
}

TEST(AdmiAudit, WithoutThePluginOrTheRightNothingIsCalled) {
    {
        TFixture f(false);
        f.focus(f.node("Audit"));
        f.exchange(284, {"a", "/docs"});
        f.exchange(285, {"/docs/a.dct"});
        // The log is empty even though Audit was focused and both commands were sent: without a
        // plug-in, search and analysis end quietly and the focus does not move.
        EXPECT_TRUE(Calls.isEmpty());
        EXPECT_EQ(f.focused(), QStringLiteral("Audit"));
    }
    {
        TFixture f(true, {29});
        EXPECT_EQ(f.node("Document Audit"), nullptr);
        EXPECT_EQ(f.node("Audit"), nullptr);
    }
}
