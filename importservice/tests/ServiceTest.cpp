// The running import against a stand-in automation server on a private bus: printing the
// records of a file, the watched folders (files half written, renamed without replacing,
// links, FIFOs and files too large refused, full paths, two jobs on one file, lines added while
// a file prints, files that cannot be read), and the journal that keeps a restart or a lost
// server from printing twice.

#include "FakeAutomation.h"

#include "common/zErrorMg.h"
#include "importservice/TFSImportMg.h"
#include "importsetup/TFJobsStorage.h"
#include "platform/path/Path.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PermissionOverride.h"
#include "platform/testing/PrivateBus.h"
#include "platform/testing/Program.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Cp1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

using namespace vantu;
using namespace vantu::importservice;
using namespace vantu::importsetup;

namespace {

// How long a test waits for the service before it gives up: long enough for a loaded machine
// running the sanitizer build, never a measure of speed.
constexpr int Patience = 60000;

QString logText() {
    QFile log(ErrorLogFileName());
    return log.open(QIODevice::ReadOnly) ? fromTextFileBytes(log.readAll()) : QString();
}

void writeFile(const QString& Path, const QByteArray& Bytes) {
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Bytes);
}

class Service : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.ok()) << bus.error().toStdString();
        client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("service"));
        ASSERT_TRUE(client.isConnected());
        ASSERT_TRUE(fake.Start());
        QDir(home.path()).mkpath(QStringLiteral("in"));
        QDir(home.path()).mkpath(QStringLiteral("labels"));
        for (const char* name : {"A.dct", "B.dct"})
            writeFile(labels(name), "label");
    }
    void TearDown() override { QDBusConnection::disconnectFromBus(QStringLiteral("service")); }

    QString labels(const char* Name) const {
        return home.filePath(QStringLiteral("labels/") + QLatin1String(Name));
    }
    QString in(const QString& Name) const { return home.filePath(QStringLiteral("in/") + Name); }

    // A job watching "in" for "*.txt": separated lines of document, printer, quantity and lot.
    std::unique_ptr<TTextFileJobs> job() {
        auto job = std::make_unique<TTextFileJobs>();
        job->Name = QStringLiteral("Orders");
        job->Activate = true;
        job->JobType = jtDelimited;
        job->Separator = QStringLiteral(";");
        job->TriggerDirectory = home.filePath(QStringLiteral("in"));
        job->TriggerFile = QStringLiteral("*.txt");
        job->Document->ElType = false;
        job->Document->DataFieldInfo.Value = QStringLiteral("Doc");
        job->Document->DirectoryInfo = {home.filePath(QStringLiteral("labels")), true};
        job->Printer->ElType = false;
        job->Printer->DataFieldInfo.Value = QStringLiteral("Prn");
        job->Quantity->QtType = false;
        job->Quantity->DataFieldInfo.Value = QStringLiteral("Qty");
        for (const char* name : {"Doc", "Prn", "Qty", "Lot"}) {
            TTextFileDataField& field = job->VariableFields->Fields.AddField();
            field.Name = QString::fromLatin1(name);
            field.VarLink = field.Name;
            field.Use = qstrcmp(name, "Lot") == 0;
        }
        return job;
    }

    QString saveJobs(TTxtFileJobsList Jobs) {
        RegisterJobClasses();
        const QString path = home.filePath(QStringLiteral("TxtJb.vsf"));
        TTxtFileJobStorage(path).WriteJobs(QStringLiteral("JOBS"), Jobs);
        return path;
    }

    TPrintInfo record(const char* Document, int Quantity, const char* Printer = "Zebra") {
        return {labels(Document),
                QString::fromLatin1(Printer),
                Quantity,
                {QStringLiteral("Lot=L%1").arg(Quantity)}};
    }

    void print(const TPrintInfoList& Records) {
        TPrintJob job(client);
        job.Print(
            Records, [](const QString&) { return false; }, [](const QString&) {});
    }

    vantu::testing::TempHome home;
    vantu::testing::PrivateBus bus;
    vantu::testing::FakeAutomation fake{bus.address()};
    QDBusConnection client{QString()};
};

