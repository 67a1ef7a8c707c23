// The batch file as other readers see it (olefile's listing, Free Pascal's TReader), what is no
// batch, and the operations on whole batches: duplicate, rename, delete.
#include "BatchTestSupport.h"

#include "common/testing/SettingsTestLog.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Peer.h"

#include <QFileInfo>

using namespace vantu;
using namespace vantu::batch;
using namespace vantu::batch::testing;
using vantu::testing::fileBytes;
using vantu::testing::writeFile;

namespace {

// Extra helpers for tests with jobs. Naming a job's files and putting them on disk are separate
// steps here, so a test can list a file that was not created, or one that lies outside the batch
// folder.
class BatchFile : public BatchTest {
protected:
    // A job of the batch named Name with the files Files (written into the batch folder).
    static void addJob(TBatchDt& Batch, const QString& Name, const QStringList& Files) {
        // AddJob gives the index of the new entry. The reference edits that entry inside the
        // batch's own list, so nothing has to be stored back.
        TBatchJobDt& job = *Batch.Jobs.Items(Batch.Jobs.AddJob());
        job.Name = Name;
        // Printers and Files run in parallel: entry i of one belongs to entry i of the other. Both
        // must grow in the same pass. For "Monday0" the pair is "Printer of Monday0" and
        // "Monday0".
        for (const QString& file : Files) {
            job.Printers << "Printer of " + file;
            job.Files << file;
        }
    }
    void writeJobFiles(const QStringList& Files) {
        // The text is made from the file name, so no two job files hold the same bytes.
        for (const QString& file : Files)
            writeFile(inBatches(file), ("output of " + file).toLatin1());
    }
    // Looks in the batch folder alone. Tests that save a batch in another folder have to ask
    // QFileInfo with the full path.
    bool exists(const QString& Name) const { return QFileInfo::exists(inBatches(Name)); }
};

// olefile shares no code with the batch reader, so a mistake that the writer and the reader make
// alike would still show here.
TEST_F(BatchFile, OlefileFindsOneStreamHoldingTheBatchRecord) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    auto batch = databaseBatch("Batch0");
    const QString path = save(*batch, {"Lot"}, {});
    // The script prints two things: the list of streams, which must hold a single name, and the
    // first 13 bytes of that stream. Thirteen is 4 for the signature TPF0, 1 for the length of the
    // class name and 8 for the letters of TBatchDt.
    const auto run = vantu::testing::runOlefile("import olefile, sys\n"
                                                "o = olefile.OleFileIO(sys.argv[1])\n"
                                                "print(o.listdir())\n"
                                                "print(o.openstream('DATAS').read()[:13])\n",
                                                {path});
    ASSERT_EQ(0, run.exitCode) << run.err.toStdString();
    // The doubled backslash is wanted: Python prints the length byte 8 as the four characters
    // \x08, and the comparison is with that printed text, not with the raw byte.
    EXPECT_EQ("[['DATAS']]\nb'TPF0\\x08TBatchDt'\n", QString::fromLatin1(run.out).toStdString());
}

