// The start-up: command line, registration of the component libraries, the splash steps and
// the order of the start and exit sequences.
#include "ShellTestEnv.h"

#include "common/VantuInterface.h"
#include "data/IData_IT.h"
#include "platform/com/ClassRegistry.h"
#include "platform/path/Path.h"
#include "platform/testing/Files.h"
#include "platform/testing/TestFakes.h"
#include "tablestore/ITablestore_It.h"
#include "vantu/shell/MBegin.h"
#include "vantu/shell/VantuStartup.h"
#include "vantu/shell/VntRegCom.h"
#include "vantu/shell/options/MLanguage.h"
#include "vantu/shell/zRegisterCom.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace vantu;
using namespace vantu::shell;
using namespace vantu::shell::testing;

TEST(StartOptions, AutomationAndDocumentPaths) {
    const TStartOptions plain = TStartOptions::parse({});
    EXPECT_FALSE(plain.automation);
    EXPECT_TRUE(plain.documents.isEmpty());
    // The switch stands between two paths to show that its position does not matter: it is taken
    // out, the paths keep their order, and the one with a space stays a single entry.
    const TStartOptions options =
        TStartOptions::parse({"/labels/A.dct", "--automation", "/labels/B c.dct"});
    EXPECT_TRUE(options.automation);
    EXPECT_EQ(QStringList({"/labels/A.dct", "/labels/B c.dct"}), options.documents);
}

TEST(Registration, OnlyExistingSharedLibrariesAreRegistrable) {
    QTemporaryDir folder;
    const QString so = folder.filePath("Data.so");
    const QString upper = folder.filePath("Tablestore.SO");
    const QString dll = folder.filePath("Design.dll");
    vantu::testing::writeFile(so, "x");
    vantu::testing::writeFile(upper, "x");
    // Exists and has the same content as the other two, so its suffix alone can be the reason for
    // the refusal.
    vantu::testing::writeFile(dll, "x");
    // A folder with a fitting name: existing and ending in .so is not sufficient, it has to be a
    // file.
    QDir().mkpath(folder.filePath("Folder.so"));
    EXPECT_TRUE(TRegisterCom::IsRegistrable(so));
    EXPECT_TRUE(TRegisterCom::IsRegistrable(upper));
    EXPECT_FALSE(TRegisterCom::IsRegistrable(dll));
    EXPECT_FALSE(TRegisterCom::IsRegistrable(folder.filePath("Missing.so")));
    EXPECT_FALSE(TRegisterCom::IsRegistrable(folder.filePath("Folder.so")));

    // A file that is no library still counts as registered: only its export failed.
    TRegisterCom registrar;
    EXPECT_TRUE(registrar.RegisterServer(so));
    EXPECT_FALSE(registrar.CallRegistrationExport());
    // An empty list counts as success, since nothing in it failed.
    EXPECT_TRUE(registrar.RegisterList({}));
    // The refused file stands between two registrable ones, so failedFile must name the culprit
    // and not simply the first or last entry.
    EXPECT_FALSE(registrar.RegisterList({so, dll, upper}));
    EXPECT_EQ(dll, registrar.failedFile);
}

