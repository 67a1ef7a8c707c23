// The main window's model: modules, first activation, commands from items, combos, drops and
// forwarded paths, the closing sequence, the toolbar lists and the status line.
#include "ShellTestEnv.h"

#include "common/VantuInterface.h"
#include "common/zAppIniFile_Ge.h"
#include "common/zConvert.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "data/IData_IT.h"
#include "platform/testing/Files.h"
#include "testing/DataStub.h"
#include "testing/PrinterStubs.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gGuideLine.h"
#include "vantu/shell/MGeneralCmd.h"
#include "vantu/shell/MIhmMediator_Ge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::shell;
using namespace vantu::shell::testing;

namespace {

// The modules that get a recording mediator. modDownload is left out on purpose of the switching
// test, which needs a module without one. In the command log a module appears as "m" and its
// number, so Design is m0 and Formulary is m4.
const std::set<int> AllModules = {modDesign,    modPrint,          modDataSource,
                                  modFormulary, modAdministration, modPrintingService};

// The form works with view, hooks and commands by reference, so it is declared last and destroyed
// first.
struct TModel {
    TFakeView view;
    TRecordingHooks hooks;
    TCommandLog commands;
    std::unique_ptr<TMainFormModel> form;

    // Before runs after the settings were emptied and before the window is created.
    explicit TModel(const QStringList& documents = {}, std::set<int> modules = AllModules,
                    const std::function<void()>& before = {}) {
        // The order matters: emptying the settings after before() would wipe what it stored, and
        // creating the window earlier would miss it, since creation reads the settings.
        freshSettings();
        if (before)
            before();
        form = std::make_unique<TMainFormModel>(view, hooks, documents,
                                                recordingMediators(commands, modules));
        form->FormCreate();
        // Drops what the creation itself recorded, so the logs start with the test's own actions.
        // Activation is left to each test, because the first one opens or creates a document.
        commands.Log.clear();
        view.Calls.clear();
    }
};

// A file of the data root with that name.
QString existingFile(const QString& name) {
    // The name may contain folders, as the long forwarded path does. The content is no real label:
    // the recording mediators log the open command, and the tests check that log.
    const QString path = dataRoot() + QStringLiteral("/files/") + name;
    vantu::testing::writeFile(path, "x");
    return path;
}

// No test writes below this folder, so the path stays one that does not exist.
QString missingFile(const QString& name) {
    return dataRoot() + QStringLiteral("/missing/") + name;
}

} // namespace

TEST(MainFormModel, StartModuleFollowsTheStoredModuleAndTheRights) {
    struct TCase {
        int32_t Stored;
        std::set<int32_t> Denied;
        int Expected;
    };
    // The rights numbers run beside the modules: 2 guards Design, 3 Print, 4 Data Sources, 5
    // Formulary, 6 Administration and 7 the printing service. A denied or unknown module falls
    // back to Design, and to Print when Design is denied too, as {4, {5, 2}} shows. 0x81 gives
    // Print just as 1 does, so its high bit does not count.
    const TCase cases[] = {
        {0, {}, modDesign},     {1, {}, modPrint},           {1, {3}, modDesign},
        {2, {}, modDataSource}, {2, {4}, modDesign},         {3, {}, modDesign},
        {4, {}, modFormulary},  {4, {5}, modDesign},         {5, {}, modAdministration},
        {5, {6}, modDesign},    {6, {}, modPrintingService}, {6, {7}, modDesign},
        {0x81, {}, modPrint},   {7, {}, modDesign},          {0, {2}, modPrint},
        {4, {5, 2}, modPrint},  {2, {2}, modDataSource},
    };
    // One model serves all rows, because StartModule looks up the stored module and the rights at
    // each call.
    TModel m;
    for (const TCase& c : cases) {
        TRightsGuard rights;
        rights->Denied = c.Denied;
        SetIdStartModul(c.Stored);
        EXPECT_EQ(c.Expected, m.form->StartModule()) << c.Stored;
    }
}

TEST(MainFormModel, OpenLastModuleStartsInTheStoredModule) {
    // Both settings are stored before the window exists. The checks follow without any
    // FormActivate, so the stored module must already be entered during creation.
    TModel m({}, AllModules, [] {
        SetOpenLastModule(true);
        SetIdStartModul(modDataSource);
    });
    EXPECT_EQ(modDataSource, m.form->CurrentModule());
    EXPECT_EQ(m.form->mediator(modDataSource), m.form->CurrentMediator());
    EXPECT_EQ(modDataSource, m.view.SelectedSide);

    // A second model empties the settings again, so the choice stored above is gone and the window
    // starts in Design.
    TModel plain;
    EXPECT_EQ(modDesign, plain.form->CurrentModule());
}

