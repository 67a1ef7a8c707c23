// The service program as the bus starts it: the start failures it logs, its controls, SIGTERM,
// a crash in the middle of 400 files, its installation, and the tray's menu per state.

#include "FakeAutomation.h"
#include "importsetup/tests/DeepJobFile.h"

#include "common/zServiceUtils.h"
#include "importservice/TFSServiceNames.h"
#include "importservice/TTxtAsciiDlg.h"
#include "importsetup/TFJobsStorage.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PrivateBus.h"
#include "platform/testing/Program.h"
#include "platform/text/Cp1252.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

using namespace vantu;
using namespace vantu::importservice;
using namespace vantu::importsetup;

namespace {

// Owning this name on the bus is what the tests take as the service running. The activation file
// carries the same name, so the bus can start the program for it.
const QString BusName = QStringLiteral("com.morvisystems.VantuImportService");

// An ASSERT in a helper ends only the helper, so a test goes on after a failed open. The file is
// flushed and closed when the function returns.
void writeFile(const QString& Path, const QByteArray& Bytes) {
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Bytes);
}

// A home of the service's own: its data root, its per-user registry and folders.
struct ServiceHome {
    // The folders are made in the constructor body, when the member dir already exists.
    ServiceHome() {
        for (const char* folder : {"config", "data", "in", "in2", "labels"})
            QDir(dir.path()).mkpath(QString::fromLatin1(folder));
    }
    // Without a name the result is the root with no slash at its end; callers that write ExePath
    // add the slash themselves.
    QString path(const QString& Name = {}) const {
        return Name.isEmpty() ? dir.path() : dir.filePath(Name);
    }
    // Starts from the tester's environment and redirects what would lead out of the temporary
    // folder. The session bus address is removed so that a program started with it cannot reach
    // the real desktop's bus. The private bus gets the same environment, which the services it
    // starts inherit.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VANTU_HOME", dir.path());
        env.insert("XDG_CONFIG_HOME", path("config"));
        env.insert("XDG_DATA_HOME", path("data"));
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        return env;
    }
    // The settings object is local, so its destructor has written the file by the time the method
    // returns and a service started next reads the new value.
    void writeRegistry(const QString& Name, const QString& Value) const {
        QSettings settings(path("config/Morvi Systems/Vantu.conf"), QSettings::IniFormat);
        settings.setValue("Params/" + Name, Value);
    }
    // The interface language, as Tools > Options keeps it (1 French).
    void writeLanguage(int Code) const {
        QSettings settings(path("config/Morvi Systems/Vantu.conf"), QSettings::IniFormat);
        settings.setValue("Language/Language", Code);
    }
    // A log that does not exist yet reads as empty, so tests can poll this while the service is
    // still starting.
    QString log() const {
        QFile file(path("Error.Log"));
        return file.open(QIODevice::ReadOnly) ? fromCp1252(file.readAll()) : QString();
    }
    // Deletes the whole home when destroyed. In the fixture it is declared before the bus and the
    // fake, so it outlives both.
    QTemporaryDir dir;
};

