// The database pages as the program runs them: the wizard makes its own database layer object
// from Tablestore.so of the program folder and its data module over that layer's answers. The
// source is a SQLite file sqlite3 wrote, read directly and through unixODBC's SQLite driver as
// an ODBC data source; what the pages list and what a batch prints are compared with what
// sqlite3 reads from it.
#include "DatabaseTestSupport.h"

#include "batch/BDBGridFactory.h"
#include "batch/BSeriesTable.h"
#include "common/testing/SettingsTestLog.h"
#include "common/zVntIniFile.h"
#include "common/zWorkDatabase.h"
#include "data/DFieldRecord.h"
#include "data/DRequestField.h"
#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "platform/testing/Program.h"
#include "platform/text/FormatSettings.h"
#include "testing/TablestoreModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>

using namespace vantu;
using namespace vantu::batch;
using namespace vantu::batch::testing;

namespace {

const QString ItemsRef = QStringLiteral("\\\\Stock\\Tables\\Items");
const char* const ItemsColumns = "SELECT Code, Label, Qty, Country FROM Items";

QStringList gridLines(const QTableView* Grid) {
    QStringList lines;
    const QAbstractItemModel* rows = Grid->model();
    for (int r = 0; rows != nullptr && r < rows->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows->columnCount(); ++c)
            cells << rows->index(r, c).data().toString();
        lines << cells.join(u'|');
    }
    return lines;
}

class RealLayer : public WizardTest, public ::testing::WithParamInterface<bool> {
protected:
    bool odbc() const { return GetParam(); }
    void SetUp() override {
        WizardTest::SetUp();
        REQUIRE_PEER("sqlite3");
        if (odbc()) {
            m_db = odbcStockDatabase();
            if (m_db.isEmpty())
                GTEST_SKIP() << "SQLite's ODBC driver is missing";
        } else {
            m_db = home(QStringLiteral("stock.db"));
        }
        documentFields() = {{"CODE"}, {"Price"}};
        writeSid("INSERT INTO LstSrc (CleSrc, NomSrc) VALUES (1, 'Stock');"
                 "INSERT INTO LstTbl (CleSrc, NomTable) VALUES (1, 'Items'), (1, 'Prices'),"
                 " (1, 'Sales');"
                 "INSERT INTO LstFltM (NomFiltre, CleSrc) VALUES ('ByCountry', 1);"
                 "INSERT INTO LstQry (NomQuery, CleSrc) VALUES ('Big', 1);"
                 "INSERT INTO LstCommonField (Name, Range) VALUES ('CODE', 'Public'),"
                 " ('Price', 'Public');");
        // 120 items, FR for even numbers, DE for odd ones, and one country with a quote; the
        // ODBC data source's file is the process's, written afresh
        runSqlite(m_db, "DROP TABLE IF EXISTS Items;"
                        "CREATE TABLE Items (Code VARCHAR(20), Label VARCHAR(40), Qty INTEGER,"
                        " Country VARCHAR(8));"
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                        " WHERE i < 119) INSERT INTO Items SELECT 'C' || i, 'L' || i, i,"
                        " CASE i % 2 WHEN 0 THEN 'FR' ELSE 'DE' END FROM n;"
                        "INSERT INTO Items VALUES ('Q', 'quoted', 7, 'F''R');"
                        // a number, a truth value and a date, and a row without them
                        "DROP TABLE IF EXISTS Prices;"
                        "CREATE TABLE Prices (Code VARCHAR(10), Price REAL, Ok BOOLEAN,"
                        " Sold DATE);"
                        "INSERT INTO Prices VALUES ('A', 3.5, 1, '2024-12-31'),"
                        " ('B', 1.1 * 3, 0, '1999-01-05'), ('C', NULL, NULL, NULL);");
        writeModel();
        using namespace vantu::testing;
        const QString folder = home(QStringLiteral("IniFiles"));
        writeModelFile(folder, "Items_Flt.Ini",
                       modelSections("[ByCountry_Flt]\nName=ByCountry\nType=Flt\n"
                                     "DescriptionCount=0\nCrtList=ByCountry_1\nDefaut=False\n"
                                     "[ByCountry_1_Crt]\nName=ByCountry_1\nType=Crt\n"
                                     "DescriptionCount=0\nOperator=AND\nFieldName=Country\n"
                                     "Condition==\nSort=NO\nValue=DE\n"));
        ASSERT_EQ(S_OK, RegisterComServer(programDir() + "/Tablestore.so"));
        m_registered = true;
    }
    // The model of the source Stock: the database D of the SQLite file (or the ODBC data
    // source), with Extra databases beside it.
    void writeModel(const QList<vantu::testing::TModelDatabase>& Extra = {}) {
        using namespace vantu::testing;
        QList<TModelDatabase> databases{{"D",
                                         odbc() ? QByteArray(OdbcStock) : sqliteConnection(m_db),
                                         {{"Items",
                                           "Items",
                                           {{"Code", "ftStringField", 20},
                                            {"Label", "ftStringField", 40},
                                            {"Qty", "ftIntegerField", 4},
                                            {"Country", "ftStringField", 8}},
                                           "ttDefault",
                                           {},
                                           {"ByCountry"}},
                                          {"Prices",
                                           "Prices",
                                           {{"Code", "ftStringField", 10},
                                            {"Price", "ftFloatField", 8},
                                            {"Ok", "ftBooleanField", 2},
                                            {"Sold", "ftDateField", 4}}}},
                                         odbc() ? "dbtODBC" : "dbtADO",
                                         {"Big"}}};
        databases += Extra;
        writeModelSource(home(QStringLiteral("IniFiles")), "Stock", databases,
                         "[Big_Qry]\nName=Big\nType=Qry\nDescriptionCount=0\nSQLCount=1\n"
                         "1=SELECT Code, Qty FROM Items WHERE Qty > 100 ORDER BY Qty DESC\n"
                         "LDBName=D\nSourceName=Stock\nExpanded=N\nSelected=N\nDefaut=False\n"
                         "QFieldList=\n");
    }
    void TearDown() override {
        WizardTest::TearDown();
        if (m_registered)
            UnregisterComServer(programDir() + "/Tablestore.so");
        CloseWorkDatabase(QString::fromLatin1(WorkAliasSid));
    }

