// The import service's whole road: the private bus starts the service, whose job watches a
// folder; a text file of three records dropped there is printed by "Vantu --automation", which
// the bus starts for the service, on the CUPS page queue, and read back with pdftoppm and
// ZXingReader. The file is gone once Vantu took its records.
#include "vantu/tests/ProgramBus.h"

#include "common/zServiceUtils.h"
#include "importservice/TFSServiceNames.h"
#include "importsetup/TFJobsStorage.h"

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
        using namespace vantu::importsetup;
        RegisterJobClasses();
        auto job = std::make_unique<TTextFileJobs>();
        job->Name = QStringLiteral("Road");
        job->Activate = true;
        job->JobType = jtDelimited;
        job->Separator = QStringLiteral(";");
        job->TriggerDirectory = m_home.filePath("in");
        job->TriggerFile = QStringLiteral("*.txt");
        job->DeleteFile = true;
        job->Document->ElType = false;
        job->Document->DataFieldInfo.Value = QStringLiteral("Doc");
        job->Document->DirectoryInfo = {m_home.path(), true};
        job->Printer->NameInfo.Value = QStringLiteral("Page");
        job->Quantity->QtType = false;
        job->Quantity->DataFieldInfo.Value = QStringLiteral("Qty");
        for (const char* name : {"Doc", "Qty", "Code"}) {
            TTextFileDataField& field = job->VariableFields->Fields.AddField();
            field.Name = QString::fromLatin1(name);
            field.VarLink = field.Name;
            field.Use = qstrcmp(name, "Code") == 0;
        }
        TTxtFileJobsList jobs;
        jobs.push_back(std::move(job));
        TTxtFileJobStorage(m_home.filePath(JobFileName)).WriteJobs(QStringLiteral("JOBS"), jobs);
        QSettings registry("Morvi Systems", "Vantu");
        registry.setValue("Params/ExePath", m_home.path() + "/");
        registry.sync();
    }
    int serviceState() { return GetServiceState(importservice::ImportServiceName, m_client); }

    QDBusConnection m_client{QString()};
};

TEST_F(ImportRoad, ADroppedFilePrintsThroughTheProgramAndGoes) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    serialDocument();
    saveJob();
    StartServiceByName(importservice::ImportServiceName, m_client);
    ASSERT_TRUE(QTest::qWaitFor([&] { return serviceState() == ssRunning; }, ProgramWaitMs))
        << programLog();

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

} // namespace
