// The mediator's commands when the job file cannot take a change: each says so with the file
// and the reason, and the list and the work tables show what the file holds, as Free Pascal's
// reader and sqlite3 read them.
#include "ImportSetupTestEnv.h"
#include "JobPeer.h"

#include "common/VantuInterface.h"
#include "common/VntInterfaceFactory.h"
#include "common/testing/SettingsTestEnv.h"
#include "common/zDictionary.h"
#include "importsetup/IMSMediator.h"
#include "importsetup/TFJobsStorage.h"
#include "platform/storage/Storage.h"
#include "platform/testing/Dictionaries.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/Files.h"
#include "platform/testing/ImmutableFile.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PrivateCups.h"
#include "platform/ui/RecordingMessageService.h"
#include "vantu/shell/workdb/MPrintingSrvIniIPA.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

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

class Mediator : public ::testing::Test {
protected:
    Mediator() {
        RegisterJobClasses();
        CreateIPADatabase();
    }
    ~Mediator() override { RemoveIPADatabase(); }

    QString jobFile() const { return user.filePath(QStringLiteral("TxtJb.vsf")); }

    // Writes the job file: "Orders", active, and "Labels", each passing the dialog's checks.
    void writeJobs() {
        TTxtFileJobsList jobs;
        for (const char* name : {"Orders", "Labels"}) {
            jobs.push_back(std::make_unique<TTextFileJobs>());
            TTextFileJobs& job = *jobs.back();
            job.Name = QString::fromLatin1(name);
            job.TriggerDirectory = QStringLiteral("/srv/in");
            job.Document->NameInfo = {QStringLiteral("/l/A.dct"), true};
            job.Printer->NameInfo = {QStringLiteral("Office"), true};
            job.Quantity->ValueInfo = {QStringLiteral("1"), true};
        }
        jobs[0]->Activate = true;
        TTxtFileJobStorage(jobFile()).WriteJobs(QStringLiteral("JOBS"), jobs);
    }

    // The jobs of the file as Free Pascal's reader finds them: each name, "+" when active.
    QStringList fileJobs() {
        QByteArray printed;
        vantu::importsetup::testing::readJobsWithFreePascal(
            jobFile(), user.filePath(QStringLiteral("JOBS.bin")), printed);
        QStringList jobs;
        for (const QString& line : QString::fromLatin1(printed).split(u'\n')) {
            if (line.contains(QLatin1String(" TTextFileJobs.Name=")))
                jobs << line.section(u'=', 1);
            else if (line.endsWith(QLatin1String(" TTextFileJobs.Activate=True")) &&
                     !jobs.isEmpty())
                jobs.last() += u'+';
        }
        return jobs;
    }
    // The jobs of the program's tree: the work tables' rows, in the same form.
    static QStringList treeJobs() {
        QStringList jobs;
        for (const QString& row : ipaRows("SELECT t.JobName, t.Activate FROM TextFileTbl t "
                                          "JOIN PrtAgtTbl a ON a.JobName = t.JobName "
                                          "ORDER BY a.JobNum"))
            jobs << row.section(u'|', 0, 0) + (row.endsWith(QLatin1String("|1")) ? "+" : "");
        return jobs;
    }
    static QStringList listJobs(TMediator& M) {
        QStringList jobs;
        for (const auto& job : M.Jobs().Jobs)
            jobs << job->Name + (job->Activate ? "+" : "");
        return jobs;
    }
    void prepare(TMediator& M) {
        printerVar.PrinterIntf =
            ComPtr<IPrinter_ItGe>(new vantu::importsetup::testing::TTwoPrinters);
        M.Init(0, &printerVar);
    }
    // What the commands said, the question of Remove Job aside.
    std::vector<RecordingMessageService::Record> told() const {
        std::vector<RecordingMessageService::Record> said;
        for (const auto& record : recorder.records())
            if (!record.text.startsWith(QLatin1String("Confirm delete ")))
                said.push_back(record);
        return said;
    }

    vantu::testing::TIsolatedUser user;
    TPrinterVar printerVar;
    RecordingMessageService recorder;
    ScopedMessageService scoped{recorder};
};

