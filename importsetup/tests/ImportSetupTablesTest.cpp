// The jobs' mirror in the IPA work tables, read back by sqlite3, and the mediator's refresh
// that logs an export it could not finish.
#include "ImportSetupTestEnv.h"

#include "common/testing/DataLibraryEnvironment.h"
#include "common/testing/SettingsTestEnv.h"
#include "common/testing/SettingsTestLog.h"
#include "common/zErrorMg.h"
#include "importsetup/IMSDataModule.h"
#include "importsetup/IMSMediator.h"
#include "importsetup/TFJobsStorage.h"
#include "platform/ui/RecordingMessageService.h"
#include "vantu/shell/workdb/MPrintingSrvIniIPA.h"

#include <QFile>

#include <functional>

using namespace vantu;
using namespace vantu::importsetup;
using vantu::importsetup::testing::ipaRows;

namespace {

// Exports text file jobs into the IPA database and checks the tables from outside, through the
// sqlite3 program that ipaRows starts. The first tests hand TdmImsIPA lists built in memory. The
// later ones first save a job file under the isolated user's path and then construct a TMediator,
// which reads it and fills the tables. The fixture creates the database before each test and
// removes it afterwards, so numbering and counts start from nothing. Rows are compared as whole
// lists, so an extra or missing row fails as surely as a wrong one.
const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("importsetup_tests"));

class IpaTables : public ::testing::Test {
protected:
    // The members are built before this body and destroyed after the destructor's, so the database
    // is both created and removed while the isolated user is in effect.
    IpaTables() {
        RegisterJobClasses();
        CreateIPADatabase();
    }
    ~IpaTables() override { RemoveIPADatabase(); }

    // The fixed time lets the agent rows be compared exactly, and lets the delete test see that a
    // job was stamped anew.
    static std::unique_ptr<TTextFileJobs> job(const QString& Name, TJobType Type) {
        auto job = std::make_unique<TTextFileJobs>();
        job->Name = Name;
        job->JobType = Type;
        job->LastWriteTime = QStringLiteral("17/12/2026 10:00:00");
        return job;
    }
    // Appends without looking for an equal name, which the case of two fields of one name relies
    // on.
    static void addField(TTextFileJobs& Job, const QString& Name, TDataFieldType Type, int Start,
                         int Length, int Dec, const QString& Var) {
        TTextFileDataField& f = Job.VariableFields->Fields.AddField();
        f.Name = Name;
        f.DtType = Type;
        f.Start = Start;
        f.Lenght = Length;
        f.Dec = Dec;
        f.VarLink = Var;
    }

    vantu::testing::TIsolatedUser user;
    RecordingMessageService recorder;
    // Holds a reference to recorder, which must be declared above it: members are destroyed in
    // reverse order, so the recorder outlives its registration.
    ScopedMessageService scoped{recorder};
};

