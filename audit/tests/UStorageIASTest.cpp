// The audit tables of the IAS work database, read back with sqlite3.
#include "AuditTestSupport.h"

#include "audit/IAudit_It.h"
#include "audit/UStorageIAS.h"
#include "common/testing/SettingsTestLog.h"
#include "common/zWorkDatabase.h"
#include "platform/testing/Peer.h"

#include <QDir>

using namespace vantu;
using namespace vantu::audit;

namespace {

// Writes search results and reports into the work database with TStorageIAS and reads the tables
// back through sqlite3, a reader independent of the writing code. SetUp creates the tables, doc()
// makes the entries and auditRows() fetches one text per document, its columns joined with "|".
// Each save replaces what the tables held before. The five last columns hold 1 for an empty
// message list and 0 for a list with messages.
class AuditTables : public vantu::audit::testing::AuditTest {
protected:
    void SetUp() override {
        AuditTest::SetUp();
        REQUIRE_PEER("sqlite3");
        makeWorkTables();
    }

    static std::unique_ptr<TDocReport> doc(const QString& Name, const QString& Path,
                                           const QStringList& Image = {},
                                           const QStringList& Printer = {}) {
        auto d = std::make_unique<TDocReport>();
        d->FileName = Name;
        d->Path = Path;
        d->Image = Image;
        d->Printer = Printer;
        return d;
    }

    static QStringList auditRows(const AuditTables& T) {
        return T.rows("AuditReportTbl",
                      "ReportName,FileName,Path,Image,Variable,DataBase,Format,Printer");
    }
};

TEST_F(AuditTables, SearchResultsReplaceTheLastOnes) {
    // The sizes lie on both sides of a thousand: 999 is stored as 0Kb and 1000 as 1Kb.
    std::vector<TSearchResult> results{{"Big.dct", "/labels", 12345, "16/12/2026"},
                                       {"Small.dct", "/labels/sub", 999, "01/01/2026"},
                                       {"Even.dct", "/labels", 1000, ""}};
    TStorageIAS().SaveSearchResult(results);
    EXPECT_EQ(rows("SearchTbl", "FileName,PathName,Size,Modified"),
              (QStringList{"Big.dct|/labels|12Kb|16/12/2026", "Even.dct|/labels|1Kb|",
                           "Small.dct|/labels/sub|0Kb|01/01/2026"}));

    // Run after a search with rows, since only then does an empty result show that the old rows
    // are removed.
    TStorageIAS().SaveSearchResult({});
    EXPECT_TRUE(rows("SearchTbl", "FileName").isEmpty()) << "a search that found nothing";
}

TEST_F(AuditTables, WithoutSavedReportsOnlyTheCurrentOneIsListed) {
    TReport current;
    current.ReportName = QLatin1String(CurrentReportName);
    current.AddDocReport(doc("A.dct", "/labels/", {"Image (p) not found"}));
    current.AddDocReport(doc("B.dct", "/labels/"));
    TStorageIAS().SaveReports({}, current);
    EXPECT_TRUE(rows("ReportTbl", "ReportName").isEmpty());
    const QString marker = QLatin1String(CurrentReportName);
    // A.dct has a picture message, so its Image column is 0 and the other four are 1; B.dct has
    // none and gets five ones.
    EXPECT_EQ(auditRows(*this), (QStringList{marker + "|A.dct|/labels/|0|1|1|1|1",
                                             marker + "|B.dct|/labels/|1|1|1|1|1"}));
}

TEST_F(AuditTables, ReportsAndTheirDocumentsAreRewritten) {
    TReport q3;
    q3.ReportName = "Q3";
    q3.Comment = "third quarter";
    q3.AddDocReport(doc("A.dct", "/labels/", {}, {"Printer (Zebra) not found"}));
    TReport q4;
    q4.ReportName = "Q4";
    TReport current;
    current.ReportName = QLatin1String(CurrentReportName);
    {
        // The same object saves twice and is gone at the end of the block, before sqlite3 reads
        // the tables.
        TStorageIAS storage;
        storage.SaveReports({&q3, &q4}, current);
        // A second run empties the tables first.
        storage.SaveReports({&q3, &q4}, current);
    }
    EXPECT_EQ(rows("ReportTbl", "ReportName,Comment"), (QStringList{"Q3|third quarter", "Q4|"}));
    // Q4 and the current report have no documents, so one row remains; saving twice must not
    // double it.
    EXPECT_EQ(auditRows(*this), QStringList{"Q3|A.dct|/labels/|1|1|1|1|0"});
}

// The Part stops at the first duplicate row; every later row is written here.
TEST_F(AuditTables, ADocumentListedTwiceIsLoggedAndTheRestWritten) {
    TReport current;
    current.ReportName = QLatin1String(CurrentReportName);
    current.AddDocReport(doc("A.dct", "/labels/"));
    // Same report, file name and folder as the entry before, which makes it a duplicate even
    // though its messages differ.
    current.AddDocReport(doc("A.dct", "/labels/", {"Image (p) not found"}));
    current.AddDocReport(doc("C.dct", "/labels/"));
    TStorageIAS().SaveReports({}, current);
    const QString marker = QLatin1String(CurrentReportName);
    // The first of the two is kept: its Image column is 1, where the second would have written 0.
    EXPECT_EQ(auditRows(*this), (QStringList{marker + "|A.dct|/labels/|1|1|1|1|1",
                                             marker + "|C.dct|/labels/|1|1|1|1|1"}));
    const auto log = vantu::testing::errorLogEntries();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last().value("Unit"), "UStorageIAS");
    EXPECT_EQ(log.last().value("MethodName"), "SaveDocReport");
    EXPECT_EQ(log.last().value("Info"), "DB Error");
}

TEST_F(AuditTables, NoWorkDatabaseIsLogged) {
    // The database is closed before its folder is deleted, so no open connection keeps the removed
    // file in use.
    CloseWorkDatabase(QString::fromLatin1(WorkAliasIAS));
    ASSERT_TRUE(QDir(WorkDatabaseFolder(QString::fromLatin1(WorkAliasIAS))).removeRecursively());
    TReport current;
    // Saving without a database must not throw: the failure goes to the log, and the call returns.
    TStorageIAS().SaveReports({}, current);
    QStringList methods;
    for (const auto& entry : vantu::testing::errorLogEntries())
        if (entry.value("Unit") == "UStorageIAS")
            methods << entry.value("MethodName");
    // value(0) gives an empty text for an empty list, so a missing log entry fails the comparison
    // and does not crash. Setting up the storage is logged first, and the save that follows is
    // logged as well.
    EXPECT_EQ(methods.value(0), "InitStorage");
    EXPECT_TRUE(methods.contains("SaveReports"));
}

TEST(AuditSizeText, ThousandsCut) {
    // Whole thousands with the rest cut off, not units of 1024: 12345 gives 12, and 1000 already
    // gives 1.
    EXPECT_EQ(TStorageIAS::SizeText(12345), "12Kb");
    EXPECT_EQ(TStorageIAS::SizeText(999), "0Kb");
    EXPECT_EQ(TStorageIAS::SizeText(1000), "1Kb");
    EXPECT_EQ(TStorageIAS::SizeText(0), "0Kb");
}

} // namespace
