// The file databases through the engine: each kind's tables copied into the connection's SQLite
// file read as an outside reader of the same files reads them (python3-dbf, pxlib's writer,
// python3-xlrd, mdb-export and mdb-reader); statements name tables with or without extension; a
// table is copied again once its files change; names outside the folder and damaged files are
// refused with a reason.
#include "EnginesTestSupport.h"
#include "TablestoreTestEnv.h"

#include "common/zDbfTable.h"
#include "common/zErrorMg.h"
#include "platform/storage/Storage.h"
#include "platform/testing/Command.h"
#include "platform/testing/Peer.h"
#include "platform/text/FormatSettings.h"
#include "tablestore/STAccessReader.h"
#include "tablestore/STAccessStream.h"
#include "tablestore/STCmnASCII.h"
#include "tablestore/STEngine.h"
#include "tablestore/STExcelReader.h"
#include "tablestore/STExcelStream.h"
#include "tablestore/STFileReaders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>

using namespace vantu;
using namespace vantu::tablestore;
using namespace vantu::tablestore::testing;
using vantu::testing::peerReady;
using vantu::testing::runCommand;
using vantu::testing::shellQuoted;

namespace {

// python3-dbf writes the tables: a dBase III one with a memo, a FoxPro 2 one and a Visual
// FoxPro one, each with a deleted record, in the code page given.
const char* const kWriteDbf = R"(
import sys, warnings, datetime; warnings.simplefilter('ignore'); import dbf
folder, codepage = sys.argv[1], sys.argv[2]
def table(name, fields, kind):
    t = dbf.Table(folder + '/' + name + '.dbf', fields, dbf_type=kind, codepage=codepage)
    t.open(dbf.READ_WRITE)
    return t
t = table('D3', 'NAME C(12); QTY N(5,0); PRICE N(8,2); OK L; WHEN D; NOTE M', 'db3')
t.append(('Zoë', 42, 1.25, True, datetime.date(2024, 2, 29), 'a memo ü ' * 100))
t.append(('gone', 1, 0, False, None, ''))
t.append(('last', -7, 3.5, None, None, 'x'))
dbf.delete(t[1]); t.close()
t = table('FP', 'NAME C(12); QTY N(5,0); OK L; WHEN D; NOTE M', 'fp')
t.append(('Zoë', 42, True, datetime.date(2024, 2, 29), 'fox memo ' * 60))
t.append(('gone', 1, False, None, ''))
t.append(('last', -7, None, None, 'x'))
dbf.delete(t[1]); t.close()
t = table('VF', 'NAME C(12); QTY I; AMT Y; STAMP T; RATE B; NOTE M', 'vfp')
t.append(('Zoë', 42, 12.5, datetime.datetime(2024, 2, 29, 13, 45, 10), 0.25, 'memo ü' * 50))
t.append(('b', -7, 0, None, 1e10, ''))
t.close()
print('written')
)";

// The rows as python3-dbf reads them.
const char* const kReadDbf = R"(
import sys, warnings; warnings.simplefilter('ignore'); import dbf
t = dbf.Table(sys.argv[1]); t.open(dbf.READ_ONLY)
for r in t:
    if not dbf.is_deleted(r): print(line(list(r)))
)";

bool writeDbfTables(const QString& Folder, const char* CodePage) {
    const std::string out = python(kWriteDbf, {Folder, QString::fromLatin1(CodePage)});
    if (!peerReady(out.find("No module named") == std::string::npos, "python3-dbf"))
        return false;
    EXPECT_NE(out.find("written"), std::string::npos) << out;
    return out.find("written") != std::string::npos;
}

QStringList dbfRows(const QString& Path) {
    return linesOf(python(std::string(PythonCanonical) + kReadDbf, {Path}));
}

// A connection to a folder database of the engine's way.
bool openFolder(TEngineConnection& Connection, const QString& Folder, const char* Driver) {
    Connection.DriverName = QStringLiteral("STANDARD");
    Connection.Params = QStringList{QStringLiteral("PATH=") + Folder,
                                    QStringLiteral("DEFAULT DRIVER=") + QLatin1String(Driver)};
    const bool open = Connection.Open();
    EXPECT_TRUE(open) << Connection.LastError().toStdString();
    return open;
}

QStringList typesOf(const std::vector<TColumnDef>& Columns) {
    QStringList types;
    for (const TColumnDef& c : Columns)
        types << FieldTypeName(c.Type);
    return types;
}

class EngineFilesTest : public TablestoreTest {
protected:
    QTemporaryDir dir;
    QString path(const QString& Name) const { return dir.filePath(Name); }
};

TEST_F(EngineFilesTest, DBaseAndFoxProTablesReadAsTheOutsideLibraryReadsThem) {
    if (!writeDbfTables(dir.path(), "cp1252"))
        return;
    for (const char* table : {"D3", "FP", "VF"}) {
        SCOPED_TRACE(table);
        const QStringList expected = dbfRows(path(QLatin1String(table) + ".dbf"));
        ASSERT_EQ(expected.size(), QLatin1String(table) == QLatin1String("VF") ? 2 : 2);
        TEngineConnection connection;
        ASSERT_TRUE(openFolder(connection, dir.path(),
                               QLatin1String(table) == QLatin1String("D3") ? "DBASE" : "FOXPRO"));
        EXPECT_EQ(tableRows(connection, QString::fromLatin1(table)), expected);
    }
    TEngineConnection connection;
    ASSERT_TRUE(openFolder(connection, dir.path(), "DBASE"));
    std::vector<TColumnDef> columns;
    std::vector<TIndexDesc> indexes;
    ASSERT_TRUE(connection.DescribeTable(QStringLiteral("VF.dbf"), columns, indexes));
    EXPECT_EQ(typesOf(columns), (QStringList{"ftString", "ftInteger", "ftCurrency", "ftDateTime",
                                             "ftFloat", "ftMemo"}));
    EXPECT_TRUE(indexes.empty()); // index files are not read
    EXPECT_EQ(connection.TableNames(QString(), true), (QStringList{"D3.dbf", "FP.dbf", "VF.dbf"}));
}

TEST_F(EngineFilesTest, TheHeadersCodePageDecidesTheText) {
    if (!writeDbfTables(dir.path(), "cp850"))
        return;
    TDbfTable table;
    QString error;
    ASSERT_TRUE(table.Open(path("D3.dbf"), error)) << error.toStdString();
    EXPECT_EQ(table.CodePage(), "IBM850");
    EXPECT_EQ(table.Value(0, "NAME"), QString::fromUtf8("Zoë"));
    EXPECT_TRUE(table.Variant(0, 5).toString().startsWith(QString::fromUtf8("a memo ü")));
}

TEST_F(EngineFilesTest, StatementsNameTablesWithOrWithoutExtension) {
    if (!writeDbfTables(dir.path(), "cp1252"))
        return;
    TEngineConnection connection;
    ASSERT_TRUE(openFolder(connection, dir.path(), "DBASE"));
    const QStringList expected{"Zoë|42", "last|-7"};
    for (const char* statement :
         {"SELECT NAME, QTY FROM D3.dbf ORDER BY QTY DESC",
          "select name, qty from d3 order by 2 desc",
          "SELECT NAME, QTY FROM [D3.dbf] ORDER BY QTY DESC",
          "SELECT \"NAME\", QTY FROM \"d3\" WHERE NOTE <> 'D3.dbf' ORDER BY QTY DESC"}) {
        SCOPED_TRACE(statement);
        QString prepared;
        ASSERT_TRUE(connection.PrepareStatement(QString::fromUtf8(statement), prepared))
            << connection.LastError().toStdString();
        EXPECT_EQ(rowsOf(connection, prepared), QStringList(expected));
    }
    // two tables of the folder joined, a literal naming a table left as it is
    QString prepared;
    ASSERT_TRUE(connection.PrepareStatement(
        "SELECT D3.NAME, FP.QTY, 'FP' FROM D3 JOIN FP.dbf ON D3.NAME = FP.NAME -- FP.dbf",
        prepared));
    EXPECT_EQ(rowsOf(connection, prepared), (QStringList{"Zoë|42|FP", "last|-7|FP"}));
}

TEST_F(EngineFilesTest, ATableIsCopiedAgainOnceItsFilesChange) {
    if (!writeDbfTables(dir.path(), "cp1252"))
        return;
    TEngineConnection connection;
    ASSERT_TRUE(openFolder(connection, dir.path(), "DBASE"));
    ASSERT_EQ(tableRows(connection, "D3").size(), 2);
    const std::string out = python(R"(
import sys, warnings, datetime; warnings.simplefilter('ignore'); import dbf
t = dbf.Table(sys.argv[1]); t.open(dbf.READ_WRITE)
t.append(('new', 5, 2.0, False, datetime.date(2000, 1, 1), 'another memo'))
t.close()
)",
                                   {path("D3.dbf")});
    EXPECT_EQ(tableRows(connection, "D3"), dbfRows(path("D3.dbf"))) << out;
    EXPECT_EQ(tableRows(connection, "D3").size(), 3);
}

