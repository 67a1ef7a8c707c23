// Record access and answers: filters against what sqlite3 keeps for a hand-written WHERE, the
// openings and their information lines, the guard of ad hoc statements, reading along
// selections and seeks, and each engine end to end against its peer.
#include "CatalogueTestEnv.h"
#include "EnginesTestSupport.h"

#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"
#include "tablestore/STAccesBD.h"
#include "tablestore/STAliases.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STDataModule.h"
#include "tablestore/STFilterDef.h"
#include "tablestore/STQueryDef.h"
#include "tablestore/STTableDef.h"
#include "tablestore/STViewManager.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vantu::tablestore::testing {
namespace {

// ---- The filter expression, a pure function ----

struct FilterCase {
    // SCOPED_TRACE prints it with a failure, so the failing row can be found although the rows
    // share one loop.
    const char* name;
    // Each row gives Operator, FieldName, Condition and Value in that order. A NULL or NOT NULL
    // condition takes no value, so its last text is empty.
    std::vector<TFilterCriterion> criteria;
    // The answer expected of BuildFilterExpression. Rows with false leave the two texts below
    // empty because they are not compared.
    bool built;
    // The readable form: names in brackets, values written in, text values in single quotes with
    // inner quotes doubled.
    const char* expression;
    // The form for the engine: one question mark per value and none for a null test. Three
    // criteria of which one is NULL thus give two marks, as in the first row.
    const char* where;
};

// The type decides how a value is checked and written: text goes in quotes, a number stands bare
// and must read as one. The name's spelling here is the one the WHERE takes, so a criterion on
// "name" gives "Name" there but keeps [name] in the readable text. "Lot]" is there for the
// doubling of the bracket.
const std::vector<TFilterField> kFields{
    {"Name", TFieldType::ftString},   {"Age", TFieldType::ftInteger},
    {"City", TFieldType::ftString},   {"Born", TFieldType::ftDate},
    {"Qty", TFieldType::ftInteger},   {"Code", TFieldType::ftString},
    {"Lot]", TFieldType::ftSmallint}, {"Paid", TFieldType::ftBoolean}};

// Handed to the builder as the way to quote names for the engine. It shapes the WHERE only; the
// readable text has its own brackets.
QString quoted(const QString& Name) {
    return QuoteSqlName(Name);
}

// Every row checks the return value, and the built ones both texts. The bound values are checked
// apart at the end. Grouping is by operator: only an upper-case OR closes the open parenthesis and
// starts another, while a lower-case "or" stays in the group and joins with AND.
TEST(AccessFilterExpression, BuildsThePartsTextAndABoundCondition) {
    const std::vector<FilterCase> cases{
        {"groups",
         {{"AND", "Name", "=", "Smith"}, {"AND", "Age", ">", "30"}, {"OR", "City", "NULL", ""}},
         true,
         "([Name] = 'Smith' AND [Age] > 30 ) OR ( [City] = NULL )",
         "(\"Name\" = ? AND \"Age\" > ?) OR (\"City\" IS NULL)"},
        {"quote doubled",
         {{"AND", "name", "=", "O'Brien"}},
         true,
         "([name] = 'O''Brien' )",
         "(\"Name\" = ?)"},
        {"lower-case or joins with AND",
         {{"AND", "Age", ">=", "1"}, {"or", "City", "NOT NULL", ""}},
         true,
         "([Age] >= 1 AND [City] <> NULL )",
         "(\"Age\" >= ? AND \"City\" IS NOT NULL)"},
        {"each OR opens a group, AND binds more strongly",
         {{"AND", "City", "=", "Paris"}, {"OR", "Qty", ">", "5"}, {"AND", "Code", "NOT NULL", ""}},
         true,
         "([City] = 'Paris' ) OR ( [Qty] > 5 AND [Code] <> NULL )",
         "(\"City\" = ?) OR (\"Qty\" > ? AND \"Code\" IS NOT NULL)"},
        {"a NULL in the second group",
         {{"AND", "Qty", "=", "1"}, {"OR", "Code", "=", "2"}, {"AND", "Name", "NULL", ""}},
         true,
         "([Qty] = 1 ) OR ( [Code] = '2' AND [Name] = NULL )",
         "(\"Qty\" = ?) OR (\"Code\" = ? AND \"Name\" IS NULL)"},
        {"a bracket in a name is doubled in the text",
         {{"AND", "Lot]", "<=", "7"}},
         true,
         "([Lot]]] <= 7 )",
         "(\"Lot]\" <= ?)"},
        {"a text value keeps what would be SQL",
         {{"AND", "Code", "=", "5' OR '1'='1"}},
         true,
         "([Code] = '5'' OR ''1''=''1' )",
         "(\"Code\" = ?)"},
        {"a truth value by name",
         {{"AND", "Paid", "=", "True"}},
         true,
         "([Paid] = True )",
         "(\"Paid\" = ?)"},
        {"a bare value with other signs", {{"AND", "Age", "=", "1) OR (1=1"}}, false, "", ""},
        {"a condition smuggled into a number", {{"AND", "Qty", "=", "5 OR 1=1"}}, false, "", ""},
        {"a word for a number", {{"AND", "Qty", ">", "five"}}, false, "", ""},
        {"a word for a small number", {{"AND", "Lot]", ">", "x1"}}, false, "", ""},
        {"an unknown field", {{"AND", "Town", "=", "x"}}, false, "", ""},
        {"an unknown condition", {{"AND", "Age", "LIKE", "1"}}, false, "", ""},
        {"a date that does not read", {{"AND", "Born", "=", "yesterday"}}, false, "", ""},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        TFilterExpression filter;
        // A fresh filter per row keeps one row's texts out of the next. A wrong return value ends
        // the whole test here, since the texts below would mean nothing.
        ASSERT_EQ(BuildFilterExpression(c.criteria, kFields, quoted, true, filter), c.built);
        if (!c.built)
            continue;
        // The texts are compared to the last blank: the readable form has one before each closing
        // parenthesis, the engine's form has none.
        EXPECT_EQ(filter.Expression, QString::fromUtf8(c.expression));
        EXPECT_EQ(filter.Where, QString::fromUtf8(c.where));
    }
    TFilterExpression filter;
    // The date is read month first: "3/12/2024" is 12 March and is bound as 2024-03-12, the form
    // the SQLite table of the later tests stores, where text order is also date order.
    ASSERT_TRUE(
        BuildFilterExpression({{"AND", "Name", "=", "O'Brien"}, {"AND", "Born", "<", "3/12/2024"}},
                              kFields, quoted, true, filter));
    // values are bound, never spliced: the quote reaches the engine as it is
    EXPECT_EQ(filter.Params,
              (QVariantList{QStringLiteral("O'Brien"), QStringLiteral("2024-03-12")}));
    // numbers and truth values are bound as the engine compares them
    ASSERT_TRUE(BuildFilterExpression(
        {{"AND", "Qty", ">", "5"}, {"AND", "Lot]", "<", "2,5"}, {"AND", "Paid", "=", "false"}},
        kFields, quoted, true, filter));
    // The decimal comma of "2,5" becomes 2.5, even on the small integer field, and "false" becomes
    // 0.
    EXPECT_EQ(filter.Params, (QVariantList{5, 2.5, 0}));
}

// The scanner has to tell a parameter from a colon that means something else. The statement puts
// one in a string, a quoted name, both kinds of comment, a time and a double-colon cast.
TEST(AccessStatements, ParametersAreWholeNamesOutsideLiteralsAndComments) {
    // The line break ends the "--" comment, so scanning goes on in the next line and still finds
    // the last parameter there.
    const QString sql = QStringLiteral("SELECT * FROM T WHERE Qty > :Qty AND Max < :QtyMax "
                                       "AND Note = ':Qty' AND \"a:Qty\" = 1 -- :Qty\n"
                                       "/* :Other */ AND At = '12:30' AND x::int = :qty");
    const std::vector<TSqlParameter> found = ScanSqlParameters(sql);
    QStringList names;
    for (const TSqlParameter& p : found)
        names << p.Name;
    // One entry per occurrence, in order and as spelled. QtyMax is a name of its own and not Qty
    // with something after it.
    EXPECT_EQ(names, (QStringList{"Qty", "QtyMax", "qty"}));
    // Names that differ in case only are one parameter, and the first spelling stays: "qty" folds
    // into "Qty". This is what lets a value be asked for once.
    EXPECT_EQ(DistinctParameterNames(found), (QStringList{"Qty", "QtyMax"}));
}

// The guard has two modes. Without the second argument the first word must be followed by a blank,
// so a line break after it is refused; with true, a tab or line break ends the word as well.
TEST(AccessStatements, OnlyOneReadingStatementPasses) {
    // The second row passes because its semicolons and its "into" lie in a string or a comment.
    // The same signs outside them refuse the statement, and so does a leading "with", even before
    // a plain select.
    const std::vector<std::pair<const char*, bool>> cases{
        {"  Select * from People", true},
        {"SELECT Name FROM People WHERE Name = 'a;b' -- ; into", true},
        {"select\r\n* from People", false},
        {"select 1; delete from People", false},
        {"select * into Copy from People", false},
        {"delete from People", false},
        {"with x as (select 1) select * from x", false},
    };
    for (const auto& [sql, passes] : cases)
        EXPECT_EQ(IsReadOnlySingleStatement(QString::fromUtf8(sql)), passes) << sql;
    // a stored query's lines are joined by line breaks: any white space ends its first word
    const std::vector<std::pair<const char*, bool>> stored{
        {"SELECT\r\nName FROM People", true},
        {"select\t* from People", true},
        {"DELETE\r\nFROM People", false},
        {"selectx * from People", false},
        {"SELECT * FROM People;\r\nDELETE FROM People", false},
    };
    // The looser mode changes only what may end the first word: "selectx" is still not a select,
    // and a second statement after a semicolon is still refused.
    for (const auto& [sql, passes] : stored)
        EXPECT_EQ(IsReadOnlySingleStatement(QString::fromUtf8(sql), true), passes) << sql;
    // The key stays and its value goes, also inside a connection string nested in a SERVER NAME
    // line. Braces are read as quoting: {p;w} is one value and goes whole, where a plain split at
    // the semicolon would leave "w}" behind. A PATH with a semicolon is no such string and stays
    // as it is.
    EXPECT_EQ(ParamsWithoutPasswords({"SERVER NAME=x", "PASSWORD=s3cret", "USER NAME=bob",
                                      "SERVER NAME=Driver={Oracle};Dbq=ORCL;Uid=s;Pwd=tiger",
                                      "PATH=/data/a;b", "SERVER NAME=DSN=x;Password={p;w}"}),
              (QStringList{"SERVER NAME=x", "PASSWORD=", "USER NAME=bob",
                           "SERVER NAME=Driver=Oracle;Dbq=ORCL;Uid=s;Pwd=", "PATH=/data/a;b",
                           "SERVER NAME=DSN=x;Password="}));
}

// ---- A model over a SQLite file ----

class Access : public CatalogueTest {
protected:
    // Gives each test a real SQLite file and a model of source S, database D and table People over
    // it. The base set-up comes first because the database file goes into the test's own folder().
    void SetUp() override {
        CatalogueTest::SetUp();
        db = QDir(folder()).filePath("people.db");
        // The expected Ids in the tests below rest on these rows. Smith occurs three times (1, 4,
        // 10), City is null twice (3, 8), age 31 occurs twice (3, 6) and one name holds a quote.
        // Change a row and the literal lists must follow.
        sqlite(db, "CREATE TABLE People (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Age INTEGER,"
                   " City VARCHAR(20), Born DATE);"
                   "CREATE INDEX ByCity ON People (City, Name);"
                   "INSERT INTO People VALUES (1,'Smith',45,'Paris','1979-05-01'),"
                   "(2,'O''Brien',30,'Dublin','1994-02-11'),(3,'Jones',31,NULL,'1993-07-30'),"
                   "(4,'Smith',22,'Lyon','2002-01-15'),(5,'Adams',60,'Paris','1964-09-09'),"
                   "(6,'Brown',31,'Dublin','1993-03-03'),(7,'Clark',18,'Paris','2006-12-24'),"
                   "(8,'Davis',52,NULL,'1972-06-06'),(9,'Evans',39,'Lyon','1985-10-10'),"
                   "(10,'Smith',70,'Paris','1954-04-04');");
        addDatabase("S", "D", dbtADO, "Provider=QSQLITE;Data Source=" + db);
        addTable("S", "D", "People", "People");
        // The model's index has to be defined besides the one in the file, since SetIndexName in
        // the seek tests takes the name from the model.
        TIndexCtxt byCity("S", "D", "People", "ByCity");
        auto* index = static_cast<TIndexDef*>(ensureDef(manager, byCity));
        // The order matters: a seek on City alone is a search on the leading field, and within a
        // city the records come by Name.
        index->FieldNames = {"City", "Name"};
    }

