// The data-source explorer in the program's main window, offscreen: the side bar opens it,
// "Keyboard" (id 154) from the main window's bar makes a variable that the tree then shows
// focused under "Variables"; the pop-up menu of a right click, the import dialog keeping a bad
// file open, the add-topic dialog kept open by a store that refuses the topic, the window
// staying whole with a larger font. Pictures land in the pictures folder.
#include "DataSourceTestEnv.h"

#include "common/DynamicIntFactory.h"
#include "common/ProgramState.h"
#include "common/controls/ChronicleCombo.h"
#include "common/zVntIniFile.h"
#include "data/IData_IT.h"
#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "platform/testing/Files.h"
#include "platform/testing/FormFit.h"
#include "vantu/modules/datasource/MDataSource_Dg.h"
#include "vantu/modules/datasource/MPhraseLibrary.h"
#include "vantu/shell/Main.h"

#include "accesscontrol/IRights_IT.h"
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <tuple>

using namespace vantu;
using namespace vantu::datasource_testing;
using namespace vantu::shell;
using namespace vantu::shell::testing;

namespace {

std::unique_ptr<TIhmMediator_Ge> programMediators(int Module, TMainFormModel& Form) {
    if (Module == modDataSource)
        if (auto mediator = createDataSourceMediator(Form))
            return mediator;
    return createBaseMediator(Module, Form);
}

// Runs Answer on the modal dialog that opens next, once it is up (the plug-in loads first).
void onModal(std::function<void(QWidget*)> Answer) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, Answer, ticks = 0]() mutable {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr && ++ticks < 2000)
            return;
        timer->stop();
        timer->deleteLater();
        if (dialog != nullptr)
            Answer(dialog);
    });
    timer->start();
}

struct TWindow : TDsFixture {
    TRecordingHooks hooks;
    std::unique_ptr<TVantuMainForm> form;
    TWindow() {
        explorer.reset(); // the window makes the program's own
        fillCatalogue();
        fillTopics();
        open();
    }
    void open() {
        form = std::make_unique<TVantuMainForm>(hooks, QStringList(), programMediators);
        form->resize(1000, 640);
        form->show();
        (void)QTest::qWaitForWindowExposed(form.get());
    }
    ~TWindow() {
        form.reset();
        FinalizeDynamicIntFactory();
    }
    TzcDatasourceDlg& window() { return *form->formPanel().findChild<TzcDatasourceDlg*>(); }
    TDataSourceExplorer& model() { return *DataSourceExplorer(); }
    QStringList rows() {
        QStringList r;
        for (QTreeWidgetItemIterator it(&window().tree()); *it != nullptr; ++it) {
            int depth = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p != nullptr; p = p->parent())
                ++depth;
            r << QString(depth * 2, u' ') + (*it)->text(0);
        }
        return r;
    }
    void shot(const char* Name) {
        form->grab().save(QDir(picturesDir()).filePath(QString::fromLatin1(Name)));
    }
};

TEST(DataSourceWindow, SideBarNewVariableFocusedUnderVariables) {
    TWindow w;
    ASSERT_NE(w.form->formPanel().findChild<TzcDatasourceDlg*>(), nullptr);
    EXPECT_FALSE(w.window().isVisible());
    // The designer's facade reaches the module.
    ASSERT_TRUE(vantu::modules::dataFacadeMaker());

    w.form->model().SideBarItemClick(modDataSource);
    EXPECT_EQ(w.form->model().CurrentModule(), modDataSource);
    EXPECT_TRUE(w.window().isVisible());
    EXPECT_EQ(w.rows(),
              QStringList({"Data sources",    "  Databases",    "    Alpha",      "      Filters",
                           "        All",     "        recent", "      Queries",  "        Cheap",
                           "          Price", "      Tables",   "        Parts",  "          Label",
                           "          Qty",   "          Ref",  "    beta",       "      Filters",
                           "      Queries",   "      Tables",   "        Orders", "          Num",
                           "  Text Library",  "    Alone",      "    Top",        "      Sub",
                           "  Variables",     "    Counter",    "    Lot",        "    Made",
                           "    Total"}));
    w.shot("datasource-module.png");

    w.data->NewName = "Batch";
    calls().clear();
    w.form->model().itemClick("btnStandard");
    EXPECT_EQ(calls(), QStringList({"CreateField 23"}));
    QTreeWidgetItem* current = w.window().tree().currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(0), "Batch");
    EXPECT_EQ(current->parent()->text(0), "Variables");
    EXPECT_TRUE(current->parent()->isExpanded());
    EXPECT_TRUE(w.form->model().item("btnDelete").Enabled());
    w.shot("datasource-module-new-variable.png");

    // Leaving the module hides the window.
    w.form->model().SideBarItemClick(modDesign);
    EXPECT_FALSE(w.window().isVisible());
}