TEST(MainFormModel, SwitchingModulesDeactivatesActivatesAndStoresTheModule) {
    TModel m;
    m.form->FormActivate(); // no longer starting
    m.commands.Log.clear();
    // Gives the banner a title beforehand, so that the empty title further down proves that the
    // switch cleared it.
    m.form->ShowBanner(QStringLiteral("Data Sources"));
    m.form->SwitchModule(modPrint);
    EXPECT_EQ(QStringList({"deactivate m0", "activate m1"}), m.commands.Log);
    EXPECT_EQ(m.form->mediator(modPrint), m.form->CurrentMediator());
    EXPECT_EQ(modPrint, m.view.SelectedSide);
    EXPECT_EQ(modPrint, GetIdStartModul());
    EXPECT_TRUE(m.form->Banner().Title().isEmpty());
    EXPECT_FALSE(m.view.Locked);

    // Download has no mediator: the current one stays and is activated again.
    m.commands.Log.clear();
    // The module number and the mediator part ways here. CurrentModule and the stored module
    // become Download, while the mediator and the selected side button remain those of Print.
    m.form->SwitchModule(modDownload);
    EXPECT_EQ(QStringList({"deactivate m1", "activate m1"}), m.commands.Log);
    EXPECT_EQ(m.form->mediator(modPrint), m.form->CurrentMediator());
    EXPECT_EQ(modDownload, m.form->CurrentModule());
    EXPECT_EQ(modPrint, m.view.SelectedSide);
    EXPECT_EQ(modDownload, GetIdStartModul());
}

TEST(MainFormModel, ItemsReachTheirHandlers) {
    TModel m;
    m.form->FormActivate();
    m.commands.Log.clear();
    m.form->itemClick(QStringLiteral("btnOpen"));
    m.form->itemClick(QStringLiteral("liReOpenList"));
    m.form->itemClick(QStringLiteral("siFile")); // a submenu opening sends its identifier
    // These items must leave no trace in the log. The single comparison at the end of the test
    // would show any command they sent as an extra line.
    for (const char* silent : {"siFormat", "btnStrikeOut", "btnAlignJustified", "siSystem",
                               "siImage", "btnViewOrientation", "cciPoliceColor"})
        m.form->itemClick(QLatin1String(silent));
    // A module button switches instead of sending a command, which gives the deactivate and
    // activate lines. Everything after it is therefore logged for m4.
    m.form->itemClick(QStringLiteral("btnModFormulary"));
    // Exit asks the view to close, seen as "Close" in its calls, and adds no line to the command
    // log.
    m.form->itemClick(QStringLiteral("btnExit"));
    m.form->OtherBtnClick(QStringLiteral("pnVariable"));
    m.form->OtherBtnClick(QStringLiteral("btnBrushColor"));
    m.form->OtherBtnClick(QStringLiteral("lblHttp"));
    // An unknown name is dropped quietly: the expected list goes from lblHttp straight on to
    // btnSpInfoView.
    m.form->OtherBtnClick(QStringLiteral("somethingElse"));
    m.form->btnSpInfoViewClick();
    // The value is kept in the item as well as announced by command 214, so both are checked
    // below.
    m.form->seHeightCurChange(12.5);
    m.form->dxBarManagerBarAfterReset();
    EXPECT_EQ(
        QStringList({"m0 13 btnOpen", "m0 14 liReOpenList", "m0 1 siFile", "deactivate m0",
                     "activate m4", "m4 236 pnVariable", "m4 219 btnBrushColor", "m4 187 lblHttp",
                     "m4 234 btnSpInfoView", "m4 214 seHeight", "m4 276 dxBarManager"}),
        m.commands.Log);
    EXPECT_EQ(12.5, m.form->item(QStringLiteral("seHeight")).Value());
    EXPECT_TRUE(m.view.Calls.contains(QStringLiteral("Close")));
}

TEST(MainFormModel, ACommandThatRaisesIsLoggedAndTheWindowGoesOn) {
    TModel m;
    m.form->FormActivate();
    // The exception is thrown for identifier 22, which is btnPrint, and not for 191, so the click
    // on cbPrinter shows that the window still works after the error.
    m.commands.OnCommand = [](int, uint16_t id) {
        if (id == 22)
            throw std::runtime_error("printer gone");
    };
    clearErrorLog();
    m.form->BtnClick(QStringLiteral("btnPrint"));
    m.form->BtnClick(QStringLiteral("cbPrinter"));
    const QString log = errorLog();
    // The lines are looked up one by one with their line ends, so "MethodName=BtnClick" cannot
    // match a longer method name.
    for (const char* line :
         {"Unit=Main\r\n", "ClassName=TVantuMainForm\r\n", "MethodName=BtnClick\r\n",
          "Info=TBarButton Error\r\n", "Message=printer gone\r\n", "Level=Continuable\r\n"})
        EXPECT_TRUE(log.contains(QLatin1String(line))) << line << "\n" << qPrintable(log);
    EXPECT_TRUE(m.commands.Log.contains(QStringLiteral("m0 191 cbPrinter")));
}

