// The program's data module over the real Tablestore.so: the rows it shows are those sqlite3
// reads from the same file, through Qt's SQLite driver and through SQLite's ODBC driver on a
// data source of the test's own ini files.
#include "vantu/modules/tests/RecordsTestEnv.h"

#include "common/ProgramState.h"
#include "vantu/modules/MCommonsDM.h"

#include <QAbstractItemModel>
#include <QGuiApplication>

namespace vantu::modules::testing {
namespace {

using namespace vantu::testing;

QStringList column(QAbstractItemModel& Rows, int Column) {
    while (Rows.canFetchMore({}))
        Rows.fetchMore({});
    QStringList values;
    for (int r = 0; r < Rows.rowCount(); ++r)
        values << Rows.index(r, Column).data().toString();
    return values;
}

class CommonsDM : public RecordsTest {};

TEST_F(CommonsDM, ATableOpensOnTheLayersAnswerWithItsFilter) {
    TCommonsDM module(layer);
    QStringList lines;
    ASSERT_EQ(module.Layer()->ReadAnswer(ctTable, people, lines, 0), 0);
    ASSERT_EQ(module.Open(lines, 1), coOpened) << lines.join('|').toStdString();
    EXPECT_EQ(module.DBType, dbtADO);
    EXPECT_EQ(module.TableName, "People");
    EXPECT_EQ(column(*module.DS_Reponse(), 1), sqliteColumn("SELECT Name FROM People ORDER BY Id"));
    // the grid's object stays the same when a filter narrows it
    QAbstractItemModel* grid = module.DS_Reponse();
    const std::uint8_t code =
        module.Layer()->InitAnswer(ctFilter, people + QStringList{"FilterName=Paris"}, 0);
    ASSERT_TRUE(code == 0 || code == 8) << int(code); // 8: on the connection kept
    QString expression;
    ASSERT_EQ(module.Layer()->ApplyFilter(expression), 0);
    EXPECT_EQ(expression, "([City] = 'Paris' )");
    ASSERT_EQ(module.Open({"TableName=People"}, 1), coOpened);
    EXPECT_EQ(module.DS_Reponse(), grid);
    EXPECT_EQ(column(*grid, 0),
              sqliteColumn("SELECT Id FROM People WHERE City = 'Paris' ORDER BY Id"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(CommonsDM, AStandardDatabaseNeverConnectsAndATableThatDoesNotOpenSaysSo) {
    TCommonsDM module(layer);
    const struct {
        const char* name;
        QStringList values;
        std::uint8_t kind;
        TCommonsOpen result;
        QStringList boxes;
    } cases[] = {
        {"standard", {"DBType=dbtStandard", "TableName=People"}, 1, coNotConnected, {}},
        {"unknown kind", {"DBType=dbtNowhere", "SQL=SELECT 1"}, 3, coNotConnected, {}},
        {"no answer open",
         {"DBType=dbtADO", "TableName=Lost"},
         1,
         coNotOpened,
         {"Cannot open the table Lost !"}},
        {"no query open",
         {"DBType=dbtADO", "SQL=SELECT * FROM Lost"},
         3,
         coNotOpened,
         {"Cannot open the query !"}},
        // its values come with ActivateQuery: nothing to show yet, nothing to say
        {"parameters",
         {"DBType=dbtADO", "SQL=SELECT * FROM People WHERE Age > :Age"},
         3,
         coOpened,
         {}},
        {"a colon in a literal",
         {"DBType=dbtADO", "SQL=SELECT * FROM T WHERE At = '12:30'"},
         3,
         coNotOpened,
         {"Cannot open the query !"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        EXPECT_EQ(module.Open(c.values, c.kind), c.result);
        EXPECT_EQ(messages.texts(), c.boxes);
    }
    EXPECT_EQ(module.DS_Reponse()->columnCount(), 0);
    // a table the layer could not open: the layer tells why, the module that nothing opened
    QStringList lines;
    EXPECT_NE(
        layer->ReadAnswer(ctTable, {"SourceName=S", "LDBName=D", "LTableName=Lost"}, lines, 0), 0);
    messages.clear();
    lines << "TableName=Lost";
    EXPECT_EQ(module.Open(lines, 1), coNotOpened);
    EXPECT_EQ(messages.texts(), QStringList{"Cannot open the table Lost !"});
}

TEST_F(CommonsDM, AQueryPageOnAnOdbcDataSourceShowsTheRowsSqlite3Reads) {
    REQUIRE_PEER(odbcReady(), "libsqliteodbc");
    TCommonsDM module(layer);
    QStringList lines;
    ASSERT_EQ(
        layer->ReadAnswer(ctQuery, {"SourceName=S", "LDBName=Odbc", "QueryName=Adults"}, lines, 0),
        0)
        << errorLog().toStdString();
    EXPECT_TRUE(lines.contains("DBType=dbtODBC")) << lines.join('|').toStdString();
    ASSERT_EQ(module.Open(lines, 3), coOpened);
    EXPECT_EQ(module.DBType, dbtODBC);
    EXPECT_EQ(column(*module.dsQueryReponse(), 0),
              sqliteColumn("SELECT Name FROM People WHERE Age >= 40 ORDER BY Name"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(CommonsDM, ASelectShowsTheDistinctValuesTheLayerOpened) {
    TCommonsDM module(layer);
    ASSERT_EQ(layer->InitAnswer(ctTable, people, 0), 0);
    QStringList lines;
    ASSERT_EQ(layer->GetDistinctValues({"People", "City"}, lines), 0);
    EXPECT_EQ(module.RunSelect(lines), TSelectResult::srSelected) << lines.join('|').toStdString();
    QStringList cities = column(*module.DS_Select(), 0);
    cities.sort();
    QStringList expected = sqliteColumn("SELECT DISTINCT ifnull(City, '') FROM People");
    expected.sort();
    EXPECT_EQ(cities, expected);
    // another access kind has no select here
    EXPECT_EQ(module.RunSelect({"SelectType=dttParadox", "SQL=SELECT 1"}), TSelectResult::srFailed);
    EXPECT_EQ(module.DS_Select()->columnCount(), 0);
}

// What a form browses: the answer it readied in the layer, opened with a record cursor, in the
// order sqlite3 gives for the index the layer applies.
TEST_F(CommonsDM, AReadiedAnswerBrowsesInTheOrderOfTheIndexTheLayerApplies) {
    TCommonsDM module(layer);
    EXPECT_FALSE(module.HasRecordSet());
    ASSERT_EQ(layer->InitAnswer(ctTable, people, 0), 0);
    ASSERT_EQ(module.OpenAnswer({"FieldName=Name"}, 1), coOpened);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the hourglass went with the opening";
    EXPECT_TRUE(module.HasRecordSet());
    EXPECT_TRUE(module.Active());
    EXPECT_EQ(module.Records(), module.DS_Reponse());
    EXPECT_EQ(module.FieldNames(), (QStringList{"Id", "Name", "Age", "City"}));
    const int count = sqliteColumn("SELECT count(*) FROM People").value(0).toInt();
    EXPECT_EQ(module.RecordCount(), count);

    auto names = [&] {
        QStringList values;
        for (int row = 0; row < module.RecordCount(); ++row)
            values << module.Value(row, "NAME").toString(); // any case
        return values;
    };
    const struct {
        const char* index;
        const char* order;
    } orders[] = {{"ByCity", "City, Name"}, {"Primary", "Id"}, {"ByCity", "City, Name"}};
    for (const auto& o : orders) {
        SCOPED_TRACE(o.index);
        EXPECT_EQ(module.ApplyIndex({QStringLiteral("IndexName=") + o.index}), 0);
        EXPECT_EQ(names(),
                  sqliteColumn(QStringLiteral("SELECT Name FROM People ORDER BY ") + o.order));
    }

    // the cursor stays within the rows
    module.SetCurrentRow(-4);
    EXPECT_EQ(module.CurrentRow(), 0);
    module.Last();
    EXPECT_EQ(module.CurrentRow(), count - 1);
    module.Next();
    EXPECT_EQ(module.CurrentRow(), count - 1);
    module.Prior();
    EXPECT_EQ(module.CurrentRow(), count - 2);
    module.First();
    EXPECT_EQ(module.CurrentRow(), 0);
    EXPECT_EQ(module.Value(count, "Name"), QVariant());
    EXPECT_EQ(module.Value(0, "Height"), QVariant());

    // Locate: the first row in the index's order, compared as text
    const struct {
        const char* name;
        QStringList fields;
        QStringList values;
        bool caseInsensitive;
        bool partial;
        const char* found; // the Name of the row it moves to; null: it does not move
        const char* sql;   // the row as sqlite3 finds it (its Age), when the Name is not enough
    } locates[] = {
        {"partial, any case", {"Name"}, {"o'b"}, true, true, "O'Brien", nullptr},
        {"partial, case kept", {"Name"}, {"o'b"}, false, true, nullptr, nullptr},
        {"whole value", {"Name"}, {"Smi"}, false, false, nullptr, nullptr},
        {"first of equals",
         {"Name"},
         {"Smith"},
         false,
         false,
         "Smith",
         "SELECT Age FROM People WHERE Name = 'Smith' ORDER BY City, Name LIMIT 1"},
        {"two fields",
         {"City", "Name"},
         {"PARIS", "s"},
         true,
         true,
         "Smith",
         "SELECT Age FROM People WHERE City = 'Paris' AND Name LIKE 's%' ORDER BY City, Name, Id"
         " LIMIT 1"},
        {"unknown field", {"Height"}, {"1"}, true, true, nullptr, nullptr},
        {"values missing", {"City", "Name"}, {"Paris"}, true, true, nullptr, nullptr},
    };
    for (const auto& l : locates) {
        SCOPED_TRACE(l.name);
        module.SetCurrentRow(3);
        EXPECT_EQ(module.Locate(l.fields, l.values, l.caseInsensitive, l.partial),
                  l.found != nullptr);
        if (!l.found) {
            EXPECT_EQ(module.CurrentRow(), 3);
            continue;
        }
        EXPECT_EQ(module.Value(module.CurrentRow(), "Name").toString(), l.found);
        if (l.sql)
            EXPECT_EQ(module.Value(module.CurrentRow(), "Age").toString(),
                      sqliteColumn(l.sql).value(0));
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

// A filter the layer applies, a key the layer seeks and an answer a reader closed: the module
// reads the answer again and shows what sqlite3 counts.
TEST_F(CommonsDM, TheRecordsFollowTheLayersFilterAndKeys) {
    TCommonsDM module(layer);
    ASSERT_EQ(layer->InitAnswer(ctTable, people, 0), 0);
    ASSERT_EQ(module.OpenAnswer({"FieldName=Name"}, 1), coOpened);
    const int count = sqliteColumn("SELECT count(*) FROM People").value(0).toInt();
    QAbstractItemModel* grid = module.Records();

    const std::uint8_t code =
        layer->InitAnswer(ctFilter, people + QStringList{"FilterName=Paris"}, 0);
    ASSERT_TRUE(code == 0 || code == 8) << int(code);
    ASSERT_EQ(layer->SetParamters(3, {"FilterName=Paris"}), 0);
    module.Refresh();
    EXPECT_EQ(module.RecordCount(),
              sqliteColumn("SELECT count(*) FROM People WHERE City = 'Paris'").value(0).toInt());
    EXPECT_EQ(module.Records(), grid);
    layer->UnFilter();
    module.Refresh();
    EXPECT_EQ(module.RecordCount(), count);

    // inactive: no rows; active again: the rows, even after a reader closed the answer
    module.SetActive(false);
    EXPECT_FALSE(module.Active());
    EXPECT_EQ(grid->rowCount(), 0);
    layer->Close();
    module.SetActive(true);
    EXPECT_TRUE(module.Active());
    EXPECT_EQ(module.RecordCount(), count);

    // keys the layer binds: the rows from the key on; a key that matches nothing leaves the
    // whole table in the index's order
    EXPECT_EQ(module.ApplyIndex({"IndexName=ByCity", "City=Dublin"}), 0);
    EXPECT_TRUE(module.Locate({"City"}, {"Dublin"}, false, false));
    EXPECT_EQ(module.CurrentRow(), 0);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(module.ApplyIndex({"IndexName=ByCity", "City=Oslo"}), 5); // the layer says so
    EXPECT_EQ(module.RecordCount(), count);
    EXPECT_EQ(module.Value(0, "Name").toString(),
              sqliteColumn("SELECT Name FROM People ORDER BY City, Name LIMIT 1").value(0));
}

// The program makes its module at start-up on the program's layer object, the one the
// explorer changes, never on one of its own that would not learn of those changes.
TEST_F(CommonsDM, TheProgramsModuleWorksOnTheProgramsLayer) {
    ASSERT_EQ(commonsDM(), nullptr);
    programState().TablestoreIntf = layer;
    CreateCommonsDM();
    programState().TablestoreIntf = nullptr;
    ASSERT_NE(commonsDM(), nullptr);
    EXPECT_EQ(commonsDM()->Layer(), layer.get());
    QStringList lines;
    ASSERT_EQ(commonsDM()->Layer()->InitAnswer(ctQuery,
                                               {"SourceName=S", "LDBName=D", "QueryName=Old"}, 0),
              0);
    ASSERT_EQ(commonsDM()->Open({"SQL=SELECT Name FROM People WHERE Age >= 60 ORDER BY Id"}, 3),
              coOpened);
    EXPECT_EQ(column(*commonsDM()->dsQueryReponse(), 0),
              sqliteColumn("SELECT Name FROM People WHERE Age >= 60 ORDER BY Id"));
    FreeCommonsDM();
    EXPECT_EQ(commonsDM(), nullptr);
}

} // namespace
} // namespace vantu::modules::testing