// Gives each test its own home, private bus and fake print server, with the real service program
// started by that bus. The jobs and registry are left to the test, since several tests need them
// missing or broken.
class Program : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_PEER("dbus-daemon");
        // The activation file has to lie beside the test program; without it the bus could not
        // start the service and the tests would only time out.
        ASSERT_TRUE(QFileInfo::exists(services + "/com.morvisystems.VantuImportService.service"));
        startBus(services);
    }
    // A bus that starts what the service folder Folder names, with the stand-in of Vantu.
    void startBus(const QString& Folder) {
        // The order matters: the fake leaves the old bus while that still runs, then the client
        // drops its connection. Qt returns an existing connection for a name already in use, so
        // without the disconnect connectToBus would hand back the one to the old bus.
        fake.reset();
        if (client.isConnected())
            QDBusConnection::disconnectFromBus(QStringLiteral("program-test"));
        // Ends the old daemon first; the assignment alone would start the new one before
        // destroying the old.
        bus.reset();
        bus = std::make_unique<vantu::testing::PrivateBus>(QStringList{Folder}, home.environment());
        ASSERT_TRUE(bus->ok()) << bus->error().toStdString();
        client = QDBusConnection::connectToBus(bus->address(), QStringLiteral("program-test"));
        ASSERT_TRUE(client.isConnected());
        // The fake takes the print server's name before any test starts the service, so the
        // service finds it there and the bus has nothing to start for that name.
        fake = std::make_unique<vantu::testing::FakeAutomation>(bus->address());
        ASSERT_TRUE(fake->Start());
        // The document that the test records name, in the folder the jobs give as their document
        // directory.
        writeFile(home.path("labels/A.dct"), "label");
    }
    // Also runs after a failed assertion, so a service left running is stopped here. The wait for
    // its name to go comes before the fake leaves, so that the service does not lose its print
    // server while it is stopping.
    void TearDown() override {
        if (client.isConnected() && client.interface()->isServiceRegistered(BusName)) {
            StopServiceByName(ImportServiceName, client);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !client.interface()->isServiceRegistered(BusName); }, 10000));
        }
        fake.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("program-test"));
    }

    // One delimited job on "in" (document;quantity;lot), a second fixed one on "in2".
    void saveJobs(int Count = 2) {
        // The job classes are registered before the storage is used. With a Count of 0 the section
        // is written without jobs, which the service refuses to start on.
        RegisterJobClasses();
        TTxtFileJobsList jobs;
        for (int i = 0; i < Count; ++i) {
            auto job = std::make_unique<TTextFileJobs>();
            job->Name = QStringLiteral("Job%1").arg(i);
            job->Activate = true;
            job->JobType = i == 0 ? jtDelimited : jtFixed;
            job->Separator = QStringLiteral(";");
            // Job 0 watches "in" and a later one "in2", so the folder a test writes to chooses the
            // delimited or the fixed format.
            job->TriggerDirectory = home.path(i == 0 ? "in" : "in2");
            job->TriggerFile = QStringLiteral("*.txt");
            // The document and, below, the quantity are taken from fields of the line itself, by
            // the names Doc and Qty, while the printer is the fixed name Office, one of the ports
            // the fake lists.
            job->Document->ElType = false;
            job->Document->DataFieldInfo.Value = QStringLiteral("Doc");
            job->Document->DirectoryInfo = {home.path("labels"), true};
            job->Printer->NameInfo.Value = QStringLiteral("Office");
            job->Quantity->QtType = false;
            job->Quantity->DataFieldInfo.Value = QStringLiteral("Qty");
            // Columns count from 1 and are 8 wide: Doc starts at 1, Qty at 9 and Lot at 17. A
            // fixed line therefore pads each value to 8 characters, as in "A.dct   1       L3
            // ".
            int start = 1;
            for (const char* name : {"Doc", "Qty", "Lot"}) {
                TTextFileDataField& field = job->VariableFields->Fields.AddField();
                field.Name = QString::fromLatin1(name);
                field.VarLink = field.Name;
                field.Lenght = 8;
                field.Start = start;
                start += 8;
                // Only Lot is marked for use as a document variable; it is the value the fake
                // remembers to tell the printed records apart.
                field.Use = qstrcmp(name, "Lot") == 0;
            }
            jobs.push_back(std::move(job));
        }
        TTxtFileJobStorage(home.path(JobFileName)).WriteJobs(QStringLiteral("JOBS"), jobs);
        // Written last, so a test that calls this has both things the service needs to start. The
        // value ends in a slash, the form the installer writes too.
        home.writeRegistry("ExePath", home.path() + "/");
    }

    // Asks through the control functions, which also tell paused from running; running() only asks
    // the bus whether the name is owned.
    int state() { return GetServiceState(ImportServiceName, client); }
    bool running() { return client.interface()->isServiceRegistered(BusName); }
    // The start is a request, so the state is polled for up to 30 seconds. False means the time
    // ran out, and the log then usually tells why.
    bool startAndWait() {
        StartServiceByName(ImportServiceName, client);
        return QTest::qWaitFor([&] { return state() == ssRunning; }, 30000);
    }

    const QString services = QCoreApplication::applicationDirPath() + "/dbus-1/services";
    ServiceHome home;
    std::unique_ptr<vantu::testing::PrivateBus> bus;
    std::unique_ptr<vantu::testing::FakeAutomation> fake;
    // Not connected until startBus assigns it, which is why startBus and TearDown ask isConnected
    // first.
    QDBusConnection client{QString()};
};