// Every command that changes a job, with the file read-only (the immutable attribute), the disk
// full and the file held by another program: the command says the file cannot be written, and
// why; the file stays as it was; the list and the tree show the file's jobs, so that a later
// cancelled edit drops nothing the tree showed.
TEST_F(Mediator, AChangeTheJobFileCannotTakeIsSaidAndTheTreeShowsTheFile) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    REQUIRE_PEER(QFileInfo(QStringLiteral(VANTU_JOBPEER)).isExecutable(), "fpc");
    const QStringList written{"Orders+", "Labels"};
    // Each command gives the name the program then shows (none to show, or the edited job's
    // own when the change was not saved).
    struct Command {
        const char* Name;
        std::function<QString(TMediator&)> Run;
        QString Refused;
        QString Done;
    };
    const Command commands[] = {
        {"Add Job",
         [](TMediator& M) {
             QString name;
             onModal("fmEditJob", fillAndConfirm("Parcels"));
             M.NewJob(name);
             return name;
         },
         {},
         "Parcels"},
        {"Properties",
         [](TMediator& M) {
             QString name = QStringLiteral("Orders");
             onModal("fmEditJob", [](QWidget& Dialog) {
                 child<QLineEdit>(Dialog, "edName")->setText(QStringLiteral("Renamed"));
                 child<QPushButton>(Dialog, "btOk")->click();
                 if (Dialog.isVisible()) {
                     ADD_FAILURE() << "the dialog refused the job";
                     child<QPushButton>(Dialog, "btCancel")->click();
                 }
             });
             M.EditJob(name);
             return name;
         },
         "Orders", "Renamed"},
        {"Remove Job",
         [this](TMediator& M) {
             recorder.queueAnswer(mrYes);
             M.DeleteJob(QStringLiteral("Orders"));
             return QString();
         },
         {},
         {}},
        {"Activate",
         [](TMediator& M) {
             M.ActivateJob(QStringLiteral("Labels"));
             return QString();
         },
         {},
         {}},
        {"Desactivate",
         [](TMediator& M) {
             M.DeactivateJob(QStringLiteral("Orders"));
             return QString();
         },
         {},
         {}},
    };
    struct Failure {
        const char* Name;
        std::function<std::shared_ptr<void>(const QString& File)> Make;
    };
    const Failure failures[] = {
        {"read-only",
         [](const QString& File) -> std::shared_ptr<void> {
             auto held = std::make_shared<vantu::testing::TImmutableFile>(File);
             EXPECT_TRUE(held->set()) << "the file system does not take the immutable attribute";
             return held;
         }},
        {"disk full",
         [](const QString&) -> std::shared_ptr<void> {
             // Less than any compound file: a header and one sector.
             auto full = std::make_shared<vantu::testing::TFileSizeLimit>(rlim_t(1024));
             EXPECT_TRUE(full->ok());
             return full;
         }},
        {"held by another program",
         [](const QString& File) -> std::shared_ptr<void> {
             // Another process's hold on the file, as the storage takes it.
             const int fd = ::open(QFile::encodeName(File).constData(), O_RDONLY | O_CLOEXEC);
             EXPECT_GE(fd, 0);
             EXPECT_EQ(0, ::flock(fd, LOCK_EX | LOCK_NB));
             return std::shared_ptr<void>(nullptr, [fd](void*) { ::close(fd); });
         }},
    };
    for (const Failure& failure : failures)
        for (const Command& command : commands) {
            SCOPED_TRACE(std::string(failure.Name) + ", " + command.Name);
            QFile::remove(jobFile());
            writeJobs();
            TMediator mediator;
            prepare(mediator);
            ASSERT_EQ(written, treeJobs());
            const QByteArray before = vantu::testing::fileBytes(jobFile());
            recorder.clear();
            {
                const std::shared_ptr<void> held = failure.Make(jobFile());
                EXPECT_EQ(command.Refused, command.Run(mediator));
            }
            const std::vector<RecordingMessageService::Record> said = told();
            ASSERT_EQ(1u, said.size()) << recorder.texts().join('\n').toStdString();
            const QString prefix = "The job file \"" + jobFile() + "\" cannot be written: ";
            EXPECT_TRUE(said[0].text.startsWith(prefix)) << said[0].text.toStdString();
            EXPECT_GT(said[0].text.size(), prefix.size()) << "the reason";
            EXPECT_EQ(mtError, said[0].type);
            EXPECT_EQ(before, vantu::testing::fileBytes(jobFile()));
            EXPECT_EQ(written, fileJobs());
            EXPECT_EQ(written, treeJobs());
            EXPECT_EQ(written, listJobs(mediator));

            // With room again, the same command goes through.
            recorder.clear();
            EXPECT_EQ(command.Done, command.Run(mediator));
            EXPECT_TRUE(told().empty()) << recorder.texts().join('\n').toStdString();
            EXPECT_NE(written, fileJobs());
            EXPECT_EQ(fileJobs(), treeJobs());
            EXPECT_EQ(fileJobs(), listJobs(mediator));
        }
}