TEST_F(IpaTables, EachKindOfJobWritesItsRows) {
    TTxtFileJobsList jobs;
    jobs.push_back(job("Fixed one", jtFixed));
    addField(*jobs.back(), "Code", dtLongInt, 1, 6, 0, "Article");
    addField(*jobs.back(), "Price", dtFloat, 7, 8, 2, "");
    jobs.back()->TriggerDirectory = "/srv/in";
    jobs.back()->Activate = true;
    // Read back through hex(), because raw line feeds would make ipaRows split the row. Both
    // lines, the last one too, come back followed by 0d0a.
    jobs.back()->Description = QStringList({"First line", "Second"});
    // The three links are read back as document, quantity, printer, hence Code|Qty|Where in the
    // expected row.
    jobs.back()->Document->DataFieldInfo.Value = "Code";
    jobs.back()->Quantity->DataFieldInfo.Value = "Qty";
    jobs.back()->Printer->DataFieldInfo.Value = "Where";
    jobs.push_back(job("Delimited", jtDelimited));
    // The start position has no column in the delimited table: of 1, 19 and 0 only the length 19
    // and the decimals 0 come back.
    addField(*jobs.back(), "When", dtTimestamp, 1, 19, 0, "Date");
    jobs.push_back(job("Block", jtDataBlock));
    addField(*jobs.back(), "Ok", dtBool, 1, 1, 0, "Flag");
    // A job without fields still gets its text file row and its agent row, but none in the two
    // field tables.
    jobs.push_back(job("Bare", jtFixed));

    TdmImsIPA ipa;
    ipa.EmptyTables();
    ipa.ExportJobs(jobs);
    // The query has no ORDER BY, so the expected order is that of sqlite3's table scan, which here
    // matches the list. The empty columns after Fixed are LogFile, TriggerEvent and Notification.
    EXPECT_EQ(
        QStringList({"Fixed one|/srv/in|Fixed||||Code|Qty|Where|1", "Delimited||Delimited|||||||0",
                     "Block||Data Block|||||||0", "Bare||Fixed|||||||0"}),
        ipaRows("SELECT JobName, Location, FileType, LogFile, TriggerEvent, Notification, "
                "DocumentNameLnk, QuantityLnk, PrinterNameLnk, Activate FROM TextFileTbl"));
    // The agent rows are numbered in list order; the description's lines end in CR LF.
    EXPECT_EQ(QStringList({"1|Text File|Fixed one|4669727374206c696e650d0a5365636f6e640d0a|"
                           "17/12/2026 10:00:00",
                           "2|Text File|Delimited||17/12/2026 10:00:00",
                           "3|Text File|Block||17/12/2026 10:00:00",
                           "4|Text File|Bare||17/12/2026 10:00:00"}),
              ipaRows("SELECT JobNum, Agent, JobName, lower(hex(Description)), LastWriteTime "
                      "FROM PrtAgtTbl ORDER BY JobNum"));
    // SELECT * also ties the test to the column order. Price was given no variable, so its third
    // column is empty.
    EXPECT_EQ(QStringList({"Fixed one|Code|Article|LongInt|1|6|0", "Fixed one|Price||Float|7|8|2"}),
              ipaRows("SELECT * FROM TFFixedJobTbl"));
    // The data block job's field shares this table with the delimited job's.
    EXPECT_EQ(QStringList({"Delimited|When|Date|TimeStamp|19|0", "Block|Ok|Flag|Bool|1|0"}),
              ipaRows("SELECT * FROM TFDelimitedJobTbl"));

    // Emptied and written again: an empty list leaves every table empty.
    ipa.EmptyTables();
    ipa.ExportJobs({});
    for (const char* table : {"PrtAgtTbl", "TextFileTbl", "TFFixedJobTbl", "TFDelimitedJobTbl"})
        EXPECT_EQ(QStringList({"0"}),
                  ipaRows(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)))
            << table;
    // Written again after emptying, the agent rows are numbered from 1 again.
    TTxtFileJobsList one;
    one.push_back(job("Again", jtFixed));
    ipa.ExportJobs(one);
    EXPECT_EQ(QStringList({"1|Again"}), ipaRows("SELECT JobNum, JobName FROM PrtAgtTbl"));
}

// Pasted into the SQL text, the quote in this name would end the literal and the rest would run as
// a statement. Reading the name back whole shows that it was stored as data and that the table
// still exists.
TEST_F(IpaTables, AHostileNameIsStoredAsAValue) {
    TTxtFileJobsList jobs;
    jobs.push_back(job("x'); DROP TABLE TextFileTbl; --", jtFixed));
    TdmImsIPA ipa;
    ipa.ExportJobs(jobs);
    EXPECT_EQ(QStringList({"x'); DROP TABLE TextFileTbl; --"}),
              ipaRows("SELECT JobName FROM TextFileTbl"));
    EXPECT_TRUE(ipa.JobNameUsed("x'); DROP TABLE TextFileTbl; --"));
    EXPECT_FALSE(ipa.JobNameUsed("X'); DROP TABLE TextFileTbl; --")) << "compared exactly";
}