TEST(MainFormModel, ACombaSendsItsCommandOnceAfterItsListClosedOrAKeyWasTyped) {
    TModel m;
    m.form->FormActivate();
    m.commands.Log.clear();
    // The lock is on from the creation: changes made by code send nothing.
    m.form->cbChange(QStringLiteral("cbZoom"));
    EXPECT_TRUE(m.commands.Log.isEmpty());
    // Closing the list opens the lock for one change: the first cbChange sends 46 and sets the
    // lock again, and the second finds it set and sends nothing.
    m.form->cbCloseUp(QStringLiteral("cbZoom"));
    m.form->cbChange(QStringLiteral("cbZoom"));
    m.form->cbChange(QStringLiteral("cbZoom"));
    EXPECT_EQ(QStringList({"m0 46 cbZoom"}), m.commands.Log);
    EXPECT_TRUE(m.form->ComboChangeLock());

    // A typed key opens the lock just as closing the list does, without a cbCloseUp.
    m.form->cbFontSizeKeyDown();
    m.form->cbChange(QStringLiteral("cbFontSize"));
    m.form->cbCloseUp(QStringLiteral("btnOpen"));
    m.form->cbChange(QStringLiteral("btnOpen")); // not a combo's identifier
    EXPECT_EQ(QStringList({"m0 46 cbZoom", "m0 194 cbFontSize"}), m.commands.Log);

    // Nothing while the window is hidden.
    m.view.Visible = false;
    // The same pair of calls sent a command for cbZoom above. With the view hidden the log stays
    // at its two lines.
    m.form->cbCloseUp(QStringLiteral("cbFormat"));
    m.form->cbChange(QStringLiteral("cbFormat"));
    EXPECT_EQ(2, m.commands.Log.size());
}

TEST(MainFormModel, DroppedFilesOpenEachInTheModuleOfItsExtension) {
    TModel m;
    m.form->FormActivate();
    m.commands.Log.clear();
    const QString first = existingFile(QStringLiteral("First.dct"));
    // The extension in capitals checks that it is compared without regard to case.
    const QString second = existingFile(QStringLiteral("Second.DCT"));
    const QString third = existingFile(QStringLiteral("Third.dct"));
    m.form->DropFiles({first, second, third});
    EXPECT_EQ(QStringList({"m0 13 btnOpen", "m0 13 btnOpen", "m0 13 btnOpen"}), m.commands.Log);
    // Each dropped file is an open of its own. After three of them the pending path is the last
    // one and the count is 1, not 3.
    EXPECT_EQ(third, m.form->PendingOpenPath());
    EXPECT_EQ(1, m.form->PendingOpenCount());

    m.commands.Log.clear();
    // A dropped file with an extension no module takes is passed over, and without a message, as
    // the empty recorder at the end confirms.
    m.form->DropFiles({existingFile(QStringLiteral("notes.txt"))});
    EXPECT_TRUE(m.commands.Log.isEmpty());

    // Each file by its own extension, whatever the first one is.
    const QString form = existingFile(QStringLiteral("Entry.frp"));
    // a.txt is skipped, the .frp file moves the window to Formulary, and the .dct file brings it
    // back to Design. The module is thus chosen anew for each file.
    m.form->DropFiles({existingFile(QStringLiteral("a.txt")), form, first});
    EXPECT_EQ(QStringList({"deactivate m0", "activate m4", "m4 13 btnOpen", "deactivate m4",
                           "activate m0", "m0 13 btnOpen"}),
              m.commands.Log);
    EXPECT_TRUE(recorder().records().empty());
}

TEST(MainFormModel, ADroppedPathThatIsNoFileIsReportedNotOpened) {
    TModel m;
    m.form->FormActivate();
    m.commands.Log.clear();
    // A folder whose name ends in .dct passes both a test of the extension and one for mere
    // existence, so it shows that the path has to be a file.
    QDir().mkpath(dataRoot() + QStringLiteral("/files/Folder.dct"));
    const QString folder = dataRoot() + QStringLiteral("/files/Folder.dct");
    const QString missing = missingFile(QStringLiteral("Gone.dct"));
    const QString present = existingFile(QStringLiteral("Here.dct"));
    // The good file comes last, so its open command proves that the two bad paths before it do not
    // end the drop. The messages keep the order of the drop.
    m.form->DropFiles({missing, folder, present});
    EXPECT_EQ(QStringList({"m0 13 btnOpen"}), m.commands.Log);
    EXPECT_EQ(QStringList({"File not found :" + missing + "\nPlease check the document path.",
                           "File not found :" + folder + "\nPlease check the document path."}),
              recorder().texts());
}

