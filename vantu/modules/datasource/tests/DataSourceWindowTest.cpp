// The data-source explorer in the program's main window, offscreen: the side bar opens it,
// "Keyboard" (id 154) from the main window's bar makes a variable that the tree then shows
// focused under "Variables"; the pop-up menu of a right click, the import dialog keeping a bad
// file open, the window staying whole with a larger font. Pictures land in the pictures folder.
#include "DataSourceTestEnv.h"

#include "common/DynamicIntFactory.h"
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
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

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

struct TWindow : TDsFixture {
    TRecordingHooks hooks;
    std::unique_ptr<TVantuMainForm> form;
    TWindow() {
        explorer.reset(); // the window makes the program's own
        fillCatalogue();
        fillTopics();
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
