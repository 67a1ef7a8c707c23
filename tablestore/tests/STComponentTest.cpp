// The Tablestore object "Tablestore_It" as the other libraries use it: Tablestore.so loaded by
// its file name, the object created by its class identifier and driven through ITablestore_It
// only, over model files written as the program writes them (read back with crudini) and
// tables sqlite3 and python3-dbf made. The scripted answers of the editing operations are
// given to the service in this process, as the library's own message service cannot be
// reached from here.
#include "CatalogueTestEnv.h"
#include "EnginesTestSupport.h"

#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "platform/testing/Command.h"
#include "platform/testing/FormFit.h"
#include "platform/testing/ImmutableFile.h"
#include "platform/testing/Peer.h"
#include "platform/testing/ScriptNames.h"
#include "platform/text/FormatSettings.h"
#include "tablestore/ITablestore_It.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STFilterDef.h"
#include "tablestore/STTableDef.h"
#include "tablestore/STTablestore_In.h"
#include "tablestore/connection/STConnectExplorer.h"
#include "tablestore/connection/STConnectForms.h"
#include "tablestore/connection/STFilterDlg.h"
#include "tablestore/connection/STFilterForm.h"
#include "testing/TablestoreModel.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <dlfcn.h>

using namespace vantu;
using namespace vantu::tablestore;
using namespace vantu::tablestore::testing;
using namespace vantu::testing;

namespace {

QString library() {
    return programDir() + QStringLiteral("/Tablestore.so");
}

// The program registers the Data library first: it serves the settings files.
QString dataLibrary() {
    return programDir() + QStringLiteral("/Data.so");
}

class Component : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // a class registry of the test's own: other test programs register and unregister
        // the same classes at the same time
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath("config"));
        m_data = dlopen(QFile::encodeName(dataLibrary()).constData(), RTLD_NOW);
        ASSERT_NE(m_data, nullptr) << dlerror();
        ASSERT_EQ(RegisterComServer(dataLibrary()), S_OK);
        ASSERT_EQ(RegisterComServer(library()), S_OK);
        db = home.filePath("people.db");
        sqlite(db, "CREATE TABLE People (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Age INTEGER,"
                   " City VARCHAR(20));"
                   "CREATE INDEX ByCity ON People (City, Name);"
                   "INSERT INTO People VALUES (1,'Smith',45,'Paris'),(2,'O''Brien',30,'Dublin'),"
                   "(3,'Jones',31,NULL),(4,'Smith',22,'Lyon'),(5,'Adams',60,'Paris'),"
                   "(6,'Brown',31,'Dublin'),(7,'Clark',18,'Paris'),(8,'Davis',52,NULL),"
                   "(9,'Evans',39,'Lyon'),(10,'Smith',70,'Paris');");
        putModel();
    }
    void TearDown() override {
        UnregisterComServer(library());
        UnregisterComServer(dataLibrary());
        CatalogueTest::TearDown();
        if (m_data != nullptr)
            dlclose(m_data);
    }

    // Source "S", database "D" on the SQLite file, the table People with its fields, the
    // index ByCity, the filters Paris (City = Paris) and Ghost (a field the table lacks), the
    // query Old; a dBase database "Dbf" on a folder, its table Stock.
    void putModel() {
        writeModelSource(folder(), "S",
                         {{"D",
                           sqliteConnection(db),
                           {{"People",
                             "People",
                             {{"Id", "ftIntegerField", 4},
                              {"Name", "ftStringField", 20},
                              {"Age", "ftIntegerField", 4},
                              {"City", "ftStringField", 20}},
                             "ttDefault",
                             {"ByCity"},
                             {"Paris", "Ghost"}}},
                           "dbtADO",
                           {"Old"}},
                          {"Dbf",
                           home.filePath("dbf").toUtf8(),
                           {{"Stock", "STOCK.DBF", {}, "ttDBase"}},
                           "dbtDBase"}},
                         "[Old_Qry]\nName=Old\nType=Qry\nDescriptionCount=0\nSQLCount=1\n"
                         "1=SELECT Name FROM People WHERE Age >= 60 ORDER BY Id\nLDBName=D\n"
                         "SourceName=S\nExpanded=N\nSelected=N\nDefaut=False\nQFieldList=\n");
        put("People_Idx.Ini",
            modelSections("[ByCity_Idx]\nName=ByCity\nType=Idx\nFieldNames=City,Name\n"
                          "FieldOptions=\n"));
        put("People_Flt.Ini",
            modelSections(
                "[Paris_Flt]\nName=Paris\nType=Flt\nDescriptionCount=0\nCrtList=Paris_1\n"
                "Defaut=False\n"
                "[Paris_1_Crt]\nName=Paris_1\nType=Crt\nDescriptionCount=0\nOperator=AND\n"
                "FieldName=City\nCondition==\nSort=NO\nValue=Paris\n"
                "[Ghost_Flt]\nName=Ghost\nType=Flt\nDescriptionCount=0\n"
                "CrtList=Ghost_1,Ghost_2\nDefaut=True\n"
                "[Ghost_1_Crt]\nName=Ghost_1\nType=Crt\nDescriptionCount=0\n"
                "Operator=AND\nFieldName=Age\nCondition=>\nSort=UP\nValue=40\n"
                "[Ghost_2_Crt]\nName=Ghost_2\nType=Crt\nDescriptionCount=0\n"
                "Operator=OR\nFieldName=Height\nCondition=NULL\nSort=NO\nValue=\n"));
    }

    static ComPtr<ITablestore_It> create() {
        return InterfaceCast<ITablestore_It>(CreateComObject(CLASS_Tablestore));
    }

    // One field of every record from the current one to the end.
    static QStringList read(ITablestore_It& Layer, const QString& Field) {
        QStringList values;
        bool atEnd = false;
        for (int guard = 0; !atEnd && guard < 100; ++guard) {
            QVariant value;
            Layer.GetCurrent(Field, value);
            values << value.toString();
            Layer.GoNext(atEnd);
        }
        return values;
    }
    static QStringList readFrom(ITablestore_It& Layer, const QString& Selection,
                                const QString& Field) {
        bool atEnd = true;
        Layer.Start(atEnd, Selection);
        return atEnd ? QStringList() : read(Layer, Field);
    }

    // Every entry of the model folder's files as crudini lists them.
    QStringList stored(const QString& File) const { return crudiniLines(path(File)); }

    // The layer's own records in the error log.
    QString layerLog() const {
        QStringList records = errorLog().split("===============");
        return records.filter("Unit=STablestore_imp").join('\n');
    }

    void* m_data = nullptr;
    QString db;
    const QStringList people{"SourceName=S", "LDBName=D", "LTableName=People"};
};

TEST_F(Component, ReadsTheRecordsOfASqliteTableAsThePrintEngineAsks) {
    ComPtr<ITablestore_It> layer = create();
    ASSERT_TRUE(layer);
    // the print engine passes the record binding of the document: the context of a field
    ASSERT_EQ(layer->InitAnswer(ctTable, people + QStringList{"FieldName=Name"}, 0), 0)
        << errorLog().toStdString();
    EXPECT_EQ(readFrom(*layer, "", "Id"),
              sqlite(db, "SELECT Id FROM People ORDER BY Id").split('\n'));
    EXPECT_EQ(readFrom(*layer, "3;5-6", "name"), (QStringList{"Jones", "Adams", "Brown"}));
    // the data walk closes the answer after each run; the next run starts it again
    layer->Close();
    EXPECT_EQ(readFrom(*layer, "9-12", "Id"), (QStringList{"9", "10"}));
    layer->Close();

    uint8_t code = 9;
    layer->ContexteIsValide(people + QStringList{"FieldName=City"}, code);
    EXPECT_EQ(code, 0);
    layer->ContexteIsValide({"SourceName=S", "LDBName=D", "LTableName=Nobody"}, code);
    EXPECT_EQ(code, 2);
    layer->ContexteIsValide({"SourceName=S", "LDBName=D", "QueryName=Old"}, code);
    EXPECT_EQ(code, 0);
    code = 0;
    layer->GetType(people + QStringList{"FieldName=City"}, code);
    EXPECT_EQ(code, ftStringField);
    int32_t length = 0;
    layer->GetMaxLength(people + QStringList{"FieldName=City"}, length);
    EXPECT_EQ(length, 20);
    // a field the model lacks leaves the caller's values
    code = 77;
    length = 77;
    layer->GetType(people + QStringList{"FieldName=Height"}, code);
    layer->GetMaxLength(people + QStringList{"FieldName=Height"}, length);
    EXPECT_EQ(code, 77);
    EXPECT_EQ(length, 77);
    // a missing field is an invalid context, a source no answer at all
    EXPECT_EQ(layer->InitAnswer(ctTable, people + QStringList{"FieldName=Missing"}, 0), 2);
    EXPECT_EQ(layer->InitAnswer(ctSource, people, 0), 1);
    EXPECT_EQ(layerLog(), "");
}

