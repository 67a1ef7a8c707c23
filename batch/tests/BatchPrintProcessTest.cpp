// The print of a batch through a document printing session that writes down what it is asked:
// quantities by batch and by line, data sessions in strict and grouped order, both directions,
// the progress window, the rows left out and the batches that cannot print.
#include "BatchTestSupport.h"

#include "batch/BBatchPrintProcess.h"
#include "batch/BDocReader.h"
#include "platform/datetime/DateTime.h"

#include "common/IniFileInterface.h"
#include "common/testing/SettingsTestLog.h"
#include "data/IIniFile_It.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace vantu;
using namespace vantu::batch;
using namespace vantu::batch::testing;
using vantu::testing::writeFile;

namespace {

// Each test builds a batch in memory, saves it with its series table into the batch folder, runs a
// TBatchPrintProcess on it and compares what was recorded: prints, calls and progress steps in
// callLog(), spoken texts in m_messages. The process takes its options from the batch object but
// reads the rows from the saved table, so save comes before print, while options may still be
// changed after it. The call log and the messages gather across runs, so a test that loops over
// cases clears what it compares before the next one.
class BatchPrint : public BatchTest {
protected:
    // The label files must exist on disk, because a row whose document is not found is left out of
    // the print.
    void SetUp() override {
        BatchTest::SetUp();
        for (const char* name : {"A.dct", "B.dct"})
            writeFile(home(name), "a label");
    }
    // Prints the batch of the batch folder; whether it ran.
    bool print(TBatchDt& Batch) {
        // A new process for each call, so nothing carries over from an earlier print except what
        // Run leaves in Batch itself, such as LastPrint.
        TBatchPrintProcess process(Batch, batches(), &m_holder);
        return process.Run();
    }
    // The calls of the data sessions and documents, in order.
    static QStringList sessionCalls() {
        // Calls outside these four kinds, such as OpenDocument and SetPrinterPort, are dropped, so
        // a test of session order does not depend on them. The order of the kept calls is
        // unchanged.
        QStringList calls;
        for (const QString& call : callLog().Calls)
            if (call.startsWith("BeginDataSession") || call.startsWith("EndDataSession") ||
                call.startsWith("SmartPrint") || call.startsWith("SetActiveDocument"))
                calls << call;
        return calls;
    }
    // A database batch whose rows print the documents Documents, quantity 1, "Code" the
    // row's number.
    std::unique_ptr<TBatchDt> rowsOf(const QStringList& Documents) {
        // The number in "Code" starts at 1, so a print with Code=3 came from Documents[2]. This is
        // how tests tell apart rows that share a document.
        auto batch = databaseBatch("Rows");
        QList<TRow> rows;
        for (qsizetype i = 0; i < Documents.size(); ++i)
            rows.append({true, 1, {QString::number(i + 1)}, home(Documents[i])});
        // The table is on disk before the caller gets the batch. Options the caller sets
        // afterwards, such as GroupDoc, live in the object only, and the print still follows them.
        save(*batch, {"Code"}, rows);
        return batch;
    }