    QStringList sqliteLines(const QString& Sql) const {
        const QString out = sqliteRows(m_db, Sql);
        return out.isEmpty() ? QStringList() : out.split(u'\n');
    }
    // A new database batch on Items in Mode (with the filter or query Param) on its
    // extraction page.
    void walkToExtraction(QRadioButton* TWizBatchDlg::*Mode, const QString& Param = {},
                          const QString& Table = ItemsRef) {
        open(0);
        next();
        next();
        next();
        ASSERT_EQ("ChooseTypePg", page());
        dlg().rbBDType->click();
        next();
        ASSERT_EQ("SelectBDPg", page());
        ASSERT_NE(nullptr, dlg().Tablestore) << "the wizard made no database layer";
        const auto tables = dlg().lbTableRef->findItems(Table, Qt::MatchExactly);
        ASSERT_EQ(1, tables.size());
        dlg().lbTableRef->setCurrentItem(tables.first());
        (dlg().*Mode)->click();
        if (!Param.isEmpty()) {
            const auto params = dlg().lbFilRqBD->findItems(Param, Qt::MatchExactly);
            ASSERT_EQ(1, params.size()) << Param.toStdString();
            dlg().lbFilRqBD->setCurrentItem(params.first());
        }
        next();
    }

    // On the series page: every row gets the document Doc and the print mark, and prints.
    void printEveryRow(const QString& Doc) {
        dlg().tbBDSeries->SetValue(0, FieldDocument, Doc);
        dlg().dxBDSeries->SetCurrentRow(0);
        menu("miSameDoc");
        menu("miCheckAll");
        callLog().Prints.clear();
        dlg().btPrint->click();
    }

    QString m_db;
    bool m_registered = false;
};