TEST_F(EngineFilesTest, AFolderDatabasesTableIsAFileOfThatFolder) {
    QDir(dir.path()).mkpath("inner");
    if (!writeDbfTables(dir.filePath("inner"), "cp1252"))
        return;
    TEngineConnection connection;
    ASSERT_TRUE(openFolder(connection, dir.filePath("inner"), "DBASE"));
    ASSERT_TRUE(writeDbfTables(dir.path(), "cp1252"));
    for (const char* name :
         {"../D3.dbf", "../D3", "inner/D3", "..\\D3", "..", ".", "", "Missing"}) {
        SCOPED_TRACE(name);
        QString sqlName;
        EXPECT_FALSE(connection.PrepareTable(QString::fromLatin1(name), sqlName));
        EXPECT_FALSE(connection.LastError().isEmpty());
    }
    // a statement never reaches out of the folder either: the quoted path is no table
    QString prepared;
    ASSERT_TRUE(connection.PrepareStatement("SELECT * FROM \"../D3.dbf\"", prepared));
    EXPECT_EQ(prepared, "SELECT * FROM \"../D3.dbf\"");
}

TEST_F(EngineFilesTest, TablesWhoseNamesDifferOnlyInLetterCaseReadTheirOwnFiles) {
    if (!writeDbfTables(dir.path(), "cp1252"))
        return;
    // "d3" beside "D3": the FoxPro table under the other name, with its memo file
    for (const char* extension : {".dbf", ".fpt"})
        ASSERT_TRUE(QFile::copy(path(QStringLiteral("FP") + QLatin1String(extension)),
                                path(QStringLiteral("d3") + QLatin1String(extension))));
    ASSERT_NE(dbfRows(path("D3.dbf")), dbfRows(path("d3.dbf")));
    TEngineConnection connection;
    ASSERT_TRUE(openFolder(connection, dir.path(), "DBASE"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(tableRows(connection, "D3"), dbfRows(path("D3.dbf")));
        EXPECT_EQ(tableRows(connection, "d3.dbf"), dbfRows(path("d3.dbf")));
    }
    // a name in neither letter case still finds a table
    EXPECT_FALSE(tableRows(connection, "fp").isEmpty());
}

TEST_F(EngineFilesTest, ParadoxTablesAsPxlibWroteThem) {
    const std::string out = runCommand(shellQuoted(VANTU_PARADOX_FIXTURE) + " " +
                                       shellQuoted(dir.path().toStdString()) + " 2>&1");
    ASSERT_NE(out.find("written"), std::string::npos) << out;
    TEngineConnection connection;
    ASSERT_TRUE(openFolder(connection, dir.path(), "PARADOX"));
    EXPECT_EQ(connection.TableNames(QStringLiteral("*.db"), true),
              (QStringList{"Plain.db", "Stock.db"}));
    EXPECT_EQ(tableRows(connection, "Stock.db"),
              (QStringList{"A-100|12|2024-02-29|1.5|1", "B-200|-3|1999-12-31|1234.25|0",
                           "C-300|NULL|NULL|0|1", "D-400|2147483647|1900-01-01|-0.125|0"}));
    EXPECT_EQ(tableRows(connection, "plain"), (QStringList{QString::fromUtf8("Zoë")}));
    std::vector<TColumnDef> columns;
    std::vector<TIndexDesc> indexes;
    ASSERT_TRUE(connection.DescribeTable("Stock", columns, indexes));
    EXPECT_EQ(typesOf(columns),
              (QStringList{"ftString", "ftInteger", "ftDate", "ftFloat", "ftBoolean"}));
    EXPECT_EQ(columns[0].Size, 20);
    ASSERT_EQ(indexes.size(), 1u);
    EXPECT_TRUE(indexes[0].Name.isEmpty());
    EXPECT_EQ(indexes[0].Fields, QStringList{"CODE"});
    // a seek on the key runs on the copy's index
    QString prepared;
    ASSERT_TRUE(
        connection.PrepareStatement("SELECT QTY FROM Stock WHERE CODE = 'B-200'", prepared));
    EXPECT_EQ(rowsOf(connection, prepared), QStringList{"-3"});
}

// Memos as pxlib writes them, in the record, in shared blocks and in blocks of their own, read
// as pxlib reads them back; a memo file spoilt or cut leaves the memos it no longer holds blank
// and the table readable (pxlib's own reading of such a file overruns its stack).
TEST_F(EngineFilesTest, ParadoxMemosAsPxlibReadsThem) {
    const auto fixture = [](const std::vector<std::string>& Arguments) {
        std::string command = shellQuoted(VANTU_PARADOX_FIXTURE);
        for (const std::string& argument : Arguments)
            command += " " + shellQuoted(argument);
        return linesOf(runCommand(command + " 2>/dev/null"));
    };
    ASSERT_EQ(fixture({dir.path().toStdString(), "memo"}), QStringList{"written"});
    const QStringList memos = fixture({"memos", path("Notes.db").toStdString(), "NOTE"});
    ASSERT_EQ(memos.size(), 5);
    QStringList expected;
    for (int r = 0; r < memos.size(); ++r)
        expected << QStringLiteral("N-%1|").arg(r + 1) + memos[r];
    TEngineConnection connection;
    ASSERT_TRUE(openFolder(connection, dir.path(), "PARADOX"));
    EXPECT_EQ(tableRows(connection, "Notes"), expected);
    std::vector<TColumnDef> columns;
    std::vector<TIndexDesc> indexes;
    ASSERT_TRUE(connection.DescribeTable("Notes", columns, indexes));
    EXPECT_EQ(typesOf(columns), (QStringList{"ftString", "ftMemo"}));

    QFile file(path("Notes.mb"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    const struct {
        const char* What;
        QByteArray Memo;
        QStringList Rows; // the first one's memo lies in its record
    } spoilt[] = {
        {"nothing but 0xFF",
         QByteArray(good.size(), '\xFF'),
         {"N-1|" + memos[0], "N-2|NULL", "N-3|NULL", "N-4|NULL", "N-5|NULL"}},
        {"cut in its last block",
         good.left(good.size() - 100),
         {"N-1|" + memos[0], "N-2|" + memos[1], "N-3|" + memos[2], "N-4|" + memos[3], "N-5|NULL"}},
        {"none", QByteArray(), {"N-1|" + memos[0], "N-2|NULL", "N-3|NULL", "N-4|NULL", "N-5|NULL"}},
    };
    for (const auto& c : spoilt) {
        SCOPED_TRACE(c.What);
        QFile::remove(path("Notes.mb"));
        if (!c.Memo.isEmpty())
            writeFile(path("Notes.mb"), c.Memo);
        TTableData data;
        QString error;
        ASSERT_TRUE(ReadParadoxFile(path("Notes.db"), data, error, true)) << error.toStdString();
        QStringList rows;
        for (const auto& row : data.Rows)
            rows << row[0].toString() + "|" + (row[1].isNull() ? "NULL" : row[1].toString());
        EXPECT_EQ(rows, c.Rows);
    }
    // beside spoilt memo files of other letter cases, the table's own is read
    writeFile(path("Notes.mb"), good);
    for (const char* other : {"NOTES.mb", "notes.mb", "Notes.MB"}) {
        SCOPED_TRACE(other);
        writeFile(path(other), QByteArray(good.size(), '\xFF'));
        EXPECT_EQ(tableRows(connection, "Notes"), expected);
    }
}

TEST_F(EngineFilesTest, TextTablesFollowTheirSchemas) {
    TFormatSettings settings;
    settings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    settings.DateSeparator = QLatin1Char('/');
    ScopedFormatSettings scope(settings);
    writeFile(path("Stock.txt"), QByteArray("\"A-1\",12,\"29/02/2024\",T,1.5\r\n"
                                            "\"B \"\"2\"\"\",,\"31/12/1999\",F,\r\n"
                                            "\"caf\xE9\",7,bad,,2\r\n"));
    writeFile(path("Stock.sch"), "[STOCK]\r\nFiletype=VARYING\r\nCHARSET=ANSIINTL\r\n"
                                 "DELIMITER=\"\r\nSEPARATOR=,\r\n"
                                 "Field1=CODE,CHAR,10,0,0\r\nField2=QTY,LONGINT,4,0,10\r\n"
                                 "Field3=WHEN,DATE,10,0,14\r\nField4=OK,BOOL,1,0,24\r\n"
                                 "Field5=PRICE,FLOAT,8,2,25\r\n");
    // fixed width, code page 437 ("\x81" is a u with diaeresis there)
    writeFile(path("Fixed.txt"), QByteArray("M\x81ller    0042\n"
                                            "Smith     -007\n"));
    writeFile(path("Fixed.sch"), "[FIXED]\nFiletype=FIXED\nCHARSET=ASCII\n"
                                 "Field1=NAME,CHAR,10,0,0\nField2=QTY,NUMBER,4,0,10\n");
    TEngineConnection connection;
    ASSERT_TRUE(openFolder(connection, dir.path(), "ASCIIDRV"));
    EXPECT_EQ(tableRows(connection, "Stock.txt"),
              (QStringList{"A-1|12|2024-02-29|1|1.5", "B \"2\"|NULL|1999-12-31|0|NULL",
                           QString::fromUtf8("café|7|NULL|NULL|2")}));
    EXPECT_EQ(tableRows(connection, "fixed"),
              (QStringList{QString::fromUtf8("Müller|42"), "Smith|-7"}));
    std::vector<TColumnDef> columns;
    std::vector<TIndexDesc> indexes;
    ASSERT_TRUE(connection.DescribeTable("Stock", columns, indexes));
    EXPECT_EQ(typesOf(columns),
              (QStringList{"ftString", "ftInteger", "ftDate", "ftBoolean", "ftFloat"}));
    // a text file without its schema is no table
    writeFile(path("Lost.txt"), "x\n");
    QString sqlName;
    EXPECT_FALSE(connection.PrepareTable("Lost", sqlName));
    EXPECT_TRUE(connection.LastError().contains("schema")) << connection.LastError().toStdString();
}

// A blank separator, as the schema dialog writes it ("SEPARATOR= "), splits the records as
// Python's csv module splits them with the same separator and quote; the dialog reads it back.
TEST_F(EngineFilesTest, ABlankSeparatorTheSchemaDialogWroteSplitsTheRecords) {
    const QString text = writeFile(path("Parts.txt"), "\"A-1\" 12 \"Bolt M6\"\r\n"
                                                      "\"B-2\" 7 \"Nut, hex\"\r\n");
    TCmnASCII schema;
    schema.Separator = QStringLiteral(" ");
    schema.SetFieldCount(3);
    const QStringList fields[] = {
        {"CODE", "CHAR", "10"}, {"QTY", "LONGINT", "4"}, {"NAME", "CHAR", "20"}};
    for (int row = 0; row < 3; ++row)
        for (int item = 0; item < 3; ++item)
            schema.SetCell(row, TCmnASCII::colName + item, fields[row][item]);
    ASSERT_TRUE(schema.Save(text));
    QFile written(path("Parts.sch"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(written.readAll().contains("\r\nSEPARATOR= \r\n"));
    const QStringList expected = linesOf(python(R"(
import csv, sys
for row in csv.reader(open(sys.argv[1], newline=''), delimiter=' ', quotechar='"'):
    print('|'.join(row))
)",
                                                {text}));
    ASSERT_EQ(expected, (QStringList{"A-1|12|Bolt M6", "B-2|7|Nut, hex"}));
    TEngineConnection connection;
    ASSERT_TRUE(openFolder(connection, dir.path(), "ASCIIDRV"));
    EXPECT_EQ(tableRows(connection, "Parts.txt"), expected);
    TCmnASCII again;
    again.LoadSchema(text);
    EXPECT_EQ(again.Separator, " ");
    EXPECT_EQ(again.Delimiter, "\"");
}

TEST_F(EngineFilesTest, ExcelSheetsAsXlrdReadsThem) {
    const QString book = path("Book.xls");
    const std::string out = python(R"(
import sys, datetime, xlwt
book = xlwt.Workbook()
s = book.add_sheet('Stock')
for c, name in enumerate(['CODE', 'QTY', 'WHEN', 'MIXED']): s.write(0, c, name)
dates = xlwt.easyxf(num_format_str='YYYY-MM-DD')
rows = [('A-1', 12, datetime.date(2024, 2, 29), 1), ('B-2', 3.5, datetime.date(1999, 12, 31), 'x'),
        ('C-3', -1, None, 2)]
for r, row in enumerate(rows, start=1):
    for c, v in enumerate(row):
        if v is None: continue
        s.write(r, c, v, dates) if isinstance(v, datetime.date) else s.write(r, c, v)
b = book.add_sheet('My Sheet')
b.write(0, 0, 'NAME'); b.write(1, 0, 'Zoë')
book.save(sys.argv[1])
print('written')
)",
                                   {book});
    if (!peerReady(out.find("No module named") == std::string::npos, "python3-xlwt"))
        return;
    ASSERT_NE(out.find("written"), std::string::npos) << out;
    TEngineConnection connection;
    connection.Ado = true;
    connection.ConnectionString =
        "Provider=Microsoft.Jet.OLEDB.4.0;Extended Properties=Excel 8.0;Data Source=" + book;
    ASSERT_TRUE(connection.Open()) << connection.LastError().toStdString();
    EXPECT_EQ(connection.Kind(), dbtExcel);
    EXPECT_EQ(connection.TableNames(QString(), true), (QStringList{"Stock$", "My Sheet$"}));
    // xlrd reads the cells; a date cell is a number it converts, and a value of another kind
    // than most of its column's reads as null, as Jet reads it
    const QStringList expected = linesOf(python(std::string(PythonCanonical) + R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1]); s = book.sheet_by_name('Stock')
for r in range(1, s.nrows):
    values = []
    for c in range(s.ncols):
        cell = s.cell(r, c)
        if cell.ctype == xlrd.XL_CELL_EMPTY: values.append(None)
        elif c == 2: values.append(xlrd.xldate.xldate_as_datetime(cell.value, book.datemode))
        elif c == 3 and cell.ctype != xlrd.XL_CELL_NUMBER: values.append(None)
        else: values.append(cell.value)
    print(line(values))
)",
                                                {book}));
    if (!peerReady(!expected.isEmpty() && !expected[0].contains("No module named"), "python3-xlrd"))
        return;
    EXPECT_EQ(tableRows(connection, "Stock$"), expected);
    QString prepared;
    ASSERT_TRUE(connection.PrepareStatement("SELECT NAME FROM [My Sheet$]", prepared));
    EXPECT_EQ(rowsOf(connection, prepared), QStringList{QString::fromUtf8("Zoë")});
    std::vector<TColumnDef> columns;
    std::vector<TIndexDesc> indexes;
    ASSERT_TRUE(connection.DescribeTable("stock", columns, indexes));
    EXPECT_EQ(typesOf(columns), (QStringList{"ftWideString", "ftFloat", "ftDateTime", "ftFloat"}));
}

