// The Batch plug-in as the program reaches it: loaded from the program folder for each use by
// the plug-in loader, one interface per operation. Inside the plug-in nobody answers a box, so
// what it says is read from the error log.
#include "BatchTestSupport.h"

#include "batch/IBatch_It.h"
#include "common/DynamicIntFactory.h"
#include "common/testing/SettingsTestEnv.h"
#include "common/testing/SettingsTestLog.h"
#include "platform/datetime/DateTime.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using namespace vantu;
using namespace vantu::batch;
using namespace vantu::batch::testing;
using vantu::testing::writeFile;

namespace {

class BatchPlugin : public BatchTest {
protected:
    // A fresh interface, as the program takes one per operation.
    struct Use {
        Use() { GetBatchIntf(Intf); }
        ~Use() { ReleaseBatchIntf(Intf); }
        IBatch_It* operator->() const { return Intf.get(); }
        ComPtr<IBatch_It> Intf;
    };

    // What the plug-in wrote into the error log, the Info lines.
    static QStringList logged() {
        QStringList lines;
        for (const auto& entry : vantu::testing::errorLogEntries())
            lines << entry.value("Info");
        return lines;
    }

    // The five columns of the program's batch list for Name, from one interface.
    static QStringList listing(IBatch_It& Batch, const QString& Name) {
        QString comment, parameter = "left over", reference, type;
        Batch.GetBatchComment(Name, comment);
        Batch.GetBatchParameter(Name, parameter);
        Batch.GetBatchReference(Name, reference);
        Batch.GetBatchTypeName(Name, type);
        return {comment, parameter, reference, type,
                QString::number(Batch.GetBatchLastPrint(Name), 'g', 17)};
    }
};

// How many references hold the Data library once Work has run, in a copy of this process: each
// is dropped in turn until the library goes (its unloading writes the settings files); -1 when
// the copy did not end by itself.
int dataReferencesAfter(const std::function<void()>& Work) {
    const pid_t child = ::fork();
    if (child == 0) {
        Work();
        const QByteArray data = QFile::encodeName(programDir() + QStringLiteral("/Data.so"));
        int references = 0;
        while (void* handle = ::dlopen(data.constData(), RTLD_NOW | RTLD_NOLOAD)) {
            ::dlclose(handle); // the look just taken
            ::dlclose(handle); // one reference held before
            if (++references == 100)
                break;
        }
        ::_exit(references);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Freed after each use, the library stays mapped: the texts it gave Qt's caches (the fonts of
// its wizard among them) stay readable.
TEST_F(BatchPlugin, TheLoaderFindsTheInterfaceAndKeepsTheLibraryMappedAfterUse) {
    {
        Use batch;
        ASSERT_TRUE(batch.Intf);
    }
    EXPECT_TRUE(vantu::testing::isLoaded("Batch.so"));
}

// What a use took from the process goes at its release all the same, though the library stays:
// the settings it read hold the Data library no longer, so that the program's unloading of it
// still writes the settings files. In a process of its own, where no use came before.
TEST_F(BatchPlugin, AReleasedUseHoldsTheDataLibraryNoLonger) {
    if (!qEnvironmentVariableIsSet("VANTU_BATCH_FIRST_USE")) {
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VANTU_BATCH_FIRST_USE"), QStringLiteral("1"));
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=BatchPlugin.AReleasedUseHoldsTheDataLibraryNoLonger")});
        ASSERT_TRUE(run.waitForFinished(120000)) << "the run of its own did not end";
        const QByteArray output = run.readAll();
        EXPECT_EQ(0, run.exitCode()) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    ASSERT_FALSE(vantu::testing::isLoaded("Batch.so"));
    const int held = dataReferencesAfter([] {});
    ASSERT_GT(held, 0);
    const auto use = [] {
        Use batch;
        batch->CheckBatchKind(QStringLiteral("Batch0"), 0);
    };
    EXPECT_EQ(held, dataReferencesAfter(use)) << "after the first use";
    EXPECT_EQ(held, dataReferencesAfter([&] {
                  use();
                  use();
              }))
        << "after a second use of the library kept mapped";
}

// One listing reads each batch file once: the answers for one name come from the batch read
// first, even when its file has gone; another name reads its own.
TEST_F(BatchPlugin, TheListingQueriesReadEachBatchOnce) {
    auto document = documentBatch("Batch0", "/labels/A.dct");
    document->Comment = QStringList{"first", "second"};
    document->LastPrint = 45000.5;
    const QString first = save(*document, {"Code"}, {});
    auto database = databaseBatch("Batch1");
    save(*database, {"Code"}, {});

    Use batch;
    ASSERT_TRUE(batch.Intf);
    QString comment;
    batch->GetBatchComment("Batch0", comment);
    EXPECT_EQ("first\r\nsecond\r\n", comment);
    ASSERT_TRUE(QFile::remove(first));
    EXPECT_EQ((QStringList{"first\r\nsecond\r\n", "", "/labels/A.dct", "Document", "45000.5"}),
              listing(*batch.Intf, "Batch0"))
        << "a document batch has no parameter, whatever the variable held";
    EXPECT_EQ((QStringList{"", "North", "\\\\Stock\\Tables\\Items", "DataBase", "0"}),
              listing(*batch.Intf, "Batch1"));
    EXPECT_EQ((QStringList{"", "", "", "", "0"}), listing(*batch.Intf, "Batch0"))
        << "back to the first name, its file is read again and is gone";
}

TEST_F(BatchPlugin, ABareNameAndTheFullPathReachTheSameBatch) {
    auto document = documentBatch("Batch0", "/labels/A.dct");
    const QString path = save(*document, {"Code"}, {});
    QDir().mkpath(home("Elsewhere"));
    auto other = documentBatch("Batch0", "/labels/B.dct");
    save(*other, {"Code"}, {}, home("Elsewhere"));
    ASSERT_TRUE(QFile::copy(home("Elsewhere/Batch0.bth"), home("Elsewhere/NoEnding")));
    for (const QString& name : {QStringLiteral("Batch0"), path}) {
        Use batch;
        QString reference;
        batch->GetBatchReference(name, reference);
        EXPECT_EQ("/labels/A.dct", reference) << name.toStdString();
    }
    Use batch;
    QString reference;
    batch->GetBatchReference(home("Elsewhere/NoEnding"), reference);
    EXPECT_EQ("/labels/B.dct", reference) << "a name with a folder part is a path, even without "
                                             "the ending";
}

TEST_F(BatchPlugin, CheckBatchKindAnswersForEachPartOfTheBatch) {
    auto document = documentBatch("Batch0", "/labels/A.dct");
    save(*document, {"Code"}, {});
    auto database = databaseBatch("Batch1");
    database->PrinterSetup.reset();
    static_cast<TBatchBDDt&>(*database->TypeObject).CreateConfig();
    WriteBatchFile(inBatches("Batch1.bth"), *database);
    const std::vector<WordBool> documentKinds{WordTrue, WordTrue,  WordFalse,
                                              WordTrue, WordFalse, WordFalse};
    const std::vector<WordBool> databaseKinds{WordFalse, WordFalse, WordTrue,
                                              WordFalse, WordFalse, WordFalse};
    Use batch;
    std::vector<WordBool> answers;
    for (int kind = 0; kind <= 5; ++kind)
        answers.push_back(batch->CheckBatchKind(inBatches("Batch0.bth"), kind));
    EXPECT_EQ(documentKinds, answers);
    answers.clear();
    for (int kind = 0; kind <= 5; ++kind)
        answers.push_back(batch->CheckBatchKind("Batch1", kind));
    EXPECT_EQ(databaseKinds, answers);
    for (int kind = 0; kind <= 3; ++kind)
        EXPECT_EQ(WordFalse, batch->CheckBatchKind("Missing", kind));
}

TEST_F(BatchPlugin, AMissingOrBrokenBatchAnswersEmpty) {
    writeFile(inBatches("Broken.bth"), "no batch");
    for (const char* name : {"Missing", "Broken", ""}) {
        Use batch;
        EXPECT_EQ((QStringList{"", "", "", "", "0"}), listing(*batch.Intf, name)) << name;
        EXPECT_EQ(WordFalse, batch->CheckBatchKind(name, 0));
    }
}

TEST_F(BatchPlugin, TheFileOperationsWorkThroughTheInterface) {
    auto batch0 = documentBatch("Batch0", "/labels/A.dct");
    save(*batch0, {"Code"}, {{true, 1, {"X"}}});
    auto batch1 = documentBatch("Batch1", "/labels/B.dct");
    save(*batch1, {"Code"}, {});
    {
        Use batch;
        batch->DuplicateBatch("Batch0");
    }
    ASSERT_TRUE(QFileInfo::exists(inBatches("Batch2.bth")));
    ASSERT_TRUE(QFileInfo::exists(inBatches("Batch2TS.db")));
    {
        Use batch;
        batch->RenameBatch("Batch2", "Batch1");
    }
    EXPECT_EQ(QStringList{"Warning: Batch already exists!"}, logged().filter("already exists"))
        << logged().join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(inBatches("Batch2.bth")));
    {
        Use batch;
        batch->RenameBatch("Batch2", "Copy-of~0");
    }
    EXPECT_FALSE(QFileInfo::exists(inBatches("Batch2.bth")));
    auto renamed = ReadBatchFile(inBatches("Copy-of~0.bth"));
    ASSERT_TRUE(renamed);
    EXPECT_EQ("Copy-of~0", renamed->Name());
    EXPECT_EQ("Copy-of~0TS.db", renamed->TypeObject->SeriesTable->TableName);
    {
        Use batch;
        batch->DeleteBatch("Copy-of~0");
    }
    EXPECT_EQ((QStringList{"Batch0.bth", "Batch0TS.db", "Batch1.bth", "Batch1TS.db"}),
              QDir(batches()).entryList(QDir::Files, QDir::Name));
}

// A print through the plug-in writes the batch back: the next listing shows when it ran. The
// printer the holder had stays current.
// A batch file copied by hand lists its original's jobs, whose files are the original's: the
// copy's Delete leaves them, also for a copy whose name differs in letter case only. A batch
// renamed by hand, its original gone, still owns them.
TEST_F(BatchPlugin, DeletingAHandCopyLeavesTheOriginalsJobs) {
    auto batch = documentBatch("Mine", "/labels/A.dct");
    const int job = batch->Jobs.AddJob();
    batch->Jobs.Items(job)->Name = "Run";
    batch->Jobs.Items(job)->Printers = {"Alpha"};
    batch->Jobs.Items(job)->Files = {"Run0"};
    const QString mine = save(*batch, {"Code"}, {{true, 2, {"X"}}});
    writeFile(inBatches("Run0"), "the job's bytes");
    const QByteArray batchBytes = vantu::testing::fileBytes(mine);
    const QByteArray tableBytes = vantu::testing::fileBytes(inBatches("MineTS.db"));
    for (const char* copy : {"Copy", "mine"}) {
        SCOPED_TRACE(copy);
        ASSERT_TRUE(QFile::copy(mine, inBatches(QString(copy) + ".bth")));
        {
            Use plugin;
            plugin->DeleteBatch(copy);
        }
        EXPECT_FALSE(QFileInfo::exists(inBatches(QString(copy) + ".bth")));
        EXPECT_EQ("the job's bytes", vantu::testing::fileBytes(inBatches("Run0")));
        EXPECT_EQ(batchBytes, vantu::testing::fileBytes(mine));
        EXPECT_EQ(tableBytes, vantu::testing::fileBytes(inBatches("MineTS.db")));
    }
    ASSERT_TRUE(QFile::rename(mine, inBatches("Moved.bth")));
    {
        Use plugin;
        plugin->DeleteBatch("Moved");
    }
    EXPECT_FALSE(QFileInfo::exists(inBatches("Run0"))) << "the moved batch's own job";
}

TEST_F(BatchPlugin, PrintingWritesTheBatchBackWithItsLastPrint) {
    writeFile(home("A.dct"), "a label");
    auto document = documentBatch("Batch0", home("A.dct"), "Beta");
    save(*document, {"Code"}, {{true, 2, {"X"}}});
    m_printer->Current = "Gamma";
    const ScopedRecordingClasses classes;
    const double before = fromQDateTime(QDateTime::currentDateTime());
    {
        Use batch;
        batch->PrintBatch("Batch0", &m_holder);
    }
    const double after = fromQDateTime(QDateTime::currentDateTime());
    EXPECT_EQ(QStringList{"A.dct x2 Code=X"}, callLog().Prints);
    EXPECT_TRUE(callLog().Calls.contains("SetPrinterPort 1"));
    EXPECT_EQ("Gamma", m_printer->Current) << "a new object remembers no printer to restore";
    Use batch;
    const double last = batch->GetBatchLastPrint("Batch0");
    EXPECT_GE(last, before - 1e-6);
    EXPECT_LE(last, after + 1e-6);
    EXPECT_EQ("Batch0TS.db",
              ReadBatchFile(inBatches("Batch0.bth"))->TypeObject->SeriesTable->TableName);
}

TEST_F(BatchPlugin, TheWizardOpensTheBatchAndQuitSavesIt) {
    auto document = documentBatch("Batch0", "/labels/A.dct");
    const QString path = save(*document, {"Code"}, {});
    const QByteArray before = vantu::testing::fileBytes(path);
    struct Case {
        const char* Button;
        QStringList Comment;
    };
    for (const Case& c : {Case{"btAbort", {}}, Case{"btQuit", {"from the wizard"}}}) {
        SCOPED_TRACE(c.Button);
        onModal("WizBatchDlg", [&](QWidget& Wizard) {
            EXPECT_EQ("Batch0", Wizard.findChild<QLineEdit*>("edName")->text());
            Wizard.findChild<QPlainTextEdit*>("meComments")->setPlainText("from the wizard");
            Wizard.findChild<QPushButton*>(c.Button)->click();
        });
        Use batch;
        batch->RunBatchWizard(1, "Batch0", 0, &m_holder);
        const auto saved = ReadBatchFile(path);
        ASSERT_TRUE(saved);
        EXPECT_EQ(c.Comment, saved->Comment);
        EXPECT_EQ((QStringList{"Batch0.bth", "Batch0TS.db"}),
                  QDir(batches()).entryList(QDir::Files, QDir::Name));
    }
    EXPECT_NE(before, vantu::testing::fileBytes(path));
}

} // namespace