TEST_F(Service, ThreeRecordsOpenPrintThriceAndClose) {
    print({record("A.dct", 1), record("A.dct", 2), record("A.dct", 3)});
    const QString a = labels("A.dct");
    EXPECT_EQ((QStringList{"SetIsService(true)",
                           "OpenDocument(" + a + ")",
                           "BeginDataSession(0)",
                           "SetActiveDocument(" + a + ")",
                           "SetPrinterPort(1)",
                           "SetPrintQuantity(1)",
                           "SetDataValue(Lot,L1)",
                           "SmartPrint",
                           "SetPrinterPort(1)",
                           "SetPrintQuantity(2)",
                           "SetDataValue(Lot,L2)",
                           "SmartPrint",
                           "SetPrinterPort(1)",
                           "SetPrintQuantity(3)",
                           "SetDataValue(Lot,L3)",
                           "SmartPrint",
                           "SetActiveDocument(" + a + ")",
                           "SetPrinterPort(1)",
                           "EndDataSession",
                           "CloseDocument(" + a + ")"}),
              fake.Server.calls());
    EXPECT_EQ(1, fake.Factory.Released);
}

TEST_F(Service, QuantitiesOutOfRangeAndUnknownPrinters) {
    print({record("A.dct", 0), record("A.dct", 100000), record("A.dct", 99999, "Nowhere"),
           record("A.dct", -1)});
    EXPECT_EQ(1, fake.Server.count("SmartPrint"));
    EXPECT_EQ(1, fake.Server.count("SetPrintQuantity(99999)"));
    EXPECT_EQ(1, fake.Server.count("SetPrinterPort(-1)"));
    EXPECT_TRUE(logText().isEmpty());
}

// A page queue called as a native printer but for its letter case: each record prints on the
// printer it names to the letter, and a name the list holds only in another letter case takes
// the first of those; the document's session ends on its first record's printer. The native
// printer's records used to go to the page queue.
TEST_F(Service, ARecordsPrinterIsFoundByItsExactNameFirst) {
    fake.Server.Ports = {"Office", "zebra", "Zebra"};
    print({record("A.dct", 1, "Zebra"), record("A.dct", 2, "zebra"), record("A.dct", 3, "ZEBRA")});
    QStringList ports;
    for (const QString& call : fake.Server.calls())
        if (call.startsWith("SetPrinterPort"))
            ports << call;
    EXPECT_EQ(ports, (QStringList{"SetPrinterPort(2)", "SetPrinterPort(1)", "SetPrinterPort(1)",
                                  "SetPrinterPort(2)"}))
        << ports.join(' ').toStdString();
}

TEST_F(Service, MissingDocumentsAndRecordFieldsAreLogged) {
    TPrintInfo missing = record("A.dct", 1);
    missing.Document = labels("Missing.dct");
    print({missing, missing});
    EXPECT_EQ(2, logText().count(QStringLiteral("Error printing the document \"") +
                                 labels("Missing.dct") +
                                 QStringLiteral("\", The document could not be opened")));
    EXPECT_EQ(0, fake.Server.count("OpenDocument"));

    // A then B: each of B's records is refused at the open (19) and again at the print (23).
    fake.Server.RecordFieldDocuments = {labels("B.dct")};
    fake.Server.clearCalls();
    print({record("A.dct", 1), record("B.dct", 1), record("B.dct", 2)});
    EXPECT_EQ(1, fake.Server.count("SmartPrint"));
    const QString log = logText();
    EXPECT_EQ(2, log.count(labels("B.dct") + QStringLiteral("\", Record fields are not allowed")));
    EXPECT_EQ(2,
              log.count(labels("B.dct") + QStringLiteral("\", The document could not be opened")))
        << log.toStdString();
}

TEST_F(Service, AFalseSmartPrintIsLoggedAndTheNextRecordFollows) {
    fake.Server.SmartPrintAnswer = false;
    print({record("A.dct", 1), record("A.dct", 2)});
    EXPECT_EQ(2, fake.Server.count("SmartPrint"));
    EXPECT_EQ(2, logText().count(QStringLiteral("The document could not be printed")));
}