TEST(Registration, ALibrarysExportWritesTheClassRegistry) {
    // Clears any record left from before, so the one found below must come from the export.
    unregisterComClass(CLASS_Data);
    const QString components =
        vantu::testing::testFakeLibrary("CommonTestComponents.so").filePath();
    // Also guards the path comparison below: canonicalFilePath is empty for a missing file, and
    // two empty paths would compare equal.
    ASSERT_TRUE(QFileInfo(components).isFile());
    TRegisterCom registrar;
    EXPECT_TRUE(registrar.RegisterServer(components));
    // Takes no path, so it depends on the preceding RegisterServer call on the same object.
    EXPECT_TRUE(registrar.CallRegistrationExport());
    const auto record = findComClass(CLASS_Data);
    ASSERT_TRUE(record.has_value());
    // Both sides are made canonical, because one library can be written with different paths,
    // through links or "..".
    EXPECT_EQ(QFileInfo(components).canonicalFilePath(),
              QFileInfo(record->Library).canonicalFilePath());
    // Drops the fake library's record, so that the next lookup can succeed only through Data.so.
    unregisterComClass(CLASS_Data);

    // Data.so serves the Data object.
    TVntRegCom served(programDir(), {"Data.dll"});
    // The component is asked for by its .dll name; the list holds the .so of the same base name in
    // the given folder.
    EXPECT_EQ(QStringList({programDir() + "/Data.so"}), served.Libraries);
    EXPECT_TRUE(served.RegisterAll());
    const auto data = findComClass(CLASS_Data);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(QFileInfo(programDir() + "/Data.so").canonicalFilePath(),
              QFileInfo(data->Library).canonicalFilePath());
}

TEST(Registration, TheServedLibrariesInTheirOrderAndTheFirstMissingOne) {
    QTemporaryDir folder;
    // The request is out of order on purpose, with "data.dll" in lower case. The result follows
    // the fixed order of registration and the proper spelling, so neither the order nor the case
    // of the request matters.
    TVntRegCom all(folder.path(),
                   {"ImportSetup.dll", "data.dll", "Formulary.dll", "PrintEngine.dll", "Design.dll",
                    "AccessControl.dll", "Tablestore.dll"});
    QStringList names;
    for (const QString& path : all.Libraries)
        names << QFileInfo(path).fileName();
    EXPECT_EQ(QStringList({"Formulary.so", "PrintEngine.so", "Data.so", "Tablestore.so",
                           "AccessControl.so", "Design.so", "ImportSetup.so"}),
              names);
    // Creates the first two libraries of the registration order. The third, Data.so, is then the
    // first one missing, although ImportSetup.so, also missing, was requested before it.
    for (const char* present : {"Formulary.so", "PrintEngine.so"})
        vantu::testing::writeFile(folder.filePath(present), "x");
    EXPECT_FALSE(all.RegisterAll());
    EXPECT_EQ(folder.filePath("Data.so"), all.failedFile);
}

TEST(Splash, StepsAndTheDotsThatStartOver) {
    // Seven pixels a character on a window 257 pixels wide: a label may be 247 pixels wide.
    TBeginProgress progress([](const QString& text) { return int32_t(text.size() * 7); }, 257);
    progress.FillSteps();
    EXPECT_EQ(QStringList({"Registring DLLs...", "Initializing Application...", "Creating SID...",
                           "Creating interface...", "Creating SID Form...", "Creating Main Form...",
                           "Creating Commons Forms"}),
              progress.Steps());
    // No step is current until the first NextStep, which moves the index from -1 to 0.
    EXPECT_EQ(-1, progress.StepIndex());
    progress.NextStep();
    EXPECT_EQ(QStringLiteral("Registring DLLs..."), progress.label());
    // 18 characters; 35 characters (245 pixels) still fit, the 36th starts over.
    for (int dot = 1; dot <= 17; ++dot) {
        // The label grows by one character a call, from 19 to 35.
        progress.AdvanceProgress();
        EXPECT_EQ(18 + dot, progress.label().size()) << dot;
    }
    // 36 characters would need 252 pixels, more than the 247 allowed, so the label falls back to
    // the step's own text, which keeps its own three dots.
    progress.AdvanceProgress();
    EXPECT_EQ(QStringLiteral("Registring DLLs..."), progress.label());
    // Six more calls after the first one bring the index to 6, the last of the seven steps.
    for (int step = 1; step < 7; ++step)
        progress.NextStep();
    EXPECT_EQ(QStringLiteral("Creating Commons Forms"), progress.label());
    progress.NextStep();
    EXPECT_EQ(6, progress.StepIndex()) << "past the last step the label stays";
}