// A name no job has only refreshes the tables: nothing is written (the file, made read-only,
// would refuse it and say so); a cancelled edit whose file someone holds says that the file
// cannot be opened, and keeps the list, which is the one last saved.
TEST_F(Mediator, WhatChangesNoJobWritesNothingAndACancelThatCannotReadSaysSo) {
    writeJobs();
    TMediator mediator;
    prepare(mediator);
    recorder.clear();
    {
        vantu::testing::TImmutableFile locked(jobFile());
        ASSERT_TRUE(locked.set()) << "the file system does not take the immutable attribute";
        mediator.ActivateJob(QStringLiteral("None"));
        mediator.DeactivateJob(QStringLiteral("None"));
    }
    EXPECT_TRUE(told().empty()) << recorder.texts().join('\n').toStdString();
    EXPECT_EQ((QStringList{"Orders+", "Labels"}), treeJobs());

    const int fd = ::open(QFile::encodeName(jobFile()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, ::flock(fd, LOCK_EX | LOCK_NB));
    QString name = QStringLiteral("Orders");
    onModal("fmEditJob", [](QWidget& Dialog) {
        child<QLineEdit>(Dialog, "edName")->setText(QStringLiteral("Changed"));
        child<QPushButton>(Dialog, "btCancel")->click();
    });
    mediator.EditJob(name);
    ::close(fd);
    ASSERT_EQ(1u, told().size()) << recorder.texts().join('\n').toStdString();
    EXPECT_TRUE(told()[0].text.startsWith("The job file \"" + jobFile() + "\" cannot be opened: "))
        << told()[0].text.toStdString();
    EXPECT_EQ(QStringLiteral("Orders"), name);
    EXPECT_EQ((QStringList{"Orders+", "Labels"}), listJobs(mediator));
}

// What the commands say of a job file they cannot write or read back speaks the interface
// language, as the library's other texts do.
TEST_F(Mediator, WhatIsSaidOfTheJobFileSpeaksTheInterfaceLanguage) {
    REQUIRE_PEER(vantu::testing::dictionaryCompilerPresent(), "lrelease");
    const QString compiled = vantu::testing::compileDictionary(
        user.path(), QStringLiteral("fr"),
        {{QStringLiteral("TxtFileDico"),
          {{QStringLiteral("The job file \"%1\" cannot be written: %2"),
            QStringLiteral("Le fichier des travaux \"%1\" ne peut \u00eatre \u00e9crit : %2")},
           {QStringLiteral("The job file \"%1\" cannot be opened: %2"),
            QStringLiteral("Le fichier des travaux \"%1\" ne peut \u00eatre ouvert : %2")}}}});
    ASSERT_FALSE(compiled.isEmpty());
    TDictionary dictionary(user.filePath(QStringLiteral("AllVantu.mld")),
                           QStringLiteral("TxtFileDico"));
    dictionary.setLanguage(1);
    dictionary.open();
    writeJobs();
    TMediator mediator;
    prepare(mediator);
    recorder.clear();
    const int fd = ::open(QFile::encodeName(jobFile()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, ::flock(fd, LOCK_EX | LOCK_NB));
    mediator.ActivateJob(QStringLiteral("Labels"));
    QString name = QStringLiteral("Orders");
    onModal("fmEditJob", [](QWidget& Dialog) { child<QPushButton>(Dialog, "btCancel")->click(); });
    mediator.EditJob(name);
    ::close(fd);
    const QString file = "Le fichier des travaux \"" + jobFile() + "\" ne peut \u00eatre ";
    ASSERT_EQ(2u, told().size()) << recorder.texts().join('\n').toStdString();
    EXPECT_TRUE(told()[0].text.startsWith(file + "\u00e9crit : ")) << told()[0].text.toStdString();
    EXPECT_TRUE(told()[1].text.startsWith(file + "ouvert : ")) << told()[1].text.toStdString();
    QFile::remove(compiled);
}

// A job file read only in part is first kept as "TxtJb.vsf.bak": where that copy cannot be
// made, the change is said not to be written, and the list and the tree keep what the file
// holds.
TEST_F(Mediator, AFileReadInPartThatCannotBeKeptIsNotWrittenAndSaysSo) {
    writeJobs();
    {
        // A job of a class nobody knows after the two: the list stops before it.
        auto storage = storage::Storage::open(jobFile(), storage::Access::ReadWrite);
        auto stream = storage->openStream(QStringLiteral("JOBS"), storage::Access::ReadWrite);
        stream->seek(stream->size() - 1);
        const QByteArray garbage("TPF0\x05TJunk", 10);
        stream->write(garbage.constData(), size_t(garbage.size()));
        stream.reset();
        storage->commit();
    }
    // The copy cannot be made where a folder holds its name.
    ASSERT_TRUE(QDir().mkpath(jobFile() + ".bak"));
    const QByteArray before = vantu::testing::fileBytes(jobFile());
    TMediator mediator;
    ASSERT_FALSE(mediator.Jobs().LoadedWhole());
    recorder.clear();
    mediator.ActivateJob(QStringLiteral("Labels"));
    EXPECT_EQ(QStringList{"The job file \"" + jobFile() +
                          "\" was read only in part and cannot be "
                          "kept as \"" +
                          jobFile() + ".bak\"; it is not written."},
              recorder.texts());
    EXPECT_EQ(before, vantu::testing::fileBytes(jobFile()));
    EXPECT_EQ((QStringList{"Orders+", "Labels"}), listJobs(mediator));
    EXPECT_EQ((QStringList{"Orders+", "Labels"}), treeJobs());
}

// Reference codes "a" and "A" point at two documents: the reference list confirmed as it
// stands, and the job with it, the job file keeps both apart, as the service looks them up.
TEST_F(Mediator, CodesDifferingInCaseStayApartInTheJobFile) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    REQUIRE_PEER(QFileInfo(QStringLiteral(VANTU_JOBPEER)).isExecutable(), "fpc");
    {
        TTxtFileJobsList jobs;
        jobs.push_back(std::make_unique<TTextFileJobs>());
        TTextFileJobs& job = *jobs.back();
        job.Name = QStringLiteral("Codes");
        job.TriggerDirectory = QStringLiteral("/srv/in");
        job.Document->ElType = false;
        job.Document->NameInfo.Use = false;
        job.Document->DataFieldInfo = {QStringLiteral("Code"), true};
        job.Document->UseRefCode = true;
        job.Document->RefCodes.AddCode(QStringLiteral("a")).Info = {QStringLiteral("/l/A.dct"),
                                                                    true};
        job.Document->RefCodes.AddCode(QStringLiteral("A")).Info = {QStringLiteral("/l/B.dct"),
                                                                    true};
        job.Printer->NameInfo = {QStringLiteral("Office"), true};
        job.Quantity->ValueInfo = {QStringLiteral("1"), true};
        TTextFileDataField& field = job.VariableFields->Fields.AddField();
        field.Name = QStringLiteral("Code");
        field.Start = 1;
        field.Lenght = 4;
        TTxtFileJobStorage(jobFile()).WriteJobs(QStringLiteral("JOBS"), jobs);
    }
    TMediator mediator;
    prepare(mediator);
    recorder.clear();
    QString name = QStringLiteral("Codes");
    onModal("fmEditJob", [](QWidget& Dialog) {
        onModal("fmRefCodeMemoDg",
                [](QWidget& Memo) { child<QPushButton>(Memo, "btOk")->click(); });
        child<QPushButton>(Dialog, "btDocumentCodes")->click();
        child<QPushButton>(Dialog, "btOk")->click();
        if (Dialog.isVisible()) {
            ADD_FAILURE() << "the dialog refused the job";
            child<QPushButton>(Dialog, "btCancel")->click();
        }
    });
    mediator.EditJob(name);
    EXPECT_TRUE(told().empty()) << recorder.texts().join('\n').toStdString();
    QByteArray printed;
    ASSERT_NO_FATAL_FAILURE(vantu::importsetup::testing::readJobsWithFreePascal(
        jobFile(), user.filePath(QStringLiteral("JOBS.bin")), printed));
    QString data;
    for (const QString& line : QString::fromLatin1(printed).split(u'\n'))
        if (line.startsWith(QLatin1String("Job0.Document.Data=")))
            data = line;
    EXPECT_TRUE(data.contains("|a#58/l/A.dct#44True|A#58/l/B.dct#44True|")) << data.toStdString();
}

} // namespace

