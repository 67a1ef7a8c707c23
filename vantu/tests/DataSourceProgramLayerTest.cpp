// The explorer's record pages on the data module the program makes, over the program's own
// Tablestore.so object, the one the explorer's commands change: a filter the explorer adds and a
// Paradox table its wizard adds show at once, a criterion value typed in the filter page is in the
// model the explorer saves next (crudini reads it back), a value left blank or half typed is stored
// as it reads and then refused when the filter is applied, and a Paradox table pxlib wrote shows
// its rows, also once the program's objects are made again.
#include "vantu/modules/tests/RecordsTestEnv.h"

#include "common/ProgramState.h"
#include "common/VntInterfaceFactory.h"
#include "tablestore/STTablestore_Imp.h"
#include "tablestore/connection/STConnectForms.h"
#include "tablestore/connection/STFilterDlg.h"
#include "vantu/modules/MCommonsDM.h"
#include "vantu/modules/datasource/MDataSourceGrids.h"
#include "vantu/modules/datasource/MDataSourceGridsPage.h"
#include "vantu/modules/datasource/MDataSourceModule.h"
#include "vantu/modules/datasource/MDataSourcePages.h"
#include "vantu/modules/datasource/MDataSourceTree.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace vantu::modules::testing {
namespace {

using vantu::modules::datasource::TDataSourceExplorer;
using vantu::modules::datasource::TDataSourceFilterDg;
using vantu::modules::datasource::TDsGridsPage;
using vantu::modules::datasource::TDsNode;
using vantu::modules::datasource::TDsTree;
using vantu::modules::datasource::TFieldEdit;

// What pxlib, through the tests' Paradox writer, makes or reads.
QString paradoxPeer(const QStringList& Arguments) {
    const auto run = vantu::testing::runProgram(VANTU_PARADOX_FIXTURE, Arguments);
    return QString::fromUtf8(run.out).trimmed();
}

class ProgramLayer : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        REQUIRE_PEER("crudini");
        layer = nullptr; // the program's object stands in the place of the tests' own
        runSqlite(db, "CREATE TABLE Visits (Id INTEGER PRIMARY KEY, Day DATE);"
                      "INSERT INTO Visits VALUES (1,'2024-03-05'),(2,'2024-04-01');");
        px = home.filePath("px");
        QDir().mkpath(px);
        ASSERT_EQ(paradoxPeer({px}), "written");
        using vantu::testing::modelSections;
        using vantu::testing::writeModelFile;
        const QString folder = home.filePath("IniFiles");
        // as the wizard names a Paradox table: after its file; in a source of its own
        vantu::testing::writeModelSource(
            folder, "P",
            {{"Px", px.toUtf8(), {{"Stock.db", "Stock.db", {}, "ttParadox"}}, "dbtParadox"}});
        vantu::testing::writeModelSource(
            folder, "S",
            {{"D",
              vantu::testing::sqliteConnection(db),
              {{"People",
                "People",
                {{"Id", "ftIntegerField", 4},
                 {"Name", "ftStringField", 20},
                 {"Age", "ftIntegerField", 4},
                 {"City", "ftStringField", 20}},
                "ttDefault",
                {},
                {"Paris", "Lyon"}},
               {"Visits",
                "Visits",
                {{"Id", "ftIntegerField", 4}, {"Day", "ftDateField", 4}},
                "ttDefault",
                {},
                {"Spring"}}},
              "dbtADO"}});
        writeModelFile(folder, "Tablestore.ini",
                       modelSections("[Model_Mdl]\nName=Model\nType=Mdl\nDescriptionCount=0\n"
                                     "SrcList=S,P\n"));
        writeModelFile(folder, "People_Flt.Ini",
                       modelSections("[Paris_Flt]\nName=Paris\nType=Flt\nDescriptionCount=0\n"
                                     "CrtList=Paris_1,Paris_2\nDefaut=False\n"
                                     "[Paris_1_Crt]\nName=Paris_1\nType=Crt\nDescriptionCount=0\n"
                                     "Operator=AND\nFieldName=City\nCondition==\nSort=NO\n"
                                     "Value=Paris\n"
                                     "[Paris_2_Crt]\nName=Paris_2\nType=Crt\nDescriptionCount=0\n"
                                     "Operator=AND\nFieldName=Age\nCondition=>=\nSort=NO\n"
                                     "Value=0\n"
                                     "[Lyon_Flt]\nName=Lyon\nType=Flt\nDescriptionCount=0\n"
                                     "CrtList=Lyon_1\nDefaut=False\n"
                                     "[Lyon_1_Crt]\nName=Lyon_1\nType=Crt\nDescriptionCount=0\n"
                                     "Operator=AND\nFieldName=City\nCondition==\nSort=NO\n"
                                     "Value=Lyon\n"));
        writeModelFile(folder, "Visits_Flt.Ini",
                       modelSections("[Spring_Flt]\nName=Spring\nType=Flt\nDescriptionCount=0\n"
                                     "CrtList=Spring_1\nDefaut=False\n"
                                     "[Spring_1_Crt]\nName=Spring_1\nType=Crt\n"
                                     "DescriptionCount=0\nOperator=AND\nFieldName=Day\n"
                                     "Condition==\nSort=NO\nValue=05/03/2024\n"));
        savedDir = programState().ApplicationDir;
        programState().ApplicationDir = home.filePath("app") + u'/';
        QDir().mkpath(programState().ApplicationDir);
        startProgram();
    }
    void TearDown() override {
        programState().ApplicationDir = savedDir;
        endProgram();
        RecordsTest::TearDown();
    }

    // The program's database layer object and its data module, made as the start-up makes
    // them; and let go as its end does.
    void startProgram() {
        CreateTablestoreIntf(programState().TablestoreIntf);
        ASSERT_TRUE(programState().TablestoreIntf);
        CreateCommonsDM();
        ASSERT_NE(commonsDM(), nullptr);
    }
    void endProgram() {
        FreeCommonsDM();
        programState().TablestoreIntf = nullptr;
    }

    // A value of a model file as crudini reads it.
    QString stored(const QString& File, const QString& Section, const QString& Key) const {
        const auto run = vantu::testing::runProgram(
            "crudini", {"--get", home.filePath("IniFiles/" + File), Section, Key});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QString::fromUtf8(run.out).trimmed();
    }
    static TFieldEdit* value(TDataSourceFilterDg& Page, int Row) {
        return Page.Criteria->Edits.at(size_t(Row) * 5 + 4);
    }
    // Types Text over the value of the criterion at Row, then leaves the edit.
    static void retype(TDataSourceFilterDg& Page, int Row, const QString& Text) {
        TFieldEdit* edit = value(Page, Row);
        edit->setFocus();
        edit->selectAll();
        if (Text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, Text);
        Page.dbgViewGrid->setFocus();
    }

    QString px;
    QString savedDir;
};