namespace {

// The windows of the start-up, recorded with the splash's texts.
class TRecordingUi : public IStartupUi {
public:
    explicit TRecordingUi(TRecordingHooks& Hooks) : m_hooks(Hooks) {}

    void createSplash(bool Visible) override {
        log(Visible ? "splash shown" : "splash hidden");
        // Uses the same measures as the Splash test. A hidden splash gets its progress too, so an
        // automation start logs its steps like a visible one.
        m_progress.emplace([](const QString& text) { return int32_t(text.size() * 7); }, 257);
        m_progress->FillSteps();
    }
    void NextStep() override {
        // Without a splash there is no label to read, so a step taken before createSplash or after
        // freeSplash leaves no trace in the log.
        if (!m_progress)
            return;
        m_progress->NextStep();
        // Read after the advance, so the entry names the step that begins, not the one that ended.
        log("step " + m_progress->label());
    }
    void AdvanceProgress() override {
        if (m_progress)
            m_progress->AdvanceProgress();
        // Counts outside the check: calls made while no splash exists are included in the total.
        ++Dots;
    }
    void freeSplash() override {
        log("splash freed");
        m_progress.reset();
    }
    void createMainForm(const TStartOptions& Options, TShellHooks&) override {
        // Several documents are joined by commas. With none the entry is "main form " with its
        // trailing space, and tests that look for it must spell it that way.
        log("main form " + Options.documents.join(u','));
    }
    void hideMainForm() override { log("main form hidden"); }
    int runMessageLoop() override {
        log("message loop");
        // Stands in for the user's session: the callback runs once after the entry is logged, then
        // the loop returns, so the exit sequence follows at once.
        if (DuringLoop)
            DuringLoop();
        return 0;
    }
    void destroyForms() override { log("forms destroyed"); }
    void pathForwarded(const QString& Path) override { log("forwarded " + Path); }
    void translateForms() override { log("forms translated"); }

    int Dots = 0;
    // What the user does while the program runs.
    std::function<void()> DuringLoop;

private:
    // The hooks and the windows write into one log, so their order shows.
    void log(const QString& text) { m_hooks.Calls << text; }

    // Held by reference, so the hooks must be declared before the windows in each test.
    TRecordingHooks& m_hooks;
    // Empty means that there is no splash, either not yet created or already freed.
    std::optional<TBeginProgress> m_progress;
};

} // namespace

TEST(StartupSequence, StepsInOrderFromRegistrationToTheExitSequence) {
    freshSettings();
    TRecordingHooks hooks;
    TRecordingUi ui(hooks);
    // Serves one real library and passes 0 as the second value, with which the start-up succeeds;
    // the test of a core class that cannot be made passes ccTablestore there instead.
    TVantuStartup startup(ui, hooks, TStartOptions::parse({"/labels/A.dct"}), {{"Data.dll"}, 0});
    // Returns only after the exit sequence, since the recorded message loop ends by itself. The
    // log can therefore be compared from the first splash call to the destroyed forms.
    EXPECT_EQ(srOk, startup.StartFirstInstance());
    EXPECT_EQ(
        QStringList({"splash shown", "step Registring DLLs...", "step Initializing Application...",
                     "step Creating SID...", "CreateWorkDatabases", "step Creating interface...",
                     "step Creating SID Form...", "createDataModules", "step Creating Main Form...",
                     "main form /labels/A.dct", "step Creating Commons Forms", "createCommonsDM",
                     "startAutomation", "splash freed", "message loop", "stopAutomation",
                     "RemoveWorkDatabases", "forms destroyed"}),
        hooks.Calls);
    // 4 + 1 + 1 + 6 = 12. The single turn of the work databases comes from TRecordingHooks, which
    // calls the progress callback once.
    EXPECT_EQ(12, ui.Dots)
        << "four of the start-up, one of the work databases, then the holder's and six objects' "
           "turns";
    EXPECT_FALSE(programState().ApplicationIniFile.isEmpty()) << "the general initialisation ran";
    EXPECT_EQ(nullptr, programState().PrinterVar) << "released after the loop";
}

