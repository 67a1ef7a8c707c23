// The schema of a text-file table: written byte for byte as the text driver reads it, read
// back by outside readers, loaded, checked.

#include "TablestoreTestEnv.h"

#include "platform/testing/Command.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "tablestore/STCmnASCII.h"
#include "tablestore/STFileReaders.h"

#include <QDir>
#include <QFile>

#include <functional>

using namespace vantu;
using namespace vantu::tablestore;
using vantu::tablestore::testing::TablestoreTest;

namespace {

// Exercises TCmnASCII without the dialog: options and cells are set, Save checks them, works out
// the offsets and writes the section named after the text file, and LoadSchema goes the other way.
// Most tests start from the two valid fields of stock() or from their written form kStock, then
// change one thing and compare bytes, cells or messages. Files live in the fixture's home
// directory and shown() lists the messages recorded so far, so a test that saves several times
// clears them in between.
class CmnASCIITest : public TablestoreTest {
protected:
    QString textFile(const QString& name = "Stock.txt") const { return home.filePath(name); }
    void writeSchema(const QByteArray& bytes, const QString& name = "Stock.sch") {
        QFile file(home.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Cells are given from the name onwards, because the column before it holds the row number.
    // The order is name, type, size, decimals; a shorter list leaves the remaining cells as they
    // were.
    void setRow(TCmnASCII& cmn, int row, const QStringList& cells) {
        for (int i = 0; i < cells.size(); ++i)
            cmn.SetCell(row, TCmnASCII::colName + i, cells[i]);
    }
    // The fields of the stock example: a 10-character code and a 4-digit quantity.
    void stock(TCmnASCII& cmn) {
        // The rows must exist before their cells are set; a new model has just one.
        cmn.SetFieldCount(2);
        setRow(cmn, 0, {"CODE", "CHAR", "10", ""});
        // The spaces around QTY do not appear in kStock, so saving has to trim the name. The empty
        // Dec above and the 0 here both end up as 0.
        setRow(cmn, 1, {" QTY ", "LONGINT", "4", "0"});
    }
};

// The last number on a field line is its offset in the record: CODE starts at 0 and fills 10
// characters, so QTY starts at 10. Lines end in CR LF, whatever the platform.
const QByteArray kStock = "[STOCK]\r\n"
                          "Filetype=VARYING\r\n"
                          "CHARSET=ANSIINTL\r\n"
                          "DELIMITER=\"\r\n"
                          "SEPARATOR=,\r\n"
                          "Field1=CODE,CHAR,10,0,0\r\n"
                          "Field2=QTY,LONGINT,4,0,10\r\n";

TEST_F(CmnASCIITest, StockSchemaByteForByteAndReadByOutsideReaders) {
    TCmnASCII cmn;
    stock(cmn);
    ASSERT_TRUE(cmn.Save(textFile()));
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(cmn.Cell(0, TCmnASCII::colDec), "0") << "an empty Dec becomes 0";
    const QString schema = home.filePath("Stock.sch");
    EXPECT_EQ(TCmnASCII::SchemaPath(textFile()), schema);
    EXPECT_EQ(vantu::testing::fileBytes(schema), kStock);

    REQUIRE_PEER("crudini");
    const std::string get = "crudini --get " + vantu::testing::shellQuoted(schema.toStdString());
    EXPECT_EQ(vantu::testing::runCommand(get + " STOCK Field2"), "QTY,LONGINT,4,0,10\n");
    EXPECT_EQ(vantu::testing::runCommand(get + " STOCK DELIMITER"), "\"\n");
    EXPECT_EQ(vantu::testing::runCommand(get + " STOCK"),
              "Filetype\nCHARSET\nDELIMITER\nSEPARATOR\nField1\nField2\n");
    REQUIRE_PEER("/usr/bin/python3");
    // By default configparser turns keys into lower case and treats percent signs as references;
    // both are switched off so that the keys and values printed are those in the file.
    EXPECT_EQ(vantu::tablestore::testing::runPython(
                  "import configparser,sys\n"
                  "c=configparser.ConfigParser(interpolation=None)\n"
                  "c.optionxform=str\n"
                  "c.read(sys.argv[1])\n"
                  "print(c.sections(), [k+'='+v for k,v in c['STOCK'].items()])",
                  schema),
              "['STOCK'] ['Filetype=VARYING', 'CHARSET=ANSIINTL', 'DELIMITER=\"', 'SEPARATOR=,', "
              "'Field1=CODE,CHAR,10,0,0', 'Field2=QTY,LONGINT,4,0,10']\n");
}

TEST_F(CmnASCIITest, OffsetsAddTheSizesBefore) {
    TCmnASCII cmn;
    cmn.Fixed = true;
    cmn.Ansi = false;
    cmn.SetFieldCount(3);
    // Offsets are running sums of the sizes: 0, then 10, then 10 + 4 = 14. The 2 decimals of B are
    // part of its 4 characters and add nothing.
    setRow(cmn, 0, {"A", "char", "10", "0"});
    setRow(cmn, 1, {"B", "Number", "4", "2"});
    setRow(cmn, 2, {"C", "DATE", "8", ""});
    ASSERT_TRUE(cmn.Save(textFile("orders.dat")));
    EXPECT_EQ(cmn.FieldLines().Texts(),
              (QStringList{"A,char,10,0,0", "B,Number,4,2,10", "C,DATE,8,0,14"}))
        << "a type typed in lower case is written as typed";
    const QByteArray bytes = vantu::testing::fileBytes(home.filePath("orders.sch"));
    // The section is the file's base name in capitals. A fixed schema still gets its delimiter and
    // separator lines, with the default values.
    EXPECT_TRUE(bytes.startsWith("[ORDERS]\r\nFiletype=FIXED\r\nCHARSET=ASCII\r\n"
                                 "DELIMITER=\"\r\nSEPARATOR=,\r\n"))
        << bytes.toStdString();
}

TEST_F(CmnASCIITest, SaveReplacesItsSectionAndKeepsTheOthers) {
    // The old STOCK section has the same field keys with other values, so anything merged instead
    // of replaced would show up in the bytes.
    writeSchema(
        "[OTHER]\r\nFiletype=FIXED\r\n[STOCK]\r\nFiletype=FIXED\r\nField1=OLD,CHAR,1,0,0\r\n"
        "Field2=GONE,CHAR,1,0,1\r\n");
    TCmnASCII cmn;
    stock(cmn);
    ASSERT_TRUE(cmn.Save(textFile()));
    EXPECT_EQ(vantu::testing::fileBytes(home.filePath("Stock.sch")),
              "[OTHER]\r\nFiletype=FIXED\r\n\r\n" + kStock)
        << "the section goes to the end, after an empty line";
}

TEST_F(CmnASCIITest, LoadReadsTheSchemaAndStopsAtTheFirstMissingField) {
    // Field2 is left out on purpose: reading counts up from Field1 and ends at the gap, so Field3
    // is not loaded even though it is present.
    writeSchema("[STOCK]\r\nFiletype=VARYING\r\nCHARSET=ASCII\r\nDELIMITER='\r\nSEPARATOR=;\r\n"
                "Field1=CODE,CHAR,10,0,0\r\nField3=QTY,LONGINT,4,0,10\r\n");
    TCmnASCII cmn;
    cmn.LoadSchema(textFile());
    EXPECT_FALSE(cmn.Fixed);
    EXPECT_FALSE(cmn.Ansi);
    EXPECT_EQ(cmn.Delimiter, "'");
    EXPECT_EQ(cmn.Separator, ";");
    ASSERT_EQ(cmn.FieldCount(), 1);
    EXPECT_EQ(cmn.Cell(0, TCmnASCII::colName), "CODE");
    EXPECT_EQ(cmn.Cell(0, TCmnASCII::colSize), "10");
    // Column 0 is computed from the row: the number counted from 1, right-aligned in six
    // characters.
    EXPECT_EQ(cmn.data(cmn.index(0, TCmnASCII::colField)).toString(), "     1");

    // A fixed-width schema keeps the defaults of the separator and the delimiter.
    writeSchema("[STOCK]\r\nFiletype=FIXED\r\nDELIMITER=|\r\nSEPARATOR=|\r\n"
                "Field1=CODE,CHAR,10,0,0\r\n");
    // The same object is loaded again, so the quote and semicolon of the first schema must give
    // way to the defaults, not linger. The file has no CHARSET line, which reads as ANSI.
    cmn.LoadSchema(textFile());
    EXPECT_TRUE(cmn.Fixed);
    EXPECT_TRUE(cmn.Ansi);
    EXPECT_EQ(cmn.Separator, ",");
    EXPECT_EQ(cmn.Delimiter, "\"");

    // No schema: the defaults, one empty field.
    cmn.SetFieldCount(5);
    // The five rows set just before have to shrink to one. A missing schema is a normal start and
    // shows no message.
    cmn.LoadSchema(textFile("none.txt"));
    EXPECT_FALSE(cmn.Fixed);
    EXPECT_EQ(cmn.FieldCount(), 1);
    EXPECT_EQ(cmn.Cell(0, TCmnASCII::colName), "");
    EXPECT_TRUE(shown().isEmpty());
}

// A schema written in capitals beside its table ("STOCK.SCH" beside "STOCK.TXT", as a system that
// ignores letter case wrote them) is the one the dialog loads and saves, and the one the text
// reader then reads: no second schema "STOCK.sch" appears beside it. The dialog used to open the
// table with one empty field and to write a second schema, which the reader took from then on.
TEST_F(CmnASCIITest, ASchemaInCapitalsIsTheOneLoadedSavedAndRead) {
    writeSchema(kStock, "STOCK.SCH");
    vantu::testing::writeFile(textFile("STOCK.TXT"), "\"A-1\",12\r\n");
    // The base name matches but the extension differs in case from the usual .sch, and the
    // existing file wins over a new name.
    EXPECT_EQ(TCmnASCII::SchemaPath(textFile("STOCK.TXT")), home.filePath("STOCK.SCH"));
    TCmnASCII cmn;
    cmn.LoadSchema(textFile("STOCK.TXT"));
    ASSERT_EQ(cmn.FieldCount(), 2);
    EXPECT_EQ(cmn.Cell(0, TCmnASCII::colName), "CODE");
    EXPECT_EQ(cmn.Cell(1, TCmnASCII::colName), "QTY");
    // The new name tells the schemas apart: the reader can answer COUNT at the end only if it used
    // the file saved here.
    cmn.SetCell(1, TCmnASCII::colName, "COUNT");
    ASSERT_TRUE(cmn.Save(textFile("STOCK.TXT"))) << shown().join('\n').toStdString();
    // Name filters ignore case unless told otherwise, so this pattern would list a second schema
    // in small letters as well.
    EXPECT_EQ(QDir(home.path()).entryList({"*.sch"}, QDir::Files), QStringList{"STOCK.SCH"});
    EXPECT_TRUE(vantu::testing::fileBytes(home.filePath("STOCK.SCH"))
                    .contains("Field2=COUNT,LONGINT,4,0,10\r\n"));
    TTableData table;
    QString error;
    // The reader is given only the path of the text file and has to find the schema by itself.
    ASSERT_TRUE(ReadTextFile(textFile("STOCK.TXT"), table, error)) << error.toStdString();
    ASSERT_EQ(table.Columns.size(), 2u);
    EXPECT_EQ(table.Columns[1].Name, "COUNT");
}

// The words of a schema are read in any letter case, as the text driver reads them: a fixed
// schema in lower case opens as fixed, and OK writes it back as FIXED (crudini reads it).
TEST_F(CmnASCIITest, TheSchemasWordsAreReadInAnyCase) {
    // Each row holds the words as found in the file, the two flags they must load as, and the
    // words a save must write. Type and character set are varied separately, so neither flag can
    // be taken from the other.
    const struct {
        const char* Filetype;
        const char* Charset;
        bool Fixed;
        bool Ansi;
        const char* SavedFiletype;
        const char* SavedCharset;
    } cases[] = {
        {"fixed", "ansiintl", true, true, "FIXED", "ANSIINTL"},
        {"Fixed", "ascii", true, false, "FIXED", "ASCII"},
        {"varying", "AnsiIntl", false, true, "VARYING", "ANSIINTL"},
        {"FIXED", "ANSIINTL", true, true, "FIXED", "ANSIINTL"},
    };
    REQUIRE_PEER("crudini");
    const std::string get =
        "crudini --get " + vantu::testing::shellQuoted(home.filePath("Stock.sch").toStdString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Filetype);
        // There is no DELIMITER or SEPARATOR line, yet the varying row must save too: keys that
        // are absent leave the defaults in place, and those pass the check.
        writeSchema(QByteArray("[STOCK]\r\nFiletype=") + c.Filetype + "\r\nCHARSET=" + c.Charset +
                    "\r\nField1=CODE,CHAR,10,0,0\r\n");
        TCmnASCII cmn;
        cmn.LoadSchema(textFile());
        EXPECT_EQ(cmn.Fixed, c.Fixed);
        EXPECT_EQ(cmn.Ansi, c.Ansi);
        ASSERT_TRUE(cmn.Save(textFile())) << shown().join('\n').toStdString();
        EXPECT_EQ(vantu::testing::runCommand(get + " STOCK Filetype"),
                  std::string(c.SavedFiletype) + "\n");
        EXPECT_EQ(vantu::testing::runCommand(get + " STOCK CHARSET"),
                  std::string(c.SavedCharset) + "\n");
    }
}

TEST_F(CmnASCIITest, ASchemaOfMoreThanAHundredFieldsLosesNone) {
    QByteArray bytes = "[STOCK]\r\nFiletype=FIXED\r\n";
    // Every field is one character wide, so field i starts at i - 1.
    for (int i = 1; i <= 120; ++i)
        bytes += "Field" + QByteArray::number(i) + "=F" + QByteArray::number(i) + ",CHAR,1,0," +
                 QByteArray::number(i - 1) + "\r\n";
    writeSchema(bytes);
    TCmnASCII cmn;
    cmn.LoadSchema(textFile());
    EXPECT_EQ(cmn.FieldCount(), 120);
    // The usual ceiling is 100 fields, but it rises to the number loaded; otherwise a larger
    // schema would lose its tail on the next save.
    EXPECT_EQ(cmn.FieldCountMax(), 120);
    ASSERT_TRUE(cmn.Save(textFile()));
    EXPECT_EQ(cmn.FieldLines().Count(), 120);
    // Index 119 is the 120th field, and 119 fields of size 1 lie before it.
    EXPECT_EQ(cmn.FieldLines().Strings(119), "F120,CHAR,1,0,119");
}

TEST_F(CmnASCIITest, FieldCountAddsNumberedEmptyRowsAndDropsTheLast) {
    TCmnASCII cmn;
    stock(cmn);
    cmn.SetFieldCount(4);
    EXPECT_EQ(cmn.rowCount(), 4);
    EXPECT_EQ(cmn.data(cmn.index(3, 0)).toString(), "     4");
    EXPECT_EQ(cmn.Cell(2, TCmnASCII::colName), "");
    // Shrinking drops rows from the end. Growing again must not bring QTY back, which the check
    // after the next call shows.
    cmn.SetFieldCount(1);
    EXPECT_EQ(cmn.Cell(0, TCmnASCII::colName), "CODE");
    cmn.SetFieldCount(2);
    EXPECT_EQ(cmn.Cell(1, TCmnASCII::colName), "") << "a dropped row comes back empty";
    // Counts out of range are pulled to the nearest limit and not refused: 0 becomes 1, and 1000
    // becomes 100.
    cmn.SetFieldCount(0);
    EXPECT_EQ(cmn.FieldCount(), 1);
    cmn.SetFieldCount(1000);
    EXPECT_EQ(cmn.FieldCount(), 100);
}

TEST_F(CmnASCIITest, EachProblemIsShownAndPlaced) {
    const QString name31(31, 'n');
    // Each case spoils one thing in the valid stock fields, so the message can have only one
    // cause. Messages count fields from 1 while Row counts from 0, and Row and Column are -1 when
    // the problem is not in a cell. A comma in a name is refused because commas part the values of
    // a field line: A,B would push CHAR into the place of the size.
    const struct {
        std::function<void(TCmnASCII&)> change;
        QString message;
        TSchemaProblem::TPlace place;
        int row;
        int column;
    } cases[] = {
        {[](TCmnASCII& c) { c.Delimiter.clear(); }, "Delimiter missing",
         TSchemaProblem::spDelimiter, -1, -1},
        {[](TCmnASCII& c) { c.Separator.clear(); }, "Separator missing",
         TSchemaProblem::spSeparator, -1, -1},
        {[](TCmnASCII& c) { c.SetCell(1, TCmnASCII::colName, "  "); }, "Field name missing N° 2",
         TSchemaProblem::spCell, 1, TCmnASCII::colName},
        {[](TCmnASCII& c) { c.SetCell(0, TCmnASCII::colName, "A,B"); },
         "This character can not be included in the name,", TSchemaProblem::spCell, 0,
         TCmnASCII::colName},
        {[](TCmnASCII& c) { c.SetCell(0, TCmnASCII::colType, ""); }, "Type missing N° 1",
         TSchemaProblem::spCell, 0, TCmnASCII::colType},
        {[](TCmnASCII& c) { c.SetCell(1, TCmnASCII::colType, "TEXT"); }, "Invalid Type N° 2",
         TSchemaProblem::spCell, 1, TCmnASCII::colType},
        {[](TCmnASCII& c) { c.SetCell(0, TCmnASCII::colSize, ""); }, "Size missing N° 1",
         TSchemaProblem::spCell, 0, TCmnASCII::colSize},
        {[](TCmnASCII& c) { c.SetCell(1, TCmnASCII::colSize, "0"); }, "Invalid size N° 2",
         TSchemaProblem::spCell, 1, TCmnASCII::colSize},
        {[](TCmnASCII& c) { c.SetCell(1, TCmnASCII::colSize, "256"); }, "Invalid size N° 2",
         TSchemaProblem::spCell, 1, TCmnASCII::colSize},
        {[](TCmnASCII& c) { c.SetCell(0, TCmnASCII::colSize, "ten"); }, "Invalid size N° 1",
         TSchemaProblem::spCell, 0, TCmnASCII::colSize},
        {[](TCmnASCII& c) { c.SetCell(0, TCmnASCII::colDec, "16"); },
         "Invalid number of decimals N° 1", TSchemaProblem::spCell, 0, TCmnASCII::colDec},
        {[](TCmnASCII& c) { c.SetCell(1, TCmnASCII::colDec, "-1"); },
         "Invalid number of decimals N° 2", TSchemaProblem::spCell, 1, TCmnASCII::colDec},
    };
    for (const auto& c : cases) {
        // Records from the case before would otherwise break the comparison with a single message.
        messages.clear();
        TCmnASCII cmn;
        stock(cmn);
        c.change(cmn);
        // Save runs the check itself and answers false before it touches the disk, which is why no
        // schema exists after any of the cases.
        EXPECT_FALSE(cmn.Save(textFile())) << c.message.toStdString();
        EXPECT_EQ(shown(), QStringList{c.message});
        ASSERT_EQ(messages.records().size(), 1u);
        EXPECT_EQ(messages.records()[0].type, mtError);
        EXPECT_EQ(cmn.LastProblem.Place, c.place) << c.message.toStdString();
        EXPECT_EQ(cmn.LastProblem.Row, c.row) << c.message.toStdString();
        EXPECT_EQ(cmn.LastProblem.Column, c.column) << c.message.toStdString();
        EXPECT_FALSE(QFile::exists(home.filePath("Stock.sch")));
    }

    // A fixed-width schema needs neither separator nor delimiter; a name longer than 30
    // characters can only come from a file.
    TCmnASCII fixed;
    // The two cleared values are the very ones refused in the first two cases; Fixed is the only
    // difference.
    stock(fixed);
    fixed.Fixed = true;
    fixed.Separator.clear();
    fixed.Delimiter.clear();
    EXPECT_TRUE(fixed.Validate());
    // SetCell would cut the name to thirty characters, whereas LoadSchema keeps all 31, so the
    // check has to catch it.
    writeSchema("[STOCK]\r\nFiletype=FIXED\r\nField1=" + name31.toLatin1() + ",CHAR,1,0,0\r\n");
    messages.clear();
    TCmnASCII loaded;
    loaded.LoadSchema(textFile());
    EXPECT_FALSE(loaded.Validate());
    EXPECT_EQ(shown(), QStringList{"Field name length > 30"});
}

TEST_F(CmnASCIITest, ANameIsHeldToThirtyCharacters) {
    TCmnASCII cmn;
    // Exactly thirty characters is still within the limit and passes in silence.
    cmn.SetCell(0, TCmnASCII::colName, QString(30, 'a'));
    EXPECT_TRUE(shown().isEmpty());
    // Too long a name is cut, not rejected: the cell holds thirty of the new letters and none of
    // the old. The message is information, unlike the errors of a failed check.
    cmn.SetCell(0, TCmnASCII::colName, QString(31, 'b'));
    EXPECT_EQ(shown(), QStringList{"Maxi number of characters is reached"});
    EXPECT_EQ(messages.records()[0].type, mtInformation);
    EXPECT_EQ(cmn.Cell(0, TCmnASCII::colName), QString(30, 'b'));
}

TEST_F(CmnASCIITest, AFailedWriteKeepsTheOldSchemaAndAnswersFalse) {
    // The old schema has known bytes, so any damage to it by the failed save shows in the last
    // comparison.
    writeSchema(kStock);
    TCmnASCII cmn;
    stock(cmn);
    // Fifty field lines make the new schema far larger than the limit of 100, so the write must
    // break off partway. The fields themselves are valid, which leaves the write as the only thing
    // that can fail.
    cmn.SetFieldCount(50);
    for (int row = 2; row < 50; ++row)
        setRow(cmn, row, {"FIELD" + QString::number(row), "CHAR", "10", "0"});
    {
        // The limit lasts for this block only, so the checks after it run under normal conditions.
        vantu::testing::TFileSizeLimit limit(100);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(cmn.Save(textFile()));
    }
    EXPECT_EQ(shown(), QStringList{"Saving error"});
    // The old bytes survive only if the new schema is completed elsewhere before it takes the old
    // one's place; writing straight over Stock.sch would leave a cut file.
    EXPECT_EQ(vantu::testing::fileBytes(home.filePath("Stock.sch")), kStock);
}

} // namespace
