// The Printing services module driven without a window, on a recording import setup object
// and a recording history plug-in: the agent, import-job and history trees; the two history
// tables read back with sqlite3; the job and history commands and where they leave the focus;
// the rights that hide pages, links and commands; and the start and stop of the import service
// against a stand-in daemon on a bus of the test's own.
#include "ExplorerPath.h"
#include "ShellTestEnv.h"

#include "chronicle/IChronicle_IT.h"
#include "common/VantuInterface.h"
#include "common/zEnumDefs.h"
#include "common/zServiceUtils.h"
#include "common/zWorkDatabase.h"
#include "importsetup/ITextFileJobs.h"
#include "platform/com/InterfacedObject.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PrivateBus.h"
#include "testing/ChronicleStub.h"
#include "vantu/modules/MModuleExplorer.h"
#include "vantu/modules/MPrintingSrvModule.h"
#include "vantu/shell/MRefTable.h"
#include "vantu/shell/workdb/MPrintingSrvIniIPA.h"
#include "vantu/shell/workdb/STInitSID.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace vantu;
using namespace vantu::modules;
using namespace vantu::shell::testing;

namespace {

// Each test builds its own TFixture, which resets the settings, the two work databases and the
// definition folder, then builds the window model, the explorer and the module in that order and
// activates the module. A test then focuses tree nodes by caption path and runs command ids. It
// checks three kinds of trace: the recording objects' entries in Calls and in static fields, the
// rows in the work database, and the explorer's focus and pop-up. Calls and the statics are shared
// by the whole program, so a fixture's constructor must set them before a test relies on them. The
// ImportService tests also need startBus first and must hand its connection to the fixture before
// they run a start or stop command.
QStringList Calls;

// Binds Values in order to the question marks of Sql. The assertions end this helper only, so
// after a failure the calling test is marked failed but goes on.
void ipaExec(const QString& Sql, const QVariantList& Values = {}) {
    QSqlQuery query(OpenWorkDatabase(QString::fromLatin1(WorkAliasIPA), QStringLiteral("Test")));
    ASSERT_TRUE(query.prepare(Sql)) << Sql.toStdString();
    for (const QVariant& v : Values)
        query.addBindValue(v);
    ASSERT_TRUE(query.exec()) << Sql.toStdString();
}

// Reads the database file from a separate process, so a test sees what has reached the file rather
// than what the module holds in memory. Columns come back separated by a bar and rows by a
// newline; trimming the last newline makes an empty result compare equal to "".
QString sqlite(const QString& Sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {WorkDatabaseFile(QString::fromLatin1(WorkAliasIPA)), Sql});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The three link columns get the same values for every job, and the job links test reads them back
// as Doc, Qty and Printer. FileType decides the node's kind in the tree: Fixed, Delimited and Data
// Block give ctFixedJob, ctDelimitedJob and ctDataBlockJob.
void addJob(const QString& Name, const QString& FileType) {
    ipaExec("INSERT INTO TextFileTbl (JobName, FileType, Location, DocumentNameLnk, QuantityLnk, "
            "PrinterNameLnk, Activate) VALUES (?, ?, '/in', 'Doc', 'Qty', 'Printer', 0)",
            {Name, FileType});
}

// The import setup object as the page sees it: the job table it keeps up to date.
class TRecordingJobs : public TInterfacedObject<ITextFileJobs> {
public:
    void Init(WId, TPrinterVar*) override {}
    // Name is an output here: the caller learns from it which job was made. With NewName left
    // empty the call is still logged but no row is added.
    void NewJob(QString& Name) override {
        Calls << "NewJob";
        Name = NewName;
        if (!Name.isEmpty())
            addJob(Name, QStringLiteral("Delimited"));
    }
    void EditJob(QString& Name) override { Calls << "EditJob " + Name; }
    void Reserved(int32_t) override {}
    // The row has to go as well as the log entry, because the test then expects the job's node to
    // have left the tree. The statement touches TextFileTbl only, not the field rows in
    // TFFixedJobTbl.
    void DeleteJob(const QString& Name) override {
        Calls << "DeleteJob " + Name;
        ipaExec("DELETE FROM TextFileTbl WHERE JobName = ?", {Name});
    }
    void ClearJobs() override {}
    void ActivateJob(const QString& Name) override { Calls << "ActivateJob " + Name; }
    void DeactivateJob(const QString& Name) override { Calls << "DeactivateJob " + Name; }
    void SetIdLanguage(int32_t) override {}
    QString NewName;
};

// The history plug-in: its definitions are the ".str" files of the folder, the global ones
// listed by name.
class TRecordingChronicle
    : public vantu::testing::TChronicleStub<TInterfacedObject<IChronicle_IT>> {
public:
    // The state is static because the module gets its plug-in from a factory function that makes a
    // new object, which the tests have no handle on. They steer every instance through these
    // fields.
    static inline QStringList Globals;
    static inline bool Active = true;
    static inline bool Local = false;
    static inline QString Current;
    static inline std::map<QString, QStringList> Fields;

    WordBool IsActive() override { return Active ? WordTrue : WordFalse; }
    bool IsLocalMode() override { return Local; }
    QString GetCurrentGlobal() override { return Current; }
    void ListGlobals(QStringList& Names) override { Names << Globals; }
    QString GetReportFile(const QString& Name) override { return "/logs/" + Name + ".txt"; }
    // Derives a different structure for each sample name from its length: Doc1 has 4 letters and
    // gives 0, Daily has 5 and gives 1, Weekly has 6 and gives 2. The history table shows these as
    // Delimited, Form and Fixed.
    int32_t GetStructure(const QString& Name) override { return int32_t(Name.size() % 4); }
    // The fixture's VariableNamesOf compares against this very path for Doc1, so the two texts
    // must change together.
    QString GetDocumentPath(const QString& Name) override { return "/labels/" + Name + ".dct"; }
    // Appends to List and leaves it alone for a name without an entry, which is why Weekly has no
    // rows in the variable table.
    void ListFields(const QString& Name, QStringList& List) override {
        const auto it = Fields.find(Name);
        if (it != Fields.end())
            List << it->second;
    }
    // The name is logged in quotes so that an empty one, passed when a definition is added, still
    // shows as ''. The public variables follow, joined by commas.
    void EditGlobal(const QString& Name, QStringList& Publics, QStringList&, WId) override {
        Calls << QStringLiteral("EditGlobal '%1' %2").arg(Name, Publics.join(u','));
    }
    void EditLocal(const QString& Name, QStringList& Publics, QStringList&, WId) override {
        Calls << QStringLiteral("EditLocal '%1' %2").arg(Name, Publics.join(u','));
    }
    // Drops both the file and the listed name. A file left behind without its listing would turn
    // up as a document definition, as Doc1 does.
    void RemoveGlobal(const QString& Name) override {
        Calls << "RemoveGlobal " + Name;
        QFile::remove(file(Name));
        Globals.removeAll(Name);
    }
    void DeleteLocal(const QString& Name) override {
        Calls << "DeleteLocal " + Name;
        QFile::remove(file(Name));
    }
    // The copy becomes global only because its name is listed too. Its fields are not copied, so a
    // duplicate adds no variable rows.
    void DuplicateGlobal(const QString& From, const QString& To) override {
        Calls << QStringLiteral("DuplicateGlobal %1 %2").arg(From, To);
        QFile::copy(file(From), file(To));
        Globals << To;
    }
    // From must be in Globals, since its index is used unchecked. The fields are copied to the new
    // name; the old entry stays in the map but no longer matters once no file bears the old name.
    void RenameGlobal(const QString& From, const QString& To) override {
        Calls << QStringLiteral("RenameGlobal %1 %2").arg(From, To);
        QFile::rename(file(From), file(To));
        Globals.replace(Globals.indexOf(From), To);
        Fields[To] = Fields[From];
    }
    // Static so that the fixture can write the definition files before a plug-in object exists.
    static QString file(const QString& Name) {
        return QDir(HistoricDirectory()).filePath(Name + ".str");
    }
};

// One class answers for every page interface the module asks for. What was shown last is kept in
// statics because the explorer's factory hands the page objects away and the tests keep no pointer
// to them.
struct TRecordingPage : IModulePage, IJobPage, IAgentPage, IHistoryPage {
    void ShowPage() override {}
    void HidePage() override {}
    void ShowJobs(TCtxtType Kind, const QString& Name) override {
        Shown = QStringLiteral("jobs %1 %2").arg(QString::fromLatin1(EnumIdentifier(Kind)), Name);
    }
    void ShowAgents() override { Shown = QStringLiteral("agents"); }
    void ShowHistory(const THistoryPageView& View) override { History = View; }
    static inline QString Shown;
    static inline THistoryPageView History;
};

// The members are declared in the order they depend on each other: the form takes the view and the
// hooks, the explorer takes the form, and the module takes both. Some service functions capture
// this, so a fixture must stay where it was built while its module lives.
struct TFixture {
    TFakeView view;
    TRecordingHooks hooks;
    TRightsGuard rights;
    std::unique_ptr<shell::TMainFormModel> form;
    std::unique_ptr<TModuleExplorer> explorer;
    std::unique_ptr<TPrintingSrvMediator> module;
    ComPtr<TRecordingJobs> jobs{new TRecordingJobs};
    // Not connected at first. The module gets it through a function that reads this member at each
    // call, so a test may assign a live connection after the fixture is built.
    QDBusConnection bus{QString()};

