// The model manager's names, default filters and distinct values, the answer modules of two
// objects side by side, the navigator's opening along a selection, and the model checks.

#include "CatalogueTestEnv.h"

#include "platform/testing/ScriptNames.h"
#include "tablestore/STCheck.h"
#include "tablestore/STDataModule.h"
#include "tablestore/STFilterDef.h"
#include "tablestore/STNavRep.h"
#include "tablestore/STQueryDef.h"
#include "tablestore/STTableDef.h"

#include <QAbstractItemModel>
#include <QSignalSpy>
#include <QSqlDatabase>

using namespace vantu;
using namespace vantu::tablestore;
using namespace vantu::tablestore::testing;

namespace {

// Builds models and small databases by hand, then compares what the manager, the answers and the
// navigator give back with exact values. The helpers work from the outside in: a definition is
// added only after its source, its database and, for a filter, its table. Tests that read rows
// first make a file with clientFile and open it with connect.
class Manager : public CatalogueTest {
protected:
    // A SQLite file of its own holding the table Client (Town) with the towns given.
    QString clientFile(const QString& Name, const QStringList& Towns) {
        // Name must be new to the test, since CREATE TABLE fails on a file that already holds
        // Client.
        const QString file = home.filePath(Name);
        QString sql = "CREATE TABLE Client (Code INTEGER, Town TEXT);";
        // Codes count from 1 in the order given, so ORDER BY Code gives the towns back in that
        // order. A quote is doubled for SQL, O'Hare becoming 'O''Hare'. The town is put in last,
        // so a percent sign in it is not taken for a place marker.
        for (qsizetype i = 0; i < Towns.size(); ++i)
            sql += QStringLiteral("INSERT INTO Client VALUES (%1, '%2');")
                       .arg(i + 1)
                       .arg(QString(Towns[i]).replace("'", "''"));
        sqlite(file, sql);
        return file;
    }
    // The Ado flag and the string are set before Open. A caller asserts the result, because
    // without a connection the row checks after it mean nothing.
    static bool connect(TTablestoreDTModule& Module, const QString& File) {
        Module.Connection.Ado = true;
        Module.Connection.ConnectionString = "Provider=QSQLITE;Data Source=" + File;
        return Module.Connection.Open();
    }
    // May be called again for a source that exists: the tests add several queries and filters
    // under one source this way. The database is always Main.
    static void addQuery(TModelManager& Manager, const QString& Source, const QString& Query) {
        TSrcCtxt source(Source);
        ensureDef(Manager, source);
        TDBCtxt db(Source, "Main");
        ensureDef(Manager, db);
        TQueryCtxt query(Source, "Main", Query);
        ensureDef(Manager, query);
    }
    static void addFilter(TModelManager& Manager, const QString& Source, const QString& Table,
                          const QString& Filter) {
        TSrcCtxt source(Source);
        ensureDef(Manager, source);
        TDBCtxt db(Source, "Main");
        ensureDef(Manager, db);
        TTableCtxt table(Source, "Main", Table);
        ensureDef(Manager, table);
        // A filter does not go through ensureDef: the context carries the new object into AddDef.
        TFilterCtxt context(Source, "Main", Table, Filter);
        auto filter = std::make_unique<TFilterDef>();
        // Named before the move, which leaves the local pointer empty. The name stands both in the
        // context and on the object.
        filter->Name = Filter;
        context.CarriedFilter.Own(std::move(filter));
        Manager.AddDef(context);
    }
};

TEST_F(Manager, NewNamesTakeTheFirstNumberFreeInAnyLetterCase) {
    TModelManager manager;
    EXPECT_EQ(manager.NewSourceName(), "Database Connection 1");
    EXPECT_EQ(manager.NewFilterName(), "Filter 1");
    EXPECT_EQ(manager.NewQueryName(), "Query 1");
    // Takes numbers 1 and 3 and leaves a gap, so the next name must be 2: the lowest free number,
    // not the highest plus one.
    for (const char* name : {"Database Connection 1", "database connection 3"}) {
        TSrcCtxt source(name);
        ensureDef(manager, source);
    }
    EXPECT_EQ(manager.NewSourceName(), "Database Connection 2");

    addQuery(manager, "database connection 3", "Query 1");
    // "filter 1" in small letters must block "Filter 1". With "Filter 2" taken as well, the next
    // free name is "Filter 3", counted over all sources and tables and not per table.
    addFilter(manager, "Database Connection 1", "Orders", "filter 1");
    addFilter(manager, "database connection 3", "Stock", "Filter 2");
    addFilter(manager, "database connection 3", "Lines", "filter 1");
    EXPECT_EQ(manager.NewFilterName(), "Filter 3");
    EXPECT_EQ(manager.NewQueryName(), "Query 2");

    // Listed source by source, table by table, a name once per table that uses it.
    QStringList filters;
    manager.GetAllFilterNames(filters);
    EXPECT_EQ(filters, (QStringList{"filter 1", "Filter 2", "filter 1"}));
    // Found across sources whatever the letter case.
    EXPECT_TRUE(manager.QueryNameExists("query 1"));
    EXPECT_TRUE(manager.QueryNameExists("QUERY 1"));
    EXPECT_FALSE(manager.QueryNameExists("Query 2"));
    EXPECT_TRUE(manager.FilterNameExists("FILTER 2"));
    // The whole name has to match; the beginning of "Filter 2" is not enough.
    EXPECT_FALSE(manager.FilterNameExists("Filter"));

    // In every script, as the lists and files take them: "été" is the name of "Été".
    for (const auto& pair : vantu::testing::NamesThatDifferInCaseOnly()) {
        SCOPED_TRACE(pair.Script);
        // Asked before anything is added, so that the matches below can only come from this pair's
        // First. The manager is kept from pair to pair, so a pair must not equal an earlier one.
        EXPECT_FALSE(manager.QueryNameExists(pair.Second));
        EXPECT_FALSE(manager.FilterNameExists(pair.Second));
        addQuery(manager, "database connection 3", pair.First);
        addFilter(manager, "Database Connection 1", "Orders", pair.First);
        EXPECT_TRUE(manager.QueryNameExists(pair.Second));
        EXPECT_TRUE(manager.FilterNameExists(pair.Second));
        // A longer name that merely begins with a known one stays free.
        EXPECT_FALSE(manager.QueryNameExists(pair.First + "2"));
    }
}

TEST_F(Manager, SetDefaultFilterMarksTheExactNameOnly) {
    TModelManager manager;
    addFilter(manager, "Sales", "Client", "A");
    addFilter(manager, "Sales", "Client", "B");
    TTableCtxt tableContext("Sales", "Main", "Client");
    auto* table = static_cast<TTableDef*>(manager.GetDef(tableContext));
    // Reads the flags of A and B, in the order they were added, as two digits: "01" means that
    // only B is the default. The table pointer belongs to the manager, so each call sees the
    // current flags.
    const auto defaults = [&] {
        return QString("%1%2")
            .arg(table->FilterList.Filters(0)->Defaut)
            .arg(table->FilterList.Filters(1)->Defaut);
    };
    TFilterCtxt b("Sales", "Main", "Client", "B");
    // The result tells of failure: false when the table was found, true when it was not.
    EXPECT_FALSE(manager.SetDefaultFilter(b));
    EXPECT_EQ(defaults(), "01");
    EXPECT_EQ(b.ContextKind, ckFilter) << "the context's kind is put back";
    TFilterCtxt a("Sales", "Main", "Client", "a");
    // No filter is called "a", yet the call does not fail: the table exists, every flag is
    // rewritten, and B loses its mark.
    EXPECT_FALSE(manager.SetDefaultFilter(a));
    EXPECT_EQ(defaults(), "00") << "letter case counts";
    TFilterCtxt elsewhere("Sales", "Main", "Nowhere", "B");
    // Marks B again, since the call with "a" cleared it. Otherwise "00" could not show whether the
    // failing call below had left the flags alone.
    manager.SetDefaultFilter(b);
    EXPECT_TRUE(manager.SetDefaultFilter(elsewhere));
    EXPECT_EQ(defaults(), "01");
}

TEST_F(Manager, DistinctValuesStatementsByAccessKind) {
    TModelManager manager;
    struct Case {
        std::uint8_t kind;
        QStringList trace;
    } cases[] = {
        {7, {"SelectType=dttStandard", "SQL=SELECT DISTINCT \"Client\".\"Town\" FROM \"Client\""}},
        {5, {"SelectType=dttADO", "SQL=SELECT DISTINCT [Town] FROM [Client]"}},
        {6, {"SelectType=dttAccess", "SQL=SELECT DISTINCT [Town] FROM [Client]"}},
        {0, {"SelectType=dttAscci"}},
    };
    for (const Case& c : cases) {
        manager.DataModule().AccessKind = c.kind;
        // Starts with a line that must be gone afterwards: the trace is replaced, not added to.
        // The statement is traced even though it cannot run.
        QStringList trace{"old line"};
        // Starts at the opposite of the expected value, so the call itself has to set it.
        bool failed = false;
        manager.GetDistinctValues({"Client", "Town"}, trace, failed);
        EXPECT_EQ(trace, c.trace) << int(c.kind);
        EXPECT_TRUE(failed) << "nothing is connected";
    }
    // Names are identifiers: their closing mark is doubled.
    EXPECT_EQ(DistinctValuesStatement(5, "A]B", "C[D]"), "SELECT DISTINCT [C[D]]] FROM [A]]B]");
    // With this kind the table name appears twice, before the column and after FROM, and its quote
    // is doubled in both places.
    EXPECT_EQ(DistinctValuesStatement(7, "x\"y", "z"),
              "SELECT DISTINCT \"x\"\"y\".\"z\" FROM \"x\"\"y\"");
}

TEST_F(Manager, DistinctValuesAreReadFromTheObjectsAnswer) {
    TModelManager manager;
    TTablestoreDTModule& module = manager.DataModule();
    // Paris is there twice to show that duplicates go, and O'Hare to show that a quote in a value
    // comes through unharmed.
    ASSERT_TRUE(connect(module, clientFile("clients.db", {"Paris", "Lyon", "Paris", "O'Hare"})));
    // SQLite accepts both double quotes and brackets around names, so one file serves both forms
    // of the statement.
    for (std::uint8_t kind : {7, 5}) {
        module.AccessKind = kind;
        QStringList trace;
        bool failed = true;
        manager.GetDistinctValues({"Client", "Town"}, trace, failed);
        ASSERT_FALSE(failed) << int(kind);
        QStringList towns;
        // The answer opens on its first row, so the loop reads before it moves.
        for (; !module.qSelect.Eof(); module.qSelect.Next())
            towns << module.qSelect.Value(0).toString();
        // DISTINCT promises no order, so the towns are sorted before they are compared.
        towns.sort();
        EXPECT_EQ(towns, (QStringList{"Lyon", "O'Hare", "Paris"}));
        EXPECT_EQ(module.qSelect.Model()->rowCount(), 3);
    }
    EXPECT_TRUE(shown().isEmpty());

    // A field the table lacks: the error in a box, and the failure.
    QStringList trace;
    bool failed = false;
    // AccessKind is still 5 from the loop, so the column is written [Country]. SQLite reads a
    // bracketed name only as an identifier, and a missing column is therefore an error.
    manager.GetDistinctValues({"Client", "Country"}, trace, failed);
    EXPECT_TRUE(failed);
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown()[0].contains("Country")) << shown()[0].toStdString();
    // The rows of the earlier successful read must not stay open after a failure.
    EXPECT_FALSE(module.qSelect.Active());
}