// In French, the log speaks the service's own French.
TEST_F(Program, WithoutExePathOrJobsItDoesNotStart) {
    // Stopped, not unknown: the bus has an activation file for the service although nothing runs
    // yet.
    EXPECT_EQ(ssStopped, state());
    home.writeLanguage(1);
    // Gives the registry a Params group without ExePath, so the failure is about the one missing
    // value.
    home.writeRegistry("Other", "x");
    StartServiceByName(ImportServiceName, client);
    ASSERT_TRUE(QTest::qWaitFor([&] { return home.log().contains("ExePath"); }, 30000));
    EXPECT_TRUE(home.log().contains(QStringLiteral(
        "Erreur de lecture de la clef \"\\Software\\Morvi Systems\\Vantu\\Params ExePath\" dans "
        "la base de registre")))
        << home.log().toStdString();
    EXPECT_FALSE(running());

    // Adds ExePath and a job file without jobs, so the second start gets past the first check and
    // fails at the next. The first message does not contain "JOBS", so the wait below cannot be
    // met by the old log.
    saveJobs(0);
    StartServiceByName(ImportServiceName, client);
    ASSERT_TRUE(QTest::qWaitFor([&] { return home.log().contains("JOBS"); }, 30000));
    EXPECT_TRUE(home.log().contains(QStringLiteral("Erreur de lecture de la section \"JOBS\" dans "
                                                   "le fichier \"") +
                                    home.path("TxtJb.vsf") + "\""));
    EXPECT_EQ(ssStopped, state());
}

// Started while Vantu cannot be reached, the service logs why once, in the interface language,
// keeps running and watching, and prints the file once Vantu is there.
TEST_F(Program, WithoutVantuItKeepsRunningAndPrintsOnceVantuComes) {
    // The bus knows the service, not Vantu: Vantu is closed, and cannot be started.
    QTemporaryDir serviceOnly;
    // Only the service's own file is copied, so this bus has no way to start Vantu.
    ASSERT_TRUE(QFile::copy(services + "/com.morvisystems.VantuImportService.service",
                            serviceOnly.filePath("com.morvisystems.VantuImportService.service")));
    startBus(serviceOnly.path());
    saveJobs(1);
    // startBus has put the fake on the bus, so it has to leave again before the service starts.
    fake->Stop();
    ASSERT_TRUE(startAndWait()) << home.log().toStdString();
    // Only the start of the message is compared, since the reason that follows comes from the bus.
    const QString unreachable =
        QStringLiteral("Error connecting to the automation server \"Vantu.PrintServer\": ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return home.log().contains(unreachable); }, 30000));
    writeFile(home.path("in/a.txt"), "A.dct;1;L1\r\nA.dct;1;L2\r\n");
    // What the scans do meanwhile is checked in-process
    // (WithoutTheServerItKeepsWatchingAndPrintsOnceItComes).
    EXPECT_EQ(ssRunning, state());
    // The fake comes back under a new connection name, as leave() counts its generation up, and
    // takes the same service name again.
    ASSERT_TRUE(fake->Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(home.path("in/a.txt")); }, 30000))
        << home.log().toStdString();
    EXPECT_EQ((QStringList{"L1", "L2"}), fake->Server.committed());
    EXPECT_TRUE(running());
    EXPECT_EQ(1, home.log().count(unreachable));
}

