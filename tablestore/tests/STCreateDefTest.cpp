// Creating sources with a database and a table from real files: text tables with and without
// their structure file, a 32-character field name refused in a text table and accepted in a
// workbook python3-xlwt wrote, a dBase table python3-dbf wrote, a SQLite table with its index
// made by sqlite3; the saved model read back with crudini.
#include "CatalogueTestEnv.h"
#include "EnginesTestSupport.h"

#include "platform/testing/PrivateOdbc.h"
#include "tablestore/STCheck.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STDico.h"
#include "tablestore/STFilterDef.h"
#include "tablestore/STModel.h"
#include "tablestore/STQueryDef.h"
#include "tablestore/STTableDef.h"
#include "tablestore/STViewManager.h"
#include "tablestore/connection/STCreateDef.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vantu::tablestore::testing {
namespace {

// 26 letters and 6 digits, one character over the limit of 31 that the refusal message names. The
// text table and the workbook are tried with this same name, so the kind of database alone decides
// between refusal and acceptance.
const QString kLong = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"; // 32 characters

// gtest builds a new fixture for each TEST_F, so a test starts with its own model manager, checks
// and describer, and definitions don't pass from one test to the next through these members.
// Within one test they are shared: a command that adds a table relies on the source and database
// an earlier command put into the same manager.
class CreateDef : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        data = home.filePath("Data");
        // mkpath also makes missing parent folders and succeeds when the folder is already there.
        QDir().mkpath(data);
    }

    // Source, database and table in one run.
    std::unique_ptr<TCmdCreateDef> create(const QString& Source, TDBTypes Kind, const QString& Path,
                                          const QString& Table) {
        // The command is handed back after its run because the outcome lies in its members
        // (ResultCode, Result, CurrentContext). A returned pointer doesn't mean success, so
        // callers have to look at them.
        auto command = std::make_unique<TCmdCreateDef>(manager, checks);
        command->SourceName = Source;
        command->Description = {"Made by the test"};
        // Path and DatabaseName get the same text here, be it a folder, a workbook or a connection
        // string. The captions the tests look up begin with that text, followed by the kind of
        // database.
        command->Path = Path;
        command->DatabaseName = Path;
        command->DBType = Kind;
        command->TableName = Table;
        // The flags are bits joined with |. Tests that add to an existing source pass a single
        // flag instead, such as cdTable or cdQuery.
        command->CreateDefinitions(describer, cdSource | cdDatabase | cdTable);
        return command;
    }
    // The columns of a statement's answer as SQLite's own connection to the file gives them,
    // the result a tested query hands over.
    static QSqlRecord answerColumns(const QString& File, const QString& Statement) {
        // The record is declared outside the inner block because it has to outlive the connection.
        // The block ends the query and the QSqlDatabase handle before removeDatabase runs; Qt
        // warns that the connection is still in use when either is left.
        QSqlRecord record;
        {
            QSqlDatabase peer = QSqlDatabase::addDatabase("QSQLITE", "answerpeer");
            peer.setDatabaseName(File);
            // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and don't
            // compile in a function that returns one. After a failure the code runs on, which is
            // why callers also check the record's column count.
            EXPECT_TRUE(peer.open());
            // This constructor runs the statement at once. next() then needs at least one row, so
            // a table asked through this helper must hold a record even though just its columns
            // are wanted.
            QSqlQuery query(Statement, peer);
            EXPECT_TRUE(query.next()) << Statement.toStdString();
            record = query.record();
        }
        // The connection name is fixed, so it has to be free again before the next call.
        QSqlDatabase::removeDatabase("answerpeer");
        return record;
    }
    TTableDef* table(const QString& Source, const QString& Caption, const QString& Table) {
        TTableCtxt context(Source, Caption, Table);
        // dynamic_cast of a null pointer gives null, so the caller gets nullptr both when the
        // manager has no such definition and when it is of another type. Tests call this again
        // after Reload and don't keep the earlier pointer.
        return dynamic_cast<TTableDef*>(manager.GetDef(context));
    }
    QStringList fieldsOf(TTableDef& Table) {
        QStringList names;
        // The names come in the order of the list, and the tests compare them with ==, so a
        // changed column order fails as well as a changed name.
        Table.FieldList.GetNames(names);
        return names;
    }
    // Every saved model file as crudini reads it.
    QStringList savedModel() {
        // Calling this writes the model out first, so the lines show the state at the moment of
        // the call. A failed save is recorded but the reading goes on.
        EXPECT_TRUE(manager.SaveModel());
        QStringList lines;
        // Without the Subdirectories flag the iterator stays in the folder itself. Its order of
        // files isn't defined, so the tests search the lines and don't compare the whole list.
        QDirIterator it(folder(), {"*.ini", "*.Ini", "*.INI"}, QDir::Files);
        while (it.hasNext())
            lines << crudiniLines(it.next());
        return lines;
    }

    TModelManager manager;
    TCheck checks;
    TDico describer;
    QString data;
};

