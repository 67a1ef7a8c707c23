// The data-source catalogue of a database batch read from Sid (rows put there by sqlite3),
// the public variables, and the record search of the commands.
#include "DatabaseTestSupport.h"

#include "batch/BBatchCmd.h"
#include "batch/BDataModule.h"
#include "batch/BSeriesTable.h"
#include "common/zWorkDatabase.h"
#include "platform/error/EVantuError.h"

#include <QTemporaryDir>

using namespace vantu;
using namespace vantu::batch;
using namespace vantu::batch::testing;

namespace {

// Fixture with one database batch named Cat. LoadCatalogue takes no argument, so the batch it
// fills has to be found through the global CurrentBatch; each test then reads the result back from
// m_batch itself.
class Catalogue : public BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        m_batch = databaseBatch(QStringLiteral("Cat"));
        CurrentBatch = m_batch.get();
    }
    void TearDown() override {
        // The global is a plain pointer into m_batch, which lives until the fixture is destroyed.
        // Clearing it first means it never points to a deleted batch.
        CurrentBatch = nullptr;
        CloseWorkDatabase(QString::fromLatin1(WorkAliasSid));
        BatchTest::TearDown();
    }
    TDataBaseInfList& catalogue() {
        // The cast is unchecked: it holds only while databaseBatch makes a batch whose TypeObject
        // is a TBatchBDDt.
        return *static_cast<TBatchBDDt&>(*m_batch->TypeObject).Catalogue;
    }
    std::unique_ptr<TBatchDt> m_batch;
};

TEST_F(Catalogue, SourcesAreSortedAndEachHoldsItsOwnSortedNames) {
    REQUIRE_PEER("sqlite3");
    // Source keys out of name order, the rows of the two sources interleaved.
    writeSid("INSERT INTO LstSrc (CleSrc, NomSrc) VALUES (4, 'beta'), (9, 'Alpha');"
             "INSERT INTO LstTbl (CleSrc, NomTable) VALUES (4, 'zeta'), (9, 'Orders'),"
             " (4, 'Alpha'), (9, 'clients'), (4, 'Mid');"
             "INSERT INTO LstFltM (NomFiltre, CleSrc) VALUES ('Recent', 9), ('all', 4),"
             " ('Big', 9);"
             "INSERT INTO LstQry (NomQuery, CleSrc) VALUES ('q2', 4), ('Q1', 4);");
    // The second pass loads over a catalogue that is already filled. A load that appended instead
    // of starting afresh would give a count of 4.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        TBatchCmd::LoadCatalogue();
        ASSERT_EQ(2, catalogue().Count()) << "each source once, also when rebuilt";
        // Alpha comes first although its key 9 is above beta's 4, so the order is by name, not by
        // key. The references are taken anew in each pass, because a rebuild may replace the
        // items.
        const TDataBaseInf& alpha = *catalogue().Items(0);
        const TDataBaseInf& beta = *catalogue().Items(1);
        EXPECT_EQ("Alpha", alpha.Name);
        EXPECT_EQ(9, alpha.Key);
        // Sorting ignores case: by character code "Orders" would come before "clients". The table
        // named 'Alpha' belongs to key 4, so it must not turn up here under the source of the same
        // name.
        EXPECT_EQ((QStringList{"clients", "Orders"}), alpha.Tables);
        EXPECT_EQ((QStringList{"Big", "Recent"}), alpha.Filters);
        EXPECT_EQ(QStringList(), alpha.Queries);
        EXPECT_EQ("beta", beta.Name);
        EXPECT_EQ((QStringList{"Alpha", "Mid", "zeta"}), beta.Tables);
        EXPECT_EQ(QStringList{"all"}, beta.Filters);
        EXPECT_EQ((QStringList{"Q1", "q2"}), beta.Queries);
    }
    EXPECT_EQ(nullptr, dmSid) << "the data module lives for the rebuild only";
}

TEST_F(Catalogue, AMissingCatalogueTableReachesTheCaller) {
    REQUIRE_PEER("sqlite3");
    // The source row gives the load something to look up queries for when LstQry is gone.
    writeSid("DROP TABLE LstQry; INSERT INTO LstSrc (NomSrc) VALUES ('Stock');");
    EXPECT_THROW(TBatchCmd::LoadCatalogue(), EVantuError);
    // The data module has to be released on the way out of the exception too, not only after a
    // load that succeeds.
    EXPECT_EQ(nullptr, dmSid);
}

TEST_F(Catalogue, PublicVariablesOnlyWithTheRangeBound) {
    REQUIRE_PEER("sqlite3");
    // A name with a quote and a range that would read as SQL if it were pasted in.
    writeSid("INSERT INTO LstCommonField (Name, Range) VALUES ('Price', 'Public'),"
             " ('O''Neil', 'Public'), ('Secret', 'Private'), ('Odd', 'Public'' OR ''1''=''1'),"
             " ('CODE', 'Public');");
    TdmSid sid;
    // The entry already in the list shows that names are added behind what is there and only the
    // new ones are sorted: a sort of the whole list would put "kept" after "CODE".
    QStringList names{"kept"};
    sid.ListPublicVariables(names);
    EXPECT_EQ((QStringList{"kept", "CODE", "O'Neil", "Price"}), names);
    EXPECT_FALSE(sid.Connected()) << "disconnected after the listing";
}

TEST(SeekValue, FindsFromTheCurrentRowByPrefixOrWholeValue) {
    QTemporaryDir dir;
    TSeriesTable table;
    table.Create(dir.filePath("t.db"), {{"Name", TTableFieldKind::Alpha, 20}});
    // Rows 0 to 4 in this order; the numbers in the cases below refer to them.
    for (const char* name : {"Jones", "Smith", "smithy", "", "Smythe"})
        table.SetValueNoPost(table.InsertRow(table.RecordCount()), "Name", QString(name));
    struct Case {
        int From;
        bool Partial;
        const char* Text;
        bool Found;
        int At; // where the table stands after the call
    };
    // The search includes the starting row, ignores case and stops at RecordCount, here 5, when
    // nothing fits. From row 3, "sm" passes the empty name and stops at 4. From row 2, the whole
    // value "smith" does not fit "smithy", so it ends at 5. An empty whole value finds the empty
    // name in row 3.
    for (const Case& c :
         {Case{0, true, "sm", true, 1}, Case{2, true, "SM", true, 2}, Case{3, true, "sm", true, 4},
          Case{0, false, "SMITH", true, 1}, Case{0, false, "smi", false, 5},
          Case{2, false, "smith", false, 5}, Case{0, false, "smythe", true, 4},
          Case{0, false, "", true, 3}, Case{0, true, "x", false, 5}}) {
        SCOPED_TRACE(::testing::Message() << c.From << " " << c.Partial << " " << c.Text);
        table.Current = c.From;
        EXPECT_EQ(c.Found, TBatchCmd::SeekValue(table, "Name", c.Partial, c.Text));
        EXPECT_EQ(c.At, table.Current);
    }
    // Going on from the row after a match finds the next one.
    table.Current = 0;
    ASSERT_TRUE(TBatchCmd::SeekValue(table, "Name", true, "sm"));
    // Without this step the second search would stop at row 1 again, since the current row is
    // looked at first.
    ++table.Current;
    ASSERT_TRUE(TBatchCmd::SeekValue(table, "Name", true, "sm"));
    EXPECT_EQ(2, table.Current);
}

} // namespace