// "Keyboard" (id 154) through the variable data library itself: its free-input dialog names
// the variable, the library writes it to the catalogue, the tree shows it under "Variables".
TEST(DataSourceWindow, NewVariableThroughTheDataLibrarysDialog) {
    TWindow w;
    const QString library = programDir() + "/Data.so";
    ASSERT_EQ(RegisterComServer(library), S_OK);
    programState().DataIntf = InterfaceCast<IData_IT>(CreateComObject(CLASS_Data));
    ASSERT_TRUE(programState().DataIntf);
    w.form->model().SideBarItemClick(modDataSource);
    std::string title;
    onModal([&](QWidget* dialog) {
        title = dialog->windowTitle().toStdString();
        auto* name = dialog->findChild<QLineEdit*>("edName");
        auto* ok = dialog->findChild<QPushButton*>("btOk");
        if (name == nullptr || ok == nullptr) {
            dialog->close();
            return;
        }
        name->setText("Batch");
        ok->click();
    });
    w.form->model().itemClick("btnStandard");
    EXPECT_EQ(title, "\"Free input\" properties");
    EXPECT_EQ(sid("SELECT Type FROM LstCommonField WHERE Name = 'Batch'"), "Standard");
    QTreeWidgetItem* current = w.window().tree().currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(0), "Batch");
    ASSERT_NE(current->parent(), nullptr);
    EXPECT_EQ(current->parent()->text(0), "Variables");
    w.shot("datasource-data-library-variable.png");
    programState().DataIntf = nullptr;
    UnregisterComServer(library);
}

TEST(DataSourceWindow, RightClickMenuRunsItsItem) {
    TWindow w;
    w.form->model().SideBarItemClick(modDataSource);
    w.model().RebuildAndFocus("Alpha", ctSource);
    QTreeWidget& tree = w.window().tree();
    QTreeWidgetItem* item = w.window().itemOf(w.model().Tree.Focused());
    ASSERT_NE(item, nullptr);
    const QPoint at = tree.visualItemRect(item).center();
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, at);
    QMenu* menu = w.window().popupMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "pmTablestore");
    QAction* modify = menu->findChild<QAction*>("miModifypmTablestore");
    ASSERT_NE(modify, nullptr);
    w.shot("datasource-menu.png");
    calls().clear();
    modify->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls(), QStringList({"UpdateRef 0 [SourceName=Alpha]"}));
    menu->close();
}