    // Makes the source and the database in the model if needed, then sets the connection. It
    // returns the model's own definition so that a test can go on to change the login or the alias
    // flag.
    TDBDef* addDatabase(const QString& Source, const QString& Name, TDBTypes Kind,
                        const QString& Connection) {
        // The source goes in before the database that names it. Tests call this several times with
        // the same source "S", so finding it already there is normal.
        TSrcCtxt source(Source);
        ensureDef(manager, source);
        TDBCtxt context(Source, Name);
        auto* def = static_cast<TDBDef*>(ensureDef(manager, context));
        def->DBtype = Kind;
        // This value means no login. A test that needs one must set it after this call, or it
        // would be overwritten here.
        def->UserName = "<>";
        def->ConnectionString = Connection;
        return def;
    }

    // Name is the table's name in the model, Physical its name in the database or folder: "Stock"
    // and "STOCK.DBF", for instance. The table type is left alone, so the dBase tests set it on
    // the returned definition.
    TTableDef* addTable(const QString& Source, const QString& Db, const QString& Name,
                        const QString& Physical) {
        TTableCtxt context(Source, Db, Name);
        auto* def = static_cast<TTableDef*>(ensureDef(manager, context));
        def->PhysTblName = Physical;
        return def;
    }

    // Works for table People of database D only; tests on other tables build their filter by hand.
    // The filter is added before its criteria because each criterion's context names it as its
    // parent.
    void addFilter(const QString& Name, const std::vector<TFilterCriterion>& Criteria) {
        TFilterCtxt context("S", "D", "People", Name);
        auto filter = std::make_unique<TFilterDef>();
        filter->Name = Name;
        // Own hands the definition over to the context, and the local pointer is empty after the
        // move. Fields of the filter therefore have to be set before this step.
        context.CarriedFilter.Own(std::move(filter));
        manager.AddDef(context);
        int n = 0;
        for (const TFilterCriterion& c : Criteria) {
            // Criteria are numbered from 1 under the filter's name, giving Smith_1, Smith_2 and so
            // on, so that no two of a filter share a name.
            const QString name = Name + "_" + QString::number(++n);
            TCriterCtxt cc("S", "D", "People", Name, name);
            auto criterion = std::make_unique<TCriterDef>();
            criterion->Name = name;
            criterion->Operator = c.Operator;
            criterion->FieldName = c.FieldName;
            criterion->Condition = c.Condition;
            criterion->Value = c.Value;
            cc.CarriedCriterion.Own(std::move(criterion));
            manager.AddDef(cc);
        }
    }

    void addQuery(const QString& Name, const QStringList& Sql) {
        TQueryCtxt context("S", "D", Name);
        static_cast<TQueryDef*>(ensureDef(manager, context))->SQL = Sql;
    }

    // The lock folder of Firebird's embedded engine, one for the whole program: the engine in
    // this process keeps the one it was first given.
    static QString firebirdLock() {
        // Being static, the folder is made at the first call and lasts until the program ends, so
        // later Firebird tests still find it in place.
        static QTemporaryDir lock;
        return lock.path();
    }
    // A Firebird database isql-fb makes in the model folder with Statements, and its model
    // database "Fb" of source "S" with the login of the embedded engine.
    QString firebird(const QString& File, const std::string& Statements) {
        const QString lock = firebirdLock();
        // Set before the model's database is ever opened, so the embedded engine in this process
        // and isql-fb are given the same lock folder.
        qputenv("FIREBIRD_LOCK", lock.toUtf8());
        const QString fdb = QDir(folder()).filePath(File);
        isqlFb(fdb, lock, Statements, true);
        auto* def = addDatabase("S", "Fb", dbtInterbase, fdb);
        // Must follow addDatabase, which has just set the "no login" name.
        def->UserName = "SYSDBA";
        def->Password = "masterkey";
        return fdb;
    }
    // The rows isql-fb lists for a statement: each value on a line of its own, its name, blanks,
    // the value.
    QStringList isqlFbList(const QString& Fdb, const std::string& Statement) {
        // Each row comes back as name, one blank, value, for instance "N 2": simplified() shrinks
        // the padding that isql-fb puts between the two. The empty lines between records are
        // dropped.
        QStringList rows;
        for (const QString& line :
             linesOf(isqlFb(Fdb, firebirdLock(), "SET LIST ON;\n" + Statement)))
            if (!line.trimmed().isEmpty())
                rows << line.simplified();
        return rows;
    }

