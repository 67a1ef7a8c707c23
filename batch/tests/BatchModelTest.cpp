// The batch in memory: a new batch, the steps it answers for, the catalogue's order, the job
// files it names, the kinds it changes between, and the round trip through its stream.
#include "BatchTestSupport.h"

#include "common/testing/SettingsTestLog.h"

#include <QFileInfo>

#include <algorithm>

using namespace vantu;
using namespace vantu::batch;
using namespace vantu::batch::testing;
using vantu::testing::writeFile;

namespace {

// Needs nothing beyond the shared fixture; the class gives these tests a suite name of their own.
class BatchModel : public BatchTest {};

// Every object a batch may hold, with text in each field.
std::unique_ptr<TBatchDt> fullBatch() {
    auto batch = std::make_unique<TBatchDt>();
    batch->SetName(QStringLiteral("Batch7"));
    batch->Comment = QStringList{QStringLiteral("Weekly run"), QStringLiteral("caf\u00e9 labels")};
    batch->LastPrint = 45123.25;
    batch->GroupDoc = false;
    // Makes the TypeObject, so it must come before the cast to TBatchBDDt below.
    batch->SetBatchType(btyBd, QString());
    batch->EnsurePrinterSetup();
    TBatchPrnDt& printer = *batch->PrinterSetup;
    printer.DocPrinter = true;
    printer.PrinterName = QStringLiteral("Zebra 1");
    printer.SerieCount = 12;
    printer.DocExitMode = true;
    printer.DecExitMode = true;
    auto& database = static_cast<TBatchBDDt&>(*batch->TypeObject);
    database.DBName = QStringLiteral("\\\\Stock\\Tables\\Items");
    // Must be set before CreateConfig, which chooses the class of the setup from it. With another
    // mode the cast to TBatchRQConfigDt further down would be wrong.
    database.ExtractMode = extRequest;
    database.ValueMode = QStringLiteral("Keep");
    database.ParamsName = QStringLiteral("ByLot");
    database.CreateTable();
    database.SeriesTable->TableName = QStringLiteral("Batch7TS.db");
    database.SeriesTable->Columns =
        QStringList{"BthFieldNum", "BthFieldP", "BthFieldDoc", "BthFieldLiQte", "Lot"};
    database.NewLink();
    database.Link->BDLinkName = QStringLiteral("Batch7TL.db");
    database.Link->QteInTb = true;
    database.CreateConfig();
    auto& query = static_cast<TBatchRQConfigDt&>(*database.ExtractSetup);
    query.Query = QStringLiteral("ByLot");
    // The second parameter is empty on purpose: the list must come back with two entries, not one.
    query.QueryParam = QStringList{QStringLiteral("L1"), QStringLiteral("")};
    database.CreateCatalogue();
    // "Stock" is added first and "archive" second, against their sorted order. While the batch is
    // in memory "archive" is therefore the current entry, which the last test relies on.
    TDataBaseInf* stock = database.Catalogue->AddSorted(QStringLiteral("Stock"), 4);
    stock->Tables = QStringList{QStringLiteral("Items"), QStringLiteral("Lots")};
    stock->Queries = QStringList{QStringLiteral("ByLot")};
    TDataBaseInf* archive = database.Catalogue->AddSorted(QStringLiteral("archive"), 9);
    archive->Filters = QStringList{QStringLiteral("Old")};
    TBatchJobDt& job = *batch->Jobs.Items(batch->Jobs.AddJob());
    job.Name = QStringLiteral("Monday");
    job.LastPrinted = QStringLiteral("02/01/2024 10:00:00");
    job.Created = QStringLiteral("01/01/2024 09:30:00");
    job.Comment = QStringList{QStringLiteral("first"), QStringLiteral("second")};
    job.Printers = QStringList{QStringLiteral("Zebra 1"), QStringLiteral("Page")};
    job.Files = QStringList{QStringLiteral("Monday0"), QStringLiteral("Monday1")};
    // A job with a name and nothing else, so that empty lists and texts go through the stream too.
    batch->Jobs.Items(batch->Jobs.AddJob())->Name = QStringLiteral("Empty");
    return batch;
}

TEST_F(BatchModel, ANewBatchIsADocumentBatchGroupedByDocumentWithNothingSetUp) {
    const TBatchDt batch;
    EXPECT_TRUE(batch.GroupDoc);
    EXPECT_EQ(btyDoc, batch.BatchType);
    EXPECT_EQ(0.0, batch.LastPrint);
    EXPECT_FALSE(batch.PrinterSetup);
    EXPECT_FALSE(batch.TypeObject);
    EXPECT_EQ(0, batch.Jobs.Count());
    // Starts below the first step, so a number that belongs to no step must answer false as well.
    for (int step = -1; step <= 6; ++step)
        EXPECT_FALSE(batch.IsStepDefined(step)) << step;
}

TEST_F(BatchModel, EachKindAnswersItsOwnSteps) {
    struct Case {
        TBatchType Type;
        std::vector<int> Before, After;
    };
    // Steps 0 to 6 answered by a batch with a printer setup, before and after the kind's
    // tables, link and extraction setup are made.
    const Case cases[] = {{btyDoc, {1, 1, 0, 0, 0, 0, 0}, {1, 1, 0, 1, 0, 0, 0}},
                          {btyBd, {1, 0, 1, 0, 0, 0, 0}, {1, 0, 1, 1, 1, 1, 0}}};
    // Step 0 follows the printer setup, steps 1 and 2 tell the two kinds apart, and step 3 follows
    // the series table. Steps 4 and 5 come with the link and the extraction setup, which a
    // document batch does not have. Step 6 stays false throughout.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Type));
        TBatchDt batch;
        batch.EnsurePrinterSetup();
        batch.SetBatchType(c.Type, batches());
        std::vector<int> answers;
        for (int step = 0; step <= 6; ++step)
            answers.push_back(batch.IsStepDefined(step));
        EXPECT_EQ(c.Before, answers);
        batch.TypeObject->CreateTable();
        // A document batch gives null here and skips the block, so its answers change at step 3
        // alone.
        if (auto* database = dynamic_cast<TBatchBDDt*>(batch.TypeObject.get())) {
            database->NewLink();
            database->CreateConfig();
            // ExtractMode has not been touched, so CreateConfig falls back on the setup for
            // extAll.
            EXPECT_TRUE(dynamic_cast<TBatchAllConfigDt*>(database->ExtractSetup.get()));
        }
        // Without this the second pass would append to the first, and 14 answers would be compared
        // with 7.
        answers.clear();
        for (int step = 0; step <= 6; ++step)
            answers.push_back(batch.IsStepDefined(step));
        EXPECT_EQ(c.After, answers);
    }
}

