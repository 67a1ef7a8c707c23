// The Print module driven without a window: the print commands and their printer check, the
// automatic print on entry, the forms and batch tables (read back with sqlite3), the batch
// commands and the rights that hide pages.
#include "ShellTestEnv.h"

#include "batch/IBatch_It.h"
#include "common/zVntIniFile.h"
#include "common/zWorkDatabase.h"
#include "platform/com/InterfacedObject.h"
#include "platform/error/EVantuError.h"
#include "platform/testing/Files.h"
#include "platform/testing/PermissionOverride.h"
#include "printengine/IVexo_It.h"
#include "testing/BatchStub.h"
#include "vantu/modules/MModuleExplorer.h"
#include "vantu/modules/MPrintModule.h"
#include "vantu/shell/workdb/MAdmiInitIAS.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <gtest/gtest.h>

#include <functional>

using namespace vantu;
using namespace vantu::modules;
using namespace vantu::shell::testing;

namespace {

// One shared log, in call order, of what the doubles below are asked to do. It is a global because
// the module gets its jobs and batch objects through callbacks and a test never holds one. Tests
// compare the whole list, so an extra call, a missing call or a changed order fails just as a
// wrong argument does.
QStringList Calls;

class TRecordingJob : public TInterfacedObject<IVexoNof_It> {
public:
    // The call is logged before the throw, so a print that fails still shows in Calls with the
    // form and the data file it was given. An empty FormFile reads as "PrintWithForm(, ...)",
    // which is how the standard form appears in the expectations.
    int32_t PrintWithForm(const QString& FormFile, TPrinterVar*, const QString& DataFile,
                          WId) override {
        Calls << QStringLiteral("PrintWithForm(%1, %2)").arg(FormFile, DataFile);
        if (Throw)
            throw EVantuError("The form broke");
        return 0;
    }
    int32_t PrintDocument(const QString&, TPrinterVar*, const QString&, WId) override { return 0; }
    bool IsPrinting() override { return false; }
    // Static because the job does not exist yet when a test sets it: the module asks for one only
    // at the moment of printing.
    static inline bool Throw = false;
};

class TRecordingBatch : public vantu::testing::TBatchStub<TInterfacedObject<IBatch_It>> {
public:
    // The suffix test takes a full path as well as a file name, but a bare "B1" without its
    // extension is refused. Other batches and other kinds get false.
    WordBool CheckBatchKind(const QString& Name, int32_t Kind) override {
        return Kind == 1 && Name.endsWith(QLatin1String("B1.bth"));
    }
    void RunBatchWizard(int32_t Mode, const QString& Name, WId, TPrinterVar*) override {
        // The log entry comes first, then the print date changes, then OnWizard runs, all before
        // the call returns. Whatever the module reads afterwards therefore sees the files and
        // dates as the wizard left them.
        Calls << QStringLiteral("RunBatchWizard(%1, %2)").arg(Mode).arg(Name);
        // Check & Print prints the batch.
        if (Mode == 2)
            LastPrints[Name] = 46001.25;
        if (OnWizard)
            OnWizard();
    }
    // What the person does in the wizard.
    static inline std::function<void()> OnWizard;
    void RenameBatch(const QString& Old, const QString& New) override {
        Calls << QStringLiteral("RenameBatch(%1, %2)").arg(Old, New);
    }
    void DeleteBatch(const QString& Name) override { Calls << "DeleteBatch(" + Name + ")"; }
    void GetBatchComment(const QString& Name, QString& Comment) override {
        Comment = "about " + Name;
    }
    void GetBatchTypeName(const QString&, QString& Text) override { Text = "Document"; }
    // Dates are days since 30 December 1899 with the time as a fraction: 46000.5 is noon on
    // 2025-12-09, and the 46001.25 set in mode 2 is 06:00 the next day. B1 starts with a date;
    // other batches start at 0, which the table is expected to hold as NULL.
    double GetBatchLastPrint(const QString& Name) override {
        return LastPrints.value(Name, Name == QLatin1String("B1") ? 46000.5 : 0);
    }
    static inline QMap<QString, double> LastPrints;
};

// Records what the form and batch pages are told to show.
class TRecordingPages : public IModulePage, public IFormsPage, public IBatchPage {
public:
    void ShowPage() override {}
    void HidePage() override {}
    void ShowForms(const QString& FormPath) override { Shown << "forms " + FormPath; }
    void ShowBatches(const TBatchPageView& View) override {
        Shown << (View.Details ? "details " + View.Name : QStringLiteral("batches"));
        // The table is read at the very moment the page is shown, so a page entered before the
        // table is refilled would record the old row. The check is needed because calling an empty
        // std::function throws.
        if (ReadTable)
            Read << ReadTable();
    }
    static inline QStringList Shown;
    // What the page would read from its table when it is shown.
    static inline std::function<QString()> ReadTable;
    static inline QStringList Read;
};

// Reads the work database through the sqlite3 command line tool, a separate process, so it sees
// only what the module has committed. Columns come back joined by "|" and rows by line breaks.
// NULL is spelled out to tell it from an empty text. If the tool cannot start the result is empty.
QString sqlite(const QString& Sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {WorkDatabaseFile(QString::fromLatin1(WorkAliasIAS)),
                                        QStringLiteral("-nullvalue"), QStringLiteral("NULL"), Sql});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Builds the shell around the module without a window. Construction stops short of the module
// itself, so that a test can write files, change settings or set a page factory before calling
// create(). The view and hooks are declared before the form, and the form before the explorer and
// module, because each later one is given references to earlier ones and members are destroyed in
// reverse.
struct TFixture {
    TFakeView view;
    TRecordingHooks hooks;
    TRightsGuard rights;
    std::unique_ptr<shell::TMainFormModel> form;
    std::unique_ptr<TModuleExplorer> explorer;
    std::unique_ptr<TPrintMediator> module;
    QString forms, batches, vars;
    QStringList windowCalls;