TEST_F(Manager, ReloadGivesTheDefinitionsOfTheFiles) {
    TModelManager manager;
    addSalesModel(manager, false);
    ASSERT_TRUE(manager.SaveModel());
    TTableCtxt client("Sales", "Main", "Client");
    TFieldCtxt unsaved("Sales", "Main", "Client", "Unsaved");
    // Added after the save, so this field is in memory only and must be gone after Reload.
    ensureDef(manager, unsaved);
    manager.Reload();
    // Fetched after Reload, because a pointer taken earlier could refer to a definition that was
    // replaced.
    auto* table = static_cast<TTableDef*>(manager.GetDef(client));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->FieldList.Texts(), (QStringList{"Code", "Town"}));
    EXPECT_EQ(manager.GetDef(unsaved), nullptr);
    // Reloading rebuilt the catalogue from the files.
    EXPECT_EQ(sid("SELECT count(*) FROM LstField"), "2");
}

// ---- Answers ----

TEST_F(Manager, TwoObjectsInAProcessReadTheirOwnRows) {
    TModelManager printing;
    TModelManager variables;
    TTablestoreDTModule& a = printing.DataModule();
    TTablestoreDTModule& b = variables.DataModule();
    ASSERT_TRUE(connect(a, clientFile("a.db", {"Paris", "Lyon", "Nice"})));
    ASSERT_TRUE(connect(b, clientFile("b.db", {"Oslo", "Bergen"})));
    // Qt keeps connections in one register for the whole process, by name. With a shared name,
    // opening the second would replace the first.
    EXPECT_NE(a.Connection.Database().connectionName(), b.Connection.Database().connectionName());
    for (TTablestoreDTModule* module : {&a, &b}) {
        module->AccessKind = 7;
        // The lines are joined into one statement; the order by Code makes the sequence read below
        // predictable.
        module->TableReponse.SQL = {"SELECT Town FROM Client", "ORDER BY Code"};
        ASSERT_TRUE(module->TableReponse.Open());
    }
    // Read in turns, each keeps its own place.
    QStringList read;
    // Runs until both answers are at their end. The shorter one drops out after Bergen, and Nice
    // is read alone in the third round.
    while (!a.TableReponse.Eof() || !b.TableReponse.Eof()) {
        for (TTablestoreDTModule* module : {&a, &b})
            if (!module->TableReponse.Eof()) {
                // The column is called Town: fields are found whatever the letter case.
                read << module->TableReponse.FieldByName("TOWN").toString();
                module->TableReponse.Next();
            }
    }
    EXPECT_EQ(read, (QStringList{"Paris", "Oslo", "Lyon", "Bergen", "Nice"}));
    EXPECT_EQ(a.TableReponse.Model()->rowCount(), 3);
    EXPECT_EQ(b.TableReponse.Model()->rowCount(), 2);
    EXPECT_FALSE(a.TableReponse.Model()->flags(a.TableReponse.Model()->index(0, 0)) &
                 Qt::ItemIsEditable);
    // Disconnecting one leaves the other's rows alone.
    a.Disconnect();
    EXPECT_EQ(a.TableReponse.Model()->rowCount(), 0);
    // The loop left this answer past its last row. Opening it again runs the statement on its own
    // connection and returns to the first row.
    b.TableReponse.Open();
    EXPECT_EQ(b.TableReponse.Value(0).toString(), "Oslo");
}