// Free Pascal reads every value of a batch with every object through classes of its own.
TEST_F(BatchFile, FreePascalReadsEveryValueBack) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    REQUIRE_PEER(QFileInfo(QStringLiteral(VANTU_BTHPEER)).isExecutable(), "fpc");
    // Values that are expected below but not set in this test, such as the printer Alpha and the
    // mode extFilter, come with the batch the support helpers make. A change to those helpers
    // changes the expected list too.
    auto batch = databaseBatch("Batch7");
    // The accented letter checks text outside ASCII. The peer prints it as its decimal code,
    // caf#233, which keeps its output plain ASCII.
    batch->Comment = QStringList{"Weekly run", QString::fromUtf8("caf\u00e9")};
    // A quarter is exact in binary floating point, so the value can be compared as the text
    // 45123.25 without rounding.
    batch->LastPrint = 45123.25;
    batch->GroupDoc = false;
    TBatchPrnDt& printer = *batch->PrinterSetup;
    printer.DocPrinter = true;
    printer.SerieCount = 12;
    printer.DecExitMode = true;
    // The cast is not checked at run time. It holds because the helper makes a batch of the kind
    // btyBd, whose TypeObject is a TBatchBDDt.
    auto& database = static_cast<TBatchBDDt&>(*batch->TypeObject);
    database.ValueMode = "Keep";
    database.NewLink();
    database.Link->BDLinkName = "Batch7TL.db";
    database.Link->QteInTb = true;
    database.CreateConfig();
    // CreateConfig picks the class of the setup from ExtractMode, so this cast depends on the mode
    // being extFilter before the call above.
    auto& filter = static_cast<TBatchFilConfigDt&>(*database.ExtractSetup);
    filter.Filter = "North";
    filter.Criters = QStringList{"A", "B"};
    database.CreateCatalogue();
    // The entries are added with "Stock" first, yet the peer must list "archive" first. That shows
    // the sorted order is what gets written, and that the order ignores letter case, since a
    // capital S would otherwise come before a small a.
    database.Catalogue->AddSorted("Stock", 4)->Tables = QStringList{"Items", "Lots"};
    database.Catalogue->AddSorted("archive", 9)->Queries = QStringList{"Old"};
    addJob(*batch, "Monday", {"Monday0", "Monday1"});
    batch->Jobs.Items(0)->Comment = QStringList{"first"};
    batch->Jobs.Items(0)->Created = "01/01/2024 09:30:00";
    const QString path = save(*batch, {"Lot"}, {});

    // The peer is given the bare stream rather than the compound file, so olefile first copies
    // DATAS into a file of its own.
    const QString stream = home("DATAS.bin");
    const auto extract = vantu::testing::runOlefile(
        "import olefile, sys\n"
        "open(sys.argv[2], "
        "'wb').write(olefile.OleFileIO(sys.argv[1]).openstream('DATAS').read())\n",
        {path, stream});
    ASSERT_EQ(0, extract.exitCode) << extract.err.toStdString();
    const auto run = vantu::testing::runProgram(QStringLiteral(VANTU_BTHPEER), {stream});
    ASSERT_EQ(0, run.exitCode) << run.err.toStdString() << run.out.toStdString();
    // Each line gives the path of the object, its class, the property and the value. Items of a
    // list property are joined with a bar. In a catalogue line the third field holds the tables
    // and the fifth the queries; a job line ends with its printer and file pairs, written as
    // printer>file.
    const QStringList expected{
        "Batch TBatchDt.Name=Batch7",
        "Batch TBatchDt.Tag=0",
        "Batch TBatchDt.Comment=Weekly run|caf#233",
        "Batch TBatchDt.BatchType=btyBd",
        "Batch TBatchDt.LastPrint=45123.25",
        "Batch TBatchDt.GroupDoc=False",
        "Batch.PrinterSetup TBatchPrnDt.Name=",
        "Batch.PrinterSetup TBatchPrnDt.Tag=0",
        "Batch.PrinterSetup TBatchPrnDt.DocPrinter=True",
        "Batch.PrinterSetup TBatchPrnDt.PrinterName=Alpha",
        "Batch.PrinterSetup TBatchPrnDt.SerieCount=12",
        "Batch.PrinterSetup TBatchPrnDt.DocExitMode=False",
        "Batch.PrinterSetup TBatchPrnDt.DecExitMode=True",
        "Batch.Type TBatchBDDt.Name=",
        "Batch.Type TBatchBDDt.Tag=0",
        "Batch.Type TBatchBDDt.DBName=\\\\Stock\\Tables\\Items",
        "Batch.Type TBatchBDDt.ExtractMode=extFilter",
        "Batch.Type TBatchBDDt.ValueMode=Keep",
        "Batch.Type TBatchBDDt.ParamsName=North",
        "Batch.Type.SeriesTable TBatchTabBDDt.Name=",
        "Batch.Type.SeriesTable TBatchTabBDDt.Tag=0",
        "Batch.Type.SeriesTable TBatchTabBDDt.TableName=Batch7TS.db",
        "Batch.Type.SeriesTable TBatchTabBDDt.Columns="
        "BthFieldNum|BthFieldP|BthFieldDoc|BthFieldLiQte|Lot",
        "Batch.Type.Link TBatchLinkDt.Name=",
        "Batch.Type.Link TBatchLinkDt.Tag=0",
        "Batch.Type.Link TBatchLinkDt.BDLinkName=Batch7TL.db",
        "Batch.Type.Link TBatchLinkDt.DocNameInTb=False",
        "Batch.Type.Link TBatchLinkDt.QteInTb=True",
        "Batch.Type.ExtractSetup TBatchFilConfigDt.Name=",
        "Batch.Type.ExtractSetup TBatchFilConfigDt.Tag=0",
        "Batch.Type.ExtractSetup TBatchFilConfigDt.Filter=North",
        "Batch.Type.ExtractSetup TBatchFilConfigDt.Criters=A|B",
        "Batch.Catalogues=2",
        "Batch.Catalogue=archive;9;;;Old",
        "Batch.Catalogue=Stock;4;Items,Lots;;",
        "Batch.Job=Monday;;01/01/2024 09:30:00;first;Printer of Monday0>Monday0,"
        "Printer of Monday1>Monday1",
    };
    // Free Pascal lists an object's properties in an order of its own.
    QStringList peer = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    // Sorting both sides drops the order but not the number of lines, so a property that is
    // missing, extra or printed twice still fails the test. The joined text lets a failure show
    // the lines that differ.
    QStringList sorted = expected;
    peer.sort();
    sorted.sort();
    EXPECT_EQ(sorted.join('\n').toStdString(), peer.join('\n').toStdString());
}

