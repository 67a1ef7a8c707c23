// The main window on the offscreen platform, driven as a user would.
#include "ShellTestEnv.h"

#include "common/VantuInterface.h"
#include "common/zInit.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "common/zWorkDatabase.h"
#include "platform/testing/Files.h"
#include "platform/testing/FormFit.h"
#include "vantu/shell/MBarView.h"
#include "vantu/shell/MBegin_Dg.h"
#include "vantu/shell/MCustomizeBars_Dg.h"
#include "vantu/shell/MProgramHooks.h"
#include "vantu/shell/MSideBar.h"
#include "vantu/shell/MStatusBar.h"
#include "vantu/shell/Main.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::shell;
using namespace vantu::shell::testing;

namespace {

// The main window, up and active on fresh settings, together with the hooks and the command log
// that were handed to it. The order of the members matters: form is declared last and so destroyed
// first, while hooks and commands still exist.
struct TShownWindow {
    TRecordingHooks hooks;
    TCommandLog commands;
    std::unique_ptr<TVantuMainForm> form;
    // With recording, the mediators come from recordingMediators(commands) and a test can compare
    // what arrived in commands.Log. Without it the form gets createBaseMediator, and commands is
    // not connected to anything, so such a test has to check the widgets and the model instead.
    explicit TShownWindow(bool recording = true) {
        // Comes before the form is built, so that whatever the form reads during its construction
        // is already fresh.
        freshSettings();
        form = std::make_unique<TVantuMainForm>(
            hooks, QStringList(), recording ? recordingMediators(commands) : createBaseMediator);
        form->show();
        form->activateWindow();
        // Key clicks reach window shortcuts and focused widgets only while the window is active.
        // The result of the wait is dropped, so a timeout shows up later as a failed expectation
        // and not here.
        QApplication::setActiveWindow(form.get());
        (void)QTest::qWaitForWindowActive(form.get());
        // Drops what was logged while the window came up. The tests compare the whole log with an
        // exact list, so one leftover entry would fail them.
        commands.Log.clear();
    }
    TMainFormModel& model() { return form->model(); }
    QAction* action(const char* name) { return form->barView().action(QLatin1String(name)); }
    // The titles of the menu's entries as the user sees them when it opens.
    QStringList entries(const char* menu) {
        QMenu* m = form->barView().menu(QLatin1String(menu));
        // Raises the signal an opening menu sends, so that slots connected to it bring the entries
        // up to date without a popup being opened.
        emit m->aboutToShow();
        // Separators and hidden actions are left out and the mnemonic marks removed, so "&File" is
        // reported as "File".
        QStringList texts;
        for (QAction* a : m->actions())
            if (!a->isSeparator() && a->isVisible())
                texts << a->text().remove(u'&');
        return texts;
    }
};

QStringList visibleMenuTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* a : bar->actions())
        if (a->isVisible())
            titles << a->text().remove(u'&');
    return titles;
}

} // namespace

