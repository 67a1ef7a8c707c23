// The ImportSetup library created by class identifier, as the main program creates it: the
// job dialog driven offscreen, the job file and the IPA tables after each operation.
#include "DeepJobFile.h"
#include "ImportSetupTestEnv.h"

#include "common/VantuInterface.h"
#include "common/testing/DataLibraryEnvironment.h"
#include "common/testing/SettingsTestEnv.h"
#include "common/testing/SettingsTestLog.h"
#include "importsetup/IMSJobsMg.h"
#include "importsetup/ITextFileJobs.h"
#include "importsetup/TFJobsStorage.h"
#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "platform/storage/Storage.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Peer.h"
#include "vantu/shell/workdb/MPrintingSrvIniIPA.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace vantu;
using namespace vantu::importsetup;
using vantu::importsetup::testing::child;
using vantu::importsetup::testing::fillAndConfirm;
using vantu::importsetup::testing::ipaRows;
using vantu::importsetup::testing::onModal;

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("importsetup_library_tests"));

class ImportSetupLibrary : public ::testing::Test {
protected:
    ImportSetupLibrary() {
        CreateIPADatabase();
        EXPECT_EQ(S_OK, RegisterComServer(programDir() + QStringLiteral("/ImportSetup.so")));
        printerVar.PrinterIntf =
            ComPtr<IPrinter_ItGe>(new vantu::importsetup::testing::TTwoPrinters);
        RegisterJobClasses();
    }
    ~ImportSetupLibrary() override { RemoveIPADatabase(); }

    ComPtr<ITextFileJobs> create() {
        void* object = nullptr;
        EXPECT_EQ(S_OK, CoCreateInstance(CLASS_TextFileJobs, nullptr, ITextFileJobs::IID, &object));
        ComPtr<ITextFileJobs> jobs =
            ComPtr<ITextFileJobs>::attach(static_cast<ITextFileJobs*>(object));
        if (jobs)
            jobs->Init(0, &printerVar);
        return jobs;
    }

    QString jobFile() const { return user.filePath(QStringLiteral("TxtJb.vsf")); }

    // The names in the job file, read by a job list of the test's own.
    QStringList namesInFile() {
        TTxtFileJobsList jobs;
        TTxtFileJobStorage file(jobFile());
        file.ReadJobs(QStringLiteral("JOBS"), jobs);
        QStringList names;
        for (const auto& job : jobs)
            names << job->Name + (job->Activate ? QStringLiteral("+") : QString());
        return names;
    }

    static std::function<void(QWidget&)> cancel() {
        return [](QWidget& dialog) { child<QPushButton>(dialog, "btCancel")->click(); };
    }

    // What the library's message boxes said: unattended, they go to the error log.
    static bool logged(const QString& Text) {
        for (const auto& entry : vantu::testing::errorLogEntries())
            for (const QString& value : entry)
                if (value.contains(Text))
                    return true;
        return false;
    }

    vantu::testing::TIsolatedUser user;
    TPrinterVar printerVar;
};

TEST_F(ImportSetupLibrary, NewJobCancelledThenConfirmedThenAnotherEditCancelled) {
    ComPtr<ITextFileJobs> jobs = create();
    ASSERT_TRUE(jobs);
    EXPECT_EQ(QStringList(), ipaRows("SELECT JobName FROM TextFileTbl"));
    // The import service finds the job file through the program folder the library wrote.
    EXPECT_EQ(user.path() + u'/',
              QSettings("Morvi Systems", "Vantu").value("Params/ExePath").toString());

    QString name;
    onModal("fmEditJob", cancel());
    jobs->NewJob(name);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(QStringList(), ipaRows("SELECT JobName FROM TextFileTbl"));
    EXPECT_EQ(QStringList(), namesInFile());

    onModal("fmEditJob", fillAndConfirm("Orders"));
    jobs->NewJob(name);
    EXPECT_EQ(QStringLiteral("Orders"), name);
    EXPECT_EQ(QStringList({"Orders|/srv/in|Fixed|0"}),
              ipaRows("SELECT JobName, Location, FileType, Activate FROM TextFileTbl"));
    EXPECT_EQ(QStringList({"Orders"}), namesInFile()) << "saved at once";

    onModal("fmEditJob", fillAndConfirm("Labels"));
    jobs->NewJob(name);
    // Editing one job and cancelling reloads the file, which holds both.
    QString edited = QStringLiteral("Orders");
    onModal("fmEditJob", [](QWidget& dialog) {
        child<QLineEdit>(dialog, "edName")->setText(QStringLiteral("Changed"));
        child<QPushButton>(dialog, "btCancel")->click();
    });
    jobs->EditJob(edited);
    EXPECT_EQ(QStringLiteral("Orders"), edited);
    EXPECT_EQ(QStringList({"Orders", "Labels"}), namesInFile());
    jobs = nullptr;
    jobs = create();
    EXPECT_EQ(QStringList({"Orders", "Labels"}),
              ipaRows("SELECT JobName FROM PrtAgtTbl ORDER BY JobNum"));
}

