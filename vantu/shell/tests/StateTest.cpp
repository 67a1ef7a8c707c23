// The module mediator and state: what the rights take away, the hooks after each command and
// the general commands every module inherits.
#include "ShellTestEnv.h"

#include "common/VantuInterface.h"
#include "common/VntInterfaceFactory.h"
#include "common/zRegistry.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/com/ComObj.h"
#include "platform/testing/Files.h"
#include "vantu/shell/MBarLayout.h"
#include "vantu/shell/MGeneralCmd.h"
#include "vantu/shell/MIhmMediator_Ge.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::shell;
using namespace vantu::shell::testing;

namespace {

// The window with the base mediator in the Design slot.
struct TBaseWindow {
    TFakeView view;
    TRecordingHooks hooks;
    std::unique_ptr<TMainFormModel> form;
    // Settings are reset before the model exists, so the window is created and activated on them
    // and not on what an earlier test left. The calls of start-up are cleared last, so a test can
    // compare the view's whole list with what it caused itself.
    TBaseWindow() {
        freshSettings();
        form = std::make_unique<TMainFormModel>(view, hooks, QStringList());
        form->FormCreate();
        form->FormActivate();
        view.Calls.clear();
    }
    // Dereferenced without a check: the window has to have a mediator in the Design slot by the
    // time a test asks.
    TIhmMediator_Ge& design() { return *form->mediator(modDesign); }
    TIhmState_Ge& state() { return design().State(); }
    bool visible(const char* name) { return form->item(QLatin1String(name)).Visible(); }
};

} // namespace

// Each row denies one right in a window of its own, so nothing hidden by one row can carry over to
// the next. Besides the listed items, the row checks that btnAbout stays, that btnNew goes only
// with right 8, and that no other module's side is disabled.
TEST(rightsTable, EachMissingRightHidesItsItems) {
    struct TCase {
        int32_t Right;
        std::vector<const char*> Hidden;
        // The one module whose side is disabled, or -1 for none: no module index equals -1, so the
        // loop below then expects every side enabled.
        int DisabledSide;
    };
    const TCase cases[] = {
        {2, {"btnModConception"}, modDesign},
        {3, {}, -1}, // the Print module's right decides only the start module
        {4, {"btnModDataSource"}, modDataSource},
        {7, {"btnModPrintingSrv"}, modPrintingService},
        {8, {"btnNew", "btnNewWindow"}, -1},
        {9, {"btnOpen", "liReOpenList"}, -1},
        {15,
         {"siEdit", "siInsertion", "siFormat", "siDisposition", "btnPaste", "btnSelector",
          "siAlignmentOrAjusted", "cfFontName", "cbBarCode2D", "cciBrushColor", "ImgRestore",
          "btnDynamicsFieldsWindows"},
         -1},
        {17, {"cbPrinter"}, -1},
        {20, {"btnPrintSetup", "btnAddPrinter"}, -1},
        {27, {"btnNewUser", "btnNewProfil"}, -1},
        {28, {"btnNewUser", "btnNewProfil"}, -1},
        {33, {"siNewDynamicFieldCategory", "btnCalculated", "btnDynamicsFieldsWindows"}, -1},
        {35, {"btnTextFileDescriptor", "btnNewDataBase", "btnDBAliasAssist"}, -1},
    };
    for (const TCase& c : cases) {
        TBaseWindow w;
        TRightsGuard rights;
        // The window was activated before this right was denied, so the items change only through
        // the explicit UpdateItemStates that follows.
        rights->Denied = {c.Right};
        w.state().UpdateItemStates();
        for (const char* name : c.Hidden)
            EXPECT_FALSE(w.visible(name)) << c.Right << " " << name;
        EXPECT_TRUE(w.visible("btnAbout"));
        // Right 8 is the one row that lists btnNew. For the others this shows that the update does
        // not hide more than its right covers.
        EXPECT_EQ(c.Right != 8, w.visible("btnNew")) << c.Right;
        // For right 2 the expected value is false at modDesign and true at each other index; for
        // right 3 it is true throughout.
        for (int module = 0; module < ModuleCount; ++module)
            EXPECT_EQ(module != c.DisabledSide, w.view.SideEnabled[module]) << c.Right;
    }
}