    // A member, not a local, so it lasts through the whole test body, including tests that create
    // several processes themselves.
    ScopedRecordingClasses m_classes;
};

TEST_F(BatchPrint, ByBatchRepeatsTheSeriesAndByLineMultipliesEachRow) {
    struct Case {
        const char* Name;
        bool ByLine;
        QStringList Prints;
    };
    // With three passes over the quantities 2 and 5, by batch gives the pair x2, x5 three times.
    // By line gives one pass with 2 * 3 = 6 and 5 * 3 = 15.
    const Case cases[] = {
        {"by batch",
         false,
         {"A.dct x2 Code=R1", "A.dct x5 Code=R2", "A.dct x2 Code=R1", "A.dct x5 Code=R2",
          "A.dct x2 Code=R1", "A.dct x5 Code=R2"}},
        {"by line", true, {"A.dct x6 Code=R1", "A.dct x15 Code=R2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        callLog().reset();
        auto batch = documentBatch("Series", home("A.dct"));
        batch->PrinterSetup->SerieCount = 3;
        batch->PrinterSetup->DocExitMode = c.ByLine;
        // The unmarked row stands between the two marked ones with a quantity of its own, so
        // printing it by mistake would show up as an R9 entry.
        save(*batch, {"Code"}, {{true, 2, {"R1"}}, {false, 9, {"R9"}}, {true, 5, {"R2"}}});
        ASSERT_TRUE(print(*batch));
        EXPECT_EQ(c.Prints, callLog().Prints);
    }
}

// A session begins for each row, but ends only when the next row has another document or the rows
// are over. Rows 1 and 2 share A.dct, so two begins are followed by one end.
TEST_F(BatchPrint, StrictOrderBeginsASessionForEveryRowAndEndsItAtEachChangeOfDocument) {
    auto batch = rowsOf({"A.dct", "A.dct", "B.dct", "A.dct"});
    batch->GroupDoc = false;
    ASSERT_TRUE(print(*batch));
    // The number after BeginDataSession is the document's place in the order of opening: A.dct is
    // 0 and B.dct is 1. A.dct keeps 0 when row 4 comes back to it.
    EXPECT_EQ((QStringList{"SetActiveDocument A.dct", "BeginDataSession 0", "SmartPrint",
                           "BeginDataSession 0", "SmartPrint", "EndDataSession A.dct",
                           "SetActiveDocument B.dct", "BeginDataSession 1", "SmartPrint",
                           "EndDataSession B.dct", "SetActiveDocument A.dct", "BeginDataSession 0",
                           "SmartPrint", "EndDataSession A.dct"}),
              sessionCalls());
    EXPECT_EQ((QStringList{"OpenDocument A.dct", "OpenDocument B.dct"}),
              callLog().Calls.filter("OpenDocument"))
        << "each document opens once, in the order of its first row";
}

// GroupDoc is left as databaseBatch sets it, which gives the grouped order.
TEST_F(BatchPrint, GroupedOrderHoldsOneSessionPerDocumentForTheWholeBatch) {
    auto batch = rowsOf({"A.dct", "A.dct", "B.dct", "A.dct"});
    ASSERT_TRUE(print(*batch));
    // Both sessions begin before the first print, and a document is made active only when it
    // differs from the current one, so row 2 needs no switch. At the end A.dct is still active and
    // ends at once, while B.dct must be made active first.
    EXPECT_EQ((QStringList{"BeginDataSession 0", "BeginDataSession 1", "SetActiveDocument A.dct",
                           "SmartPrint", "SmartPrint", "SetActiveDocument B.dct", "SmartPrint",
                           "SetActiveDocument A.dct", "SmartPrint", "EndDataSession A.dct",
                           "SetActiveDocument B.dct", "EndDataSession B.dct"}),
              sessionCalls());
}

TEST_F(BatchPrint, DecreasingOrderWalksFromTheLastRowInEveryPassAndAtTheEnd) {
    auto batch = rowsOf({"A.dct", "B.dct", "A.dct"});
    batch->PrinterSetup->DecExitMode = true;
    batch->PrinterSetup->SerieCount = 2;
    ASSERT_TRUE(print(*batch));
    // The second pass starts again at row 3 instead of turning back from row 1, so the codes run
    // 3, 2, 1, 3, 2, 1.
    EXPECT_EQ((QStringList{"A.dct x1 Code=3", "B.dct x1 Code=2", "A.dct x1 Code=1",
                           "A.dct x1 Code=3", "B.dct x1 Code=2", "A.dct x1 Code=1"}),
              callLog().Prints);
    QStringList ends = callLog().Calls.filter("EndDataSession");
    // Two passes still end each session once, because the grouped order holds it over all passes.
    EXPECT_EQ((QStringList{"EndDataSession A.dct", "EndDataSession B.dct"}), ends);
}

TEST_F(BatchPrint, TheProgressWindowShowsEachStepAndRow) {
    auto batch = documentBatch("Seven", home("A.dct"));
    QList<TRow> rows;
    for (int i = 1; i <= 7; ++i)
        rows.append({true, 1, {QString::number(i)}});
    save(*batch, {"Code"}, rows);
    ASSERT_TRUE(print(*batch));
    // An assertion that stops the test, since the lines below index into the list. Two opening
    // steps and seven rows make nine entries.
    ASSERT_EQ(9, callLog().Progress.size()) << callLog().Progress.join('\n').toStdString();
    EXPECT_EQ("Init batch", callLog().Progress[0]);
    EXPECT_EQ("Open documents", callLog().Progress[1]);
    // Row n stands at index n + 1, after the two opening steps: row 3 at 4 and row 7 at 8.
    EXPECT_EQ("Printing: 3/7", callLog().Progress[4]);
    EXPECT_EQ("Printing: 7/7", callLog().Progress[8]);
}

// The rows not marked are left out; each row's variables go with it in table order, a blank
// cell as an empty value.
TEST_F(BatchPrint, OnlyMarkedRowsPrintWithTheirValuesInColumnOrder) {
    auto batch = documentBatch("Values", home("A.dct"));
    // The null QString is the blank cell. Its variable must still be sent as "Lot=", not dropped
    // from the list.
    save(*batch, {"Code", "Lot"},
         {{false, 1, {"N", "N"}}, {true, 3, {"C1", QString()}}, {true, 4, {"C2", "L2"}}});
    ASSERT_TRUE(print(*batch));
    EXPECT_EQ((QStringList{"A.dct x3 Code=C1,Lot=", "A.dct x4 Code=C2,Lot=L2"}), callLog().Prints);
    // Two rows print but the printer is chosen once, as both go to the same one.
    EXPECT_EQ(1, callLog().Calls.filter("SetPrinterPort").size());
    EXPECT_TRUE(callLog().Calls.contains("SetPrinterPort 0")) << "Alpha, the first printer";
}

TEST_F(BatchPrint, ARowWhoseDocumentDoesNotResolveIsLeftOutAndNotCounted) {
    auto batch = rowsOf({"A.dct", "Missing.dct", "A.dct"});
    ASSERT_TRUE(print(*batch));
    // Codes 1 and 3 show that the rows after the missing document keep their own values. The total
    // shown is 2, not 3, so unresolved rows are taken out before the counting starts.
    EXPECT_EQ((QStringList{"A.dct x1 Code=1", "A.dct x1 Code=3"}), callLog().Prints);
    EXPECT_EQ("Printing: 2/2", callLog().Progress.last());
}

// A document the session refuses is left out with its rows; the session's numbers of the
// others stay right.
TEST_F(BatchPrint, RowsOfADocumentTheSessionRefusesAreLeftOut) {
    callLog().Refused = QStringList{"A.dct"};
    auto batch = rowsOf({"A.dct", "B.dct"});
    batch->GroupDoc = false;
    ASSERT_TRUE(print(*batch));
    EXPECT_EQ(QStringList{"B.dct x1 Code=2"}, callLog().Prints);
    // B.dct is the second document of the batch but the first one the session accepted, so its
    // number is 0. Numbering by the batch's own list would give 1 and address a document that is
    // not there.
    EXPECT_TRUE(callLog().Calls.contains("BeginDataSession 0"))
        << callLog().Calls.join('\n').toStdString();
    // The refused document is tried once and not again.
    EXPECT_EQ(1, callLog().Calls.count("OpenDocument A.dct refused"));
}

// "Batch Add Path" puts the "Batch Dir" before a relative value whole, and before the file name
// of an absolute one; "Batch Add DCT" gives the result the extension ".dct".
TEST_F(BatchPrint, BatchAddPathAndBatchAddDctFindTheDocumentInTheBatchDirFolder) {
    const QString folder = home("Labels");
    QDir().mkpath(folder + "/2024");
    writeFile(folder + "/label.dct", "a label");
    // A second label.dct in the subfolder shows whether a relative value keeps its folder part:
    // cut down to the file name, it would find the other file.
    writeFile(folder + "/2024/label.dct", "this year's label");
    struct Case {
        bool AddPath;
        bool AddDct;
        const char* Value;
        QString Resolved; // empty: not found
    };
    // In the first case the absolute value is cut to label.lbl, put behind the folder and given
    // the extension .dct, which exists. With either option off, the same value leads to no file. A
    // value that starts with a backslash but has no drive counts as relative.
    for (const Case& c : {Case{true, true, "C:\\Old\\Labels\\label.lbl", folder + "/label.dct"},
                          Case{true, false, "C:\\Old\\Labels\\label.lbl", {}},
                          Case{false, true, "C:\\Old\\Labels\\label.lbl", {}},
                          Case{true, false, "2024\\label.dct", folder + "/2024/label.dct"},
                          Case{true, true, "2024\\label.lbl", folder + "/2024/label.dct"},
                          Case{true, false, "\\label.dct", folder + "/label.dct"}}) {
        const bool addPath = c.AddPath;
        const bool addDct = c.AddDct;
        SCOPED_TRACE(QStringLiteral("path %1 dct %2 %3")
                         .arg(addPath)
                         .arg(addDct)
                         .arg(c.Value)
                         .toStdString());
        writeFile(
            home("Vantu.ini"),
            QStringLiteral("[Directories]\r\nBatch=%1\r\n[Batch Option]\r\nBatch Add Path=%2\r\n"
                           "Batch Dir=%3\r\nBatch Add DCT=%4\r\n")
                .arg(batches())
                .arg(int(addPath))
                .arg(folder)
                .arg(int(addDct))
                .toUtf8());
        // The file was rewritten behind the settings object, so it is read again. Otherwise a case
        // could run with the options of the one before.
        GetIniFile(home("Vantu.ini"))->Reload();
        auto batch = databaseBatch("Resolve");
        // The process is never run: ResolveDocument is asked directly, so this batch needs no
        // saved table.
        TBatchPrintProcess process(*batch, batches(), &m_holder);
        QString path;
        EXPECT_EQ(!c.Resolved.isEmpty(),
                  process.ResolveDocument(QString::fromLatin1(c.Value), path));
        // The path is compared only when the document was found; nothing is expected of it after a
        // failure.
        if (!c.Resolved.isEmpty()) {
            EXPECT_EQ(c.Resolved, path);
        }
        // An empty cell finds no document under any of these option pairs, even when a folder and
        // an extension would be added.
        EXPECT_FALSE(process.ResolveDocument(QVariant(), path));
    }
}

// A row whose printer the list lacks is left out, said once, and never printed on the printer
// of the row before.
TEST_F(BatchPrint, ARowOnAPrinterNotInstalledIsLeftOutAndSaidOnce) {
    callLog().DocumentPrinters = {{"A.dct", "beta"}, {"B.dct", "Nowhere"}};
    auto batch = rowsOf({"A.dct", "B.dct", "A.dct", "B.dct"});
    // With this option the printer comes from each row's document instead of from the batch.
    batch->PrinterSetup->DocPrinter = true;
    ASSERT_TRUE(print(*batch));
    EXPECT_EQ((QStringList{"A.dct x1 Code=1", "A.dct x1 Code=3"}), callLog().Prints);
    // Beta has port 1, after Alpha with 0. Both A.dct rows use it, so one call is enough even with
    // the left-out rows between them.
    EXPECT_EQ(QStringList{"SetPrinterPort 1"}, callLog().Calls.filter("SetPrinterPort"))
        << "Beta, found in any letter case";
    // The printer is checked before the documents are opened, so a document with no printer is not
    // even asked for.
    EXPECT_FALSE(callLog().Calls.contains("OpenDocument B.dct"));
    EXPECT_EQ(QStringList{"The printer \"Nowhere\" is not installed: its rows are not printed."},
              m_messages.texts());
}

TEST_F(BatchPrint, ABatchThatCannotPrintSaysWhyAndOpensNoSession) {
    struct Case {
        const char* Name;
        // Runs after the batch was saved whole, so each case breaks one thing only: some change
        // the object in memory, others the table on disk.
        std::function<void(TBatchDt&)> Spoil;
        QString Message;
    };
    const Case cases[] = {
        {"no printer setup", [](TBatchDt& B) { B.PrinterSetup.reset(); },
         "The batch has no printer setup: nothing is printed."},
        {"no series table", [](TBatchDt& B) { B.TypeObject->SeriesTable.reset(); },
         "The batch has no series table: nothing is printed."},
        {"a table outside the folder",
         [](TBatchDt& B) { B.TypeObject->SeriesTable->TableName = "../SpoilTS.db"; },
         "The series table \"../SpoilTS.db\" cannot be read: nothing is printed."},
        {"a missing table", [&](TBatchDt& B) { QFile::remove(inBatches("SpoilTS.db")); },
         "The series table \"" + inBatches("SpoilTS.db") +
             "\" cannot be read: nothing is printed."},
        {"a table without quantities",
         [&](TBatchDt&) {
             // The table can be read and has its other columns, so only the missing quantity
             // column can stop the print.
             TBatchTable table;
             table.Fields = {{"BthFieldNum", TTableFieldKind::Integer, 4},
                             {"BthFieldP", TTableFieldKind::Alpha, 20}};
             WriteBatchTable(inBatches("SpoilTS.db"), table);
         },
         "The series table \"" + inBatches("SpoilTS.db") +
             "\" lacks the column BthFieldQte: nothing is printed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        callLog().reset();
        m_messages.clear();
        auto batch = documentBatch("Spoil", home("A.dct"));
        save(*batch, {"Code"}, {{true, 1, {"X"}}});
        c.Spoil(*batch);
        EXPECT_FALSE(print(*batch));
        EXPECT_EQ(QStringList{c.Message}, m_messages.texts());
        EXPECT_TRUE(callLog().Calls.isEmpty()) << callLog().Calls.join('\n').toStdString();
        // A refused print must not look like one that ran, so the time of the last print stays at
        // zero.
        EXPECT_EQ(0.0, batch->LastPrint);
    }
}

// The count of passes comes from the batch file: outside 1 to 1000 nothing prints, and the log
// says why.
TEST_F(BatchPrint, ACountOfPassesOutsideOneToAThousandPrintsNothingAndIsLogged) {
    // Two values just below the range and the largest 32-bit number. The upper bound itself, 1000,
    // is accepted, as the test of large rows below uses it.
    for (const int32_t count : {0, -1, 2147483647}) {
        SCOPED_TRACE(count);
        callLog().reset();
        m_messages.clear();
        auto batch = documentBatch("Count", home("A.dct"));
        batch->PrinterSetup->SerieCount = count;
        batch->PrinterSetup->DocExitMode = false; // by batch: one pass per count
        save(*batch, {"Code"}, {{true, 1, {"X"}}});
        EXPECT_FALSE(print(*batch));
        const QString text =
            QStringLiteral(
                "The batch is to be printed %1 times, not 1 to 1000: nothing is printed.")
                .arg(count);
        EXPECT_EQ(QStringList{text}, m_messages.texts());
        EXPECT_TRUE(callLog().Calls.isEmpty()) << callLog().Calls.join('\n').toStdString();
        // The refusal is both spoken and logged. The log is checked for being non-empty first,
        // because last() needs an entry.
        const auto log = vantu::testing::errorLogEntries();
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(text, log.last()["Info"]);
    }
}

// A row's labels times the passes are counted in 64 bits: a row that would pass what one print
// takes is left out, said once; the other rows print.
TEST_F(BatchPrint, ARowOfMoreLabelsThanAPrintTakesIsLeftOut) {
    const QString refused = "A row of 3000000 labels, 1000 times, makes more labels than one "
                            "print takes: it is not printed.";
    struct Case {
        const char* Name;
        bool ByLine, Grouped;
        int Big, Small; // prints of each row
        const char* SmallPrint;
        QStringList Messages;
    };
    // By line, the big row would be one print of 3000000 * 1000 = 3000000000 labels, more than a
    // signed 32-bit number holds, while the small row becomes 2 * 1000 = 2000. Grouped by batch,
    // the passes are counted together and the big row is refused as well. In strict order each
    // print counts alone with 3000000 labels, so both rows print 1000 times.
    const Case cases[] = {
        {"by line", true, false, 0, 1, "A.dct x2000 Code=small", {refused}},
        {"grouped, by batch", false, true, 0, 1000, "A.dct x2 Code=small", {refused}},
        {"in order, by batch", false, false, 1000, 1000, "A.dct x2 Code=small", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        callLog().reset();
        m_messages.clear();
        auto batch = documentBatch("Many", home("A.dct"));
        batch->PrinterSetup->SerieCount = 1000;
        batch->PrinterSetup->DocExitMode = c.ByLine;
        batch->GroupDoc = c.Grouped;
        save(*batch, {"Code"}, {{true, 3000000, {"big"}}, {true, 2, {"small"}}});
        ASSERT_TRUE(print(*batch));
        EXPECT_EQ(c.Messages, m_messages.texts());
        EXPECT_EQ(c.Big, callLog().Prints.count("A.dct x3000000 Code=big"));
        EXPECT_EQ(c.Small, callLog().Prints.count(c.SmallPrint));
        // The sum shows that there were no prints other than the two kinds counted above.
        EXPECT_EQ(c.Big + c.Small, callLog().Prints.size());
    }
}

TEST_F(BatchPrint, APrintNotesWhenItRan) {
    // The clock is held still, so the time can be compared exactly and not within a margin.
    const ScopedClock clock(45000.5);
    auto batch = documentBatch("When", home("A.dct"));
    save(*batch, {"Code"}, {{true, 1, {"X"}}});
    ASSERT_TRUE(print(*batch));
    EXPECT_EQ(45000.5, batch->LastPrint);
}

// Into a job, each document's session ends into the file of the printer current then: two ends
// on the same printer write the same file.
TEST_F(BatchPrint, AJobPrintsEachDocumentIntoThePrintersFile) {
    auto batch = rowsOf({"A.dct", "B.dct"});
    // Strict order makes the session of A.dct end when B.dct follows, which gives the two separate
    // ends this test needs.
    batch->GroupDoc = false;
    // A reference into the batch's own job list: Run fills in Printers and Files there, and they
    // are read back through it below.
    TBatchJobDt& job = *batch->Jobs.Items(batch->Jobs.AddJob());
    job.Name = "Weekly";
    TBatchPrintProcess process(*batch, batches(), &m_holder);
    process.ToJob = true;
    process.JobIndex = 0;
    ASSERT_TRUE(process.Run());
    const QString file = QDir::cleanPath(inBatches("Weekly0"));
    EXPECT_EQ((QStringList{"StartBufferFile " + file, "EndDataSession A.dct", "StopBufferFile",
                           "StartBufferFile " + file, "EndDataSession B.dct", "StopBufferFile"}),
              callLog().Calls.filter(QRegularExpression("Buffer|EndData")));
    // Two sessions went into the file, yet the job lists the printer and its file once each.
    EXPECT_EQ(QStringList{"Alpha"}, job.Printers);
    EXPECT_EQ(QStringList{"Weekly0"}, job.Files);

    // The job's name becomes part of a file name, and this one would lead out of the batch folder.
    // The print is refused before any call to the session.
    job.Name = "../Weekly";
    callLog().reset();
    TBatchPrintProcess refused(*batch, batches(), &m_holder);
    refused.ToJob = true;
    refused.JobIndex = 0;
    EXPECT_FALSE(refused.Run());
    // Looks for the text among all messages, since those of the first run were not cleared.
    EXPECT_TRUE(
        m_messages.texts().contains("The job has no name its files can take: nothing is printed."));
    EXPECT_TRUE(callLog().Calls.isEmpty());
}

TEST_F(BatchPrint, TheDocumentReaderAsksTheDocumentService) {
    callLog().DocumentPrinters = {{"A.dct", "Beta"}};
    EXPECT_EQ("Beta", TDocReader(home("A.dct")).GetPrinterName());
    // B.dct exists as a file but has no printer entered for it, so the answer is an empty name.
    EXPECT_EQ("", TDocReader(home("B.dct")).GetPrinterName());
    EXPECT_EQ("Ten", TDocReader(home("A.dct")).GetFormatName());
}

} // namespace