TEST_F(Component, IndexesValuesAndFiltersChooseTheRecords) {
    ComPtr<ITablestore_It> layer = create();
    ASSERT_EQ(layer->InitAnswer(ctTable, people, 0), 0);
    QStringList indexes;
    layer->GetIndexList(indexes);
    EXPECT_EQ(indexes, QStringList{"ByCity"});
    QStringList fields;
    EXPECT_EQ(layer->GetIndexFieldNames("ByCity", fields), 0);
    EXPECT_EQ(fields, (QStringList{"City", "Name"}));

    EXPECT_EQ(layer->SetParamters(1, {"IndexName=ByCity"}), 0);
    EXPECT_EQ(readFrom(*layer, "", "Id"),
              sqlite(db, "SELECT Id FROM People ORDER BY City, Name").split('\n'));
    EXPECT_EQ(layer->SetParamters(1, {"IndexName=Primary"}), 0);
    EXPECT_EQ(readFrom(*layer, "", "Id").first(), "1");
    // the values' records, to the first that no longer matches
    EXPECT_EQ(layer->SetParamters(2, {"IndexName=ByCity", "City=Dublin"}), 0);
    EXPECT_EQ(read(*layer, "Id"), (QStringList{"6", "2"}));
    EXPECT_EQ(layer->SetParamters(2, {"IndexName=ByCity", "City=Oslo"}), 5);
    EXPECT_EQ(errorLog().count("No corresponding records"), 1) << errorLog().toStdString();
    EXPECT_EQ(layer->SetParamters(2, {"City=Dublin"}), 0); // no index: nothing asked

    // a filter of the last table, also after the answer was freed
    layer->FreeAnswer();
    EXPECT_EQ(layer->SetParamters(3, {"FilterName=Paris"}), 0);
    EXPECT_EQ(readFrom(*layer, "", "Id"), (QStringList{"1", "5", "7", "10"}));
    // the grid's rows are the filtered ones too
    QAbstractItemModel* rows = layer->AnswerModel(1);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->rowCount(), 4);
    EXPECT_EQ(layer->AnswerModel(7), nullptr);
    QString sql;
    EXPECT_EQ(layer->ApplyFilter(sql), 0);
    EXPECT_TRUE(sql.contains("City")) << sql.toStdString();
    QStringList criteria;
    layer->GetCriterList(criteria);
    EXPECT_EQ(criteria, QStringList{"City=ftStringField"});
    QStringList infos;
    layer->GetCriterInfos(0, infos);
    EXPECT_EQ(infos, (QStringList{"Operator=AND", "FieldName=City", "Condition==", "Sort=NO",
                                  "Value=Paris"}));
    layer->UnFilter();
    EXPECT_EQ(readFrom(*layer, "", "Id").size(), 10);
}

TEST_F(Component, AFilterWithoutItsTableFindsItAndItsCriteriaKnowTheirFields) {
    ComPtr<ITablestore_It> layer = create();
    ASSERT_EQ(layer->InitAnswer(ctFilter, {"SourceName=S", "LDBName=D", "FilterName=Ghost"}, 0), 0)
        << errorLog().toStdString();
    QStringList table;
    layer->GetTableFromFilter({"SourceName=S", "LDBName=D", "FilterName=Ghost"}, table);
    EXPECT_EQ(table, QStringList{"People"});
    QStringList filters;
    layer->GetFiltersList(filters);
    EXPECT_EQ(filters, (QStringList{"Paris", "Ghost"}));
    QString name;
    layer->GetDefaultFilter(name);
    EXPECT_EQ(name, "Ghost");
    QStringList criteria;
    layer->GetCriterList(criteria);
    EXPECT_EQ(criteria, (QStringList{"Age=ftIntegerField", "Height=ftUnknown"}));
    // the query list is left as it is
    QStringList queries{"kept"};
    layer->GetQueryList(queries);
    EXPECT_EQ(queries, QStringList{"kept"});
    EXPECT_EQ(layerLog(), "");
}

TEST_F(Component, CloseLeavesTheQueryAnswerOpen) {
    ComPtr<ITablestore_It> layer = create();
    ASSERT_EQ(layer->InitAnswer(ctQuery, {"SourceName=S", "LDBName=D", "QueryName=Old"}, 0), 0);
    bool atEnd = true;
    layer->Start(atEnd, "");
    ASSERT_FALSE(atEnd);
    layer->Close();
    EXPECT_EQ(read(*layer, "Name"), (QStringList{"Adams", "Smith"}));
    QStringList answer;
    EXPECT_EQ(layer->GetDistinctValues({"People", "City"}, answer), 0);
    EXPECT_TRUE(answer.filter("SQL=").size() == 1) << answer.join('\n').toStdString();
}

TEST_F(Component, ReadsADBaseTable) {
    const QString dir = home.filePath("dbf");
    QDir().mkpath(dir);
    const std::string out = python(R"(
import sys, dbf
t = dbf.Table(sys.argv[1] + '/STOCK.DBF', 'CODE N(5,0); LABEL C(20)', codepage='cp1252')
t.open(dbf.READ_WRITE)
for code, label in [(3, 'Bolt'), (1, 'Nut'), (2, 'Washer')]:
    t.append((code, label))
t.close()
)",
                                   {dir});
    if (out.find("No module named") != std::string::npos)
        GTEST_SKIP() << "python3-dbf missing";
    ComPtr<ITablestore_It> layer = create();
    ASSERT_EQ(layer->InitAnswer(ctTable, {"SourceName=S", "LDBName=Dbf", "LTableName=Stock"}, 0), 0)
        << errorLog().toStdString();
    EXPECT_EQ(readFrom(*layer, "", "LABEL"), (QStringList{"Bolt", "Nut", "Washer"}));
    EXPECT_EQ(readFrom(*layer, "2-3", "code"), (QStringList{"1", "2"}));
}

// What pxlib, through the tests' Paradox writer, reads of a table: its number of records, or
// the dates of one field.
std::string paradoxPeer(const QStringList& Arguments) {
    std::string command = vantu::testing::shellQuoted(VANTU_PARADOX_FIXTURE);
    for (const QString& argument : Arguments)
        command += " " + vantu::testing::shellQuoted(argument.toStdString());
    return vantu::testing::runCommand(command + " 2>&1");
}

// Start tells that there is nothing to read exactly where the peer counts no record: a Paradox
// table without records (pxlib counts them), a SQLite table and a query without rows, a filter
// that keeps none and selections past the last of ten records (sqlite3 counts them); where the
// peer counts records, they are read, as many as it counts.
TEST_F(Component, StartFindsNothingToReadWhereThePeerCountsNoRecord) {
    const QString px = home.filePath("px");
    QDir().mkpath(px);
    for (const QStringList& arguments : {QStringList{px}, QStringList{px, "empty"}})
        ASSERT_NE(paradoxPeer(arguments).find("written"), std::string::npos);
    sqlite(db, "CREATE TABLE Vacant (Id INTEGER PRIMARY KEY, Name VARCHAR(20));");
    writeModelSource(
        folder(), "S",
        {{"D",
          sqliteConnection(db),
          {{"People", "People", {}, "ttDefault", {}, {"Paris", "Nowhere"}}, {"Vacant", "Vacant"}},
          "dbtADO",
          {"Old", "NoOne"}},
         {"Px",
          px.toUtf8(),
          {{"PxStock", "Stock.db", {}, "ttParadox"}, {"PxEmpty", "Empty.db", {}, "ttParadox"}},
          "dbtParadox"}},
        "[Old_Qry]\nName=Old\nType=Qry\nDescriptionCount=0\nSQLCount=1\n"
        "1=SELECT Name FROM People WHERE Age >= 60 ORDER BY Id\nLDBName=D\nSourceName=S\n"
        "Expanded=N\nSelected=N\nDefaut=False\nQFieldList=\n"
        "[NoOne_Qry]\nName=NoOne\nType=Qry\nDescriptionCount=0\nSQLCount=1\n"
        "1=SELECT Name FROM People WHERE Age > 200\nLDBName=D\nSourceName=S\n"
        "Expanded=N\nSelected=N\nDefaut=False\nQFieldList=\n");
    put("People_Flt.Ini",
        modelSections("[Paris_Flt]\nName=Paris\nType=Flt\nDescriptionCount=0\nCrtList=Paris_1\n"
                      "Defaut=False\n"
                      "[Paris_1_Crt]\nName=Paris_1\nType=Crt\nDescriptionCount=0\nOperator=AND\n"
                      "FieldName=City\nCondition==\nSort=NO\nValue=Paris\n"
                      "[Nowhere_Flt]\nName=Nowhere\nType=Flt\nDescriptionCount=0\n"
                      "CrtList=Nowhere_1\nDefaut=False\n"
                      "[Nowhere_1_Crt]\nName=Nowhere_1\nType=Crt\nDescriptionCount=0\n"
                      "Operator=AND\nFieldName=City\nCondition==\nSort=NO\nValue=Atlantis\n"));
    const auto count = [&](const QString& Sql) { return sqlite(db, Sql).toInt(); };
    const auto records = [&](const char* Table) {
        return QString::fromStdString(paradoxPeer({"count", px + "/" + Table})).trimmed().toInt();
    };
    const QStringList pxStock{"SourceName=S", "LDBName=Px", "LTableName=PxStock"};
    struct Case {
        const char* name;
        TCtxtType kind;
        QStringList params;
        QString filter;
        QString selection;
        QString field;
        int peer; // the records the peer counts
    };
    const std::vector<Case> cases{
        {"an empty Paradox table", ctTable,
         QStringList{"SourceName=S", "LDBName=Px", "LTableName=PxEmpty"}, "", "", "CODE",
         records("Empty.db")},
        {"a Paradox table", ctTable, pxStock, "", "", "CODE", records("Stock.db")},
        {"an empty SQLite table", ctTable,
         QStringList{"SourceName=S", "LDBName=D", "LTableName=Vacant"}, "", "", "Id",
         count("SELECT count(*) FROM Vacant")},
        {"a query without rows", ctQuery,
         QStringList{"SourceName=S", "LDBName=D", "QueryName=NoOne"}, "", "", "Name",
         count("SELECT count(*) FROM People WHERE Age > 200")},
        {"a query", ctQuery, QStringList{"SourceName=S", "LDBName=D", "QueryName=Old"}, "", "",
         "Name", count("SELECT count(*) FROM People WHERE Age >= 60")},
        {"a filter that keeps none", ctTable, people, "Nowhere", "", "Id",
         count("SELECT count(*) FROM People WHERE City = 'Atlantis'")},
        {"a filter", ctTable, people, "Paris", "", "Id",
         count("SELECT count(*) FROM People WHERE City = 'Paris'")},
        {"record 50 of ten", ctTable, people, "", "50", "Id",
         count("SELECT count(*) FROM (SELECT Id FROM People LIMIT 1 OFFSET 49)")},
        {"record 11 of ten", ctTable, people, "", "11", "Id",
         count("SELECT count(*) FROM (SELECT Id FROM People LIMIT 1 OFFSET 10)")},
        {"record 10 of ten", ctTable, people, "", "10", "Id",
         count("SELECT count(*) FROM (SELECT Id FROM People LIMIT 1 OFFSET 9)")},
        {"every record", ctTable, people, "", "", "Id", count("SELECT count(*) FROM People")},
    };
    ComPtr<ITablestore_It> layer = create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint8_t opened = layer->InitAnswer(c.kind, c.params, 0);
        ASSERT_TRUE(opened == 0 || opened == 8) << int(opened) << errorLog().toStdString();
        if (!c.filter.isEmpty()) {
            ASSERT_EQ(layer->SetParamters(3, {"FilterName=" + c.filter}), 0);
        }
        bool endOfData = !(c.peer == 0);
        layer->Start(endOfData, c.selection);
        EXPECT_EQ(endOfData, c.peer == 0) << c.peer;
        if (endOfData) {
            // nothing to make a label of
            QVariant value = 5;
            layer->GetCurrent(c.field, value);
            EXPECT_TRUE(value.isNull());
        } else {
            EXPECT_EQ(read(*layer, c.field).size(), c.peer);
        }
        layer->FreeAnswer();
    }
    EXPECT_EQ(records("Empty.db"), 0);
    EXPECT_EQ(layerLog(), "");
}