    // Denied lists the action numbers the user lacks; WithChronicle set to false leaves the
    // plug-in factory unset.
    explicit TFixture(std::set<int32_t> Denied = {}, bool WithChronicle = true) {
        freshSettings();
        FreeModifMg();
        Calls.clear();
        // The rights must be in place before the module is activated at the end, because they
        // decide which branches the tree gets.
        rights->Denied = std::move(Denied);
        RemoveIPADatabase();
        CreateIPADatabase();
        CreateSidDatabase();
        QSqlQuery sid(OpenWorkDatabase(QString::fromLatin1(WorkAliasSid), QStringLiteral("Test")));
        // Makes Weight a public variable. It is therefore typed Public in the variable table and
        // is the one name passed as public to EditGlobal and EditLocal.
        sid.exec("INSERT INTO LstCommonField (Name, Range) VALUES ('Weight', 'Public')");
        addJob("Job1", "Fixed");
        addJob("Job2", "Delimited");
        addJob("Job3", "Data Block");
        // Job2 gets a field row too, so that reading the links of Job1 shows that only its own two
        // rows are returned.
        ipaExec("INSERT INTO TFFixedJobTbl (JobName, FieldName, VariableName) VALUES "
                "('Job1', 'F1', 'Lot'), ('Job1', 'F2', 'Weight'), ('Job2', 'D1', 'Name')");
        // The folder outlives a test, so definitions that an earlier one duplicated or renamed
        // would otherwise appear in this tree.
        QDir(HistoricDirectory()).removeRecursively();
        // Only the existence of the files counts for the recording plug-in, which does not read
        // their content.
        for (const char* name : {"Daily", "Weekly", "Doc1"})
            vantu::testing::writeFile(TRecordingChronicle::file(QString::fromLatin1(name)), "x");
        // Covers the three combinations: Daily and Weekly are listed and have files, Lost is
        // listed without a file, and Doc1 has a file but is not listed, which makes it a document
        // definition.
        TRecordingChronicle::Globals = {"Daily", "Weekly", "Lost"};
        TRecordingChronicle::Active = true;
        TRecordingChronicle::Local = false;
        TRecordingChronicle::Current = "Daily";
        // Each entry reads name, flag and length, separated by colons. For example, Date:0:10
        // becomes the row Date, Common, 10.
        TRecordingChronicle::Fields = {{"Doc1", {"Lot:1:8", "Weight:1:5", "Date:0:10", "Odd:7:3"}},
                                       {"Daily", {"Lot:1:8"}}};
        form = std::make_unique<shell::TMainFormModel>(view, hooks, QStringList());
        explorer = std::make_unique<TModuleExplorer>(*form);
        // Set before the module is activated so that the pages it shows are recording ones and no
        // widget is needed.
        explorer->PageFactory = [](TIhmSubMediator_Ge&) -> std::unique_ptr<IModulePage> {
            return std::make_unique<TRecordingPage>();
        };
        TPrintingSrvServices services;
        // Hands out a bare pointer; the fixture's own jobs reference keeps the object alive.
        services.ImportSetup = [this]() -> ITextFileJobs* { return jobs.get(); };
        if (WithChronicle)
            services.GetChronicle = [](ComPtr<IChronicle_IT>& C) {
                C = ComPtr<IChronicle_IT>(new TRecordingChronicle);
            };
        services.ReleaseChronicle = [](ComPtr<IChronicle_IT>& C) { C = nullptr; };
        services.ShowServicesOptions = [] { Calls << "ServicesOptions"; };
        // The lower-case lot must still match the definition's Lot, which shows that names are
        // compared without regard to case. Weight is in the document as well but stays Public, so
        // the common field table wins. Extra has no entry in the definition and gets no row.
        services.VariableNamesOf = [](const QString& Doc) {
            return Doc == QLatin1String("/labels/Doc1.dct") ? QStringList{"lot", "Weight", "Extra"}
                                                            : QStringList();
        };
        services.ServiceBus = [this] { return bus; };
        module = std::make_unique<TPrintingSrvMediator>(*form, *explorer, services);
        module->Activate();
        // Drops what building and activating the module may have logged, so a test sees only the
        // calls of its own commands.
        Calls.clear();
    }
    // The module is released by hand first. The members go in reverse order of declaration, so bus
    // and jobs, which the module reaches through its service functions, would otherwise be
    // destroyed before it.
    ~TFixture() {
        module.reset();
        FreeModifMg();
    }
    TViewNode* at(const QString& path) const {
        return vantu::modules::testing::nodeAtPath(*explorer, path);
    }
    // Selecting the single node is what makes the module show its page and fill the pop-up. As in
    // ipaExec, a path that is not found ends this helper but not the test.
    void focus(const QString& path) {
        TViewNode* n = at(path);
        ASSERT_NE(n, nullptr) << path.toStdString();
        explorer->SetSelection({n});
    }
    // Indents by two spaces for each parent. The caption " Texte File" begins with a space of its
    // own, so its line at depth two starts with five spaces.
    QStringList tree() const {
        QStringList lines;
        explorer->ForEach([&](TViewNode& n) {
            int depth = 0;
            for (TViewNode* p = n.Parent; p; p = p->Parent)
                ++depth;
            lines << QString(depth * 2, u' ') + n.Caption + " " +
                         QString::fromLatin1(EnumIdentifier(n.Data->Kind));
        });
        return lines;
    }
    QString focused() const {
        return explorer->FocusedNode ? explorer->FocusedNode->Caption : QString();
    }
    // Separators are kept and appear as "- 0", so a position in this list is also the position in
    // the explorer's Popup.
    QStringList popup() const {
        QStringList items;
        for (const TPopupItem& item : explorer->Popup)
            items << QStringLiteral("%1 %2").arg(item.Caption).arg(item.CommandId);
        return items;
    }
};

} // namespace