TEST(MainWindow, LooksLikeTheProgram) {
    TShownWindow w(false);
    // Leaves a maximised state, if there is one, before the fixed geometry is set. The picture
    // taken further down then has the same size on each run.
    w.form->showNormal();
    w.form->setGeometry(0, 0, 1280, 860);
    QApplication::processEvents();
    EXPECT_EQ(QStringLiteral("VantuMainForm"), w.form->objectName());
    EXPECT_EQ(QStringLiteral("Vantu"), w.form->windowTitle());
    EXPECT_EQ(QStringList({"File", "Edit", "View", "Insert", "Format", "Disposition", "Tools",
                           "Action", "Window", "Help"}),
              visibleMenuTitles(w.form->menuBar()));
    // Indexed by the bar constant itself. A bar added before BarCount needs its entry here too, or
    // the loop reads past the end of the array.
    const bool shown[] = {false, true, true, true, false, false, false};
    for (int32_t bar = StandardBar; bar < BarCount; ++bar)
        EXPECT_EQ(shown[bar], w.form->barView().toolBar(bar)->isVisible()) << bar;
    EXPECT_EQ(Qt::LeftToolBarArea, w.form->toolBarArea(w.form->barView().toolBar(ToolsBar)));
    EXPECT_EQ(6, w.form->sideBar().list()->count());
    EXPECT_EQ(modDesign, w.form->sideBar().selected());
    EXPECT_TRUE(w.form->bannerPanel().isVisible());
    EXPECT_TRUE(w.form->clientArea().isVisible());
    EXPECT_FALSE(w.form->findChild<QWidget*>(QStringLiteral("PnlForm"))->isVisible());
    EXPECT_TRUE(w.form->statusLineWidget().isVisible());
    // The links are a module's own: this build's module shows none, one shown goes with the
    // next module switch.
    const auto link = [&](const char* name) {
        // Looks the label up by object name on each call and so sees its current state.
        // isVisible() also needs the label's parents to be shown: a hidden banner would make this
        // false for a link that is switched on.
        return w.form->findChild<QLabel*>(QLatin1String(name))->isVisible();
    };
    for (const char* name : {"pnDatabase", "pnVariable", "pnText"})
        EXPECT_FALSE(link(name)) << name;
    w.model().Banner().ShowLink(QStringLiteral("pnVariable"), true);
    EXPECT_TRUE(link("pnVariable"));
    EXPECT_FALSE(link("pnText"));
    // modDesign is already the selected module at this point, so even a switch to the same module
    // takes the link away.
    w.model().SwitchModule(modDesign);
    EXPECT_FALSE(link("pnVariable"));

    const QImage picture = w.form->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    picture.save(picturesDir() + QStringLiteral("/MainWindow.png"));
    // The client area shows its own grey under the banner.
    const QPoint inside = w.form->clientArea().mapTo(w.form.get(), QPoint(200, 200));
    // mapTo counts in logical pixels and pixelColor in image pixels. The two agree at a device
    // pixel ratio of 1; at another ratio the position would have to be scaled first.
    EXPECT_EQ(QColor(0x8a, 0x94, 0xa6), picture.pixelColor(inside));
}

TEST(MainWindow, MenusShowWhatTheModuleStateLeavesVisible) {
    TShownWindow w;
    EXPECT_EQ(QStringList({"Contents and Index", "Vantu on the Web", "Technical Support",
                           "Printer Help", "About..."}),
              w.entries("siHelp"));
    // Both changes are made in the model only and then read back from the widgets: one item inside
    // a menu, and siEdit, which is a whole menu of the menu bar.
    w.model().item(QStringLiteral("btnTechnicalSupport")).SetVisible(false);
    w.model().item(QStringLiteral("siEdit")).SetVisible(false);
    EXPECT_EQ(QStringList({"Contents and Index", "Vantu on the Web", "Printer Help", "About..."}),
              w.entries("siHelp"));
    EXPECT_FALSE(visibleMenuTitles(w.form->menuBar()).contains(QStringLiteral("Edit")));

    // The recent documents are entries of the File menu; one of them reopens its document.
    w.model().RecentFiles().AddFile(QStringLiteral("/labels/Old.dct"));
    w.model().RecentFiles().AddFile(QStringLiteral("/labels/New.dct"));
    const QStringList file = w.entries("siFile");
    EXPECT_TRUE(file.contains(QStringLiteral("/labels/New.dct")));
    w.commands.Log.clear();
    for (QAction* a : w.form->barView().menu(QStringLiteral("siFile"))->actions())
        if (a->text() == QLatin1String("/labels/Old.dct"))
            a->trigger();
    EXPECT_EQ(QStringList({"m0 14 liReOpenList"}), w.commands.Log);
    // New.dct was added last and so stands at index 0, which leaves Old.dct at index 1. The
    // command itself only names the list; the index in the model tells which entry was chosen.
    EXPECT_EQ(1, w.model().item(QStringLiteral("liReOpenList")).ItemIndex());
}