// A job's Properties offer the printers installed since the printer object read its list.
TEST_F(Mediator, AJobsPropertiesOfferAQueueAddedSinceTheStart) {
    vantu::testing::PrivateCups cups;
    ASSERT_TRUE(cups.ok()) << cups.error().toStdString();
    ASSERT_TRUE(cups.addRawQueue("Office", "socket://127.0.0.1:9"));
    writeJobs();
    TMediator mediator;
    const QString engine = vantu::testing::programLibraryPath("PrintEngine.so");
    ASSERT_FALSE(engine.isEmpty());
    ASSERT_FALSE(Failed(RegisterComServer(engine)));
    CreatePrinterIntf(printerVar);
    ASSERT_TRUE(printerVar.PrinterIntf);
    mediator.Init(0, &printerVar);
    ASSERT_TRUE(cups.addRawQueue("Annex", "socket://127.0.0.1:9"));
    QStringList offered;
    onModal("fmEditJob", [&offered](QWidget& Dialog) {
        const auto* box = child<QComboBox>(Dialog, "PrinterName");
        for (int i = 0; i < box->count(); ++i)
            offered << box->itemText(i);
        child<QPushButton>(Dialog, "btCancel")->click();
    });
    QString name = QStringLiteral("Orders");
    mediator.EditJob(name);
    EXPECT_TRUE(offered.contains("Annex")) << offered.join('|').toStdString();
    EXPECT_TRUE(offered.contains("Office")) << offered.join('|').toStdString();
    printerVar.PrinterIntf = nullptr;
}