TEST_F(ProgramLayer, TheDataModuleWorksOnTheObjectTheExplorerChanges) {
    TDataSourceExplorer explorer;
    ASSERT_TRUE(explorer.Services.Tablestore);
    EXPECT_EQ(commonsDM()->Layer(), programState().TablestoreIntf.get());
    EXPECT_EQ(commonsDM()->Layer(), explorer.Services.Tablestore());
}

// The filter editor's window, played by a script.
std::function<int(tablestore::TFilterDlgMediator&)> filterScript;
class TScriptedFilterForm : public tablestore::IFilterDlgForm {
public:
    int Execute(tablestore::TFilterDlgMediator& Editor) override { return filterScript(Editor); }
};
std::unique_ptr<tablestore::IFilterDlgForm> scriptedFilterForm() {
    return std::make_unique<TScriptedFilterForm>();
}

// "Add" on a source's Filters folder: the filter made in the editor shows at once on the filter
// page, its table, its criterion and the rows it keeps as sqlite3 counts them. The library's
// windows cannot open offscreen from Tablestore.so, so the program's object is the same layer
// built into this process, whose editor a script plays.
TEST_F(ProgramLayer, AFilterAddedThroughTheExplorerShowsItsCriteriaAtOnce) {
    endProgram();
    programState().TablestoreIntf = ComPtr<ITablestore_It>(new tablestore::TTablestore_Imp);
    CreateCommonsDM();
    const tablestore::TFilterDlgFormSource before =
        tablestore::SetFilterDlgFormSource(scriptedFilterForm);
    filterScript = [this](tablestore::TFilterDlgMediator& Editor) {
        Editor.SetTableName("People");
        EXPECT_TRUE(Editor.AddCriterion("City")) << messages.texts().join('\n').toStdString();
        Editor.SetValue(0, "Dublin");
        return Editor.Accept() ? mrOk : mrCancel;
    };
    TDataSourceExplorer explorer;
    explorer.Create();
    TDsNode* filters = nullptr;
    explorer.Tree.ForEach([&](TDsNode& Node) {
        if (Node.Kind() == ctFilters && Node.Parent() != nullptr && Node.Parent()->Caption == "S")
            filters = &Node;
    });
    ASSERT_NE(filters, nullptr);
    explorer.FocusNode(filters);
    explorer.RunRefCommand(TDataSourceExplorer::rcNewFilter);
    tablestore::SetFilterDlgFormSource(before);
    TDsNode* made = nullptr;
    explorer.Tree.ForEach([&](TDsNode& Node) {
        if (Node.Kind() == ctFilter && Node.Caption == "Filter 1")
            made = &Node;
    });
    ASSERT_NE(made, nullptr) << messages.texts().join('\n').toStdString();

    TDataSourceFilterDg page(*commonsDM(), nullptr);
    page.resize(600, 400);
    page.show();
    page.Refresh(vantu::modules::datasource::GetRecordContext(made), ctFilter);
    EXPECT_EQ(page.lblTableName->text(), "Table People");
    ASSERT_EQ(page.Criteria->Edits.size(), 5u);
    EXPECT_EQ(page.Criteria->FieldNames, QStringList{"City"});
    EXPECT_EQ(value(page, 0)->text(), "Dublin");
    QTest::mouseClick(page.bbtActivate, Qt::LeftButton);
    ASSERT_TRUE(page.FilterActive());
    EXPECT_EQ(page.dbgViewGrid->model()->rowCount(),
              runSqlite(db, "SELECT count(*) FROM People WHERE City = 'Dublin'").toInt());
}

