// The automation service on the session bus, driven by independent clients (GLib's D-Bus
// library from Python, and gdbus): a document printed with a value set by a client reaches the
// CUPS queue and is read back with pdftoppm and ZXingReader; clients stay apart; a client that
// leaves frees its object; failures are the service's error with their message.
#include "PrintServerClient.h"
#include "printengine/testing/PrintJobFixture.h"

#include "platform/testing/PrivateBus.h"
#include "platform/testing/TempHome.h"
#include "vantu/document/gDocDataProperties.h"
#include "vantu/document/gDocumentNtt.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace vantu;
using namespace vantu::testing;

namespace {

// Runs the automation service in a child process on a private bus and drives it from client
// processes. SetUp brings up the bus, writes two documents, starts the host and waits for its
// "ready" line. A test then hands over a list of JSON steps and reads the answers by position, so
// answers[n] belongs to step n counted from zero. Host and client share one environment, whose bus
// address lets them meet. Where the host should end by itself, its exit code is checked as well.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new PrintJobEnvironment);

constexpr int HostWaitMs = 60000;

class PrintServerBus : public PrintJob {
protected:
    // The order matters: the bus address must be in the environment before the host gets its copy,
    // and the documents exist before a client can ask for them. A failed ASSERT here ends the
    // setup and keeps the test body from running, while TearDown still runs.
    void SetUp() override {
        PrintJob::SetUp();
        REQUIRE_PEER("python3");
        REQUIRE_PEER("gdbus");
        // A bus of the test's own: other tests of a parallel run take the service's name on the
        // shared one.
        ASSERT_TRUE(m_bus.ok()) << m_bus.error().toStdString();
        // Changes the copy handed to the child processes, not the environment of the test program
        // itself.
        m_environment.insert("DBUS_SESSION_BUS_ADDRESS", m_bus.address());
        document::TDocDataProperties properties;
        for (const char* name : {"A.dct", "B.dct"}) {
            document::TDocDataPropertiesNtt file(m_home.filePath(name));
            file.WriteDocProperties(properties);
            file.Commit();
        }
        m_host.setProgram(programDir() + QStringLiteral("/print_server_test_host"));
        m_host.setArguments({m_home.filePath("host-registry"), "Page"});
        // The host's messages go to the test's own error output, which leaves its standard output
        // to the "ready" line.
        m_host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_host.setProcessEnvironment(m_environment);
        m_host.start();
        const QDeadlineTimer deadline(HostWaitMs);
        // Waits for a whole line, since "ready" may arrive in pieces. A host that dies early ends
        // the loop at once instead of using up the sixty seconds; the check after the loop then
        // fails.
        while (!m_host.canReadLine() && m_host.state() != QProcess::NotRunning &&
               !deadline.hasExpired())
            m_host.waitForReadyRead(int(deadline.remainingTime()));
        ASSERT_EQ("ready", m_host.readLine().trimmed().toStdString());
    }
    void TearDown() override {
        // The host is still running here if the test did not wait for its end. After a setup that
        // stopped before the start there is nothing to terminate.
        if (m_host.state() != QProcess::NotRunning) {
            m_host.terminate();
            m_host.waitForFinished(HostWaitMs);
        }
        PrintJob::TearDown();
    }
    QString doc(const char* Name) { return m_home.filePath(Name); }
    // The answers of the client to Steps, one per step.
    QList<QJsonObject> client(const QJsonArray& Steps) {
        // Blocks until the client process has ended, so the answers are complete, and the client's
        // connections have left the bus with it.
        return runPrintServerClient(Steps, HostWaitMs, m_environment);
    }
    static QJsonArray call(int Client, int Object, const char* Member, const char* Signature,
                           const QJsonArray& Args = {}) {
        return printServerCall(Client, Object, Member, Signature, Args);
    }
    // The exit code tells a normal end from a failed start, for which the host returns 2 or 3.
    bool hostEnds() { return m_host.waitForFinished(HostWaitMs) && m_host.exitCode() == 0; }