// A drag of the field "Ref" through the tree's own gesture, however it ends: the field keeps
// its own menu (none), and the Variables folder its own, with no scope items of the drag.
TEST(DataSourceWindow, AfterADragTheFieldAndTheFolderKeepTheirOwnMenus) {
    const auto names = [](const QMenu& Menu) {
        QStringList found;
        for (const QAction* action : Menu.actions())
            found << action->objectName();
        return found;
    };
    const QStringList folderMenu{"miNewpmDATA", "miVariableWizardpmDATA"};
    const QStringList scopeMenu{"miPrivate", "miPublic"};
    enum TEnd { NoDrop, DropThenDismiss, DropThenEscape };
    const struct {
        const char* Name;
        TEnd End;
        bool OnVariables; // dropped on the folder, else back on the field
    } cases[] = {{"no drop", NoDrop, false},
                 {"drop on Variables, menu dismissed", DropThenDismiss, true},
                 {"drop on Variables, Esc", DropThenEscape, true},
                 {"drop back on the field, Esc", DropThenEscape, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TWindow w;
        w.form->model().SideBarItemClick(modDataSource);
        w.model().RebuildAndFocus("Ref", ctField);
        w.model().RebuildAndFocus("Variables", ctVariables);
        TDsNode* ref = nullptr;
        TDsNode* variables = nullptr;
        w.model().Tree.ForEach([&](TDsNode& n) {
            if (n.Caption == "Ref" && n.Kind() == ctField)
                ref = &n;
            if (n.Kind() == ctVariables)
                variables = &n;
        });
        ASSERT_TRUE(ref != nullptr && variables != nullptr);
        QTreeWidget& tree = w.window().tree();
        const auto centre = [&](const TDsNode* Node) {
            QTreeWidgetItem* item = w.window().itemOf(Node);
            return item != nullptr ? tree.visualItemRect(item).center() : QPoint();
        };
        // The right-click menu shown, by its items' names.
        const auto menuOf = [&](const TDsNode* Node) {
            if (QMenu* old = w.window().popupMenu())
                old->close();
            QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, centre(Node));
            QMenu* menu = w.window().popupMenu();
            QStringList shown;
            if (menu != nullptr && menu->isVisible()) {
                shown = names(*menu);
                menu->close();
            }
            return shown;
        };

        // Pressed on "Ref" and moved away: the tree starts its drag, which the offscreen
        // desktop ends at once, as a drop nowhere or Esc does.
        const QPoint from = centre(ref);
        ASSERT_FALSE(from.isNull());
        QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 2; ++step) {
            const QPoint to = from + QPoint(0, step * 2 * QApplication::startDragDistance());
            QMouseEvent move(QEvent::MouseMove, QPointF(to),
                             QPointF(tree.viewport()->mapToGlobal(to)), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(tree.viewport(), &move);
        }
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, from);
        ASSERT_EQ(w.model().DraggedNodes, std::vector<TDsNode*>{ref}) << "the drag started";
        EXPECT_FALSE(w.model().Dragging);

        if (c.End != NoDrop) {
            // the drop as the tree hands it on; the offscreen desktop delivers none itself
            const QPoint at = tree.viewport()->mapToGlobal(centre(c.OnVariables ? variables : ref));
            w.model().Drop(c.OnVariables ? variables : ref, at.x(), at.y());
            QMenu* scope = w.window().popupMenu();
            if (c.OnVariables) {
                ASSERT_TRUE(scope != nullptr && scope->isVisible());
                EXPECT_EQ(names(*scope), scopeMenu);
            } else {
                EXPECT_TRUE(scope == nullptr || !scope->isVisible()) << "a field takes no drop";
            }
            if (c.End == DropThenDismiss)
                scope->close();
            else
                QTest::keyClick(&tree, Qt::Key_Escape);
            // the folder's own menu is back before the scope menu is gone
            EXPECT_EQ(w.model().PopupFor(variables).Name, "pmDATA");
        }
        EXPECT_EQ(menuOf(ref), QStringList()) << "a field has no menu of its own";
        EXPECT_EQ(menuOf(variables), folderMenu);
    }
}