// Takes three routes to a command: the action triggered directly, a shortcut typed into the
// window, and a mouse click on the button the toolbar made for its action. All three have to end
// in the same kind of log entry.
TEST(MainWindow, ToolbarButtonsAndShortcutsSendTheirCommands) {
    TShownWindow w;
    w.action("btnOpen")->trigger();
    QTest::keyClick(w.form.get(), Qt::Key_N, Qt::ControlModifier);
    QTest::mouseClick(w.form->barView().toolBar(StandardBar)->widgetForAction(w.action("btnSave")),
                      Qt::LeftButton);
    // An entry gives the module, the command number and the name of the sender: "m0 11 btnNew" is
    // command 11, sent to module 0 by btnNew, here through Ctrl+N.
    EXPECT_EQ(QStringList({"m0 13 btnOpen", "m0 11 btnNew", "m0 17 btnSave"}), w.commands.Log);

    // A toggle button keeps its down state in the model.
    w.action("btnBold")->trigger();
    EXPECT_TRUE(w.model().item(QStringLiteral("btnBold")).Down());
    EXPECT_TRUE(w.action("btnBold")->isChecked());

    // A hidden item cannot be reached by its shortcut.
    w.commands.Log.clear();
    // The same keys logged btnNew above, so an empty log below is the effect of hiding the item
    // and not of a shortcut that never worked.
    w.model().item(QStringLiteral("btnNew")).SetVisible(false);
    QTest::keyClick(w.form.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(w.commands.Log.isEmpty());
}

// Visibility is checked in both directions: from the menu entry to the bar, and from the bar back
// to the model and the entry's check mark.
TEST(MainWindow, TheToolbarsMenuShowsAndHidesTheBars) {
    TShownWindow w(false);
    QToolBar* formatting = w.form->barView().toolBar(FormattingBar);
    ASSERT_TRUE(formatting->isVisible());
    EXPECT_TRUE(w.action("btnFormattingBar")->isChecked());
    w.action("btnFormattingBar")->trigger();
    EXPECT_FALSE(formatting->isVisible());
    EXPECT_FALSE(w.action("btnFormattingBar")->isChecked());
    // Hidden by the user on the bar itself: the menu follows.
    w.action("btnFormattingBar")->trigger();
    // The trigger just above has brought the bar back, so hide() is a real change. It acts on the
    // widget and bypasses the action, which means the model and the check mark must learn of it
    // from the bar.
    formatting->hide();
    EXPECT_FALSE(w.model().bars().Bar(FormattingBar).Visible());
    EXPECT_FALSE(w.action("btnFormattingBar")->isChecked());
}

TEST(MainWindow, AComboSendsItsCommandAfterItsListClosed) {
    TShownWindow w;
    auto* zoom = dynamic_cast<TBarCombo*>(w.form->barView().control(QStringLiteral("cbZoom")));
    ASSERT_NE(nullptr, zoom);
    ASSERT_EQ(QStringLiteral("100 %"), zoom->currentText());
    zoom->setFocus();
    // The list has not been opened yet, so a change made with the arrow key must not send a
    // command.
    QTest::keyClick(zoom->lineEdit(), Qt::Key_Down);
    EXPECT_TRUE(w.commands.Log.isEmpty()) << "locked since the creation";

    // Opening and closing the list is what unlocks the combo. The two key presses that follow
    // leave a single log entry between them.
    zoom->showPopup();
    zoom->hidePopup();
    QTest::keyClick(zoom->lineEdit(), Qt::Key_Down);
    QTest::keyClick(zoom->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(QStringList({"m0 46 cbZoom"}), w.commands.Log) << "once";
    EXPECT_EQ(zoom->currentText(), w.model().item(QStringLiteral("cbZoom")).Text());

    // Typing in the font size unlocks it; Enter sends the size.
    auto* size = dynamic_cast<TBarCombo*>(w.form->barView().control(QStringLiteral("cbFontSize")));
    size->setFocus();
    // Selects the present size so that the typed digits replace it; otherwise they would be
    // inserted into the old text and the size sent would not be 14.
    size->lineEdit()->selectAll();
    QTest::keyClicks(size, "14");
    QTest::keyClick(size, Qt::Key_Return);
    EXPECT_EQ(QStringList({"m0 46 cbZoom", "m0 194 cbFontSize"}), w.commands.Log);
    EXPECT_EQ(QStringLiteral("14"), w.model().item(QStringLiteral("cbFontSize")).Text());
}

TEST(MainWindow, TheSideBarSwitchesModules) {
    TShownWindow w;
    QListWidget* list = w.form->sideBar().list();
    // Finds the row by the module number stored under Qt::UserRole, so the order of the rows does
    // not matter. The click goes to the viewport because visualItemRect() is in viewport
    // coordinates. A module without a row gets no click at all.
    auto clickModule = [&](int module) {
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == module)
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(row)).center());
    };
    clickModule(modPrint);
    // The order counts: the old module is deactivated before the new one is activated.
    EXPECT_EQ(QStringList({"deactivate m0", "activate m1"}), w.commands.Log);
    EXPECT_EQ(modPrint, w.model().CurrentModule());
    w.commands.Log.clear();
    w.form->setSideItemEnabled(modFormulary, false);
    clickModule(modFormulary);
    EXPECT_TRUE(w.commands.Log.isEmpty());
    EXPECT_FALSE(w.form->sideBar().isItemEnabled(modFormulary));
}