TEST_F(CreateDef, TextTablesNeedTheirStructureAndShortNames) {
    // The text file has no heading line: its first line is already a record. CODE and QTY can
    // therefore come from nowhere but the structure file beside it.
    writeFile(data + "/Parts.txt", "\"A-1\",12\r\n\"B-2\",3\r\n");
    writeFile(data + "/Parts.sch", "[PARTS]\r\nFiletype=VARYING\r\nCHARSET=ANSIINTL\r\n"
                                   "DELIMITER=\"\r\nSEPARATOR=,\r\n"
                                   "Field1=CODE,CHAR,10,0,0\r\nField2=QTY,LONGINT,4,0,10\r\n");
    writeFile(data + "/Long.txt", "\"A-1\"\r\n");
    // Built like the structure of Parts, but its one field has the 32-character name, so the name
    // is what sets the two tables apart for the describer.
    writeFile(data + "/Long.sch", "[LONG]\r\nFiletype=VARYING\r\nCHARSET=ANSIINTL\r\n"
                                  "DELIMITER=\"\r\nSEPARATOR=,\r\nField1=" +
                                      kLong.toLatin1() + ",CHAR,10,0,0\r\n");

    auto made = create("Texts", dbtAscii, data, "Parts.txt");
    // The lookup needs the database's exact caption: its path, the kind, and the way of access.
    const QString caption = data + " - Ascii - (Direct access)";
    EXPECT_EQ(made->ResultCode, 0);
    EXPECT_TRUE(made->Result);
    ASSERT_NE(made->CurrentContext, nullptr);
    // Source, database and table were made in one run, and the context is left on the last of
    // them. A run that makes a query leaves it on ckQuery.
    EXPECT_EQ(made->CurrentContext->ContextKind, ckTable);
    TTableDef* parts = table("Texts", caption, "Parts.txt");
    ASSERT_NE(parts, nullptr) << shown().join('\n').toStdString();
    EXPECT_EQ(fieldsOf(*parts), (QStringList{"CODE", "QTY"}));

    // Emptied so that shown() below holds the refusal alone, as it is compared as a whole list.
    messages.clear();
    auto refused = std::make_unique<TCmdCreateDef>(manager, checks);
    refused->SourceName = "Texts";
    refused->Path = refused->DatabaseName = data;
    refused->DBType = dbtAscii;
    refused->TableName = "Long.txt";
    // cdTable alone: source and database are in the model from the first run, and SourceName,
    // DatabaseName and DBType say which ones are meant.
    refused->CreateDefinitions(describer, cdTable);
    EXPECT_EQ(refused->ResultCode, 9);
    EXPECT_EQ(table("Texts", caption, "Long.txt"), nullptr);
    // One single message is expected, with its line ends in the order \n\r as the code under test
    // writes them.
    EXPECT_EQ(shown(), QStringList{"Table : Long.txt\n\rField Name : " + kLong +
                                   "\n\rField name cannot be longer than 31 characters.\n\rThis "
                                   "table is ignored!"});

    const QStringList saved = savedModel();
    // The hit for Parts.txt shows that a saved table can be found by this search, which gives the
    // empty result for Long.txt its meaning.
    EXPECT_TRUE(saved.filter("Parts.txt").size() > 0) << saved.join('\n').toStdString();
    EXPECT_TRUE(saved.filter("Long.txt").isEmpty());
    EXPECT_TRUE(saved.filter("Made by the test").size() > 0) << saved.join('\n').toStdString();
}

TEST_F(CreateDef, AWorkbookTakesLongNames) {
    const QString book = data + "/Book.xls";
    // The script prints its word after saving, so finding it in the output shows that the script
    // ran through. The path arrives as sys.argv[1] and the long name as sys.argv[2], which becomes
    // the second header cell.
    const std::string out = python(R"(
import sys, xlwt
book = xlwt.Workbook(); s = book.add_sheet('Stock')
s.write(0, 0, 'CODE'); s.write(0, 1, sys.argv[2]); s.write(1, 0, 'A-1'); s.write(1, 1, 4)
book.save(sys.argv[1]); print('written')
)",
                                   {book, kLong});
    ASSERT_NE(out.find("written"), std::string::npos) << out;
    // The sheet was added as Stock; as a table it is addressed with a $ after its name.
    auto made = create("Books", dbtExcel, book, "Stock$");
    EXPECT_EQ(made->ResultCode, 0) << shown().join('\n').toStdString();
    TTableDef* stock = table("Books", book + " - Excel - (Direct access)", "Stock$");
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(fieldsOf(*stock), (QStringList{"CODE", kLong}));
}