// The language chosen in the Options switches the program's own dictionary while it runs, and
// the windows show their texts again; the switch ends with the run.
TEST(StartupSequence, TheOptionsLanguageSwitchesTheProgramWhileItRuns) {
    freshSettings();
    TRecordingHooks hooks;
    TRecordingUi ui(hooks);
    bool switchable = false;
    // Must be set before StartFirstInstance, which runs it from within the message loop. That is
    // the time in which the switch is expected to be filled.
    ui.DuringLoop = [&] {
        const auto& Switch = languageSwitch().SwitchProgramLanguage;
        // Noted here and checked after the run, so a switch that is not set shows as a failed
        // expectation and is never called.
        switchable = static_cast<bool>(Switch);
        if (Switch)
            Switch(1);
    };
    TVantuStartup startup(ui, hooks, {}, {{"Data.dll"}, 0});
    EXPECT_EQ(srOk, startup.StartFirstInstance());
    EXPECT_TRUE(switchable);
    const qsizetype loop = hooks.Calls.indexOf(QStringLiteral("message loop"));
    // Stops the test on -1; otherwise loop + 1 would be 0 and the next check would look at the
    // first entry.
    ASSERT_GE(loop, 0);
    // value gives an empty string past the end of the list, so a missing entry fails the
    // comparison without an access out of range.
    EXPECT_EQ(hooks.Calls.value(loop + 1), QStringLiteral("forms translated"));
    EXPECT_FALSE(languageSwitch().SwitchProgramLanguage);
}

TEST(StartupSequence, AnAutomationStartShowsNoSplashAndHidesTheWindow) {
    freshSettings();
    TRecordingHooks hooks;
    TRecordingUi ui(hooks);
    TVantuStartup startup(ui, hooks, TStartOptions::parse({"--automation"}), {{"Data.dll"}, 0});
    startup.StartFirstInstance();
    // The splash is created for automation as well, just not shown, so this is still the first
    // entry.
    EXPECT_EQ(QStringLiteral("splash hidden"), hooks.Calls.first());
    const qsizetype hidden = hooks.Calls.indexOf(QStringLiteral("main form hidden"));
    // Needed before the comparison: a missing entry has index -1, which would pass as earlier than
    // the freed splash.
    ASSERT_GE(hidden, 0);
    EXPECT_LT(hidden, hooks.Calls.indexOf(QStringLiteral("splash freed")));
    // The automation service runs with the message loop, over the core objects.
    EXPECT_EQ(
        QStringList({"createCommonsDM", "main form hidden", "startAutomation", "splash freed",
                     "message loop", "stopAutomation", "RemoveWorkDatabases", "forms destroyed"}),
        hooks.Calls.mid(hooks.Calls.indexOf(QStringLiteral("createCommonsDM"))));
}

TEST(StartupSequence, AnAutomationServiceThatCannotStartEndsTheStartUpWithItsReason) {
    freshSettings();
    TRecordingHooks hooks;
    // A text here makes the hook's startAutomation return false and hand the text over as the
    // reason.
    hooks.AutomationError = QStringLiteral("No session bus.");
    TRecordingUi ui(hooks);
    TVantuStartup startup(ui, hooks, TStartOptions::parse({"--automation"}), {{"Data.dll"}, 0});
    EXPECT_EQ(srStartUpFailed, startup.StartFirstInstance());
    // The whole list is compared, so the reason must be reported exactly once and without another
    // message beside it.
    EXPECT_EQ(QStringList({"No session bus."}), recorder().texts());
    EXPECT_FALSE(hooks.Calls.contains(QStringLiteral("message loop")));
    // stopAutomation is called although the service never started, so an implementation of the
    // hook has to cope with that.
    EXPECT_EQ(QStringList({"stopAutomation", "RemoveWorkDatabases", "forms destroyed"}),
              hooks.Calls.mid(hooks.Calls.size() - 3));
}