TEST_F(Service, NoServerIsCodeSeven) {
    fake.Stop();
    try {
        TPrintJob job(client);
        FAIL() << "connected to nothing";
    } catch (const EServiceError& e) {
        EXPECT_EQ(7, e.Code);
        // The object's name, then the bus's reason.
        ASSERT_EQ(2, e.Arguments.size());
        EXPECT_EQ(QStringLiteral("Vantu.PrintServer"), e.Arguments[0]);
        EXPECT_TRUE(e.Arguments[1].contains(QStringLiteral("com.morvisystems.Vantu")))
            << e.Arguments[1].toStdString();
    }
}

// Started while Vantu cannot be reached, the service says so once, with the bus's reason, and
// keeps watching: the file stays at every scan, and prints once Vantu is there.
TEST_F(Service, WithoutTheServerItKeepsWatchingAndPrintsOnceItComes) {
    fake.Stop();
    TTxtFileJobsList jobs;
    jobs.push_back(job());
    std::unique_ptr<TTextASCIIMg> import;
    ASSERT_NO_THROW(import = std::make_unique<TTextASCIIMg>(saveJobs(std::move(jobs)), client));
    const QString unreachable =
        QStringLiteral("Error connecting to the automation server \"Vantu.PrintServer\": ");
    EXPECT_EQ(1, logText().count(unreachable)) << logText().toStdString();
    EXPECT_TRUE(logText().contains(unreachable + QStringLiteral("The name com.morvisystems.Vantu")))
        << logText().toStdString();
    QSignalSpy handled(import->FileJobs.get(), &TFileJobsMg::FileHandled);
    writeFile(in("a.txt"), "A.dct;Office;1;L1\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() >= 3; }, Patience));
    for (const QList<QVariant>& one : handled)
        EXPECT_FALSE(one[1].toBool());
    EXPECT_TRUE(QFile::exists(in("a.txt")));
    EXPECT_EQ(1, logText().count(unreachable)) << "logged once, not at every scan";
    ASSERT_TRUE(fake.Start());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !handled.isEmpty() && handled.constLast()[1].toBool(); }, Patience));
    EXPECT_FALSE(QFile::exists(in("a.txt")));
    EXPECT_EQ(1, fake.Server.count("SmartPrint"));
    EXPECT_EQ(1, fake.Server.count("SetDataValue(Lot,L1)"));
}