TEST(MainFormModel, AForwardedPathOpensWholeInTheModuleOfItsExtension) {
    TModel m;
    m.form->FormActivate();
    m.commands.Log.clear();
    // Longer than the 255 characters a fixed buffer would keep, with letters of any script.
    const QString longName = QString(140, u'd') + QStringLiteral("/Étiquette-") +
                             QString(140, u'e') + QStringLiteral(" 価格.frp");
    const QString path = existingFile(longName);
    // The name alone has 140 + 11 + 140 + 7 = 298 characters and "/files/" adds 7, so the limit is
    // passed whatever the data root is. The length is split over a folder and a file because file
    // systems commonly limit a single name to about 255.
    ASSERT_GT(path.size(), 300);
    m.form->ForwardedPath(path);
    EXPECT_EQ(QStringList({"deactivate m0", "activate m4", "m4 13 btnOpen"}), m.commands.Log);
    EXPECT_EQ(path, m.form->PendingOpenPath());
    // A forwarded path counts as 2, where a dropped file counts as 1.
    EXPECT_EQ(2, m.form->PendingOpenCount());

    m.commands.Log.clear();
    // Here forwarding differs from dropping: a .txt file is not passed over but handed to the
    // current module, which is still Formulary from the step before.
    const QString other = existingFile(QStringLiteral("List.txt"));
    m.form->ForwardedPath(other);
    EXPECT_EQ(QStringList({"m4 13 btnOpen"}), m.commands.Log) << "opened where the user is";

    m.commands.Log.clear();
    // A missing path is reported instead of opened, with the same message as for a dropped one.
    m.form->ForwardedPath(missingFile(QStringLiteral("Nowhere.dct")));
    EXPECT_TRUE(m.commands.Log.isEmpty());
    EXPECT_EQ(QStringList({"File not found :" + missingFile(QStringLiteral("Nowhere.dct")) +
                           "\nPlease check the document path."}),
              recorder().texts());
}

TEST(MainFormModel, FirstActivationOpensTheFirstDocumentTheRightsAllow) {
    const QString recent = existingFile(QStringLiteral("Recent.dct"));
    const QString gone = missingFile(QStringLiteral("Gone.dct"));
    struct TCase {
        const char* Name;
        QStringList Documents;
        std::set<int32_t> Denied;
        bool OpenLastDoc;
        QString Recent;
        // The expected command log, followed by the messages posted to the window.
        QStringList Expected;
        int32_t StartModule = modDesign; // "Open last module on start" with this module
    };
    // The rows follow the order of preference: the first document of the command line, then the
    // last document if that is wanted, then a new one. Denying right 9 rules out opening, so a new
    // document is made, and denying 8 as well leaves nothing to do. A last document that is gone
    // leads to a new one and a posted message.
    const TCase cases[] = {
        {"command line", {"/labels/A.dct", "/labels/B.dct"}, {}, true, recent, {"m0 13 btnOpen"}},
        {"form on the command line",
         {"/forms/F.frp"},
         {},
         false,
         {},
         {"deactivate m0", "activate m4", "m4 13 btnOpen"}},
        {"relative name on the command line",
         {"labels/A.dct"},
         {},
         true,
         recent,
         {"m0 13 btnOpen"}},
        {"last document", {}, {}, true, recent, {"m0 13 btnOpen"}},
        {"last document after Data Sources",
         {},
         {},
         true,
         recent,
         {"deactivate m2", "activate m0", "m0 13 btnOpen"},
         modDataSource},
        {"last document after Print",
         {},
         {},
         true,
         recent,
         {"deactivate m1", "activate m0", "m0 13 btnOpen"},
         modPrint},
        {"last document gone", {}, {}, true, gone, {"m0 11 btnNew", "Post 1"}},
        {"last document not wanted", {}, {}, false, recent, {"m0 11 btnNew"}},
        {"no right to open", {"/labels/A.dct"}, {9}, true, recent, {"m0 11 btnNew"}},
        {"no right to open or create", {"/labels/A.dct"}, {8, 9}, true, recent, {}},
    };
    for (const TCase& c : cases) {
        TModel m(c.Documents, AllModules, [&] {
            SetOpenLastDoc(c.OpenLastDoc);
            // A start module other than Design takes effect only with this switch on, so the row's
            // module decides both settings.
            SetOpenLastModule(c.StartModule != modDesign);
            SetIdStartModul(c.StartModule);
            // The ini functions write to the file named here, so it has to be set before
            // WriteIniString.
            programState().CurrentIniFileName = programState().ApplicationIniFile;
            if (!c.Recent.isEmpty())
                WriteIniString(QStringLiteral("LastOpenedFiles"), QStringLiteral("LastDocName0"),
                               c.Recent);
        });
        // The rights are restricted after creation, so they act on the first activation and not on
        // the choice of the start module.
        TRightsGuard rights;
        rights->Denied = c.Denied;
        m.form->FormActivate();
        QStringList seen = m.commands.Log;
        // Posts are added behind all commands, so "Post 1" after "m0 11 btnNew" says that both
        // happened, not which came first.
        for (const QString& call : m.view.Calls)
            if (call.startsWith(QLatin1String("Post")))
                seen << call;
        EXPECT_EQ(c.Expected, seen) << c.Name;
        EXPECT_FALSE(m.view.Locked) << c.Name;
        // absoluteFilePath leaves an absolute name as it is, so one comparison serves both
        // "/labels/A.dct" and "labels/A.dct".
        if (!c.Documents.isEmpty() && !c.Denied.contains(9)) {
            // A name relative to the start's folder is opened, and remembered, whole.
            EXPECT_EQ(QDir::current().absoluteFilePath(c.Documents.first()),
                      m.form->PendingOpenPath())
                << c.Name;
            // The count covers all names of the command line although one command is sent: the
            // first row expects 2 with a single "m0 13 btnOpen".
            EXPECT_EQ(c.Documents.size(), m.form->PendingOpenCount()) << c.Name;
        } else if (c.Expected.endsWith("m0 13 btnOpen")) {
            EXPECT_EQ(recent, m.form->PendingOpenPath()) << c.Name;
            EXPECT_EQ(1, m.form->PendingOpenCount()) << c.Name;
        }
        // Later activations open nothing more.
        m.commands.Log.clear();
        // The first document is opened once per window, so a return to the window must not send
        // the open or new command again.
        m.form->FormActivate();
        EXPECT_TRUE(m.commands.Log.isEmpty()) << c.Name;
    }
}