    // Declared before m_host and therefore destroyed after it: the bus outlasts the process
    // connected to it.
    PrivateBus m_bus;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
    QProcess m_host;
};

TEST_F(PrintServerBus, AClientPrintsThreeLabelsWithTheValueItSet) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    // Numbers in the steps are indexes by order of creation: call(0, 0, ...) is the first
    // connection using the first object. The signature string gives the D-Bus types of the
    // arguments, "sis" being string, integer, string.
    const QList<QJsonObject> answers = client({
        QJsonArray{"connect"},
        QJsonArray{"create", 0},
        call(0, 0, "OpenDocument", "s", {doc("A.dct")}),
        call(0, 0, "SetActiveDocument", "s", {doc("A.dct")}),
        call(0, 0, "SetDataValue", "ss", {"Code", "V42"}),
        call(0, 0, "Print", "sis", {"Page", 3, ""}),
        call(0, 0, "ActiveDocument", ""),
        call(0, 0, "DataValues", "i", {0}),
        call(0, 0, "PrintQuantity", ""),
        QJsonArray{"release", 0},
    });
    ASSERT_EQ(10, answers.size());
    EXPECT_TRUE(answers[1].value("path").toString().startsWith("/PrintServer/"));
    EXPECT_EQ(true, answers[2].value("value").toBool());
    EXPECT_EQ(true, answers[4].value("value").toBool());
    EXPECT_EQ(true, answers[5].value("value").toBool())
        << answers[5].value("message").toString().toStdString();
    EXPECT_EQ(doc("A.dct"), answers[6].value("value").toString());
    // The host gives its one field, Code, the value START; reading V42 shows that the client's
    // value replaced it.
    EXPECT_EQ("V42", answers[7].value("value").toString());
    EXPECT_EQ(3, answers[8].value("value").toInt());
    EXPECT_TRUE(answers[9].contains("value")) << "Release answers nothing";
    EXPECT_TRUE(hostEnds()) << "the host ends with its last object";

    // Three labels make one job, and with ten positions to a page they also fit on one page.
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    ASSERT_EQ(1, pdfPages());
    // Ten positions are expected, the first three with V42 and the other seven empty, so a label
    // too many would show as well.
    QStringList expected(10, QString());
    for (int i = 0; i < 3; ++i)
        expected[i] = "V42";
    EXPECT_EQ(expected, readPage(1, pageOfTen()));
}

TEST_F(PrintServerBus, ThePrinterAndProgramMembersAnswerFromTheProgram) {
    const QList<QJsonObject> answers = client({
        QJsonArray{"connect"},
        QJsonArray{"create", 0},
        call(0, 0, "GetPrinterPortDetail", "s", {"NoSuch"}),
        call(0, 0, "GetPrinterPortDetail", "s", {"Page"}),
        call(0, 0, "WorkDir", ""),
        call(0, 0, "GetVersion", ""),
        call(0, 0, "PreviewMode", ""),
        call(0, 0, "SetPreviewMode", "i", {1}),
        call(0, 0, "PreviewMode", ""),
        call(0, 0, "CurrentPrinter", ""),
        call(0, 0, "PrinterPortsCount", ""),
        call(0, 0, "BeginDataSession", "i", {5}),
    });
    ASSERT_EQ(12, answers.size());
    // An unknown printer gets an empty text, not an error.
    EXPECT_EQ("", answers[2].value("value").toString());
    const QString detail = answers[3].value("value").toString();
    // "Page," is five characters long, so a greater size means that something follows the comma.
    EXPECT_TRUE(detail.startsWith("Page,") && detail.size() > 5) << detail.toStdString();
    // Both sides are made canonical, so a temporary folder reached through a symbolic link still
    // compares equal. That drops the closing slash of the answer, which the next check therefore
    // looks for in the raw text.
    EXPECT_EQ(QDir(m_home.path()).canonicalPath() + "/",
              QDir(answers[4].value("value").toString()).canonicalPath() + "/");
    EXPECT_TRUE(answers[4].value("value").toString().endsWith("/"));
    EXPECT_EQ(100, answers[5].value("value").toInt()) << "version 0.1";
    // The mode is read before and after the setter: answers[6] holds the starting value,
    // answers[7] the setter's own answer and answers[8] the new mode.
    EXPECT_EQ(0, answers[6].value("value").toInt());
    EXPECT_EQ(1, answers[8].value("value").toInt());
    EXPECT_EQ("Page", answers[9].value("value").toString());
    EXPECT_LE(1, answers[10].value("value").toInt());
    // A failing call does not stop the client: it gives an answer with the error's name and
    // message in place of a value, and so still counts among the twelve.
    EXPECT_EQ("com.morvisystems.Vantu.Error", answers[11].value("error").toString());
    EXPECT_EQ("List index out of bounds (5)", answers[11].value("message").toString());
}

