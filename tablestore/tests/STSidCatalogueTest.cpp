// The model copied into the Sid work catalogue by the manager's save, read back with SQLite's
// own shell: rows, key links, type names, no password, the tree flags, and a rebuild that fails
// half-way.

#include "CatalogueTestEnv.h"

#include "common/zWorkDatabase.h"
#include "tablestore/STListVariant.h"
#include "tablestore/STTableDef.h"
#include "vantu/shell/workdb/STInitSID.h"

#include <QDate>
#include <QFile>

using namespace vantu;
using namespace vantu::tablestore;
using namespace vantu::tablestore::testing;

namespace {

using SidCatalogue = CatalogueTest;

TEST_F(SidCatalogue, TheSavedModelGivesItsRowsLinkedByTheirKeys) {
    TModelManager manager;
    addSalesModel(manager, true);
    // A true result does not prove that the catalogue was filled: SaveModel also returns true when
    // the rebuild fails or there is no Sid database. The queries below are the proof of the copy.
    ASSERT_TRUE(manager.SaveModel());

    // One source, database and table, two fields, a filter with one criterion and an index over
    // two fields. The model holds no query or join, hence the two zeros at the end.
    EXPECT_EQ(sid("SELECT (SELECT count(*) FROM LstSrc), (SELECT count(*) FROM LstDB), "
                  "(SELECT count(*) FROM LstTbl), (SELECT count(*) FROM LstField), "
                  "(SELECT count(*) FROM LstFltM), (SELECT count(*) FROM LstFltD), "
                  "(SELECT count(*) FROM lstidxM), (SELECT count(*) FROM lstIdxD), "
                  "(SELECT count(*) FROM LstQry), (SELECT count(*) FROM LstJoinM)"),
              "1|1|1|2|1|1|1|2|0|0");
    // Every row under the keys of its parents; a table's fields under CleSP 0.
    EXPECT_EQ(sid("SELECT s.NomSrc, d.NomDB, t.NomTable, t.Type, t.NomPhys, t.Selected "
                  "FROM LstSrc s JOIN LstDB d ON d.CleSrc = s.CleSrc "
                  "JOIN LstTbl t ON t.CleDB = d.CleDB AND t.CleSrc = s.CleSrc"),
              "Sales|Main|Client|DBase|CLIENT.DBF|Y");
    // Town belongs to the index ByPlace and still reads 0, so the "Index" column does not follow
    // membership of an index. The name is quoted because INDEX is an SQL keyword.
    EXPECT_EQ(sid("SELECT f.NomChamp, f.Type, f.Taille, f.\"Index\", f.CleSP FROM LstField f "
                  "JOIN LstTbl t ON t.CleTbl = f.CleTbl ORDER BY f.CleCh"),
              "Code|Integer|4|1|0\nTown|String|30|0|0");
    // The filter row carries the keys of both its database and its source. If either were wrong,
    // the join would give no row.
    EXPECT_EQ(sid("SELECT m.NomFiltre, m.\"Default\", c.Name, c.OpGrp, c.FieldName, c.Condition, "
                  "c.Value, c.Sort FROM LstFltM m JOIN LstFltD c ON c.CleFlt = m.CleFlt "
                  "JOIN LstDB d ON d.CleDB = m.CleDB AND d.CleSrc = m.CleSrc"),
              "Paris|1|Paris_1|AND|Town|=|Paris|UP");
    // An index on two fields: one row, and a detail row per field, each "D".
    EXPECT_EQ(sid("SELECT i.NomIndex, x.NomChamp, x.Sens FROM lstidxM i "
                  "JOIN lstIdxD x ON x.CleIdx = i.CleIdx JOIN LstTbl t ON t.CleTbl = i.CleTbl "
                  "ORDER BY x.rowid"),
              "ByPlace|Town|D\nByPlace|Code|D");
    // The database row: its type as stored, the login, and no password anywhere.
    EXPECT_EQ(sid("SELECT Type, Login, MotPasse = '', Moteur IS NULL FROM LstDB"),
              "dbtADO|admin|1|1");
    // The dump holds the tables as text, so one search covers them all. Finding the data source
    // first shows that the connection string was copied, which gives the two password checks their
    // meaning.
    const QString dump = sid(".dump");
    EXPECT_TRUE(dump.contains("Data Source=/data/sales.db"));
    EXPECT_FALSE(dump.contains("T0pS3cret"));
    EXPECT_FALSE(dump.contains("Pa55word"));
    // The raw bytes are searched as well, because SQLite can leave deleted content in free pages,
    // where a dump does not show it.
    QFile file(WorkDatabaseFile(WorkAliasSid));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("T0pS3cret"));
}