TEST(MainWindow, TheStatusLineDrawsItsPanelsAndOffersTheEanSwitch) {
    TShownWindow w(false);
    w.model().ShowDesignStatus(
        {"", "", "10.0 ; 20.0", "30.0 x 40.0", "100 x 50 mm", "", "*", "EAN-13"});
    TStatusLineWidget& line = w.form->statusLineWidget();
    line.resize(900, line.height());
    const QImage image = line.grab().toImage();
    image.save(picturesDir() + QStringLiteral("/StatusLine.png"));
    // Panel 0 starts with its image (drawn at 2, 1), a panel without image with its text.
    const QRect first = line.panelRect(0);
    // Scans 16 columns from first.left() + 3, without the outer three rows at top and bottom, and
    // stops at the first pixel that differs from the window colour. One such pixel is enough, as
    // the text of panel 0 is empty.
    bool drawn = false;
    for (int x = first.left() + 3; x < first.left() + 19 && !drawn; ++x)
        for (int y = 3; y < line.height() - 3 && !drawn; ++y)
            drawn = image.pixelColor(x, y) != line.palette().color(QPalette::Window);
    EXPECT_TRUE(drawn);

    // Set before the menu opens, so that the check mark has a known state and the trigger below
    // can only switch the warning off.
    SetEanWarning(true);
    QTest::mouseClick(&line, Qt::RightButton, {}, line.panelRect(5).center());
    // The menu may appear only after further events have run, hence the wait of up to five
    // seconds. It is an ASSERT because the lines below use the menu's first action.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.form->eanMenu().isVisible(); }, 5000));
    QAction* check = w.form->eanMenu().actions().first();
    EXPECT_TRUE(check->isChecked());
    check->trigger();
    EXPECT_FALSE(GetEanWarning());
    // trigger() runs the action without a click in the menu, so the popup would stay open if it
    // were not closed here.
    w.form->eanMenu().hide();
}