    // One field of every record from the answer's current one to its end.
    static QStringList readField(TViewManager& View, const QString& Field) {
        // Reads forward from wherever the cursor stands, so StartAnswer or a successful Seek has
        // to come first. The cursor is left at the end, and reading again needs a new start.
        QStringList values;
        bool atEnd = false;
        // The count keeps a Next that never reports the end from hanging the test: reading stops
        // after 1000 records and the comparison then fails.
        for (int guard = 0; !atEnd && guard < 1000; ++guard) {
            QVariant value;
            View.GetValue(Field, value);
            // An invalid value means there is no current record, as with an answer that selected
            // nothing. The list is then empty instead of holding one blank entry.
            if (!value.isValid())
                break;
            values << value.toString();
            // The value is taken before the move. Next reports the end on leaving the last record,
            // so the other order would lose the first record.
            View.Next(atEnd);
        }
        return values;
    }

    // What sqlite3 prints for the statement, one entry per line. No output has to give an empty
    // list, because splitting an empty text would give a list with one empty entry.
    QStringList sqliteLines(const QString& Sql) const {
        const QString out = sqlite(db, Sql);
        return out.isEmpty() ? QStringList() : out.split('\n');
    }

    // One model and one data module per test; the views and access objects made on it share its
    // connection and answers.
    TModelManager manager;
    QString db;
    // Refilled by each InitAnswer or OpenDatabase call, so it describes the latest one only.
    QStringList info;
};

// The expected rows come from sqlite3 with a WHERE written by hand and not from the text the layer
// builds, so a fault in the builder cannot hide on both sides.
TEST_F(Access, EachFilterKeepsTheRowsSqliteKeepsForTheSameWhere) {
    // The hand-written WHERE states the intended meaning. For "Smith" that gives Ids 1, 3, 8 and
    // 10: two Smiths over 30 and the two null cities. "Lower" has a lower-case "or" and therefore
    // an AND here, which keeps 1 and 7 only.
    const std::vector<std::tuple<const char*, std::vector<TFilterCriterion>, const char*>> cases{
        {"Smith",
         {{"AND", "Name", "=", "Smith"}, {"AND", "Age", ">", "30"}, {"OR", "City", "NULL", ""}},
         "(Name = 'Smith' AND Age > 30) OR City IS NULL"},
        {"Quote", {{"AND", "Name", "=", "O'Brien"}}, "Name = 'O''Brien'"},
        {"Lower",
         {{"AND", "City", "=", "Paris"}, {"or", "Age", "<", "50"}},
         "City = 'Paris' AND Age < 50"},
        {"Dates",
         {{"AND", "Born", ">=", "1/1/1990"}, {"AND", "City", "NOT NULL", ""}},
         "Born >= '1990-01-01' AND City IS NOT NULL"},
        {"Real", {{"AND", "Age", "<=", "31,0"}}, "Age <= 31.0"},
    };
    for (const auto& [name, criteria, where] : cases)
        addFilter(name, criteria);
    TViewManager view(manager.DataModule());
    TTableCtxt table("S", "D", "People");
    // The answer is opened once and the filters are applied to it in turn, so the test also shows
    // that a new filter replaces the one before it.
    ASSERT_EQ(view.InitAnswer(table, *manager.Model, info), 0) << shown().join('\n').toStdString();
    for (const auto& [name, criteria, where] : cases) {
        SCOPED_TRACE(name);
        TFilterCtxt filter("S", "D", "People", name);
        // Finds the filter's definition in the model. The context holds only names until then.
        filter.ResolveDef(*manager.Model);
        QString expression;
        // Starts at a value other than success, so a call that forgets to set the code fails the
        // test.
        std::uint8_t code = 9;
        view.ApplyFilter(filter, expression, code);
        ASSERT_EQ(code, 0);
        // StartAnswer returns whether the answer is already at its end, so false means there is a
        // record to read.
        EXPECT_FALSE(view.StartAnswer(""));
        // The answer comes in the order of the primary key, hence the ORDER BY on the peer's side:
        // the lists are compared with their order.
        EXPECT_EQ(readField(view, "Id"),
                  sqliteLines(QString("SELECT Id FROM People WHERE %1 ORDER BY Id").arg(where)));
    }
    // refused: nothing applied, and the answer reads every record again after UnFilter
    addFilter("Bad", {{"AND", "Age", "=", "1) OR (1=1"}});
    TFilterCtxt bad("S", "D", "People", "Bad");
    bad.ResolveDef(*manager.Model);
    // A marker: a refused filter must leave the caller's text as it was.
    QString expression = "untouched";
    std::uint8_t code = 0;
    view.ApplyFilter(bad, expression, code);
    // 6 is the code of a filter that could not be built.
    EXPECT_EQ(code, 6);
    EXPECT_EQ(expression, "untouched");
    view.UnFilter();
    view.StartAnswer("");
    // Ten is every record of People, so neither the refused filter nor the last good one is still
    // in force.
    EXPECT_EQ(readField(view, "Id").size(), 10);
}

// A criterion's value on two lines (picked from a field that holds one, as an address does)
// comes back whole after a save and a fresh model, and the filter keeps the rows sqlite3 keeps
// for that value. It came back with a blank for the line break: the filter kept no record.
TEST_F(Access, ACriterionValueOnTwoLinesKeepsItsRowsAfterARestart) {
    // Both kinds of line end are stored, CR LF in Ids 2 and 6 and a lone LF in Id 3, because
    // turning one into the other on saving would lose rows just as a blank would.
    sqlite(db, "UPDATE People SET City = 'Saint' || char(13, 10) || 'Denis' WHERE Id IN (2, 6);"
               "UPDATE People SET City = 'Le' || char(10) || 'Havre' WHERE Id = 3;");
    addFilter("TwoLines",
              {{"AND", "City", "=", "Saint\r\nDenis"}, {"OR", "City", "=", "Le\nHavre"}});
    ASSERT_TRUE(manager.SaveModel()) << shown().join('\n').toStdString();
    // Reads the model back from its files. The filter is looked up after this, so the values
    // checked below went through the file.
    manager.Reload();
    TFilterCtxt filter("S", "D", "People", "TwoLines");
    filter.ResolveDef(*manager.Model);
    // Ends the test on a missing filter, since the next lines use the pointer. The count is
    // asserted for the same reason.
    ASSERT_NE(filter.ResolvedFilter.Get(), nullptr);
    ASSERT_EQ(filter.ResolvedFilter.Get()->CrtList.Count(), 2);
    EXPECT_EQ(filter.ResolvedFilter.Get()->CrtList.Criteria(0)->Value, "Saint\r\nDenis");
    EXPECT_EQ(filter.ResolvedFilter.Get()->CrtList.Criteria(1)->Value, "Le\nHavre");
    TViewManager view(manager.DataModule());
    TTableCtxt table("S", "D", "People");
    ASSERT_EQ(view.InitAnswer(table, *manager.Model, info), 0) << shown().join('\n').toStdString();
    QString expression;
    std::uint8_t code = 9;
    view.ApplyFilter(filter, expression, code);
    ASSERT_EQ(code, 0) << expression.toStdString();
    EXPECT_FALSE(view.StartAnswer(""));
    const QStringList kept = sqliteLines("SELECT Id FROM People WHERE City = 'Saint' || "
                                         "char(13, 10) || 'Denis' OR City = 'Le' || char(10) || "
                                         "'Havre' ORDER BY Id");
    // Pins the peer's answer first. If the update had matched nothing, two empty lists would agree
    // below and prove nothing.
    EXPECT_EQ(kept, (QStringList{"2", "3", "6"}));
    EXPECT_EQ(readField(view, "Id"), kept);
}

// A hundred rows, written once by sqlite3 and once by python3-dbf; a filter of two groups keeps
// the rows sqlite3 keeps for the same condition written by hand.
TEST_F(Access, AFilterOnAHundredRowsCountsAsSqlite3Counts) {
    const QString stock = QDir(folder()).filePath("stock.db");
    // Row i has Qty i % 25 and Lot] i % 7. Zone runs through A, B and C with i % 3, so B falls
    // where i % 3 is 1. Every tenth row has neither Zone nor Sold.
    sqlite(stock, "CREATE TABLE Stock (Id INTEGER, Qty INTEGER, Zone VARCHAR(1), \"Lot]\" "
                  "INTEGER, Sold DATE);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                  "INSERT INTO Stock SELECT i, i % 25, CASE WHEN i % 10 = 0 THEN NULL ELSE "
                  "substr('ABC', i % 3 + 1, 1) END, i % 7, CASE WHEN i % 10 = 0 THEN NULL ELSE "
                  "'2024-01-01' END FROM n;");
    // The first group keeps 19, 22, 43, 46, 49, 73, 94 and 97; row 70 would fit but has no Zone.
    // The second keeps 20, 40, 60 and 90. That makes 8 + 4 = 12.
    const QString expected = sqlite(stock, "SELECT count(*) FROM Stock WHERE (Qty > 17 AND Zone "
                                           "= 'B') OR (Zone IS NULL AND \"Lot]\" >= 4)");
    ASSERT_EQ(expected, "12");

    const QString dir = QDir(folder()).filePath("stockdbf");
    QDir().mkpath(dir);
    // The same hundred rows as a dBase file. The rows without a zone get a blank in the character
    // field here, not a null, and only SOLD is really empty in them.
    const std::string out = python(R"(
import sys, dbf, datetime
t = dbf.Table(sys.argv[1] + '/STOCK.DBF', 'ID N(5,0); QTY N(5,0); ZONE C(1); LOT N(5,0); SOLD D',
              codepage='cp1252')
t.open(dbf.READ_WRITE)
for i in range(1, 101):
    none = i % 10 == 0
    t.append((i, i % 25, ' ' if none else 'ABC'[i % 3], i % 7,
              None if none else datetime.date(2024, 1, 1)))
t.close()
)",
                                   {dir});
    // The script's output is searched for the import error, so a machine without the Python module
    // is told apart from a wrong result.
    const bool withDbf = out.find("No module named") == std::string::npos;