TEST(DataSourceWindow, ImportDialogNamesTheBadLineAndStaysOpen) {
    TWindow w;
    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.txt");
    const QString good = dir.filePath("good.csv");
    vantu::testing::writeFile(bad, "A;1\nB;2\n" + QByteArray(90, 'k') + ";3\n");
    vantu::testing::writeFile(good, "A;1\nB;2\n");
    TDlgTopic dialog(w.form.get());
    dialog.SetTopic(0);
    dialog.show();
    dialog.DirTopic->setEditText(good);
    // Neither the root nor no topic at all is a target.
    EXPECT_FALSE(dialog.OkButton->isEnabled());
    dialog.SetTopic(2);
    EXPECT_TRUE(dialog.OkButton->isEnabled());
    dialog.DirTopic->setEditText(bad);
    dialog.OkButton->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.ErrorText->text().startsWith("Line 3"))
        << dialog.ErrorText->text().toStdString();
    EXPECT_EQ(phrases("SELECT COUNT(*) FROM Topic_Line WHERE ID_TOPIC = 2"), "1");
    dialog.grab().save(QDir(picturesDir()).filePath("datasource-import.png"));
    dialog.DirTopic->setEditText(good);
    dialog.ImportMode->button(imReplaceAll)->click();
    dialog.OkButton->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(phrases("SELECT group_concat(ID_LINE) FROM Topic_Line WHERE ID_TOPIC = 2"), "A,B");
}

// The import reads a regular file of the bound at most: a larger one is refused with the reason
// and the dialog stays open, the topic unchanged. Any chosen file used to be read whole. A FIFO,
// which the dialog does not offer, the reading refuses as well instead of waiting on it.
TEST(DataSourceWindow, ImportDialogRefusesFilesItWouldNotReadWhole) {
    TWindow w;
    QTemporaryDir dir;
    const QString big = dir.filePath("big.txt");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("A;1\n");
        ASSERT_TRUE(file.resize(MaxImportFileBytes + 1)); // sparse: no disk taken
    }
    const QString before =
        phrases("SELECT group_concat(ID_LINE) FROM Topic_Line WHERE ID_TOPIC = 2");
    TDlgTopic dialog(w.form.get());
    dialog.SetTopic(2);
    dialog.show();
    dialog.DirTopic->setEditText(big);
    ASSERT_TRUE(dialog.OkButton->isEnabled());
    dialog.OkButton->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ErrorText->text(),
              QStringLiteral("%1 is larger than %2 bytes: it is not imported.")
                  .arg(big)
                  .arg(MaxImportFileBytes));
    EXPECT_EQ(phrases("SELECT group_concat(ID_LINE) FROM Topic_Line WHERE ID_TOPIC = 2"), before);

    const QString fifo = dir.filePath("fifo.txt");
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(fifo).constData(), 0600));
    TImportLines lines;
    QString error;
    EXPECT_FALSE(ReadImportFileAt(fifo, lines, error));
    EXPECT_EQ(error, QStringLiteral("%1 is no regular file: it is not imported.").arg(fifo));

    // A file within the bound is read.
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(4));
    }
    dialog.OkButton->click();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(DataSourceWindow, PhrasePageEditsTheLinesOfATopic) {
    TWindow w;
    w.form->model().SideBarItemClick(modDataSource);
    w.model().RebuildAndFocus("Sub", ctTopic);
    TszcCataloguePresDlg& page = w.window().phrasePage();
    ASSERT_TRUE(page.isVisible());
    EXPECT_EQ(page.CurrentTopic, 2);
    ASSERT_TRUE(page.EditPanel->isVisible());
    page.SelectCell(1, 2);
    EXPECT_EQ(page.Text->text(), "hello");
    page.Text->setText("bonjour");
    page.Validate();
    page.AddLine();
    page.SelectCell(2, 1);
    EXPECT_EQ(page.Text->text(), "Key1");
    // A key held by another line in another case is refused.
    page.Text->setText("k");
    page.Validate();
    EXPECT_EQ(page.Text->text(), "Key1");
    page.Text->setText("Second");
    page.Validate();
    page.SelectCell(1, 2);
    page.InsertLine();
    EXPECT_EQ(phrases("SELECT group_concat(num_in_topic || ID_LINE || COALESCE(TEXT, ''), ',') "
                      "FROM (SELECT * FROM Topic_Line WHERE ID_TOPIC = 2 ORDER BY num_in_topic)"),
              "1Key1,2Kbonjour,3Second");
    page.CopyAccessKey();
    EXPECT_EQ(QApplication::clipboard()->text(), "Top\\Sub\\Key1");
    w.shot("datasource-phrases.png");
    page.SelectCell(1, 2);
    page.DeleteLine();
    page.DeleteLine();
    page.DeleteLine();
    EXPECT_EQ(phrases("SELECT COUNT(*) FROM Topic_Line WHERE ID_TOPIC = 2"), "1");

    // Read only without the phrase library's use right.
    w.rights->Denied = {arDSPhrasebookUse};
    page.ShowTopic(2);
    EXPECT_FALSE(page.EditPanel->isVisible());
}

