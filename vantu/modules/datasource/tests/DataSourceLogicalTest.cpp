// The explorer's record grids on the real database layer over a table sqlite3 wrote with a
// BOOLEAN column, kept by SQLite as 0 and 1: a table's and a field's records read "True" and
// "False" as the filter page shows them; the value picker offers what sqlite3's SELECT DISTINCT
// reads from a field whose name holds a quote.
#include "vantu/modules/tests/RecordsTestEnv.h"

#include "vantu/modules/MCommonsDM.h"
#include "vantu/modules/datasource/MDataSourceGridsPage.h"
#include "vantu/modules/datasource/MDataSourcePages.h"
#include "vantu/modules/datasource/MDataSourceTree.h"

#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vantu::modules::testing {
namespace {

using vantu::modules::datasource::TDataSourceFilterDg;
using vantu::modules::datasource::TDsGridsPage;
using vantu::modules::datasource::TDsNode;
using vantu::modules::datasource::TDsTree;
using vantu::modules::datasource::TFieldEdit;
using vantu::modules::datasource::TRecordDelegate;

// sqlite3's own words for the column: NULL stays empty.
constexpr const char* GoodWords =
    "SELECT CASE WHEN Good IS NULL THEN '' WHEN Good THEN 'True' ELSE 'False' END FROM Pets "
    "ORDER BY Id";

// Each test gets a fresh Pets table, a model source S that describes it, the real table layer
// behind the commons module, and a small explorer tree whose nodes lead to Pets and its Good
// field. The expected values come from sqlite3 reading the same database, so the layer is checked
// against an independent reader.
class LogicalRecords : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so it has to be
        // tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // TRUE and 1 are the same stored value in SQLite, as are FALSE and 0, so both spellings
        // must read alike. Row 3 has no Good and row 5 no owner, which covers NULL in each column.
        runSqlite(db, "CREATE TABLE Pets (Id INTEGER PRIMARY KEY, \"Owner's\" VARCHAR(20),"
                      " Good BOOLEAN);"
                      "INSERT INTO Pets VALUES (1,'O''Brien',TRUE),(2,'Smith',FALSE),"
                      "(3,'O''Brien',NULL),(4,'Say \"hi\"',1),(5,NULL,0),(6,'Smith',TRUE);");
        using vantu::testing::writeModelSource;
        const QString folder = home.filePath("IniFiles");
        writeModelSource(folder, "S",
                         {{"D",
                           vantu::testing::sqliteConnection(db),
                           {{"People",
                             "People",
                             {{"Id", "ftIntegerField", 4},
                              {"Name", "ftStringField", 20},
                              {"Age", "ftIntegerField", 4},
                              {"City", "ftStringField", 20}}},
                            {"Pets",
                             "Pets",
                             {{"Id", "ftIntegerField", 4},
                              {"Owner's", "ftStringField", 20},
                              {"Good", "ftBooleanField", 1}},
                             "ttDefault",
                             {},
                             {"Owners"}}},
                           "dbtADO"}});
        // The first equals sign ends the key, so "Condition==" gives the condition "=". Together
        // with the value Smith the criterion selects rows 2 and 6.
        vantu::testing::writeModelFile(
            folder, "Pets_Flt.Ini",
            vantu::testing::modelSections(
                "[Owners_Flt]\nName=Owners\nType=Flt\nDescriptionCount=0\n"
                "CrtList=Owners_1\nDefaut=False\n"
                "[Owners_1_Crt]\nName=Owners_1\nType=Crt\nDescriptionCount=0\n"
                "Operator=AND\nFieldName=Owner's\nCondition==\nSort=NO\nValue=Smith\n"));
        layer = InterfaceCast<ITablestore_It>(CreateComObject(CLASS_Tablestore));
        ASSERT_TRUE(layer);
        CreateCommonsDM(layer);
        // the explorer's branch down to the table and its logical field
        TDsNode* top =
            tree.SetTop(std::make_unique<TContext>(0, ctDataSource, -1, "Data"), "Data", 0);
        // The captions S, Pets and Good repeat the names in the model written above; keep the two
        // in step.
        TDsNode* source = top->AddChild(std::make_unique<TContext>(0, ctSource, 1, "S"), "S", 0, 0);
        pets = source->AddChild(std::make_unique<TContext>(0, ctTable, 2, "Pets"), "Pets", 0, 0);
        good = pets->AddChild(std::make_unique<TContext>(0, ctField, 3, "Good"), "Good", 0, 0);
    }
    // GoogleTest calls this even when SetUp returned early, so both calls must also cope with
    // nothing having been built. The tree and the commons module go before the base fixture is
    // torn down.
    void TearDown() override {
        tree.Clear();
        FreeCommonsDM();
        RecordsTest::TearDown();
    }

    // What the grid shows in the column of that caption, row by row.
    static QStringList shown(const QTableView& Grid, const QString& Caption) {
        QStringList texts;
        QAbstractItemModel* rows = Grid.model();
        if (rows == nullptr)
            return texts;
        // A model that loads in batches counts only the rows fetched so far, so everything is
        // fetched before rowCount is used.
        while (rows->canFetchMore({}))
            rows->fetchMore({});
        // Without a styled delegate the list stays empty, and a comparison with expected words
        // fails instead of crashing.
        auto* cells = qobject_cast<QStyledItemDelegate*>(Grid.itemDelegate());
        if (cells == nullptr)
            return texts;
        for (int c = 0; c < rows->columnCount(); ++c) {
            if (rows->headerData(c, Qt::Horizontal).toString() != Caption)
                continue;
            for (int r = 0; r < rows->rowCount(); ++r)
                texts << cellText(*cells, rows->index(r, c));
        }
        return texts;
    }
    // The text the grid's delegate gives a cell when it paints it.
    static QString cellText(const QStyledItemDelegate& Cells, const QModelIndex& Index) {
        // initStyleOption is protected. A derived struct may name it through its own type, and the
        // resulting member pointer belongs to QStyledItemDelegate, so it can be applied to any
        // such delegate. The call is still virtual, so an override in the grid's own delegate
        // supplies the text.
        struct TOpen : QStyledItemDelegate {
            static QString text(const QStyledItemDelegate& D, const QModelIndex& I) {
                QStyleOptionViewItem option;
                (D.*(&TOpen::initStyleOption))(&option, I);
                return option.text;
            }
        };
        return TOpen::text(Cells, Index);
    }

    TDsTree tree;
    // Borrowed from the tree, as is the pointer below; neither may be used after tree.Clear().
    TDsNode* pets = nullptr;
    TDsNode* good = nullptr;
};