TEST_F(Program, PrintsPausesContinuesAndStops) {
    saveJobs();
    ASSERT_TRUE(startAndWait());
    writeFile(home.path("in/a.txt"), "A.dct;2;L1\r\nA.dct;1;L2\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(home.path("in/a.txt")); }, 30000));
    // The fake commits a lot only when its data session ends, so this also shows that the session
    // was closed. L1 appears once although its quantity is 2: the fake notes one lot per
    // SmartPrint call, and the quantity travels separately.
    EXPECT_EQ((QStringList{"L1", "L2"}), fake->Server.committed());

    PauseServiceByName(ImportServiceName, client);
    // Checked without a wait: the pause must have taken effect by the time the control function
    // returns.
    EXPECT_EQ(ssPaused, state());
    // What the pollers do while paused is checked in-process (PauseStopsThePollersOnly).
    writeFile(home.path("in2/b.txt"), "A.dct   1       L3      \r\n");
    ContinueServiceByName(ImportServiceName, client);
    EXPECT_EQ(ssRunning, state());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(home.path("in2/b.txt")); }, 30000));
    // The committed list grows over the whole test, so L3 comes after the two lots of the first
    // file, and neither of those may appear again.
    EXPECT_EQ((QStringList{"L1", "L2", "L3"}), fake->Server.committed());

    StopServiceByName(ImportServiceName, client);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !running(); }, 10000));
    EXPECT_EQ(ssStopped, state());
}

TEST_F(Program, SigtermStops) {
    saveJobs();
    ASSERT_TRUE(startAndWait());
    const uint pid = client.interface()->servicePid(BusName);
    // The bus gives 0 when it cannot name the owner, and kill with 0 would signal the test's own
    // process group.
    ASSERT_GT(pid, 0u);
    ::kill(pid_t(pid), SIGTERM);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !running(); }, 10000));
    EXPECT_EQ(ssStopped, state());
}

// 120 files of 1 to 5 records into two jobs; the service is killed at the 50th print, with
// files of both jobs still waiting, and the bus starts it again. Every record prints once, the
// folders and the journal end empty. The limit is generous: a run under the sanitizers on two
// cores takes several times what it takes here.
TEST_F(Program, ACrashLosesNothingAndRepeatsNothing) {
    // File f holds 1 + f % 5 records, so 120 files make 24 rounds of 15, or 360 records. The 50th
    // print falls well inside that.
    constexpr int Files = 120;
    constexpr int KillAt = 50;
    constexpr int LimitMs = 240000;
    saveJobs();
    // The fake counts prints over its whole life, not per client, so the count equals 50 only once
    // and the restarted service is not killed again. The record being printed at the kill is still
    // pending, and the next client's Create() drops it, so it has to be printed again.
    fake->Server.KillAt = KillAt;
    QStringList lots;
    for (int f = 0; f < Files; ++f) {
        QByteArray content;
        // File 7, for example, has 1 + 7 % 5 = 3 records, F7R0 to F7R2. Each lot is unique, so a
        // loss or a repeat can be seen.
        for (int r = 0; r < 1 + f % 5; ++r) {
            const QString lot = QStringLiteral("F%1R%2").arg(f).arg(r);
            lots.append(lot);
            // Odd files are fixed and go to "in2", even ones are delimited and go to "in". The
            // width -8 pads on the right to the job's columns; the longest lot, F119R4, has 6
            // characters and fits.
            content += f % 2 ? QStringLiteral("%1%2%3\r\n")
                                   .arg(QStringLiteral("A.dct"), -8)
                                   .arg(1, -8)
                                   .arg(lot, -8)
                                   .toLatin1()
                             : QStringLiteral("A.dct;1;%1\r\n").arg(lot).toLatin1();
        }
        // The files are all in place before the service starts, so both jobs have work waiting
        // when the kill comes.
        writeFile(
            home.path(
                (f % 2 ? QStringLiteral("in2/f%1.txt") : QStringLiteral("in/f%1.txt")).arg(f)),
            content);
    }
    ASSERT_TRUE(startAndWait());
    // Builds a new QDir each time, so the listing is read afresh from the disk.
    const auto empty = [&] {
        return QDir(home.path("in")).entryList(QDir::Files).isEmpty() &&
               QDir(home.path("in2")).entryList(QDir::Files).isEmpty();
    };
    QElapsedTimer clock;
    clock.start();
    // Wakes when the folders are empty or the service is gone. In the second case it asks for a
    // new start and waits again with the time that is left. On a time-out the loop ends and the
    // assertion below fails.
    while (!empty() && clock.elapsed() < LimitMs) {
        if (!QTest::qWaitFor([&] { return empty() || !running(); }, int(LimitMs - clock.elapsed())))
            break;
        // The crash: the bus starts the service again at the next request.
        if (!empty() && !running())
            StartServiceByName(ImportServiceName, client);
    }
    ASSERT_TRUE(empty());
    QStringList committed = fake->Server.committed();
    // Two jobs and a restart leave no fixed order, so both lists are sorted. Duplicates stay in
    // them, so a lost record and one printed twice both make them differ.
    committed.sort();
    lots.sort();
    EXPECT_EQ(lots, committed);
    EXPECT_GE(fake->Server.count("SmartPrint"), KillAt);
    EXPECT_GE(fake->Factory.Created, 2) << "the service was started again";
    // The service is stopped before the journal is read, so the counts are those it leaves behind
    // for its next start.
    StopServiceByName(ImportServiceName, client);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !running(); }, 10000));
    const QString journal = home.path("ImportJournal.db");
    // One sum covers the three tables, so 0 means that each is empty. If a table were missing, the
    // query would fail and print no number, which fails the comparison too.
    const auto run = vantu::testing::runProgram(
        "sqlite3", {journal, "SELECT (SELECT COUNT(*) FROM Printed)+(SELECT COUNT(*) FROM "
                             "PrintedPart)+(SELECT COUNT(*) FROM Stuck)"});
    EXPECT_EQ("0", run.out.trimmed().toStdString()) << run.err.toStdString();
}