TEST_F(PrintServerBus, AfterOpenFormTheSessionMembersFail) {
    // OpenForm itself succeeds and ends the printing session. The next two calls tell the members
    // apart: OpenDocument needs the session and fails, GetVersion does not and still answers.
    const QList<QJsonObject> answers = client({
        QJsonArray{"connect"},
        QJsonArray{"create", 0},
        call(0, 0, "OpenForm", "s", {m_home.filePath("Entry.frp")}),
        call(0, 0, "OpenDocument", "s", {doc("A.dct")}),
        call(0, 0, "GetVersion", ""),
    });
    ASSERT_EQ(5, answers.size());
    EXPECT_FALSE(answers[2].contains("error"));
    EXPECT_EQ("com.morvisystems.Vantu.Error", answers[3].value("error").toString());
    EXPECT_EQ("The printing session of this object ended with OpenForm.",
              answers[3].value("message").toString());
    EXPECT_EQ(100, answers[4].value("value").toInt()) << "the object stays for the others";
}

TEST_F(PrintServerBus, TwoClientsStayApart) {
    // Both connections live in one client process, yet the service must tell them apart. Step 7,
    // call(1, 0, ...), has the second client reach for the first one's object.
    const QList<QJsonObject> answers = client({
        QJsonArray{"connect"},
        QJsonArray{"connect"},
        QJsonArray{"create", 0},
        QJsonArray{"create", 1},
        call(0, 0, "OpenDocument", "s", {doc("A.dct")}),
        call(1, 1, "OpenDocumentsCount", ""),
        call(1, 1, "OpenDocument", "s", {doc("A.dct")}),
        call(1, 0, "OpenDocumentsCount", ""),
        call(0, 0, "OpenDocumentsCount", ""),
    });
    ASSERT_EQ(9, answers.size());
    EXPECT_NE(answers[2].value("path"), answers[3].value("path"));
    EXPECT_EQ(true, answers[4].value("value").toBool());
    EXPECT_EQ(0, answers[5].value("value").toInt()) << "the other client's session holds none";
    EXPECT_EQ(true, answers[6].value("value").toBool()) << "each session opens it for itself";
    EXPECT_EQ("com.morvisystems.Vantu.Error", answers[7].value("error").toString());
    EXPECT_EQ("The object belongs to another client.", answers[7].value("message").toString());
    // The first client still counts one document: neither the other session's opening of the same
    // file nor the refused call has changed its own.
    EXPECT_EQ(1, answers[8].value("value").toInt());
}

TEST_F(PrintServerBus, AClientThatLeavesTheBusFreesItsObject) {
    // gdbus makes its object and leaves the bus with its answer.
    const std::string created =
        runCommand("gdbus call --address '" + m_bus.address().toStdString() +
                   "' --dest com.morvisystems.Vantu --object-path /PrintServer "
                   "--method com.morvisystems.Vantu.PrintServerFactory.Create");
    EXPECT_NE(std::string::npos, created.find("/PrintServer/")) << created;
    EXPECT_TRUE(hostEnds()) << "the host ends when the last object is freed";
}

TEST_F(PrintServerBus, TheServedInterfaceIsTheCheckedInOne) {
    const QString checkedIn =
        sourceDir() + "/vantu/automation/dbus/com.morvisystems.Vantu.PrintServer.xml";
    // The last two steps list the members in one text form, once from the live object and once
    // from the XML file, so the two lists can be compared directly.
    const QList<QJsonObject> answers = client({
        QJsonArray{"connect"},
        QJsonArray{"create", 0},
        QJsonArray{"introspect", 0, 0},
        QJsonArray{"members", checkedIn},
    });
    ASSERT_EQ(4, answers.size());
    const QJsonArray served = answers[2].value("value").toArray();
    // Without the count, two empty lists would also pass as equal. A member added to or removed
    // from the interface changes this number along with the XML.
    EXPECT_EQ(79, served.size());
    // Arrays are compared element by element, so the order counts too.
    EXPECT_EQ(answers[3].value("value").toArray(), served);
    // The form is name, argument types, result types: Print takes string, integer, string and
    // answers a boolean, while the empty last pair of SetDataValues means no result.
    EXPECT_TRUE(served.contains("Print(sis)(b)"));
    EXPECT_TRUE(served.contains("SetDataValues(is)()"));
    EXPECT_TRUE(served.contains("DataFilters(i)(s)"));
}

} // namespace