    addDatabase("S", "Lite", dbtADO, "Provider=QSQLITE;Data Source=" + stock);
    addTable("S", "Lite", "Stock", "Stock");
    // For dBase the database is the folder and the table is the file in it, which is why the
    // physical name carries its extension.
    addDatabase("S", "Dbf", dbtDBase, dir);
    addTable("S", "Dbf", "Stock", "STOCK.DBF")->TblType = ttDBase;
    // One way to the data: its database, the condition in that table's field names and the
    // readable text expected for it.
    struct Road {
        const char* db;
        std::vector<TFilterCriterion> criteria;
        const char* expression;
    };
    // The dBase road asks SOLD for the null where the SQLite one asks Zone. Both are empty in the
    // same rows, so both roads have to arrive at the same 12.
    const std::vector<Road> roads{
        {"Lite",
         {{"AND", "Qty", ">", "17"},
          {"AND", "Zone", "=", "B"},
          {"OR", "Zone", "NULL", ""},
          {"AND", "Lot]", ">=", "4"}},
         "([Qty] > 17 AND [Zone] = 'B' ) OR ( [Zone] = NULL AND [Lot]]] >= 4 )"},
        {"Dbf",
         {{"AND", "QTY", ">", "17"},
          {"AND", "ZONE", "=", "B"},
          {"OR", "SOLD", "NULL", ""},
          {"AND", "LOT", ">=", "4"}},
         "([QTY] > 17 AND [ZONE] = 'B' ) OR ( [SOLD] = NULL AND [LOT] >= 4 )"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.db);
        // Without the Python module the dBase road is passed over, and the SQLite road, which
        // comes first, has already been checked.
        if (QString(road.db) == "Dbf" && !::vantu::testing::peerReady(withDbf, "python3-dbf"))
            continue;
        TFilterCtxt context("S", road.db, "Stock", "Twelve");
        auto filter = std::make_unique<TFilterDef>();
        filter->Name = "Twelve";
        context.CarriedFilter.Own(std::move(filter));
        manager.AddDef(context);
        // Numbering starts again for each road: the criteria belong to different databases, so
        // equal names do not meet.
        int n = 0;
        for (const TFilterCriterion& c : road.criteria) {
            const QString name = "Twelve_" + QString::number(++n);
            TCriterCtxt cc("S", road.db, "Stock", "Twelve", name);
            auto criterion = std::make_unique<TCriterDef>();
            criterion->Name = name;
            criterion->Operator = c.Operator;
            criterion->FieldName = c.FieldName;
            criterion->Condition = c.Condition;
            criterion->Value = c.Value;
            cc.CarriedCriterion.Own(std::move(criterion));
            manager.AddDef(cc);
        }
        TViewManager view(manager.DataModule());
        TTableCtxt table("S", road.db, "Stock");
        ASSERT_EQ(view.InitAnswer(table, *manager.Model, info), 0)
            << shown().join('\n').toStdString();
        EXPECT_FALSE(view.StartAnswer(""));
        // Counts the records without the filter first, so that 12 later is a result of the filter
        // and not of a short read.
        EXPECT_EQ(readField(view, road.db == QString("Dbf") ? "ID" : "Id").size(), 100);
        context.ResolveDef(*manager.Model);
        QString expression;
        std::uint8_t code = 9;
        view.ApplyFilter(context, expression, code);
        ASSERT_EQ(code, 0);
        EXPECT_EQ(expression, road.expression);
        EXPECT_FALSE(view.StartAnswer(""));
        // The count is turned into text because the expected one is sqlite3's printed output.
        EXPECT_EQ(QString::number(readField(view, road.db == QString("Dbf") ? "ID" : "Id").size()),
                  expected);
    }
}

// Checks the answer codes of OpenDatabase: 0 opened, 8 the same database again, 9 nothing it can
// open. The second call must also leave the information lines as they were and show no message.
TEST_F(Access, OpeningTheSameDatabaseTwiceChangesNothing) {
    TAccesBD access(manager.DataModule());
    TDBCtxt context("S", "D");
    // Refer lends the model's definition to the context without handing it over, unlike Own: the
    // definition stays with the model.
    context.CarriedDB.Refer(manager.GetDef(context));
    ASSERT_EQ(access.OpenDatabase(context, info), 0);
    EXPECT_EQ(info.first(), "DBType=dbtADO");
    const QStringList first = info;
    // The number of messages before the second opening, to compare with the number after it.
    const auto calls = messages.records().size();
    EXPECT_EQ(access.OpenDatabase(context, info), 8);
    EXPECT_EQ(info, first);
    EXPECT_EQ(messages.records().size(), calls);

    TDBCtxt none("S", "Nowhere");
    // No definition was put into this context, so there is nothing to connect to.
    EXPECT_EQ(access.OpenDatabase(none, info), 9);
    auto* standard = addDatabase("S", "Std", dbtStandard, folder());
    TDBCtxt std("S", "Std");
    std.CarriedDB.Refer(standard);
    // This database has a definition but a type that is not opened here: the same code 9, yet its
    // type still appears in the information lines.
    EXPECT_EQ(access.OpenDatabase(std, info), 9);
    EXPECT_EQ(info, QStringList{"DBType=dbtStandard"});
}

// Follows one login through an alias, an ADO string and an Oracle server's ODBC string. Each time
// the connection must open while the lines shown keep the password's key without its value. The
// passwords are unusual texts so that a search over all lines finds them wherever they turn up.
TEST_F(Access, TheLoginGoesToTheEngineAndNoInformationLineShowsThePassword) {
    // a Paradox folder reached through a session alias: no "PATH=" of the definition's
    QDir(folder()).mkpath("px");
    TAliasInfo alias;
    alias.Name = "PeopleAlias";
    alias.Type = "STANDARD";
    alias.Params = {"PATH=" + QDir(folder()).filePath("px"), "DEFAULT DRIVER=PARADOX"};
    AddSessionAlias(alias);
    auto* def = addDatabase("S", "Px", dbtParadox, "PeopleAlias");
    // With this flag the connection string is the name of a session alias and not a folder.
    def->IsAlias = true;
    def->UserName = "bob";
    def->Password = "s3cret-Pw";
    TAccesBD access(manager.DataModule());
    TDBCtxt context("S", "Px");
    context.CarriedDB.Refer(def);
    ASSERT_EQ(access.OpenDatabase(context, info), 0) << shown().join('\n').toStdString();
    EXPECT_TRUE(info.contains("AliasName=PeopleAlias"));
    // value(0) gives an empty text if there is no such line, so a missing line makes the checks
    // for contained text fail without an index out of range.
    const QString params = info.filter("Params=").value(0);
    EXPECT_FALSE(params.contains("PATH=")) << params.toStdString();
    EXPECT_TRUE(params.contains("USER NAME=bob"));
    EXPECT_TRUE(params.contains("PASSWORD=")) << params.toStdString();
    EXPECT_FALSE(info.join('\n').contains("s3cret"));

    // "<>": no login at all
    def->UserName = "<>";
    // Makes the access object forget which database it opened last. Otherwise this opening would
    // count as a repeat, which answers 8, and the changed login would not be seen.
    access.LastDatabaseKeys.clear();
    ASSERT_EQ(access.OpenDatabase(context, info), 0);
    // The empty user name may be followed by another parameter or be the last one; the test does
    // not depend on the order.
    EXPECT_TRUE(info.filter("Params=").value(0).contains("USER NAME=\r\n") ||
                info.filter("Params=").value(0).endsWith("USER NAME="));
    EXPECT_FALSE(info.join('\n').contains("bob"));

    // a connection string's password: the key stays, the value goes
    auto* ado = addDatabase("S", "Ado", dbtADO,
                            "Provider=QSQLITE;Data Source=" + db + ";Password=Zz9-secret");
    TDBCtxt adoContext("S", "Ado");
    adoContext.CarriedDB.Refer(ado);
    ASSERT_EQ(access.OpenDatabase(adoContext, info), 0) << shown().join('\n').toStdString();
    const QString connection = info.filter("ConnectionString=").value(0);
    EXPECT_TRUE(connection.contains("Password=")) << connection.toStdString();
    EXPECT_FALSE(connection.contains("Zz9-secret"));
    // The error log is a second place a password could reach, so it is searched as well as the
    // information lines.
    EXPECT_FALSE(errorLog().contains("s3cret"));
    EXPECT_FALSE(errorLog().contains("Zz9-secret"));

    // an Oracle server named by an ODBC connection string (SQLite's ODBC driver here): the
    // string's password stays with the connection, its key alone reaches the lines
    if (odbcDatabase().isEmpty())
        GTEST_SKIP() << "sqlite3 or SQLite's ODBC driver missing";
    // The earlier parts need no ODBC and have already run when the test is skipped just above this
    // line.
    auto* oracle = addDatabase("S", "Ora", dbtOracle,
                               "Driver=SQLite3;Database=" + odbcDatabase() + ";Pwd=tiger-Pw9");
    TDBCtxt oracleContext("S", "Ora");
    oracleContext.CarriedDB.Refer(oracle);
    ASSERT_EQ(access.OpenDatabase(oracleContext, info), 0) << shown().join('\n').toStdString();
    const QString server = info.filter("Params=").value(0);
    EXPECT_TRUE(server.contains("SERVER NAME=Driver=SQLite3;Database=")) << server.toStdString();
    EXPECT_TRUE(server.contains(";Pwd=")) << server.toStdString();
    EXPECT_FALSE(info.join('\n').contains("tiger-Pw9")) << info.join('\n').toStdString();
    EXPECT_TRUE(manager.DataModule().Connection.Connected());
    // Reads through the open connection and compares with sqlite3 on the same file, to show that
    // leaving the password out of the lines did not break the connection itself.
    EXPECT_EQ(rowsOf(manager.DataModule().Connection, "SELECT COUNT(*) FROM Parts"),
              QStringList{sqlite(odbcDatabase(), "SELECT COUNT(*) FROM Parts")});
}