// A file dropped into the watched folder prints once and is deleted; a file still being
// written waits until two looks agree; the journal ends empty.
TEST_F(Service, DroppedFilesPrintAndGo) {
    TTxtFileJobsList jobs;
    jobs.push_back(job());
    TTextASCIIMg import(saveJobs(std::move(jobs)), client);
    QSignalSpy handled(import.FileJobs.get(), &TFileJobsMg::FileHandled);
    QSignalSpy scanned(import.Folders->Poller(0), &TProcessParse::Scanned);

    writeFile(in("half.txt"), "A.dct;Office;1;L");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !scanned.isEmpty() && scanned.constLast().at(0).toInt() > 0; }, Patience));
    {
        QFile file(in("half.txt"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("1\r\nA.dct;Office;2;L2\r\n");
    }
    writeFile(in("other.csv"), "A.dct;Office;9;X\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() == 1; }, Patience));
    EXPECT_EQ(in("half.txt"), handled[0][0].toString());
    EXPECT_TRUE(handled[0][1].toBool());
    EXPECT_FALSE(QFile::exists(in("half.txt")));
    EXPECT_TRUE(QFile::exists(in("other.csv")));
    EXPECT_EQ(2, fake.Server.count("SmartPrint"));
    EXPECT_EQ(1, fake.Server.count("SetDataValue(Lot,L1)"));
    EXPECT_EQ(1, fake.Server.count("SetDataValue(Lot,L2)"));
    EXPECT_EQ(0, TJournal().Count());
}

// A job whose names are of any script, through the job file: the service watches its trigger
// folder for its files and prints the document it names.
TEST_F(Service, AJobOfAnyScriptWatchesItsFolderAndPrintsItsDocument) {
    const QString folder = home.filePath(QString::fromUtf8("\u0421\u043a\u043b\u0430\u0434 "
                                                           "\u0141\u00f3d\u017a/in"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString document = home.filePath(QString::fromUtf8("labels/\u8ca9\u58f2.dct"));
    writeFile(document, "label");
    auto orders = job();
    orders->Name = QString::fromUtf8("\u0421\u043a\u043b\u0430\u0434");
    orders->TriggerDirectory = folder;
    orders->TriggerFile = QString::fromUtf8("\u0141*.txt");
    orders->Document->ElType = true;
    orders->Document->NameInfo = {document, true};
    TTxtFileJobsList jobs;
    jobs.push_back(std::move(orders));
    TTextASCIIMg import(saveJobs(std::move(jobs)), client);
    QSignalSpy handled(import.FileJobs.get(), &TFileJobsMg::FileHandled);

    writeFile(folder + QString::fromUtf8("/other.txt"), "x;Zebra;5;L5\r\n");
    const QString dropped = folder + QString::fromUtf8("/\u0141\u00f3d\u017a 1.txt");
    writeFile(dropped, "x;Zebra;2;L2\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() == 1; }, Patience));
    EXPECT_EQ(dropped, handled[0][0].toString());
    EXPECT_TRUE(handled[0][1].toBool());
    EXPECT_EQ(1, fake.Server.count("OpenDocument(" + document + ")"));
    EXPECT_EQ(1, fake.Server.count("SetDataValue(Lot,L2)"));
    EXPECT_EQ(1, fake.Server.count("SmartPrint"));
    EXPECT_TRUE(QFile::exists(folder + QString::fromUtf8("/other.txt"))) << "not its mask";
}

// Renamed files never replace an earlier one; a link is not followed.
TEST_F(Service, RenamesKeepEarlierFilesAndLinksStay) {
    TTxtFileJobsList jobs;
    jobs.push_back(job());
    jobs[0]->DeleteFile = false;
    jobs[0]->NewFileName = QStringLiteral("done\\*.bak");
    const QString jobFile = saveJobs(std::move(jobs));
    QDir(home.path()).mkpath(QStringLiteral("in/done"));
    writeFile(in("done/a.bak"), "earlier");
    writeFile(home.filePath("secret.txt"), "A.dct;Office;1;S\r\n");
    ASSERT_TRUE(QFile::link(home.filePath("secret.txt"), in("link.txt")));

    TTextASCIIMg import(jobFile, client);
    QSignalSpy handled(import.FileJobs.get(), &TFileJobsMg::FileHandled);
    writeFile(in("a.txt"), "A.dct;Office;1;L1\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() == 1; }, Patience));
    writeFile(in("a.txt"), "A.dct;Office;2;L2\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() == 2; }, Patience));

    QFile earlier(in("done/a.bak")), first(in("done/a.1.bak")), second(in("done/a.2.bak"));
    for (QFile* f : {&earlier, &first, &second})
        ASSERT_TRUE(f->open(QIODevice::ReadOnly)) << f->fileName().toStdString();
    EXPECT_EQ("earlier", earlier.readAll());
    EXPECT_EQ("A.dct;Office;1;L1\r\n", first.readAll());
    EXPECT_EQ("A.dct;Office;2;L2\r\n", second.readAll());
    EXPECT_TRUE(QFileInfo(in("link.txt")).isSymLink());
    EXPECT_TRUE(QFile::exists(home.filePath("secret.txt")));
    EXPECT_EQ(0, fake.Server.count("SetDataValue(Lot,S)"));
    EXPECT_EQ(1, logText().count(in("link.txt") + QStringLiteral("\" is a link")));
}

// A file that cannot be moved away once printed is logged once and never printed again, not
// even by the next start.
TEST_F(Service, AFileThatCannotBeMovedPrintsOnce) {
    TTxtFileJobsList jobs;
    jobs.push_back(job());
    jobs[0]->DeleteFile = false;
    // Its folder is a file: the move fails whoever runs the service.
    jobs[0]->NewFileName = home.filePath(QStringLiteral("blocker/done.txt"));
    writeFile(home.filePath("blocker"), "not a folder");
    const QString jobFile = saveJobs(std::move(jobs));
    writeFile(in("a.txt"), "A.dct;Office;1;L1\r\n");
    for (int start = 0; start < 2; ++start) {
        TTextASCIIMg import(jobFile, client);
        QSignalSpy handled(import.FileJobs.get(), &TFileJobsMg::FileHandled);
        QSignalSpy scanned(import.Folders->Poller(0), &TProcessParse::Scanned);
        if (start == 0) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() == 1; }, Patience));
        }
        // Two full scans after the file was handled (or found in the journal).
        ASSERT_TRUE(QTest::qWaitFor([&] { return scanned.size() >= 3; }, Patience));
    }
    EXPECT_TRUE(QFile::exists(in("a.txt")));
    EXPECT_EQ(1, fake.Server.count("SmartPrint"));
    EXPECT_EQ(1, logText().count(QStringLiteral("Error renaming the file \"") + in("a.txt")));
    EXPECT_EQ(1, TJournal().Count());
}

// A job that keeps its files and names no new name does not run.
TEST_F(Service, AJobWithNowhereToPutItsFilesDoesNotRun) {
    TTxtFileJobsList jobs;
    jobs.push_back(job());
    jobs[0]->DeleteFile = false;
    TTextASCIIMg import(saveJobs(std::move(jobs)), client);
    EXPECT_EQ(0, import.Folders->Count());
    EXPECT_TRUE(logText().contains(QStringLiteral("Error renaming the file")));
}

// The server leaves: the file stays for the next scan and prints once the server is back.
TEST_F(Service, ALostServerLeavesTheFileForTheNextScan) {
    TTxtFileJobsList jobs;
    jobs.push_back(job());
    TTextASCIIMg import(saveJobs(std::move(jobs)), client);
    QSignalSpy handled(import.FileJobs.get(), &TFileJobsMg::FileHandled);
    fake.Stop();
    writeFile(in("a.txt"), "A.dct;Office;1;L1\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() == 2; }, Patience));
    EXPECT_FALSE(handled[1][1].toBool());
    EXPECT_TRUE(QFile::exists(in("a.txt")));
    EXPECT_EQ(1, logText().count(in("a.txt") + QStringLiteral("\" is left where it is")));
    ASSERT_TRUE(fake.Start());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return handled.size() >= 2 && handled.constLast()[1].toBool(); }, Patience));
    EXPECT_FALSE(QFile::exists(in("a.txt")));
    EXPECT_EQ(1, fake.Server.count("SmartPrint"));
}

// Paused, the pollers take nothing new; a file already queued still prints.
TEST_F(Service, PauseStopsThePollersOnly) {
    TTxtFileJobsList jobs;
    jobs.push_back(job());
    TTextASCIIMg import(saveJobs(std::move(jobs)), client);
    QSignalSpy handled(import.FileJobs.get(), &TFileJobsMg::FileHandled);
    // Queued by hand, as a poller would have just before the pause.
    writeFile(in("queued.txt"), "A.dct;Office;1;Q\r\n");
    import.Pause();
    import.FileJobs->Enqueue({0,
                              in("queued.txt"),
                              { "A.dct;Office;1;Q" }},
                             fileKeyOf(in("queued.txt")));
    writeFile(in("later.txt"), "A.dct;Office;1;P\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() == 1; }, Patience));
    EXPECT_EQ(in("queued.txt"), handled[0][0].toString());
    QSignalSpy scanned(import.Folders->Poller(0), &TProcessParse::Scanned);
    ASSERT_TRUE(scanned.wait(Patience));
    EXPECT_TRUE(QFile::exists(in("later.txt")));
    import.Continue();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() == 2; }, Patience));
    EXPECT_FALSE(QFile::exists(in("later.txt")));
}