TEST(PrintingSrvModule, TheTreeHoldsAgentsWithTheirJobsAndTheHistoryDefinitions) {
    TFixture f;
    // "Lost" is listed global but has no file: no node.
    EXPECT_EQ(f.tree(),
              (QStringList{"Printing Services ctPrtSrvRoot", "  Printing Agent ctPrtAgt",
                           "     Texte File ctTxtFile", "      Job1 ctFixedJob",
                           "      Job2 ctDelimitedJob", "      Job3 ctDataBlockJob",
                           "  Printing Report ctPrtJob", "    Document Report ctDirDocumentReport",
                           "      Doc1 ctDocumentReport", "    Global Report ctDirGlobalReport",
                           "      Daily ctGlobalReport", "      Weekly ctGlobalReport"}));
}

TEST(PrintingSrvModule, TheHistoryTablesMirrorTheDefinitions) {
    TFixture f;
    EXPECT_EQ(sqlite("SELECT Name, Type, Typefilter, ReportFile, Structure FROM ChronicleTbl "
                     "ORDER BY Name"),
              "Daily|Global|Global|/logs/Daily.txt|Form\n"
              "Doc1|Single|Single|/logs/Doc1.txt|Delimited\n"
              "Weekly|Global|Global|/logs/Weekly.txt|Fixed");
    // Lot is the document's own, Weight is public; flag 0 is common, other flags stay as
    // they are; the length is the entry's.
    EXPECT_EQ(sqlite("SELECT Name, Varname, Vartype, Verlength FROM ChronicleVarTbl ORDER BY "
                     "\"Index\""),
              "Daily|Lot|Public|8\nDoc1|Lot|Private|8\nDoc1|Weight|Public|5\nDoc1|Date|Common|"
              "10\nDoc1|Odd|7|3");
    EXPECT_EQ(sqlite("SELECT count(*) FROM ChronicleTbl WHERE LastModified = ''"), "0");
}