// A selection that does not read is refused whole: nothing is read, and the error log names it
// once; one that reads gives its records in ascending order.
TEST_F(Component, ASelectionThatDoesNotReadIsRefusedWhole) {
    ComPtr<ITablestore_It> layer = create();
    ASSERT_EQ(layer->InitAnswer(ctTable, people, 0), 0);
    for (const char* selection : {"3;x;5", ";2", "2-", "a-3"}) {
        SCOPED_TRACE(selection);
        const qsizetype before = errorLog().size();
        bool endOfData = false;
        layer->Start(endOfData, selection);
        EXPECT_TRUE(endOfData);
        QVariant value = 5;
        layer->GetCurrent("Id", value);
        EXPECT_TRUE(value.isNull());
        layer->GoNext(endOfData);
        EXPECT_TRUE(endOfData);
        const QString logged = errorLog().mid(before);
        EXPECT_EQ(logged.count("Unit=STNavRep"), 1) << logged.toStdString();
        EXPECT_TRUE(logged.contains(QString("\"%1\"").arg(selection))) << logged.toStdString();
        layer->Close();
    }
    EXPECT_EQ(readFrom(*layer, "7;3-5;4", "Id"), (QStringList{"3", "4", "5", "7"}));
    EXPECT_EQ(layerLog(), "");
}

// A filter the table no longer has is not applied, and the filter applied before does not stand
// in for it: the table reads every record sqlite3 holds, and a criterion value set afterwards
// goes into no filter (crudini reads Paris's sections as they were).
TEST_F(Component, AMissingFilterAppliesNoOtherFilter) {
    const QStringList all = sqlite(db, "SELECT Id FROM People ORDER BY Id").split('\n');
    const QStringList inParis =
        sqlite(db, "SELECT Id FROM People WHERE City = 'Paris' ORDER BY Id").split('\n');
    const QStringList paris = stored("People_Flt.Ini").filter("[ Paris");
    ASSERT_TRUE(paris.contains("[ Paris_1_Crt ] Value = Paris")) << paris.join('\n').toStdString();
    ComPtr<ITablestore_It> layer = create();
    ASSERT_EQ(layer->InitAnswer(ctTable, people, 0), 0);
    for (const char* missing : {"Gone", ""}) {
        SCOPED_TRACE(missing);
        ASSERT_EQ(layer->SetParamters(3, {"FilterName=Paris"}), 0);
        EXPECT_EQ(readFrom(*layer, "", "Id"), inParis);
        EXPECT_EQ(layer->SetParamters(3, {QString("FilterName=") + missing}), 6);
        EXPECT_EQ(readFrom(*layer, "", "Id"), all);
        layer->SetCriterValue(0, "Lyon");
        EXPECT_EQ(stored("People_Flt.Ini").filter("[ Paris"), paris);
        QStringList criteria;
        layer->GetCriterList(criteria);
        EXPECT_TRUE(criteria.isEmpty()) << criteria.join('\n').toStdString();
    }
    // the table is still the current one: its filters are listed
    QStringList filters;
    layer->GetFiltersList(filters);
    EXPECT_EQ(filters, (QStringList{"Paris", "Ghost"}));
}

// Key names reach an ODBC data source (SQLite's ODBC driver) as names, quoted with the quote
// inside doubled, or not at all: a column whose name starts with the quote or holds one finds
// its records, and a key that is no column of the table matches nothing (5) even when it is
// written to read as a condition.
TEST_F(Component, KeyNamesReachAnOdbcSourceQuotedOrNotAtAll) {
    REQUIRE_PEER(QFileInfo::exists("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so"),
                 "libsqliteodbc");
    const QString odd = home.filePath("odd.db");
    sqlite(odd, "CREATE TABLE Odd (Id INTEGER PRIMARY KEY, \"Lot\"\"No\" INTEGER, "
                "\"\"\"Name\" VARCHAR(20));"
                "INSERT INTO Odd VALUES (1, 7, 'a'), (2, 8, 'b'), (3, 7, 'c');");
    writeModelSource(folder(), "O",
                     {{"Q", "Driver=SQLite3;Database=" + odd.toUtf8(), {{"Odd", "Odd"}}}});
    const QStringList odds{"SourceName=O", "LDBName=Q", "LTableName=Odd"};
    struct Case {
        const char* name;
        QString key;
        QString value;
        const char* where; // what sqlite3 keeps for it; none: no such column
    };
    const std::vector<Case> cases{
        {"a quote inside", "Lot\"No", "7", "\"Lot\"\"No\" = 7"},
        {"a quote in front", "\"Name", "b", "\"\"\"Name\" = 'b'"},
        {"a condition for a name", "\"Id\" > 0 OR \"Id\"", "1", nullptr},
        {"no such column", "Height", "1", nullptr},
    };
    ComPtr<ITablestore_It> layer = create();
    ASSERT_EQ(layer->InitAnswer(ctTable, odds, 0), 0) << errorLog().toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint8_t status = layer->SetParamters(2, {"IndexName=Primary", c.key + "=" + c.value});
        if (!c.where) {
            EXPECT_EQ(status, 5);
            QVariant value = 5;
            layer->GetCurrent("Id", value);
            EXPECT_TRUE(value.isNull());
            continue;
        }
        EXPECT_EQ(status, 0);
        EXPECT_EQ(read(*layer, "Id"),
                  sqlite(odd, QString("SELECT Id FROM Odd WHERE %1 ORDER BY Id").arg(c.where))
                      .split('\n'));
    }
}