TEST(MainWindow, DroppedAndForwardedFilesOpen) {
    TShownWindow w;
    const QString file = dataRoot() + QStringLiteral("/drop/Dropped.dct");
    vantu::testing::writeFile(file, "x");
    QMimeData data;
    // The drag and drop events keep only a pointer to the mime data, so data has to be declared
    // before them and outlive them.
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(w.form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(w.form.get(), &drop);
    EXPECT_EQ(QStringList({"m0 13 btnOpen"}), w.commands.Log);

    w.commands.Log.clear();
    // postEvent takes ownership of the event, which must therefore come from new and not be
    // deleted here. The events passed to sendEvent above stay with the caller and can live on the
    // stack.
    QCoreApplication::postEvent(w.form.get(), new TOpenFileEvent(file));
    QApplication::processEvents();
    EXPECT_EQ(QStringList({"m0 13 btnOpen"}), w.commands.Log);
    // One file came from the drop and one from the posted event. Logging btnOpen does not take a
    // file from the queue, so both are still pending.
    EXPECT_EQ(2, w.model().PendingOpenCount());

    QCoreApplication::postEvent(w.form.get(), new TPrivateMessageEvent(PrivateMessageBadFormat));
    QApplication::processEvents();
    EXPECT_EQ(QStringList({"Error : Bad format media."}), recorder().texts());
}

TEST(MainWindow, F1AnywhereInTheWindowAsksTheModulesHelp) {
    TShownWindow w(false);
    QStringList pages;
    // The opener is replaced for the whole program and the lambda refers to the local pages. The
    // previous one is therefore put back before the test ends, or a later help request would write
    // to a list that no longer exists.
    const THelpOpener previous = setHelpOpener([&](const QUrl& url) {
        pages << url.fileName();
        return true;
    });
    QWidget* combo = w.form->barView().control(QStringLiteral("cfFontName"));
    // The key goes to a combo inside a toolbar and not to the form, to show that the focused
    // control does not keep F1 to itself.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_F1);
    setHelpOpener(previous);
    EXPECT_EQ(QStringList({"hs100.htm"}), pages);
}

TEST(MainWindow, ClosingAsksTheModulesAndMayBeRefused) {
    TShownWindow w;
    // Refuses while the command is being handled: the design module answers command 16 by setting
    // the result to false, and close() then returns false.
    w.commands.OnCommand = [&](int module, uint16_t id) {
        if (module == modDesign && id == 16)
            w.model().setCloseAllResult(false);
    };
    EXPECT_FALSE(w.form->close());
    EXPECT_TRUE(w.form->isVisible());
    // After the refusal by m0 the command is not sent on to m4, which is asked only in the second
    // round below.
    EXPECT_EQ(QStringList({"m0 16 VantuMainForm"}), w.commands.Log);
    w.commands.OnCommand = nullptr;
    w.commands.Log.clear();
    // Without the callback nobody refuses. The false result of the first attempt must not carry
    // over, or the window could never be closed afterwards.
    EXPECT_TRUE(w.form->close());
    EXPECT_EQ(QStringList({"m0 16 VantuMainForm", "m4 16 VantuMainForm"}), w.commands.Log);
    EXPECT_TRUE(w.model().Closing());
}

TEST(MainWindow, TheCustomisingDialogListsAndSwitchesTheBars) {
    TShownWindow w(false);
    // Has to be queued before the trigger below: the trigger opens a modal dialog and returns only
    // when it is closed, so this code runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<TCustomizeBarsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog);
        QListWidget* bars = dialog->bars();
        EXPECT_EQ(6, bars->count());
        dialog->grab().save(picturesDir() + QStringLiteral("/customizeBars.png"));
        // The rows start at 0 and leave out bar number 0, so a bar's row is its constant less one.
        bars->item(FormularyBar - 1)->setCheckState(Qt::Checked);
        bars->item(StandardBar - 1)->setCheckState(Qt::Unchecked);
        dialog->accept();
    });
    w.action("btnCustomizeBar")->trigger();
    EXPECT_TRUE(w.form->barView().toolBar(FormularyBar)->isVisible());
    EXPECT_FALSE(w.form->barView().toolBar(StandardBar)->isVisible());
    EXPECT_TRUE(w.action("btnFormularyBar")->isChecked());
    EXPECT_FALSE(w.action("btnStandardBar")->isChecked());
}

TEST(Splash, ShowsTheStepUnderWay) {
    TMBeginDlg splash;
    splash.show();
    splash.NextStep();
    splash.AdvanceProgress();
    EXPECT_EQ(257, splash.width());
    EXPECT_EQ(QStringLiteral("Registring DLLs...."), splash.processLabel()->text());
    EXPECT_EQ(QColor(Qt::white), splash.processLabel()->palette().color(QPalette::WindowText));
    const QImage picture = splash.grab().toImage();
    picture.save(picturesDir() + QStringLiteral("/Splash.png"));
    EXPECT_EQ(QColor(Qt::black), picture.pixelColor(250, picture.height() - 3));
}