// The mark needs an active plug-in that is not in local mode and a current name equal to that of a
// global definition. The last case shows that the comparison is case-sensitive: "daily" does not
// mark Daily.
TEST(PrintingSrvModule, OneDefinitionAtMostIsMarkedActive) {
    struct TCase {
        bool Active, Local;
        const char* Current;
        const char* Marked;
    };
    const TCase cases[] = {{true, false, "Daily", "Daily"},
                           {true, false, "Weekly", "Weekly"},
                           {false, false, "Daily", ""},
                           {true, true, "Daily", ""},
                           // A document definition is never the global log.
                           {true, false, "Doc1", ""},
                           {true, false, "daily", ""}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Current);
        TFixture f;
        // These values go in after the fixture, whose constructor resets them. The tables were
        // already filled at activation, so the reports are marked as modified before the rebuild
        // in order to have them read again.
        TRecordingChronicle::Active = c.Active;
        TRecordingChronicle::Local = c.Local;
        TRecordingChronicle::Current = QString::fromLatin1(c.Current);
        GetModifMg().SetModified(mpPrintReports);
        f.module->RebuildTree();
        EXPECT_EQ(sqlite("SELECT Name FROM ChronicleTbl WHERE Image"),
                  QString::fromLatin1(c.Marked));
    }
}