// A parameter used twice is asked for once, and its value is bound and never made part of the
// statement. The information line shows the value as a literal, but that is a text for the reader.
TEST_F(Access, AParameterIsAskedOnceAndBound) {
    addQuery("ByAge", {"SELECT Name FROM People", "WHERE Age > :A AND Age < :A + 10 ORDER BY Id"});
    TViewManager view(manager.DataModule());
    TQueryCtxt query("S", "D", "ByAge");
    // The answer is queued before InitAnswer, because the question comes up during that call.
    messages.queueInput(true, "30");
    ASSERT_EQ(view.InitAnswer(query, *manager.Model, info), 0);
    EXPECT_EQ(messages.pendingAnswers(), 0u);
    int asked = 0;
    for (const auto& record : messages.records())
        asked += record.text == "A";
    // The question's text is the bare parameter name, so counting the messages that read "A"
    // counts the questions. Two would mean one per occurrence.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(
        info.contains("SQL=SELECT Name FROM People\r\nWHERE Age >  '30'  AND Age <  '30'  + 10 "
                      "ORDER BY Id"))
        << info.join('|').toStdString();
    EXPECT_FALSE(view.StartAnswer(""));
    // 30 stands for both places, so ages 31 to 39 remain: Jones, Brown and Evans. The field is
    // asked for in lower case to show that the lookup ignores case.
    EXPECT_EQ(readField(view, "name"),
              sqliteLines("SELECT Name FROM People WHERE Age > 30 AND Age < 40 ORDER BY Id"));

    // a value that would end the literal stays a value: no row has it, there is nothing to read
    messages.queueInput(true, "1 OR 1=1; --'");
    TQueryCtxt again("S", "D", "ByAge");
    ASSERT_EQ(view.InitAnswer(again, *manager.Model, info), 0);
    // True means already at the end: the statement ran and no row matched. Had the text become
    // part of the statement, it would have brought rows or an error.
    EXPECT_TRUE(view.StartAnswer(""));
    EXPECT_TRUE(readField(view, "Name").isEmpty());

    // Cancel opens nothing
    messages.queueInput(false);
    // 3 is the answer of a query that was not opened. The refused statements of the Firebird test
    // below get the same code.
    EXPECT_EQ(view.InitAnswer(again, *manager.Model, info), 3);
}

// Two barriers are checked one after the other: the check of the statement's text, then the
// read-only answer on its own, with the text check left out.
TEST_F(Access, AdHocStatementsOnlyRead) {
    TViewManager view(manager.DataModule());
    // An ad hoc statement has no query in the model, so the name is empty and the database is lent
    // to the context directly.
    TQueryCtxt query("S", "D", "");
    TDBCtxt database("S", "D");
    query.CarriedDB.Refer(manager.GetDef(database));
    EXPECT_TRUE(view.ExecuteSQL(query, dbtADO, "  Select Name from People order by Id"));
    EXPECT_EQ(manager.DataModule().QueryReponse.FieldByName("Name").toString(), "Smith");
    // Forgets earlier messages, so that the three below are exactly one for each refused
    // statement.
    messages.clear();
    // Typed statements go through the stricter mode, where a line break after the first word is
    // refused. A stored query with the same text would run.
    EXPECT_FALSE(view.ExecuteSQL(query, dbtADO, "select\r\n* from People"));
    EXPECT_FALSE(view.ExecuteSQL(query, dbtADO, "select 1; delete from People"));
    EXPECT_FALSE(view.ExecuteSQL(query, dbtADO, "delete from People"));
    EXPECT_EQ(shown(), QStringList(3, "SELECT command is only authorized!"));
    // the query answer's own connection refuses writes whatever passes the guard
    TAnswerDataset& answer = manager.DataModule().QueryReponse;
    // Setting the SQL on the answer directly goes round ExecuteSQL and its check, so only the
    // connection is left to refuse the write.
    answer.ReadOnly = true;
    answer.SQL = {"DELETE FROM People"};
    answer.Params.clear();
    EXPECT_FALSE(answer.Open());
    // sqlite3 counts in the file itself, so the result does not rest on anything the layer
    // remembers.
    EXPECT_EQ(sqlite(db, "SELECT count(*) FROM People"), "10");
}

// Before any answer is opened the view must behave like one at its end. Both variables start with
// the opposite value, so a call that does nothing would be noticed.
TEST_F(Access, ANewManagerHasNothingToRead) {
    TViewManager view(manager.DataModule());
    bool atEnd = false;
    view.Next(atEnd);
    EXPECT_TRUE(atEnd);
    QVariant value = 5;
    view.GetValue("Id", value);
    EXPECT_TRUE(value.isNull());
    EXPECT_TRUE(view.StartAnswer(""));
    // A table context needs its names, and an empty list gives none back. The default filter
    // context is content with the source's name alone.
    EXPECT_EQ(TContextFactory::CreateContext(ctTable, {}), nullptr);
    EXPECT_NE(dynamic_cast<TFilterCtxt*>(
                  TContextFactory::CreateContext(ctFilterDefault, {"SourceName=S"}).get()),
              nullptr);
}

// The view holds one current answer at a time: opening a query moves reading from the table to the
// query, and opening the table again moves it back.
TEST_F(Access, ReadingFollowsTheAnswerOpenedLastAndTheSelection) {
    addQuery("Old", {"SELECT Name FROM People WHERE Age >= 60 ORDER BY Id"});
    TViewManager view(manager.DataModule());
    TTableCtxt table("S", "D", "People");
    ASSERT_EQ(view.InitAnswer(table, *manager.Model, info), 0);
    EXPECT_TRUE(info.contains("TableName=People"));
    TQueryCtxt query("S", "D", "Old");
    ASSERT_EQ(view.InitAnswer(query, *manager.Model, info), 0);
    EXPECT_FALSE(view.StartAnswer(""));
    EXPECT_EQ(readField(view, "Name"), (QStringList{"Adams", "Smith"}));

    ASSERT_EQ(view.InitAnswer(table, *manager.Model, info), 0);
    // The parts of a selection are record numbers or ranges, read in record order whatever order
    // they are given in: "3;1-2" reads 1, 2, 3. A range beyond the last record is cut there, and
    // it may run downwards: "3--2" goes from 3 to -2, of which 1 to 3 exist.
    for (const auto& [selection, ids] : std::vector<std::pair<QString, QStringList>>{
             {"3;5;9", {"3", "5", "9"}},
             {"3;1-2", {"1", "2", "3"}},
             {"9-12", {"9", "10"}},
             // records are counted from 1: a 0 or a number below it selects none
             {"0;2;3", {"2", "3"}},
             {"3--2", {"1", "2", "3"}}}) {
        // Each StartAnswer replaces the selection before it; the answer itself stays open.
        EXPECT_FALSE(view.StartAnswer(selection));
        EXPECT_EQ(readField(view, "ID"), ids) << selection.toStdString();
    }
    // Selecting no record at all leaves nothing to read, unlike the empty text, which selects
    // every record.
    EXPECT_TRUE(view.StartAnswer("0"));
    EXPECT_EQ(readField(view, "ID"), QStringList());
    view.CloseAnswer();
    bool atEnd = false;
    // After closing, the view is at its end again, just like a new one.
    view.Next(atEnd);
    EXPECT_TRUE(atEnd);
}