// The counterpart of row 15 above: the menus, file, print and zoom items that must survive when
// editing is denied.
TEST(rightsTable, WithoutTheRightToEditNoEditingItemIsLeft) {
    TBaseWindow w;
    TRightsGuard rights;
    rights->Denied = {15};
    w.state().UpdateItemStates();
    for (const char* kept : {"siFile", "siView", "siTools", "btnNew", "btnOpen", "btnPrint",
                             "cbPrinter", "cbFormat", "cbZoom", "btnOption"})
        EXPECT_TRUE(w.visible(kept)) << kept;
}

// Tries each way a command can come in: dropped files, a forwarded path, toolbar clicks, direct
// calls of the mediator and a combo change. Recording mediators stand in for the real ones, so a
// command that slips past the rights shows up in the log.
TEST(rightsTable, ACommandTheRightsHideIsRefusedWhateverItsRoad) {
    TFakeView view;
    TRecordingHooks hooks;
    // Declared before the form because the recording mediators made for the form write to it, and
    // locals are destroyed in reverse order.
    TCommandLog commands;
    freshSettings();
    TMainFormModel form(view, hooks, {}, recordingMediators(commands));
    form.FormCreate();
    form.FormActivate();
    TRightsGuard rights;
    rights->Denied = {9, 15};
    // Drops whatever creating and activating the form logged, so the empty log expected below
    // speaks only of the refused commands.
    commands.Log.clear();
    const QString file = dataRoot() + QStringLiteral("/files/Refused.dct");
    // The file really exists, so a missing file cannot be the reason why the drop and the
    // forwarded path run nothing.
    vantu::testing::writeFile(file, "x");
    form.DropFiles({file});
    form.ForwardedPath(file);
    form.BtnClick(QStringLiteral("btnOpen"));
    form.BtnClick(QStringLiteral("liReOpenList"));
    // An empty sender names no item, so this refusal has to come from the command number; the next
    // call gives both a sender and a number.
    form.CurrentMediator()->ExecuteCommand(QString(), 13);
    form.CurrentMediator()->ExecuteCommand(QStringLiteral("btnCut"), 35);
    // The lock is lifted first, so that the combo change is stopped by the rights and not by the
    // lock.
    form.SetComboChangeLock(false);
    form.cbChange(QStringLiteral("cfFontName"));
    EXPECT_TRUE(commands.Log.isEmpty()) << qPrintable(commands.Log.join(u','));
    // What the rights leave runs.
    form.BtnClick(QStringLiteral("btnNew"));
    form.BtnClick(QStringLiteral("btnPrint"));
    // Each entry holds the mediator, the command number and the sender. Their presence also proves
    // that the log was recording while the refused commands left it empty.
    EXPECT_EQ(QStringList({"m0 11 btnNew", "m0 22 btnPrint"}), commands.Log);
}

namespace {

// A state that notes its hook, and a command whose freeing is seen.
struct THookState : TIhmState_Ge {
    using TIhmState_Ge::TIhmState_Ge;
    // Notes the number before passing the call on, so the entry is there even if the base handling
    // were to throw.
    void HandleCommand(const QString& Sender, uint16_t CommandId) override {
        Log << QStringLiteral("hook %1").arg(CommandId);
        TIhmState_Ge::HandleCommand(Sender, CommandId);
    }
    QStringList Log;
};

struct TFreedCmd : TIhmCommand_Ge {
    // Keeps a reference to the test's list, not a copy: the list must outlive the command, since
    // the destructor writes to it as well.
    explicit TFreedCmd(QStringList& Log) : log(Log) {}
    ~TFreedCmd() override { log << "freed"; }
    void Execute(const QString&, uint16_t CommandId) override {
        log << QStringLiteral("run %1").arg(CommandId);
        // Command 22 throws after logging its run, so the test can tell a command that failed from
        // one that was never started.
        if (CommandId == 22)
            throw std::runtime_error("no printer");
    }
    QStringList& log;
};

struct TFreedFactory : TCmdFactory_Ge {
    explicit TFreedFactory(QStringList& Log) : log(Log) {}
    // Ignores the number and hands out a new command each time, owned by the caller; the "freed"
    // entry therefore marks the moment the caller lets go of it.
    std::unique_ptr<TIhmCommand_Ge> createOperation(uint16_t, TIhmMediator_Ge&) override {
        return std::make_unique<TFreedCmd>(log);
    }
    QStringList& log;
};

struct TTestMediator : TIhmMediator_Ge {
    TTestMediator(TMainFormModel& Form, QStringList& Log)
        : TIhmMediator_Ge(Form, std::make_unique<TFreedFactory>(Log),
                          std::make_unique<THookState>(Form)) {}
    // The cast holds because the constructor above always installs a THookState.
    QStringList& hooks() { return static_cast<THookState&>(State()).Log; }
};

} // namespace