// A folder asks for the definitions of its type, with a filter equal to the Typefilter column,
// Global or Single. A definition asks for its variables with no filter. Only global definitions
// offer Rename and Duplicate.
TEST(PrintingSrvModule, EachHistoryNodeShowsItsRowsAndPopup) {
    TFixture f;
    struct TCase {
        const char* Path;
        bool Variables;
        const char* Filter;
        const char* Banner;
        QStringList Popup;
    };
    const TCase cases[] = {
        {"Printing Report", false, "", "Printing Report", {}},
        {"Printing Report/Global Report",
         false,
         "Global",
         "Global Report",
         {"Activate... 247", "- 0", "Add... 243"}},
        {"Printing Report/Document Report",
         false,
         "Single",
         "Document Report",
         {"Activate... 247", "- 0", "Add... 243"}},
        {"Printing Report/Global Report/Daily",
         true,
         "",
         "Used Variable",
         {"Modify... 248", "Delete 244", "- 0", "Rename 245", "Duplicate 246"}},
        {"Printing Report/Document Report/Doc1",
         true,
         "",
         "Used Variable",
         {"Modify... 248", "Delete 244"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        // Cleared so that a view left by the previous case cannot satisfy this one.
        TRecordingPage::History = {};
        f.focus(QString::fromLatin1(c.Path));
        EXPECT_EQ(TRecordingPage::History.Variables, c.Variables);
        EXPECT_EQ(TRecordingPage::History.TypeFilter, QString::fromLatin1(c.Filter));
        EXPECT_EQ(TRecordingPage::History.Banner, QString::fromLatin1(c.Banner));
        EXPECT_EQ(TRecordingPage::History.Name, QString::fromLatin1(c.Path).section(u'/', -1));
        EXPECT_EQ(f.popup(), c.Popup);
    }
}

TEST(PrintingSrvModule, JobNodesShowTheirGridsAndTheirLinks) {
    TFixture f;
    f.focus("Printing Agent");
    EXPECT_EQ(TRecordingPage::Shown, "agents");
    f.focus("Printing Agent/ Texte File");
    // There are two spaces before Texte because the caption itself starts with one.
    EXPECT_EQ(TRecordingPage::Shown, "jobs ctTxtFile  Texte File");
    EXPECT_EQ(f.explorer->HelpContext, 8922);
    EXPECT_EQ(f.popup(), (QStringList{"Add Job 300", "- 0", "Start the import service 298",
                                      "Stop the import service 299"}));
    f.focus("Printing Agent/ Texte File/Job3");
    EXPECT_EQ(TRecordingPage::Shown, "jobs ctDataBlockJob Job3");
    EXPECT_EQ(f.explorer->HelpContext, 8923);
    EXPECT_EQ(f.popup(), (QStringList{"Remove Job 301", "- 0", "Activate 303", "Desactivate 304",
                                      "- 0", "Properties 302"}));

    // JobLinks and JobKind are called directly here, without a focused node. An unknown job gives
    // Found false from the first and ctFixedJob from the second, so a kind of ctFixedJob alone
    // does not prove that the job exists.
    const TJobLinks links = JobLinks("Job1", ctFixedJob);
    EXPECT_TRUE(links.Found);
    EXPECT_EQ(QStringList({links.DocumentName, links.Quantity, links.PrinterName}),
              (QStringList{"Doc", "Qty", "Printer"}));
    ASSERT_EQ(links.Fields.size(), 2);
    EXPECT_EQ(links.Fields[1], (QPair<QString, QString>("F2", "Weight")));
    EXPECT_FALSE(JobLinks("Nobody", ctFixedJob).Found);
    EXPECT_EQ(JobKind("Job2"), ctDelimitedJob);
    EXPECT_EQ(JobKind("Nobody"), ctFixedJob);
}

TEST(PrintingSrvModule, JobCommandsReachTheImportSetupAndFocusTheJob) {
    TFixture f;
    f.focus("Printing Agent/ Texte File/Job2");
    struct TCase {
        uint16_t Id;
        const char* Call;
    };
    // Three ids lead to the same edit call. The focus is checked each time because the job must
    // still be selected after its command has run.
    for (const TCase& c :
         {TCase{277, "EditJob Job2"}, TCase{278, "EditJob Job2"}, TCase{302, "EditJob Job2"},
          TCase{303, "ActivateJob Job2"}, TCase{304, "DeactivateJob Job2"}}) {
        Calls.clear();
        f.module->ExecuteCommand(QString(), c.Id);
        EXPECT_EQ(Calls, QStringList{QString::fromLatin1(c.Call)}) << c.Id;
        EXPECT_EQ(f.focused(), "Job2");
    }
    // On the folder node no job is named: nothing is called.
    f.focus("Printing Agent/ Texte File");
    Calls.clear();
    for (uint16_t id : {277, 279, 302, 303})
        f.module->ExecuteCommand(QString(), id);
    EXPECT_TRUE(Calls.isEmpty());

    // The recording object stores new jobs as Delimited, hence the kind expected of the new node.
    f.jobs->NewName = "Night";
    f.module->ExecuteCommand(QStringLiteral("lblAddJob"), 300);
    EXPECT_EQ(f.focused(), "Night");
    EXPECT_EQ(f.explorer->FocusedNode->Data->Kind, ctDelimitedJob);

    // A removed job cannot be focused: the module's last node goes on.
    f.focus("Printing Agent/ Texte File/Job1");
    f.explorer->KeyDelete();
    EXPECT_EQ(Calls.last(), "DeleteJob Job1");
    EXPECT_EQ(f.at("Printing Agent/ Texte File/Job1"), nullptr);
    EXPECT_NE(f.explorer->FocusedNode, nullptr);
}

TEST(PrintingSrvModule, HistoryCommandsCallThePluginAndRefocus) {
    TFixture f;
    // Add on the global folder; modify by double-click on a document definition.
    f.focus("Printing Report/Global Report");
    // The empty name tells the plug-in to make a new definition; the folder in focus decides that
    // EditGlobal is called rather than EditLocal.
    f.module->ExecuteCommand(QString(), 243);
    EXPECT_EQ(Calls.last(), "EditGlobal '' Weight");
    f.focus("Printing Report/Document Report/Doc1");
    f.explorer->DblClick();
    EXPECT_EQ(Calls.last(), "EditLocal 'Doc1' Weight");
    f.module->ExecuteCommand(QStringLiteral("lblChangeGlobal"), 247);
    EXPECT_EQ(Calls.last(), "ServicesOptions");

    // Deleting the only document definition focuses the folder above it, with its own kind.
    f.focus("Printing Report/Document Report/Doc1");
    f.module->ExecuteCommand(QString(), 244);
    EXPECT_EQ(Calls.last(), "DeleteLocal Doc1");
    EXPECT_EQ(f.focused(), "Document Report");
    EXPECT_EQ(sqlite("SELECT count(*) FROM ChronicleVarTbl WHERE Name = 'Doc1'"), "0");

    // Report00 and Report01 exist: the duplicate is Report02; the source stays focused.
    for (const char* name : {"Report00", "report01"})
        vantu::testing::writeFile(TRecordingChronicle::file(QString::fromLatin1(name)), "x");
    f.focus("Printing Report/Global Report/Daily");
    f.module->ExecuteCommand(QString(), 246);
    EXPECT_EQ(Calls.last(), "DuplicateGlobal Daily Report02");
    EXPECT_EQ(f.focused(), "Daily");
    EXPECT_NE(f.at("Printing Report/Global Report/Report02"), nullptr);

    // A rename takes valid names only.
    for (const QString& bad : {QString(), QStringLiteral("a/b")}) {
        // Daily still has the focus, so these names are tried on it. A refused name returns false
        // with a message, and the valid one afterwards still renames Daily.
        QString error;
        EXPECT_FALSE(f.explorer->EditValidate(bad, error));
        EXPECT_EQ(error, "Ivalid file name !");
    }
    QString error;
    EXPECT_TRUE(f.explorer->EditValidate("Monthly", error));
    EXPECT_EQ(Calls.last(), "RenameGlobal Daily Monthly");
    EXPECT_EQ(f.focused(), "Monthly");
    // One row is left in all: Doc1 was deleted, Weekly and the Report definitions have no fields,
    // and Daily's single field now stands under Monthly.
    EXPECT_EQ(sqlite("SELECT Name FROM ChronicleVarTbl ORDER BY Name"), "Monthly");
}

TEST(PrintingSrvModule, RightsHidePagesAndCommands) {
    {
        // Without action 26: no history branch, and the module's history commands do nothing.
        TFixture f({26});
        EXPECT_EQ(f.at("Printing Report"), nullptr);
        for (uint16_t id : {243, 247})
            f.module->ExecuteCommand(QStringLiteral("lblAddGlobalReport"), id);
        EXPECT_TRUE(Calls.isEmpty());
    }
    {
        // The command is run directly, without its link, to show that the denied right blocks the
        // action itself and not just the branch in the tree.
        TFixture f({24});
        EXPECT_EQ(f.at("Printing Agent"), nullptr);
        f.jobs->NewName = "Night";
        f.module->ExecuteCommand(QStringLiteral("lblAddJob"), 300);
        EXPECT_TRUE(Calls.isEmpty());
    }
    // Without the module's own right the window goes to Design, or to Print without that too.
    for (const auto& [denied, module] :
         {std::pair{std::set<int32_t>{7}, int(shell::modDesign)},
          std::pair{std::set<int32_t>{2, 7}, int(shell::modPrint)},
          std::pair{std::set<int32_t>{}, int(shell::modPrintingService)}}) {
        TFixture f(denied);
        f.form->SwitchModule(shell::modPrintingService);
        // Switching alone is not the subject here: the rights are applied afterwards, and the
        // module then current is compared. Denying 7 gives Design, denying 2 and 7 gives Print,
        // and denying nothing stays on the module.
        f.module->State().ApplyRights();
        EXPECT_EQ(f.form->CurrentModule(), module) << denied.size();
    }
    {
        // Without the plug-in the folders stay empty.
        TFixture f({}, false);
        EXPECT_EQ(f.at("Printing Report/Global Report")->Children.size(), 0u);
        EXPECT_EQ(sqlite("SELECT count(*) FROM ChronicleTbl"), "0");
    }
}

// ---- The import service ----

class ImportService : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_PEER("dbus-daemon");
        ASSERT_TRUE(services.isValid());
    }
    // Tests also call this by hand between two buses, so it must bear being run twice: the second
    // time the client is unconnected and the stop is skipped. That check must come first, as
    // running() needs a connected client. The named connection is closed because connectToBus
    // would otherwise return the old one for the same name.
    void TearDown() override {
        if (client.isConnected() && running())
            StopServiceByName(ImportServiceName, client);
        client = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(QStringLiteral("import-service-test"));
    }
    // A bus whose service file for the import service runs Exec (none: not installed).
    void startBus(const QString& Exec) {
        // The file is written before the bus starts on this folder. The bus launches Exec when
        // someone asks for the name, which is how the daemon comes up without the test starting
        // it.
        if (!Exec.isEmpty())
            vantu::testing::writeFile(
                services.filePath("com.morvisystems.VantuImportService.service"),
                ("[D-BUS Service]\nName=com.morvisystems.VantuImportService\nExec=" + Exec + "\n")
                    .toUtf8());
        bus = std::make_unique<vantu::testing::PrivateBus>(QStringList{services.path()});
        ASSERT_TRUE(bus->ok()) << bus->error().toStdString();
        client =
            QDBusConnection::connectToBus(bus->address(), QStringLiteral("import-service-test"));
        ASSERT_TRUE(client.isConnected());
    }
    // Asks the bus for the owner of the name. The client must be connected, since interface() is
    // null otherwise.
    bool running() {
        return client.interface()->isServiceRegistered("com.morvisystems.VantuImportService");
    }
    static QString daemon() {
        return QCoreApplication::applicationDirPath() + "/vantu_test_import_daemon";
    }

    QTemporaryDir services;
    std::unique_ptr<vantu::testing::PrivateBus> bus;
    QDBusConnection client{QString()};
};