TEST_F(Component, TwoObjectsReadTheirOwnRecords) {
    ComPtr<ITablestore_It> first = create();
    ComPtr<ITablestore_It> second = create();
    ASSERT_NE(first->GetInstance(), second->GetInstance());
    ASSERT_EQ(first->InitAnswer(ctTable, people, 0), 0);
    ASSERT_EQ(second->InitAnswer(ctQuery, {"SourceName=S", "LDBName=D", "QueryName=Old"}, 0), 0);
    bool endA = true;
    bool endB = true;
    first->Start(endA, "1-3");
    second->Start(endB, "");
    QStringList a;
    QStringList b;
    while (!endA || !endB) {
        QVariant value;
        if (!endA) {
            first->GetCurrent("Id", value);
            a << value.toString();
            first->GoNext(endA);
        }
        if (!endB) {
            second->GetCurrent("Name", value);
            b << value.toString();
            second->GoNext(endB);
        }
    }
    EXPECT_EQ(a, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(b, (QStringList{"Adams", "Smith"}));
    // GetInstance takes no reference
    first->AddRef();
    const std::uint32_t count = first->Release();
    first->GetInstance();
    first->AddRef();
    EXPECT_EQ(first->Release(), count);
}

TEST_F(Component, AfterFreeTablestoreEachCallLogsItsNameAndKeepsItsOutputs) {
    ComPtr<ITablestore_It> layer = create();
    layer->FreeTablestore();
    bool end = false;
    uint8_t code = 77;
    int32_t length = 77;
    QStringList list{"kept"};
    QString text = "kept";
    QVariant value = 5;
    const std::vector<std::pair<const char*, std::function<void()>>> calls{
        {"InitAnswer", [&] { EXPECT_EQ(layer->InitAnswer(ctTable, people, 0), 1); }},
        {"SetParamters", [&] { EXPECT_EQ(layer->SetParamters(1, {}), 1); }},
        {"Start", [&] { layer->Start(end, ""); }},
        {"GetCurrent", [&] { layer->GetCurrent("Id", value); }},
        {"GetType", [&] { layer->GetType(people, code); }},
        {"GetMaxLength", [&] { layer->GetMaxLength(people, length); }},
        {"GoNext", [&] { layer->GoNext(end); }},
        {"FreeAnswer", [&] { layer->FreeAnswer(); }},
        {"GetFiltersList", [&] { layer->GetFiltersList(list); }},
        {"GetDistinctValues",
         [&] {
             EXPECT_EQ(layer->GetDistinctValues({"a", "b"}, list), 1);
         }},
        {"GetQueryList", [&] { layer->GetQueryList(list); }},
        {"GetIndexList", [&] { layer->GetIndexList(list); }},
        {"GetIndexFieldNames", [&] { layer->GetIndexFieldNames("x", list); }},
        {"CreateRef", [&] { EXPECT_EQ(layer->CreateRef(ctSource, {}, list, nullptr, 0), 1); }},
        {"DeleteRef", [&] { EXPECT_EQ(layer->DeleteRef(ctSource, {}, list), 1); }},
        {"UpdateRef", [&] { EXPECT_EQ(layer->UpdateRef(ctSource, {}, list, nullptr, 0), 1); }},
        {"ReadAnswer", [&] { EXPECT_EQ(layer->ReadAnswer(ctTable, people, list, 0), 1); }},
        {"FreeTablestore", [&] { layer->FreeTablestore(); }},
        {"WizardTablestore", [&] { layer->WizardTablestore(ctSource, {}, list, 0); }},
        {"FileDescriptor", [&] { EXPECT_EQ(layer->FileDescriptor(0), 1); }},
        {"ApplyFilter", [&] { layer->ApplyFilter(text); }},
        {"UnFilter", [&] { layer->UnFilter(); }},
        {"SetCriterValue", [&] { layer->SetCriterValue(0, "x"); }},
        {"GetDefaultFilter", [&] { layer->GetDefaultFilter(text); }},
        {"GetCriterList", [&] { layer->GetCriterList(list); }},
        {"GetCriterInfos", [&] { layer->GetCriterInfos(0, list); }},
        {"GetTableFromFilter", [&] { layer->GetTableFromFilter(people, list); }},
        {"SetIdLanguage", [&] { layer->SetIdLanguage(1); }},
        {"ContexteIsValide", [&] { layer->ContexteIsValide(people, code); }},
        {"Close", [&] { layer->Close(); }},
        {"ActivateQuery", [&] { EXPECT_EQ(layer->ActivateQuery(list, 0), 1); }},
        {"AnswerModel", [&] { EXPECT_EQ(layer->AnswerModel(1), nullptr); }},
    };
    for (const auto& [name, call] : calls) {
        const int before = errorLog().count(QString::fromLatin1(name) + " Error");
        call();
        EXPECT_EQ(errorLog().count(QString::fromLatin1(name) + " Error"), before + 1) << name;
    }
    // CreateDefaultFilter writes under CreateRef's texts
    const int before = errorLog().count("CreateRef Error");
    QStringList answer;
    EXPECT_EQ(layer->CreateDefaultFilter(people, answer), 1);
    EXPECT_EQ(errorLog().count("CreateRef Error"), before + 1);
    EXPECT_FALSE(end);
    EXPECT_EQ(code, 77);
    EXPECT_EQ(length, 77);
    EXPECT_EQ(list, QStringList{"kept"});
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(value, QVariant(5));
}

TEST_F(Component, EditsChangeTheModelFilesOnlyWhenDone) {
    ComPtr<ITablestore_It> layer = create();
    const auto before = snapshot();
    QStringList answer;
    // tables come with their source, queries have no creation, the filter editor cancels
    EXPECT_EQ(layer->CreateRef(ctTable, people, answer, nullptr, 0), 1);
    EXPECT_EQ(layer->CreateRef(ctQuery, {"SourceName=S", "LDBName=D", "QueryName=New"}, answer,
                               nullptr, 0),
              1);
    EXPECT_EQ(
        layer->CreateRef(ctFilter, people + QStringList{"FilterName=New"}, answer, nullptr, 0), 1);
    EXPECT_EQ(layer->CreateRef(ctInvalid, people, answer, nullptr, 0), 2);
    EXPECT_EQ(layer->CreateRef(ctSource, {"SourceName=T"}, answer, nullptr, 0), 1);
    EXPECT_EQ(layer->WizardTablestore(ctTable, people, answer, 0), 1);
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_EQ(snapshot(), before);

    // the default filter: only the named one keeps the flag
    EXPECT_EQ(layer->CreateDefaultFilter(people + QStringList{"FilterName=Paris"}, answer), 0);
    EXPECT_TRUE(stored("People_Flt.Ini").contains("[ Paris_Flt ] Defaut = True"))
        << stored("People_Flt.Ini").join('\n').toStdString();
    EXPECT_TRUE(stored("People_Flt.Ini").contains("[ Ghost_Flt ] Defaut = False"));
    const auto flagged = snapshot();
    EXPECT_EQ(layer->CreateDefaultFilter(people + QStringList{"FilterName=Nobody"}, answer), 2);
    EXPECT_EQ(snapshot(), flagged);
    EXPECT_EQ(layer->CreateDefaultFilter(people + QStringList{"FilterName="}, answer), 0);
    EXPECT_TRUE(stored("People_Flt.Ini").contains("[ Paris_Flt ] Defaut = False"));
    EXPECT_TRUE(answer.isEmpty());

    // unattended, no one confirms a deletion: the question is logged and the table stays
    const auto kept = snapshot();
    for (const auto& [kind, params] : std::vector<std::pair<TCtxtType, QStringList>>{
             {ctSource, {"SourceName=S"}},
             {ctTable, people},
             {ctQuery, {"SourceName=S", "LDBName=D", "QueryName=Old"}},
             {ctFilter, people + QStringList{"FilterName=Paris"}}}) {
        EXPECT_EQ(layer->DeleteRef(kind, params, answer), 1) << kind;
        EXPECT_TRUE(answer.isEmpty()) << kind;
    }
    EXPECT_EQ(snapshot(), kept);
    EXPECT_TRUE(errorLog().contains("Do you really want to delete the table : People ?"))
        << errorLog().toStdString();
    uint8_t code = 9;
    layer->ContexteIsValide(people, code);
    EXPECT_EQ(code, 0);
}

// ---- The service in this process, where the answers are scripted ----

class Service : public Component {
protected:
    void SetUp() override {
        Component::SetUp();
        service = std::make_unique<TTablestore_In>();
    }
    void TearDown() override {
        service.reset();
        Component::TearDown();
    }
    std::unique_ptr<TTablestore_In> service;
};

TEST_F(Service, ARefusedDeletionChangesNothing) {
    const auto before = snapshot();
    for (const auto& [kind, params] : std::vector<std::pair<TCtxtType, QStringList>>{
             {ctSource, {"SourceName=S"}},
             {ctTable, people},
             {ctQuery, {"SourceName=S", "LDBName=D", "QueryName=Old"}},
             {ctFilter, people + QStringList{"FilterName=Paris"}}}) {
        messages.queueAnswer(mrNo);
        uint8_t status = 9;
        QStringList answer;
        service->DeleteRef(kind, params, status, answer);
        EXPECT_EQ(status, 1) << kind;
        EXPECT_TRUE(answer.isEmpty()) << kind;
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(shown(), (QStringList{"Do you really want to delete the source : S ?",
                                    "Do you really want to delete the table : People ?",
                                    "Do you really want to delete the query : Old ?",
                                    "Do you really want to delete the filter : Paris ?"}));
    // Yes to the query: gone from the files
    messages.queueAnswer(mrYes);
    uint8_t status = 9;
    QStringList answer;
    service->DeleteRef(ctQuery, {"SourceName=S", "LDBName=D", "QueryName=Old"}, status, answer);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_TRUE(stored("S_Src.Ini").contains("[ D_DB ] QueryList"));
}

// A deletion the user confirms: the table goes from the files, its keys come back, and a new
// object reads the model as it was saved.
TEST_F(Service, AConfirmedDeletionIsSavedForEveryObject) {
    messages.queueAnswer(mrYes);
    uint8_t status = 9;
    QStringList answer;
    service->DeleteRef(ctTable, people, status, answer);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(answer, (QStringList{"SourceName=S", "LDBName=D", "LTableName=People"}));
    EXPECT_TRUE(stored("S_Src.Ini").contains("[ D_DB ] TblList"))
        << stored("S_Src.Ini").join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(path("People_Flt.Ini")));
    EXPECT_TRUE(QFile::exists(path("S_Src.Old")));
    EXPECT_EQ(shown(), QStringList{"Do you really want to delete the table : People ?"});
    uint8_t code = 0;
    service->ContexteIsValide(people, code);
    EXPECT_EQ(code, 2);
    ComPtr<ITablestore_It> other = create();
    other->ContexteIsValide(people, code);
    EXPECT_EQ(code, 2);
    other->ContexteIsValide({"SourceName=S", "LDBName=D", "QueryName=Old"}, code);
    EXPECT_EQ(code, 0);
}

// A change made but not saved (the model file cannot be replaced) answers 7, with the keys of
// what changed: the caller shows the change and tells the person, who would lose it at the end.
TEST_F(Service, AChangeWhoseSaveFailsAnswersSeven) {
    const auto before = snapshot();
    uint8_t status = 9;
    QStringList answer;
    {
        // Not even root can replace the file.
        vantu::testing::TImmutableFile immutable(path("Tablestore.ini"));
        ASSERT_TRUE(immutable.set()) << "the file system does not take the immutable attribute";
        messages.queueAnswer(mrYes);
        // The library's boundary logs the failure; inside, it leaves with the status set.
        EXPECT_ANY_THROW(service->DeleteRef(ctTable, people, status, answer));
    }
    EXPECT_EQ(status, 7);
    EXPECT_EQ(answer, people);
    EXPECT_EQ(snapshot(), before) << "the files as they were";
    uint8_t code = 0;
    service->ContexteIsValide(people, code);
    EXPECT_EQ(code, 2) << "the change holds in the object's model";
    ComPtr<ITablestore_It> other = create();
    other->ContexteIsValide(people, code);
    EXPECT_EQ(code, 0) << "not in the files";
    // the next change saves it
    messages.queueAnswer(mrYes);
    service->DeleteRef(ctQuery, {"SourceName=S", "LDBName=D", "QueryName=Old"}, status, answer);
    EXPECT_EQ(status, 0);
    ComPtr<ITablestore_It> third = create();
    third->ContexteIsValide(people, code);
    EXPECT_EQ(code, 2);
}

TEST_F(Service, TheEditorsNewNamesAndSavedFilters) {
    TTablestorePilot& pilot = service->pilot();
    EXPECT_EQ(pilot.NewFilterName(), "Filter 1");
    EXPECT_TRUE(pilot.FilterNameExists("paris"));
    // in any letter case of every script, as the lists and files take names
    for (const auto& pair : NamesThatDifferInCaseOnly()) {
        SCOPED_TRACE(pair.Script);
        EXPECT_FALSE(pilot.FilterNameExists(pair.Second));
        TFilterCtxt named("S", "D", "People", pair.First);
        auto filter = std::make_unique<TFilterDef>();
        filter->Name = pair.First;
        named.CarriedFilter.Own(std::move(filter));
        pilot.SaveFilter(named);
        EXPECT_TRUE(pilot.FilterNameExists(pair.Second));
    }
    // a filter of twelve criteria, as the editor hands it over
    TFilterCtxt context("S", "D", "People", "fILTER 1");
    auto filter = std::make_unique<TFilterDef>();
    filter->Name = "fILTER 1";
    for (int i = 1; i <= 12; ++i) {
        const QString name = "fILTER 1_" + QString::number(i);
        TCriterCtxt cc("S", "D", "People", "fILTER 1", name);
        auto criterion = std::make_unique<TCriterDef>();
        criterion->Name = name;
        criterion->Operator = i % 2 ? "AND" : "OR";
        criterion->FieldName = "Age";
        criterion->Condition = ">";
        criterion->Value = QString::number(i);
        cc.CarriedCriterion.Own(std::move(criterion));
        filter->InsertMObject(cc);
    }
    context.CarriedFilter.Own(std::move(filter));
    pilot.SaveFilter(context);
    pilot.SaveModel();
    QStringList expected;
    for (int i = 1; i <= 12; ++i)
        expected << "fILTER 1_" + QString::number(i);
    EXPECT_TRUE(
        stored("People_Flt.Ini").contains("[ fILTER 1_Flt ] CrtList = " + expected.join(',')))
        << stored("People_Flt.Ini").join('\n').toStdString();
    // names are compared in any case
    EXPECT_EQ(pilot.NewFilterName(), "Filter 2");

    // the criteria of the current filter in the stored order, one value saved at once
    QStringList lines;
    uint8_t status = 9;
    service->InitAnswer(ctFilter, {"SourceName=S", "LDBName=D", "FilterName=fILTER 1"}, lines,
                        status);
    ASSERT_EQ(status, 0);
    QStringList infos;
    service->GetCriterInfos(9, infos);
    EXPECT_TRUE(infos.contains("Value=10")) << infos.join('\n').toStdString();
    service->SetCriterValue(9, "99");
    EXPECT_TRUE(stored("People_Flt.Ini").contains("[ fILTER 1_10_Crt ] Value = 99"));
}

// The editor's window, played by a script.
std::function<int(TFilterDlgMediator&)> filterScript;

class TScriptedFilterForm : public IFilterDlgForm {
public:
    int Execute(TFilterDlgMediator& Mediator) override { return filterScript(Mediator); }
};

std::unique_ptr<IFilterDlgForm> scriptedFilterForm() {
    return std::make_unique<TScriptedFilterForm>();
}

// The editor's layer, whose store fails once after it began: the filter the model held comes
// back whole.
class TFailingStore : public IFilterEditorFacade {
public:
    explicit TFailingStore(std::unique_ptr<IFilterEditorFacade> Layer)
        : m_layer(std::move(Layer)) {}
    void GetTableNames(QStringList& List) override { m_layer->GetTableNames(List); }
    bool OpenTable(const QString& TableName, std::vector<TFilterField>& Fields) override {
        return m_layer->OpenTable(TableName, Fields);
    }
    bool DistinctValues(const QString& TableName, const QString& FieldName,
                        QStringList& Values) override {
        return m_layer->DistinctValues(TableName, FieldName, Values);
    }
    QAbstractItemModel* FilteredRecords(const std::vector<TFilterCriterion>& Criteria,
                                        QString& Error) override {
        return m_layer->FilteredRecords(Criteria, Error);
    }
    void CloseFilteredRecords() override { m_layer->CloseFilteredRecords(); }
    bool FieldValue(const QString& FieldName, QString& Value) override {
        return m_layer->FieldValue(FieldName, Value);
    }
    QString NewFilterName() override { return m_layer->NewFilterName(); }
    bool FilterNameExists(const QString& Name) override { return m_layer->FilterNameExists(Name); }
    void SaveFilter(TFilterCtxt& Context) override {
        m_layer->SaveFilter(Context);
        if (FailSaves > 0) {
            --FailSaves;
            throw EVantuError("The model file cannot be written");
        }
    }
    void DeleteFilterDef(TFilterCtxt& Context) override { m_layer->DeleteFilterDef(Context); }
    std::unique_ptr<TFilterDef> CopyFilterDef(TFilterCtxt& Context) override {
        return m_layer->CopyFilterDef(Context);
    }
    int FailSaves = 1;

private:
    std::unique_ptr<IFilterEditorFacade> m_layer;
};

TEST_F(Service, AFailingStoreOfTheEditorKeepsTheOldFilter) {
    TTablestorePilot& pilot = service->pilot();
    // as UpdateRef opens the editor: the filter is the pilot's current context
    pilot.CurrentContext = std::make_unique<TFilterCtxt>("S", "D", "People", "Paris");
    auto& context = static_cast<TFilterCtxt&>(*pilot.CurrentContext);
    context.ResolveDef(*pilot.ModelManager->Model);
    TFailingStore layer(PilotFilterFacade(pilot));
    TFilterDlgMediator editor(layer, context);
    ASSERT_EQ(editor.Build(), 1) << shown().join('\n').toStdString();
    editor.SetValue(0, "Lyon");
    ASSERT_TRUE(editor.AddCriterion("Age"));
    editor.SetValue(1, "40");
    EXPECT_FALSE(editor.Accept());
    EXPECT_EQ(shown().value(0), "The model file cannot be written");
    TFilterCtxt look("S", "D", "People", "Paris");
    const auto* kept = dynamic_cast<TFilterDef*>(pilot.ModelManager->GetDef(look));
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->CrtList.Count(), 1);
    EXPECT_EQ(kept->CrtList.Criteria(0)->Value, "Paris");
    // stored at the second try, and saved as the editor's caller saves
    messages.clear();
    EXPECT_TRUE(editor.Accept()) << shown().join('\n').toStdString();
    pilot.SaveModel();
    const QStringList filters = stored("People_Flt.Ini");
    EXPECT_TRUE(filters.contains("[ Paris_1_Crt ] Value = Lyon"))
        << filters.join('\n').toStdString();
    EXPECT_TRUE(filters.contains("[ Paris_2_Crt ] Value = 40"));
    EXPECT_TRUE(filters.contains("[ Paris_Flt ] CrtList = Paris_1,Paris_2"));
}