TEST_F(ImportSetupLibrary, RenameDeleteAndSwitch) {
    ComPtr<ITextFileJobs> jobs = create();
    ASSERT_TRUE(jobs);
    QString name;
    onModal("fmEditJob", fillAndConfirm("Orders"));
    jobs->NewJob(name);

    // Its own name passes the name check; another job's name does not.
    onModal("fmEditJob", fillAndConfirm("Labels"));
    jobs->NewJob(name);
    name = QStringLiteral("Labels");
    onModal("fmEditJob", [](QWidget& dialog) {
        child<QLineEdit>(dialog, "edName")->setText(QStringLiteral("Orders"));
        child<QPushButton>(dialog, "btOk")->click();
        child<QLineEdit>(dialog, "edName")->setText(QStringLiteral("Parcels"));
        child<QPushButton>(dialog, "btOk")->click();
    });
    jobs->EditJob(name);
    EXPECT_TRUE(logged("Job Name already used"));
    EXPECT_EQ(QStringLiteral("Parcels"), name);
    EXPECT_EQ(QStringList({"Orders", "Parcels"}), namesInFile());

    jobs->ActivateJob(QStringLiteral("Parcels"));
    EXPECT_EQ(QStringList({"Orders", "Parcels+"}), namesInFile());
    EXPECT_EQ(QStringList({"Orders|0", "Parcels|1"}),
              ipaRows("SELECT JobName, Activate FROM TextFileTbl ORDER BY JobName"));
    jobs->DeactivateJob(QStringLiteral("Parcels"));
    EXPECT_EQ(QStringList({"Orders", "Parcels"}), namesInFile());

    // Nobody answers the question here: the job stays.
    jobs->DeleteJob(QStringLiteral("Orders"));
    EXPECT_TRUE(logged("Confirm delete Orders"));
    EXPECT_EQ(QStringList({"Orders", "Parcels"}), namesInFile());

    // A name no job has: nothing opens, nothing changes.
    QString unknown = QStringLiteral("None");
    jobs->EditJob(unknown);
    jobs->ActivateJob(unknown);
    EXPECT_EQ(QStringList({"Orders", "Parcels"}), namesInFile());
}

// A job file read only in part is kept beside the new one before the first save writes it.
TEST_F(ImportSetupLibrary, AJobFileReadInPartIsKeptBeforeItIsWritten) {
    RegisterJobClasses();
    {
        TTxtFileJobsList list;
        for (const char* name : {"One", "Two"}) {
            list.push_back(std::make_unique<TTextFileJobs>());
            list.back()->Name = QString::fromLatin1(name);
        }
        TTxtFileJobStorage(jobFile()).WriteJobs(QStringLiteral("JOBS"), list);
        auto storage = storage::Storage::open(jobFile(), storage::Access::ReadWrite);
        auto stream = storage->openStream(QStringLiteral("JOBS"), storage::Access::ReadWrite);
        stream->seek(stream->size() - 1);
        const QByteArray garbage("TPF0\x05TJunk", 10);
        stream->write(garbage.constData(), size_t(garbage.size()));
        stream.reset();
        storage->commit();
    }
    QFile original(jobFile());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();

    ComPtr<ITextFileJobs> jobs = create();
    ASSERT_TRUE(jobs);
    EXPECT_FALSE(QFile::exists(jobFile() + ".bak")) << "nothing written yet";
    jobs->ActivateJob(QStringLiteral("Two"));
    QFile backup(jobFile() + ".bak");
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(before, backup.readAll());
    EXPECT_EQ(QStringList({"One", "Two+"}), namesInFile());
    bool logged = false;
    for (const auto& entry : vantu::testing::errorLogEntries())
        logged |= entry.value("Info").contains("TxtJb.vsf.bak");
    EXPECT_TRUE(logged);
}