TEST_F(ImportService, StartAndStopReachTheDaemon) {
    startBus(daemon());
    TFixture f;
    // Works after construction because the module reads the fixture's connection only when a
    // command needs it.
    f.bus = client;
    f.focus("Printing Agent/ Texte File");
    f.module->ExecuteCommand(QString(), 298);
    // Checked without waiting: the start command must return only once the service has its name.
    // The name's disappearance after a stop is polled for up to ten seconds instead.
    EXPECT_TRUE(running());
    // Started twice: still one service, no message.
    f.module->ExecuteCommand(QString(), 298);
    f.module->ExecuteCommand(QString(), 299);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !running(); }, 10000));
    // Stopped twice: nothing to stop.
    f.module->ExecuteCommand(QString(), 299);
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u';').toStdString();
}

// The agent nodes' pop-ups start and stop the service, as the bus then says; a start that
// fails says why.
TEST_F(ImportService, ThePopUpsOfTheAgentNodesStartAndStopTheService) {
    startBus(daemon());
    TFixture f;
    f.bus = client;
    // Matches by the start of the text because each entry ends with its command id. The index
    // found can be passed on unchanged, as popup() keeps the separators.
    const auto click = [&](const QString& Caption) {
        const QStringList items = f.popup();
        const auto at = std::find_if(items.begin(), items.end(),
                                     [&](const QString& Item) { return Item.startsWith(Caption); });
        ASSERT_NE(at, items.end()) << items.join(u';').toStdString();
        f.explorer->PopupItemClick(int(at - items.begin()));
    };
    for (const char* node : {"Printing Agent", "Printing Agent/ Texte File"}) {
        SCOPED_TRACE(node);
        f.focus(QString::fromLatin1(node));
        click(QStringLiteral("Start the import service"));
        EXPECT_TRUE(running());
        click(QStringLiteral("Stop the import service"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !running(); }, 10000));
    }
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u';').toStdString();
    // Ends the first bus so that the next startBus can write the service file again, this time
    // with a daemon told to fail.
    TearDown();

    startBus(daemon() + " --fail");
    TFixture failing;
    failing.bus = client;
    failing.focus(QStringLiteral("Printing Agent"));
    const QStringList items = failing.popup();
    ASSERT_TRUE(items.contains(QStringLiteral("Start the import service 298")))
        << items.join(u';').toStdString();
    failing.explorer->PopupItemClick(int(items.indexOf("Start the import service 298")));
    ASSERT_EQ(recorder().texts().size(), 1);
    const QString said = recorder().texts()[0];
    EXPECT_TRUE(said.startsWith("The import service did not start.\n")) << said.toStdString();
    // The message has the fixed sentence on its first line and the reason below it; only the
    // presence of a reason is checked, not its wording.
    EXPECT_GT(said.section(u'\n', 1).trimmed().size(), 0) << "and why";
    EXPECT_FALSE(running());
}