// A filter name another filter holds in another letter case of any script ("été" beside "Été",
// "сКЛАД" beside "Склад") is taken, as the lists and files take it: a new filter of that name
// and a filter renamed to it are refused, and the default asked by that name marks the filter
// that holds it. The model files, read with Python's configparser (crudini reads neither
// Windows-1252 nor a byte-order mark), keep the first filter whole. The name used to pass beside
// the other and to replace it, criteria and all; the default cleared every filter.
TEST_F(Service, AFilterNameInAnotherLetterCaseIsTakenInEveryScript) {
    const TFilterDlgFormSource before = SetFilterDlgFormSource(scriptedFilterForm);
    const QStringList taken{"This name is already used for an existing filter."};
    for (const auto& pair : NamesThatDifferInCaseOnly()) {
        SCOPED_TRACE(pair.Script);
        filterScript = [&](TFilterDlgMediator& Editor) {
            EXPECT_TRUE(Editor.AddCriterion("City"));
            Editor.SetValue(0, "Lyon");
            return Editor.Accept(pair.First) ? mrOk : mrCancel;
        };
        uint8_t status = 9;
        QStringList answer;
        service->CreateRef(ctFilter, people, status, answer, nullptr);
        ASSERT_EQ(status, 0) << shown().join('\n').toStdString();
        const auto made = snapshot();

        QStringList told;
        filterScript = [&](TFilterDlgMediator& Editor) {
            EXPECT_TRUE(Editor.AddCriterion("Age"));
            const qsizetype from = shown().size();
            EXPECT_FALSE(Editor.Accept(pair.Second));
            told << shown().mid(from);
            return mrCancel;
        };
        service->CreateRef(ctFilter, people, status, answer, nullptr);
        EXPECT_EQ(status, 1);
        service->UpdateRef(ctFilter, people + QStringList{"FilterName=Paris"}, status, answer,
                           nullptr);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(told, taken + taken);
        EXPECT_EQ(snapshot(), made);

        service->CreateDefaultFilter(people + QStringList{"FilterName=" + pair.Second}, status,
                                     answer);
        EXPECT_EQ(status, 0);
        const QStringList read = configparserLines(path("People_Flt.Ini"));
        for (const QString& line :
             {pair.First + "_Flt|Name=" + pair.First,
              pair.First + "_Flt|CrtList=" + pair.First + "_1", pair.First + "_Flt|Defaut=True",
              pair.First + "_1_Crt|FieldName=City", pair.First + "_1_Crt|Value=Lyon",
              QString("Paris_Flt|Defaut=False"), QString("Paris_1_Crt|Value=Paris")})
            EXPECT_TRUE(read.contains(line)) << line.toStdString() << "\n"
                                             << read.join('\n').toStdString();
        EXPECT_TRUE(read.filter(pair.Second + "_").isEmpty()) << read.join('\n').toStdString();
    }
    SetFilterDlgFormSource(before);
}