// A workbook whose header cell is on two lines ("Data" and "dostawy", as Excel wraps a heading)
// gives a field of that name, which a fresh model after a save still holds, and through which
// the records' values are read, as the print engine reads them. The model used to come back
// with "Data dostawy", which no column of the sheet is: every label printed it empty.
TEST_F(CreateDef, AWorkbookHeaderOnTwoLinesComesBackAfterARestart) {
    const QString book = data + "/Deliveries.xls";
    // In this raw string \n stays a backslash and an n on the C++ side, and Python turns it into
    // the line break inside the cell. The C++ literal further down holds the real line break, so
    // both sides mean the same name.
    const std::string out = python(R"(
import sys, xlwt
book = xlwt.Workbook(); s = book.add_sheet('Deliveries')
s.write(0, 0, 'CODE'); s.write(0, 1, 'Data\ndostawy')
s.write(1, 0, 'A-1'); s.write(1, 1, '2024-03-12'); s.write(2, 0, 'B-2'); s.write(2, 1, '2024-04-02')
book.save(sys.argv[1]); print('written')
)",
                                   {book});
    ASSERT_NE(out.find("written"), std::string::npos) << out;
    const QString twoLines = "Data\ndostawy";
    auto made = create("Books", dbtExcel, book, "Deliveries$");
    ASSERT_EQ(made->ResultCode, 0) << shown().join('\n').toStdString();
    const QString caption = book + " - Excel - (Direct access)";
    ASSERT_NE(table("Books", caption, "Deliveries$"), nullptr);
    EXPECT_EQ(fieldsOf(*table("Books", caption, "Deliveries$")), (QStringList{"CODE", twoLines}));

    // ASSERT here, because reading the model back proves nothing about the header if the save
    // didn't go through.
    ASSERT_TRUE(manager.SaveModel()) << shown().join('\n').toStdString();
    manager.Reload();
    // Looked up anew, since the definitions now come from the files and not from the run that
    // created them.
    TTableDef* again = table("Books", caption, "Deliveries$");
    ASSERT_NE(again, nullptr) << shown().join('\n').toStdString();
    EXPECT_EQ(fieldsOf(*again), (QStringList{"CODE", twoLines}));

    TViewManager view(manager.DataModule());
    TTableCtxt deliveries("Books", caption, "Deliveries$");
    QStringList info;
    ASSERT_EQ(view.InitAnswer(deliveries, *manager.Model, info), 0)
        << shown().join('\n').toStdString();
    ASSERT_FALSE(view.StartAnswer(""));
    QStringList dates;
    bool atEnd = false;
    // The value is read before Next moves on, so the record on which the loop ends is still
    // collected: the first pass takes 2024-03-12, the second 2024-04-02, and then Next reports the
    // end. If it didn't, the guard stops after ten passes and the comparison below fails instead
    // of the test hanging.
    for (int guard = 0; !atEnd && guard < 10; ++guard) {
        QVariant value;
        view.GetValue(twoLines, value);
        dates << value.toString();
        view.Next(atEnd);
    }
    EXPECT_EQ(dates, (QStringList{"2024-03-12", "2024-04-02"}));
}

