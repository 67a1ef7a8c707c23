// The catalogue of variables in the work database Sid, read back by SQLite's own shell.
#include "DataTestSupport.h"
#include "FieldSamples.h"

#include "common/zWorkDatabase.h"
#include "data/DFieldInputStandard.h"
#include "data/DFieldRecord.h"
#include "data/DStorageRecord.h"
#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"
#include "vantu/shell/workdb/STInitSID.h"

#include <QCoreApplication>

#include <memory>

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

namespace {

// Checks what TStorageRecord puts into the Sid tables by querying the database file from a
// separate sqlite3 process, so the expected rows do not depend on the library's own readers. One
// QCoreApplication serves the whole test run, while the fixture creates the database before each
// test and removes it afterwards. A test fills a field list, passes it to refresh(), then compares
// the text from rows(). Failed writes are observed through the error log, since refresh() reports
// nothing itself.
class SqlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // QCoreApplication keeps referring to argc and argv for as long as it lives, so these must
        // outlast SetUp and are static.
        static int argc = 1;
        static char name[] = "data_tests";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            m_app = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QCoreApplication> m_app;
};
// Registration has to happen before the tests start, hence the initialiser of a namespace-scope
// variable. GoogleTest owns the environment and deletes it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new SqlEnvironment);

class DStorageRecordTest : public TDataTest {
protected:
    void SetUp() override {
        TDataTest::SetUp();
        CreateSidDatabase();
    }
    void TearDown() override {
        RemoveSidDatabase();
        TDataTest::TearDown();
    }
    // The rows of a table as SQLite's shell prints them, "|" between the columns.
    QString rows(const QString& Sql) {
        const auto run =
            vantu::testing::runProgram("sqlite3", {"-batch", WorkDatabaseFile(WorkAliasSid), Sql});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Trimming drops the shell's final line feed, so expected texts end without one; blanks at
        // either end of the whole output would go too.
        return QString::fromUtf8(run.out).trimmed();
    }
    void refresh(const TListField& Fields) {
        TStorageRecord storage;
        storage.ClearTable();
        storage.WriteList(Fields);
    }

    TOwnedFields m_fields;
};

} // namespace

