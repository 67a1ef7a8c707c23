// The import service's whole road: the private bus starts the service, whose job watches a
// folder; a text file of three records dropped there is printed by "Vantu --automation", which
// the bus starts for the service, or by the Vantu whose window is open, on the CUPS page queue,
// and read back with pdftoppm and ZXingReader. The file is gone once Vantu took its records.
#include "vantu/tests/ProgramBus.h"
#include "vantu/tests/RoadJob.h"

#include "common/zServiceUtils.h"
#include "importservice/TFSServiceNames.h"
#include "importsetup/IMSJobsMg.h"
#include "importsetup/TFJobsStorage.h"
#include "platform/testing/CompoundFilePeers.h"

#include <QProcess>
#include <QTest>

using namespace vantu;
using namespace vantu::testing;

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new PrintJobEnvironment);

const QString ImportBusName = QStringLiteral("com.morvisystems.VantuImportService");

class ImportRoad : public ProgramBus {
protected:
    void SetUp() override {
        ProgramBus::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QDir(m_home.path()).mkpath("in"));
        m_client = QDBusConnection::connectToBus(m_bus->address(), QStringLiteral("import-road"));
        ASSERT_TRUE(m_client.isConnected());
    }
    void TearDown() override {
        if (m_client.isConnected() && m_client.interface()->isServiceRegistered(ImportBusName)) {
            StopServiceByName(importservice::ImportServiceName, m_client);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !m_client.interface()->isServiceRegistered(ImportBusName); },
                ProgramWaitMs));
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("import-road"));
        ProgramBus::TearDown();
    }

    // A delimited job on "in": document (looked up in the data root), quantity, and the value
    // of the document's variable "Code"; the file deleted once printed.
    void saveJob() {
        saveRoadJob(QStringLiteral("Road"), QDir(m_home.path()), importsetup::JobFileName);
        QSettings registry("Morvi Systems", "Vantu");
        registry.setValue("Params/ExePath", m_home.path() + "/");
        registry.sync();
    }
    int serviceState() { return GetServiceState(importservice::ImportServiceName, m_client); }
    // The process that serves the automation object; 0 when none.
    qint64 automationOwner() {
        const QDBusReply<uint> pid =
            m_client.interface()->servicePid(QStringLiteral("com.morvisystems.Vantu"));
        return pid.isValid() ? qint64(pid.value()) : 0;
    }
    void startService() {
        StartServiceByName(importservice::ImportServiceName, m_client);
        ASSERT_TRUE(QTest::qWaitFor([&] { return serviceState() == ssRunning; }, ProgramWaitMs))
            << programLog();
    }
    void stopService() {
        StopServiceByName(importservice::ImportServiceName, m_client);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !m_client.interface()->isServiceRegistered(ImportBusName); },
            ProgramWaitMs));
    }
    // Drops three records and reads them back from the page the CUPS queue printed.
    void printThreeRecords() {
        const QString dropped = m_home.filePath("in/labels.txt");
        writeFile(dropped, "Serial.dct;1;R1\r\nSerial.dct;1;R2\r\nSerial.dct;1;R3\r\n");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(dropped); }, ProgramWaitMs))
            << programLog();
        EXPECT_TRUE(QDir(m_home.filePath("in")).isEmpty()) << "deleted, not renamed";
        ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1))
            << m_cups.log().toStdString() << programLog();
        ASSERT_EQ(1, pdfPages());
        QStringList expected(10, QString());
        expected[0] = "R1";
        expected[1] = "R2";
        expected[2] = "R3";
        EXPECT_EQ(expected, readPage(1, pageOfTen())) << programLog();
    }

    QDBusConnection m_client{QString()};
};

TEST_F(ImportRoad, ADroppedFilePrintsThroughTheProgramAndGoes) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    serialDocument();
    saveJob();
    startService();
    printThreeRecords();
}

// Vantu's window is open: the service prints through it, and the bus starts no hidden program
// beside it. The program stays open once the service let go of its object.
TEST_F(ImportRoad, WithTheWindowOpenTheServicePrintsThroughIt) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    serialDocument();
    saveJob();
    QProcess program;
    program.setProcessEnvironment(m_env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(programDir() + QStringLiteral("/Vantu"), {});
    ASSERT_TRUE(program.waitForStarted(ProgramWaitMs));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return automationOwner() == program.processId(); }, ProgramWaitMs))
        << "the open program serves the automation object\n"
        << programLog();
    startService();
    printThreeRecords();
    EXPECT_EQ(program.processId(), automationOwner());
    stopService();
    EXPECT_EQ(QProcess::Running, program.state());
    program.kill();
    program.waitForFinished(ProgramWaitMs);
}

namespace {

// Whether the process runs (a process that ended and was not yet reaped does not).
bool alive(qint64 Pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(Pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.size() > close + 2 && line[close + 2] != 'Z';
}

// The "JOBS" stream of the job file as olefile reads it.
QByteArray jobsStream(const QString& Path) {
    const auto run = vantu::testing::runOlefile(
        "import olefile, sys\n"
        "sys.stdout.write(olefile.OleFileIO(sys.argv[1]).openstream('JOBS').read().hex())\n",
        {Path});
    EXPECT_EQ(0, run.exitCode) << run.err.toStdString();
    return QByteArray::fromHex(run.out);
}

} // namespace

// The program the bus started for the service holds the job list it loaded; a job another
// holder of the job file saved meanwhile (another instance's import setup) survives that
// program's end, which writes nothing it did not change.
TEST_F(ImportRoad, AJobSavedWhileTheServicesProgramRunsSurvivesItsEnd) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    saveJob();
    startService();
    const qint64 hidden = automationOwner();
    ASSERT_GT(hidden, 0) << programLog();
    {
        vantu::importsetup::TJobsMg jobs(m_home.filePath(vantu::importsetup::JobFileName));
        auto added = std::make_unique<vantu::importsetup::TTextFileJobs>();
        added->Name = QStringLiteral("Added");
        jobs.AddJob(std::move(added));
        jobs.SaveJobs();
    }
    const QByteArray saved = jobsStream(m_home.filePath(vantu::importsetup::JobFileName));
    stopService();
    // Its last object released, the hidden program ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alive(hidden); }, ProgramWaitMs)) << programLog();
    EXPECT_EQ(saved, jobsStream(m_home.filePath(vantu::importsetup::JobFileName)));
}

} // namespace