// Lets the opening code of TNavRep be tested alone: the overrides find nothing, report the end at
// once and give empty values.
class TestNavigator : public TNavRep {
public:
    using TNavRep::TNavRep;
    bool Seek(const QString&, const TKeyValues*) override { return false; }
    void NextTableRecord(bool& AtEnd) override { AtEnd = true; }
    void NextQueryRecord(bool& AtEnd) override { AtEnd = true; }
    void GetTableValue(const QString&, QVariant& Value) override { Value = QVariant(); }
    void GetQueryValue(const QString&, QVariant& Value) override { Value = QVariant(); }
};

TEST_F(Manager, TheTableAnswerOpensOnTheFirstRecordOfTheSelection) {
    TTablestoreDTModule module;
    ASSERT_TRUE(connect(module, clientFile("rows.db", {"r1", "r2", "r3", "r4", "r5", "r6"})));
    module.TableReponse.SQL = {"SELECT Code, Town FROM Client ORDER BY Code"};
    module.QueryReponse.SQL = {"SELECT count(*) AS N FROM Client"};
    // The navigator works on the module's answers, so the module is declared first and outlives
    // it.
    TestNavigator navigator(module);

    // No current answer: nothing opens.
    EXPECT_TRUE(navigator.OpenTableAnswer(""));
    // For both opening methods true means that there is nothing to read. Here AccessKind has not
    // been set yet.
    EXPECT_TRUE(navigator.OpenQueryAnswer());
    EXPECT_FALSE(module.TableReponse.Active());

    module.AccessKind = 6;
    QSignalSpy changes(&module.TableReponse, &TAnswerDataset::Changed);
    // The selection is put in order: "3;1-2" becomes the records 1, 2 and 3, and the answer stands
    // on 1 although 3 was written first.
    EXPECT_FALSE(navigator.OpenTableAnswer("3;1-2"));
    ASSERT_NE(navigator.RecordList, nullptr);
    EXPECT_TRUE(navigator.UseSelection);
    EXPECT_EQ(navigator.RecordList->Count(), 3);
    EXPECT_EQ(navigator.RecordList->Items(0), 1);
    EXPECT_EQ(navigator.RecordList->Items(2), 3);
    EXPECT_EQ(module.TableReponse.RecNo(), 1);
    EXPECT_EQ(module.TableReponse.FieldByName("Town").toString(), "r1");
    EXPECT_GE(changes.count(), 1) << "bound controls hear of it";

    // A new selection replaces the former list instead of adding to it, hence the count of 1
    // below.
    EXPECT_FALSE(navigator.OpenTableAnswer("5"));
    EXPECT_EQ(module.TableReponse.RecNo(), 5);
    EXPECT_EQ(module.TableReponse.FieldByName("Town").toString(), "r5");
    EXPECT_EQ(navigator.RecordList->Count(), 1);

    // past the last record: the answer opened, but there is nothing to read
    EXPECT_TRUE(navigator.OpenTableAnswer("9"));
    EXPECT_TRUE(module.TableReponse.Active());
    EXPECT_TRUE(module.TableReponse.Eof()) << "past the last record";
    EXPECT_TRUE(module.TableReponse.FieldByName("Town").isNull());

    // An empty selection means all records: the list is no longer used and reading starts at
    // record 1.
    EXPECT_FALSE(navigator.OpenTableAnswer(""));
    EXPECT_FALSE(navigator.UseSelection);
    EXPECT_EQ(module.TableReponse.RecNo(), 1);

    EXPECT_FALSE(navigator.OpenQueryAnswer());
    // The column is named N in the statement and asked for as n.
    EXPECT_EQ(module.QueryReponse.FieldByName("n").toInt(), 6);

    // A statement that does not run leaves the answer closed.
    module.QueryReponse.SQL = {"SELECT * FROM Missing"};
    EXPECT_TRUE(navigator.OpenQueryAnswer());
    EXPECT_FALSE(module.QueryReponse.LastError().isEmpty());
}