// Goes through three outcomes with one mediator: a normal run, a command that throws and a closing
// window. The hook list is not cleared between them, so its single entry "hook 11" must still
// stand alone at the end.
TEST(Mediator, ACommandRunsOnceIsFreedThenTheStateHookRuns) {
    TBaseWindow w;
    QStringList log;
    TTestMediator mediator(*w.form, log);
    mediator.ExecuteCommand(QStringLiteral("btnNew"), 11);
    // "freed" is already in the list when ExecuteCommand returns, so the command does not live on
    // in the mediator until the next one.
    EXPECT_EQ(QStringList({"run 11", "freed"}), log);
    EXPECT_EQ(QStringList({"hook 11"}), mediator.hooks());

    // A command that raises is freed as well; the exception reaches the window, the hook does
    // not run.
    log.clear();
    EXPECT_THROW(mediator.ExecuteCommand(QStringLiteral("btnPrint"), 22), std::runtime_error);
    EXPECT_EQ(QStringList({"run 22", "freed"}), log);
    EXPECT_EQ(QStringList({"hook 11"}), mediator.hooks());

    // While the window closes nothing is made, run or hooked.
    log.clear();
    // The mediator was built on this same form, which is how closing the form reaches it.
    w.form->FormClose();
    mediator.ExecuteCommand(QStringLiteral("btnNew"), 11);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(QStringList({"hook 11"}), mediator.hooks());
}

TEST(StateHooks, ToolbarButtonsShowAndHideTheirBars) {
    TBaseWindow w;
    TBarManager& bars = w.form->bars();
    // Pairs each command number with the bar it toggles, in the order of the buttons below.
    const std::pair<uint16_t, int32_t> cases[] = {{58, StandardBar},
                                                  {59, FormattingBar},
                                                  {60, ToolsBar},
                                                  {61, AlignmentBar},
                                                  {62, FormularyBar}};
    const char* const buttons[] = {"btnStandardBar", "btnFormattingBar", "btnToolBar",
                                   "btnAlignBar", "btnFormularyBar"};
    for (const auto& [id, bar] : cases) {
        // The test compares with the state before the command, because the bars do not all have to
        // start visible.
        const bool before = bars.Bar(bar).Visible();
        w.design().ExecuteCommand(QString(), id);
        EXPECT_EQ(!before, bars.Bar(bar).Visible()) << id;
        // All five buttons are checked after each toggle, which also catches a command that moves
        // the wrong one. Button i belongs to bar i + 1, so the array must follow the bar numbers:
        // buttons[0] is compared with Bar(1).
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(bars.Bar(i + 1).Visible(), w.form->item(QLatin1String(buttons[i])).Down())
                << id << " " << buttons[i];
    }
    // None of the five commands may leave the view locked.
    EXPECT_FALSE(w.view.Locked);
    EXPECT_FALSE(w.form->item(QStringLiteral("btnFormularyBar")).Down() &&
                 !bars.Bar(FormularyBar).Visible());
}

TEST(StateHooks, ModulePanelAndStatusLineFollowTheirSwitches) {
    TBaseWindow w;
    ASSERT_TRUE(w.view.ModulePanel);
    // Run twice, the command must return to where it began, and the stored setting has to change
    // together with the panel each time.
    w.design().ExecuteCommand(QString(), 65);
    EXPECT_FALSE(w.view.ModulePanel);
    EXPECT_FALSE(GetViewBarModul());
    w.design().ExecuteCommand(QString(), 65);
    EXPECT_TRUE(w.view.ModulePanel);
    EXPECT_TRUE(GetViewBarModul());

    ASSERT_TRUE(w.form->StatusLine().visible());
    w.design().ExecuteCommand(QString(), 67);
    EXPECT_FALSE(w.form->StatusLine().visible());
    EXPECT_FALSE(GetViewBarStatus());
}