// Two jobs of one name, or two fields of one job, break a key (a job file of an earlier
// version may hold them): the refresh logs why, keeps the rows of that job written before, and
// goes on with the jobs after it, which the program's tree shows all the same.
TEST_F(IpaTables, AnExportThatFailsIsLoggedAndGoesOnWithTheNextJob) {
    // Make fills the job list. Jobs and Fields are the rows expected afterwards, as name|type and
    // job|field.
    struct Case {
        const char* Name;
        std::function<void(TTxtFileJobsList&)> Make;
        QStringList Jobs;
        QStringList Fields;
    };
    const Case cases[] = {
        {"two jobs of one name",
         [](TTxtFileJobsList& Jobs) {
             Jobs.push_back(job("Twice", jtFixed));
             // The type differs from the first job's, so Twice|Fixed in the result proves that the
             // first row was kept and not replaced.
             Jobs.push_back(job("Twice", jtDelimited));
             Jobs.push_back(job("After", jtFixed));
             // The field shows that the job after the failure is written with its fields, not just
             // its name.
             addField(*Jobs.back(), "Code", dtChar, 1, 4, 0, "");
         },
         {"Twice|Fixed", "After|Fixed"},
         {"After|Code"}},
        {"two fields of one name",
         [](TTxtFileJobsList& Jobs) {
             Jobs.push_back(job("Codes", jtFixed));
             addField(*Jobs.back(), "Code", dtChar, 1, 4, 0, "");
             addField(*Jobs.back(), "Code", dtChar, 5, 4, 0, "");
             Jobs.push_back(job("After", jtFixed));
             addField(*Jobs.back(), "Code", dtChar, 1, 4, 0, "");
         },
         {"Codes|Fixed", "After|Fixed"},
         {"Codes|Code", "After|Code"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            TTxtFileJobsList jobs;
            c.Make(jobs);
            TTxtFileJobStorage(user.filePath("TxtJb.vsf")).WriteJobs("JOBS", jobs);
        }
        // Without this, an entry logged by the previous case could satisfy the check below.
        QFile::remove(ErrorLogFileName());
        // Construction alone has to load the file and refresh the tables, so the file must be
        // written before it.
        TMediator mediator;
        // The join lists a job only if it has a row in both tables, and a doubled agent row would
        // show as a doubled job.
        EXPECT_EQ(c.Jobs,
                  ipaRows("SELECT t.JobName, t.FileType FROM TextFileTbl t JOIN PrtAgtTbl a "
                          "ON a.JobName = t.JobName ORDER BY a.JobNum"));
        EXPECT_EQ(c.Fields, ipaRows("SELECT JobName, FieldName FROM TFFixedJobTbl ORDER BY rowid"));
        bool logged = false;
        for (const auto& entry : vantu::testing::errorLogEntries())
            logged |=
                entry.value("MethodName") == "Refresh" && entry.value("Unit") == "IMSMediator";
        EXPECT_TRUE(logged);
    }
}

// The question names the job; No keeps it and still rewrites the tables, Yes deletes it from
// the list, the file and the tables.
TEST_F(IpaTables, DeletingAsksFirst) {
    {
        TTxtFileJobsList jobs;
        jobs.push_back(job("Orders", jtFixed));
        jobs.push_back(job("Labels", jtFixed));
        TTxtFileJobStorage(user.filePath("TxtJb.vsf")).WriteJobs("JOBS", jobs);
    }
    TMediator mediator;
    // The answer is queued first because DeleteJob asks its question during the call.
    recorder.queueAnswer(mrNo);
    mediator.DeleteJob("Orders");
    EXPECT_EQ(QStringList({"Confirm delete Orders"}), recorder.texts());
    EXPECT_EQ(QStringList({"Orders", "Labels"}), ipaRows("SELECT JobName FROM PrtAgtTbl"));
    EXPECT_NE(QStringLiteral("17/12/2026 10:00:00"),
              mediator.Jobs().FindJob("Orders")->LastWriteTime)
        << "stamped anew";
    recorder.queueAnswer(mrYes);
    mediator.DeleteJob("Orders");
    EXPECT_EQ(QStringList({"Labels"}), ipaRows("SELECT JobName FROM PrtAgtTbl"));
    // Read from the file into a new list, so the result does not depend on what the mediator holds
    // in memory.
    TTxtFileJobsList saved;
    TTxtFileJobStorage(user.filePath("TxtJb.vsf")).ReadJobs("JOBS", saved);
    // ASSERT leaves the test on a mismatch, so saved[0] is never read from an empty list.
    ASSERT_EQ(1u, saved.size());
    EXPECT_EQ(QStringLiteral("Labels"), saved[0]->Name);
}

} // namespace