// A job file whose job nests jobs a hundred thousand deep where its document belongs: the
// service refuses it with code 4 instead of running out of stack.
TEST_F(Program, AJobFileNestedVeryDeepIsCodeFour) {
    vantu::importsetup::testing::writeDeepJobFile(home.path(JobFileName), 100000);
    // With ExePath set, the start gets as far as the job file, so the refusal is about its
    // content.
    home.writeRegistry("ExePath", home.path() + "/");
    StartServiceByName(ImportServiceName, client);
    ASSERT_TRUE(QTest::qWaitFor([&] { return home.log().contains("JOBS"); }, 30000))
        << home.log().toStdString();
    EXPECT_TRUE(home.log().contains(QStringLiteral("Error reading the section \"JOBS\" of the "
                                                   "file \"") +
                                    home.path("TxtJb.vsf") + "\""));
    EXPECT_EQ(ssStopped, state());
}

// The bus would hand the server a value only up to its NUL: the line is logged and not printed.
TEST_F(Program, AValueWithANulIsLoggedNotPrinted) {
    saveJobs(1);
    ASSERT_TRUE(startAndWait());
    // The length is given because the text holds a NUL, at which QByteArray would otherwise stop.
    // The first line has 13 bytes and the second 12, 25 in all.
    writeFile(home.path("in/a.txt"), QByteArray("A.dct;1;X\0Y\r\nA.dct;1;L2\r\n", 25));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(home.path("in/a.txt")); }, 30000));
    EXPECT_EQ(QStringList{"L2"}, fake->Server.committed());
    // Both numbers count from 0: the bad record is the first line, and Lot is the third field. The
    // file is still used up and its second record printed.
    EXPECT_TRUE(home.log().contains(
        QStringLiteral(
            "Error interpreting the file \"%1\" at line No. 0 for the data \"Lot\" No. 2, The "
            "data holds a NUL character")
            .arg(home.path("in/a.txt"))))
        << home.log().toStdString();
}