    explicit TFixture(std::set<int32_t> Denied = {}) {
        freshSettings();
        FreeModifMg();
        // These recorders are static and outlive a fixture, so what an earlier test logged or
        // installed has to go. OnWizard matters most: it may hold a lambda that refers to a
        // fixture already destroyed.
        Calls.clear();
        TRecordingJob::Throw = false;
        TRecordingBatch::LastPrints.clear();
        TRecordingBatch::OnWizard = nullptr;
        TRecordingPages::ReadTable = nullptr;
        TRecordingPages::Read.clear();
        rights->Denied = std::move(Denied);
        const QString root = dataRoot() + QStringLiteral("/print");
        // Forms and batches are listed from these folders, so a file left by an earlier test would
        // turn up in the next test's tree and tables.
        QDir(root).removeRecursively();
        forms = root + QStringLiteral("/forms");
        batches = root + QStringLiteral("/batches");
        vars = root + QStringLiteral("/vars");
        for (const QString& d : {forms, batches, vars})
            QDir().mkpath(d);
        SetFormsDirectory(forms);
        SetBatchDirectory(batches);
        SetVariableFieldsDirectory(vars);
        // With no default form and the standard form switched off, entering the module prints
        // nothing. Tests about printing on entry turn on what they need afterwards.
        SetDefaultForm(QStringLiteral("<None>"));
        SetOpenStandardFormulary(false);
        CreateIASDatabase();
        form = std::make_unique<shell::TMainFormModel>(view, hooks, QStringList());
        // One printer is enough for the print commands to get past their printer check; the first
        // test takes it away again.
        form->item(QStringLiteral("cbPrinter")).SetItems({QStringLiteral("Office")});
        explorer = std::make_unique<TModuleExplorer>(*form);
    }
    void create() {
        TPrintServices services;
        services.CreatePrintJob = [](ComPtr<IVexoNof_It>& Job) {
            // Logged apart from the print itself, so a test can tell "no job was made" from "a job
            // was made but did not print".
            Calls << "CreatePrintJob";
            Job = ComPtr<IVexoNof_It>(new TRecordingJob);
        };
        // A new object is handed out on each request, which is why the batch double keeps its
        // print dates in static members.
        services.GetBatch = [](ComPtr<IBatch_It>& B) {
            B = ComPtr<IBatch_It>(new TRecordingBatch);
        };
        services.ReleaseBatch = [](ComPtr<IBatch_It>& B) { B = nullptr; };
        // The callback holds this fixture's address, so the module must not outlive the fixture;
        // the destructor sees to that by ending the module first.
        services.ShowMainWindow = [this](bool Visible) {
            windowCalls << (Visible ? "show" : "hide");
        };
        module = std::make_unique<TPrintMediator>(*form, *explorer, services);
    }
    ~TFixture() {
        module.reset();
        FreeModifMg();
        CloseWorkDatabase(QString::fromLatin1(WorkAliasIAS));
    }
    // Gives the first node with the caption, or null. ForEach has no early stop, so the test on
    // found keeps a later node of the same name from replacing the first.
    TViewNode* node(const QString& caption) const {
        TViewNode* found = nullptr;
        explorer->ForEach([&](TViewNode& n) {
            if (found == nullptr && n.Caption == caption)
                found = &n;
        });
        return found;
    }
    // A failed ASSERT leaves only this function, not the calling test. The failure is recorded,
    // but the test goes on with the earlier node still focused.
    void focus(const QString& caption) {
        TViewNode* n = node(caption);
        ASSERT_NE(n, nullptr) << caption.toStdString();
        explorer->SetSelection({n});
    }
    QStringList captions() const {
        QStringList c;
        explorer->ForEach([&](TViewNode& n) { c << n.Caption; });
        return c;
    }
};

} // namespace

