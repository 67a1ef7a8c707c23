// The page area's catalogue grids: a source's databases and the data sets of its first
// database, a folder's rows with the details of the current one, a variable with its kind's
// details; names with quotes are bound values like any other.
#include "DataSourceTestEnv.h"

#include "vantu/modules/MCommonsDM.h"
#include "vantu/modules/datasource/MDataSourceGridsPage.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::datasource_testing;

namespace {

// The shown column of that caption, row by row.
QStringList column(const QTableView& Grid, const QString& Caption) {
    QStringList values;
    const QAbstractItemModel* rows = Grid.model();
    if (rows == nullptr)
        return values;
    for (int c = 0; c < rows->columnCount(); ++c)
        if (!Grid.isColumnHidden(c) && rows->headerData(c, Qt::Horizontal).toString() == Caption)
            for (int r = 0; r < rows->rowCount(); ++r)
                values << rows->index(r, c).data().toString();
    return values;
}

struct TGrids : TDsFixture {
    TDsGridsPage page{nullptr};
    TGrids() {
        // "O'Brien": two databases, the second one's sets never listed; "Brien" beside it
        sid("INSERT INTO LstSrc (CleSrc, NomSrc) VALUES (1, 'O''Brien'), (2, 'Brien');"
            "INSERT INTO LstDB (CleDB, CleSrc, NomDB, Alias) VALUES (5, 1, 'First', 'a1'),"
            " (6, 1, 'Second', 'a2'), (7, 2, 'Other', 'a3');"
            "INSERT INTO LstTbl (CleTbl, CleSrc, CleDB, NomTable) VALUES (10, 1, 5, 'People'),"
            " (11, 1, 6, 'Later'), (12, 2, 7, 'Elsewhere'), (13, 1, 5, 'Pets');"
            "INSERT INTO LstField (CleCh, NomChamp, CleTbl) VALUES (1, 'Id', 10), (2, 'name', 10),"
            " (3, 'Kind', 13);"
            "INSERT INTO LstFltM (CleFlt, NomFiltre, CleSrc, CleDB, \"Default\") VALUES"
            " (20, 'Paris', 1, 5, 0), (21, 'Old', 1, 6, 0);"
            "INSERT INTO LstQry (CleQry, NomQuery, CleSrc, CleDB) VALUES (30, 'Adults', 1, 5);"
            "INSERT INTO LstCommonField (Name, Type, Range) VALUES ('Lot', 'Standard', 'Public'),"
            " ('Made', 'Date', 'Private');"
            "INSERT INTO LstStandardField (Name, CharType) VALUES ('Lot', 'Digits');"
            "INSERT INTO LstDateField (Name, Format) VALUES ('Made', 'dd/MM/yyyy');");
        explorer->Create();
    }
};

TEST(DataSourceGrids, ASourceListsItsDatabasesAndTheSetsOfItsFirstDatabaseOnly) {
    TGrids f;
    ASSERT_TRUE(f.page.Show(*f.node("O'Brien", ctSource)));
    EXPECT_EQ(f.page.paTopText->text(), "Databases");
    EXPECT_EQ(column(*f.page.dxDBGrid1, "Database Name"), QStringList({"First", "Second"}));
    EXPECT_EQ(f.page.paBottomText->text(), "DataSet");
    EXPECT_EQ(column(*f.page.dxDBGrid2, "DataSet Name"),
              QStringList({"People", "Pets", "Paris", "Adults"}));
    EXPECT_EQ(column(*f.page.dxDBGrid2, "Type"),
              QStringList({"Table", "Table", "Filter", "Query"}));
    // what sqlite3 reads back of the refilled table
    EXPECT_EQ(sid("SELECT group_concat(NomDataSet, ',') FROM LstData"), "People,Pets,Paris,Adults");
    ASSERT_TRUE(f.page.Show(*f.node("Brien", ctSource)));
    EXPECT_EQ(column(*f.page.dxDBGrid1, "Database Name"), QStringList{"Other"});
    EXPECT_EQ(column(*f.page.dxDBGrid2, "DataSet Name"), QStringList{"Elsewhere"});
}

TEST(DataSourceGrids, AFolderShowsTheDetailsOfItsCurrentRow) {
    TGrids f;
    TDsNode* tables = TDsFixture::child(f.node("O'Brien", ctSource), "Tables");
    ASSERT_NE(tables, nullptr);
    ASSERT_TRUE(f.page.Show(*tables));
    EXPECT_EQ(f.page.paTopText->text(), "Tables");
    EXPECT_EQ(column(*f.page.dxDBGrid1, "Table Name"), QStringList({"People", "Later", "Pets"}));
    EXPECT_EQ(column(*f.page.dxDBGrid2, "Field Name"), QStringList({"Id", "name"}));
    // the detail follows the current row through its bound key
    f.page.dxDBGrid1->setCurrentIndex(f.page.dxDBGrid1->model()->index(2, 1));
    EXPECT_EQ(column(*f.page.dxDBGrid2, "Field Name"), QStringList{"Kind"});
    f.page.dxDBGrid1->setCurrentIndex(f.page.dxDBGrid1->model()->index(1, 1));
    EXPECT_EQ(column(*f.page.dxDBGrid2, "Field Name"), QStringList());
}

TEST(DataSourceGrids, AVariableShowsItsRowAndItsKindsDetails) {
    TGrids f;
    const struct {
        const char* Name;
        TCtxtType Kind;
        const char* DetailCaption;
        QStringList Details;
    } cases[] = {{"Lot", ctStandard, "Character Type", {"Digits"}},
                 {"Made", ctDate, "Format", {"dd/MM/yyyy"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDsNode* node = f.node(c.Name, c.Kind);
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(f.page.Show(*node));
        EXPECT_EQ(f.page.paTopText->text(), "Variable Fields");
        EXPECT_EQ(f.page.dxDBGrid1->currentIndex().siblingAtColumn(1).data().toString(), c.Name);
        EXPECT_EQ(column(*f.page.dxDBGrid2, c.DetailCaption), c.Details);
    }
    // a node of a kind without grids
    EXPECT_FALSE(f.page.Show(*f.node("Adults", ctQuery)));
}

// A table's rows as the layer hands them to grids.
class TRowsLayer : public TRecordingTablestore {
public:
    TRowsLayer() {
        rows.setHorizontalHeaderLabels({"Id", "Name"});
        rows.appendRow({new QStandardItem("1"), new QStandardItem("O'Brien")});
    }
    uint8_t ReadAnswer(uint8_t Kind, const QStringList& Params, QStringList& Answer, WId) override {
        calls() << QStringLiteral("ReadAnswer %1 [%2]").arg(Kind).arg(Params.join(u','));
        Answer << "DBType=dbtADO"
               << "TableName=People";
        return Status;
    }
    QAbstractItemModel* AnswerModel(uint8_t Which) override {
        return Which == 1 && Status == 0 ? &rows : nullptr;
    }
    QStandardItemModel rows;
};

TEST(DataSourceGrids, ATableShowsItsRecordsAndAFieldFocusesItsColumn) {
    TGrids f;
    auto* layer = new TRowsLayer;
    modules::CreateCommonsDM(ComPtr<ITablestore_It>(layer));
    TDsNode* people =
        TDsFixture::child(TDsFixture::child(f.node("O'Brien", ctSource), "Tables"), "People");
    ASSERT_NE(people, nullptr);
    calls().clear();
    ASSERT_TRUE(f.page.Show(*people));
    EXPECT_EQ(calls(), QStringList{"ReadAnswer 1 [LTableName=People,SourceName=O'Brien]"});
    EXPECT_EQ(f.page.paTopText->text(), "Table");
    EXPECT_FALSE(f.page.paBottomDBGrid->isVisibleTo(&f.page));
    EXPECT_EQ(column(*f.page.dxDBGrid1, "Name"), QStringList{"O'Brien"});
    // a field node: its column is the current one, compared without regard to case
    TDsNode* field = TDsFixture::child(people, "name");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(f.page.Show(*field));
    EXPECT_EQ(f.page.dxDBGrid1->currentIndex().column(), 1);
    // an answer that did not open leaves the grid empty under its caption
    layer->Status = 3;
    ASSERT_TRUE(f.page.Show(*people));
    EXPECT_EQ(f.page.dxDBGrid1->model(), nullptr);
    EXPECT_EQ(f.page.paTopText->text(), "Table");
    modules::FreeCommonsDM();
}

// The grid's key columns stay hidden on the grid that holds them, and a table's records show
// every column, whatever the grid showed before.
TEST(DataSourceGrids, EachNodeShowsItsOwnColumnsWhateverCameBefore) {
    TGrids f;
    modules::CreateCommonsDM(ComPtr<ITablestore_It>(new TRowsLayer));
    TDsNode* tables = TDsFixture::child(f.node("O'Brien", ctSource), "Tables");
    const struct {
        const char* Step;
        TDsNode* Node;
        QStringList Hidden; // headers of the key columns
        QString Shown;      // a header that shows
    } steps[] = {{"databases", f.node("O'Brien", ctSource), {"CleDB"}, "Database Name"},
                 {"variables", f.node("Variables", ctVariables), {"rowid"}, "Name"},
                 {"a table", TDsFixture::child(tables, "People"), {}, "Id"},
                 {"another table", TDsFixture::child(tables, "Pets"), {}, "Id"},
                 {"databases again", f.node("O'Brien", ctSource), {"CleDB"}, "Database Name"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Step);
        ASSERT_NE(step.Node, nullptr);
        ASSERT_TRUE(f.page.Show(*step.Node));
        const QTableView& grid = *f.page.dxDBGrid1;
        ASSERT_NE(grid.model(), nullptr);
        QStringList shown, hidden;
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            (grid.isColumnHidden(c) ? hidden : shown)
                << grid.model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(hidden, step.Hidden);
        EXPECT_TRUE(shown.contains(step.Shown)) << shown.join(u',').toStdString();
    }
    // the records show both their columns
    ASSERT_TRUE(f.page.Show(*TDsFixture::child(tables, "People")));
    EXPECT_EQ(column(*f.page.dxDBGrid1, "Id"), QStringList{"1"});
    EXPECT_EQ(column(*f.page.dxDBGrid1, "Name"), QStringList{"O'Brien"});
    modules::FreeCommonsDM();
}

// Qt makes a selection model at each change of a view's model and keeps the old ones, still
// connected: after 50 node changes among a source, a folder, a variable and a table's records
// the grids hold no more than after 2, and the folder's detail still follows its current row.
TEST(DataSourceGrids, NodeChangesLeaveEachGridOneSelectionModel) {
    TGrids f;
    modules::CreateCommonsDM(ComPtr<ITablestore_It>(new TRowsLayer));
    TDsNode* tables = TDsFixture::child(f.node("O'Brien", ctSource), "Tables");
    ASSERT_NE(tables, nullptr);
    TDsNode* const nodes[] = {f.node("O'Brien", ctSource), tables, f.node("Lot", ctStandard),
                              TDsFixture::child(tables, "People"), f.node("Brien", ctSource)};
    for (const TDsNode* node : nodes)
        ASSERT_NE(node, nullptr);
    const auto selectionModels = [&] {
        return f.page.dxDBGrid1->findChildren<QItemSelectionModel*>().size() +
               f.page.dxDBGrid2->findChildren<QItemSelectionModel*>().size();
    };
    ASSERT_TRUE(f.page.Show(*nodes[0]));
    ASSERT_TRUE(f.page.Show(*nodes[1]));
    const qsizetype afterTwo = selectionModels();
    EXPECT_EQ(afterTwo, 2); // each grid's own, its headers sharing it
    for (int i = 2; i < 50; ++i)
        ASSERT_TRUE(f.page.Show(*nodes[i % 5]));
    EXPECT_EQ(selectionModels(), afterTwo);
    ASSERT_TRUE(f.page.Show(*tables));
    ASSERT_TRUE(f.page.Show(*tables));
    EXPECT_EQ(selectionModels(), afterTwo);
    f.page.dxDBGrid1->setCurrentIndex(f.page.dxDBGrid1->model()->index(2, 1));
    EXPECT_EQ(column(*f.page.dxDBGrid2, "Field Name"), QStringList{"Kind"});
    modules::FreeCommonsDM();
}

} // namespace