// Commands 25 and 119 both hide everything and show the common items again. The rights must be
// applied after that: with right 34 denied, btnFieldManager has to stay hidden although the items
// were rebuilt.
TEST(StateHooks, UserAndOptionsRebuildTheCommonItems) {
    for (uint16_t id : {25, 119}) {
        TBaseWindow w;
        TRightsGuard rights;
        rights->Denied = {34};
        w.design().ExecuteCommand(QString(), id);
        EXPECT_FALSE(w.visible("btnNew")) << id;
        EXPECT_FALSE(w.visible("siEdit")) << id;
        for (const char* common :
             {"siFile", "siView", "siTools", "siHelp", "siGoTo", "btnModPrint", "siToolBars",
              "btnStandardBar", "btnCustomizeBar", "btnModules", "btnStatusbar", "btnExit",
              "btnContentsIndex", "btnOnline", "btnWinSupport", "btnAbout"})
            EXPECT_TRUE(w.visible(common)) << id << " " << common;
        EXPECT_TRUE(w.visible("btnOption")) << id;
        EXPECT_FALSE(w.visible("btnFieldManager")) << "the rights take it away again";
        EXPECT_FALSE(w.visible("btnModDownload"));
        EXPECT_FALSE(w.visible("btnUserProfil")) << "no profile security";
    }
}

// Calls the two steps of the rebuild directly: hiding everything first proves that ShowCommonItems
// itself brings the user item back.
TEST(StateHooks, WithProfileSecurityTheConnectedUserIsShown) {
    TBaseWindow w;
    TRightsGuard rights;
    rights->Active = true;
    w.state().HideAllItems();
    w.state().ShowCommonItems();
    EXPECT_TRUE(w.visible("btnUserProfil"));
    EXPECT_EQ(QStringLiteral("Disconnect : Anna"),
              w.form->item(QStringLiteral("btnUserProfil")).Caption());
    EXPECT_FALSE(w.visible("btnChgPwd"));
    // The second call runs without hiding anything first, so btnChgPwd appears from the changed
    // right alone.
    rights->MayChangePwd = true;
    w.state().ShowCommonItems();
    EXPECT_TRUE(w.visible("btnChgPwd"));
}

// Moves two bars away from the shipped layout and saves that, then expects command 276 to undo
// both changes.
TEST(StateHooks, ResetLoadsTheShippedLayoutAndShowsTheModuleBars) {
    TBaseWindow w;
    TBarManager& bars = w.form->bars();
    bars.Bar(FormularyBar).SetVisible(true);
    bars.Bar(ToolsBar).SetDock(TDockSide::Right);
    w.design().SaveLayout();
    TZRegistry registry;
    // Proves that the changed layout really was stored; otherwise the reset could pass simply
    // because there was nothing to undo.
    ASSERT_TRUE(registry.OpenKeyReadOnly(barsKeyOf(QStringLiteral("Design")) +
                                         QStringLiteral("\\Formulary")));
    EXPECT_EQ(1, registry.ReadInteger(QStringLiteral("Visible")));
    // Closed here because the same object opens the key of another module further down.
    registry.CloseKey();

    w.design().ExecuteCommand(QStringLiteral("dxBarManager"), 276);
    EXPECT_FALSE(bars.Bar(FormularyBar).Visible());
    EXPECT_EQ(TDockSide::Left, bars.Bar(ToolsBar).Dock());
    EXPECT_TRUE(bars.Bar(StandardBar).Visible());
    for (int32_t bar = MenuBar; bar < BarCount; ++bar)
        EXPECT_FALSE(bars.Bar(bar).Listed()) << bar;
    // Every module's layout came with it.
    ASSERT_TRUE(registry.OpenKeyReadOnly(barsKeyOf(QStringLiteral("Forms")) +
                                         QStringLiteral("\\Formulary")));
    // The test saved the layout of Design only, so this value for Forms cannot come from its own
    // SaveLayout.
    EXPECT_EQ(1, registry.ReadInteger(QStringLiteral("Visible")));
    EXPECT_FALSE(w.visible("btnNew")) << "the base state shows the common items only";
}