// The tree panel docked at the left, hidden by its cross, shown floating over the pages by the
// main window's info button (id 234) and gone again when the focus moves on, docked back.
TEST(DataSourceWindow, TreePanelDocksHidesAndFloats) {
    TWindow w;
    w.form->model().SideBarItemClick(modDataSource);
    w.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    TzcDatasourceDlg& window = w.window();
    QFrame& panel = window.treePanel();
    QSplitter& splitter = window.splitter();
    auto* info = w.form->findChild<QToolButton*>("btnSpInfoView");
    auto* cross = panel.findChild<QToolButton*>("imgCross");
    auto* bug = panel.findChild<QToolButton*>("imgBug");
    ASSERT_TRUE(info && cross && bug);
    const qint64 infoIcon = info->icon().cacheKey();
    const auto docked = [&] { return window.treePanelDocked() && splitter.indexOf(&panel) == 0; };
    ASSERT_TRUE(docked());
    EXPECT_TRUE(panel.isVisible());

    // Docked, the button hides and shows it in its place.
    info->click();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(docked());
    info->click();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(docked());
    EXPECT_TRUE(window.tree().hasFocus());

    cross->click();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(window.treePanelDocked());
    EXPECT_EQ(splitter.indexOf(&panel), -1);
    EXPECT_TRUE(bug->isVisibleTo(&panel));
    EXPECT_FALSE(cross->isVisibleTo(&panel));
    EXPECT_NE(info->icon().cacheKey(), infoIcon);

    info->click();
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.parentWidget(), &window);
    EXPECT_EQ(panel.geometry().topLeft(), splitter.geometry().topLeft());
    EXPECT_EQ(panel.height(), splitter.height());
    EXPECT_TRUE(window.tree().hasFocus());
    w.shot("datasource-floating-tree.png");
    // Its height follows the pages'.
    w.form->resize(1000, 760);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.height(), splitter.height());
    // The focus elsewhere in the window puts it away.
    window.homePage().links().first()->setFocus();
    EXPECT_FALSE(panel.isVisible());
    info->click();
    EXPECT_TRUE(panel.isVisible());

    bug->click();
    EXPECT_TRUE(docked());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(cross->isVisibleTo(&panel));
    EXPECT_EQ(info->icon().cacheKey(), infoIcon);
    // Docked, the focus elsewhere leaves it.
    window.homePage().links().first()->setFocus();
    EXPECT_TRUE(panel.isVisible());
}

