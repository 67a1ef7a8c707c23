// The import service as a desktop session meets it: the session bus reads only the user's
// activation files. `ImportService --install` puts the service's and Vantu's there; with Vantu
// closed, the service started by the bus has the bus start Vantu hidden, and the five records
// of a dropped file print five labels on the CUPS page queue, read back with ZXingReader.
// `--uninstall` leaves neither file behind. `Vantu --install` writes Vantu's file on its own.
#include "vantu/tests/ProgramBus.h"
#include "vantu/tests/RoadJob.h"

#include "common/zServiceUtils.h"
#include "importsetup/TFJobs.h"
#include "importsetup/TFJobsStorage.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

using namespace vantu;
using namespace vantu::testing;
using namespace vantu::importsetup;

namespace {

// Runs Program of the program folder with Arguments in Env; its exit status, 0 expected.
int runInstaller(const QString& Program, const QStringList& Arguments,
                 const QProcessEnvironment& Env, QString& Output) {
    QProcess process;
    process.setProcessEnvironment(Env);
    process.start(programDir() + u'/' + Program, Arguments);
    if (!process.waitForFinished(60000))
        return -1;
    Output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

class ImportServiceRoad : public ProgramBus {
protected:
    void TearDown() override {
        // Whatever the desktop bus started goes with the test.
        if (m_desktop && m_desktop->ok()) {
            QDBusConnection probe = QDBusConnection::connectToBus(m_desktop->address(), "road-end");
            for (const char* name :
                 {"com.morvisystems.VantuImportService", "com.morvisystems.Vantu"}) {
                const QDBusReply<uint> pid =
                    probe.interface()->servicePid(QString::fromLatin1(name));
                if (pid.isValid() && pid.value() > 0)
                    ::kill(pid_t(pid.value()), SIGKILL);
            }
            QDBusConnection::disconnectFromBus("road-end");
        }
        QDBusConnection::disconnectFromBus("road");
        m_desktop.reset();
        ProgramBus::TearDown();
    }

    // One separated job on "in": document;quantity;code, printed on "Page", the file deleted.
    void saveJob() {
        saveRoadJob(QStringLiteral("Orders"), QDir(m_home.path()),
                    QString::fromLatin1(JobFileName));
    }

    std::unique_ptr<PrivateBus> m_desktop;
};

TEST_F(ImportServiceRoad, InstalledItPrintsWithVantuClosedAndUninstalledItLeavesNothing) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    ASSERT_EQ(m_home.filePath("Serial.dct"), serialDocument());
    ASSERT_TRUE(QDir(m_home.path()).mkpath("in"));
    const QString userData = m_home.filePath("xdg-data");
    QProcessEnvironment env = m_env;
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    env.insert("XDG_DATA_HOME", userData);
    QString output;
    ASSERT_EQ(0, runInstaller("ImportService", {"--install", "--silent"}, env, output))
        << output.toStdString();
    saveJob();

    // The desktop's bus: the user's activation files only, none of the program folder's.
    const QString services = userData + "/dbus-1/services";
    m_desktop = std::make_unique<PrivateBus>(QStringList{services}, env);
    ASSERT_TRUE(m_desktop->ok()) << m_desktop->error().toStdString();
    QDBusConnection client = QDBusConnection::connectToBus(m_desktop->address(), "road");
    ASSERT_TRUE(client.isConnected());
    EXPECT_FALSE(client.interface()->isServiceRegistered("com.morvisystems.Vantu"))
        << "Vantu is closed";
    StartServiceByName(ImportServiceName, client);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return GetServiceState(ImportServiceName, client) == ssRunning; }, ProgramWaitMs))
        << programLog();

    const QString orders = m_home.filePath("in/orders.txt");
    {
        QFile file(orders);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 1; i <= 5; ++i)
            file.write(QStringLiteral("Serial.dct;1;V%1\r\n").arg(i).toLatin1());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(orders); }, ProgramWaitMs))
        << programLog();
    EXPECT_TRUE(client.interface()->isServiceRegistered("com.morvisystems.Vantu"))
        << "the bus started Vantu for the service";
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1))
        << m_cups.log().toStdString() << programLog();
    QStringList expected(10, QString());
    for (int i = 0; i < 5; ++i)
        expected[i] = QStringLiteral("V%1").arg(i + 1);
    QStringList printed;
    for (int page = 1; page <= pdfPages(); ++page)
        for (const QString& code : readPage(page, pageOfTen()))
            if (!code.isEmpty())
                printed << code;
    printed.sort();
    EXPECT_EQ((QStringList{"V1", "V2", "V3", "V4", "V5"}), printed) << programLog();

    StopServiceByName(ImportServiceName, client);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !client.interface()->isServiceRegistered(ServiceBusName(ImportServiceName)); },
        ProgramWaitMs));
    ASSERT_EQ(0, runInstaller("ImportService", {"--uninstall", "--silent"}, env, output))
        << output.toStdString();
    EXPECT_TRUE(QDir(services).isEmpty()) << QDir(services).entryList().join(' ').toStdString();
}

// Vantu's own command, for the outside programs: the file names the program by its full path.
TEST(VantuInstall, WritesAndRemovesTheUsersActivationFile) {
    QTemporaryDir userData;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", userData.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QString output;
    ASSERT_EQ(0, runInstaller("Vantu", {"--install"}, env, output)) << output.toStdString();
    QFile file(userData.filePath("dbus-1/services/com.morvisystems.Vantu.service"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ("[D-BUS Service]\nName=com.morvisystems.Vantu\nExec=" + programDir() +
                  "/Vantu --automation\n",
              QString::fromUtf8(file.readAll()));
    file.close();
    ASSERT_EQ(0, runInstaller("Vantu", {"--uninstall"}, env, output)) << output.toStdString();
    EXPECT_FALSE(file.exists());
}

} // namespace