TEST_F(BatchModel, TheFactoriesMakeOneClassPerValueAndNothingForOthers) {
    EXPECT_EQ("TBatchDocDt", TBatchFactory::CreateBatchType(btyDoc)->ClassName());
    EXPECT_EQ("TBatchBDDt", TBatchFactory::CreateBatchType(btyBd)->ClassName());
    // A value outside the enumeration gives an empty pointer and no exception, so a caller has to
    // test the result before using it.
    EXPECT_FALSE(TBatchFactory::CreateBatchType(2));
    EXPECT_EQ("TBatchAllConfigDt", TBatchFactory::CreateConfig(extAll)->ClassName());
    EXPECT_EQ("TBatchFilConfigDt", TBatchFactory::CreateConfig(extFilter)->ClassName());
    EXPECT_EQ("TBatchRQConfigDt", TBatchFactory::CreateConfig(extRequest)->ClassName());
    EXPECT_FALSE(TBatchFactory::CreateConfig(-1));
}

TEST_F(BatchModel, TheCatalogueKeepsItsNamesInOrderWhateverTheOrderTheyCome) {
    QStringList names{"gamma", "alpha", "Beta"};
    // next_permutation visits every order only when it starts from the smallest one. From here the
    // loop makes all six orders of the three names, and the do-while form includes the first.
    std::sort(names.begin(), names.end());
    do {
        SCOPED_TRACE(names.join(',').toStdString());
        TDataBaseInfList list;
        int key = 0;
        for (const QString& name : names) {
            list.AddSorted(name, ++key);
            // The current entry is the one just added, wherever sorting has put it, not the last
            // in the list.
            EXPECT_EQ(name, list.Current()->Name) << "the entry added last is current";
        }
        QStringList order;
        for (int i = 0; i < list.Count(); ++i)
            order << list.Items(i)->Name;
        EXPECT_EQ((QStringList{"alpha", "Beta", "gamma"}), order);
        // Keys count the additions from 1, so a name's key is its place in this permutation plus
        // 1. A key that did not move with its entry during sorting would show here.
        EXPECT_EQ(int(names.indexOf("Beta")) + 1, list.FindByName("Beta")->Key);
        // Sorting ignores letter case but lookup does not: "Beta" stands between "alpha" and
        // "gamma", and yet "beta" finds nothing.
        EXPECT_EQ(nullptr, list.FindByName("beta")) << "found by the exact name only";
    } while (std::next_permutation(names.begin(), names.end()));
}