// The module's two buttons on the window's standard bar, bound as the window binds its items:
// they start and stop the service, a failing start says why, and a user without the agent
// page's right neither sees them nor reaches the service through their commands.
TEST_F(ImportService, TheToolBarButtonsStartAndStopTheService) {
    const QString startButton = QStringLiteral("btnStartImportService");
    const QString stopButton = QStringLiteral("btnStopImportService");
    // Looks up the id from the button's name and runs it without asking whether the button is
    // visible. This lets the denied case reach the command of a hidden button.
    const auto click = [](TFixture& F, const QString& Name) {
        const uint16_t id = shell::boundCommandId(Name);
        ASSERT_NE(id, 0) << Name.toStdString();
        F.module->ExecuteCommand(Name, id);
    };
    // All three must hold: the bar is visible, the item is visible, and the bar has a link to the
    // item.
    const auto onTheBar = [](TFixture& F, const QString& Name) {
        const shell::TBar& bar = F.form->bars().Bar(shell::StandardBar);
        return bar.Visible() && F.form->bars().Item(Name)->Visible() &&
               std::any_of(bar.Links().begin(), bar.Links().end(),
                           [&](const shell::TItemLink& Link) { return Link.Item == Name; });
    };

    startBus(daemon());
    {
        TFixture f;
        f.bus = client;
        for (const QString& name : {startButton, stopButton})
            EXPECT_TRUE(onTheBar(f, name)) << name.toStdString();
        click(f, startButton);
        EXPECT_TRUE(running());
        click(f, stopButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !running(); }, 10000));
        EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u';').toStdString();
    }
    {
        // The same action number that hides the Printing Agent branch also takes away both
        // buttons.
        TFixture denied({24});
        denied.bus = client;
        for (const QString& name : {startButton, stopButton})
            EXPECT_FALSE(onTheBar(denied, name)) << name.toStdString();
        click(denied, startButton);
        EXPECT_FALSE(running());
    }
    TearDown();

    startBus(daemon() + " --fail");
    TFixture failing;
    failing.bus = client;
    click(failing, startButton);
    ASSERT_EQ(recorder().texts().size(), 1);
    EXPECT_TRUE(recorder().texts()[0].startsWith("The import service did not start.\n"))
        << recorder().texts()[0].toStdString();
    EXPECT_FALSE(running());
}