// A document whose session ended before a crash is not printed again from the same file.
TEST_F(Service, TheJournalSkipsDocumentsAlreadyPrinted) {
    TTxtFileJobsList jobs;
    jobs.push_back(job());
    const QString jobFile = saveJobs(std::move(jobs));
    writeFile(in("a.txt"), "A.dct;Office;1;A1\r\nB.dct;Office;1;B1\r\n");
    TJournal().AddDocument(fileKeyOf(in("a.txt")), QStringLiteral("Orders"), labels("A.dct"));
    TTextASCIIMg import(jobFile, client);
    QSignalSpy handled(import.FileJobs.get(), &TFileJobsMg::FileHandled);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() == 1; }, Patience));
    EXPECT_EQ(0, fake.Server.count("SetDataValue(Lot,A1)"));
    EXPECT_EQ(1, fake.Server.count("SetDataValue(Lot,B1)"));
    EXPECT_EQ(0, TJournal().Count());
}

TEST_F(Service, JobFilesWithoutJobsDoNotStart) {
    try {
        TTextASCIIMg import(saveJobs({}), client);
        FAIL();
    } catch (const EServiceError& e) {
        EXPECT_EQ(4, e.Code);
    }
    try {
        TTextASCIIMg import(home.filePath("none.vsf"), client);
        FAIL();
    } catch (const EServiceError& e) {
        EXPECT_EQ(3, e.Code);
    }
}