// The database wizard run from the explorer on a folder of Paradox tables pxlib wrote: the table
// it adds shows the records pxlib counts at once. The program's layer is built into the test, so
// that a script plays the wizard's window, which Tablestore.so cannot show offscreen.
TEST_F(ProgramLayer, AParadoxTableTheWizardAddsShowsItsRowsAtOnce) {
    const QString shop = home.filePath("shop");
    QDir().mkpath(shop);
    ASSERT_EQ(paradoxPeer({shop}), "written");
    const int records = paradoxPeer({"count", shop + "/Stock.db"}).toInt();
    ASSERT_GT(records, 0);
    endProgram();
    programState().TablestoreIntf = ComPtr<ITablestore_It>(new tablestore::TTablestore_Imp);
    CreateCommonsDM();
    int pages = 0;
    const tablestore::TConnectionDialogRunner previous =
        tablestore::SetConnectionDialogRunner([&](QDialog& Dialog) {
            QTimer::singleShot(0, &Dialog, [&] {
                auto* steps = Dialog.findChild<QStackedWidget*>("WizField");
                const auto next = [&] {
                    Dialog.findChild<QAbstractButton*>("NextButton")->click();
                    QApplication::processEvents();
                    return steps != nullptr ? steps->currentIndex() : -1;
                };
                if (steps != nullptr && next() == 1) {
                    Dialog.findChild<QLineEdit*>("Name_Source")->setText("Shop");
                    pages += next() == 2;
                    Dialog.findChild<QComboBox*>("Combo_Database_Access")
                        ->setCurrentText("Paradox");
                    pages += next() == 3;
                    Dialog.findChild<QComboBox*>("Combo_Path_DB")->setEditText(shop);
                    pages += next() == 5;
                    auto* tables = Dialog.findChild<QListWidget*>("ListBox_Table");
                    const QList<QListWidgetItem*> stock =
                        tables->findItems("Stock.db", Qt::MatchExactly);
                    if (stock.size() == 1)
                        tables->setCurrentItem(stock.first());
                    pages += next() == 7;
                    Dialog.findChild<QAbstractButton*>("EndButton")->click();
                    QApplication::processEvents();
                }
                if (Dialog.isVisible())
                    Dialog.reject();
            });
            return Dialog.exec();
        });
    TDataSourceExplorer explorer;
    explorer.Create();
    vantu::modules::datasource::RunDatabaseWizard(explorer);
    tablestore::SetConnectionDialogRunner(previous);
    ASSERT_EQ(pages, 4) << messages.texts().join('\n').toStdString();
    TDsNode* stock = nullptr;
    explorer.Tree.ForEach([&](TDsNode& Node) {
        if (Node.Kind() == ctTable && Node.Caption == "Stock.db" && Node.Parent() != nullptr &&
            Node.Parent()->Parent() != nullptr && Node.Parent()->Parent()->Caption == "Shop")
            stock = &Node;
    });
    ASSERT_NE(stock, nullptr) << messages.texts().join('\n').toStdString();
    TDsGridsPage page(nullptr);
    page.resize(600, 400);
    page.show();
    ASSERT_TRUE(page.Show(*stock));
    QAbstractItemModel* rows = page.dxDBGrid1->model();
    ASSERT_NE(rows, nullptr) << messages.texts().join('\n').toStdString();
    while (rows->canFetchMore({}))
        rows->fetchMore({});
    EXPECT_EQ(rows->rowCount(), records);
}