// Uses the real library in place of the guard of the other tests: register it, create the
// interface in the program state, and only then update the items.
TEST(StateHooks, TheRightsLibraryTakesAwayWhatItsUserMayNotDo) {
    TBaseWindow w;
    // The library of the program folder, which holds the test programs too.
    const QString library =
        QFileInfo(QCoreApplication::applicationDirPath() + "/AccessControl.so").canonicalFilePath();
    ASSERT_EQ(S_OK, RegisterComServer(library));
    CreateRightsIntf(programState().RightsIntf);
    ASSERT_TRUE(programState().RightsIntf);
    w.state().UpdateItemStates();
    EXPECT_TRUE(w.visible("btnModConception")) << "security off: every right";
    EXPECT_TRUE(w.visible("btnNew"));

    // The print-only profile: printing, the printer and the options, nothing else.
    programState().RightsIntf->ActivePrintOnly();
    w.state().UpdateItemStates();
    for (const char* hidden : {"btnModConception", "btnModDataSource", "btnNew", "btnOpen",
                               "siEdit", "btnNewUser", "btnTextFileDescriptor"})
        EXPECT_FALSE(w.visible(hidden)) << hidden;
    for (const char* kept : {"cbPrinter", "btnPrintSetup", "btnPrint", "btnOption", "btnAbout"})
        EXPECT_TRUE(w.visible(kept)) << kept;
    // The profile closes the Design side but leaves that of Print, matching the buttons checked
    // above.
    EXPECT_FALSE(w.view.SideEnabled[modDesign]);
    EXPECT_TRUE(w.view.SideEnabled[modPrint]);
    w.state().HideAllItems();
    w.state().ShowCommonItems();
    EXPECT_EQ(QStringLiteral("Disconnect : PrintOnly"),
              w.form->item(QStringLiteral("btnUserProfil")).Caption());
    EXPECT_FALSE(w.visible("btnChgPwd")) << "no user of that name";
    // The interface lives in the shared program state, so it is let go here for the tests that
    // follow, and before the library that made it is unregistered.
    programState().RightsIntf = nullptr;
    UnregisterComServer(library);
}

TEST(GeneralCommands, DialogsAndBarsGoThroughTheWindowAndItsHooks) {
    TBaseWindow w;
    w.design().ExecuteCommand(QStringLiteral("btnCustomizeBar"), 63);
    // The whole list is compared, which works because the constructor of TBaseWindow cleared the
    // calls made at start-up.
    EXPECT_EQ(QStringList({"Customize"}), w.view.Calls);

    w.design().ExecuteCommand(QStringLiteral("btnOption"), 119);
    EXPECT_EQ(QStringList({"showOptions"}), w.hooks.Calls) << "cancelled: nothing else";
    w.hooks.Calls.clear();
    // From here the options dialog counts as accepted and reports 7 recent files to show; that
    // number has to arrive in the list of recent files.
    w.hooks.OptionsAccepted = true;
    w.hooks.OptionsVisibleLastOpened = 7;
    // Reaches the same options dialog as command 119, but once it is accepted the public fields
    // are opened as well.
    w.design().ExecuteCommand(QStringLiteral("btnTextFileDescriptor"), 117);
    EXPECT_EQ(QStringList({"showOptions", "OpenPublicFields"}), w.hooks.Calls);
    EXPECT_EQ(7, w.form->RecentFiles().VisibleCount());
    EXPECT_TRUE(w.view.Calls.contains(QStringLiteral("Refresh")));

    w.hooks.Calls.clear();
    w.design().ExecuteCommand(QStringLiteral("btnAddPrinter"), 121);
    w.design().ExecuteCommand(QStringLiteral("btnAbout"), 190);
    EXPECT_EQ(QStringList({"showPrinterManager", "showAbout"}), w.hooks.Calls);
}

// Takes the login command through three stages: no rights library, a library with profile security
// off, and security on. Only the last may call the library.
TEST(GeneralCommands, LoginAndPasswordWithTheRightsLibrary) {
    TBaseWindow w;
    w.design().ExecuteCommand(QString(), 25); // no rights library: nothing to show
    TRightsGuard rights;
    w.design().ExecuteCommand(QString(), 25);
    EXPECT_TRUE(rights->Calls.isEmpty()) << "profile security off";
    rights->Active = true;
    w.design().ExecuteCommand(QString(), 25);
    w.design().ExecuteCommand(QString(), 26);
    // One entry for each command also shows that the two earlier logins left nothing behind.
    EXPECT_EQ(QStringList({"Connect 119", "ChangePwd 119"}), rights->Calls);
}