TEST(PrintModule, PrintingWithoutAPrinterShowsTheMessageAndMakesNoJob) {
    TFixture f;
    f.create();
    f.form->item(QStringLiteral("cbPrinter")).SetItems({});
    f.module->Activate();
    // Three commands must give exactly three messages, so this also proves that entering the
    // module without a printer says nothing by itself.
    for (uint16_t id : {22, 23, 250})
        f.module->ExecuteCommand(QStringLiteral("btnPrint"), id);
    EXPECT_TRUE(Calls.isEmpty()) << Calls.join(' ').toStdString();
    EXPECT_EQ(recorder().texts(),
              QStringList(3, QStringLiteral(
                                 "You must install one printer before opening Vantu software.")));
}

TEST(PrintModule, TheStandardPrintHandsThePublicStoreAndACustomFormItsFile) {
    TFixture f;
    vantu::testing::writeFile(f.forms + QStringLiteral("/Entry.frp"), "x");
    f.create();
    f.module->Activate();
    f.module->ExecuteCommand(QStringLiteral("btnPrint"), 22);
    // The queued text is the answer of the next file dialog. Command 22 opens none, so the answer
    // is queued only before 23.
    recorder().queueText(f.forms + QStringLiteral("/Entry.frp"));
    f.module->ExecuteCommand(QString(), 23);
    // A cancelled dialog prints nothing.
    recorder().queueText(QString());
    f.module->ExecuteCommand(QString(), 23);
    const QString store = f.vars + QStringLiteral("/Public.dat");
    EXPECT_EQ(Calls,
              (QStringList{"CreatePrintJob", "PrintWithForm(, " + store + ")", "CreatePrintJob",
                           "PrintWithForm(" + f.forms + "/Entry.frp, " + store + ")"}));
}

TEST(PrintModule, EnteringWithADefaultFormPrintsItAndShowsTheWindowAgainEvenWhenItFails) {
    for (bool fails : {false, true}) {
        TFixture f;
        vantu::testing::writeFile(f.forms + QStringLiteral("/Default.frp"), "x");
        SetDefaultForm(QStringLiteral("Default.frp"));
        SetOpenStandardFormulary(true);
        f.create();
        // Set after create() because the fixture's constructor resets it, and before Activate()
        // because that is where the print happens.
        TRecordingJob::Throw = fails;
        clearErrorLog();
        f.module->Activate();
        // The standard form is switched on as well, yet there is one print only: a default form
        // takes its place and is not printed in addition to it.
        EXPECT_EQ(Calls,
                  (QStringList{"CreatePrintJob", "PrintWithForm(" + f.forms + "/Default.frp, " +
                                                     f.vars + "/Public.dat)"}));
        EXPECT_EQ(f.windowCalls, (QStringList{"hide", "show"}));
        if (fails) {
            EXPECT_EQ(recorder().texts(), QStringList{"The form broke"});
            EXPECT_TRUE(errorLog().contains(QLatin1String("The form broke")));
        }
    }
}