TEST_F(Manager, DeletingACriterionOfTheWorkingListIsAsked) {
    // The answers are used up in the order queued: the first question gets No and returns false,
    // the second gets Yes and returns true.
    messages.queueAnswer(mrNo);
    messages.queueAnswer(mrYes);
    EXPECT_FALSE(tbTempCriterListBeforeDelete());
    EXPECT_TRUE(tbTempCriterListBeforeDelete());
    ASSERT_EQ(messages.records().size(), 2u);
    EXPECT_EQ(messages.records()[0].text, "Do you want really delete this criter ?");
    EXPECT_EQ(messages.records()[0].buttons, mbYesNo);
    EXPECT_EQ(messages.records()[0].type, mtConfirmation);
}

// ---- Checks ----

class Checks : public ModelFilesTest {
protected:
    void SetUp() override {
        // The order matters: the base prepares the folder, the stock model is put there, and only
        // then is the model made. As a plain member it would be constructed before SetUp ran.
        ModelFilesTest::SetUp();
        putStockModel(*this);
        model = std::make_unique<TModel>();
    }
    // Takes any of the checks by member pointer. Context is a copy because the checks want a
    // reference they may change, which a temporary cannot give. The error list is new for each
    // call, so no message carries over.
    template <class C>
    QStringList run(void (TCheck::*Check)(C&, TModelObject&, TStringListPlus&), C Context) {
        TStringListPlus errors;
        (check.*Check)(Context, *model, errors);
        return errors.Texts();
    }
    std::unique_ptr<TModel> model;
    TCheck check;
};