TEST_P(RealLayer, TheExtractionPagesListTheRowsSqlite3Reads) {
    struct Case {
        const char* Name;
        QRadioButton* TWizBatchDlg::*Mode;
        QString Param;
        const char* Page;
        QTableView* TWizBatchDlg::*Grid;
        QLabel* TWizBatchDlg::*Count;
        QString Typed; // a criterion value typed and applied; null: the filter's stored one
        QString Where;
    };
    const Case cases[] = {
        {"full table",
         &TWizBatchDlg::rbBDAll,
         {},
         "BDAllConfigPg",
         &TWizBatchDlg::dxAllTable,
         &TWizBatchDlg::lbAllCount,
         {},
         {}},
        {"stored criterion",
         &TWizBatchDlg::rbBDFil,
         "ByCountry",
         "BDFilConfigPg",
         &TWizBatchDlg::dxFilterTable,
         &TWizBatchDlg::lbFillCount,
         {},
         " WHERE Country = 'DE'"},
        {"typed criterion", &TWizBatchDlg::rbBDFil, "ByCountry", "BDFilConfigPg",
         &TWizBatchDlg::dxFilterTable, &TWizBatchDlg::lbFillCount, "FR", " WHERE Country = 'FR'"},
        // the value is bound: a quote in it is a quote, not the end of a literal
        {"quote in the value", &TWizBatchDlg::rbBDFil, "ByCountry", "BDFilConfigPg",
         &TWizBatchDlg::dxFilterTable, &TWizBatchDlg::lbFillCount, "F'R",
         " WHERE Country = 'F''R'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        walkToExtraction(c.Mode, c.Param);
        ASSERT_EQ(c.Page, page());
        if (!c.Typed.isNull()) {
            dlg().FilterGrid->SetValue(0, c.Typed);
            dlg().btActiveFilter->click();
        }
        const QStringList expected =
            sqliteLines(QLatin1String(ItemsColumns) + c.Where + QStringLiteral(" ORDER BY rowid"));
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(expected, gridLines(dlg().*c.Grid));
        EXPECT_EQ(QString::number(expected.size()), (dlg().*c.Count)->text());
        dlg().BatchNavig->btAbort->click();
        m_dlg.reset();
    }
    // no filter was refused (the layer's start-up notes about its format files aside)
    for (const auto& entry : vantu::testing::errorLogEntries())
        EXPECT_NE("TActiveFilterCmd", entry["ClassName"]);
    EXPECT_EQ("120", sqliteRows(m_db, "SELECT count(*) FROM Items"));
}

TEST_P(RealLayer, TheQueryPageListsTheDataSourcesQuery) {
    walkToExtraction(&TWizBatchDlg::rbBDRq, QStringLiteral("Big"));
    ASSERT_EQ("BDRqConfigPg", page());
    const QStringList expected =
        sqliteLines("SELECT Code, Qty FROM Items WHERE Qty > 100 ORDER BY Qty DESC");
    ASSERT_EQ(19, expected.size());
    EXPECT_EQ(expected, gridLines(dlg().dxRqTable));
    EXPECT_EQ("19", dlg().lbRqEnrCount->text());
}

TEST_P(RealLayer, TheBatchLimitTakesTheFirstRecordsOfTheTable) {
    SetBatchLimitRecord(true);
    SetBatchLimitValue(50);
    walkToExtraction(&TWizBatchDlg::rbBDAll);
    ASSERT_EQ("BDAllConfigPg", page());
    next();
    ASSERT_EQ("BDLinkPg", page());
    next();
    ASSERT_EQ("BDSeriesPg", page());
    const TSeriesTable& rows = *dlg().tbBDSeries;
    ASSERT_EQ(50, rows.RecordCount());
    QStringList codes;
    for (int r = 0; r < rows.RecordCount(); ++r)
        codes << rows.Table().Text(r, rows.Table().IndexOf("CODE"));
    EXPECT_EQ(sqliteLines("SELECT Code FROM Items ORDER BY rowid LIMIT 50"), codes);
}

// A database batch from the stored filter with a typed value, the quantity taken from a field
// of the table and the first 50 records kept, printed over the recording session: each row
// prints the record's code in the document's variable as many times as its quantity says.
TEST_P(RealLayer, AFilteredTablePrintsItsFirstFiftyRecordsWithTheirQuantities) {
    SetBatchLimitRecord(true);
    SetBatchLimitValue(50);
    const QString doc = document(QStringLiteral("Label.dct"));
    walkToExtraction(&TWizBatchDlg::rbBDFil, QStringLiteral("ByCountry"));
    ASSERT_EQ("BDFilConfigPg", page());
    dlg().FilterGrid->SetValue(0, QStringLiteral("FR"));
    dlg().btActiveFilter->click();
    next();
    ASSERT_EQ("BDLinkPg", page());
    dlg().chExistChQte->click();
    dlg().tbBDLink->SetValue(2, FieldLinkQuantity, QStringLiteral("True"));
    next();
    ASSERT_EQ("BDSeriesPg", page());
    ASSERT_EQ(50, dlg().tbBDSeries->RecordCount());
    printEveryRow(doc);

    QStringList expected;
    for (const QString& line :
         sqliteLines("SELECT Code, Qty FROM Items WHERE Country = 'FR' ORDER BY rowid LIMIT 50"))
        expected << QStringLiteral("Label.dct x%1 CODE=%2")
                        .arg(line.section(u'|', 1), line.section(u'|', 0, 0));
    ASSERT_EQ(50, expected.size());
    EXPECT_EQ(expected, callLog().Prints);
}

// A label's record field over the layer object the test makes, as the data engine binds it.
class TLayerRequest : public data::TRequestField {
public:
    explicit TLayerRequest(ITablestore_It* Layer) : m_layer(Layer) {}
    ITablestore_It* GetTablestore() override { return m_layer; }
    void GetListWithoutDoublons(data::TListField&) override {}
    bool IsWorkingListSet() override { return false; }

private:
    ITablestore_It* m_layer;
};

// A database batch over a number, a truth value and a date, with a "," for decimals, from the
// SQLite database and from a dBase table python3-dbf wrote (whose dates the layer reads as
// dates): each row keeps, and prints, what a label bound to the same field prints for its
// record (the user's number and date formats, a truth value as "True" or "False"), not the
// form the database answers in.
TEST_P(RealLayer, ABatchPrintsTheValuesALabelBoundToTheFieldsPrints) {
    REQUIRE_PEER("/usr/bin/python3");
    const QString dir = home(QStringLiteral("dbf"));
    QDir().mkpath(dir);
    const auto made = vantu::testing::runProgram(
        "/usr/bin/python3",
        {"-c",
         "import sys, warnings, datetime; warnings.simplefilter('ignore'); import dbf\n"
         "t = dbf.Table(sys.argv[1] + '/SALES.DBF', 'CODE C(10); PRICE N(10,2); OK L; SOLD D',"
         " codepage='cp1252')\n"
         "t.open(dbf.READ_WRITE)\n"
         "t.append(('A', 3.5, True, datetime.date(2024, 12, 31)))\n"
         "t.append(('B', 3.3, False, datetime.date(1999, 1, 5)))\n"
         "t.append(('C', None, None, None))\n"
         "t.close()\n",
         dir});
    REQUIRE_PEER(!made.err.contains("No module named"), "python3-dbf");
    ASSERT_EQ(0, made.exitCode) << made.err.toStdString();
    writeModel({{"Dbf",
                 dir.toUtf8(),
                 {{"Sales",
                   "SALES.DBF",
                   {{"CODE", "ftStringField", 10},
                    {"PRICE", "ftFloatField", 8},
                    {"OK", "ftBooleanField", 1},
                    {"SOLD", "ftDateField", 4}},
                   "ttDBase"}},
                 "dbtDBase"}});
    const ScopedFormatSettings french(TFormatSettings::fromLocale(QLocale(QLocale::French)));
    struct Case {
        const char* Table;
        const char* Database;
        QStringList Fields;
        std::string Sold; // what the first row prints of its date
    };
    const Case cases[] = {
        // SQLite keeps a date as the text it was given; its ODBC driver answers a date
        {"Prices", "D", {"Code", "Price", "Ok", "Sold"}, odbc() ? "31/12/2024" : "2024-12-31"},
        {"Sales", "Dbf", {"CODE", "PRICE", "OK", "SOLD"}, "31/12/2024"},
    };
    documentFields() = {{"CODE"}, {"PRICE"}, {"OK"}, {"SOLD"}};
    const QString doc = document(QStringLiteral("Label.dct"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Table);
        walkToExtraction(&TWizBatchDlg::rbBDAll, {},
                         QStringLiteral("\\\\Stock\\Tables\\") + c.Table);
        ASSERT_EQ("BDAllConfigPg", page());
        next();
        ASSERT_EQ("BDLinkPg", page());
        next();
        ASSERT_EQ("BDSeriesPg", page());
        ASSERT_EQ(3, dlg().tbBDSeries->RecordCount());
        printEveryRow(doc);
        dlg().BatchNavig->btAbort->click();
        m_dlg.reset();

        // The same records through a layer object of the test's own, each value as a label's
        // record field gives it.
        const ComPtr<ITablestore_It> layer =
            InterfaceCast<ITablestore_It>(CreateComObject(CLASS_Tablestore));
        ASSERT_TRUE(layer);
        const QString table = QString::fromLatin1(c.Table);
        ASSERT_EQ(0, layer->InitAnswer(1, {"SourceName=Stock", "LTableName=" + table}, 0));
        TLayerRequest request(layer.get());
        QStringList labels;
        bool end = false;
        layer->Start(end, QString());
        while (!end) {
            QStringList values;
            for (const QString& field : c.Fields) {
                data::TFieldRecord record(nullptr, &request, data::rPublic, field,
                                          {"SourceName=Stock",
                                           QStringLiteral("LDBName=") + c.Database,
                                           "LTableName=" + table, "FieldName=" + field});
                QString text;
                record.GetValue(0, text);
                values << field.toUpper() + u'=' + text;
            }
            labels << QStringLiteral("Label.dct x1 ") + values.join(u',');
            layer->GoNext(end);
        }
        layer->FreeAnswer();
        ASSERT_EQ(3, labels.size());
        EXPECT_EQ(labels.join('\n').toStdString(), callLog().Prints.join('\n').toStdString());
        // What the label prints, spelt out.
        EXPECT_EQ("Label.dct x1 CODE=A,PRICE=3,5,OK=True,SOLD=" + c.Sold, labels[0].toStdString());
        EXPECT_EQ("Label.dct x1 CODE=C,PRICE=,OK=False,SOLD=", labels[2].toStdString());
        EXPECT_TRUE(labels[1].contains("PRICE=3,3,OK=False,SOLD=")) << labels[1].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, RealLayer, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "Odbc" : "SQLite"; });

} // namespace