// Runs the installer in a home of its own, compares what it wrote, starts the service from the
// installed files and then uninstalls. Steps that need an outside tool run only if peerReady finds
// it.
TEST(Install, WritesTheActivationFileTheUnitAndExePath) {
    ServiceHome home;
    QProcess process;
    // The same QProcess runs the uninstall at the end, so that works on the same home.
    process.setProcessEnvironment(home.environment());
    const QString program = QCoreApplication::applicationDirPath() + "/ImportService";
    process.start(program, {"--install", "--silent"});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(0, process.exitCode()) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    QFile activation(home.path("data/dbus-1/services/com.morvisystems.VantuImportService.service"));
    ASSERT_TRUE(activation.open(QIODevice::ReadOnly));
    // Compared as a whole, so an added, missing or reordered line fails. Exec has to be the full
    // path of the program that did the installing.
    EXPECT_EQ("[D-BUS Service]\nName=com.morvisystems.VantuImportService\nExec=" + program +
                  "\nSystemdService=vantu-import.service\n",
              QString::fromUtf8(activation.readAll()));
    const QString unit = home.path("config/systemd/user/vantu-import.service");
    ASSERT_TRUE(QFileInfo::exists(unit));
    // The bus of a desktop session reads only the user's folder: Vantu is named there too.
    QFile vantu(home.path("data/dbus-1/services/com.morvisystems.Vantu.service"));
    ASSERT_TRUE(vantu.open(QIODevice::ReadOnly));
    EXPECT_EQ("[D-BUS Service]\nName=com.morvisystems.Vantu\nExec=" +
                  QCoreApplication::applicationDirPath() + "/Vantu --automation\n",
              QString::fromUtf8(vantu.readAll()));
    vantu.close();
    // The folder where the import setup keeps the job file: the data root, not the program's.
    QSettings registry(home.path("config/Morvi Systems/Vantu.conf"), QSettings::IniFormat);
    // The installer was given this root through VANTU_HOME, while the program itself lies in
    // another folder.
    EXPECT_EQ(home.path() + "/", registry.value("Params/ExePath").toString());
    // A start that fails has logged why; only a crash starts the service again.
    if (vantu::testing::peerReady("python3")) {
        // Interpolation is off because unit files may use % for systemd's own specifiers, which
        // configparser would try to expand. A missing key raises an error and leaves the output
        // empty.
        const auto read = vantu::testing::runProgram(
            "/usr/bin/python3", {"-c",
                                 "import configparser, sys\n"
                                 "c = configparser.ConfigParser(interpolation=None)\n"
                                 "c.read(sys.argv[1])\n"
                                 "print(c['Service']['Restart'])\n",
                                 unit});
        // With on-abnormal, systemd restarts after a signal or a time-out but not after an exit
        // code, even one that is not zero.
        EXPECT_EQ("on-abnormal", read.out.trimmed().toStdString()) << read.err.toStdString();
    }

    // The bus of this home starts the installed service, which reads the job file the import
    // setup keeps in the data root.
    if (vantu::testing::peerReady("dbus-daemon")) {
        RegisterJobClasses();
        TTxtFileJobsList jobs;
        // One job with nothing but a name is enough: the list is not empty, so the service does
        // not refuse it as it does a section without jobs.
        jobs.push_back(std::make_unique<TTextFileJobs>());
        jobs.back()->Name = QStringLiteral("Inactive");
        TTxtFileJobStorage(home.path(JobFileName)).WriteJobs(QStringLiteral("JOBS"), jobs);
        // This bus knows only the folder the installer wrote, so a start here can come from no
        // other activation file.
        vantu::testing::PrivateBus bus({home.path("data/dbus-1/services")}, home.environment());
        ASSERT_TRUE(bus.ok()) << bus.error().toStdString();
        vantu::testing::FakeAutomation fake(bus.address());
        ASSERT_TRUE(fake.Start());
        QDBusConnection client = QDBusConnection::connectToBus(bus.address(), "installed");
        StartServiceByName(ImportServiceName, client);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return GetServiceState(ImportServiceName, client) == ssRunning; }, 30000))
            << home.log().toStdString();
        StopServiceByName(ImportServiceName, client);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !client.interface()->isServiceRegistered(BusName); }, 10000));
        QDBusConnection::disconnectFromBus("installed");
    }

    if (vantu::testing::peerReady("systemd-analyze")) {
        QProcess verify;
        verify.setProcessEnvironment(home.environment());
        verify.start("systemd-analyze", {"verify", unit});
        ASSERT_TRUE(verify.waitForFinished(60000));
        EXPECT_EQ(0, verify.exitCode());
        // The verifier can print warnings and still exit with 0, so its output must be empty as
        // well.
        EXPECT_EQ("",
                  (verify.readAllStandardOutput() + verify.readAllStandardError()).toStdString());
    }

    process.start(program, {"--uninstall", "--silent"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(0, process.exitCode());
    // QFile asks the disk by name here, so the objects opened earlier also tell whether their
    // files are gone.
    EXPECT_FALSE(activation.exists());
    EXPECT_FALSE(QFileInfo::exists(unit));
    EXPECT_FALSE(vantu.exists());
    EXPECT_TRUE(QDir(home.path("data/dbus-1/services")).isEmpty());
}

// A bus that neither runs the service nor can start it: the service is not installed, and the
// controls do nothing.
TEST(ServiceControl, AServiceTheBusCannotStartIsNotInstalled) {
    REQUIRE_PEER("dbus-daemon");
    ServiceHome home;
    // No service folders are given, so the bus has nothing it could start.
    vantu::testing::PrivateBus bus({}, home.environment());
    ASSERT_TRUE(bus.ok()) << bus.error().toStdString();
    QDBusConnection client = QDBusConnection::connectToBus(bus.address(), "not-installed");
    ASSERT_TRUE(client.isConnected());
    StartServiceByName(ImportServiceName, client);
    StopServiceByName(ImportServiceName, client);
    // Unknown is the answer for a service that cannot be started; one that is installed but not
    // running gives ssStopped, as the fixture's tests expect.
    EXPECT_EQ(ssUnknown, GetServiceState(ImportServiceName, client));
    EXPECT_FALSE(client.interface()->isServiceRegistered(BusName));
    QDBusConnection::disconnectFromBus("not-installed");
    EXPECT_EQ(ssUnknown, GetServiceState(ImportServiceName, QDBusConnection(QString())))
        << "no bus at all";
}

// The items the menu offers in each state, and what each item does.
TEST(Tray, ItemsFollowTheServiceState) {
    // The first callback reads this variable by reference, so changing it changes the state the
    // tray sees without any service.
    int current = 0;
    QStringList done;
    TTxtAsciiDlg tray({[&] { return current; }, [&] { done << "start"; }, [&] { done << "stop"; },
                       [&] { done << "pause"; }, [&] { done << "continue"; }},
                      nullptr);
    EXPECT_EQ(QStringLiteral("Text Ascii"), tray.TrayIcon()->toolTip());
    // Each state with the items it enables, written in the order the loop below collects them. The
    // pending states and the unknown one enable none.
    const struct {
        int state;
        const char* enabled;
    } cases[] = {{ssUnknown, ""},      {ssStopped, "itStart"},         {ssStartPending, ""},
                 {ssStopPending, ""},  {ssRunning, "itStop itPause"},  {ssContinuePending, ""},
                 {ssPausePending, ""}, {ssPaused, "itStop itContinue"}};
    for (const auto& c : cases) {
        current = c.state;
        // The items are brought up to date as the menu is about to open. Sending the signal by
        // hand does this without showing a menu.
        emit tray.pmCmdSrv()->aboutToShow();
        QStringList enabled;
        for (const char* name : {"itStart", "itStop", "itPause", "itContinue"})
            if (tray.Item(name)->isEnabled())
                enabled << QString::fromLatin1(name);
        EXPECT_EQ(QString::fromLatin1(c.enabled), enabled.join(' ')) << c.state;
        EXPECT_TRUE(tray.Item("itClose")->isEnabled());
    }
    QSignalSpy closed(&tray, &TTxtAsciiDlg::CloseRequested);
    for (const char* name : {"itStart", "itStop", "itPause", "itContinue", "itClose"}) {
        // The last case was the paused state, which leaves Start and Pause disabled, and Qt
        // ignores trigger() on a disabled action.
        tray.Item(name)->setEnabled(true);
        tray.Item(name)->trigger();
    }
    // Close is missing from this list because it calls none of the callbacks; it emits
    // CloseRequested, counted below.
    EXPECT_EQ((QStringList{"start", "stop", "pause", "continue"}), done);
    EXPECT_EQ(1, closed.size());
    QStringList texts;
    for (QAction* action : tray.pmCmdSrv()->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ((QStringList{"Start", "Stop", "Pause", "Continue", "-", "Close"}), texts);
}

} // namespace

// The application object comes first and outlives the tests: the tray needs QApplication, and
// applicationDirPath(), which the fixture uses to find the service files, needs an application
// object.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