// Password items of other names than "Password" ("Jet OLEDB:Database Password", "PWD" in any
// case) in a connection string and in the extra parameters of an Access file: in no model file
// (grep), not in the catalogue's LstDB (sqlite3), not in the lines of an opening; a new model
// has them back as they were.
TEST_F(Service, EveryPasswordItemOfASourceIsKeptFromFilesCatalogueAndLines) {
    const QString mdb = QStringLiteral(VANTU_ACCESS_FIXTURES) + "/V1997-test.mdb";
    const QString secret = "s3cret-Jet";
    const struct {
        QString database;
        TDBTypes kind;
        QString connection;
        QString params;
    } databases[] = {
        {"Jet", dbtADO,
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + mdb +
             ";Jet OLEDB:Database Password=" + secret,
         "Jet OLEDB:Database Password=" + secret},
        {"Mdb", dbtAccess, mdb, "Jet OLEDB:New Database Password=" + secret + ";pwd=" + secret},
    };
    TModelManager& manager = *service->pilot().ModelManager;
    for (const auto& d : databases) {
        TSrcCtxt source("Access");
        ensureDef(manager, source);
        TDBCtxt database("Access", d.database);
        auto* def = static_cast<TDBDef*>(ensureDef(manager, database));
        def->DBtype = d.kind;
        def->LoginPrompt = false;
        def->UserName = "<>";
        def->ConnectionString = d.connection;
        def->Params = d.params;
        TTableCtxt table("Access", d.database, "Table1");
        static_cast<TTableDef*>(ensureDef(manager, table))->PhysTblName = "Table1";
    }
    service->pilot().SaveModel();

    REQUIRE_PEER("grep");
    EXPECT_EQ(runCommand("grep -rl " + shellQuoted(secret.toStdString()) + " " +
                         shellQuoted(folder().toStdString())),
              "");
    EXPECT_TRUE(bytes("Access_Src.Ini").contains("Jet OLEDB:Database Password={vntpw1:"));
    const QString catalogue = sid("SELECT * FROM LstDB");
    EXPECT_TRUE(catalogue.contains("Jet OLEDB:Database Password=")) << catalogue.toStdString();
    EXPECT_FALSE(catalogue.contains(secret)) << catalogue.toStdString();
    for (const auto& d : databases) {
        SCOPED_TRACE(d.database.toStdString());
        QStringList lines;
        uint8_t status = 9;
        service->ReadAnswer(ctTable,
                            {"SourceName=Access", "LDBName=" + d.database, "LTableName=Table1"},
                            lines, status);
        EXPECT_EQ(status, 0) << shown().join('\n').toStdString();
        EXPECT_FALSE(lines.filter("ConnectionString=").isEmpty()) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.filter(secret).isEmpty()) << lines.join('\n').toStdString();
    }

    TModelManager again;
    for (const auto& d : databases) {
        TDBCtxt database("Access", d.database);
        auto* def = dynamic_cast<TDBDef*>(again.GetDef(database));
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->ConnectionString, d.connection);
        EXPECT_EQ(def->Params, d.params);
    }
}

// The model frees a definition when it is deleted, replaced or read again; an answer opened
// from it goes on reading without it, and the index operations find the table again.
TEST_F(Service, AnAnswerOutlivesTheTableDefinitionItWasOpenedFrom) {
    const QStringList all = sqlite(db, "SELECT Id FROM People ORDER BY Id").split('\n');
    const QStringList byCity = sqlite(db, "SELECT Id FROM People ORDER BY City, Name").split('\n');
    const auto readAll = [&](const QString& Field) {
        QStringList values;
        bool atEnd = false;
        for (int guard = 0; !atEnd && guard < 100; ++guard) {
            QVariant value;
            service->GetCurrent(Field, value);
            values << value.toString();
            service->GoNext(atEnd);
        }
        return values;
    };
    const auto start = [&](const QString& Selection) {
        uint8_t status = 9;
        service->Start(status, Selection);
        return status == 0 ? readAll("Id") : QStringList();
    };
    struct Road {
        const char* name;
        std::function<void()> freeDefinitions;
        QStringList indexes; // what the model holds afterwards
    };
    const std::vector<Road> roads{
        {"deleted",
         [&] {
             messages.queueAnswer(mrYes);
             uint8_t status = 9;
             QStringList answer;
             service->DeleteRef(ctTable, people, status, answer);
             EXPECT_EQ(status, 0);
         },
         {}},
        {"read again", [&] { service->pilot().ModelManager->Reload(); }, {"ByCity"}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        service.reset();
        putModel();
        service = std::make_unique<TTablestore_In>();
        QStringList lines;
        uint8_t status = 9;
        service->InitAnswer(ctTable, people, lines, status);
        ASSERT_EQ(status, 0) << shown().join('\n').toStdString();
        road.freeDefinitions();
        EXPECT_EQ(start(""), all);
        service->SetParamters(1, {"IndexName=ByCity"}, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(start(""), byCity);
        service->SetParamters(2, {"IndexName=ByCity", "City=Dublin"}, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(readAll("Id"), (QStringList{"6", "2"}));
        QStringList indexes;
        QStringList fields;
        QStringList options;
        service->GetIndexList(indexes);
        service->GetIndexFieldNames("ByCity", fields, options);
        EXPECT_EQ(indexes, road.indexes);
        EXPECT_EQ(fields, (road.indexes.isEmpty() ? QStringList() : QStringList{"City", "Name"}));
    }
}

// Dates of file tables come out as dates, whatever the copy the layer reads them from keeps:
// a dBase field python3-dbf wrote, the Paradox field pxlib wrote, a workbook's date cell
// python3-xlwt wrote (xlrd reads it back) and a text table's DATE field in the short format of
// the settings in use (the service of this process, whose settings the test sets).
TEST_F(Service, DatesOfFileTablesComeAsDates) {
    TFormatSettings settings;
    settings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    settings.DateSeparator = QLatin1Char('/');
    ScopedFormatSettings scope(settings);
    const QString dbfDir = home.filePath("dbf");
    const QString pxDir = home.filePath("px");
    const QString textDir = home.filePath("text");
    const QString book = home.filePath("dates.xls");
    for (const QString& dir : {dbfDir, pxDir, textDir})
        QDir().mkpath(dir);
    struct Road {
        const char* name;
        QByteArray database;
        QByteArray location;
        QByteArray kind;
        QByteArray table;
        QByteArray tableKind;
        QString field;
        QStringList peer; // the dates the peer reads, "NULL" for none
    };
    std::vector<Road> roads;
    const std::string dbfOut = python(R"(
import sys, dbf, datetime
t = dbf.Table(sys.argv[1] + '/STOCK.DBF', 'CODE N(5,0); SOLD D', codepage='cp1252')
t.open(dbf.READ_WRITE)
for code, sold in [(1, datetime.date(2024, 3, 12)), (2, None), (3, datetime.date(1999, 12, 31))]:
    t.append((code, sold))
t.close()
t.open(dbf.READ_ONLY)
for r in t: print(r.sold.isoformat() if r.sold else 'NULL')
)",
                                      {dbfDir});
    if (::vantu::testing::peerReady(dbfOut.find("No module named") == std::string::npos,
                                    "python3-dbf"))
        roads.push_back({"dBase", "Dbf", dbfDir.toUtf8(), "dbtDBase", "STOCK.DBF", "ttDBase",
                         "SOLD", linesOf(dbfOut)});
    ASSERT_NE(paradoxPeer({pxDir}).find("written"), std::string::npos);
    roads.push_back({"Paradox", "Px", pxDir.toUtf8(), "dbtParadox", "Stock.db", "ttParadox", "WHEN",
                     linesOf(paradoxPeer({"dates", pxDir + "/Stock.db", "WHEN"}))});
    const std::string xlsOut = python(R"(
import sys, datetime, xlwt
book = xlwt.Workbook(); s = book.add_sheet('Stock')
s.write(0, 0, 'CODE'); s.write(0, 1, 'SOLD')
dates = xlwt.easyxf(num_format_str='YYYY-MM-DD')
for r, (code, sold) in enumerate([(1, datetime.date(2024, 3, 12)), (2, datetime.date(2000, 2, 29))], 1):
    s.write(r, 0, code); s.write(r, 1, sold, dates)
book.save(sys.argv[1])
import xlrd
b = xlrd.open_workbook(sys.argv[1]); t = b.sheet_by_name('Stock')
for r in range(1, t.nrows):
    print(xlrd.xldate.xldate_as_datetime(t.cell(r, 1).value, b.datemode).date().isoformat())
)",
                                      {book});
    if (::vantu::testing::peerReady(xlsOut.find("No module named") == std::string::npos,
                                    "python3-xlwt"))
        roads.push_back({"Excel", "Xls", book.toUtf8(), "dbtExcel", "Stock$", "ttDefault", "SOLD",
                         linesOf(xlsOut)});
    vantu::testing::writeFile(textDir + "/Stock.txt", "1,12/03/2024\r\n2,\r\n3,29/02/2000\r\n");
    vantu::testing::writeFile(textDir + "/Stock.sch",
                              "[STOCK]\r\nFiletype=VARYING\r\nCHARSET=ANSIINTL\r\n"
                              "DELIMITER=\"\r\nSEPARATOR=,\r\n"
                              "Field1=CODE,LONGINT,4,0,0\r\nField2=SOLD,DATE,10,0,4\r\n");
    roads.push_back({"text",
                     "Txt",
                     textDir.toUtf8(),
                     "dbtAscii",
                     "Stock.txt",
                     "ttASCII",
                     "SOLD",
                     {"2024-03-12", "NULL", "2000-02-29"}});
    QList<TModelDatabase> databases;
    for (const Road& road : roads)
        databases.append(
            TModelDatabase(road.database, road.location,
                           {TModelTable("Stock" + road.database, road.table,
                                        {{road.field.toUtf8(), "ftDateField", 4}}, road.tableKind)},
                           road.kind));
    writeModelSource(folder(), "F", databases);
    service = std::make_unique<TTablestore_In>();
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const QStringList context{"SourceName=F", "LDBName=" + QString(road.database),
                                  "LTableName=Stock" + QString(road.database),
                                  "FieldName=" + road.field};
        QStringList lines;
        uint8_t status = 9;
        service->InitAnswer(ctTable, context, lines, status);
        ASSERT_EQ(status, 0) << shown().join('\n').toStdString();
        service->Start(status, "");
        bool endOfData = status != 0;
        QStringList dates;
        for (int guard = 0; !endOfData && guard < 10; ++guard) {
            QVariant value;
            service->GetCurrent(road.field, value);
            if (value.isNull()) {
                dates << "NULL";
            } else {
                // a workbook's dates are its reader's date and time values
                EXPECT_TRUE(value.typeId() == QMetaType::QDate ||
                            (road.kind == "dbtExcel" && value.typeId() == QMetaType::QDateTime))
                    << value.typeName();
                dates << value.toDate().toString(Qt::ISODate);
            }
            service->GoNext(endOfData);
        }
        EXPECT_EQ(dates, road.peer);
        service->FreeAnswer();
    }
}