// Without a job object, whether the print engine left it empty or its class is registered
// nowhere (the tests' class registry is empty), each way of printing a form tells the operator
// the engine is missing and writes it to the log; on entry the main window comes back.
TEST(PrintModule, WithoutAPrintJobEveryFormPrintTellsTheEngineIsMissing) {
    const QString missing = QStringLiteral("The print engine is not available");
    const struct {
        const char* name;
        // The first engine returns normally but leaves the job null; the second is the program's
        // own service, which fails because the class is not registered. Both must end in the same
        // message, and only the log tells them apart.
        std::function<void(ComPtr<IVexoNof_It>&)> create;
        const char* reason; // what the log keeps beside the message
    } engines[] = {
        {"no job", [](ComPtr<IVexoNof_It>&) { Calls << "CreatePrintJob"; }, ""},
        {"class not registered", defaultPrintServices().CreatePrintJob, "Class not registered"},
    };
    for (const auto& engine : engines) {
        SCOPED_TRACE(engine.name);
        TFixture f;
        vantu::testing::writeFile(f.forms + QStringLiteral("/Default.frp"), "x");
        SetDefaultForm(QStringLiteral("Default.frp"));
        f.create();
        // Replaced after the module was made: the module looks the service up when it prints, so
        // the change still takes effect.
        f.module->Services.CreatePrintJob = engine.create;
        clearErrorLog();
        // On entry the default form prints with the window hidden.
        f.module->Activate();
        EXPECT_EQ(f.windowCalls, (QStringList{"hide", "show"}));
        // The standard form and a custom form chosen in the dialog.
        f.module->ExecuteCommand(QStringLiteral("btnPrint"), 22);
        recorder().queueText(f.forms + QStringLiteral("/Default.frp"));
        f.module->ExecuteCommand(QString(), 23);
        QStringList shown;
        // The recorder also keeps the file dialog opened by command 23, so only message boxes are
        // counted. Entry, command 22 and command 23 give one each, hence three.
        for (const RecordingMessageService::Record& r : recorder().records())
            if (r.call == RecordingMessageService::Call::MessageBox)
                shown << r.text;
        EXPECT_EQ(shown, QStringList(3, missing));
        EXPECT_EQ(errorLog().count(missing), 3) << errorLog().toStdString();
        // The line end is part of the search text. For the engine without a reason this looks for
        // "Info=" followed directly by the line end, so an entry with any other reason would not
        // count.
        EXPECT_EQ(errorLog().count("Info=" + QLatin1String(engine.reason) + "\r\n"), 3);
        for (const char* method : {"TPrintStates.AutoStart", "TPFilePrintCmd.Execute",
                                   "TPFilePrintCustomFormCmd.Execute"})
            EXPECT_TRUE(errorLog().contains(QLatin1String(method))) << method;
        // The recorder outlives the fixture; without this the second engine would find six
        // messages instead of three.
        recorder().clear();
    }
}

TEST(PrintModule, EnteringWithoutADefaultFormOpensTheStandardFormWhenSet) {
    TFixture f;
    SetOpenStandardFormulary(true);
    f.create();
    f.module->Activate();
    EXPECT_EQ(Calls, (QStringList{"CreatePrintJob", "PrintWithForm(, " + f.vars + "/Public.dat)"}));
    // Without right 21 nothing opens.
    TFixture g({21});
    // Needed again because the second fixture's constructor switched the standard form off;
    // otherwise the empty log would prove nothing about the right.
    SetOpenStandardFormulary(true);
    g.create();
    Calls.clear();
    g.module->Activate();
    EXPECT_TRUE(Calls.isEmpty());
}

TEST(PrintModule, TheFormsTableAndTheTreeFollowTheFormsFolder) {
    TFixture f;
    // Written out of order and beside a text file, so the tree has to sort the names itself and
    // leave out what is not a form. The query sorts its own rows and so checks only which forms
    // are in the table.
    vantu::testing::writeFile(f.forms + QStringLiteral("/B.frp"), "x");
    vantu::testing::writeFile(f.forms + QStringLiteral("/A.frp"), "x");
    vantu::testing::writeFile(f.forms + QStringLiteral("/note.txt"), "x");
    f.create();
    f.module->Activate();
    EXPECT_EQ(sqlite("SELECT FormPath FROM Formularies ORDER BY FormPath"),
              f.forms + "/A.frp\n" + f.forms + "/B.frp");
    EXPECT_EQ(f.captions(),
              (QStringList{"Print", "Personal Formulary", "A.frp", "B.frp", "Printing Batch"}));

    // Deleting B focuses the node above it, A.
    f.focus(QStringLiteral("B.frp"));
    recorder().queueAnswer(mrYes);
    f.explorer->KeyDelete();
    EXPECT_FALSE(QFile::exists(f.forms + "/B.frp"));
    EXPECT_EQ(f.explorer->FocusedNode->Caption, QStringLiteral("A.frp"));
    EXPECT_EQ(f.node("B.frp"), nullptr);
    EXPECT_EQ(sqlite("SELECT count(*) FROM Formularies"), QStringLiteral("1"));
}