TEST_F(LogicalRecords, ATablesAndAFieldsRecordsReadLogicalValuesAsWordsAsTheFilterPageDoes) {
    const QStringList words = sqliteColumn(GoodWords);
    // Pins sqlite3's answer to the six rows, so that an empty or failed query cannot match an
    // equally empty grid.
    ASSERT_EQ(words, QStringList({"True", "False", "", "True", "False", "True"}));
    TDsGridsPage page(nullptr);
    page.resize(600, 400);
    page.show();
    ASSERT_TRUE(page.Show(*pets));
    ASSERT_NE(page.dxDBGrid1->model(), nullptr);
    EXPECT_EQ(shown(*page.dxDBGrid1, "Good"), words);
    // the numbers beside it keep their own text
    EXPECT_EQ(shown(*page.dxDBGrid1, "Id"), sqliteColumn("SELECT Id FROM Pets ORDER BY Id"));
    ASSERT_TRUE(page.Show(*good));
    // Counted from zero: Id is 0, Owner's is 1 and Good is 2.
    EXPECT_EQ(page.dxDBGrid1->currentIndex().column(), 2);
    EXPECT_EQ(shown(*page.dxDBGrid1, "Good"), words);

    TDataSourceFilterDg filter(*commonsDM(), nullptr);
    filter.resize(600, 400);
    filter.show();
    filter.Refresh({"FilterName=Owners", "SourceName=S"}, ctFilter);
    QTest::mouseClick(filter.bbtActivate, Qt::LeftButton);
    ASSERT_TRUE(filter.FilterActive());
    // Only the FROM part is replaced, so the ORDER BY still follows the new WHERE. Rows 2 and 6
    // remain, giving "False" and "True".
    EXPECT_EQ(shown(*filter.dbgViewGrid, "Good"),
              sqliteColumn(QString::fromLatin1(GoodWords).replace(
                  "FROM Pets", "FROM Pets WHERE \"Owner's\" = 'Smith'")));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(LogicalRecords, ThePickerOffersWhatSqlite3SelectsDistinctFromAFieldNamedWithAQuote) {
    TDataSourceFilterDg page(*commonsDM(), nullptr);
    page.resize(600, 400);
    page.show();
    page.Refresh({"FilterName=Owners", "SourceName=S"}, ctFilter);
    ASSERT_EQ(page.Criteria->FieldNames, QStringList{"Owner's"});
    // This edit holds the criterion's value: the picked text is expected in it further down.
    TFieldEdit* owner = page.Criteria->Edits.at(4);
    QTest::mouseClick(owner, Qt::LeftButton);
    QTest::mouseClick(owner->SeekButton(), Qt::LeftButton);
    auto* picker = page.Criteria->Picker();
    ASSERT_TRUE(picker->isVisible());
    QStringList offered;
    QAbstractItemModel* values = picker->dbgValues->model();
    for (int r = 0; r < values->rowCount(); ++r) {
        const QString text = values->index(r, 0).data().toString();
        // NULL reaches the grid as empty text; giving it the same marker as ifnull in the query
        // below lets it be compared as a value.
        offered << (text.isEmpty() ? QStringLiteral("(none)") : text);
    }
    offered.sort();
    QStringList expected = sqliteColumn("SELECT DISTINCT ifnull(\"Owner's\", '(none)') FROM Pets");
    // SELECT DISTINCT promises no order, so both lists are sorted. They hold four entries:
    // O'Brien, Smith, Say "hi" and (none).
    expected.sort();
    EXPECT_EQ(offered, expected);
    EXPECT_TRUE(expected.contains("O'Brien") && expected.contains("Say \"hi\""));
    // the value with a quote, picked, is the criterion's and narrows as sqlite3 does
    QTest::keyClicks(picker->edSeekEdit, "O'");
    // The typed prefix alone must have moved the current row to the match, since that row is what
    // gets picked next.
    ASSERT_EQ(picker->dbgValues->currentIndex().data().toString(), "O'Brien");
    picker->Pick(picker->dbgValues->currentIndex());
    EXPECT_EQ(owner->text(), "O'Brien");
    QTest::mouseClick(page.bbtActivate, Qt::LeftButton);
    ASSERT_TRUE(page.FilterActive());
    // O'Brien has replaced the stored Smith, so rows 1 and 3 match and the count is 2.
    EXPECT_EQ(page.dbgViewGrid->model()->rowCount(),
              runSqlite(db, "SELECT count(*) FROM Pets WHERE \"Owner's\" = 'O''Brien'").toInt());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

} // namespace
} // namespace vantu::modules::testing