// Mode 1, which a new view starts with, reads from the found key to the end of the index. Mode 2
// stops after the last record with the same key.
TEST_F(Access, SeeksFindTheKeyAndModeTwoReadsItsRange) {
    TViewManager view(manager.DataModule());
    TTableCtxt table("S", "D", "People");
    ASSERT_EQ(view.InitAnswer(table, *manager.Model, info), 0);
    view.SetIndexName("ByCity");
    // Key values are added in the order of the index fields, City before Name. The second name is
    // in lower case to show that case does not matter.
    view.AddKeyValue("City", "Paris");
    view.AddKeyValue("name", "Clark");
    // In this index the Paris records come last, by name: 5 Adams, 7 Clark, then the Smiths 1 and
    // 10. From Paris and Clark on that leaves 7, 1, 10.
    EXPECT_TRUE(view.Seek());
    // mode 1 reads on to the end of the index
    EXPECT_EQ(readField(view, "Id"), (QStringList{"7", "1", "10"}));

    // Without this the next values would join the key already there; the last Dublin step uses
    // just that.
    view.ClearKeys();
    view.AddKeyValue("City", "Paris");
    view.NavigationMode = 2;
    EXPECT_TRUE(view.Seek());
    EXPECT_EQ(readField(view, "Name"), (QStringList{"Adams", "Clark", "Smith", "Smith"}));
    view.ClearKeys();
    view.AddKeyValue("City", "Dublin");
    EXPECT_TRUE(view.Seek());
    EXPECT_EQ(readField(view, "Id"), (QStringList{"6", "2"})); // stops before Lyon and Paris

    // Added to the City still set, so the key is now Dublin and Nobody. No record has it, and a
    // failed seek leaves the view at its end.
    view.AddKeyValue("Name", "Nobody");
    EXPECT_FALSE(view.Seek());
    bool atEnd = false;
    view.Next(atEnd);
    EXPECT_TRUE(atEnd);

    // "Primary" is the table's own key
    view.NavigationMode = 1;
    // The mode outlasts ClearKeys, so it was set back to 1 above. The name "Primary" is kept as an
    // empty index name, which stands for the table's key.
    view.SetIndexName("Primary");
    EXPECT_TRUE(view.IndexName.isEmpty());
    view.ClearKeys();
    view.AddKeyValue("Id", 8);
    EXPECT_TRUE(view.Seek());
    // In mode 1 a seek to 8 reads on through the remaining Ids.
    EXPECT_EQ(readField(view, "Id"), (QStringList{"8", "9", "10"}));
}

// Key values come as texts, as callers pass them: a date typed in the locale's short format
// finds its records on a dBase table python3-dbf wrote and on the SQLite table.
TEST_F(Access, ADateKeyTypedAsTextFindsItsRecords) {
    const QString dir = QDir(folder()).filePath("dbf");
    QDir().mkpath(dir);
    // Codes 1 and 3 were sold on 12 March 2024 and the others on other days. None was sold on 3
    // December, so reading the typed date day first would find nothing.
    const std::string out = python(R"(
import sys, dbf, datetime
t = dbf.Table(sys.argv[1] + '/STOCK.DBF', 'CODE N(5,0); SOLD D', codepage='cp1252')
t.open(dbf.READ_WRITE)
for code, month, day in [(1, 3, 12), (2, 1, 2), (3, 3, 12), (4, 5, 1), (5, 3, 13)]:
    t.append((code, datetime.date(2024, month, day)))
t.close()
t.open(dbf.READ_ONLY)
print(";".join(str(int(r.code)) for r in t if r.sold == datetime.date(2024, 3, 12)))
)",
                                   {dir});
    if (!::vantu::testing::peerReady(out.find("No module named") == std::string::npos,
                                     "python3-dbf"))
        GTEST_SKIP() << "python3-dbf missing";
    // First makes sure that the file itself holds what is expected, as read back by the library
    // that wrote it.
    ASSERT_EQ(QString::fromStdString(out).trimmed(), "1;3");
    addDatabase("S", "Dbf", dbtDBase, dir);
    addTable("S", "Dbf", "Stock", "STOCK.DBF")->TblType = ttDBase;
    TIndexCtxt bySold("S", "Dbf", "Stock", "BySold");
    static_cast<TIndexDef*>(ensureDef(manager, bySold))->FieldNames = {"SOLD"};
    TIndexCtxt byBorn("S", "D", "People", "ByBorn");
    // The database file has no index on Born. The definition in the model is enough to seek by the
    // field.
    static_cast<TIndexDef*>(ensureDef(manager, byBorn))->FieldNames = {"Born"};
    struct Road {
        const char* db;
        const char* table;
        const char* index;
        const char* field;
        const char* key;
        QStringList ids;
    };
    const std::vector<Road> roads{
        {"Dbf", "Stock", "BySold", "SOLD", "3/12/2024", {"1", "3"}},
        {"D", "People", "ByBorn", "Born", "7/30/1993", {"3"}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.db);
        TViewManager view(manager.DataModule());
        TTableCtxt table("S", road.db, road.table);
        ASSERT_EQ(view.InitAnswer(table, *manager.Model, info), 0)
            << shown().join('\n').toStdString();
        view.SetIndexName(road.index);
        // With the default mode the records after the date would be read as well, so the
        // comparison needs mode 2.
        view.NavigationMode = 2;
        view.AddKeyValue(road.field, QString::fromLatin1(road.key));
        EXPECT_TRUE(view.Seek());
        QStringList ids = readField(view, road.db == QString("Dbf") ? "CODE" : "Id");
        // Records with the same key have no promised order among themselves, so the list is sorted
        // before it is compared.
        ids.sort();
        EXPECT_EQ(ids, road.ids);
    }
}