// The current filter's definition is freed when the editor stores it again or it is deleted;
// a criterion's value goes to the filter the model holds now.
TEST_F(Service, ACriterionValueGoesToTheFilterTheModelHoldsNow) {
    const TFilterDlgFormSource before = SetFilterDlgFormSource(scriptedFilterForm);
    filterScript = [&](TFilterDlgMediator& Editor) {
        Editor.SetValue(0, "Lyon");
        return Editor.Accept() ? mrOk : mrCancel;
    };
    const QStringList paris = people + QStringList{"FilterName=Paris"};
    QStringList lines;
    uint8_t status = 9;
    service->InitAnswer(ctFilter, paris, lines, status);
    ASSERT_EQ(status, 0);
    QStringList answer;
    service->UpdateRef(ctFilter, paris, status, answer, nullptr);
    SetFilterDlgFormSource(before);
    ASSERT_EQ(status, 0) << shown().join('\n').toStdString();
    ASSERT_TRUE(stored("People_Flt.Ini").contains("[ Paris_1_Crt ] Value = Lyon"))
        << stored("People_Flt.Ini").join('\n').toStdString();
    service->SetCriterValue(0, "Dublin");
    EXPECT_TRUE(stored("People_Flt.Ini").contains("[ Paris_1_Crt ] Value = Dublin"))
        << stored("People_Flt.Ini").join('\n').toStdString();
    QStringList infos;
    service->GetCriterInfos(0, infos);
    EXPECT_TRUE(infos.contains("Value=Dublin")) << infos.join('\n').toStdString();

    // deleted: there is no filter to write into
    service->InitAnswer(ctFilter, paris, lines, status);
    ASSERT_TRUE(status == 0 || status == 8) << int(status);
    messages.queueAnswer(mrYes);
    service->DeleteRef(ctFilter, paris, status, answer);
    ASSERT_EQ(status, 0);
    service->SetCriterValue(0, "Oslo");
    EXPECT_FALSE(stored("People_Flt.Ini").join('\n').contains("Oslo"));
}

// A filter made in the editor on the real table reaches the model files, and narrows the rows.
TEST_F(Service, AFilterMadeInTheEditorIsStoredAndApplied) {
    const TFilterDlgFormSource before = SetFilterDlgFormSource(scriptedFilterForm);
    QStringList fields;
    filterScript = [&](TFilterDlgMediator& Editor) {
        fields = Editor.PickFieldNames;
        EXPECT_EQ(Editor.FilterName, "Filter 1");
        EXPECT_TRUE(Editor.AddCriterion("City"));
        Editor.SetValue(0, "Paris");
        EXPECT_TRUE(Editor.AddCriterion("Age"));
        Editor.UpdateCriterion(1, {2, "OR", "Age", "<", "25", "NO"});
        return Editor.Accept() ? mrOk : mrCancel;
    };
    uint8_t status = 9;
    QStringList answer;
    service->CreateRef(ctFilter, people, status, answer, nullptr);
    SetFilterDlgFormSource(before);
    ASSERT_EQ(status, 0) << shown().join('\n').toStdString();
    EXPECT_EQ(fields, (QStringList{"Id", "Name", "Age", "City"}));
    EXPECT_TRUE(stored("People_Flt.Ini").contains("[ Filter 1_2_Crt ] Value = 25"))
        << stored("People_Flt.Ini").join('\n').toStdString();
    QStringList lines;
    service->InitAnswer(ctFilter, people + QStringList{"FilterName=Filter 1"}, lines, status);
    ASSERT_TRUE(status == 0 || status == 8) << int(status); // 8: the editor's connection kept
    QString sql;
    service->ApplyFilter(sql, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(sql, "([City] = 'Paris' ) OR ( [Age] < 25 )");
}

// A new criterion starts from its field's value in the table's current record, its first, as
// sqlite3 reads it; a field whose first value is NULL starts empty.
TEST_F(Service, ANewCriterionStartsFromTheCurrentRecord) {
    const TFilterDlgFormSource before = SetFilterDlgFormSource(scriptedFilterForm);
    std::vector<TCriterRow> rows;
    filterScript = [&](TFilterDlgMediator& Editor) {
        for (const char* field : {"Name", "Age", "City"})
            EXPECT_TRUE(Editor.AddCriterion(field)) << field;
        rows = Editor.Criteria();
        // the View tab still opens after the first record was read
        EXPECT_TRUE(Editor.ShowView()) << shown().join('\n').toStdString();
        return mrCancel;
    };
    sqlite(db, "UPDATE People SET City = NULL WHERE Id = 1;");
    uint8_t status = 9;
    QStringList answer;
    service->CreateRef(ctFilter, people, status, answer, nullptr);
    SetFilterDlgFormSource(before);
    const QStringList first = sqlite(db, "SELECT Name, Age, ifnull(City, '') FROM People "
                                         "ORDER BY rowid LIMIT 1")
                                  .trimmed()
                                  .split('|');
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(first.size(), 3);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].Value, first[int(i)]) << rows[i].FieldName.toStdString();
}

// The "Edit a Filter" window, driven offscreen: a field double-clicked becomes a criterion,
// its value typed in the grid; the View tab shows the text; OK stores the filter.
TEST_F(Service, TheEditorsWindowMakesAFilter) {
    QStringList seen;
    SetConnectionDialogRunner([&](QDialog& Dialog) {
        auto& form = dynamic_cast<TFilterDlgForm&>(Dialog);
        form.show();
        EXPECT_EQ(form.edFilterName->text(), "Filter 1");
        EXPECT_TRUE(form.cbTables->isEnabled());
        const QList<QListWidgetItem*> city = form.lbFields->findItems("City", Qt::MatchExactly);
        if (city.isEmpty())
            return int(QDialog::Rejected);
        emit form.lbFields->itemDoubleClicked(city.first());
        EXPECT_FALSE(form.cbTables->isEnabled());
        EXPECT_EQ(form.dbgCriters->rowCount(), 1);
        form.dbgCriters->item(0, 5)->setText("Paris");
        form.Tabs->setCurrentIndex(1);
        seen << form.lblExpression->text();
        {
            vantu::testing::ScopedFontScale larger(1.25);
            seen << vantu::testing::cutTexts(form);
        }
        if (const QByteArray dir = qgetenv("VANTU_FORM_SHOTS"); !dir.isEmpty())
            form.grab().save(QString::fromLocal8Bit(dir) + "/EditFilter.png");
        form.edFilterName->setText("InParis");
        form.btnOk->click();
        return form.result();
    });
    uint8_t status = 9;
    QStringList answer;
    service->CreateRef(ctFilter, people, status, answer, nullptr);
    SetConnectionDialogRunner({});
    EXPECT_EQ(status, 0) << shown().join('\n').toStdString();
    EXPECT_EQ(seen, QStringList{"([City] = 'Paris' )"});
    EXPECT_TRUE(stored("People_Flt.Ini").contains("[ InParis_1_Crt ] Value = Paris"))
        << stored("People_Flt.Ini").join('\n').toStdString();
}

// Every row of a grid's model as "|" joins its cells' texts, as sqlite3 prints rows.
QStringList gridRows(QAbstractItemModel* Rows) {
    QStringList lines;
    if (Rows == nullptr)
        return lines;
    while (Rows->canFetchMore(QModelIndex()))
        Rows->fetchMore(QModelIndex());
    for (int r = 0; r < Rows->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < Rows->columnCount(); ++c)
            cells << Rows->index(r, c).data().toString();
        lines << cells.join('|');
    }
    return lines;
}