// A workbook's sheets are listed once for each state of the file: a sheet saved into it while
// the connection is open is listed and read.
TEST_F(EngineFilesTest, ASheetSavedIntoAnOpenWorkbookIsListedAndRead) {
    const QString book = path("Saved.xls");
    const char* const write = R"(
import sys, xlwt
book = xlwt.Workbook()
for name in sys.argv[2:]:
    s = book.add_sheet(name); s.write(0, 0, 'CODE'); s.write(1, 0, name + '-1')
book.save(sys.argv[1])
print('written')
)";
    const std::string out = python(write, {book, "Stock"});
    if (!peerReady(out.find("No module named") == std::string::npos, "python3-xlwt"))
        return;
    ASSERT_NE(out.find("written"), std::string::npos) << out;
    TEngineConnection connection;
    connection.Ado = true;
    connection.ConnectionString =
        "Provider=Microsoft.Jet.OLEDB.4.0;Extended Properties=Excel 8.0;Data Source=" + book;
    ASSERT_TRUE(connection.Open()) << connection.LastError().toStdString();
    EXPECT_EQ(connection.TableNames(QString(), true), QStringList{"Stock$"});
    QString prepared;
    EXPECT_FALSE(connection.PrepareTable("Late", prepared));
    ASSERT_NE(python(write, {book, "Stock", "Late"}).find("written"), std::string::npos);
    // saved a moment later, as another program saves it
    {
        QFile file(book);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(2),
                                     QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(connection.TableNames(QString(), true), (QStringList{"Stock$", "Late$"}));
    ASSERT_TRUE(connection.PrepareTable("Late", prepared)) << connection.LastError().toStdString();
    EXPECT_EQ(tableRows(connection, "Late"), QStringList{"Late-1"});
}