TEST(LargerFont, TheWindowsStayWhole) {
    // Must exist before the windows, so that they are built and laid out with the larger font.
    // Declared first, it is also destroyed last.
    vantu::testing::ScopedFontScale larger(1.25);
    TMBeginDlg splash;
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // texts that were cut.
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(splash));
    TShownWindow w(false);
    w.form->showNormal();
    w.form->setGeometry(0, 0, 1280, 860);
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(w.form->bannerPanel()));
    TCustomizeBarsDlg dialog(w.model(), w.form.get());
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(dialog));
}

TEST(Branding, IconSplashAndTitleComeFromTheBrandingFolder) {
    freshSettings();
    const QString oem = dataRoot() + QStringLiteral("/System/Oem/");
    QDir().mkpath(oem);
    QImage icon(32, 32, QImage::Format_ARGB32);
    // One flat colour for each image, and a different one for icon and splash, so that a single
    // pixel tells which picture was used. ICO and BMP keep the colours exact.
    icon.fill(QColor(0x10, 0x80, 0x30));
    ASSERT_TRUE(icon.save(oem + QStringLiteral("Icon.ico"), "ICO"));
    QImage splash(257, 400, QImage::Format_RGB32);
    splash.fill(QColor(0xc0, 0x20, 0x20));
    ASSERT_TRUE(splash.save(oem + QStringLiteral("Splash.bmp"), "BMP"));
    vantu::testing::writeFile(oem + QStringLiteral("Oem.ini"),
                              "[ABOUT]\r\nProductname=Etiketta\r\n");
    GeneralInit(); // names the product of this test's program state
    {
        // The inner block destroys the dialog and the form before the branding folder is removed.
        TMBeginDlg dialog;
        dialog.show();
        EXPECT_EQ(QColor(0xc0, 0x20, 0x20), dialog.grab().toImage().pixelColor(100, 100));
        TRecordingHooks hooks;
        TVantuMainForm form(hooks, {});
        EXPECT_EQ(QStringLiteral("Etiketta"), form.windowTitle());
        EXPECT_EQ(QColor(0x10, 0x80, 0x30),
                  form.windowIcon().pixmap(32, 32).toImage().pixelColor(16, 16));
    }
    // Takes the branding away again, so that later tests do not find its icon, splash and product
    // name.
    QDir(dataRoot() + QStringLiteral("/System")).removeRecursively();
}

TEST(ProgramHooks, WorkDatabasesAndTheGeneralCommandsDialogs) {
    freshSettings();
    QWidget* window = nullptr;
    // The form needs the hooks to be constructed, and the hooks need the form as parent for their
    // dialogs. The callback resolves this: it reads window when it is called, which is null until
    // the form exists.
    TProgramHooks hooks([&] { return window; });
    int steps = 0;
    hooks.CreateWorkDatabases([&] { ++steps; });
    for (const char* alias : {WorkAliasSid, WorkAliasIAS, WorkAliasIPA})
        EXPECT_TRUE(QFileInfo(WorkDatabaseFile(QLatin1String(alias))).isFile()) << alias;
    EXPECT_GT(steps, 0);

    // The Options, printer and About commands open the dialogs over the main window.
    TVantuMainForm form(hooks, {});
    window = &form;
    TPrinterVar holder;
    // The program state points to a local object for the time of the dialogs. The old pointer has
    // to be restored before holder goes out of scope.
    TPrinterVar* previous = std::exchange(programState().PrinterVar, &holder);
    QStringList opened;
    for (const char* item : {"btnOption", "btnAddPrinter", "btnAbout"}) {
        // Queued before each trigger, since the trigger blocks until the modal dialog closes. The
        // names are collected in the order of the items and compared after the loop.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(nullptr, dialog);
            opened << dialog->objectName();
            EXPECT_EQ(&form, dialog->parentWidget());
            dialog->close();
        });
        form.barView().action(item)->trigger();
    }
    programState().PrinterVar = previous;
    EXPECT_EQ(QStringList({"OptionIcon_DG", "PrinterMg_Dg", "MAboutDlg"}), opened);

    hooks.RemoveWorkDatabases();
    EXPECT_FALSE(QFileInfo::exists(WorkDatabaseFolder(QLatin1String(WorkAliasSid))));
}