TEST(PrintModule, TheBatchTableListsEveryBatchWithoutALastPrintForNeverPrinted) {
    TFixture f;
    vantu::testing::writeFile(f.batches + QStringLiteral("/B1.bth"), "x");
    vantu::testing::writeFile(f.batches + QStringLiteral("/B2.bth"), "x");
    f.create();
    f.module->Activate();
    EXPECT_EQ(sqlite("SELECT Name, Comment, Type, LastPrint FROM Batch ORDER BY Name"),
              QStringLiteral("B1|about B1|Document|2025-12-09 12:00:00\n"
                             "B2|about B2|Document|NULL"));

    // The pop-up's items follow what the batch has.
    f.focus(QStringLiteral("B1"));
    QStringList items;
    for (const TPopupItem& i : f.explorer->Popup)
        items << QStringLiteral("%1 %2").arg(i.CommandId).arg(i.Enabled);
    // Each entry is the command id followed by 1 when enabled or 0 when not, so both the order of
    // the items and their state are checked.
    EXPECT_EQ(items,
              (QStringList{"250 1", "252 1", "253 0", "251 0", "0 1", "279 1", "256 1", "255 1"}));
    // On the root every wizard command makes a new batch.
    f.focus(QStringLiteral("Printing Batch"));
    Calls.clear();
    f.explorer->DblClick();
    f.focus(QStringLiteral("B2"));
    f.module->ExecuteCommand(QString(), 252);
    EXPECT_EQ(Calls, (QStringList{"RunBatchWizard(0, )", "RunBatchWizard(3, B2)"}));
}

TEST(PrintModule, EachFormAndBatchNodeShowsItsOwnRows) {
    TFixture f;
    vantu::testing::writeFile(f.forms + QStringLiteral("/A.frp"), "x");
    // The apostrophe would end an SQL text early if the name were put into a query unescaped, so
    // this batch must still be found under its full name.
    for (const char* batch : {"B1", "O'Hara"})
        vantu::testing::writeFile(f.batches + u'/' + QLatin1String(batch) + ".bth", "x");
    // Set before create() so that the module's pages are made by it. Parts other than forms and
    // batches get no page.
    f.explorer->PageFactory = [](TIhmSubMediator_Ge& Page) -> std::unique_ptr<IModulePage> {
        if (Page.ModifiedPart == mpCustForms || Page.ModifiedPart == mpBatches)
            return std::make_unique<TRecordingPages>();
        return nullptr;
    };
    f.create();
    f.module->Activate();
    const std::pair<const char*, QString> cases[] = {
        {"Personal Formulary", "forms "},
        {"A.frp", "forms " + f.forms + "/A.frp"},
        {"Printing Batch", "batches"},
        {"O'Hara", "details O'Hara"},
        {"B1", "details B1"},
    };
    // B1 stands last on purpose: it is still focused when the loop below runs its commands on it.
    for (const auto& [node, shown] : cases) {
        TRecordingPages::Shown.clear();
        f.focus(QString::fromLatin1(node));
        EXPECT_EQ(TRecordingPages::Shown, QStringList{shown}) << node;
    }
    // After the wizard the batch shows its details as they now are: the page is entered once
    // the tree is drawn again, from the batch table that drawing refilled.
    TRecordingPages::ReadTable = [] {
        return sqlite(QStringLiteral("SELECT LastPrint FROM Batch WHERE Name = 'B1'"));
    };
    // The order counts. 250 leaves the first print date in place, while 251 runs the wizard in the
    // mode that prints and moves it to 46001.25, so the later date must be in the table by the
    // time the page is shown.
    for (const uint16_t id : {250, 251}) {
        TRecordingPages::Shown.clear();
        TRecordingPages::Read.clear();
        f.module->ExecuteCommand(QString(), id);
        EXPECT_EQ(TRecordingPages::Shown, QStringList{"details B1"}) << id;
        EXPECT_EQ(TRecordingPages::Read,
                  QStringList{id == 250 ? "2025-12-09 12:00:00" : "2025-12-10 06:00:00"})
            << id;
    }
}