// ---- the watched folders, case by case ----

class Folders;

// A case of the watched folders: the jobs and files before the service starts, then what it
// does while the service runs. The first job is Service::job().
struct TFolderCase {
    const char* name;
    std::function<void(Folders&, TTxtFileJobsList&)> prepare;
    std::function<void(Folders&, TTextASCIIMg&)> run;
};

class Folders : public Service, public ::testing::WithParamInterface<TFolderCase> {
public:
    using Service::fake;
    using Service::in;
    using Service::job;
    using Service::labels;

    // Waits until the file went from its folder (printed by every job that watches it).
    void waitGone(const QString& Path) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(Path); }, Patience))
            << Path.toStdString() << "\n"
            << logText().toStdString();
    }
    // Waits for N more scans of the poller.
    void waitScans(TTextASCIIMg& Import, int N, int Poller = 0) {
        QSignalSpy scanned(Import.Folders->Poller(Poller), &TProcessParse::Scanned);
        EXPECT_TRUE(QTest::qWaitFor([&] { return scanned.size() >= N; }, Patience));
    }
    QStringList lots() { return fake.Server.committed(); }
    static void mkfifo(const QString& Path) {
        ASSERT_EQ(0, ::mkfifo(QFile::encodeName(Path).constData(), 0644));
    }
    // A FIFO opened for writing and closed again: a reader blocked on it goes on.
    static void unblock(const QString& Path) {
        const int fd = ::open(QFile::encodeName(Path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    static void bindSocket(const QString& Path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(Path);
        ASSERT_LT(name.size(), qsizetype(sizeof(address.sun_path)));
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        ASSERT_EQ(0, ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
        ::close(fd);
    }
};

TEST_P(Folders, Case) {
    TTxtFileJobsList jobs;
    jobs.push_back(job());
    GetParam().prepare(*this, jobs);
    const QString jobFile = saveJobs(std::move(jobs));
    std::unique_ptr<TTextASCIIMg> import;
    {
        // Root reads a file of mode 000 like anyone: the pollers start without that right.
        vantu::testing::TNoPermissionOverride asAnyone;
        import = std::make_unique<TTextASCIIMg>(jobFile, client);
    }
    GetParam().run(*this, *import);
    import.reset(); // every poller stops
}

const TFolderCase FolderCases[] = {
    {"AFifoAndASocketBesideAFile",
     [](Folders& F, TTxtFileJobsList&) {
         Folders::mkfifo(F.in("a.txt"));
         Folders::bindSocket(F.in("b.txt"));
         writeFile(F.in("c.txt"), "A.dct;Office;1;C\r\n");
     },
     [](Folders& F, TTextASCIIMg& Import) {
         F.waitGone(F.in("c.txt"));
         // A reader blocked on the FIFO would hold the service's stop for ever.
         Folders::unblock(F.in("a.txt"));
         F.waitScans(Import, 2);
         EXPECT_EQ(QStringList{"C"}, F.lots());
         const QString log = logText();
         for (const char* name : {"a.txt", "b.txt"}) {
             EXPECT_TRUE(QFileInfo::exists(F.in(name)));
             EXPECT_EQ(1, log.count(F.in(name) + "\" is no regular file")) << log.toStdString();
         }
     }},
    {"AFileOverTheLimitIsLeftAndLoggedOnce",
     [](Folders& F, TTxtFileJobsList&) {
         QFile big(F.in("big.txt"));
         ASSERT_TRUE(big.open(QIODevice::WriteOnly));
         ASSERT_TRUE(big.resize(MaxTextFileBytes + 1)); // sparse: no disk taken
         writeFile(F.in("small.txt"), "A.dct;Office;1;S\r\n");
     },
     [](Folders& F, TTextASCIIMg& Import) {
         F.waitGone(F.in("small.txt"));
         F.waitScans(Import, 3);
         EXPECT_TRUE(QFileInfo::exists(F.in("big.txt")));
         EXPECT_EQ(QStringList{"S"}, F.lots());
         EXPECT_EQ(1, logText().count(F.in("big.txt") + "\" is larger than"))
             << logText().toStdString();
     }},
    {"AFileNameWithItsFolderInSlashes",
     [](Folders& F, TTxtFileJobsList& Jobs) {
         Jobs[0]->TriggerDirectory.clear();
         Jobs[0]->TriggerFile = F.in("order.txt");
         writeFile(F.in("order.txt"), "A.dct;Office;1;P\r\n");
         writeFile(F.in("other.txt"), "A.dct;Office;1;X\r\n");
     },
     [](Folders& F, TTextASCIIMg&) {
         F.waitGone(F.in("order.txt"));
         EXPECT_TRUE(QFileInfo::exists(F.in("other.txt")));
         EXPECT_EQ(QStringList{"P"}, F.lots());
     }},
    {"AFileNameWithItsFolderInBackslashes",
     [](Folders& F, TTxtFileJobsList& Jobs) {
         Jobs[0]->TriggerDirectory.clear();
         Jobs[0]->TriggerFile = QStringLiteral("C:") + toStoredPath(F.in("order.txt"));
         writeFile(F.in("order.txt"), "A.dct;Office;1;B\r\n");
     },
     [](Folders& F, TTextASCIIMg&) {
         F.waitGone(F.in("order.txt"));
         EXPECT_EQ(QStringList{"B"}, F.lots());
     }},
    {"TwoJobsPrintOneFileEachWithItsDocument",
     [](Folders& F, TTxtFileJobsList& Jobs) {
         auto second = F.job();
         second->Name = QStringLiteral("Copies");
         second->Document->ElType = true;
         second->Document->NameInfo.Value = F.labels("B.dct");
         second->Document->DirectoryInfo.Use = false;
         Jobs.push_back(std::move(second));
         writeFile(F.in("a.txt"), "A.dct;Office;1;L1\r\n");
     },
     [](Folders& F, TTextASCIIMg&) {
         F.waitGone(F.in("a.txt"));
         EXPECT_EQ((QStringList{"L1", "L1"}), F.lots());
         EXPECT_EQ(1, F.fake.Server.count("OpenDocument(" + F.labels("A.dct") + ")"));
         EXPECT_EQ(1, F.fake.Server.count("OpenDocument(" + F.labels("B.dct") + ")"));
         EXPECT_EQ(0, TJournal().Count());
     }},
    {"LinesAddedWhileAFilePrintsPrintOnce",
     [](Folders& F, TTxtFileJobsList&) {
         writeFile(F.in("a.txt"), "A.dct;Office;1;L1\r\nA.dct;Office;1;L2\r\n");
         const QString path = F.in("a.txt");
         F.fake.Server.OnEndDataSession = [path, added = false]() mutable {
             if (std::exchange(added, true))
                 return;
             QFile file(path);
             if (file.open(QIODevice::Append))
                 file.write("A.dct;Office;1;L3\r\n");
         };
     },
     [](Folders& F, TTextASCIIMg&) {
         F.waitGone(F.in("a.txt"));
         EXPECT_EQ((QStringList{"L1", "L2", "L3"}), F.lots());
         EXPECT_EQ(1, logText().count(F.in("a.txt") + "\" changed while it was printed"));
         EXPECT_EQ(0, TJournal().Count());
     }},
    {"AFileThatCannotBeReadIsTriedOncePerPeriod",
     [](Folders& F, TTxtFileJobsList& Jobs) {
         Jobs[0]->Frequence = 3600;
         writeFile(F.in("u.txt"), "A.dct;Office;1;U\r\n");
         ASSERT_TRUE(QFile::setPermissions(F.in("u.txt"), QFileDevice::Permissions()));
     },
     [](Folders& F, TTextASCIIMg& Import) {
         TProcessParse* poller = Import.Folders->Poller(0);
         QSignalSpy scanned(poller, &TProcessParse::Scanned);
         const QString opening = "Error opening the text file \"" + F.in("u.txt") + "\"";
         ASSERT_TRUE(QTest::qWaitFor([&] { return logText().contains(opening); }, Patience));
         // A scan before the one that tried the file may have seen it waiting to settle.
         EXPECT_TRUE(QTest::qWaitFor(
             [&] { return !scanned.isEmpty() && scanned.constLast().at(0).toInt() == 0; },
             Patience))
             << "nothing waits for a look sooner than the next period";
         // The periods to come, as the job's timer would start them.
         for (int period = 0; period < 2; ++period) {
             const qsizetype before = scanned.size();
             QMetaObject::invokeMethod(poller, &TProcessParse::Scan, Qt::QueuedConnection);
             ASSERT_TRUE(QTest::qWaitFor([&] { return scanned.size() > before; }, Patience));
         }
         EXPECT_EQ(1, logText().count(opening)) << "logged once";
         EXPECT_TRUE(QFileInfo::exists(F.in("u.txt")));
         ASSERT_TRUE(QFile::setPermissions(F.in("u.txt"),
                                           QFileDevice::ReadOwner | QFileDevice::WriteOwner));
         QMetaObject::invokeMethod(poller, &TProcessParse::Scan, Qt::QueuedConnection);
         F.waitGone(F.in("u.txt"));
         EXPECT_EQ(QStringList{"U"}, F.lots());
     }},
};

INSTANTIATE_TEST_SUITE_P(Service, Folders, ::testing::ValuesIn(FolderCases),
                         [](const auto& Info) { return std::string(Info.param.name); });

// ---- a server that takes its time or leaves while it prints ----

struct TEndCase {
    const char* name;
    int end; // FakePrintServer::TEnd
    bool leaves;
};

class SessionEnd : public Service, public ::testing::WithParamInterface<TEndCase> {};

// Two documents of one file; the first data session's end goes as the case says. Over the scans
// that follow, each record prints once: a document whose session end the server answered, or
// left the bus during, is journalled and not printed again.
TEST_P(SessionEnd, EachRecordPrintsOnce) {
    TTxtFileJobsList jobs;
    jobs.push_back(job());
    const QString jobFile = saveJobs(std::move(jobs));
    writeFile(in("a.txt"), "A.dct;Office;1;L1\r\nB.dct;Office;1;L2\r\n");
    fake.Server.NextEnd = GetParam().end;
    // Calls time out well before the late end is answered.
    TTextASCIIMg import(jobFile, client, 2000);
    QSignalSpy handled(import.FileJobs.get(), &TFileJobsMg::FileHandled);
    if (GetParam().leaves) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !handled.isEmpty(); }, Patience));
        EXPECT_FALSE(handled[0][1].toBool()) << "the file stays while the server is away";
        EXPECT_TRUE(QFile::exists(in("a.txt")));
        // What the journal holds meanwhile, as sqlite3 reads it.
        REQUIRE_PEER("sqlite3");
        const auto run = vantu::testing::runProgram(
            "sqlite3", {home.filePath("ImportJournal.db"), "SELECT Job, Document FROM Printed"});
        EXPECT_EQ("Orders|" + labels("A.dct").toStdString(), run.out.trimmed().toStdString())
            << run.err.toStdString();
        ASSERT_TRUE(fake.Start());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(in("a.txt")); }, 60000))
        << logText().toStdString();
    EXPECT_EQ((QStringList{"L1", "L2"}), fake.Server.committed()) << logText().toStdString();
    EXPECT_EQ(GetParam().end == vantu::testing::FakePrintServer::EndLeaving ? 1 : 0,
              logText().count("the outcome is unknown"));
    EXPECT_EQ(0, TJournal().Count());
}

const TEndCase EndCases[] = {
    {"AnsweredLate", vantu::testing::FakePrintServer::EndLate, false},
    {"TheServerLeavesInsteadOfAnswering", vantu::testing::FakePrintServer::EndLeaving, true},
    {"TheServerLeavesBeforeTheDocumentCloses", vantu::testing::FakePrintServer::EndThenLeave, true},
};

INSTANTIATE_TEST_SUITE_P(Service, SessionEnd, ::testing::ValuesIn(EndCases),
                         [](const auto& Info) { return std::string(Info.param.name); });

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