// Home page links coloured under the mouse; the banner link clicked stays white after its
// command; a tree caption is its own hint.
TEST(DataSourceWindow, LinksShowWhereTheMouseIsAndWhichWasClicked) {
    TWindow w;
    w.form->model().SideBarItemClick(modDataSource);
    TzcDataSourcePresDlg& home = w.window().homePage();
    ASSERT_EQ(home.links().size(), 6);
    const auto colours = [&] {
        QStringList c;
        for (QPushButton* link : home.links())
            c << (link->palette().color(QPalette::ButtonText) == TzcDataSourcePresDlg::HoverColor()
                      ? "hover"
                      : "rest");
        return c;
    };
    const auto move = [](QWidget* Target) {
        QMouseEvent event(QEvent::MouseMove, QPointF(2, 2), Target->mapToGlobal(QPointF(2, 2)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Target, &event);
    };
    move(home.links().at(2));
    EXPECT_EQ(colours(), QStringList({"rest", "rest", "hover", "rest", "rest", "rest"}));
    move(home.links().at(4));
    EXPECT_EQ(colours(), QStringList({"rest", "rest", "rest", "rest", "hover", "rest"}));
    move(&home);
    EXPECT_EQ(colours(), QStringList(6, "rest"));

    auto* database = w.form->findChild<QLabel*>("pnDatabase");
    auto* text = w.form->findChild<QLabel*>("pnText");
    ASSERT_TRUE(database && text);
    move(w.form->findChild<QWidget*>("PanelBannerInside"));
    EXPECT_NE(database->palette().color(QPalette::WindowText), QColor(Qt::white));
    calls().clear();
    QTest::mouseClick(database, Qt::LeftButton);
    EXPECT_EQ(calls(), QStringList({"CreateRef 0 [] data"}));
    EXPECT_EQ(database->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_NE(text->palette().color(QPalette::WindowText), QColor(Qt::white));

    for (QTreeWidgetItemIterator it(&w.window().tree()); *it != nullptr; ++it)
        EXPECT_EQ((*it)->toolTip(0), (*it)->text(0));
}

// "Test your access key" opens the phrase library plug-in's own dialog, which resolves a
// typed key path from the same store.
TEST(DataSourceWindow, TestAccessKeyOpensThePluginDialog) {
    TWindow w;
    w.form->model().SideBarItemClick(modDataSource);
    w.model().RebuildAndFocus("Sub", ctTopic);
    TszcCataloguePresDlg& page = w.window().phrasePage();
    QStringList items;
    for (QAction* action : page.PopTLib1->actions())
        items << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(items, QStringList({"Copy", "Paste", "-", "Copy access key", "Test your access key",
                                  "-", "Insert", "Add", "-", "Delete", "Refresh"}));
    std::string title;
    QString result;
    bool parented = false;
    onModal([&](QWidget* dialog) {
        // Copies: the plug-in's own texts go with it when it is unloaded.
        title = dialog->objectName().toStdString();
        parented = dialog->parentWidget() == w.form.get();
        dialog->findChild<QLineEdit*>("EdPath")->setText("Top\\Sub\\K");
        dialog->findChild<QPushButton*>("BtnTest")->click();
        result = dialog->findChild<QPlainTextEdit*>("MemoResult")->toPlainText();
        dialog->findChild<QPushButton*>("BtnClose")->click();
    });
    page.PopTLib1->findChild<QAction*>("TestKey")->trigger();
    EXPECT_EQ(title, "TestAccessKey");
    EXPECT_TRUE(parented);
    EXPECT_EQ(result, "hello");
}

// Typing in the grid fills the edit box; Enter stores it, Tab past the last text adds a line,
// Insert inserts, Delete deletes but never the only line, F2 hands over to the box.
TEST(DataSourceWindow, PhraseGridKeys) {
    TWindow w;
    w.form->model().SideBarItemClick(modDataSource);
    w.model().RebuildAndFocus("Sub", ctTopic);
    TszcCataloguePresDlg& page = w.window().phrasePage();
    QTableView* grid = page.Grid;
    const auto lines = [] {
        return phrases("SELECT group_concat(num_in_topic || ':' || ID_LINE || ':' || "
                       "COALESCE(TEXT, ''), ',') FROM (SELECT * FROM Topic_Line WHERE ID_TOPIC = "
                       "2 ORDER BY num_in_topic)");
    };
    page.SelectCell(1, 2);
    QTest::keyClicks(grid, " ;,.!?x");
    EXPECT_EQ(page.Text->text(), "hello ;,.!?x");
    QTest::keyClick(grid, Qt::Key_Backspace);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(lines(), "1:K:hello ;,.!?");
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(lines(), "1:K:hello ;,.!?");
    // Tab on the key column moves on; on the last text it adds a line.
    page.SelectCell(1, 1);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(lines(), "1:K:hello ;,.!?");
    EXPECT_EQ(grid->currentIndex().column(), 2);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(lines(), "1:K:hello ;,.!?,2:Key1:");
    EXPECT_EQ(page.CurrentLine(), 2);
    // The arrows bring the cell they reach into the box.
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(page.Text->text(), "hello ;,.!?");
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(lines(), "1:K:hello ;,.!?,2:Key2:,3:Key1:");
    page.SelectCell(1, 2);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(lines(), "1:Key2:,2:Key1:");
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_TRUE(page.Text->hasFocus());
    EXPECT_EQ(page.Text->selectedText(), page.Text->text());

    // Read only: keys change nothing.
    w.rights->Denied = {arDSPhrasebookUse};
    page.ShowTopic(2);
    page.SelectCell(1, 2);
    const QString before = page.Text->text();
    QTest::keyClicks(grid, "zz");
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(page.Text->text(), before);
    EXPECT_EQ(lines(), "1:Key2:,2:Key1:");
}

// The phrase grid's column widths outlive the window, in the settings.
TEST(DataSourceWindow, PhraseColumnWidthsAreKept) {
    TWindow w;
    w.form->model().SideBarItemClick(modDataSource);
    w.model().RebuildAndFocus("Sub", ctTopic);
    QTableView* grid = w.window().phrasePage().Grid;
    grid->setColumnWidth(0, 33);
    grid->setColumnWidth(1, 77);
    const int text = grid->columnWidth(2);
    // The topic list in between does not count.
    w.window().phrasePage().ShowTopic(0);
    w.form.reset();
    EXPECT_EQ(GetNumberingColumn(), 33);
    EXPECT_EQ(GetIndexColumn(), 77);
    EXPECT_EQ(GetTextColumn(), text);

    w.open();
    w.form->model().SideBarItemClick(modDataSource);
    w.model().RebuildAndFocus("Sub", ctTopic);
    grid = w.window().phrasePage().Grid;
    EXPECT_EQ(grid->columnWidth(0), 33);
    EXPECT_EQ(grid->columnWidth(1), 77);
}

// The import dialog keeps the files picked with its browse button, in the program's settings.
TEST(DataSourceWindow, ImportDialogRemembersPickedFiles) {
    TWindow w;
    QTemporaryDir dir;
    const QString picked = dir.filePath("picked.txt");
    vantu::testing::writeFile(picked, "A;1\n");
    {
        TDlgTopic dialog(w.form.get());
        dialog.Browse->chooseFile = [&](const QString& Filter, const QString&) {
            EXPECT_TRUE(Filter.startsWith("Text files (*.txt)|*.TXT|"));
            return std::pair<bool, QString>(true, picked);
        };
        dialog.show();
        dialog.Browse->click();
        EXPECT_EQ(dialog.DirTopic->currentText(), picked);
        dialog.reject();
    }
    const QString ini = programState().ApplicationDir + "Vantu.ini";
    QProcess crudini;
    crudini.start("crudini", {"--get", ini, "ImportLib", "Item0"});
    ASSERT_TRUE(crudini.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(crudini.readAllStandardOutput()).trimmed(), picked);
    TDlgTopic again(w.form.get());
    again.show();
    EXPECT_GE(again.DirTopic->findText(picked), 0);
}

// A topic the phrase store refuses leaves "Add Topic / Subtopic" open with the store's reason,
// written to the error log; once the store takes it, the dialog closes.
TEST(DataSourceWindow, AddTopicDialogStaysOpenWhenTheStoreRefuses) {
    TDsFixture f;
    fillTopics();
    phrases("CREATE TRIGGER frozen BEFORE INSERT ON TOPIC BEGIN SELECT RAISE(ABORT, 'topics are "
            "frozen'); END");
    const QString before = phrases("SELECT group_concat(NAME_TOPIC) FROM TOPIC");
    clearErrorLog();
    TDlgAdTopic dialog(nullptr);
    dialog.show();
    dialog.TopicName->setText(QStringLiteral("Fresh"));
    ASSERT_TRUE(dialog.OkButton->isEnabled());
    dialog.OkButton->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.ErrorText->text().contains(QLatin1String("topics are frozen")))
        << dialog.ErrorText->text().toStdString();
    EXPECT_EQ(phrases("SELECT group_concat(NAME_TOPIC) FROM TOPIC"), before);
    const QString log = errorLog();
    for (const char* line : {"Unit=MPhrasebookCmd", "ClassName=TNewTopicCmd", "MethodName=AddTopic",
                             "Info=DlgAddTopic Error", "topics are frozen", "Level=Continuable"})
        EXPECT_TRUE(log.contains(QLatin1String(line))) << line;

    phrases("DROP TRIGGER frozen");
    dialog.OkButton->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(phrases("SELECT count(*) FROM TOPIC WHERE NAME_TOPIC = 'Fresh'"), "1");
}

// The topic name box: Escape takes a rename back and makes no topic being added, also once the
// tree takes the focus; Enter settles the name and gives the tree the focus.
TEST(DataSourceWindow, EscapeInTheTopicNameBoxKeepsEverythingAsItWas) {
    TWindow w;
    w.form->model().SideBarItemClick(modDataSource);
    const QString topics = "SELECT group_concat(NAME_TOPIC, ',') FROM TOPIC ORDER BY ID_TOPIC";
    const QString before = phrases(topics);
    const QStringList rowsBefore = w.rows();
    QLineEdit& box = w.window().nameEditor();
    const auto typeInto = [&](const QString& Item, const QString& Text, Qt::Key Key) {
        w.model().MenuItemClick(Item);
        ASSERT_TRUE(box.isVisible()) << Item.toStdString();
        box.selectAll();
        QTest::keyClicks(&box, Text);
        QTest::keyClick(&box, Key);
        EXPECT_FALSE(box.isVisible());
        EXPECT_TRUE(w.window().tree().hasFocus());
        w.window().tree().setFocus(); // a click in the tree
        QCoreApplication::processEvents();
    };
    for (const auto& [name, kind, item] :
         {std::tuple{"Top", ctSubTopic, "Add"}, std::tuple{"Sub", ctTopic, "Add"},
          std::tuple{"Sub", ctTopic, "Rename"}}) {
        SCOPED_TRACE(QStringLiteral("%1 on %2").arg(item, name).toStdString());
        w.model().RebuildAndFocus(name, kind);
        typeInto(item, "Typed", Qt::Key_Escape);
        EXPECT_EQ(phrases(topics), before);
        EXPECT_EQ(w.rows(), rowsBefore);
        EXPECT_EQ(w.model().Tree.Focused()->Caption, name);
    }
    w.model().RebuildAndFocus("Alone", ctTopic);
    typeInto("Add", "Fresh", Qt::Key_Return);
    EXPECT_EQ(phrases(topics), before + ",Fresh");
    w.model().RebuildAndFocus("Sub", ctTopic);
    typeInto("Rename", "Renamed", Qt::Key_Return);
    EXPECT_EQ(phrases(topics), QString(before + ",Fresh").replace("Sub", "Renamed"));
}

TEST(DataSourceWindow, StaysWholeWithALargerFont) {
    vantu::testing::ScopedFontScale larger(1.25);
    TWindow w;
    w.form->model().SideBarItemClick(modDataSource);
    EXPECT_EQ(vantu::testing::cutTexts(w.window().homePage()), QStringList());
    TDlgTopic import(w.form.get());
    EXPECT_EQ(vantu::testing::cutTexts(import), QStringList());
    TDlgAdTopic add(w.form.get());
    EXPECT_EQ(vantu::testing::cutTexts(add), QStringList());
}

} // namespace