TEST_F(SidCatalogue, EachSaveRefillsTheCatalogueWithKeysFromOne) {
    TModelManager manager;
    addSalesModel(manager, false);
    ASSERT_TRUE(manager.SaveModel());
    // The filter editor's working list goes with the rest.
    sid("INSERT INTO CriterList (No, Name) VALUES (1, 'left over')");
    TSrcCtxt second("Archive");
    ensureDef(manager, second);
    ASSERT_TRUE(manager.SaveModel());
    EXPECT_EQ(sid("SELECT count(*) FROM CriterList"), "0");
    // Sales already had key 1 and gets it again. Keys that ran on from the first save would give 2
    // and 3 here.
    EXPECT_EQ(sid("SELECT CleSrc, NomSrc FROM LstSrc ORDER BY CleSrc"), "1|Sales\n2|Archive");
    EXPECT_EQ(sid("SELECT CleTbl FROM LstTbl"), "1");
    // Two, not four: the rows of the first save were removed before the fields were written again.
    EXPECT_EQ(sid("SELECT count(*) FROM LstField"), "2");
}

TEST_F(SidCatalogue, TreeFlagsAreReadBackByTheKeysOfTheLastRebuild) {
    TModelManager manager;
    addSalesModel(manager, false);
    ASSERT_TRUE(manager.SaveModel());
    sid("UPDATE LstSrc SET Expanded = 'Y', Selected = 'Y'");
    // The table gets another pair than the source, "YN" against "YY", so flags taken from the
    // wrong row or swapped between the columns would show.
    sid("UPDATE LstTbl SET Expanded = 'Y', Selected = 'N'");
    manager.ReadSIDState();
    auto* sales = static_cast<TSourceDef*>(manager.Model->Sources.Definitions(0));
    EXPECT_EQ(sales->Expanded + sales->Selected, "YY");
    TTableCtxt client("Sales", "Main", "Client");
    auto* table = static_cast<TTableDef*>(manager.GetDef(client));
    EXPECT_EQ(table->Expanded + table->Selected, "YN");

    // A row that is gone reads as "N", "N".
    sid("DELETE FROM LstTbl");
    // The pointer taken before is used again below: ReadSIDState must change the definition in
    // place and reset its flags, not leave the old "YN" standing.
    manager.ReadSIDState();
    EXPECT_EQ(table->Expanded + table->Selected, "NN");
    // And the next save writes what was read.
    ASSERT_TRUE(manager.SaveModel());
    EXPECT_EQ(sid("SELECT Expanded || Selected FROM LstSrc"), "YY");
}

TEST_F(SidCatalogue, ARebuildThatFailsHalfWayKeepsThePreviousCatalogue) {
    TModelManager manager;
    addSalesModel(manager, false);
    ASSERT_TRUE(manager.SaveModel());
    // LstFltD is left out because it is dropped below, and a query on it could not give the same
    // text twice.
    const QString rows = "SELECT * FROM LstSrc; SELECT * FROM LstDB; SELECT * FROM LstTbl; "
                         "SELECT * FROM LstField; SELECT * FROM LstFltM;";
    const QString before = sid(rows);
    // The criteria's table is gone: the rebuild cannot complete.
    sid("DROP TABLE LstFltD");
    // The new field and source make the model differ from the catalogue. A rebuild kept in part
    // could show three fields or a second source; one undone as a whole shows two fields and Sales
    // alone.
    TFieldCtxt price("Sales", "Main", "Client", "Price");
    ensureDef(manager, price);
    TSrcCtxt second("Archive");
    ensureDef(manager, second);
    EXPECT_TRUE(manager.SaveModel()) << "the files are written all the same";
    EXPECT_EQ(sid("SELECT count(*) FROM LstField"), "2");
    EXPECT_EQ(sid("SELECT NomSrc FROM LstSrc"), "Sales");
    // What is left is the catalogue of the save before, row for row.
    EXPECT_EQ(sid(rows), before);
}