// The program removes its work databases before its modules go: the forms table goes with
// them, and the module neither opens the database again nor logs a query on a closed one.
TEST(PrintModule, TheModuleEndingAfterTheWorkDatabasesLeavesNoneBehind) {
    TFixture f;
    f.create();
    f.module->Activate();
    // Static because a message handler is a plain function pointer, and a lambda that captures a
    // local cannot become one.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& Message) { warnings << Message; });
    RemoveIASDatabase();
    f.module.reset();
    // The handler is put back before the checks, so later Qt messages go their usual way even when
    // a check fails.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(WorkDatabaseFile(QString::fromLatin1(WorkAliasIAS))));
}

// A batch opened from the home page may be renamed in the wizard: the batch page's tree and
// table are drawn again, so the old name names nothing any more.
TEST(PrintModule, ABatchOpenedFromTheHomePageIsListedAsTheWizardLeftIt) {
    TFixture f;
    vantu::testing::writeFile(f.batches + QStringLiteral("/B1.bth"), "x");
    f.create();
    f.module->Activate();
    ASSERT_TRUE(f.captions().contains(QStringLiteral("B1")));
    // The rename happens while the wizard call is still running, as it would for a user, so the
    // folder already holds B9 when the module draws the tree again.
    TRecordingBatch::OnWizard = [&] {
        QFile::rename(f.batches + QStringLiteral("/B1.bth"), f.batches + QStringLiteral("/B9.bth"));
    };
    recorder().queueText(f.batches + QStringLiteral("/B1.bth"));
    f.module->ExecuteCommand(QStringLiteral("OpenBatch"), 250);
    // The name from the dialog reaches the wizard as a full path in mode 1, unlike a batch run
    // from the tree, which is passed by its bare name, as in "RunBatchWizard(3, B2)".
    EXPECT_EQ(Calls, QStringList{"RunBatchWizard(1, " + f.batches + "/B1.bth)"});
    EXPECT_FALSE(f.captions().contains(QStringLiteral("B1")));
    EXPECT_TRUE(f.captions().contains(QStringLiteral("B9")));
    EXPECT_EQ(sqlite(QStringLiteral("SELECT Name FROM Batch")), QStringLiteral("B9"));
}