TEST(MainFormModel, AMissingLastDocumentIsNamedInTheMessage) {
    const QString gone = missingFile(QStringLiteral("Gone.dct"));
    TModel m({}, AllModules, [&] {
        SetOpenLastDoc(true);
        programState().CurrentIniFileName = programState().ApplicationIniFile;
        WriteIniString(QStringLiteral("LastOpenedFiles"), QStringLiteral("LastDocName0"), gone);
    });
    m.form->FormActivate();
    // The fake view records a posted message without delivering it, so the test delivers it by
    // hand. The text names the path met during FormActivate, which therefore has to run first.
    m.form->PrivateMessage(PrivateMessageFileNotFound);
    m.form->PrivateMessage(PrivateMessageBadFormat);
    EXPECT_EQ(QStringList({"File not found :" + gone + "\nPlease check the document path.",
                           "Error : Bad format media."}),
              recorder().texts());
}

TEST(MainFormModel, WithProfileSecurityTheUserLogsInFirst) {
    TModel m;
    TRightsGuard rights;
    rights->Active = true;
    m.form->FormActivate();
    EXPECT_EQ(QStringList({"Deconnect"}), rights->Calls);
    // The login command carries no item name, hence the space at the end of "m0 25 ". It has to
    // come before the new document.
    EXPECT_EQ(QStringList({"m0 25 ", "m0 11 btnNew"}), m.commands.Log);
}

namespace {

class TFakeData : public vantu::testing::TDataStub {
public:
    void SetParam(const QString& PublicFile, const QString& DocumentFile) override {
        // The separator makes an empty second name visible: the entry then ends in "|".
        Calls << PublicFile + u'|' + DocumentFile;
    }
    QStringList Calls;
};

} // namespace

TEST(MainFormModel, CloseAsksTheDesignThenTheFormulary) {
    TModel m;
    m.form->FormActivate();
    m.commands.Log.clear();
    EXPECT_TRUE(m.form->FormCloseQuery());
    // Both modules get command 16, Design before Formulary. The order counts, because a refusal by
    // Design must spare the user the second question.
    EXPECT_EQ(QStringList({"m0 16 VantuMainForm", "m4 16 VantuMainForm"}), m.commands.Log);

    // The design module keeps a document open: the formulary is not asked, the window stays,
    // and the next close asks again.
    m.commands.Log.clear();
    m.commands.OnCommand = [&](int module, uint16_t id) {
        if (module == modDesign && id == 16)
            m.form->setCloseAllResult(false);
    };
    // Trace of a refusal: CloseAllResult becomes false in Design's command, m4 is not asked, the
    // query answers false, and the result is set back to true. Without that reset the next close
    // would be refused from the start.
    EXPECT_FALSE(m.form->FormCloseQuery());
    EXPECT_TRUE(m.form->CloseAllResult());
    EXPECT_EQ(QStringList({"m0 16 VantuMainForm"}), m.commands.Log);

    // A close-all that raises keeps the program open.
    m.commands.OnCommand = [](int, uint16_t) { throw std::runtime_error("disk full"); };
    // The exception must not leave FormCloseQuery. It counts as a refusal, so unsaved work is not
    // lost to a failed close-all.
    EXPECT_FALSE(m.form->FormCloseQuery());
}

TEST(MainFormModel, ClosingHandsOverThePublicStoreThenDropsEveryCommand) {
    TModel m;
    m.form->FormActivate();
    m.commands.Log.clear();
    // The plain pointer is kept to read Calls later. DataIntf holds the object, so the pointer is
    // good until DataIntf is cleared at the end of the test.
    auto* data = new TFakeData;
    programState().DataIntf = ComPtr<IData_IT>(data);
    m.form->FormClose();
    // The document name is handed over empty, hence nothing after the "|".
    EXPECT_EQ(QStringList({AddBackslash(GetVariableFieldsDirectory()) + "Public.dat|"}),
              data->Calls);
    EXPECT_TRUE(m.form->Closing());
    EXPECT_TRUE(m.commands.Log.isEmpty()) << "the exit command is dropped by every mediator";
    m.form->BtnClick(QStringLiteral("btnOpen"));
    m.form->KeyF1();
    EXPECT_TRUE(m.commands.Log.isEmpty());
    // The program state is shared by the tests, so the fake is taken out again before the next one
    // runs.
    programState().DataIntf = nullptr;
}