TEST_F(CreateDef, SQLiteAndDBaseTablesWithFieldsAndIndexes) {
    const QString db = data + "/shop.db";
    sqlite(db, "CREATE TABLE Parts (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Qty INTEGER);"
               "CREATE UNIQUE INDEX ByName ON Parts (Name);");
    const QString connection = "Provider=QSQLITE;Data Source=" + db;
    auto made = create("Shop", dbtADO, connection, "Parts");
    EXPECT_EQ(made->ResultCode, 0) << shown().join('\n').toStdString();
    const QString caption = connection + " - ADO - (Direct access)";
    TTableDef* parts = table("Shop", caption, "Parts");
    ASSERT_NE(parts, nullptr) << shown().join('\n').toStdString();
    EXPECT_EQ(fieldsOf(*parts), (QStringList{"Id", "Name", "Qty"}));
    // The test asks whether ByName is among the indexes and leaves open whether the describer
    // lists others, for instance for the primary key.
    QStringList indexes;
    parts->IndexList.GetNames(indexes);
    EXPECT_TRUE(indexes.contains("ByName")) << indexes.join(',').toStdString();
    TDBCtxt database("Shop", caption);
    auto* def = dynamic_cast<TDBDef*>(manager.GetDef(database));
    ASSERT_NE(def, nullptr);
    // no login: the user "<>"
    EXPECT_EQ(def->UserName, "<>");

    const std::string dbf = python(R"(
import sys, warnings; warnings.simplefilter('ignore'); import dbf
t = dbf.Table(sys.argv[1] + '/Stock.dbf', 'CODE C(10); QTY N(5,0)', dbf_type='db3')
t.open(dbf.READ_WRITE); t.append(('A-1', 4)); t.close(); print('written')
)",
                                   {data});
    ASSERT_NE(dbf.find("written"), std::string::npos) << dbf;
    auto dbase = create("Stock", dbtDBase, data, "Stock.dbf");
    EXPECT_EQ(dbase->ResultCode, 0) << shown().join('\n').toStdString();
    TTableDef* stock = table("Stock", data + " - DBase - (Direct access)", "Stock.dbf");
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(fieldsOf(*stock), (QStringList{"CODE", "QTY"}));

    // a database with a login: the password never reaches the model files in the clear
    auto login = std::make_unique<TCmdCreateDef>(manager, checks);
    login->SourceName = "Shop";
    // A second database for the source Shop, made with cdDatabase alone. The run is expected to
    // end with Result false, yet its definition is kept: the user name is looked for in the saved
    // files below.
    login->Path = login->DatabaseName = "DSN=Shop";
    login->DBType = dbtADO;
    login->LoginRequired = true;
    login->UserName = "clerk";
    login->Password = "Zz9-secret";
    login->CreateDefinitions(describer, cdDatabase);
    EXPECT_FALSE(login->Result) << shown().join('\n').toStdString();
    const QStringList saved = savedModel();
    // Finding the user name shows that this database was written at all. Without that, the missing
    // password would prove nothing.
    EXPECT_FALSE(saved.filter("clerk").isEmpty()) << saved.join('\n').toStdString();
    EXPECT_TRUE(saved.filter("Zz9-secret").isEmpty());
    // crudini's lines hold just what it parses out of the model files, so the raw bytes are
    // searched as well.
    for (const auto& [name, bytes] : snapshot())
        EXPECT_FALSE(bytes.contains("Zz9-secret")) << name.toStdString();

    // a source of that name again: refused by the checks, nothing new
    messages.clear();
    // The source exists as "Shop"; the upper-case spelling counts as the same name, so names are
    // compared without regard to case.
    auto again = create("SHOP", dbtADO, connection, "Parts");
    // value(0) gives an empty string when no message was shown, so the check fails cleanly where
    // at(0) would be out of range.
    EXPECT_EQ(shown().value(0), "This name already exists");
    EXPECT_NE(table("Shop", caption, "Parts"), nullptr);
}

TEST_F(CreateDef, AQueryTakesTheFieldsOfItsTestedResult) {
    const QString db = data + "/shop.db";
    // The row is there for answerColumns, which expects the statement to give at least one record.
    sqlite(db, "CREATE TABLE Parts (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Qty INTEGER);"
               "INSERT INTO Parts VALUES (1,'Bolt',4);");
    const QString connection = "Provider=QSQLITE;Data Source=" + db;
    auto made = create("Shop", dbtADO, connection, "Parts");
    ASSERT_EQ(made->ResultCode, 0);
    const QSqlRecord record = answerColumns(db, "SELECT Name, Qty * 2 AS Twice FROM Parts");
    ASSERT_EQ(record.count(), 2);

    TCmdCreateDef command(manager, checks);
    command.SourceName = "Shop";
    command.Path = command.DatabaseName = connection;
    command.DBType = dbtADO;
    command.QueryName = "Doubled";
    // The text is given as two lines and must come back as two, while the columns are passed
    // separately in ResultTable. The alias Twice gives the calculated column its field name.
    command.SqlLines = {"SELECT Name, Qty * 2 AS Twice", "FROM Parts"};
    command.ResultTable = record;
    command.CreateDefinitions(describer, cdQuery);
    EXPECT_TRUE(command.Result) << shown().join('\n').toStdString();
    ASSERT_NE(command.CurrentContext, nullptr);
    EXPECT_EQ(command.CurrentContext->ContextKind, ckQuery);
    TQueryCtxt context("Shop", connection + " - ADO - (Direct access)", "Doubled");
    auto* query = dynamic_cast<TQueryDef*>(manager.GetDef(context));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->SQL, command.SqlLines);
    QStringList fields;
    query->QFieldList.GetNames(fields);
    EXPECT_EQ(fields, (QStringList{"Name", "Twice"}));
    const QStringList saved = savedModel();
    EXPECT_FALSE(saved.filter("Doubled").isEmpty()) << saved.join('\n').toStdString();
}