// The home page's batch link opens its dialog in the batch folder, made when a fresh data root
// lacks it, so that the batches there are listed; a folder that cannot be made is said, with
// the reason, and the dialog still lets the user look elsewhere.
TEST(PrintModule, TheHomePageBatchLinkOpensTheBatchFolderMadeIfMissing) {
    TFixture f;
    f.create();
    f.module->Activate();
    ASSERT_TRUE(QDir(f.batches).removeRecursively());
    recorder().clear();
    recorder().queueText(QString());
    f.module->ExecuteCommand(QStringLiteral("OpenBatch"), 250);
    // A single record means the folder was made silently: a warning would have been a second one.
    ASSERT_EQ(recorder().records().size(), 1u) << recorder().texts().join('\n').toStdString();
    EXPECT_EQ(recorder().records()[0].call, RecordingMessageService::Call::OpenFileName);
    EXPECT_EQ(recorder().records()[0].path, f.batches);
    EXPECT_TRUE(QFileInfo(f.batches).isDir());

    const QString locked = dataRoot() + QStringLiteral("/print/locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    // The folder can be read and entered but not written, so making "Batch" inside it fails with a
    // permission error.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    SetBatchDirectory(locked + QStringLiteral("/Batch"));
    recorder().clear();
    recorder().queueText(QString());
    {
        // An account that may override file permissions could make the folder in spite of the
        // missing write bit. The scope covers the command alone, so the clean-up after it runs
        // with normal rights.
        vantu::testing::TNoPermissionOverride asAnyone;
        f.module->ExecuteCommand(QStringLiteral("OpenBatch"), 250);
    }
    // Write permission comes back before the assertions, which may leave the test early; the next
    // fixture has to be able to delete this folder.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(recorder().records().size(), 2u) << recorder().texts().join('\n').toStdString();
    EXPECT_EQ(recorder().records()[0].text,
              "The folder \"" + locked + "/Batch\" cannot be made: Permission denied");
    EXPECT_EQ(recorder().records()[0].type, mtWarning);
    EXPECT_EQ(recorder().records()[1].call, RecordingMessageService::Call::OpenFileName);
    EXPECT_TRUE(Calls.isEmpty()) << "a cancelled dialog opens no wizard";
}

// The administration work database that cannot be opened is written to the error log and not
// shown; the pages list nothing.
TEST(PrintModule, AWorkDatabaseThatCannotOpenIsLoggedNotShown) {
    TFixture f;
    vantu::testing::writeFile(f.batches + QStringLiteral("/B1.bth"), "x");
    const QString file = WorkDatabaseFile(QString::fromLatin1(WorkAliasIAS));
    // The fixture has already created the database, so it is closed before its file is taken away.
    // SQLite cannot open a folder as a database, which makes every later attempt fail.
    CloseWorkDatabase(QString::fromLatin1(WorkAliasIAS));
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file)) << "a folder where the file should be";
    clearErrorLog();
    recorder().clear();
    f.create();
    f.module->Activate();
    // Once, however often the module reads it, with the driver's own words.
    EXPECT_EQ(1, errorLog().count(QStringLiteral("Info=Error loading driver or table\r\n")))
        << errorLog().toStdString();
    EXPECT_EQ(1, errorLog().count(QStringLiteral("MethodName=DataModuleCreate\r\n")));
    EXPECT_EQ(1, errorLog().count(QStringLiteral("Exception=EDatabaseError\r\nMessage=")));
    // A second connection to the same path fetches the driver's own error text, so the test does
    // not depend on the wording of one SQLite version.
    QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "probe");
    probe.setDatabaseName(file);
    EXPECT_FALSE(probe.open());
    const QString words = probe.lastError().text();
    // Qt warns that a connection is still in use if it is removed while a QSqlDatabase refers to
    // it, so the handle is emptied first. The error text was copied before that.
    probe = QSqlDatabase();
    QSqlDatabase::removeDatabase("probe");
    EXPECT_FALSE(words.isEmpty());
    EXPECT_TRUE(errorLog().contains("Message=" + words + "\r\n")) << errorLog().toStdString();
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join('\n').toStdString();
    EXPECT_TRUE(f.captions().contains(QStringLiteral("Printing Batch")));
    // The module ends and the connection closes before the folder goes, so that the next fixture
    // can create a real database file at this path.
    f.module.reset();
    CloseWorkDatabase(QString::fromLatin1(WorkAliasIAS));
    QDir(file).removeRecursively();
}

TEST(PrintModule, ABatchRenameTakesOnlyValidNames) {
    TFixture f;
    vantu::testing::writeFile(f.batches + QStringLiteral("/B1.bth"), "x");
    f.create();
    f.module->Activate();
    // A letter outside ASCII, an empty name and a path separator: each must be refused before the
    // batch object is asked to rename anything.
    for (const QString& bad : {QStringLiteral("Bätch"), QString(), QStringLiteral("a/b")}) {
        f.focus(QStringLiteral("B1"));
        Calls.clear();
        QString error;
        EXPECT_FALSE(f.explorer->EditValidate(bad, error));
        EXPECT_EQ(error, QStringLiteral("Ivalid file name !"));
        EXPECT_TRUE(Calls.isEmpty());
    }
    f.focus(QStringLiteral("B1"));
    // The plug-in renames the file; here the test does.
    QFile::rename(f.batches + "/B1.bth", f.batches + "/Batch_2.bth");
    QString error;
    EXPECT_TRUE(f.explorer->EditValidate(QStringLiteral("Batch_2"), error));
    EXPECT_EQ(Calls, (QStringList{"RenameBatch(B1, Batch_2)"}));
    EXPECT_EQ(f.explorer->FocusedNode->Caption, QStringLiteral("Batch_2"));
}

TEST(PrintModule, RightsHideTheFormAndBatchPagesAndTheirCommands) {
    TFixture f({22, 23});
    vantu::testing::writeFile(f.forms + QStringLiteral("/A.frp"), "x");
    f.create();
    f.module->Activate();
    EXPECT_EQ(f.captions(), QStringList{"Print"});
    // A real form is queued as the dialog's answer, so if command 23 did open its dialog it would
    // go on to print. The empty log therefore shows a refused command and not a cancelled one.
    recorder().queueText(f.forms + QStringLiteral("/A.frp"));
    f.module->ExecuteCommand(QString(), 23);
    f.module->ExecuteCommand(QString(), 250);
    EXPECT_TRUE(Calls.isEmpty());
}