TEST(MainFormModel, RecentAndOpenDocumentListsLiveInTheWindowsListItems) {
    const QString a = existingFile(QStringLiteral("A.dct"));
    TModel m({}, AllModules, [&] {
        programState().CurrentIniFileName = programState().ApplicationIniFile;
        WriteIniString(QStringLiteral("LastOpenedFiles"), QStringLiteral("LastDocName0"), a);
        // The visible count is stored apart from the maximum: 3 is read back from the settings,
        // while the limit of the list stays 9.
        WriteIniInteger(QStringLiteral("LastOpenedFiles"), QStringLiteral("VisibleLastOpened"), 3);
    });
    EXPECT_EQ(QStringList({a}), m.form->RecentFiles().Files());
    EXPECT_EQ(3, m.form->RecentFiles().VisibleCount());
    EXPECT_EQ(9, m.form->RecentFiles().MaxCount());
    // The list itself keeps the whole path and the bar item shows a shortened one. The item for
    // open documents shows just the file name.
    EXPECT_EQ(QStringList({shortenPath(a)}), m.form->item(QStringLiteral("liReOpenList")).Items());
    m.form->OpenDocuments().AddFile(a);
    EXPECT_EQ(QStringList({"A.dct"}), m.form->item(QStringLiteral("liOpenDocument")).Items());

    m.form->RecentFiles().AddFile(QStringLiteral("/labels/B.dct"));
    // The list is written back when the window is destroyed. B.dct was added last and so takes the
    // first place, LastDocName0, from A.dct.
    m.form->FormDestroy();
    // Set again because other code may have pointed the ini functions at another file in the
    // meantime.
    programState().CurrentIniFileName = programState().ApplicationIniFile;
    EXPECT_EQ(QStringLiteral("/labels/B.dct"),
              ReadIniString(QStringLiteral("LastOpenedFiles"), QStringLiteral("LastDocName0"),
                            QString()));
}

TEST(MainFormModel, CreationLoadsTheSwitchesAndSetsTheButtons) {
    // Two switches are stored as on and two more as off, and the rest are left unset, so the
    // checks cover stored values and defaults alike.
    TModel m({}, AllModules, [] {
        SetGridShow(true);
        SetPrintZoneShow(true);
        SetFineShift(0.3);
        SetViewBarModul(false);
        SetViewBarStatus(false);
    });
    EXPECT_TRUE(m.form->item(QStringLiteral("btnShowGrid")).Down());
    EXPECT_FALSE(m.form->item(QStringLiteral("btnActivateGrid")).Down());
    EXPECT_FALSE(m.form->item(QStringLiteral("btnRuler")).Down());
    EXPECT_TRUE(m.form->item(QStringLiteral("btnShowPrintZone")).Down());
    // The label painter, the grips and the arrow keys read the same values.
    const document::TDesignerValues& values = document::designerValues();
    EXPECT_TRUE(values.ShowGrid && values.ShowPrintZone);
    EXPECT_FALSE(values.SnapToGrid || values.RuleShow);
    EXPECT_DOUBLE_EQ(0.3, values.FineShift);
    // No tolerance was stored, so the default has to come through.
    EXPECT_DOUBLE_EQ(document::DefaultMagnetTolerance, values.MagnetTolerance);
    EXPECT_TRUE(m.form->item(QStringLiteral("btnSelector")).Down());
    EXPECT_FALSE(m.view.ModulePanel);
    EXPECT_FALSE(m.form->item(QStringLiteral("btnModules")).Down());
    EXPECT_FALSE(m.form->StatusLine().visible());
    EXPECT_FALSE(m.form->item(QStringLiteral("btnStatusbar")).Down());
    EXPECT_FALSE(m.view.FormPanel);
    EXPECT_TRUE(m.form->item(QStringLiteral("btnStandardBar")).Down());
    EXPECT_FALSE(m.form->item(QStringLiteral("btnFormularyBar")).Down());
    EXPECT_FALSE(m.form->item(QStringLiteral("btnPaste")).Enabled());
    // The clipboard state comes from the view, and UpdatePasteButton carries it over to the
    // button.
    m.view.ClipboardFull = true;
    m.form->UpdatePasteButton();
    EXPECT_TRUE(m.form->item(QStringLiteral("btnPaste")).Enabled());
}