// Nothing of the help is installed beside the tests' program, and the desktop opens no page:
// each Help command says what it could not open and why, once.
TEST(GeneralCommands, HelpThatIsNotInstalledSaysSo) {
    TBaseWindow w;
    // An opener that always refuses makes every Help command take its failure path. The previous
    // one is kept and put back at the end, because the opener is shared by the whole process.
    const THelpOpener previous = setHelpOpener([](const QUrl&) { return false; });
    const QString help =
        "The help is not installed: " +
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/Vantu_UK");
    const struct {
        const char* Sender;
        uint16_t Id;
        QString Said;
    } cases[] = {
        {"btnContentsIndex", 186, help},
        {"btnWinSupport", 189, help},
        {"btnOnline", 187,
         "The page " + programState().ProductWebAddress +
             " cannot be opened: no program of the desktop opens it."},
        {"lblHttp", 187,
         "The page " + programState().ProductWebAddress +
             " cannot be opened: no program of the desktop opens it."},
        {"btnTechnicalSupport", 188,
         QStringLiteral("The page %1 cannot be opened: no program of the desktop opens it.")
             .arg(TechnicalSupportAddress)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sender);
        // Cleared for every case, so that the single message expected below belongs to this
        // command.
        recorder().clear();
        w.design().ExecuteCommand(QLatin1String(c.Sender), c.Id);
        EXPECT_EQ(recorder().texts(), QStringList{c.Said});
        // Stops the test unless there is exactly one record, since the next line reads the first
        // one by index.
        ASSERT_EQ(recorder().records().size(), 1u);
        EXPECT_EQ(recorder().records()[0].caption, "Help");
    }
    setHelpOpener(previous);
}

TEST(GeneralCommands, HelpAndWebAddresses) {
    TBaseWindow w;
    QStringList opened;
    // Captures the list by reference, so the previous opener must be back before this test
    // returns.
    const THelpOpener previous = setHelpOpener([&](const QUrl& url) {
        // Local pages are noted by file name only, which keeps the expected list independent of
        // the folder the program runs from.
        opened << (url.isLocalFile() ? url.fileName() : url.toString());
        return true;
    });
    // The address sits in the shared program state and is overwritten below, so it is kept here to
    // be restored.
    const QString product = programState().ProductWebAddress;
    w.design().ExecuteCommand(QStringLiteral("btnContentsIndex"), 186);
    w.design().ExecuteCommand(QStringLiteral("btnOnline"), 187);
    w.design().ExecuteCommand(QStringLiteral("lblHttp"), 187);
    w.design().ExecuteCommand(QStringLiteral("btnTechnicalSupport"), 188);
    w.design().ExecuteCommand(QStringLiteral("btnWinSupport"), 189);
    // Addresses from a branding file open only when they are web or mail addresses; another
    // is said, not opened.
    recorder().clear();
    // Four of these must be refused, each with one message. The mailto address must open, which
    // shows that web addresses are not the only ones let through.
    for (const char* address : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)",
                                "smb://server/share", "mailto:labels@morvi.example"}) {
        programState().ProductWebAddress = QLatin1String(address);
        w.design().ExecuteCommand(QStringLiteral("btnOnline"), 187);
    }
    programState().ProductWebAddress = product;
    EXPECT_EQ(recorder().texts(),
              QStringList({"\"file:///etc/passwd\" is not a web address: it is not opened.",
                           "\"/usr/bin/xterm\" is not a web address: it is not opened.",
                           "\"javascript:alert(1)\" is not a web address: it is not opened.",
                           "\"smb://server/share\" is not a web address: it is not opened."}));
    setHelpOpener(previous);
    // In order of the commands: the contents page, the product address from the button and from
    // the label, the support address and the last help page. Of the five addresses tried
    // afterwards, only the mail address follows.
    EXPECT_EQ(QStringList({"hs100.htm", product, product, TechnicalSupportAddress, "hs5910.htm",
                           "mailto:labels@morvi.example"}),
              opened);
}