// Nothing in a batch that is absent leaves anything behind its "absent" flag: Free Pascal,
// reading the flags, finds no object and no catalogue.
TEST_F(BatchFile, FreePascalFindsNothingWhereABatchHasNothing) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    REQUIRE_PEER(QFileInfo(QStringLiteral(VANTU_BTHPEER)).isExecutable(), "fpc");
    // Built by hand, because the support helpers would add a printer setup. SetBatchType makes the
    // kind object and nothing below it, so the stream holds a kind whose parts are all absent.
    TBatchDt bare;
    bare.SetName("Bare");
    bare.SetBatchType(btyBd, batches());
    const QString path = inBatches("Bare.bth");
    WriteBatchFile(path, bare);
    const QString stream = home("DATAS.bin");
    ASSERT_EQ(0, vantu::testing::runOlefile("import olefile, sys\n"
                                            "open(sys.argv[2], 'wb').write(olefile.OleFileIO("
                                            "sys.argv[1]).openstream('DATAS').read())\n",
                                            {path, stream})
                     .exitCode);
    const auto run = vantu::testing::runProgram(QStringLiteral(VANTU_BTHPEER), {stream});
    ASSERT_EQ(0, run.exitCode) << run.err.toStdString();
    const QString out = QString::fromLatin1(run.out);
    EXPECT_TRUE(out.contains("Batch.Type TBatchBDDt.ExtractMode=extAll")) << out.toStdString();
    // The words are searched for in the whole output. "Catalogue" therefore also rules out the
    // line with the number of catalogues, and "Job=" rules out any job entry.
    for (const char* absent :
         {"PrinterSetup", "SeriesTable", "Link", "ExtractSetup", "Catalogue", "Job="})
        EXPECT_FALSE(out.contains(absent)) << absent;
    // The stream ends right after the flags: the kind's four, then the job count.
    const QByteArray bytes = fileBytes(stream);
    // The length has to be given because the bytes contain zeros, at which a plain C string would
    // end: 4 flags, 2 zeros, 1 length byte, 14 letters and 4 last bytes make 25. The literal is
    // split after \x0e because the B and a that follow are hex digits and would be read as part of
    // the escape.
    const QByteArray tail("\x08\x08\x08\x08\x00\x00\x0e"
                          "BatchNewDtProp\x02\x00\x00\x00",
                          25);
    EXPECT_TRUE(bytes.endsWith(tail)) << bytes.toHex().toStdString();
}