// A table or a query for a database the source lacks is refused with its reason and leaves no
// definition: the describer reads the file, the model has no database of its caption.
TEST_F(CreateDef, ATableOrQueryOfADatabaseTheSourceLacksIsRefused) {
    const QString db = data + "/shop.db";
    const QString other = data + "/other.db";
    // Both files hold the same table and row, so the describer could read either. What differs is
    // that just shop.db is entered in the model.
    for (const QString& file : {db, other})
        sqlite(file, "CREATE TABLE Parts (Id INTEGER PRIMARY KEY, Name VARCHAR(20));"
                     "INSERT INTO Parts VALUES (1,'Bolt');");
    ASSERT_EQ(create("Shop", dbtADO, "Provider=QSQLITE;Data Source=" + db, "Parts")->ResultCode, 0);
    const QString elsewhere = "Provider=QSQLITE;Data Source=" + other;
    const QSqlRecord record = answerColumns(other, "SELECT Name FROM Parts");
    ASSERT_EQ(record.count(), 1);
    // The code depends on what was asked for: the missing database gives 10 for a table and 9 for
    // a query. 9 is also the code for the field name that is too long, so the code alone doesn't
    // tell the reason and the message is checked with it.
    const struct {
        const char* what;
        std::uint8_t flags;
        int code;
    } cases[] = {{"table", cdTable, 10}, {"query", cdQuery, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        TCmdCreateDef command(manager, checks);
        command.SourceName = "Shop";
        command.Path = command.DatabaseName = elsewhere;
        command.DBType = dbtADO;
        // Both passes fill in the table and the query alike; the flag alone decides which one the
        // command tries to make.
        command.TableName = "Parts";
        command.QueryName = "Names";
        command.SqlLines = {"SELECT Name FROM Parts"};
        command.ResultTable = record;
        command.CreateDefinitions(describer, c.flags);
        EXPECT_FALSE(command.Result);
        EXPECT_EQ(command.ResultCode, c.code);
        EXPECT_EQ(shown(), QStringList{"Database not found"});
        const QString caption = elsewhere + " - ADO - (Direct access)";
        EXPECT_EQ(table("Shop", caption, "Parts"), nullptr);
        TQueryCtxt query("Shop", caption, "Names");
        EXPECT_EQ(manager.GetDef(query), nullptr);
    }
    const QStringList saved = savedModel();
    // The refused path must not reach the files either, not even as a database entry without
    // tables.
    EXPECT_TRUE(saved.filter("other.db").isEmpty()) << saved.join('\n').toStdString();
}

// Names taken from databases that the model files use in their name lists, section names and
// file names: a folder and a workbook column holding a comma, columns holding brackets, an
// index on such columns, a query column holding a comma, a table holding a "/" read through
// SQLite's ODBC driver. Saved, each is stored where crudini reads it as it stands; a new model
// reads them all back, and the next save goes through.
TEST_F(CreateDef, NamesFromDatabasesReadBackAsTheyStand) {
    // The comma in the folder's name passes into the database's caption, which starts with the
    // path.
    const QString labels = data + "/Labels, 2024";
    QDir().mkpath(labels);
    const std::string dbf = python(R"(
import sys, warnings; warnings.simplefilter('ignore'); import dbf
t = dbf.Table(sys.argv[1] + '/Stock.dbf', 'CODE C(10); QTY N(5,0)', dbf_type='db3')
t.open(dbf.READ_WRITE); t.append(('A-1', 4)); t.close(); print('written')
)",
                                   {labels});
    ASSERT_NE(dbf.find("written"), std::string::npos) << dbf;
    const QString book = data + "/Parcels.xls";
    const std::string xls = python(R"(
import sys, xlwt
book = xlwt.Workbook(); s = book.add_sheet('Parcels')
for i, name in enumerate(['Code', 'Weight, kg', 'Size [cm]']): s.write(0, i, name)
s.write(1, 0, 'P-1'); s.write(1, 1, 2.5); s.write(1, 2, 40)
book.save(sys.argv[1]); print('written')
)",
                                   {book});
    ASSERT_NE(xls.find("written"), std::string::npos) << xls;
    const QString shop = data + "/shop.db";
    // The index covers a column with a comma and one with brackets and has a comma in its own
    // name, so names of both sorts meet in one saved list.
    sqlite(shop, "CREATE TABLE Boxes (a TEXT, b TEXT, \"Weight, kg\" REAL, \"Size [cm]\" INTEGER);"
                 "CREATE INDEX \"By weight, size\" ON Boxes (\"Weight, kg\", \"Size [cm]\");"
                 "INSERT INTO Boxes VALUES (NULL, 'b', 1.5, 20);");
    const QString sales = data + "/sales.db";
    sqlite(sales, "CREATE TABLE \"Sales/2023\" (Id INTEGER, Amount REAL);"
                  "INSERT INTO \"Sales/2023\" VALUES (1, 9.5);");
    const QString shopConnection = "Provider=QSQLITE;Data Source=" + shop;
    // Driver= in place of Provider= takes this table through ODBC. arg() with both values at once
    // replaces the markers in one go, so a % and a digit in the path can't be taken for a marker.
    const QString salesConnection =
        QStringLiteral("Driver=%1;Database=%2")
            .arg(QString::fromLatin1(vantu::testing::SqliteOdbcDriver), sales);

    // The same rows serve twice, after creation and again after Reload, so the expected fields are
    // written down once for both.
    const struct {
        QString source;
        TDBTypes kind;
        QString path;
        QString table;
        QString caption;
        QStringList fields;
    } tables[] = {
        {"Labels",
         dbtDBase,
         labels,
         "Stock.dbf",
         labels + " - DBase - (Direct access)",
         {"CODE", "QTY"}},
        {"Parcels",
         dbtExcel,
         book,
         "Parcels$",
         book + " - Excel - (Direct access)",
         {"Code", "Weight, kg", "Size [cm]"}},
        {"Shop",
         dbtADO,
         shopConnection,
         "Boxes",
         shopConnection + " - ADO - (Direct access)",
         {"a", "b", "Weight, kg", "Size [cm]"}},
        {"Sales",
         dbtADO,
         salesConnection,
         "Sales/2023",
         salesConnection + " - ADO - (Direct access)",
         {"Id", "Amount"}},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table.toStdString());
        auto made = create(t.source, t.kind, t.path, t.table);
        EXPECT_EQ(made->ResultCode, 0) << shown().join('\n').toStdString();
        TTableDef* def = table(t.source, t.caption, t.table);
        ASSERT_NE(def, nullptr) << shown().join('\n').toStdString();
        EXPECT_EQ(fieldsOf(*def), t.fields);
    }
    // SQLite names a column without an alias after the text of its expression, here "coalesce(a,
    // b)", which brings a comma into a query's field name.
    const QSqlRecord record =
        answerColumns(shop, "SELECT coalesce(a, b), \"Size [cm]\" FROM Boxes");
    ASSERT_EQ(record.count(), 2);
    TCmdCreateDef merged(manager, checks);
    merged.SourceName = "Shop";
    merged.Path = merged.DatabaseName = shopConnection;
    merged.DBType = dbtADO;
    merged.QueryName = "Merged";
    merged.SqlLines = {"SELECT coalesce(a, b), \"Size [cm]\" FROM Boxes"};
    merged.ResultTable = record;
    merged.CreateDefinitions(describer, cdQuery);
    ASSERT_TRUE(merged.Result) << shown().join('\n').toStdString();

    // Saved, every name where crudini finds it.
    const QStringList saved = savedModel();
    for (const QString name :
         {labels + " - DBase - (Direct access)", QString("Weight, kg"), QString("Size [cm]"),
          QString("By weight, size"), QString("coalesce(a, b)"), QString("Sales/2023")})
        EXPECT_FALSE(saved.filter("] Name = " + name).isEmpty()) << name.toStdString() << "\n"
                                                                 << saved.join('\n').toStdString();
    // A list is joined with commas, so a comma inside a name is written as %2C: "Weight, kg" and
    // "Size [cm]" become Weight%2C kg,Size [cm], where the one bare comma parts the two names.
    // Brackets stay as they are. A Name entry holds a single name and keeps its comma, as the
    // search above expects.
    EXPECT_TRUE(saved.contains("[ By weight, size_Idx ] FieldNames = Weight%2C kg,Size [cm]"))
        << saved.join('\n').toStdString();

    // A new model reads every name back; the next save goes through.
    manager.Reload();
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table.toStdString());
        TTableDef* def = table(t.source, t.caption, t.table);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(fieldsOf(*def), t.fields);
    }
    TIndexCtxt index("Shop", shopConnection + " - ADO - (Direct access)", "Boxes",
                     "By weight, size");
    auto* byWeight = dynamic_cast<TIndexDef*>(manager.GetDef(index));
    ASSERT_NE(byWeight, nullptr);
    // %2C has become a comma again and the list still has two names, not three.
    EXPECT_EQ(byWeight->FieldNames, (QStringList{"Weight, kg", "Size [cm]"}));
    TQueryCtxt query("Shop", shopConnection + " - ADO - (Direct access)", "Merged");
    auto* mergedDef = dynamic_cast<TQueryDef*>(manager.GetDef(query));
    ASSERT_NE(mergedDef, nullptr);
    QStringList columns;
    mergedDef->QFieldList.GetNames(columns);
    EXPECT_EQ(columns, (QStringList{"coalesce(a, b)", "Size [cm]"}));
    // Saving what was read back shows that the names also survive a second trip through the
    // writer.
    EXPECT_TRUE(manager.SaveModel());
    EXPECT_TRUE(shown().filter("not found").isEmpty()) << shown().join('\n').toStdString();
}

