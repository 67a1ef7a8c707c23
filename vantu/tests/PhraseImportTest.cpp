// The program's reader of the phrase library of earlier installations: the rows the database
// layer's Access reader gives become the store's rows, and an Access file that is not a phrase
// library, or not an Access file, leaves no store behind.
#include "vantu/PhraseImport.h"
#include "common/IPhraseImport_It.h"
#include "common/zPhraseStore.h"
#include "platform/com/ComObj.h"
#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"
#include "platform/testing/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

using namespace vantu;
using tablestore::TColumnDef;
using tablestore::TFieldType;
using tablestore::TTableData;

namespace {

// Gives the whole test program one QCoreApplication: gtest calls SetUp before the first test and
// TearDown after the last, so each test runs while the object exists.
class TApplication : public ::testing::Environment {
public:
    void SetUp() override {
        // QCoreApplication keeps a reference to argc and the argv pointer, so these must outlive
        // SetUp; as locals without static they would dangle once it returns.
        static int argc = 1;
        static char name[] = "phrasebook_access_import";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QCoreApplication> m_app;
};

// Registered during static initialization, ahead of RUN_ALL_TESTS. gtest takes ownership of the
// object, so nothing here may delete it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new TApplication);

// Builds a table in memory. Cells belong to Columns by position, and nothing checks that a row is
// as wide as the column list. Each column is declared ftInteger even where the cells hold text, so
// what the tests expect rests on the QVariant in the cell.
TTableData table(const QStringList& Columns, std::vector<std::vector<QVariant>> Rows) {
    TTableData data;
    for (const QString& name : Columns)
        data.Columns.push_back(TColumnDef{name, TFieldType::ftInteger, 4, 0});
    data.Rows = std::move(Rows);
    return data;
}

// The order matters to the rows below: in the refused row {"one", 0, "A"} it is what puts "one"
// under ID_TOPIC.
const QStringList TopicColumns{"ID_TOPIC", "ID_EVEN_TOPIC", "NAME_TOPIC"};
const QStringList LineColumns{"ID_TOPIC", "ID_LINE", "TEXT", "num_in_topic"};

TEST(PhraseImportRows, ColumnsByNameInAnyCaseNumbersOfEveryKindAndNullsKept) {
    // Columns in another order and case, as an Access designer may have left them; whole
    // numbers as Long (qlonglong), Double and text.
    const TTableData topics =
        table({"name_topic", "Id_Topic", "id_even_topic"},
              {{QString("Root"), qlonglong(1), QVariant()}, {QString("Child"), 2.0, QString("1")}});
    const TTableData lines = table({"TEXT", "ID_LINE", "NUM_IN_TOPIC", "id_topic"},
                                   {{QString("Hello"), QString("Key"), qlonglong(3), qlonglong(2)},
                                    {QVariant(), QString("Empty"), QVariant(), qlonglong(2)}});
    std::vector<TPhraseTopicRow> topicRows;
    std::vector<TPhraseLineRow> lineRows;
    QString error;
    ASSERT_TRUE(PhraseRowsOf(topics, lines, topicRows, lineRows, error)) << error.toStdString();
    ASSERT_EQ(topicRows.size(), 2u);
    EXPECT_EQ(topicRows[0].Id, 1);
    EXPECT_EQ(topicRows[0].Parent, 0); // blank: at the root
    EXPECT_EQ(topicRows[0].Name, "Root");
    EXPECT_EQ(topicRows[1].Id, 2);
    // The Double 2.0 was accepted as identifier 2, and the parent given as the text "1" as the
    // number 1.
    EXPECT_EQ(topicRows[1].Parent, 1);
    ASSERT_EQ(lineRows.size(), 2u);
    EXPECT_EQ(lineRows[0].TopicId, 2);
    EXPECT_EQ(lineRows[0].Key, "Key");
    EXPECT_EQ(lineRows[0].Text.toString(), "Hello");
    EXPECT_EQ(lineRows[0].Order, 3);
    EXPECT_TRUE(lineRows[1].Text.isNull());
    // A null order becomes 0, while the null text of the same row stays null instead of turning
    // into an empty string.
    EXPECT_EQ(lineRows[1].Order, 0);
}

// Each case holds one defect and the exact message for it, naming table and column. 1e12 has no
// fraction but is far above 2147483647, and is refused in the same words as 2.5.
TEST(PhraseImportRows, MissingColumnsAndIdentifiersThatAreNoNumbersAreRefused) {
    struct Case {
        TTableData topics;
        TTableData lines;
        const char* error;
    } cases[] = {
        {table({"ID_TOPIC", "NAME_TOPIC"}, {}), table(LineColumns, {}),
         "The table TOPIC has no column ID_EVEN_TOPIC"},
        {table(TopicColumns, {}), table({"ID_TOPIC", "ID_LINE", "TEXT"}, {}),
         "The table Topic_Line has no column num_in_topic"},
        {table(TopicColumns, {{QString("one"), qlonglong(0), QString("A")}}),
         table(LineColumns, {}), "The value \"one\" of TOPIC.ID_TOPIC is not a whole number"},
        {table(TopicColumns, {}),
         table(LineColumns, {{qlonglong(1), QString("K"), QString("T"), 1e12}}),
         "The value \"1e+12\" of Topic_Line.num_in_topic is not a whole number"},
        {table(TopicColumns, {}),
         table(LineColumns, {{2.5, QString("K"), QString("T"), qlonglong(1)}}),
         "The value \"2.5\" of Topic_Line.ID_TOPIC is not a whole number"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a message or rows left by one case cannot satisfy the next.
        std::vector<TPhraseTopicRow> topicRows;
        std::vector<TPhraseLineRow> lineRows;
        QString error;
        EXPECT_FALSE(PhraseRowsOf(c.topics, c.lines, topicRows, lineRows, error)) << c.error;
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
}

// The class the program registers at its start, asked by the store as the plug-ins ask it.
class PhraseImportClass : public ::testing::Test {
protected:
    void SetUp() override { RegisterPhraseImportClass(); }
    void TearDown() override {
        // The store is closed under the name the tests open it with, before the class is revoked;
        // this also covers an open that unexpectedly succeeded.
        ClosePhraseStore(QStringLiteral("import"));
        RevokePhraseImportClass();
    }
    static QString fixture(const char* Name) {
        // The macro must expand to a plain string literal, since it is joined to "/" at compile
        // time.
        return QStringLiteral(VANTU_ACCESS_FIXTURES "/") + QLatin1String(Name);
    }
    // A new fixture object is built for each test; this member is destroyed only after TearDown
    // has closed the store.
    vantu::testing::TempHome m_home;
};

TEST_F(PhraseImportClass, AnAccessFileWithoutThePhraseTablesIsRefusedAndNoStoreIsLeft) {
    // mdbtools sees no TOPIC table in it either.
    REQUIRE_PEER("mdb-tables");
    // With -1 the tool prints one table per line, so the split below compares whole names and a
    // longer name containing TOPIC would not match.
    const auto tables = vantu::testing::runProgram(
        QStringLiteral("mdb-tables"), {QStringLiteral("-1"), fixture("V1997-test.mdb")});
    ASSERT_EQ(tables.exitCode, 0);
    EXPECT_FALSE(QString::fromUtf8(tables.out)
                     .split(QLatin1Char('\n'))
                     .contains(QStringLiteral("TOPIC"), Qt::CaseInsensitive));
    // Shows that the tool really listed the file; empty output would also pass the check above.
    EXPECT_TRUE(tables.out.contains("Table1"));

    // QFile::copy neither creates folders nor overwrites an existing file, so the folder has to be
    // there first.
    QDir().mkpath(QFileInfo(PhraseImportFile()).absolutePath());
    ASSERT_TRUE(QFile::copy(fixture("V1997-test.mdb"), PhraseImportFile()));
    try {
        OpenPhraseStore(QStringLiteral("import"));
        // Records the failure without leaving the test, so the file checks below still run.
        ADD_FAILURE() << "the import did not fail";
    } catch (const std::exception& E) {
        EXPECT_TRUE(QString::fromUtf8(E.what()).contains(
            QStringLiteral("The table TOPIC is not in %1").arg(PhraseImportFile())))
            << E.what();
    }
    EXPECT_FALSE(QFileInfo::exists(PhraseStoreFile()));
    EXPECT_TRUE(QFileInfo::exists(PhraseImportFile()));
}

TEST_F(PhraseImportClass, ADamagedFileIsRefusedWithItsReason) {
    QDir().mkpath(QFileInfo(PhraseImportFile()).absolutePath());
    QFile mdb(PhraseImportFile());
    ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
    mdb.write(QByteArray(8192, 'x'));
    // Closing flushes the buffered bytes before the reader opens the file by its path.
    mdb.close();
    ComPtr<IPhraseImport_It> reader;
    // Creation by class identifier relies on the registration in SetUp. The local pointer lets go
    // of the reader before TearDown revokes the class.
    ASSERT_EQ(
        CoCreateInstance(CLASS_PhraseImport, nullptr, IPhraseImport_It::IID, reader.putVoid()),
        S_OK);
    std::vector<TPhraseTopicRow> topics;
    std::vector<TPhraseLineRow> lines;
    QString error;
    // Called directly, the reader reports by returning false and filling error; the same file
    // opened through the store below has to throw.
    EXPECT_FALSE(reader->ReadPhraseLibrary(PhraseImportFile(), topics, lines, error));
    EXPECT_EQ(error,
              QStringLiteral("%1 is not an Access database or is damaged").arg(PhraseImportFile()));
    EXPECT_THROW(OpenPhraseStore(QStringLiteral("import")), std::exception);
    EXPECT_FALSE(QFileInfo::exists(PhraseStoreFile()));
}

} // namespace