TEST_F(Checks, OneMessageForTheLowestMissingLevel) {
    using L = QStringList;
    EXPECT_EQ(run(&TCheck::CheckField, TFieldCtxt("Stock", "Main", "Items", "qty")), L{});
    EXPECT_EQ(run(&TCheck::CheckField, TFieldCtxt("Stock", "Main", "Items", "Price")),
              L{"Field not found"});
    EXPECT_EQ(run(&TCheck::CheckField, TFieldCtxt("Stock", "Main", "Orders", "Qty")),
              L{"Table not found"});
    EXPECT_EQ(run(&TCheck::CheckField, TFieldCtxt("Stock", "Branch", "Orders", "Qty")),
              L{"Database not found"});
    // Nothing in this path exists, yet only the source is reported: the check goes from source to
    // database to table to field and stops at the first one missing.
    EXPECT_EQ(run(&TCheck::CheckField, TFieldCtxt("Depot", "Branch", "Orders", "Qty")),
              L{"Source not found"});
    // Archive exists but has no table Items, so the table is reported and not the database.
    EXPECT_EQ(run(&TCheck::CheckTable, TTableCtxt("Stock", "Archive", "Items")),
              L{"Table not found"});
    EXPECT_EQ(run(&TCheck::CheckTable, TTableCtxt("stock", "main", "items")), L{});
    EXPECT_EQ(run(&TCheck::CheckQuery, TQueryCtxt("Stock", "Main", "Totals")), L{});
    EXPECT_EQ(run(&TCheck::CheckQuery, TQueryCtxt("Stock", "Main", "Sums")), L{"Query not found"});
    EXPECT_EQ(run(&TCheck::CheckQuery, TQueryCtxt("Depot", "Main", "Sums")), L{"Source not found"});
    EXPECT_EQ(run(&TCheck::CheckQueryField, TQFieldCtxt("Stock", "Main", "Totals", "Code")), L{});
    EXPECT_EQ(run(&TCheck::CheckQueryField, TQFieldCtxt("Stock", "Main", "Totals", "Qty")),
              L{"Field not found"});
    EXPECT_EQ(run(&TCheck::CheckQueryField, TQFieldCtxt("Stock", "Main", "Sums", "Qty")),
              L{"Query not found"});
    EXPECT_EQ(run(&TCheck::CheckQueryField, TQFieldCtxt("Stock", "Gone", "Sums", "Qty")),
              L{"Database not found"});
}