// A file that is no batch: nothing is read, and the file stays as it was.
TEST_F(BatchFile, WhatIsNoBatchReadsAsNothingAndStaysUntouched) {
    // Four ways of being no batch are tried: bytes that are no compound file, a DATAS stream
    // holding an object of another class, a compound file without DATAS, and a path where no file
    // exists.
    const QString plain = inBatches("Plain.bth");
    writeFile(plain, "not a compound file");
    const QString other = inBatches("Other.bth");
    {
        TBatchFileAccess file(other);
        file.OpenWrite("DATAS");
        TBatchTabDt table; // a registered class, but no batch
        // The access object is handed the address of a local, so the table has to live until
        // WriteValue has run. The value is set first, then written under its name, and Commit
        // comes last.
        file.ComponentValue = &table;
        file.WriteValue("DATAS", document::vkComponent);
        file.Commit();
    }
    const QString empty = inBatches("Empty.bth");
    {
        TBatchFileAccess file(empty);
        // The stream is well formed but has another name, so reading has to cope with DATAS not
        // being found.
        file.OpenWrite("Other");
        file.IntegerValue = 1;
        file.WriteValue("Other", document::vkInteger);
        file.Commit();
    }
    for (const QString& path : {plain, other, empty, inBatches("Missing.bth")}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = fileBytes(path);
        EXPECT_FALSE(ReadBatchFile(path));
        EXPECT_EQ(before, fileBytes(path));
    }
    // Reading must not create the file either. Comparing bytes may not tell a missing file from a
    // new empty one, so this is asked separately.
    EXPECT_FALSE(QFileInfo::exists(inBatches("Missing.bth")));
}

// The lowest free number is taken, not the one after the highest. With 0 and 2 in use the answer
// is 1, not 3. Empty files are enough, since the name alone counts.
TEST_F(BatchFile, TheNextFreeBatchNameSkipsTheFilesOfTheFolder) {
    EXPECT_EQ(inBatches("Batch0.bth"), NextFreeBatchPath());
    writeFile(inBatches("Batch0.bth"), "");
    writeFile(inBatches("Batch2.bth"), "");
    EXPECT_EQ(inBatches("Batch1.bth"), NextFreeBatchPath());
}

// Batch0 duplicated beside Batch1: Batch2 with its own tables, named so inside, without jobs;
// Batch0 keeps everything. A document batch never copies a link table lying beside it.
TEST_F(BatchFile, DuplicatingGivesTheNextFreeNumberToTheBatchAndItsTables) {
    for (const TBatchType type : {btyBd, btyDoc}) {
        SCOPED_TRACE(int(type));
        // SetUp runs once for the whole test, so each round empties the folder itself. Otherwise
        // the Batch2 files of the first round would still be there and the second copy would get
        // another number.
        QDir(batches()).removeRecursively();
        QDir().mkpath(batches());
        auto source = type == btyBd ? databaseBatch("Batch0") : documentBatch("Batch0", "/A.dct");
        addJob(*source, "Weekly", {"Weekly0", "Weekly1"});
        writeJobFiles({"Weekly0", "Weekly1"});
        // The cast doubles as the test of the kind: it gives null for a document batch, which has
        // no link. The link name must be set before save, because it is stored in the batch file.
        if (auto* database = dynamic_cast<TBatchBDDt*>(source->TypeObject.get())) {
            database->NewLink();
            database->Link->BDLinkName = "Batch0TL.db";
        }
        const QString path = save(*source, {"Lot"}, {{true, 2, {"L1"}, "/A.dct"}});
        // Written for both kinds on purpose. For the database batch it is the link table to copy;
        // for the document batch it is a file that merely has a fitting name.
        writeFile(inBatches("Batch0TL.db"), "links");
        // With Batch0 and Batch1 taken, the next free number is 2.
        writeFile(inBatches("Batch1.bth"), "");
        const QByteArray before = fileBytes(path);

        DuplicateBatchFiles(path);

        const auto copy = ReadBatchFile(inBatches("Batch2.bth"));
        ASSERT_TRUE(copy);
        EXPECT_EQ("Batch2", copy->Name());
        EXPECT_EQ("Batch2TS.db", copy->TypeObject->SeriesTable->TableName);
        // A copied job would name the same files as the source's job, and deleting either batch
        // would then take the files away from the other.
        EXPECT_EQ(0, copy->Jobs.Count());
        // The table is copied byte for byte: the new name is needed in the batch file and in the
        // file name, not inside the table.
        EXPECT_EQ(fileBytes(inBatches("Batch0TS.db")), fileBytes(inBatches("Batch2TS.db")));
        if (type == btyBd) {
            EXPECT_EQ("Batch2TL.db", static_cast<TBatchBDDt&>(*copy->TypeObject).Link->BDLinkName);
            EXPECT_EQ("links", fileBytes(inBatches("Batch2TL.db")));
        } else {
            EXPECT_FALSE(exists("Batch2TL.db"));
        }
        EXPECT_EQ(before, fileBytes(path)) << "the source is untouched";
        EXPECT_TRUE(exists("Weekly0") && exists("Weekly1"));
        EXPECT_FALSE(exists("Batch3.bth"));
    }
}