// The file name is the job's name plus the lowest free number. A number is taken if the job has
// already given it out or if a file of that name lies in the folder. Here 0 and 1 go to Alpha and
// Beta, 2 is blocked by a file, and Gamma gets 3.
TEST_F(BatchModel, AJobGivesEachPrinterItsFileAndSkipsNamesTakenInTheFolder) {
    TBatchJobDt job;
    job.Name = QStringLiteral("J");
    EXPECT_EQ("J0", job.FileForPrinter("Alpha", batches()));
    EXPECT_EQ("J0", job.FileForPrinter("Alpha", batches())) << "the same printer, the same file";
    EXPECT_EQ("J1", job.FileForPrinter("Beta", batches()))
        << "a name given to another printer is taken before its file exists";
    writeFile(inBatches("J2"), "another job's output");
    EXPECT_EQ("J3", job.FileForPrinter("Gamma", batches()));
    EXPECT_EQ("J1", job.FileForPrinter("Beta"))
        << "without a folder the batch folder counts, and a known printer is found first";
    // Five calls leave three entries. Asking again for a known printer adds nothing, and both
    // lists stay in step.
    EXPECT_EQ((QStringList{"Alpha", "Beta", "Gamma"}), job.Printers);
    EXPECT_EQ((QStringList{"J0", "J1", "J3"}), job.Files);
}

TEST_F(BatchModel, AJobWhoseNameIsNoPlainFileNameGetsNoFile) {
    // The names cover a path upwards, a backslash, the parent folder itself, no name at all and a
    // control character. The backslash is refused even on systems where it does not separate
    // folders.
    for (const QString& name : {QStringLiteral("../up"), QStringLiteral("a\\b"),
                                QStringLiteral(".."), QString(), QStringLiteral("x\ny")}) {
        TBatchJobDt job;
        job.Name = name;
        EXPECT_EQ(QString(), job.FileForPrinter("Alpha", batches())) << name.toStdString();
        // A refusal must not record the printer. An entry without a file would put Printers and
        // Files out of step.
        EXPECT_TRUE(job.Printers.isEmpty());
    }
    EXPECT_FALSE(vantu::testing::errorLogEntries().isEmpty()) << "the refusals are logged";
}

TEST_F(BatchModel, JobFilesAreDeletedFromTheFolderAndNoPathLeavesIt) {
    const QString outside = home("outside");
    writeFile(outside, "not the batch's");
    for (const char* name : {"A0", "A1", "B0"})
        writeFile(inBatches(name), "output");
    TBatchJobDtList jobs;
    TBatchJobDt& a = *jobs.Items(jobs.AddJob());
    a.Name = "A";
    a.Printers = QStringList{"Alpha", "Beta", "Gamma"};
    // The third entry, paired with "Gamma", points out of the folder. DeleteJob must remove the
    // job and its two plain files and still pass over this one.
    a.Files = QStringList{"A0", "A1", "../outside"};
    TBatchJobDt& b = *jobs.Items(jobs.AddJob());
    b.Name = "B";
    b.Files = QStringList{"B0"};
    b.Printers = QStringList{"Alpha"};
    QStringList names;
    jobs.FillNames(names);
    EXPECT_EQ((QStringList{"A", "B"}), names);
    EXPECT_EQ(1, jobs.IndexOfName("B"));
    EXPECT_EQ(-1, jobs.IndexOfName("b"));

    // Takes the job out of the list together with its files. The next call, DeleteAllJobFiles,
    // removes files and keeps the entries.
    jobs.DeleteJob("A", batches());
    EXPECT_EQ(1, jobs.Count());
    EXPECT_FALSE(QFileInfo::exists(inBatches("A0")));
    EXPECT_FALSE(QFileInfo::exists(inBatches("A1")));
    EXPECT_TRUE(QFileInfo::exists(inBatches("B0")));
    EXPECT_TRUE(QFileInfo::exists(outside)) << "a file name with a folder part is left alone";

    jobs.DeleteAllJobFiles(batches());
    EXPECT_EQ(1, jobs.Count()) << "the jobs stay";
    EXPECT_FALSE(QFileInfo::exists(inBatches("B0")));
    // B0 has been deleted already, so clearing also has to work when a job's file is no longer
    // there.
    jobs.ClearJobs(batches());
    EXPECT_EQ(0, jobs.Count());
}