TEST_F(DStorageRecordTest, OneCommonRowAndOneRowOfItsKindPerField) {
    addSampleFields(m_fields, true);
    auto standard = std::make_unique<TFieldInputStandard>();
    standard->Name = "Limits";
    standard->Range = rPublic;
    standard->LimitValidation = tlValueLimit;
    standard->IsMinValue = true;
    standard->MinValue = "B";
    standard->MaxValue = "Y"; // not checked: no column
    standard->CaractType = tfistdAll;
    m_fields.Add(standard.release());
    auto query = std::make_unique<TFieldRecord>();
    query->Name = "Price";
    query->Ctxt = {"SourceName=Sales", "QueryName=Q1", "FieldName=Price"};
    m_fields.Add(query.release());
    refresh(m_fields);
    EXPECT_TRUE(errorLogEntries().isEmpty());

    REQUIRE_PEER("sqlite3");
    EXPECT_EQ(rows("SELECT Name, Type, Range, Prompt, DefaultValue, Prefix, Suffix, NulAuthorized,"
                   " EmptyAuthorized, NewDocument, Description FROM LstCommonField"
                   " WHERE Name IN ('Standard', 'Limits') ORDER BY Name"),
              QString::fromUtf8("Limits|Standard|Public|||||0|0|N|No\n"
                                "Standard|Standard|Private|Standard \xe2\x82\xac?|default of "
                                "Standard|<| >|1|0|N|Yes"));
    EXPECT_EQ(rows("SELECT count(*) FROM LstCommonField"), "9");
    EXPECT_EQ(rows("SELECT Name, CharType, MinValue, MaxValue, NbrMinChar, NbrMaxChar,"
                   " KeepLastValue, SpaceDeletion FROM LstStandardField ORDER BY Name"),
              "Limits||B||||0|\n"
              "Standard|Alphabetic|||2||1|Right");
    // The shell prints NULL and an empty string alike, so the database itself is asked whether the
    // unchecked maximum was left NULL.
    EXPECT_EQ(rows("SELECT Name, MaxValue IS NULL FROM LstStandardField WHERE Name = 'Limits'"),
              "Limits|1");
    // Each list line is stored with a CR LF after it, shown here as "/": "Red", an empty line and
    // "Dark blue" give "Red//Dark blue/".
    EXPECT_EQ(rows("SELECT Name, replace(StringList, char(13, 10), '/') FROM LstValueListField"),
              "Choice|Red//Dark blue/");
    // Selecting * also pins the number and order of the columns.
    EXPECT_EQ(rows("SELECT * FROM LstCustomField"), "Masked|!99/99/0000;1;_|#|0");
    EXPECT_EQ(rows("SELECT Name, Format, IncType, IncValue, Increment FROM LstTimeField"),
              "Clock|[hh][\":\"][nn]|Minute|-15.0|1");
    EXPECT_EQ(rows("SELECT Name, Format, IncType, IncValue, Increment FROM LstDateField"),
              "Day|[dd][\"']\"][mmmm];German|Month|3.0|1");
    // The context entries are joined into one path: Sales, Q1 and Price become \\Sales\Q1\Price,
    // and the source name is repeated in its own column.
    EXPECT_EQ(rows("SELECT * FROM LstRecordField ORDER BY Name"),
              "Price|\\\\Sales\\Q1\\Price|Sales\n"
              "Record|\\\\Sales\\Orders\\Price|Sales");
    EXPECT_EQ(rows("SELECT Name, replace(StringList, char(13, 10), '/') FROM LstCalculatedField"),
              "Total|{ result := Qty * 2; }/// note/");

    // A refresh starts from empty tables.
    TOwnedFields one;
    addSampleFields(one, false);
    // Later fields move up after each removal, so index 1 is always the next to go and only
    // "Standard" stays. Each field is freed while the list can still return its pointer.
    while (one.Count() > 1) {
        delete one.GetField(1);
        one.Delete(1);
    }
    refresh(one);
    EXPECT_EQ(rows("SELECT Name, Description FROM LstCommonField"), "Standard|No");
    // The remaining list has no record field, so zero rows here shows that the tables of the kinds
    // are cleared as well as the common one.
    EXPECT_EQ(rows("SELECT count(*) FROM LstRecordField"), "0");
}

TEST_F(DStorageRecordTest, ANameTwiceFailsItsRowAlone) {
    addSampleFields(m_fields, false);
    auto twice = std::make_unique<TFieldInputStandard>();
    // "Choice" is already the name of the sample value list.
    twice->Name = "Choice";
    m_fields.Add(twice.release());
    refresh(m_fields);
    const auto log = errorLogEntries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0]["Unit"], "DStorageRecord");
    EXPECT_EQ(log[0]["ClassName"], "TStorageRecord");
    EXPECT_EQ(log[0]["MethodName"], "WriteCommonField");
    EXPECT_EQ(log[0]["Info"], "DB Error");
    REQUIRE_PEER("sqlite3");
    EXPECT_EQ(rows("SELECT count(*) FROM LstCommonField"), "7");
    // The sample "Standard" and the second "Choice": the row of the kind is written even though
    // its common row was refused.
    EXPECT_EQ(rows("SELECT count(*) FROM LstStandardField"), "2");
}

TEST_F(DStorageRecordTest, WithoutTheTablesEveryStepIsLogged) {
    // TearDown removes the database again, so the removal must cope with one that is already gone.
    RemoveSidDatabase();
    addSampleFields(m_fields, false);
    refresh(m_fields);
    const auto log = errorLogEntries();
    // Only the first two entries and their order are fixed; writing the fields may log more after
    // them.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0]["MethodName"], "InitStorage");
    EXPECT_EQ(log[0]["Info"], "Error loading Tables");
    EXPECT_EQ(log[1]["MethodName"], "ClearTable");
    EXPECT_EQ(log[1]["Info"], "Error loading or erasing Tables");
}