TEST(MainFormModel, ToolbarLists) {
    TModel m;
    m.hooks.VariableNames = {"Price", "Batch"};
    // The lock is on after creation. Turning it off first tells a lock that is given back from one
    // that is simply set at the end of the fill.
    m.form->SetComboChangeLock(false);
    m.form->FillVariableFieldCombo();
    EXPECT_EQ(QStringList({"<None>", "Price", "Batch"}),
              m.form->item(QStringLiteral("cbDynamicsFields")).Items());
    EXPECT_EQ(0, m.form->item(QStringLiteral("cbDynamicsFields")).ItemIndex());
    EXPECT_FALSE(m.form->ComboChangeLock()) << "the lock is given back as it was";

    EXPECT_EQ(QStringLiteral("EAN13"), m.form->item(QStringLiteral("cbBarCode")).Text());
    EXPECT_EQ(29, m.form->item(QStringLiteral("cbBarCode")).Items().size());
    EXPECT_EQ(QStringLiteral("PDF 417"), m.form->item(QStringLiteral("cbBarCode2D")).Text());

    // The selection goes by text and not by position: "Mid" is last in the given list and second
    // after sorting, and it stays selected.
    m.form->setFormatItems({"Zeta", "Alpha", "Mid"}, QStringLiteral("Mid"));
    TBarItem& formats = m.form->item(QStringLiteral("cbFormat"));
    EXPECT_EQ(QStringList({"Alpha", "Mid", "Zeta"}), formats.Items());
    EXPECT_EQ(QStringLiteral("Mid"), formats.Text());
    m.form->setFormatItems({"Zeta", "Alpha"}, QStringLiteral("Unknown"));
    EXPECT_EQ(QStringLiteral("Alpha"), formats.Text()) << "the first of the sorted list";
    // With no formats at all the wanted name is ignored, and "<None>" becomes the one entry as
    // well as the text.
    m.form->setFormatItems({}, QStringLiteral("Alpha"));
    EXPECT_EQ(QStringList({"<None>"}), formats.Items());
    EXPECT_EQ(QStringLiteral("<None>"), formats.Text());
    // The format plug-in makes the configured library with its default format when the file
    // is missing; a format the library lacks selects its first one.
    m.form->InitFormat(QStringLiteral("A4"));
    EXPECT_EQ(QStringList({"Simple Format"}), formats.Items());
    EXPECT_EQ(QStringLiteral("Simple Format"), formats.Text());
    EXPECT_TRUE(QFileInfo::exists(GetLabelsLibraryName()));
}

namespace {

// The print engine's printer object as far as the printer list sees it.
class TListedPrinter : public vantu::testing::TPrinterStub<> {
public:
    QStringList GetPrinters() override { return {"Office Laser", "Zebra ZT410", "Label Desk"}; }
    // The name's beginning decides the kind here, so of the three printers "Zebra ZT410" alone
    // gets the PRINTERNATIVE picture.
    bool IsNativePrinter(const QString& Name) override { return Name.startsWith("Zebra"); }
    QString GetPrinterName() override { return m_name; }
    void SetPrinterName(const QString& Name) override {
        Calls << "SetPrinterName " + Name;
        m_name = Name;
    }
    QString GetPortName() override { return QStringLiteral("usb://Label/Desk"); }
    // Both directions give 300, which the fill is expected to copy to PrinterResolution as the
    // point (300, 300).
    int32_t GetLogPixelsX() override { return 300; }
    int32_t GetLogPixelsY() override { return 300; }
    QStringList Calls;

private:
    QString m_name = QStringLiteral("Label Desk");
};

} // namespace

TEST(MainFormModel, ThePrinterListShowsEveryPrinterWithItsKindAndSelectsTheCurrentOne) {
    TModel m;
    TPrinterVar holder;
    auto* printer = new TListedPrinter;
    holder.PrinterIntf = ComPtr<IPrinter_It>(printer);
    // The shared state points at a local holder from here on, so the previous pointer must be put
    // back before the test ends. The checks in between are EXPECT ones, which do not leave the
    // test early.
    TPrinterVar* previous = std::exchange(programState().PrinterVar, &holder);
    m.form->FillPrinterCombo();
    TBarItem& printers = m.form->item(QStringLiteral("cbPrinter"));
    EXPECT_EQ(QStringList({"Office Laser", "Zebra ZT410", "Label Desk"}), printers.Items());
    EXPECT_EQ(QStringList({"PRINTERWIN", "PRINTERNATIVE", "PRINTERWIN"}), printers.ItemImages());
    EXPECT_EQ(QStringLiteral("Label Desk"), printers.Text());
    EXPECT_EQ(QStringLiteral("usb://Label/Desk"), printers.Hint());
    // Filling the list also sets the selected printer on the printer object, even though it
    // already has that name.
    EXPECT_EQ(QStringList({"SetPrinterName Label Desk"}), printer->Calls) << "made current";
    EXPECT_EQ(QPoint(300, 300), programState().PrinterResolution);

    // After the printer administration the chosen printer stays chosen.
    printer->Calls.clear();
    // The item now says "Office Laser" while the printer object still says "Label Desk". The
    // refill after the administration must follow the item, and then pass its choice on to the
    // object.
    printers.SetItemIndex(0);
    TToolAddPrinterCmd(*m.form->CurrentMediator()).Execute(QStringLiteral("btnAddPrinter"), 121);
    EXPECT_EQ(QStringList({"showPrinterManager"}), m.hooks.Calls);
    EXPECT_EQ(QStringLiteral("Office Laser"), printers.Text());
    EXPECT_EQ(QStringList({"SetPrinterName Office Laser"}), printer->Calls);
    programState().PrinterVar = previous;
}