// Names of any script, from databases and typed, go through the model files and come back
// exactly after a restart: sources, a database in a folder whose path holds them, a connection
// string, a table and its fields, an index, a query's name, text and columns, a filter and its
// criteria's values. A field whose name ends in a blank, last in its list, keeps the blank; a
// field whose name is on two lines and a criterion's value on two lines keep their line breaks
// (they came back with a blank in their place). A fresh model holds the same model line for
// line; Python's configparser reads the UTF-8 files.
TEST_F(CreateDef, NamesOfAnyScriptComeBackAfterARestart) {
    const QString lukasz = data + QString::fromUtf8("/\u0142ukasz/etykiety");
    QDir().mkpath(lukasz);
    const std::string dbf = python(R"(
import sys, warnings; warnings.simplefilter('ignore'); import dbf
t = dbf.Table(sys.argv[1] + '/Stock.dbf', 'CODE C(10); QTY N(5,0)', dbf_type='db3')
t.open(dbf.READ_WRITE); t.append(('A-1', 4)); t.close(); print('written')
)",
                                   {lukasz});
    ASSERT_NE(dbf.find("written"), std::string::npos) << dbf;
    // The positions matter, as later code picks names by index: 0 names a source and serves as a
    // value, 1 names the filter, 2 the other source, 4 both the index and the query, 6 is the name
    // on two lines. "Qty " has to stay last, so that its blank ends the saved list.
    const QStringList columns{QString::fromUtf8("\u0141\u00f3d\u017a"),
                              QString::fromUtf8("\u0418\u0432\u0430\u043d"),
                              QString::fromUtf8("\u0421\u043a\u043b\u0430\u0434"),
                              QString::fromUtf8("\u0410\u0434\u043c\u0438\u043d"),
                              QString::fromUtf8("\u8ca9\u58f2"),
                              QString::fromUtf8("\u00e9"),
                              QStringLiteral("Data\ndostawy"),
                              QStringLiteral("Qty ")};
    const QString qty = columns.last();
    const QString sprzedaz = QString::fromUtf8("Sprzeda\u017c");
    const QString shop = lukasz + "/sklep.db";
    QStringList declared;
    for (const QString& column : columns)
        declared << "\"" + column + "\" TEXT";
    // The row has one value for each column: with eight columns, "'x', " is repeated seven times
    // and a last 'x' closes it without a comma.
    sqlite(shop, "CREATE TABLE \"" + sprzedaz + "\" (" + declared.join(", ") + ");" +
                     "CREATE INDEX \"" + columns[4] + "\" ON \"" + sprzedaz + "\" (\"" +
                     columns[2] + "\", \"Qty \");" + "INSERT INTO \"" + sprzedaz + "\" VALUES (" +
                     QString("'x', ").repeated(columns.size() - 1) + "'x');");
    const QString connection = "Provider=QSQLITE;Data Source=" + shop;
    const QString source = columns[2]; // a typed name: "Склад"
    auto folderMade = create(columns[0], dbtDBase, lukasz, "Stock.dbf");
    EXPECT_EQ(folderMade->ResultCode, 0) << shown().join('\n').toStdString();
    auto tableMade = create(source, dbtADO, connection, sprzedaz);
    EXPECT_EQ(tableMade->ResultCode, 0) << shown().join('\n').toStdString();
    const QString caption = connection + " - ADO - (Direct access)";
    TTableDef* def = table(source, caption, sprzedaz);
    ASSERT_NE(def, nullptr) << shown().join('\n').toStdString();
    EXPECT_EQ(fieldsOf(*def), columns);

    // The columns are asked for without the WHERE line that the query gets below. Every value in
    // the table is 'x', so that condition would match no row and answerColumns would fail.
    const QSqlRecord record =
        answerColumns(shop, "SELECT \"" + columns[0] + "\", \"Qty \" FROM \"" + sprzedaz + "\"");
    ASSERT_EQ(record.count(), 2);
    TCmdCreateDef query(manager, checks);
    query.SourceName = source;
    query.Path = query.DatabaseName = connection;
    query.DBType = dbtADO;
    query.QueryName = columns[4];
    // The second line ends in a blank on purpose; it has to come back from the file with the rest
    // of the text.
    query.SqlLines = {"SELECT \"" + columns[0] + "\", \"Qty \" FROM \"" + sprzedaz + "\"",
                      "WHERE \"" + columns[2] + "\" = '" + columns[0] + "' "};
    query.ResultTable = record;
    query.CreateDefinitions(describer, cdQuery);
    ASSERT_TRUE(query.Result) << shown().join('\n').toStdString();

    // The filter is added before its criteria, whose contexts name it as the one they belong to.
    // Own takes the definition over from the unique_ptr, so filter is null afterwards and must not
    // be used again.
    TFilterCtxt filterContext(source, caption, sprzedaz, columns[1]);
    auto filter = std::make_unique<TFilterDef>();
    filter->Name = columns[1];
    filterContext.CarriedFilter.Own(std::move(filter));
    manager.AddDef(filterContext);
    for (int i : {1, 2, 3}) {
        const QString name = columns[1] + QStringLiteral("_%1").arg(i);
        TCriterCtxt criterionContext(source, caption, sprzedaz, columns[1], name);
        auto criterion = std::make_unique<TCriterDef>();
        criterion->Name = name;
        criterion->Operator = "AND";
        // The three criteria cover three cases: a value in another script, a value with a blank on
        // both sides for the field that ends in a blank, and a value with a CR LF for the field
        // whose name is on two lines.
        criterion->FieldName = i == 1 ? columns[0] : i == 2 ? qty : columns[6];
        criterion->Condition = "=";
        criterion->Value = i == 1   ? columns[0]
                           : i == 2 ? QStringLiteral(" 5 ")
                                    : QStringLiteral("Saint\r\nDenis");
        criterion->Sort = "NO";
        criterionContext.CarriedCriterion.Own(std::move(criterion));
        manager.AddDef(criterionContext);
    }
    const QStringList before = dumpModel(*manager.Model);
    // Shows that the dump really contains these names. If it left them out, the comparison after
    // Reload could pass although they were lost.
    for (const QString& text : {sprzedaz, lukasz, connection, columns[0], qty + " ", columns[6]})
        EXPECT_TRUE(before.join('\n').contains(text)) << text.toStdString();

    ASSERT_TRUE(manager.SaveModel()) << shown().join('\n').toStdString();
    manager.Reload();
    // Both dumps are compared whole, so an entry that is lost, added or moved fails too, not just
    // a changed name.
    EXPECT_EQ(dumpModel(*manager.Model), before);
    EXPECT_TRUE(shown().filter("not found").isEmpty()) << shown().join('\n').toStdString();

    // The files as Python reads them.
    QStringList read;
    // The same walk as in savedModel but without saving again, so the files are still those the
    // model was reloaded from.
    QDirIterator it(folder(), {"*.ini", "*.Ini", "*.INI"}, QDir::Files);
    while (it.hasNext())
        read << configparserLines(it.next());
    QStringList listed = columns;
    listed[6] = "Data%0Adostawy"; // a name of the list on two lines goes by its codes
    // The lines read section|key=value and show how values are stored. One with a blank at an end
    // stands in double quotes, and quotes inside it stay as they are. One on two lines starts with
    // %% and has its breaks as codes, so "Saint\r\nDenis" becomes %%Saint%0D%0ADenis. In section
    // names and in the field list the codes stand without %%. The key 2 is the second line of the
    // query's text.
    for (const QString& line : QStringList{
             sprzedaz + "_Tbl|Name=" + sprzedaz,
             sprzedaz + "_Tbl|FieldList=\"" + listed.join(',') + "\"",
             QStringLiteral("Qty _Fld|Name=\"Qty \""),
             QStringLiteral("Data%0Adostawy_Fld|Name=%%Data%0Adostawy"),
             columns[1] + "_3_Crt|Value=%%Saint%0D%0ADenis",
             columns[4] + "_Qry|2=\"WHERE \"" + columns[2] + "\" = '" + columns[0] + "' \"",
             columns[1] + "_1_Crt|Value=" + columns[0], columns[1] + "_2_Crt|Value=\" 5 \""})
        EXPECT_TRUE(read.contains(line)) << line.toStdString() << "\n"
                                         << read.join('\n').toStdString();
}

} // namespace
} // namespace vantu::tablestore::testing