// The value typed in the filter page, then a change the explorer saves (another filter made
// the default): the save writes the model as the program's object holds it, the value with it.
TEST_F(ProgramLayer, ACriterionValueTypedInThePageSurvivesTheExplorersNextSave) {
    TDataSourceFilterDg page(*commonsDM(), nullptr);
    page.resize(600, 400);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    page.Refresh({"FilterName=Paris", "SourceName=S"}, ctFilter);
    ASSERT_EQ(page.Criteria->Edits.size(), 10u);
    retype(page, 1, "7");
    ASSERT_EQ(stored("People_Flt.Ini", "Paris_2_Crt", "Value"), "7");

    TDataSourceExplorer explorer;
    explorer.Create();
    TDsNode* lyon = nullptr;
    explorer.Tree.ForEach([&](TDsNode& Node) {
        if (Node.Kind() == ctFilter && Node.Caption == "Lyon")
            lyon = &Node;
    });
    ASSERT_NE(lyon, nullptr);
    explorer.FocusNode(lyon);
    explorer.RunRefCommand(TDataSourceExplorer::rcDefaultFilter);
    ASSERT_EQ(stored("People_Flt.Ini", "Lyon_Flt", "Defaut"), "True") << errorLog().toStdString();
    EXPECT_EQ(stored("People_Flt.Ini", "Paris_2_Crt", "Value"), "7");
    EXPECT_EQ(stored("People_Flt.Ini", "Paris_1_Crt", "Value"), "Paris");
}

// Leaving a value edit stores its text as it reads, blank or half typed; a blank integer is then
// refused by the filter, which says so and keeps every record shown.
TEST_F(ProgramLayer, ALeftValueIsStoredAsItReadsAndABlankOneIsRefusedWhenApplied) {
    TDataSourceFilterDg page(*commonsDM(), nullptr);
    page.resize(600, 400);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    const struct {
        const char* filter;
        const char* file;
        const char* criterion;
        int row;
        const char* typed;
    } cases[] = {{"Paris", "People_Flt.Ini", "Paris_2_Crt", 1, ""},
                 {"Paris", "People_Flt.Ini", "Paris_2_Crt", 1, "-"},
                 {"Spring", "Visits_Flt.Ini", "Spring_1_Crt", 0, "3/"},
                 {"Spring", "Visits_Flt.Ini", "Spring_1_Crt", 0, "31"},
                 {"Paris", "People_Flt.Ini", "Paris_2_Crt", 1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " '" + c.typed + "'");
        page.Refresh({QStringLiteral("FilterName=") + c.filter, "SourceName=S"}, ctFilter);
        ASSERT_GT(page.Criteria->Edits.size(), size_t(c.row) * 5 + 4);
        retype(page, c.row, QString::fromLatin1(c.typed));
        EXPECT_EQ(value(page, c.row)->text(), c.typed);
        EXPECT_EQ(stored(c.file, c.criterion, "Value"), c.typed);
    }
    // the last one: Age left blank
    QTest::mouseClick(page.bbtActivate, Qt::LeftButton);
    EXPECT_FALSE(page.FilterActive());
    const int all = runSqlite(db, "SELECT count(*) FROM People").toInt();
    EXPECT_EQ(page.lblFilteredCount->text(), QStringLiteral("%1 elements in totality").arg(all));
    ASSERT_NE(page.dbgViewGrid->model(), nullptr);
    EXPECT_EQ(page.dbgViewGrid->model()->rowCount(), all);
    EXPECT_EQ(
        messages.texts(),
        QStringList{"The filter cannot be applied: a value does not suit the kind of its field."});
}

// A Paradox table named after its file, as the wizard makes it: its node shows the records pxlib
// counts, and again once the program's layer object and data module are made anew.
TEST_F(ProgramLayer, AParadoxTableShowsItsRowsAlsoWhenTheProgramsObjectsAreMadeAgain) {
    const int records = paradoxPeer({"count", px + "/Stock.db"}).toInt();
    ASSERT_GT(records, 0);
    TDsTree tree;
    TDsNode* top = tree.SetTop(std::make_unique<TContext>(0, ctDataSource, -1, "Data"), "Data", 0);
    TDsNode* source = top->AddChild(std::make_unique<TContext>(0, ctSource, 1, "P"), "P", 0, 0);
    TDsNode* stock =
        source->AddChild(std::make_unique<TContext>(0, ctTable, 2, "Stock.db"), "Stock.db", 0, 0);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        if (start > 0) {
            endProgram();
            startProgram();
        }
        TDsGridsPage page(nullptr);
        page.resize(600, 400);
        page.show();
        ASSERT_TRUE(page.Show(*stock));
        ASSERT_NE(page.dxDBGrid1->model(), nullptr)
            << messages.texts().join('\n').toStdString() << errorLog().toStdString();
        QAbstractItemModel* rows = page.dxDBGrid1->model();
        while (rows->canFetchMore({}))
            rows->fetchMore({});
        EXPECT_EQ(rows->rowCount(), records);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    }
    tree.Clear();
}

} // namespace
} // namespace vantu::modules::testing