TEST(StartupSequence, AMissingLibraryEndsTheStartUpNamingIt) {
    freshSettings();
    TRecordingHooks hooks;
    TRecordingUi ui(hooks);
    // A folder that does not hold the library.
    QTemporaryDir folder;
    TServedComponents served{{"Design.dll"}, 0};
    // The temporary folder is empty, so Design.so cannot be found there, whatever the build tree
    // holds.
    served.libraryFolder = folder.path();
    TVantuStartup startup(ui, hooks, {}, served);
    EXPECT_EQ(srStartUpFailed, startup.StartFirstInstance());
    // The failure comes in the first step, before any hook has run. Nothing needs undoing, so just
    // the splash is freed and the exit sequence is left out, unlike in the later failures.
    EXPECT_EQ(QStringList({"splash shown", "step Registring DLLs...", "splash freed"}),
              hooks.Calls);
    // The message gives the full path with the .so name, not the .dll name that was asked for.
    EXPECT_EQ(QStringList({"Library not found : " + folder.filePath("Design.so")}),
              recorder().texts());
    EXPECT_EQ(mtError, recorder().records().front().type);
}

TEST(StartupSequence, ACoreClassThatCannotBeMadeStopsTheStartUpWithItsError) {
    freshSettings();
    // Removes a record that may remain from elsewhere. Registering Data.so alone does not bring it
    // back, so creating the class has to fail.
    unregisterComClass(CLASS_Tablestore);
    TRecordingHooks hooks;
    TRecordingUi ui(hooks);
    // Data.so serves no database layer.
    TVantuStartup startup(ui, hooks, {}, {{"Data.dll"}, ccTablestore});
    EXPECT_EQ(srStartUpFailed, startup.StartFirstInstance());
    EXPECT_EQ(QStringList({"Class not registered"}), recorder().texts());
    EXPECT_FALSE(hooks.Calls.contains(QStringLiteral("message loop")));
    // contains compares whole entries. This start has no documents, so a main form would have been
    // logged as exactly this text.
    EXPECT_FALSE(hooks.Calls.contains(QStringLiteral("main form ")));
    // The exit sequence still runs.
    EXPECT_EQ(
        QStringList({"splash freed", "stopAutomation", "RemoveWorkDatabases", "forms destroyed"}),
        hooks.Calls.mid(hooks.Calls.size() - 4));
}

// The open program serves the automation object too, so that outside programs print through
// it; without a bus it runs all the same, and says why in the log.
TEST(StartupSequence, TheOpenProgramServesAutomationAndRunsWithoutIt) {
    freshSettings();
    // The log is a file that outlasts a test; an old line with the same text would otherwise
    // satisfy the check at the end.
    clearErrorLog();
    TRecordingHooks hooks;
    // The same failure as in the automation start above. There it ends the start-up with a
    // message; here, without the switch, the result stays srOk.
    hooks.AutomationError = QStringLiteral("No session bus.");
    TRecordingUi ui(hooks);
    TVantuStartup startup(ui, hooks, {}, {{"Data.dll"}, 0});
    EXPECT_EQ(srOk, startup.StartFirstInstance());
    EXPECT_TRUE(hooks.Calls.contains(QStringLiteral("message loop")));
    EXPECT_LT(hooks.Calls.indexOf(QStringLiteral("startAutomation")),
              hooks.Calls.indexOf(QStringLiteral("message loop")));
    // No message box may interrupt a user who merely opened the program, so the reason goes to the
    // error log alone.
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join('\n').toStdString();
    EXPECT_TRUE(errorLog().contains(
        QStringLiteral("The automation object is not served: No session bus.")));
}