TEST_F(BatchModel, ChangingTheKindDeletesTheOldKindsTablesOnlyInsideTheFolder) {
    TBatchDt batch;
    batch.SetBatchType(btyBd, batches());
    // Kept so that the object's identity can be compared after the first call. The change to
    // btyDoc replaces that object, and the pointer must not be used from then on.
    auto* database = static_cast<TBatchBDDt*>(batch.TypeObject.get());
    database->CreateTable();
    database->SeriesTable->TableName = "B1TS.db";
    database->NewLink();
    database->Link->BDLinkName = "../B1TL.db";
    writeFile(inBatches("B1TS.db"), "table");
    writeFile(home("B1TL.db"), "outside the folder");
    // Setting the kind the batch already has must not rebuild the object, or the table and link
    // set up above would be lost.
    batch.SetBatchType(btyBd, batches());
    EXPECT_EQ(database, batch.TypeObject.get()) << "the same kind stays";
    batch.SetBatchType(btyDoc, batches());
    EXPECT_EQ(btyDoc, batch.BatchType);
    EXPECT_TRUE(dynamic_cast<TBatchDocDt*>(batch.TypeObject.get()));
    EXPECT_FALSE(QFileInfo::exists(inBatches("B1TS.db")));
    EXPECT_TRUE(QFileInfo::exists(home("B1TL.db")));
    const auto log = vantu::testing::errorLogEntries();
    ASSERT_FALSE(log.isEmpty());
    // The name that was refused is in the newest log entry, so a file left behind can be traced to
    // the batch that named it.
    EXPECT_TRUE(log.last().value("Info").contains("../B1TL.db"))
        << log.last().value("Info").toStdString();
}

TEST_F(BatchModel, DroppingATableOrTheLinkDeletesItsFiles) {
    TBatchBDDt database;
    database.CreateTable();
    database.SeriesTable->TableName = "DTS.db";
    database.NewLink();
    database.Link->BDLinkName = "DTL.db";
    writeFile(inBatches("DTS.db"), "rows");
    writeFile(inBatches("DTL.db"), "links");
    // The two calls differ in what they keep. DropLink deletes both files but clears the link
    // object alone. DropTable clears the series table, here after its file has already gone.
    database.DropLink(batches());
    EXPECT_FALSE(database.Link);
    EXPECT_TRUE(database.SeriesTable) << "the series table's description stays";
    EXPECT_FALSE(QFileInfo::exists(inBatches("DTS.db"))) << "its file goes with the link's";
    EXPECT_FALSE(QFileInfo::exists(inBatches("DTL.db")));
    database.DropTable(batches());
    EXPECT_FALSE(database.SeriesTable);
}

// Written and read again, a batch holds the same values; what was absent stays absent.
TEST_F(BatchModel, ABatchReadsBackAsItWasWritten) {
    struct Case {
        const char* Name;
        std::function<std::unique_ptr<TBatchDt>()> Make;
    };
    const Case cases[] = {
        {"nothing set up",
         [] {
             auto b = std::make_unique<TBatchDt>();
             b->SetName("Bare");
             return b;
         }},
        {"a document batch without table",
         [] {
             auto b = std::make_unique<TBatchDt>();
             b->SetName("Doc");
             b->SetBatchType(btyDoc, QString());
             static_cast<TBatchDocDt&>(*b->TypeObject).DocName = "/labels/A.dct";
             return b;
         }},
        {"a database batch with nothing of its own",
         [] {
             auto b = std::make_unique<TBatchDt>();
             b->SetName("Db");
             b->SetBatchType(btyBd, QString());
             b->TypeObject->CreateTable();
             // The setup comes straight from the factory, and ExtractMode is left as it was, so
             // the object does not depend on the batch's own CreateConfig.
             static_cast<TBatchBDDt&>(*b->TypeObject).ExtractSetup =
                 TBatchFactory::CreateConfig(extFilter);
             return b;
         }},
        {"every object", [] { return fullBatch(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<TBatchDt> batch = c.Make();
        const QString path = inBatches(batch->Name() + ".bth");
        WriteBatchFile(path, *batch);
        // The stream as it is, before the batch takes the names of its file.
        bool opened = false;
        // Failure to open is reported through the flag, so it has to be checked before anything is
        // read.
        TBatchFileAccess file(path, opened);
        ASSERT_TRUE(opened);
        const std::unique_ptr<TBatchDt> read = file.ReadBatch();
        ASSERT_TRUE(read);
        // Both batches are turned into lines of text and compared as one string, so a failure
        // shows which value was lost.
        EXPECT_EQ(describe(*batch).join('\n').toStdString(),
                  describe(*read).join('\n').toStdString());
    }
}

// The current entry is not kept by the file. "archive" was current when the batch was written;
// reading adds the entries in sorted order, so "Stock", the last of them, becomes current.
TEST_F(BatchModel, ReadingACatalogueSortsItsEntriesAndMakesTheLastCurrent) {
    const auto batch = fullBatch();
    const QString path = inBatches("Batch7.bth");
    WriteBatchFile(path, *batch);
    const auto read = ReadBatchFile(path);
    ASSERT_TRUE(read);
    const auto& catalogue = *static_cast<TBatchBDDt&>(*read->TypeObject).Catalogue;
    ASSERT_EQ(2, catalogue.Count());
    EXPECT_EQ("archive", catalogue.Items(0)->Name);
    EXPECT_EQ("Stock", catalogue.Current()->Name);
}

} // namespace