// Two managers, each with its own data module, read the same file in turn. A cursor or selection
// shared between them would mix the two lists.
TEST_F(Access, TwoObjectsReadTheirOwnRows) {
    TModelManager other;
    TViewManager first(manager.DataModule());
    TViewManager second(other.DataModule());
    // the second object's model: the same table under another name of its own
    {
        // Built by hand because the helpers of the fixture write into its own manager only.
        TSrcCtxt source("S");
        ensureDef(other, source);
        TDBCtxt dbc("S", "D");
        auto* def = static_cast<TDBDef*>(ensureDef(other, dbc));
        def->DBtype = dbtADO;
        def->UserName = "<>";
        def->ConnectionString = "Provider=QSQLITE;Data Source=" + db;
        TTableCtxt tc("S", "D", "People");
        static_cast<TTableDef*>(ensureDef(other, tc))->PhysTblName = "People";
    }
    TTableCtxt table("S", "D", "People");
    QStringList otherInfo;
    ASSERT_EQ(first.InitAnswer(table, *manager.Model, info), 0);
    ASSERT_EQ(second.InitAnswer(table, *other.Model, otherInfo), 0);
    // Both readings start before either one moves, so the second start has the chance to disturb
    // the first.
    first.StartAnswer("1-3");
    second.StartAnswer("8-10");
    QStringList a;
    QStringList b;
    bool endA = false;
    bool endB = false;
    // One record from each per turn, until both are at their end. The flags are separate, so one
    // list may be longer than the other.
    while (!endA || !endB) {
        QVariant value;
        if (!endA) {
            first.GetValue("Id", value);
            a << value.toString();
            first.Next(endA);
        }
        if (!endB) {
            second.GetValue("Id", value);
            b << value.toString();
            second.Next(endB);
        }
    }
    EXPECT_EQ(a, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(b, (QStringList{"8", "9", "10"}));
}

// A stored query is held to what a typed one may do: Firebird gives no connection that cannot
// write, so a query that writes is refused before it runs (3, and isql-fb finds every row still
// there); a SELECT whose first word ends its line runs.
TEST_F(Access, AStoredQueryThatWritesIsRefusedOnFirebird) {
    REQUIRE_PEER("isql-fb");
    // Two rows with quantities 12 and 3. Their count and their sum, 15, are what the test checks
    // at the end.
    const QString fdb =
        firebird("stock.fdb", "CREATE TABLE STOCK (CODE VARCHAR(20) NOT NULL PRIMARY KEY, QTY "
                              "INTEGER);\nINSERT INTO STOCK VALUES ('A-1', 12);\n"
                              "INSERT INTO STOCK VALUES ('B-2', 3);\nCOMMIT;\n");
    ASSERT_TRUE(QFileInfo::exists(fdb));
    // The second statement is in lower case with its first word alone on a line, and the third
    // starts as a SELECT and hides its DELETE behind a semicolon. The model joins the lines before
    // the check.
    const std::vector<QStringList> writing{
        {"DELETE FROM STOCK"},
        {"delete", "from STOCK"},
        {"SELECT CODE FROM STOCK;", "DELETE FROM STOCK"},
        {"UPDATE STOCK SET QTY = 0"},
    };
    int n = 0;
    for (const QStringList& sql : writing) {
        SCOPED_TRACE(sql.join(' ').toStdString());
        const QString name = QString("Q%1").arg(++n);
        TQueryCtxt context("S", "Fb", name);
        static_cast<TQueryDef*>(ensureDef(manager, context))->SQL = sql;
        // The messages of the query before are dropped, so exactly one refusal per statement is
        // expected below.
        messages.clear();
        TViewManager view(manager.DataModule());
        TQueryCtxt query("S", "Fb", name);
        EXPECT_EQ(view.InitAnswer(query, *manager.Model, info), 3);
        EXPECT_EQ(shown(), QStringList{"SELECT command is only authorized!"});
        view.CloseAnswer();
    }
    TQueryCtxt lines("S", "Fb", "Lines");
    // The reverse case: the line break after the first word must not refuse a stored query that
    // only reads.
    static_cast<TQueryDef*>(ensureDef(manager, lines))->SQL =
        QStringList{"SELECT", "CODE FROM STOCK ORDER BY CODE"};
    {
        TViewManager view(manager.DataModule());
        TQueryCtxt query("S", "Fb", "Lines");
        ASSERT_EQ(view.InitAnswer(query, *manager.Model, info), 0)
            << shown().join('\n').toStdString();
        EXPECT_FALSE(view.StartAnswer(""));
        EXPECT_EQ(readField(view, "CODE"), (QStringList{"A-1", "B-2"}));
        view.CloseAnswer();
    }
    // isql-fb looks at the file itself. A deletion would lower the count, and the update would
    // make the sum 0.
    EXPECT_EQ(isqlFbList(fdb, "SELECT COUNT(*) AS N, SUM(QTY) AS T FROM STOCK;\n"),
              (QStringList{"N 2", "T 15"}));
}

// An index of the model that names a field the table no longer has orders the records by the
// fields it has, in its order. Firebird refuses an order on a column it does not have (SQLite
// would take the quoted name as a text and order by nothing).
TEST_F(Access, AnIndexFieldTheTableLacksIsLeftOutOfTheOrder) {
    REQUIRE_PEER("isql-fb");
    // The rows go in by CODE, while by QTY and then CODE they are B-2, D-4, A-1, C-3. An order
    // that was silently dropped would therefore show.
    const QString fdb =
        firebird("order.fdb", "CREATE TABLE STOCK (CODE VARCHAR(20) NOT NULL PRIMARY KEY, QTY "
                              "INTEGER);\nINSERT INTO STOCK VALUES ('A-1', 12);\n"
                              "INSERT INTO STOCK VALUES ('B-2', 3);\n"
                              "INSERT INTO STOCK VALUES ('C-3', 12);\n"
                              "INSERT INTO STOCK VALUES ('D-4', 7);\nCOMMIT;\n");
    ASSERT_TRUE(QFileInfo::exists(fdb));
    addTable("S", "Fb", "Stock", "STOCK");
    TIndexCtxt byQty("S", "Fb", "Stock", "ByQty");
    // Weight is not a column of the table; the other two differ from the columns in case only and
    // must still be found. The two rows with quantity 12 need CODE to settle their order.
    static_cast<TIndexDef*>(ensureDef(manager, byQty))->FieldNames = {"Weight", "qty", "Code"};
    TViewManager view(manager.DataModule());
    TTableCtxt table("S", "Fb", "Stock");
    ASSERT_EQ(view.InitAnswer(table, *manager.Model, info), 0) << shown().join('\n').toStdString();
    view.SetIndexName("ByQty");
    // No key value was added, so the seek stands on the first record in index order and reading
    // takes in the whole table.
    ASSERT_TRUE(view.Seek()) << shown().join('\n').toStdString();
    const QStringList read = readField(view, "CODE");
    view.CloseAnswer();
    // isql-fb orders them the same by the fields the table has
    QStringList peer;
    // Drops the column's name in front of the value: "CODE A-1" becomes "A-1".
    for (const QString& row : isqlFbList(fdb, "SELECT CODE FROM STOCK ORDER BY QTY, CODE;\n"))
        peer << row.section(' ', 1);
    EXPECT_EQ(read, peer);
    // Two empty lists would pass the comparison above, so the number of records is checked as
    // well.
    EXPECT_EQ(read.size(), 4);
}

// ---- The other engines end to end ----

TEST_F(Access, AnOdbcDataSourceOpensFiltersAndSeeks) {
    if (odbcDatabase().isEmpty())
        GTEST_SKIP() << "sqlite3 or SQLite's ODBC driver missing";
    // Here the connection string is just the name of a data source.
    auto* def = addDatabase("S", "Odbc", dbtODBC, QString::fromLatin1(OdbcDataSource));
    def->UserName = "<>";
    addTable("S", "Odbc", "Parts", "Parts");
    TViewManager view(manager.DataModule());
    TTableCtxt table("S", "Odbc", "Parts");
    ASSERT_EQ(view.InitAnswer(table, *manager.Model, info), 0) << shown().join('\n').toStdString();
    // Each way of access has its number: 7 for ODBC here, 5 for the Excel workbook in the next
    // test.
    EXPECT_EQ(manager.DataModule().AccessKind, 7);
    EXPECT_FALSE(view.StartAnswer(""));
    EXPECT_EQ(readField(view, "NAME"),
              sqlite(odbcDatabase(), "SELECT NAME FROM Parts ORDER BY ID").split('\n'));
    // No index is named, so the key goes to the table's own key, and the default mode reads on
    // from 2 to the end.
    view.AddKeyValue("ID", 2);
    EXPECT_TRUE(view.Seek());
    EXPECT_EQ(readField(view, "name"), (QStringList{"nut", "O'Brien washer"}));
    // ad hoc statements run on the source in read-only access mode
    TQueryCtxt query("S", "Odbc", "");
    query.CarriedDB.Refer(def);
    EXPECT_TRUE(view.ExecuteSQL(query, dbtODBC, "SELECT count(*) AS N FROM Parts"));
    EXPECT_EQ(manager.DataModule().QueryReponse.FieldByName("n").toInt(), 3);
}

TEST_F(Access, ADBaseFolderAndAnExcelSheetOpenAndRead) {
    const QString dir = QDir(folder()).filePath("dbf");
    QDir().mkpath(dir);
    // The codes are written as 3, 1, 2 so that reading in file order can be told from reading in
    // the order of CODE. The second record has no date.
    const std::string out = python(R"(
import sys, dbf
t = dbf.Table(sys.argv[1] + '/STOCK.DBF', 'CODE N(5,0); LABEL C(20); SOLD D', codepage='cp1252')
t.open(dbf.READ_WRITE)
import datetime
for code, label, sold in [(3, 'Bolt', datetime.date(2024, 3, 12)), (1, 'Nut', None), (2, 'Washer', datetime.date(2023, 1, 2))]:
    t.append((code, label, sold))
t.close()
)",
                                   {dir});
    if (out.find("No module named") != std::string::npos)
        GTEST_SKIP() << "python3-dbf missing";
    addDatabase("S", "Dbf", dbtDBase, dir);
    TTableDef* stock = addTable("S", "Dbf", "Stock", "STOCK.DBF");
    stock->TblType = ttDBase;
    TViewManager view(manager.DataModule());
    TTableCtxt table("S", "Dbf", "Stock");
    ASSERT_EQ(view.InitAnswer(table, *manager.Model, info), 0) << shown().join('\n').toStdString();
    EXPECT_TRUE(info.contains("TableType=ttDBase"));
    EXPECT_TRUE(info.contains("DriverName=STANDARD"));
    EXPECT_FALSE(view.StartAnswer(""));
    EXPECT_EQ(readField(view, "label"), (QStringList{"Bolt", "Nut", "Washer"}));
    // a date criterion in the locale's short format, compared as a date
    TFilterCtxt filterContext("S", "Dbf", "Stock", "Recent");
    auto filter = std::make_unique<TFilterDef>();
    filter->Name = "Recent";
    filterContext.CarriedFilter.Own(std::move(filter));
    manager.AddDef(filterContext);
    TCriterCtxt cc("S", "Dbf", "Stock", "Recent", "Recent_1");
    auto criterion = std::make_unique<TCriterDef>();
    criterion->Name = "Recent_1";
    criterion->Operator = "AND";
    criterion->FieldName = "SOLD";
    criterion->Condition = ">";
    criterion->Value = "6/30/2023";
    cc.CarriedCriterion.Own(std::move(criterion));
    manager.AddDef(cc);
    filterContext.ResolveDef(*manager.Model);
    QString expression;
    std::uint8_t code = 9;
    view.ApplyFilter(filterContext, expression, code);
    ASSERT_EQ(code, 0);
    // The readable text keeps the date as it was typed; only the comparison uses the date it
    // stands for.
    EXPECT_EQ(expression, "([SOLD] > '6/30/2023' )");
    view.StartAnswer("");
    // Of the dates only 12 March 2024 lies after 30 June 2023. The empty date is not greater than
    // anything and falls out too.
    EXPECT_EQ(readField(view, "CODE"), (QStringList{"3"}));

    // a sheet of a workbook keeps its "$"
    const QString xls = QDir(folder()).filePath("prices.xls");
    const std::string made = python(R"(
import sys, xlwt
book = xlwt.Workbook(); s = book.add_sheet('Price List')
for r, row in enumerate([('Item', 'Price'), ('Bolt', 0.25), ('Nut', 0.1)]):
    for c, v in enumerate(row): s.write(r, c, v)
book.save(sys.argv[1])
)",
                                    {xls});
    if (made.find("No module named") != std::string::npos)
        GTEST_SKIP() << "python3-xlwt missing";
    addDatabase("S", "Xls", dbtExcel, xls);
    // The sheet is called "Price List" in the workbook; the "$" is part of the physical name by
    // which it is opened.
    addTable("S", "Xls", "Prices", "Price List$");
    TTableCtxt sheet("S", "Xls", "Prices");
    // The view still had the filtered dBase answer open. Opening the sheet must replace it, filter
    // included.
    ASSERT_EQ(view.InitAnswer(sheet, *manager.Model, info), 0) << shown().join('\n').toStdString();
    EXPECT_EQ(manager.DataModule().AccessKind, 5);
    EXPECT_TRUE(info.contains("TableName=Price List$"));
    EXPECT_FALSE(view.StartAnswer(""));
    // The first row of the sheet gives the column names and is not read as a record.
    EXPECT_EQ(readField(view, "Item"), (QStringList{"Bolt", "Nut"}));
}