// A batch's name is the base name of its file, and its tables add TS.db and TL.db to it. One new
// path therefore decides three file names and three names stored inside: "Night run" gives "Night
// runTS.db" and "Night runTL.db".
TEST_F(BatchFile, RenamingMovesTheBatchAndItsTablesAndRenamesThemInside) {
    auto source = databaseBatch("Batch0");
    auto& database = static_cast<TBatchBDDt&>(*source->TypeObject);
    database.NewLink();
    database.Link->BDLinkName = "Batch0TL.db";
    addJob(*source, "Weekly", {"Weekly0"});
    const QString path = save(*source, {"Lot"}, {{true, 1, {"L1"}, "/A.dct"}});
    writeFile(inBatches("Batch0TL.db"), "links");
    // Taken before the rename, because the old table file is gone afterwards.
    const QByteArray rows = fileBytes(inBatches("Batch0TS.db"));

    RenameBatchFile(path, inBatches("Night run.bth"));

    EXPECT_FALSE(exists("Batch0.bth") || exists("Batch0TS.db") || exists("Batch0TL.db"));
    const auto renamed = ReadBatchFile(inBatches("Night run.bth"));
    ASSERT_TRUE(renamed);
    EXPECT_EQ("Night run", renamed->Name()) << "stored as given";
    EXPECT_EQ("Night runTS.db", renamed->TypeObject->SeriesTable->TableName);
    EXPECT_EQ("Night runTL.db", static_cast<TBatchBDDt&>(*renamed->TypeObject).Link->BDLinkName);
    EXPECT_EQ(rows, fileBytes(inBatches("Night runTS.db")));
    EXPECT_EQ("links", fileBytes(inBatches("Night runTL.db")));
    EXPECT_EQ(QStringList{"Weekly0"}, renamed->Jobs.Items(0)->Files)
        << "job files keep their names";
    // A rename that succeeds shows no message; the warning is kept for a refusal.
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(BatchFile, RenamingOntoAnExistingBatchSaysSoAndRenamesNothing) {
    auto first = documentBatch("Batch0", "/A.dct");
    const QString path = save(*first, {"Lot"}, {{true, 1, {"L1"}}});
    auto second = documentBatch("Batch1", "/B.dct");
    const QString other = save(*second, {"Lot"}, {{true, 1, {"L2"}}});
    // Both batches are recorded, because a refused rename must leave the target as it was as well
    // as the source.
    const QByteArray before = fileBytes(path), otherBefore = fileBytes(other);
    const QByteArray tables = fileBytes(inBatches("Batch0TS.db"));

    RenameBatchFile(path, other);

    ASSERT_EQ(1u, m_messages.records().size());
    EXPECT_EQ("Batch already exists!", m_messages.records()[0].text);
    EXPECT_EQ(mtWarning, m_messages.records()[0].type);
    EXPECT_EQ(before, fileBytes(path));
    EXPECT_EQ(otherBefore, fileBytes(other));
    EXPECT_EQ(tables, fileBytes(inBatches("Batch0TS.db")));
}

// A table an earlier batch left under the new name is neither overwritten nor taken for the
// batch's own, whatever kind either is: the rename is refused whole with the warning of an
// existing batch, and the batch keeps its files and its tables.
TEST_F(BatchFile, RenamingOntoATableLeftOverRenamesNothing) {
    // The leftover table counts even where the batch has no table of that sort: a document batch
    // is refused because of NewTL.db, though it would not create that file itself.
    struct Case {
        bool Database;
        const char* LeftOver;
    };
    for (const Case& c : {Case{true, "NewTS.db"}, Case{true, "NewTL.db"}, Case{false, "NewTS.db"},
                          Case{false, "NewTL.db"}}) {
        SCOPED_TRACE(std::string(c.Database ? "database " : "document ") + c.LeftOver);
        QDir(batches()).removeRecursively();
        QDir().mkpath(batches());
        auto source = c.Database ? databaseBatch("Batch0") : documentBatch("Batch0", "/A.dct");
        if (c.Database) {
            auto& database = static_cast<TBatchBDDt&>(*source->TypeObject);
            database.NewLink();
            database.Link->BDLinkName = "Batch0TL.db";
        }
        const QString path = save(*source, {"Lot"}, {{true, 1, {"L1"}, "/A.dct"}});
        if (c.Database)
            writeFile(inBatches("Batch0TL.db"), "links");
        writeFile(inBatches(c.LeftOver), "stale");
        const QByteArray before = fileBytes(path), rows = fileBytes(inBatches("Batch0TS.db"));
        // The recorded messages outlast a round. Without this the second round would find two
        // warnings where one is expected.
        m_messages.clear();

        RenameBatchFile(path, inBatches("New.bth"));

        EXPECT_EQ(QStringList{"Batch already exists!"}, m_messages.texts());
        // No New.bth means the refusal came before the batch file was moved. The checks that
        // follow rule out a rename that stopped halfway, on disk or in the stored names.
        EXPECT_FALSE(exists("New.bth"));
        EXPECT_EQ(before, fileBytes(path));
        EXPECT_EQ(rows, fileBytes(inBatches("Batch0TS.db")));
        EXPECT_EQ("stale", fileBytes(inBatches(c.LeftOver)));
        const auto batch = ReadBatchFile(path);
        ASSERT_TRUE(batch);
        EXPECT_EQ("Batch0TS.db", batch->TypeObject->SeriesTable->TableName);
        if (c.Database) {
            EXPECT_EQ("links", fileBytes(inBatches("Batch0TL.db")));
            EXPECT_EQ("Batch0TL.db", static_cast<TBatchBDDt&>(*batch->TypeObject).Link->BDLinkName);
        }
    }
}

// A document batch renames no link table, even one lying beside it; a batch outside the batch
// folder keeps its tables beside its file.
TEST_F(BatchFile, ABatchElsewhereKeepsItsTablesBesideItAndADocumentBatchNoLinkTable) {
    const QString elsewhere = home("Elsewhere");
    QDir().mkpath(elsewhere);
    auto batch = documentBatch("Old", "/A.dct");
    const QString path = save(*batch, {"Lot"}, {{true, 1, {"L1"}}}, elsewhere);
    // Its name fits the old batch, but a document batch holds no link, so the file counts as
    // somebody else's and keeps its name.
    writeFile(elsewhere + "/OldTL.db", "someone's links");

    RenameBatchFile(path, elsewhere + "/New.bth");

    EXPECT_TRUE(QFileInfo::exists(elsewhere + "/NewTS.db"));
    EXPECT_TRUE(QFileInfo::exists(elsewhere + "/OldTL.db"));
    EXPECT_FALSE(QFileInfo::exists(elsewhere + "/NewTL.db"));
    ASSERT_TRUE(ReadBatchFile(elsewhere + "/New.bth"));
}

// Deleting removes the batch's files and its job files from the batch folder, and nothing else:
// not another batch's job files, not a file a job names outside the folder.
TEST_F(BatchFile, DeletingRemovesTheBatchsFilesAndOnlyThose) {
    // The batch lies outside the batch folder while its job files lie in it. Deleting has to look
    // in two places: beside the batch file for the tables, and in the batch folder for the job
    // output.
    const QString elsewhere = home("Elsewhere");
    QDir().mkpath(elsewhere);
    auto batch = databaseBatch("Doomed");
    addJob(*batch, "Weekly", {"Weekly0", "Weekly1"});
    // The name leads out of the batch folder to the file written as home("outside") below. A name
    // with a folder part must not be followed.
    addJob(*batch, "Escape", {"../outside"});
    const QString path = save(*batch, {"Lot"}, {}, elsewhere);
    writeFile(elsewhere + "/DoomedTL.db", "links");
    writeJobFiles({"Weekly0", "Weekly1", "Other0"});
    writeFile(home("outside"), "not the batch's");
    auto kept = documentBatch("Kept", "/A.dct");
    addJob(*kept, "Other", {"Other0"});
    const QString keptPath = save(*kept, {"Lot"}, {});

    DeleteBatchFiles(path);

    for (const char* gone : {"/Doomed.bth", "/DoomedTS.db", "/DoomedTL.db"})
        EXPECT_FALSE(QFileInfo::exists(elsewhere + gone)) << gone;
    EXPECT_FALSE(exists("Weekly0") || exists("Weekly1"));
    EXPECT_TRUE(exists("Other0"));
    EXPECT_TRUE(QFileInfo::exists(home("outside")));
    EXPECT_TRUE(QFileInfo::exists(keptPath) && exists("KeptTS.db"));
}

// A job names its files as the job's name followed by digits: any other file a batch file lists
// (another batch's file, a table) is left where it is, and the log says which.
TEST_F(BatchFile, DeletingLeavesAFileNoJobOfTheBatchMadeAndLogsIt) {
    auto other = documentBatch("Other", "/A.dct");
    const QString otherPath = save(*other, {"Lot"}, {{true, 1, {"L1"}}});
    const QByteArray otherBytes = fileBytes(otherPath);
    auto batch = documentBatch("Doomed", "/A.dct");
    // Of the five names only Run0 is "Run" followed by digits. "Run" has no digits, "Runs1" has a
    // letter before them, and the other two are files of the batch saved above.
    addJob(*batch, "Run", {"Run0", "Other.bth", "OtherTS.db", "Run", "Runs1"});
    const QString path = save(*batch, {"Lot"}, {});
    // The files of the batch Other are left out here, since save has already written them and new
    // text would replace the real ones.
    writeJobFiles({"Run0", "Run", "Runs1"});

    DeleteBatchFiles(path);

    EXPECT_FALSE(exists("Run0"));
    EXPECT_EQ(otherBytes, fileBytes(otherPath));
    for (const char* kept : {"OtherTS.db", "Run", "Runs1"})
        EXPECT_TRUE(exists(kept)) << kept;
    QStringList logged;
    for (const auto& entry : vantu::testing::errorLogEntries())
        logged << entry["Info"];
    // One entry is expected for each refused file, with the file and the job in it. Looking for
    // them with contains lets other entries stand in the log.
    for (const char* file : {"Other.bth", "OtherTS.db", "Run", "Runs1"})
        EXPECT_TRUE(logged.contains(QStringLiteral("The file \"%1\" is no file of the job \"Run\": "
                                                   "it is left alone.")
                                        .arg(file)))
            << file << "\n"
            << logged.join('\n').toStdString();
}

// A batch file copied by hand keeps the names of its original inside: read, it takes its own
// file's name and tables, and the log says what it named. A name that differs in letter case
// only is another batch's name: the copy takes its own there too.
TEST_F(BatchFile, ABatchUsesTheTablesNamedAfterItsOwnFile) {
    auto batch = databaseBatch("Mine");
    auto& database = static_cast<TBatchBDDt&>(*batch->TypeObject);
    database.NewLink();
    database.Link->BDLinkName = "MineTL.db";
    const QString mine = save(*batch, {"Lot"}, {{true, 1, {"L1"}}});
    const QString copy = inBatches("Copy.bth");
    ASSERT_TRUE(QFile::copy(mine, copy));
    // The corrected names are seen in the batch that was read. The copy still holds "MineTS.db"
    // and "MineTL.db" in its stream, and the log gets one entry for each table.
    auto read = ReadBatchFile(copy);
    ASSERT_TRUE(read);
    EXPECT_EQ("Copy", read->Name());
    EXPECT_EQ("CopyTS.db", read->TypeObject->SeriesTable->TableName);
    EXPECT_EQ("CopyTL.db", static_cast<TBatchBDDt&>(*read->TypeObject).Link->BDLinkName);
    const auto log = vantu::testing::errorLogEntries();
    ASSERT_EQ(2, log.size());
    EXPECT_EQ("\"" + copy + "\" names the table \"MineTS.db\": it uses \"CopyTS.db\".",
              log[0]["Info"]);
    EXPECT_EQ("\"" + copy + "\" names the table \"MineTL.db\": it uses \"CopyTL.db\".",
              log[1]["Info"]);

    // Needs a file system that tells letter case apart. Where it does not, mine.bth is already
    // there as Mine.bth, and QFile::copy refuses to overwrite it.
    const QString lower = inBatches("mine.bth");
    ASSERT_TRUE(QFile::copy(mine, lower));
    read = ReadBatchFile(lower);
    ASSERT_TRUE(read);
    EXPECT_EQ("mine", read->Name());
    EXPECT_EQ("mineTS.db", read->TypeObject->SeriesTable->TableName);
    EXPECT_EQ("mineTL.db", static_cast<TBatchBDDt&>(*read->TypeObject).Link->BDLinkName);
    // The log keeps growing within a test: two entries from the first copy and two from this one.
    EXPECT_EQ(4, vantu::testing::errorLogEntries().size());
}

} // namespace