TEST_F(Checks, NamesKindsAndTheRest) {
    QString message;
    TDBCtxt main("Stock", "MAIN");
    check.CheckNameUnique(main, *model, message);
    EXPECT_EQ(message, "This name already exists");
    TDBCtxt fresh("Stock", "Branch");
    // The message still holds the text of the check before; a free name must empty it.
    check.CheckNameUnique(fresh, *model, message);
    EXPECT_EQ(message, "");
    TTableCtxt items("Stock", "Main", "iTeMs");
    check.CheckNameUnique(items, *model, message);
    EXPECT_EQ(message, "This name already exists");

    for (std::uint8_t mode : {0, 1, 3}) {
        TStringListPlus errors;
        check.CheckNewDefinition(items, mode, errors, *model);
        EXPECT_EQ(errors.Count(), 0);
    }
    EXPECT_TRUE(check.CanOpen(items));

    TStringListPlus kinds;
    check.GetConnectionKinds(kinds);
    ASSERT_EQ(kinds.Count(), 11);
    // Each kind's name carries a TModeFunc as its object, and its file mask is read from there.
    // The name must be one of those just listed.
    const auto mask = [&](const char* Name) {
        return static_cast<TModeFunc*>(kinds.Objects(kinds.IndexOf(Name)))->FileMask;
    };
    EXPECT_EQ(mask("DBase"), "*.dbf");
    EXPECT_EQ(mask("FoxPro"), "*.dbf");
    EXPECT_EQ(mask("ODBC DataSource"), "");
    TStringListPlus drivers;
    check.GetDriverNames(drivers);
    EXPECT_EQ(drivers.Texts(), (QStringList{"EXCEL", "DBASE", "ASCIIDRV", "ACCESS", "PARADOX",
                                            "FOXPRO", "ODBC", "OLEDB", "ORACLE", "INTRBASE"}));

    // The session opens when Qt SQL has what the layer needs.
    EXPECT_TRUE(check.OpenSession());
    // One driver that is absent is enough for false, even beside one that is present.
    EXPECT_FALSE(SqlDriversPresent({"QSQLITE", "QNOSUCHDRIVER"}));
}

} // namespace