TEST(MainFormModel, FontSizesSortByTheirValue) {
    TModel m;
    TBarItem& sizes = m.form->item(QStringLiteral("cbFontSize"));
    // As text these would sort to 10, 4, 48, 6, so the expected 4, 6, 10, 48 shows a comparison by
    // number. The selected 48 has to survive the new order.
    sizes.SetItems({"10", "4", "48", "6"});
    sizes.SetText(QStringLiteral("48"));
    m.form->SortCbFontSize();
    EXPECT_EQ(QStringList({"4", "6", "10", "48"}), sizes.Items());
    EXPECT_EQ(QStringLiteral("48"), sizes.Text());

    clearErrorLog();
    // "big" is no number. The sort then logs an error and leaves the list in its old order, not
    // half sorted.
    sizes.SetItems({"12", "big", "8"});
    m.form->SortCbFontSize();
    EXPECT_EQ(QStringList({"12", "big", "8"}), sizes.Items());
    const QString log = errorLog();
    EXPECT_TRUE(log.contains(QLatin1String("MethodName=SortCbFontSize\r\nInfo=QuickSort Error")))
        << qPrintable(log);
}

TEST(MainFormModel, StatusPanels) {
    TModel m;
    TStatusLine& line = m.form->StatusLine();
    // The fields do not go to the panels in order: the size "30 x 40" goes to panel 0, "100 x 50
    // mm" to panel 1 and the position "10, 20" to panel 2. The prompt is not shown here, as the
    // size has taken panel 0.
    m.form->ShowDesignStatus(
        {"", "prompt", "10, 20", "30 x 40", "100 x 50 mm", "Read only", "Modified", ""});
    const QStringList texts = {"30 x 40", "100 x 50 mm", "10, 20", "Read only", "Modified", ""};
    // -1 means no image. Panel 5 has its image 56 even while its text is empty, so drawsImage has
    // to be asked as well.
    const int32_t images[] = {179, 181, 178, -1, -1, 56};
    for (int panel = 0; panel < StatusPanelCount; ++panel) {
        EXPECT_EQ(texts[panel], line.text(panel)) << panel;
        EXPECT_EQ(images[panel], line.image(panel)) << panel;
    }
    EXPECT_FALSE(line.drawsImage(5)) << "no text, no image";

    // Now the first field fills panel 2, with image 180 in place of 178, and with the size empty
    // the prompt gets panel 0, without an image.
    m.form->ShowDesignStatus({"12.5 ; 3", "Click to place", "", "", "", "", "", "EAN-13"});
    EXPECT_EQ(QStringLiteral("12.5 ; 3"), line.text(2));
    EXPECT_EQ(180, line.image(2));
    EXPECT_EQ(QStringLiteral("Click to place"), line.text(0));
    EXPECT_EQ(-1, line.image(0));
    EXPECT_EQ(QStringLiteral("EAN-13 barcode use EAN Standard. Click here for information."),
              line.text(5));

    // Clicks on the tip: right button pops the switch up, the others open its help topic.
    QUrl opened;
    // The opener keeps the address instead of opening it. It refers to a local variable, so the
    // previous opener must be put back before the test ends.
    const THelpOpener previous = setHelpOpener([&](const QUrl& url) {
        opened = url;
        return true;
    });
    SetEanWarning(true);
    m.form->setTipHelpTopic(13010);
    // x = 700 lies on the tip and x = 100, used further down, does not. The first argument is true
    // for the right button.
    m.form->StatusLineMouseDown(true, 700, 5);
    m.form->StatusLineMouseDown(false, 700, 5);
    EXPECT_EQ(QStringList({"Popup 1 700 5"}), m.view.Calls);
    EXPECT_TRUE(opened.toString().endsWith(QLatin1String("hs13010.htm")))
        << qPrintable(opened.toString());
    // The menu's choice goes to the stored setting, which was turned on above so that the change
    // can be seen.
    m.form->EanMenuItemClick(false);
    EXPECT_FALSE(GetEanWarning());

    // Elsewhere on the line, or without a tip, nothing happens.
    m.view.Calls.clear();
    m.form->StatusLineMouseDown(true, 100, 5);
    m.form->ClearStatusLine();
    // This click hit the tip before. With the line cleared there is no tip left, so the same place
    // does nothing.
    m.form->StatusLineMouseDown(true, 700, 5);
    EXPECT_TRUE(m.view.Calls.isEmpty());
    for (int panel = 0; panel < StatusPanelCount; ++panel) {
        EXPECT_TRUE(line.text(panel).isEmpty());
        EXPECT_EQ(-1, line.image(panel));
    }
    setHelpOpener(previous);
}

TEST(MainFormModel, F1AndTheHelpButtonOpenTheirTopics) {
    TModel m;
    QStringList pages;
    const THelpOpener previous = setHelpOpener([&](const QUrl& url) {
        pages << url.fileName();
        return true;
    });
    m.form->KeyF1();
    // The topic comes from the current mediator's state: F1 opens hs100 before the context is set
    // and hs4000 after it. The help button still opens its own hs1501, and HelpHandler takes the
    // number it is given.
    m.form->CurrentMediator()->State().HelpContext = 4000;
    m.form->KeyF1();
    m.form->dxBarManagerHelpButtonClick();
    m.form->HelpHandler(1234);
    EXPECT_EQ(QStringList({"hs100.htm", "hs4000.htm", "hs1501.htm", "hs1234.htm"}), pages);
    // The recording opener refers to the local pages, so it must not stay installed after the
    // test.
    setHelpOpener(previous);
}