// The View tab of the window on the SQLite table: the rows are those sqlite3 gives for the
// same criteria written by hand (two OR groups, a NULL, a quote in a value); back on the Table
// tab the layer's filter is off; a value its field cannot hold keeps the Table tab; Cancel
// leaves the model files as they were.
TEST_F(Service, TheEditorsViewTabShowsTheRecordsItsUnsavedCriteriaKeep) {
    const auto before = snapshot();
    const QStringList expected =
        sqlite(db, "SELECT Id, Name, Age, City FROM People WHERE (City = 'Paris' AND Age > 40) "
                   "OR (City IS NULL) OR (Name = 'O''Brien') ORDER BY Id")
            .split('\n');
    ASSERT_EQ(expected.size(), 6);
    QStringList viewed;
    QStringList afterwards;
    TTablestorePilot& pilot = service->pilot();
    SetConnectionDialogRunner([&](QDialog& Dialog) {
        auto& form = dynamic_cast<TFilterDlgForm&>(Dialog);
        form.resize(690, 502);
        form.show();
        const QStringList rows[] = {{"AND", "City", "=", "Paris"},
                                    {"AND", "Age", ">", "40"},
                                    {"OR", "City", "NULL", ""},
                                    {"OR", "Name", "=", "O'Brien"}};
        for (int r = 0; r < 4; ++r) {
            const QList<QListWidgetItem*> field =
                form.lbFields->findItems(rows[r][1], Qt::MatchExactly);
            if (field.isEmpty())
                return int(QDialog::Rejected);
            emit form.lbFields->itemDoubleClicked(field.first());
            form.dbgCriters->item(r, 1)->setText(rows[r][0]);
            form.dbgCriters->item(r, 3)->setText(rows[r][2]);
            form.dbgCriters->item(r, 5)->setText(rows[r][3]);
        }
        form.Tabs->setCurrentIndex(1);
        EXPECT_EQ(form.Tabs->currentIndex(), 1) << shown().join('\n').toStdString();
        EXPECT_TRUE(form.dbgView->isVisible());
        EXPECT_FALSE(form.dbgCriters->isVisible());
        EXPECT_FALSE(form.btnInsert->isEnabled());
        EXPECT_EQ(form.lblExpression->text(), "([City] = 'Paris' AND [Age] > 40 ) OR ( [City] = "
                                              "NULL ) OR ( [Name] = 'O''Brien' )");
        viewed = gridRows(form.dbgView->model());
        if (const QByteArray dir = qgetenv("VANTU_FORM_SHOTS"); !dir.isEmpty())
            form.grab().save(QString::fromLocal8Bit(dir) + "/EditFilterView.png");
        {
            vantu::testing::ScopedFontScale larger(1.25);
            EXPECT_EQ(vantu::testing::cutTexts(form), QStringList());
        }

        // the Table tab: the criteria again, every record of the table readable
        form.Tabs->setCurrentIndex(0);
        EXPECT_EQ(form.dbgView->model(), nullptr);
        EXPECT_TRUE(form.dbgCriters->isVisible());
        EXPECT_TRUE(form.btnInsert->isEnabled());
        EXPECT_FALSE(pilot.ViewManager->StartAnswer(""));
        afterwards = gridRows(pilot.AnswerModel(1));

        // a word for a number: refused with the reason, the Table tab stays
        messages.clear();
        form.dbgCriters->item(1, 5)->setText("old");
        form.Tabs->setCurrentIndex(1);
        EXPECT_EQ(form.Tabs->currentIndex(), 0);
        EXPECT_TRUE(form.dbgCriters->isVisible());
        EXPECT_EQ(form.dbgView->model(), nullptr);
        EXPECT_EQ(shown().size(), 1);
        EXPECT_TRUE(shown().value(0).startsWith("Invalid query : "))
            << shown().join('\n').toStdString();
        form.btnCancel->click();
        return form.result();
    });
    uint8_t status = 9;
    QStringList answer;
    service->CreateRef(ctFilter, people, status, answer, nullptr);
    SetConnectionDialogRunner({});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(viewed, expected);
    EXPECT_EQ(afterwards.size(), 10) << afterwards.join('\n').toStdString();
    // viewing stores nothing
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(stored("People_Flt.Ini").join('\n').contains("Filter 1"));
}

// The same on a dBase table python3-dbf wrote, through the editor without its window; the rows
// are compared with those sqlite3 keeps of the same records, and a logical field reads as
// "True" and "False".
TEST_F(Service, TheEditorsViewReadsADBaseTableThroughItsReader) {
    struct Row {
        int code;
        QString label;
        int qty;
        bool member;
        int month; // sold on the 1st of that month of 2024; 0: not sold
    };
    const Row rows[] = {
        {1, "Bolt", 5, true, 1},   {2, "O'Brien", 1, false, 2}, {3, "Nut", 7, false, 0},
        {4, "Washer", 9, true, 3}, {5, "Screw", 2, true, 4},    {6, "Rivet", 4, false, 0},
        {7, "Pin", 8, true, 5},    {8, "Clip", 3, true, 6},     {9, "Hook", 6, false, 7}};
    QStringList pythonRows;
    QStringList sqlRows;
    for (const Row& r : rows) {
        pythonRows << QString("(%1, \"%2\", %3, %4, %5)")
                          .arg(r.code)
                          .arg(r.label)
                          .arg(r.qty)
                          .arg(r.member ? "True" : "False")
                          .arg(r.month ? QString("datetime.date(2024, %1, 1)").arg(r.month)
                                       : QString("None"));
        sqlRows << QString("(%1, '%2', %3, %4, %5)")
                       .arg(r.code)
                       .arg(QString(r.label).replace("'", "''"))
                       .arg(r.qty)
                       .arg(r.member ? 1 : 0)
                       .arg(r.month ? QString("'2024-%1-01'").arg(r.month, 2, 10, QChar('0'))
                                    : QString("NULL"));
    }
    const QString dir = home.filePath("dbf");
    QDir().mkpath(dir);
    const std::string out =
        python("import sys, dbf, datetime\n"
               "t = dbf.Table(sys.argv[1] + '/STOCK.DBF', 'CODE N(5,0); "
               "LABEL C(20); QTY N(5,0); MEMBER L; SOLD D', codepage='cp1252')\n"
               "t.open(dbf.READ_WRITE)\n"
               "for row in [" +
                   pythonRows.join(", ").toStdString() +
                   "]:\n"
                   "    t.append(row)\n"
                   "t.close()\n",
               {dir});
    if (!::vantu::testing::peerReady(out.find("No module named") == std::string::npos,
                                     "python3-dbf"))
        GTEST_SKIP() << "python3-dbf missing";
    const QString copy = home.filePath("stock.db");
    sqlite(copy, "CREATE TABLE Stock (CODE INTEGER, LABEL TEXT, QTY INTEGER, MEMBER INTEGER, "
                 "SOLD TEXT); INSERT INTO Stock VALUES " +
                     sqlRows.join(", ") + ";");
    const QStringList expected =
        sqlite(copy, "SELECT CODE, LABEL, QTY, CASE WHEN MEMBER THEN 'True' ELSE 'False' END, "
                     "SOLD FROM Stock WHERE (QTY > 3 AND MEMBER = 1) OR (SOLD IS NULL) OR "
                     "(LABEL = 'O''Brien') ORDER BY CODE")
            .split('\n');
    ASSERT_EQ(expected.size(), 6) << expected.join('\n').toStdString();

    const auto before = snapshot();
    const TFilterDlgFormSource previous = SetFilterDlgFormSource(scriptedFilterForm);
    QStringList viewed;
    QStringList steps;
    filterScript = [&](TFilterDlgMediator& Editor) {
        const TCriterRow criteria[] = {{0, "AND", "QTY", ">", "3", "NO"},
                                       {0, "AND", "MEMBER", "=", "True", "NO"},
                                       {0, "OR", "SOLD", "NULL", "", "NO"},
                                       {0, "OR", "LABEL", "=", "O'Brien", "NO"}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(Editor.AddCriterion(criteria[i].FieldName)) << i;
            Editor.UpdateCriterion(i, criteria[i]);
        }
        if (!Editor.ShowView())
            return mrCancel;
        viewed = gridRows(Editor.ViewRows());
        Editor.ShowTable();
        steps << (Editor.ViewRows() == nullptr ? "closed" : "open");
        // the window shows the same rows
        {
            TFilterDlgForm form(Editor);
            form.show();
            form.Tabs->setCurrentIndex(1);
            steps << (gridRows(form.dbgView->model()) == viewed ? "shown" : "differ");
            if (const QByteArray dir = qgetenv("VANTU_FORM_SHOTS"); !dir.isEmpty())
                form.grab().save(QString::fromLocal8Bit(dir) + "/EditFilterViewDbf.png");
        }
        // a word for a number never reaches the engine
        Editor.SetValue(0, "three");
        steps << (Editor.ShowView() ? "viewed" : "refused");
        return mrCancel;
    };
    uint8_t status = 9;
    QStringList answer;
    service->CreateRef(ctFilter, {"SourceName=S", "LDBName=Dbf", "LTableName=Stock"}, status,
                       answer, nullptr);
    SetFilterDlgFormSource(previous);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(viewed, expected) << shown().join('\n').toStdString();
    EXPECT_EQ(steps, (QStringList{"closed", "shown", "refused"}));
    EXPECT_EQ(snapshot(), before);
}

} // namespace

namespace vantu::tablestore::testing {
namespace {

// Without the rights library every right is held: the explorer offers the field chooser.
TEST(ExplorerRights, HeldWithoutTheRightsLibrary) {
    EXPECT_TRUE(VariablesUseAllowed());
}

} // namespace
} // namespace vantu::tablestore::testing