namespace {

// The automation server of the open program, in this thread: the service being started asks it
// for an object before it takes its name.
class TProgramsAutomation : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.morvisystems.Vantu.PrintServerFactory")
public:
    // Counts the requests, so that the test can tell that the service asked exactly once.
    int Created = 0;
public slots:
    // It is a slot because the object is registered with its slots exported. The call is delivered
    // through this thread's event loop, so it is answered only if the start command handles events
    // while it waits.
    QDBusObjectPath Create() {
        ++Created;
        return QDBusObjectPath(QStringLiteral("/PrintServer/Object1"));
    }
};

} // namespace

// The program that starts the service also serves the automation object the service asks for
// while it starts: the program answers while it waits, and the service starts.
TEST_F(ImportService, AServiceCallingTheProgramWhileItStartsStarts) {
    startBus(daemon() + " --automation");
    TProgramsAutomation automation;
    ASSERT_TRUE(
        client.registerObject("/PrintServer", &automation, QDBusConnection::ExportAllSlots));
    // The name is taken on the same connection that starts the service, and before the start, so
    // that the service finds the factory when it asks.
    ASSERT_TRUE(client.registerService("com.morvisystems.Vantu"));
    TFixture f;
    f.bus = client;
    f.focus("Printing Agent/ Texte File");
    f.module->ExecuteCommand(QString(), 298);
    EXPECT_TRUE(running());
    EXPECT_EQ(1, automation.Created);
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u';').toStdString();
    client.unregisterService("com.morvisystems.Vantu");
    client.unregisterObject("/PrintServer");
}

TEST_F(ImportService, ANotInstalledServiceIsPassedOverInSilence) {
    // No service file, then a service file whose program is missing.
    for (const QString& exec : {QString(), daemon() + "-missing"}) {
        // The order of the two cases matters. The folder of service files lasts for the whole
        // test, so a file written in the first pass would still be there for the case that needs
        // none.
        SCOPED_TRACE(exec.toStdString());
        startBus(exec);
        TFixture f;
        f.bus = client;
        f.focus("Printing Agent/ Texte File");
        f.module->ExecuteCommand(QString(), 298);
        f.module->ExecuteCommand(QString(), 299);
        EXPECT_FALSE(running());
        EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u';').toStdString();
        TearDown();
    }
}

TEST_F(ImportService, FailuresToStartOrStopAreLoggedAndShown) {
    {
        startBus(daemon() + " --fail");
        TFixture f;
        f.bus = client;
        f.focus("Printing Agent/ Texte File");
        // Emptied first so that the entry found below comes from this start.
        clearErrorLog();
        f.module->ExecuteCommand(QString(), 298);
        ASSERT_EQ(recorder().texts().size(), 1);
        EXPECT_TRUE(recorder().texts()[0].startsWith("The import service did not start."));
        EXPECT_TRUE(errorLog().contains("StartTxtFileAgent"));
        TearDown();
    }
    {
        // The message of the failed start is still recorded, and the count of one below is meant
        // for the refused stop alone.
        recorder().clear();
        startBus(daemon() + " --refuse-stop");
        TFixture f;
        f.bus = client;
        f.focus("Printing Agent/ Texte File");
        f.module->ExecuteCommand(QString(), 298);
        // An assertion rather than an expectation, because a refused stop means nothing unless the
        // service is up.
        ASSERT_TRUE(running());
        f.module->ExecuteCommand(QString(), 299);
        ASSERT_EQ(recorder().texts().size(), 1);
        EXPECT_TRUE(recorder().texts()[0].contains("Stop refused"));
        EXPECT_TRUE(running());
        // The stand-in goes with its bus.
    }
}

#include "PrintingSrvModuleTest.moc"