// The rows of an Access table as mdb-export prints them, in the canonical form.
QStringList mdbExportRows(const QString& File, const QString& Table) {
    const std::string out = runCommand(
        "mdb-export -H -Q -d '|' -0 NULL -D '%Y-%m-%d %H:%M:%S' -T '%Y-%m-%d %H:%M:%S' " +
        shellQuoted(File.toStdString()) + " " + shellQuoted(Table.toStdString()));
    QStringList rows;
    for (const QString& line : linesOf(out)) {
        QStringList values;
        for (QString value : line.split(QLatin1Char('|'))) {
            bool number = false;
            const double d = value.toDouble(&number);
            if (number && value.contains(QLatin1Char('.')))
                value = d == static_cast<double>(static_cast<long long>(d))
                            ? QString::number(static_cast<long long>(d))
                            : QString::number(d, 'g', 15);
            values << value;
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

TEST_F(EngineFilesTest, AccessTablesAsMdbToolsAndMdbReaderReadThem) {
    REQUIRE_PEER("mdb-export");
    const QString fixtures = QStringLiteral(VANTU_ACCESS_FIXTURES);
    const QString file = fixtures + "/V1997-test.mdb";
    TEngineConnection connection;
    connection.Ado = true;
    connection.ConnectionString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file;
    ASSERT_TRUE(connection.Open()) << connection.LastError().toStdString();
    EXPECT_EQ(connection.Kind(), dbtAccess);
    const QStringList tables = connection.TableNames(QString(), true);
    EXPECT_EQ(tables, linesOf(runCommand("mdb-tables -1 " + shellQuoted(file.toStdString()))));
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(tableRows(connection, table), mdbExportRows(file, table));
    }
    // the second peer, on the table of every type
    const QString reader =
        QStringLiteral(VANTU_MDB_READER_DIR) + "/node_modules/mdb-reader/lib/node/index.js";
    if (peerReady(QFile::exists(reader), "mdb-reader (scripts/install-deps.sh)")) {
        QTemporaryDir scripts;
        const QString script = writeFile(scripts.filePath("read.mjs"), QByteArray(R"(
import MDBReader from ")") + reader.toUtf8() + R"(";
import { readFileSync } from "fs";
const table = new MDBReader(readFileSync(process.argv[2])).getTable(process.argv[3]);
const pad = (n) => String(n).padStart(2, "0");
for (const row of table.getData()) {
  console.log(table.getColumnNames().map((c) => {
    const v = row[c];
    if (v === null || v === undefined) return "NULL";
    if (typeof v === "boolean") return v ? "1" : "0";
    if (v instanceof Date)
      return `${v.getUTCFullYear()}-${pad(v.getUTCMonth() + 1)}-${pad(v.getUTCDate())} ` +
             `${pad(v.getUTCHours())}:${pad(v.getUTCMinutes())}:${pad(v.getUTCSeconds())}`;
    if (typeof v === "number") return Number.isInteger(v) ? String(v) : String(Number(v.toPrecision(15)));
    return String(v).trimEnd();
  }).join("|"));
}
)");
        const std::string out = runCommand("node " + shellQuoted(script.toStdString()) + " " +
                                           shellQuoted(file.toStdString()) + " Table1 2>&1");
        QStringList expected = linesOf(out);
        // mdb-reader gives currency as its text with four decimals
        for (QString& row : expected)
            row.replace(QLatin1String("|3.5000|"), QLatin1String("|3.5|"))
                .replace(QLatin1String("|0.0000|"), QLatin1String("|0|"));
        EXPECT_EQ(tableRows(connection, "Table1"), expected);
    }
    std::vector<TColumnDef> columns;
    std::vector<TIndexDesc> indexes;
    ASSERT_TRUE(connection.DescribeTable("Table1", columns, indexes));
    EXPECT_EQ(typesOf(columns),
              (QStringList{"ftWideString", "ftWideString", "ftWord", "ftSmallint", "ftInteger",
                           "ftFloat", "ftDateTime", "ftCurrency", "ftBoolean"}));
    EXPECT_EQ(columns[0].Size, 50);
    EXPECT_EQ(columns[1].Size, 100);

    TEngineConnection jet4;
    jet4.Ado = true;
    jet4.ConnectionString =
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + fixtures + "/V2000-numeric.mdb";
    ASSERT_TRUE(jet4.Open()) << jet4.LastError().toStdString();
    EXPECT_EQ(tableRows(jet4, "test"), mdbExportRows(fixtures + "/V2000-numeric.mdb", "test"));
    TEngineConnection empty;
    empty.Ado = true;
    empty.ConnectionString =
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + fixtures + "/V2000-empty.mdb";
    ASSERT_TRUE(empty.Open()) << empty.LastError().toStdString();
    EXPECT_TRUE(empty.TableNames(QString(), true).isEmpty());
}

// Cut and spoilt files of every kind: refused with a reason, nothing read, no crash.
TEST_F(EngineFilesTest, DamagedFilesAreRefusedWithAReason) {
    if (!writeDbfTables(dir.path(), "cp1252"))
        return;
    const std::string out = runCommand(shellQuoted(VANTU_PARADOX_FIXTURE) + " " +
                                       shellQuoted(dir.path().toStdString()));
    ASSERT_NE(out.find("written"), std::string::npos) << out;
    const auto bytesOf = [](const QString& Path) {
        QFile f(Path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray dbf = bytesOf(path("D3.dbf"));
    const QByteArray memo = bytesOf(path("D3.dbt"));
    const QByteArray paradox = bytesOf(path("Stock.db"));
    const QByteArray mdb = bytesOf(QStringLiteral(VANTU_ACCESS_FIXTURES) + "/V1997-test.mdb");
    QByteArray bigCount = dbf;
    bigCount[4] = '\xFF';
    QByteArray bigParadox = paradox;
    bigParadox[0x0C] = '\x40'; // more blocks than the file holds
    // the first data block names itself as the next one: the library followed it for ever
    QByteArray loopingParadox = paradox;
    const int dataStart =
        static_cast<unsigned char>(paradox[2]) | static_cast<unsigned char>(paradox[3]) << 8;
    loopingParadox[dataStart] = '\x01';
    loopingParadox[dataStart + 1] = '\x00';
    // a table protected by a password: its blocks deciphered without it mean nothing
    QByteArray lockedParadox = paradox;
    lockedParadox[0x27] = '\xFF';
    // a number field of 16 bytes, the text before it 8 shorter: the record keeps its size, and
    // the library copied the 16 bytes into its buffer of 8
    QByteArray wideNumber = paradox;
    wideNumber[0x78 + 1] = 12;         // CODE, a text of 20
    wideNumber[0x78 + 3 * 2 + 1] = 16; // PRICE, a number
    QTemporaryDir damaged;
    struct TCase {
        const char* What;
        const char* File;
        QByteArray Bytes;
        bool (*Read)(const QString&, TTableData&, QString&, bool);
    };
    const TCase cases[] = {
        {"dbf cut", "T.dbf", dbf.left(dbf.size() - 10), ReadDbfFile},
        {"dbf record count", "T.dbf", bigCount, ReadDbfFile},
        {"dbf header only", "T.dbf", dbf.left(40), ReadDbfFile},
        {"dbf memo beyond its file", "M.dbf", dbf, ReadDbfFile},
        {"paradox cut", "P.db", paradox.left(3000), ReadParadoxFile},
        {"paradox blocks", "P.db", bigParadox, ReadParadoxFile},
        {"paradox block chain in a loop", "P.db", loopingParadox, ReadParadoxFile},
        {"paradox protected by a password", "P.db", lockedParadox, ReadParadoxFile},
        {"paradox number of 16 bytes", "P.db", wideNumber, ReadParadoxFile},
        {"paradox garbage", "P.db", QByteArray(4096, '\x7F'), ReadParadoxFile},
        {"text without schema", "T.txt", "a,b\n", ReadTextFile},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const QString file = writeFile(damaged.filePath(c.File), c.Bytes);
        if (QLatin1String(c.File) == QLatin1String("M.dbf"))
            writeFile(damaged.filePath("M.dbt"), memo.left(600)); // the memo blocks cut off
        TTableData data;
        QString error;
        EXPECT_FALSE(c.Read(file, data, error, true));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(data.Rows.empty());
        QFile::remove(file);
    }
    TTableData data;
    QString error;
    // a schema refused at its second field keeps nothing of the first
    EXPECT_FALSE(ReadTextTable("[T]\nField1=CODE,CHAR,10,0,0\nField2=QTY,WHAT,4,0,10\n", "T",
                               "a,1\n", data, error, true));
    EXPECT_TRUE(data.Columns.empty());
    EXPECT_TRUE(error.contains("field 2")) << error.toStdString();
    const QString xls = writeFile(damaged.filePath("B.xls"), dbf);
    EXPECT_FALSE(ReadExcelSheet(xls, "Sheet1$", data, error, true));
    EXPECT_FALSE(error.isEmpty());
    // a workbook python3-xlwt wrote whose sheet claims fewer rows than it holds (olefile puts
    // the spoilt stream back): FreeXL answers OK without a workbook, which is refused all the same
    const QString shortBook = damaged.filePath("Short.xls");
    const std::string spoilt = python(R"(
import sys, struct, xlwt, olefile
book = xlwt.Workbook(); s = book.add_sheet('Stock')
for r, v in enumerate(['CODE', 'A-1', 'B-2']): s.write(r, 0, v)
book.save(sys.argv[1])
o = olefile.OleFileIO(sys.argv[1], write_mode=True)
d = bytearray(o.openstream('Workbook').read())
i = 0
while i + 4 <= len(d):
    t, l = struct.unpack('<HH', d[i:i + 4])
    if t == 0x200: d[i + 8:i + 12] = struct.pack('<I', 1)
    i += 4 + l
o.write_stream('Workbook', bytes(d)); o.close()
print('spoilt')
)",
                                      {shortBook});
    // a workbook whose compound file names its root entry with 65535 bytes of 0xFF: FreeXL
    // reading that directory itself overran its stack
    const QString badRoot = damaged.filePath("Root.xls");
    const std::string rooted = python(R"(
import sys, struct, xlwt
book = xlwt.Workbook(); s = book.add_sheet('Stock')
for r, v in enumerate(['CODE', 'A-1', 'B-2']): s.write(r, 0, v)
book.save(sys.argv[1])
d = bytearray(open(sys.argv[1], 'rb').read())
root = (struct.unpack('<I', d[0x30:0x34])[0] + 1) * 512
d[root:root + 66] = b'\xff' * 66
open(sys.argv[1], 'wb').write(d)
print('spoilt')
)",
                                      {badRoot});
    if (peerReady(rooted.find("No module named") == std::string::npos, "python3-xlwt")) {
        ASSERT_NE(rooted.find("spoilt"), std::string::npos) << rooted;
        error.clear();
        EXPECT_TRUE(ExcelSheetNames(badRoot, error).isEmpty());
        EXPECT_FALSE(error.isEmpty());
        error.clear();
        EXPECT_FALSE(ReadExcelSheet(badRoot, "Stock$", data, error, true));
        EXPECT_FALSE(error.isEmpty());
    }
    if (peerReady(spoilt.find("No module named") == std::string::npos, "python3-xlwt, olefile")) {
        ASSERT_NE(spoilt.find("spoilt"), std::string::npos) << spoilt;
        error.clear();
        EXPECT_TRUE(ExcelSheetNames(shortBook, error).isEmpty());
        EXPECT_FALSE(error.isEmpty());
        error.clear();
        EXPECT_FALSE(ReadExcelSheet(shortBook, "Stock$", data, error, true));
        EXPECT_FALSE(error.isEmpty());
    }
    const QString cut = writeFile(damaged.filePath("A.mdb"), mdb.left(mdb.size() / 3 + 100));
    error.clear();
    EXPECT_TRUE(AccessTableNames(cut, error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // through a connection the reason reaches the caller
    TEngineConnection connection;
    ASSERT_TRUE(openFolder(connection, damaged.path(), "DBASE"));
    writeFile(damaged.filePath("Cut.dbf"), dbf.left(dbf.size() / 2));
    QString sqlName;
    EXPECT_FALSE(connection.PrepareTable("Cut", sqlName));
    EXPECT_TRUE(connection.LastError().contains("Cut.dbf")) << connection.LastError().toStdString();
}

// Access files whose catalogue made libmdb overrun a buffer, allocate without end or loop for
// ever: libmdb reads them in the reader's own program, so each is refused with the reason that
// program was stopped for, once in the error log for each reading, and this process goes on to
// read a sound file as mdb-export reads it.
TEST_F(EngineFilesTest, AccessFilesThatBreakLibmdbAreRefusedAndLogged) {
    REQUIRE_PEER("mdb-export");
    const QString fixtures = QStringLiteral(VANTU_ACCESS_FIXTURES);
    const auto bytesOf = [](const QString& Path) {
        QFile f(Path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray jet3 = bytesOf(fixtures + "/V1997-test.mdb");
    const QByteArray jet4 = bytesOf(fixtures + "/V2000-numeric.mdb");
    ASSERT_FALSE(jet3.isEmpty());
    ASSERT_FALSE(jet4.isEmpty());
    struct TCase {
        const char* What;
        QByteArray Bytes;
        std::vector<std::pair<int, char>> Patches;
        const char* Table;
    };
    const TCase cases[] = {
        // a chunk of a table's properties, 108 bytes long, made a list of names of 1 GiB:
        // libmdb converted names past the end of its buffer
        {"names past the end", jet3, {{95857, '\x40'}, {95858, '\x80'}}, "Table1"},
        // a chunk of the properties of no length, which libmdb read again and again, keeping
        // what it read each time until the memory ran out
        {"properties chunk of no length", jet4, {{128990, '\0'}, {128991, '\0'}}, "test"},
        // a property of no length: libmdb read it for ever
        {"property of no length", jet4, {{129649, '\0'}}, "test"},
    };
    QTemporaryDir damaged;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        QByteArray bytes = c.Bytes;
        for (const auto& [at, value] : c.Patches)
            bytes[at] = value;
        const QString file =
            writeFile(damaged.filePath(QString::fromLatin1(c.What) + ".mdb"), bytes);
        QString error;
        EXPECT_TRUE(AccessTableNames(file, error).isEmpty());
        EXPECT_TRUE(error.startsWith(file + " cannot be read: AccessReader"))
            << error.toStdString();
        TTableData data;
        data.Rows.push_back({QVariant(1)});
        QString why;
        EXPECT_FALSE(ReadAccessTable(file, QString::fromLatin1(c.Table), data, why, true));
        EXPECT_TRUE(why.startsWith(QStringLiteral("The table %1 of %2 cannot be read: AccessReader")
                                       .arg(QString::fromLatin1(c.Table), file)))
            << why.toStdString();
        EXPECT_TRUE(data.Columns.empty());
        EXPECT_TRUE(data.Rows.empty());
        QFile log(ErrorLogFileName());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(log.readAll()).count(file), 2);
    }
    TEngineConnection connection;
    connection.Ado = true;
    connection.ConnectionString =
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + fixtures + "/V1997-test.mdb";
    ASSERT_TRUE(connection.Open()) << connection.LastError().toStdString();
    EXPECT_EQ(tableRows(connection, "Table1"),
              mdbExportRows(fixtures + "/V1997-test.mdb", "Table1"));
}

// What a stand-in reader program (reader_fake.cpp) is to answer and do, as it finds it in the
// file it is given.
QByteArray fakeScript(char Action, const std::string& First, const std::string& Second,
                      const std::string& Last) {
    QByteArray bytes("VantuReaderFake:");
    bytes.append(Action);
    for (const std::string& part : {First, Second, Last}) {
        bytes.append(QByteArray::fromStdString(reader::TPayload()
                                                   .u32(std::uint32_t(part.size()))
                                                   .record('-')
                                                   .substr(reader::RecordHead)));
        bytes.append(QByteArray::fromStdString(part));
    }
    return bytes;
}

int loggedTimes(const QString& File) {
    QFile log(ErrorLogFileName());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).count(File) : 0;
}

// The workbook on which FreeXL frees memory twice and reads outside its buffers as it opens
// it: FreeXL reads it in the reader's own program, so each reading is refused with the reason
// that program ended for, once in the error log, nothing of it is kept, a connection to it
// is refused in plain words (the workbook is damaged), and this process goes on to read a sound
// workbook.
TEST_F(EngineFilesTest, AWorkbookThatBreaksFreeXLIsRefusedAndLogged) {
    const QString file = QStringLiteral(VANTU_EXCEL_FIXTURES "/excel-freexl-crash.xls");
    ASSERT_TRUE(QFileInfo::exists(file));
    const QString broken = file + " cannot be read: ExcelReader ended ";
    QString error;
    bool damaged = false;
    EXPECT_TRUE(ExcelSheetNames(file, error, &damaged).isEmpty());
    EXPECT_TRUE(error.startsWith("The workbook " + broken)) << error.toStdString();
    EXPECT_TRUE(damaged);
    for (const bool rows : {true, false}) {
        TTableData data;
        data.Rows.push_back({QVariant(1)});
        QString why;
        EXPECT_FALSE(ReadExcelSheet(file, "Sheet1$", data, why, rows));
        EXPECT_TRUE(why.startsWith("The workbook " + broken)) << why.toStdString();
        EXPECT_TRUE(data.Columns.empty());
        EXPECT_TRUE(data.Rows.empty());
    }
    EXPECT_EQ(loggedTimes(file), 3);
    TEngineConnection connection;
    connection.Ado = true;
    connection.ConnectionString =
        "Provider=Microsoft.Jet.OLEDB.4.0;Extended Properties=Excel 8.0;Data Source=" + file;
    EXPECT_FALSE(connection.Open());
    EXPECT_EQ(connection.LastError(),
              "The workbook " + file + " is damaged or is not an Excel 97–2003 workbook");
    EXPECT_EQ(loggedTimes(file), 4);
    const QString sound = path("Sound.xls");
    const std::string out = python(R"(
import sys, xlwt
book = xlwt.Workbook(); s = book.add_sheet('Stock')
for r, v in enumerate(['CODE', 'A-1', 'B-2']): s.write(r, 0, v)
book.save(sys.argv[1])
print('written')
)",
                                   {sound});
    if (!peerReady(out.find("No module named") == std::string::npos, "python3-xlwt"))
        return;
    ASSERT_NE(out.find("written"), std::string::npos) << out;
    EXPECT_EQ(ExcelSheetNames(sound, error), QStringList{"Stock$"});
    TTableData data;
    ASSERT_TRUE(ReadExcelSheet(sound, "Stock$", data, error, true)) << error.toStdString();
    ASSERT_EQ(data.Rows.size(), 2u);
    EXPECT_EQ(data.Rows[1][0], QVariant(QStringLiteral("B-2")));
}

// What the stand-ins of both reader programs share: the folder of their files, and the faults
// of any reader's answer up to its list.
class ReaderAnswerTest : public EngineFilesTest {
protected:
    // A faulty answer: what the stand-in does after it (Action) and the reason it is refused for.
    struct TCase {
        std::string What;
        char Action;
        std::string Answer;
        std::string Reason;
    };

    // Fake: the stand-in's name; Opened, Entry and Tail: the records that open the list, one
    // entry of it and its end, of the reader whose records are TRecord.
    template <class TRecord>
    static std::vector<TCase> listFaults(const std::string& Fake, const std::string& Opened,
                                         const std::string& Entry, const std::string& Tail) {
        const std::string damaged = "the answer of " + Fake + " is damaged";
        const std::string listed = Opened + Entry + Tail;
        return {
            {"no record", 'E', "not a record at all", damaged},
            {"a record of 4 GiB", 'E', std::string(1, char(TRecord::Opened)) + "\xff\xff\xff\xff",
             damaged},
            {"an entry before the opening", 'E', Entry + Opened + Tail, damaged},
            {"a refusal of no reason", 'E', reader::TPayload().record(TRecord::Refused), damaged},
            {"bytes after the list", 'E', listed + "x", damaged},
            {"a list cut short", 'E', Opened + Entry, "the answer of " + Fake + " ended early"},
            {"a crash", 'C', Opened, Fake + " ended on signal 11 (Segmentation fault)"},
            {"a bad end", 'Z', listed, Fake + " ended with status 3"},
            {"a hang", 'H', Opened, Fake + " answered nothing for 3 s"},
            {"no end after the answer", 'W', listed, Fake + " did not end after its answer"},
        };
    }

    QTemporaryDir m_dir;
};

// What the reader program answers is taken as outside input: a stand-in that dies, hangs, ends
// badly or answers records out of order, too long, out of range or in excess has each reading
// refused with the reason, once in the error log, and nothing of its table kept; the same
// stand-in's sound answer is read whole.
class AccessAnswerTest : public ReaderAnswerTest {
protected:
    using TPayload = access::TPayload;
    using TRecord = access::TRecord;

    // A file the layer takes for an Access one, telling the stand-in what to answer and do.
    QString fakeFile(const QString& Name, char Action, const std::string& First,
                     const std::string& Second, const std::string& Last = {}) {
        QByteArray bytes(2048, '\0');
        bytes.replace(4, 15, "Standard Jet DB");
        bytes.append(fakeScript(Action, First, Second, Last));
        bytes.append(QByteArray((2048 - bytes.size() % 2048) % 2048, '\0'));
        if (bytes.size() < 4096)
            bytes.append(QByteArray(2048, '\0'));
        return writeFile(m_dir.filePath(Name + ".mdb"), bytes);
    }
    static std::string opened() { return TPayload().u8(0).record(TRecord::Opened); }
    static std::string table(std::string_view Name) {
        return TPayload().rest(Name).record(TRecord::Table);
    }
    static std::string listed() {
        return opened() + table("Stock") + TPayload().record(TRecord::TablesEnd);
    }
    static std::string column(std::int32_t Type, std::int32_t Size, std::string_view Name,
                              std::int32_t Precision = 0) {
        return TPayload().i32(Type).i32(Size).i32(Precision).i32(0).u8(0).rest(Name).record(
            TRecord::Column);
    }
    static std::string columns() {
        return column(access::KindText, 20, "Name") + column(access::KindLongInt, 4, "Qty");
    }
    static std::string structureEnd() { return TPayload().record(TRecord::StructureEnd); }
    static std::string row(std::string_view Name, std::string_view Qty) {
        return TPayload()
            .u32(2)
            .i32(std::int32_t(Name.size()))
            .rest(Name)
            .i32(std::int32_t(Qty.size()))
            .rest(Qty)
            .record(TRecord::Row);
    }
    static std::string end() { return TPayload().record(TRecord::End); }

    const QString m_fake = QStringLiteral(VANTU_ACCESS_READER_FAKE);
};

TEST_F(AccessAnswerTest, AFaultyListOfTablesIsRefusedWithItsReason) {
    const std::string tail = TPayload().record(TRecord::TablesEnd);
    std::vector<TCase> cases =
        listFaults<TRecord>("access_reader_fake", opened(), table("Stock"), tail);
    const std::string damaged = "the answer of access_reader_fake is damaged";
    cases.insert(
        cases.end(),
        {
            {"a version byte of 7", 'E', TPayload().u8(7).record(TRecord::Opened) + tail, damaged},
            {"a name with NUL", 'E', opened() + table(std::string_view("St\0ck", 5)) + tail,
             damaged},
            {"a name of 257 bytes", 'E', opened() + table(std::string(257, 'n')) + tail, damaged},
        });
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const QString file = fakeFile(QString::fromStdString(c.What), c.Action, c.Answer, {});
        QString error;
        EXPECT_TRUE(AccessTableNamesWith(m_fake, file, error).isEmpty());
        EXPECT_EQ(error, file + " cannot be read: " + QString::fromStdString(c.Reason));
        EXPECT_EQ(loggedTimes(file), 1);
    }
    // the program missing: nothing is started through a shell
    const QString file = fakeFile("sound", 'E', listed(), {});
    QString error;
    EXPECT_TRUE(AccessTableNamesWith(m_dir.filePath("AccessReader"), file, error).isEmpty());
    EXPECT_EQ(error, file + " cannot be read: AccessReader cannot be started (No such file or "
                            "directory)");
    // the same stand-in answering soundly, and refusing soundly
    EXPECT_EQ(AccessTableNamesWith(m_fake, file, error), QStringList{"Stock"});
    const QString refused = fakeFile(
        "refused", 'E',
        TPayload().u8(std::uint8_t(access::TRefusal::NotAccess)).record(TRecord::Refused), {});
    EXPECT_TRUE(AccessTableNamesWith(m_fake, refused, error).isEmpty());
    EXPECT_EQ(error, refused + " is not an Access database or is damaged");
    EXPECT_EQ(loggedTimes(refused), 0);
}

TEST_F(AccessAnswerTest, AFaultyTableIsRefusedWithItsReasonAndNothingOfIt) {
    const std::string index =
        TPayload().i32(1).i32(0).u32(1).i32(2).rest("Key").record(TRecord::Index);
    std::string elevenKeys = columns();
    {
        TPayload keys;
        keys.i32(0).i32(0).u32(11);
        for (int i = 0; i < 11; ++i)
            keys.i32(1);
        elevenKeys += keys.rest("Wide").record(TRecord::Index);
    }
    const TCase cases[] = {
        {"a size below 0", 'E', column(access::KindText, -1, "Name") + structureEnd() + end(),
         "the answer of access_reader_fake is damaged"},
        {"a kind of 300", 'E', column(300, 4, "Name") + structureEnd() + end(),
         "the answer of access_reader_fake is damaged"},
        {"a precision of 256", 'E',
         column(access::KindNumeric, 17, "Sum", 256) + structureEnd() + end(),
         "the answer of access_reader_fake is damaged"},
        {"a row of one value for two columns", 'E',
         columns() + structureEnd() + TPayload().u32(1).i32(1).rest("a").record(TRecord::Row) +
             end(),
         "the answer of access_reader_fake is damaged"},
        {"a value longer than libmdb's buffer", 'E',
         columns() + structureEnd() + row(std::string(access::MaxValueBytes + 1, 'v'), "1") + end(),
         "the answer of access_reader_fake is damaged"},
        {"a value past its row", 'E',
         columns() + structureEnd() +
             TPayload().u32(2).i32(1).rest("a").i32(9).rest("1").record(TRecord::Row) + end(),
         "the answer of access_reader_fake is damaged"},
        {"a row among the columns", 'E', columns() + row("a", "1") + structureEnd() + end(),
         "the answer of access_reader_fake is damaged"},
        {"a column after an index", 'E',
         columns() + index + column(access::KindInt, 2, "Late") + structureEnd() + end(),
         "the answer of access_reader_fake is damaged"},
        {"an index of eleven keys", 'E', elevenKeys + structureEnd() + end(),
         "the answer of access_reader_fake is damaged"},
        {"a refusal after a column", 'E',
         columns() + TPayload()
                         .u8(std::uint8_t(access::TRefusal::TableUnreadable))
                         .record(TRecord::Refused),
         "the answer of access_reader_fake is damaged"},
        {"more rows than the file holds", 'R', columns() + structureEnd(),
         "it holds more rows than a file of its size can"},
        {"bytes after the end", 'E', columns() + structureEnd() + end() + end(),
         "the answer of access_reader_fake is damaged"},
        {"a crash among the rows", 'C', columns() + structureEnd() + row("a", "1"),
         "access_reader_fake ended on signal 11 (Segmentation fault)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // 'R' repeats a row without end
        const QString file =
            fakeFile(QString::fromStdString(c.What), c.Action, listed(), c.Answer, row("a", "1"));
        TTableData data;
        data.Rows.push_back({QVariant(1)});
        QString error;
        EXPECT_FALSE(ReadAccessTableWith(m_fake, file, "stock", data, error, true));
        EXPECT_EQ(error, "The table stock of " + file +
                             " cannot be read: " + QString::fromStdString(c.Reason));
        EXPECT_TRUE(data.Columns.empty());
        EXPECT_TRUE(data.Indexes.empty());
        EXPECT_TRUE(data.Rows.empty());
        EXPECT_EQ(loggedTimes(file), 1);
    }
    // the same stand-in answering soundly
    const QString file =
        fakeFile("sound", 'E', listed(),
                 columns() + index + structureEnd() + row("Zoë", "42") +
                     TPayload().u32(2).i32(0).i32(-1).record(TRecord::Row) + end());
    TTableData data;
    QString error;
    ASSERT_TRUE(ReadAccessTableWith(m_fake, file, "stock", data, error, true))
        << error.toStdString();
    ASSERT_EQ(data.Columns.size(), 2u);
    EXPECT_EQ(data.Columns[0].Name, "Name");
    EXPECT_EQ(data.Columns[0].Type, TFieldType::ftWideString);
    EXPECT_EQ(data.Columns[0].Size, 10);
    EXPECT_EQ(data.Columns[1].Type, TFieldType::ftInteger);
    ASSERT_EQ(data.Indexes.size(), 1u);
    EXPECT_EQ(data.Indexes[0].Name, "Key");
    EXPECT_EQ(data.Indexes[0].Fields, QStringList{"Qty"});
    ASSERT_EQ(data.Rows.size(), 2u);
    EXPECT_EQ(data.Rows[0], (std::vector<QVariant>{QString::fromUtf8("Zoë"), QVariant(42LL)}));
    EXPECT_TRUE(data.Rows[1][0].isNull());
    EXPECT_TRUE(data.Rows[1][1].isNull());
    EXPECT_EQ(loggedTimes(file), 0);
    // a table the stand-in refuses soundly: refused, not logged
    const QString refused = fakeFile(
        "refused", 'E', listed(),
        TPayload().u8(std::uint8_t(access::TRefusal::TableUnreadable)).record(TRecord::Refused));
    EXPECT_FALSE(ReadAccessTableWith(m_fake, refused, "Stock", data, error, false));
    EXPECT_EQ(error, "The table Stock of " + refused + " cannot be read");
    EXPECT_EQ(loggedTimes(refused), 0);
}

// The Excel reader's answer is taken as outside input as the Access reader's is: a stand-in
// that dies, hangs, ends badly or answers records out of order, too long, out of range or in
// excess has each reading refused with the reason, once in the error log, and nothing of its
// sheet kept; the same stand-in's sound answer is read whole. The layer hands the stand-in its
// own copy of the workbook's stream, which holds the stand-in's script.
class ExcelAnswerTest : public ReaderAnswerTest {
protected:
    using TPayload = excel::TPayload;
    using TRecord = excel::TRecord;
    using TCell = excel::TCell;

    // A workbook holding, as its stream, what the stand-in is to answer and do.
    QString fakeFile(const QString& Name, char Action, const std::string& First,
                     const std::string& Second, const std::string& Last = {}) {
        const QByteArray script = fakeScript(Action, First, Second, Last);
        const QString file = m_dir.filePath(Name + ".xls");
        auto book = storage::Storage::create(file);
        book->createStream(QStringLiteral("Workbook"))
            ->write(script.constData(), static_cast<size_t>(script.size()));
        book->commit();
        return file;
    }
    static std::string opened() { return TPayload().record(TRecord::Opened); }
    static std::string sheet(std::string_view Name) {
        return TPayload().rest(Name).record(TRecord::Sheet);
    }
    static std::string listed() {
        return opened() + sheet("Stock") + TPayload().record(TRecord::SheetsEnd);
    }
    static std::string dimensions(std::uint32_t Rows, std::uint32_t Columns) {
        return TPayload().u32(Rows).u32(Columns).record(TRecord::Dimensions);
    }
    // Cells of a row, each a kind and its value.
    static TPayload& text(TPayload& Row, TCell Kind, std::string_view Text) {
        return Row.u8(std::uint8_t(Kind)).u32(std::uint32_t(Text.size())).rest(Text);
    }
    static std::string row(std::initializer_list<std::string_view> Texts) {
        TPayload row;
        row.u32(std::uint32_t(Texts.size()));
        for (std::string_view t : Texts)
            text(row, TCell::Text, t);
        return row.record(TRecord::Row);
    }
    static std::string end() { return TPayload().record(TRecord::End); }

    const QString m_fake = QStringLiteral(VANTU_EXCEL_READER_FAKE);
};

TEST_F(ExcelAnswerTest, AFaultyListOfSheetsIsRefusedWithItsReason) {
    const std::string tail = TPayload().record(TRecord::SheetsEnd);
    std::vector<TCase> cases =
        listFaults<TRecord>("excel_reader_fake", opened(), sheet("Stock"), tail);
    const std::string damaged = "the answer of excel_reader_fake is damaged";
    cases.insert(cases.end(),
                 {
                     {"an opening that says something", 'E',
                      TPayload().u8(1).record(TRecord::Opened) + tail, damaged},
                     {"a name with NUL", 'E',
                      opened() + sheet(std::string_view("St\0ck", 5)) + tail, damaged},
                     {"a name longer than a sheet's", 'E',
                      opened() + sheet(std::string(excel::MaxNameBytes + 1, 'n')) + tail, damaged},
                     {"a row among the sheets", 'E', opened() + row({"a"}) + tail, damaged},
                 });
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const QString file = fakeFile(QString::fromStdString(c.What), c.Action, c.Answer, {});
        QString error;
        bool refusedOwn = false;
        EXPECT_TRUE(ExcelSheetNamesWith(m_fake, file, error, &refusedOwn).isEmpty());
        EXPECT_EQ(error,
                  "The workbook " + file + " cannot be read: " + QString::fromStdString(c.Reason));
        EXPECT_EQ(loggedTimes(file), 1);
        EXPECT_TRUE(refusedOwn);
    }
    // sheets without end: more than a workbook of its size can list
    const QString endless = fakeFile("endless", 'R', opened(), {}, sheet("Again"));
    QString error;
    EXPECT_TRUE(ExcelSheetNamesWith(m_fake, endless, error).isEmpty());
    EXPECT_EQ(error, "The workbook " + endless +
                         " cannot be read: the answer of excel_reader_fake is damaged");
    // the program missing: nothing is started through a shell, and the workbook is not said to
    // be damaged
    const QString file = fakeFile("sound", 'E', listed(), {});
    bool refusedOwn = true;
    EXPECT_TRUE(
        ExcelSheetNamesWith(m_dir.filePath("ExcelReader"), file, error, &refusedOwn).isEmpty());
    EXPECT_EQ(error, "The workbook " + file +
                         " cannot be read: ExcelReader cannot be started (No such file or "
                         "directory)");
    EXPECT_FALSE(refusedOwn);
    // the same stand-in answering soundly, and refusing soundly
    EXPECT_EQ(ExcelSheetNamesWith(m_fake, file, error), QStringList{"Stock$"});
    const QString refused = fakeFile(
        "refused", 'E',
        TPayload().u8(std::uint8_t(excel::TRefusal::NotExcel)).record(TRecord::Refused), {});
    EXPECT_TRUE(ExcelSheetNamesWith(m_fake, refused, error, &refusedOwn).isEmpty());
    EXPECT_EQ(error, refused + " is not an Excel workbook or is damaged");
    EXPECT_EQ(loggedTimes(refused), 0);
    EXPECT_TRUE(refusedOwn);
    // a workbook a writer holds is said to be in use, and read once it is let go
    {
        const auto writer = storage::Storage::open(file, storage::Access::ReadWrite);
        EXPECT_TRUE(ExcelSheetNamesWith(m_fake, file, error, &refusedOwn).isEmpty());
        EXPECT_EQ(error,
                  "The workbook " + file + " cannot be read: The file \"" + file + "\" is in use");
        EXPECT_FALSE(refusedOwn);
    }
    EXPECT_EQ(ExcelSheetNamesWith(m_fake, file, error), QStringList{"Stock$"});
    // a file that holds no workbook stream never reaches the program
    const QString plain = writeFile(m_dir.filePath("plain.xls"), fakeScript('E', listed(), {}, {}));
    EXPECT_TRUE(ExcelSheetNamesWith(m_fake, plain, error, &refusedOwn).isEmpty());
    EXPECT_EQ(error, plain + " is not an Excel workbook or is damaged");
    EXPECT_TRUE(refusedOwn);
}

TEST_F(ExcelAnswerTest, AFaultySheetIsRefusedWithItsReasonAndNothingOfIt) {
    TPayload unknownKind;
    unknownKind.u32(1).u8(9);
    TPayload longText;
    longText.u32(1);
    text(longText, TCell::Text, std::string(excel::MaxTextBytes + 1, 't'));
    TPayload nulText;
    nulText.u32(1);
    text(nulText, TCell::Text, std::string_view("a\0b", 3));
    TPayload pastItsRow;
    pastItsRow.u32(1).u8(std::uint8_t(TCell::Text)).u32(9).rest("a");
    TPayload afterItsCells;
    afterItsCells.u32(1).u8(std::uint8_t(TCell::Null)).u8(0);
    TPayload shortDouble;
    shortDouble.u32(1).u8(std::uint8_t(TCell::Double)).u32(0);
    const TCase cases[] = {
        {"more rows than any sheet", 'E', dimensions(excel::MaxSheetRows + 1, 1) + end(),
         "the answer of excel_reader_fake is damaged"},
        {"more columns than any sheet", 'E', dimensions(1, excel::MaxSheetColumns + 1) + end(),
         "the answer of excel_reader_fake is damaged"},
        {"a row before the dimensions", 'E', row({"a"}) + dimensions(1, 1) + end(),
         "the answer of excel_reader_fake is damaged"},
        {"more cells than columns", 'E', dimensions(1, 1) + row({"a", "b"}) + end(),
         "the answer of excel_reader_fake is damaged"},
        {"a cell of an unknown kind", 'E',
         dimensions(1, 1) + unknownKind.record(TRecord::Row) + end(),
         "the answer of excel_reader_fake is damaged"},
        {"a text longer than a string of the format", 'E',
         dimensions(1, 1) + longText.record(TRecord::Row) + end(),
         "the answer of excel_reader_fake is damaged"},
        {"a text with NUL", 'E', dimensions(1, 1) + nulText.record(TRecord::Row) + end(),
         "the answer of excel_reader_fake is damaged"},
        {"a text past its row", 'E', dimensions(1, 1) + pastItsRow.record(TRecord::Row) + end(),
         "the answer of excel_reader_fake is damaged"},
        {"a number cut short", 'E', dimensions(1, 1) + shortDouble.record(TRecord::Row) + end(),
         "the answer of excel_reader_fake is damaged"},
        {"bytes after a row's cells", 'E',
         dimensions(1, 1) + afterItsCells.record(TRecord::Row) + end(),
         "the answer of excel_reader_fake is damaged"},
        {"more rows than its dimensions", 'E',
         dimensions(2, 1) + row({"Code"}) + row({"a"}) + row({"b"}) + end(),
         "the answer of excel_reader_fake is damaged"},
        {"fewer rows than its dimensions", 'E',
         dimensions(3, 1) + row({"Code"}) + row({"a"}) + end(),
         "the answer of excel_reader_fake is damaged"},
        {"a refusal after the dimensions", 'E',
         dimensions(1, 1) +
             TPayload().u8(std::uint8_t(excel::TRefusal::SheetUnreadable)).record(TRecord::Refused),
         "the answer of excel_reader_fake is damaged"},
        {"bytes after the end", 'E', dimensions(1, 1) + row({"Code"}) + end() + end(),
         "the answer of excel_reader_fake is damaged"},
        {"rows without end", 'R', dimensions(3, 1) + row({"Code"}),
         "the answer of excel_reader_fake is damaged"},
        {"a crash among the rows", 'C', dimensions(3, 1) + row({"Code"}),
         "excel_reader_fake ended on signal 11 (Segmentation fault)"},
        {"a bad end after the rows", 'Z', dimensions(1, 1) + row({"Code"}) + end(),
         "excel_reader_fake ended with status 3"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // 'R' repeats a row without end
        const QString file =
            fakeFile(QString::fromStdString(c.What), c.Action, listed(), c.Answer, row({"a"}));
        TTableData data;
        data.Rows.push_back({QVariant(1)});
        QString error;
        EXPECT_FALSE(ReadExcelSheetWith(m_fake, file, "stock$", data, error, true));
        EXPECT_EQ(error, "The sheet stock$ of " + file +
                             " cannot be read: " + QString::fromStdString(c.Reason));
        EXPECT_TRUE(data.Columns.empty());
        EXPECT_TRUE(data.Rows.empty());
        EXPECT_EQ(loggedTimes(file), 1);
    }
    TTableData data;
    QString error;
    // before the sheet is chosen, the workbook is what cannot be read
    const QString early = fakeFile("early", 'E', "not a record at all", {});
    EXPECT_FALSE(ReadExcelSheetWith(m_fake, early, "Stock$", data, error, false));
    EXPECT_EQ(error, "The workbook " + early +
                         " cannot be read: the answer of excel_reader_fake is damaged");
    EXPECT_EQ(loggedTimes(early), 1);
    // an answer larger than a workbook of its size gives: a first column of numbers, then rows
    // of one long text without end
    std::string numbers;
    for (int r = 0; r < 9; ++r) {
        TPayload cells;
        cells.u32(1).u8(std::uint8_t(TCell::Int)).i32(r);
        numbers += cells.record(TRecord::Row);
    }
    TPayload wide;
    wide.u32(1);
    text(wide, TCell::Text, std::string(excel::MaxTextBytes, 'w'));
    const QString flood =
        fakeFile("flood", 'R', listed(), dimensions(excel::MaxSheetRows, 1) + numbers,
                 wide.record(TRecord::Row));
    data.Rows.push_back({QVariant(1)});
    EXPECT_FALSE(ReadExcelSheetWith(m_fake, flood, "Stock", data, error, true));
    EXPECT_TRUE(error.startsWith("The sheet Stock of " + flood +
                                 " cannot be read: excel_reader_fake answered more than "))
        << error.toStdString();
    EXPECT_TRUE(data.Rows.empty());
}

TEST_F(ExcelAnswerTest, ASoundAnswerIsReadWhole) {
    // the first row names the columns; most of the next rows decide each column's kind, and a
    // value of another kind reads as null
    TPayload first, second, empty, spoilt;
    first.u32(3).u8(std::uint8_t(TCell::Int)).i32(42);
    text(first, TCell::Text, "y");
    text(first, TCell::Date, "2024-02-29");
    second.u32(3).u8(std::uint8_t(TCell::Double)).u64(std::bit_cast<std::uint64_t>(-1.25));
    text(second, TCell::Text, "x");
    text(second, TCell::DateTime, "1999-12-31 23:59:58");
    empty.u32(0);
    text(spoilt.u32(3), TCell::Text, "z")
        .u8(std::uint8_t(TCell::Double))
        .u64(std::bit_cast<std::uint64_t>(2.5));
    text(spoilt, TCell::Date, "2024-13-45");
    const std::string rows = row({"Qty", "Price", "When"}) + first.record(TRecord::Row) +
                             second.record(TRecord::Row) + empty.record(TRecord::Row) +
                             spoilt.record(TRecord::Row);
    const QString file = fakeFile("sound", 'E', listed(), dimensions(5, 3) + rows + end());
    TTableData data;
    QString error;
    ASSERT_TRUE(ReadExcelSheetWith(m_fake, file, "STOCK$", data, error, true))
        << error.toStdString();
    ASSERT_EQ(data.Columns.size(), 3u);
    EXPECT_EQ(typesOf(data.Columns), (QStringList{"ftFloat", "ftWideString", "ftDateTime"}));
    EXPECT_EQ(data.Columns[0].Name, "Qty");
    EXPECT_EQ(data.Columns[2].Name, "When");
    ASSERT_EQ(data.Rows.size(), 4u);
    EXPECT_EQ(data.Rows[0][0], QVariant(42.0));
    EXPECT_EQ(data.Rows[0][1], QVariant(QStringLiteral("y")));
    EXPECT_EQ(data.Rows[0][2], QVariant(QDateTime(QDate(2024, 2, 29), QTime(0, 0))));
    EXPECT_EQ(data.Rows[1][0], QVariant(-1.25));
    EXPECT_EQ(data.Rows[1][1], QVariant(QStringLiteral("x")));
    EXPECT_EQ(data.Rows[1][2], QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58))));
    for (int r : {2, 3})
        for (const QVariant& value : data.Rows[std::size_t(r)])
            EXPECT_TRUE(value.isNull()); // an empty row; values of other kinds, a date of none
    EXPECT_EQ(loggedTimes(file), 0);
    // the columns alone: the stand-in answers the first rows only
    const std::string empties = empty.record(TRecord::Row) + empty.record(TRecord::Row) +
                                empty.record(TRecord::Row) + empty.record(TRecord::Row);
    const QString head =
        fakeFile("head", 'E', listed(), dimensions(100, 3) + rows + empties + end());
    ASSERT_TRUE(ReadExcelSheetWith(m_fake, head, "Stock", data, error, false))
        << error.toStdString();
    EXPECT_EQ(typesOf(data.Columns), (QStringList{"ftFloat", "ftWideString", "ftDateTime"}));
    EXPECT_TRUE(data.Rows.empty());
    // a sheet the stand-in refuses soundly: refused, not logged; one it does not list
    const QString refused = fakeFile(
        "refused", 'E', listed(),
        TPayload().u8(std::uint8_t(excel::TRefusal::SheetUnreadable)).record(TRecord::Refused));
    EXPECT_FALSE(ReadExcelSheetWith(m_fake, refused, "Stock$", data, error, true));
    EXPECT_EQ(error, "The sheet Stock$ of " + refused + " cannot be read");
    EXPECT_EQ(loggedTimes(refused), 0);
    EXPECT_FALSE(ReadExcelSheetWith(m_fake, refused, "Other$", data, error, true));
    EXPECT_EQ(error, "The sheet Other$ is not in " + refused);
    EXPECT_TRUE(data.Columns.empty());
}

} // namespace