namespace {

// The bytes of a file; empty when it cannot be read.
QByteArray bytesOf(const QString& Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The "JOBS" stream as olefile reads it.
QByteArray jobsStream(const QString& Path) {
    const auto run =
        vantu::testing::runOlefile("import olefile, sys\n"
                                   "o = olefile.OleFileIO(sys.argv[1])\n"
                                   "sys.stdout.write(o.openstream('JOBS').read().hex())\n",
                                   {Path});
    EXPECT_EQ(0, run.exitCode) << run.err.toStdString();
    return QByteArray::fromHex(run.out);
}

} // namespace

// A job file that is no compound file any more (cut short, its header damaged, emptied) holds
// no job that can be read: released untouched it is left as it was; the first change keeps it
// as "TxtJb.vsf.bak" before it writes the new list.
TEST_F(ImportSetupLibrary, ADamagedJobFileIsReadInPart) {
    const struct {
        const char* name;
        std::function<QByteArray(const QByteArray&)> damage;
    } cases[] = {
        {"cut short", [](const QByteArray& File) { return File.left(File.size() / 2); }},
        {"header damaged",
         [](const QByteArray& File) { return QByteArray(8, '\x55') + File.mid(8); }},
        {"emptied", [](const QByteArray&) { return QByteArray(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(jobFile() + ".bak");
        {
            TTxtFileJobsList list;
            list.push_back(std::make_unique<TTextFileJobs>());
            list.back()->Name = QStringLiteral("One");
            QFile::remove(jobFile());
            TTxtFileJobStorage(jobFile()).WriteJobs(QStringLiteral("JOBS"), list);
        }
        const QByteArray damaged = c.damage(bytesOf(jobFile()));
        {
            QFile file(jobFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damaged);
        }
        ComPtr<ITextFileJobs> jobs = create();
        ASSERT_TRUE(jobs);
        jobs = nullptr;
        EXPECT_EQ(damaged, bytesOf(jobFile())) << "released unchanged";
        EXPECT_FALSE(QFile::exists(jobFile() + ".bak"));

        jobs = create();
        QString name;
        onModal("fmEditJob", fillAndConfirm("Orders"));
        jobs->NewJob(name);
        EXPECT_EQ(damaged, bytesOf(jobFile() + ".bak"));
        EXPECT_EQ(QStringList{"Orders"}, namesInFile());
        jobs = nullptr;
    }
}

// An edit cancelled while another process holds the job file: the reload fails, the jobs stay,
// and the release does not write the list over the file.
TEST_F(ImportSetupLibrary, AnEditCancelledWhileTheFileIsHeldKeepsEveryJob) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    ComPtr<ITextFileJobs> jobs = create();
    ASSERT_TRUE(jobs);
    QString name;
    for (const char* job : {"Orders", "Labels"}) {
        onModal("fmEditJob", fillAndConfirm(QString::fromLatin1(job)));
        jobs->NewJob(name);
    }
    const QByteArray stream = jobsStream(jobFile());
    ASSERT_FALSE(stream.isEmpty());
    {
        // Another process's hold on the file, as the storage takes it.
        const int fd = ::open(QFile::encodeName(jobFile()).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(0, ::flock(fd, LOCK_EX | LOCK_NB));
        QString edited = QStringLiteral("Orders");
        onModal("fmEditJob", [](QWidget& dialog) {
            child<QLineEdit>(dialog, "edName")->setText(QStringLiteral("Changed"));
            child<QPushButton>(dialog, "btCancel")->click();
        });
        jobs->EditJob(edited);
        ::close(fd);
    }
    EXPECT_EQ(stream, jobsStream(jobFile()));
    jobs = nullptr;
    EXPECT_EQ(stream, jobsStream(jobFile())) << "the release wrote the list";
    EXPECT_EQ(QStringList({"Orders", "Labels"}), namesInFile());
}

// A job nesting jobs a hundred thousand deep where its document belongs: the library is made,
// the job file read in part.
TEST_F(ImportSetupLibrary, AJobFileNestedVeryDeepIsReadInPart) {
    vantu::importsetup::testing::writeDeepJobFile(jobFile(), 100000);
    const QByteArray before = bytesOf(jobFile());
    ComPtr<ITextFileJobs> jobs = create();
    ASSERT_TRUE(jobs);
    EXPECT_EQ(QStringList(), ipaRows("SELECT JobName FROM TextFileTbl"));
    jobs = nullptr;
    EXPECT_EQ(before, bytesOf(jobFile()));
}

// Without the work table the name check asks the job list: another job's name is refused.
TEST_F(ImportSetupLibrary, WithoutTheWorkTableTheJobListKnowsTheNames) {
    ComPtr<ITextFileJobs> jobs = create();
    ASSERT_TRUE(jobs);
    QString name;
    onModal("fmEditJob", fillAndConfirm("Orders"));
    jobs->NewJob(name);
    ASSERT_EQ(QStringList{"Orders"}, ipaRows("SELECT JobName FROM TextFileTbl"));
    ipaRows("DROP TABLE TextFileTbl");
    onModal("fmEditJob", fillAndConfirm("Orders", true));
    jobs->NewJob(name);
    EXPECT_TRUE(logged("Job Name already used"));
    EXPECT_EQ(QStringList{"Orders"}, namesInFile());
}

// A job file of an earlier version holds a job with two fields "Code": the jobs after it are in
// the tree all the same, and the name check asks the job list as well as the table, so that a
// job the table misses keeps its name to itself.
TEST_F(ImportSetupLibrary, ANameTakenIsRefusedWhereverTheTableMissesIt) {
    {
        TTxtFileJobsList list;
        list.push_back(std::make_unique<TTextFileJobs>());
        list.back()->Name = QStringLiteral("A");
        for (int start : {1, 5}) {
            TTextFileDataField& field = list.back()->VariableFields->Fields.AddField();
            field.Name = QStringLiteral("Code");
            field.Start = start;
            field.Lenght = 4;
        }
        TTxtFileJobStorage(jobFile()).WriteJobs(QStringLiteral("JOBS"), list);
    }
    ComPtr<ITextFileJobs> jobs = create();
    ASSERT_TRUE(jobs);
    QString name;
    onModal("fmEditJob", fillAndConfirm("B"));
    jobs->NewJob(name);
    EXPECT_EQ(QStringLiteral("B"), name);
    EXPECT_EQ(QStringList({"A", "B"}), ipaRows("SELECT JobName FROM PrtAgtTbl ORDER BY JobNum"));
    EXPECT_EQ(QStringList({"A", "B"}), ipaRows("SELECT JobName FROM TextFileTbl ORDER BY rowid"));

    // The table without B's row, as an export cut short leaves it: B is still taken.
    ipaRows("DELETE FROM TextFileTbl WHERE JobName = 'B'");
    for (int attempt = 0; attempt < 2; ++attempt) {
        name.clear();
        onModal("fmEditJob", fillAndConfirm("B", true));
        jobs->NewJob(name);
        EXPECT_TRUE(name.isEmpty());
        EXPECT_TRUE(logged("Job Name already used"));
        ipaRows("DELETE FROM TextFileTbl WHERE JobName = 'B'");
    }
    EXPECT_EQ(QStringList({"A", "B"}), namesInFile());
}

// A job file someone holds while the library is made: each command says it cannot be opened,
// with the file, and does nothing; once the file is free the next command opens it and works,
// and the job dialog offers the printers Init gave.
TEST_F(ImportSetupLibrary, AJobFileThatCannotBeOpenedIsSaidAndTriedAgain) {
    {
        TTxtFileJobsList list;
        list.push_back(std::make_unique<TTextFileJobs>());
        list.back()->Name = QStringLiteral("Orders");
        TTxtFileJobStorage(jobFile()).WriteJobs(QStringLiteral("JOBS"), list);
    }
    const int fd = ::open(QFile::encodeName(jobFile()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, ::flock(fd, LOCK_EX | LOCK_NB));
    ComPtr<ITextFileJobs> jobs = create();
    ASSERT_TRUE(jobs);
    const QString said = "The job file \"" + jobFile() + "\" cannot be opened: ";
    const auto times = [&] {
        int count = 0;
        for (const auto& entry : vantu::testing::errorLogEntries())
            for (const QString& value : entry)
                count += value.startsWith(said);
        return count;
    };
    const int atStart = times();
    EXPECT_GE(atStart, 1) << "Init says so";
    jobs->ActivateJob(QStringLiteral("Orders"));
    EXPECT_GT(times(), atStart);
    ::close(fd);
    jobs->ActivateJob(QStringLiteral("Orders"));
    EXPECT_EQ(QStringList({"Orders+"}), namesInFile());
    EXPECT_EQ(QStringList({"Orders|1"}), ipaRows("SELECT JobName, Activate FROM TextFileTbl"));

    QStringList offered;
    onModal("fmEditJob", [&offered](QWidget& Dialog) {
        const auto* printers = child<QComboBox>(Dialog, "PrinterName");
        for (int i = 0; i < printers->count(); ++i)
            offered << printers->itemText(i);
        fillAndConfirm("Parcels", true)(Dialog);
    });
    QString name;
    jobs->NewJob(name);
    EXPECT_EQ(QStringList({"Zebra 1", "Office"}), offered);
    EXPECT_EQ(QStringLiteral("Parcels"), name);
    EXPECT_EQ(QStringList({"Orders+", "Parcels"}), namesInFile());
}

} // namespace