// ---- Names of any script ----

// A table whose columns are Cyrillic, and its twin with ASCII names (sqlite3 makes both), read
// through the layer's own SQLite road and through SQLite's ODBC driver, whose answers give a
// column's name with the driver's length past its end: the grids' headers are the columns'
// names, a field is read by its name, and a name the answer lacks is known as such.
TEST_F(Access, ColumnsOfAnyScriptKeepTheirNamesOnEveryRoad) {
    const QString file = QDir(folder()).filePath("stock.db");
    // The rows go in with keys 2, 1, 3, so a reading by key differs from the order of insertion:
    // names and prices must come out for 1, 2, 3.
    sqlite(file, QString::fromUtf8(
                     "CREATE TABLE \"Склад\" (\"Код\" INTEGER PRIMARY KEY, \"Название\" "
                     "VARCHAR(20), \"Количество\" INTEGER, \"Цена\" REAL);"
                     "INSERT INTO \"Склад\" VALUES (2,'Гайка',7,0.5),(1,'Болт',5,1.5),"
                     "(3,'Шайба',9,0.25);"
                     "CREATE TABLE \"Склад2\" (Kod INTEGER PRIMARY KEY, Nazvanie VARCHAR(20));"
                     "INSERT INTO \"Склад2\" VALUES (1,'Bolt'),(2,'Nut');"));
    // The expected names come from SQLite's own description of the table, asked through sqlite3
    // and not through the layer.
    const auto columns = [&](const QString& Table) {
        return sqlite(file, "SELECT name FROM pragma_table_info('" + Table + "')").split('\n');
    };
    // Headers come through the item model that a grid shows and fieldNames through the answer
    // itself. Both must give the same names, so both are collected.
    const auto headers = [](TAnswerDataset& Answer) {
        QStringList names;
        QAbstractItemModel* rows = Answer.Model();
        for (int c = 0; c < rows->columnCount(); ++c)
            names << rows->headerData(c, Qt::Horizontal).toString();
        return names;
    };
    const auto fieldNames = [](TAnswerDataset& Answer) {
        QStringList names;
        for (std::int32_t c = 0; c < Answer.FieldCount(); ++c)
            names << Answer.FieldName(c);
        return names;
    };
    struct Road {
        const char* Name;
        QString Connection;
    };
    const std::vector<Road> roads{{"built in", "Provider=QSQLITE;Data Source=" + file},
                                  {"ODBC", "Driver=SQLite3;Database=" + file}};
    const QString cyrillic = QString::fromUtf8("Склад");
    const QString name = QString::fromUtf8("Название");
    for (const Road& road : roads) {
        SCOPED_TRACE(road.Name);
        // Skipping ends the test here, but the built-in road comes first in the list and has been
        // checked by then.
        if (road.Connection.startsWith("Driver=") && odbcDatabase().isEmpty())
            GTEST_SKIP() << "SQLite's ODBC driver missing: only the built-in road was read";
        // Hides the fixture's db inside the loop. Each road gets a model database of its own, so
        // the definitions of the two do not meet.
        const QString db = QString::fromLatin1(road.Name);
        addDatabase("S", db, dbtADO, road.Connection);
        addTable("S", db, cyrillic, cyrillic);
        // The twin's table name is still Cyrillic; only its columns are ASCII. A fault in column
        // names alone can so be told from one in the table's name.
        addTable("S", db, "Latin", cyrillic + "2");
        TTablestoreDTModule& module = manager.DataModule();
        TViewManager view(module);

        TTableCtxt latin("S", db, "Latin");
        ASSERT_EQ(view.InitAnswer(latin, *manager.Model, info), 0)
            << shown().join('\n').toStdString();
        EXPECT_EQ(headers(module.TableReponse), columns(cyrillic + "2"));
        EXPECT_FALSE(view.StartAnswer(""));
        EXPECT_EQ(readField(view, "Nazvanie"), (QStringList{"Bolt", "Nut"}));
        view.CloseAnswer();

        TTableCtxt table("S", db, cyrillic);
        ASSERT_EQ(view.InitAnswer(table, *manager.Model, info), 0)
            << shown().join('\n').toStdString();
        EXPECT_EQ(fieldNames(module.TableReponse), columns(cyrillic));
        EXPECT_EQ(headers(module.TableReponse), columns(cyrillic));
        EXPECT_FALSE(view.StartAnswer(""));
        EXPECT_FALSE(view.AnswerLacksField(name));
        // Upper and lower case must match beyond ASCII as well, or this spelling would count as a
        // missing field.
        EXPECT_FALSE(view.AnswerLacksField(QString::fromUtf8("НАЗВАНИЕ")));
        EXPECT_TRUE(view.AnswerLacksField(QString::fromUtf8("Имя")));
        EXPECT_EQ(
            readField(view, name),
            sqlite(file, QString::fromUtf8("SELECT \"Название\" FROM \"Склад\" ORDER BY \"Код\""))
                .split('\n'));
        view.CloseAnswer();
        // False here does not mean that the column exists: without an open answer the question
        // cannot be decided, so a caller must open one first.
        EXPECT_FALSE(view.AnswerLacksField(QString::fromUtf8("Имя")))
            << "no answer is open: nothing is known of its columns";

        // a query's answer has no table to describe: its names are cut at their end
        TQueryCtxt query("S", db, "All");
        static_cast<TQueryDef*>(ensureDef(manager, query))->SQL =
            QStringList{QString::fromUtf8("SELECT * FROM \"Склад\" ORDER BY \"Код\"")};
        ASSERT_EQ(view.InitAnswer(query, *manager.Model, info), 0)
            << shown().join('\n').toStdString();
        EXPECT_EQ(fieldNames(module.QueryReponse), columns(cyrillic));
        EXPECT_EQ(headers(module.QueryReponse), columns(cyrillic));
        EXPECT_FALSE(view.StartAnswer(""));
        // Ordered by key the prices are 1.5, 0.5 and 0.25; the order of insertion would start with
        // 0.5.
        EXPECT_EQ(readField(view, QString::fromUtf8("Цена")), (QStringList{"1.5", "0.5", "0.25"}));
        view.CloseAnswer();
    }
}

} // namespace
} // namespace vantu::tablestore::testing