TEST_F(SidCatalogue, WritersCutTextsAndMendWhatDoesNotRead) {
    TSidWorkCatalogue catalogue;
    // The writers work between BeginRebuild and EndRebuild. The rows are queried after the end,
    // since the shell has its own connection and sees nothing uncommitted.
    ASSERT_TRUE(catalogue.BeginRebuild());
    TListVariant source(8);
    source.Put("Name", QString(300, u'S'));
    source.Put("DateCreation", "not a date");
    // The count says how many numbered entries make up the text: here "1" and "2", joined in that
    // order.
    source.Put("DescriptionCount", "2");
    source.Put("1", "first line");
    source.Put("2", "second line");
    source.Put("Expanded", "Yes");
    // The key returned is handed to the table and the query as their source, so the source has to
    // be inserted first.
    const std::int32_t key = catalogue.InsertSource(source);
    TListVariant table(4);
    table.Put("Name", "T");
    table.Put("TblType", "ttParadox");
    catalogue.InsertTable(table, key, 0);
    TListVariant field(4);
    field.Put("Name", "Mystery");
    field.Put("FldType", "ftUnknown");
    // Mixed case on purpose: the flag must still be stored as 1.
    field.Put("Index", "tRuE");
    catalogue.InsertField(field, 1, 0);
    TListVariant query(6);
    query.Put("Name", "Q");
    query.Put("SQLCount", "2");
    query.Put("1", "SELECT *");
    query.Put("2", "FROM T");
    query.Put("Defaut", "True");
    catalogue.InsertQuery(query, key, 0);
    catalogue.EndRebuild(true);
    ASSERT_TRUE(catalogue.LastRebuildCommitted());

    EXPECT_EQ(key, 1);
    // The 300 characters are cut to 255, the unreadable date becomes today's and "Yes" becomes
    // "Y". hex() keeps the line ends visible in a single output line: 12 and 13 bytes, each line
    // closed by CR LF, give 50 digits. SQLite writes them in capitals, hence toUpper.
    EXPECT_EQ(sid("SELECT length(NomSrc), DateCreation, Expanded, hex(Description) FROM LstSrc"),
              QStringLiteral("255|%1|Y|%2")
                  .arg(QDate::currentDate().toString(Qt::ISODate),
                       QString::fromLatin1(QByteArray("first line\r\nsecond line\r\n").toHex())
                           .toUpper()));
    EXPECT_EQ(sid("SELECT Type FROM LstTbl"), "Paradox");
    EXPECT_EQ(sid("SELECT Type, \"Index\" FROM LstField"), "Unknown|1");
    EXPECT_EQ(sid("SELECT hex(SQL), \"Default\" FROM LstQry"),
              QString::fromLatin1(QByteArray("SELECT *\r\nFROM T\r\n").toHex()).toUpper() + "|1");
}

TEST_F(SidCatalogue, AnIndexNamingAFieldTwiceStopsAtTheSecond) {
    TSidWorkCatalogue catalogue;
    ASSERT_TRUE(catalogue.BeginRebuild());
    TListVariant index(3);
    index.Put("Name", "Twice");
    // A and B are written, the second A ends the list, and C is lost although it is no duplicate.
    index.PutList("FieldNames", {"A", "B", "A", "C"});
    EXPECT_EQ(catalogue.InsertIndex(index, 7), 1);
    catalogue.EndRebuild(true);
    // The repeated name cuts the index short but does not fail the rebuild, so the rows before it
    // are kept.
    EXPECT_TRUE(catalogue.LastRebuildCommitted());
    EXPECT_EQ(sid("SELECT group_concat(NomChamp) FROM lstIdxD WHERE CleIdx = 1"), "A,B");
}

TEST_F(SidCatalogue, NoSidNoCatalogue) {
    RemoveSidDatabase();
    TModelManager manager;
    addSalesModel(manager, false);
    EXPECT_TRUE(manager.SaveModel());
    EXPECT_FALSE(QFile::exists(WorkDatabaseFile(WorkAliasSid))) << "never made by a rebuild";
    // The database is made again only after the check that the save did not create it; any
    // earlier, that check would fail.
    CreateSidDatabase();
}

} // namespace
