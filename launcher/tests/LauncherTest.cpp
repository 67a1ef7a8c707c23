// Launcher against a recording automation service on a private bus: the calls it makes, the
// message and status when the service is missing, and the silent end without a form.
#include "launcher/LRunner.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PrivateBus.h"
#include "platform/ui/RecordingMessageService.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace vantu;
using namespace vantu::launcher;

namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "launcher_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

const QString kNotAccessible = QStringLiteral("The connectionVantu.PrintServeris not accessible");

class Launcher : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_bus.ok()) << m_bus.error().toStdString();
        m_connection = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("launcher-test")));
        ASSERT_TRUE(m_connection->isConnected());
        QFile form(m_dir.filePath("Order.frp"));
        ASSERT_TRUE(form.open(QIODevice::WriteOnly));
        form.write("object Form1: TfrmDesign\nend\n");
        m_form = form.fileName();
    }
    void TearDown() override {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.closeWriteChannel();
            m_server.waitForFinished(10000);
        }
        m_connection.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("launcher-test"));
    }
    // The recording service, once it owns the name.
    bool startServer() {
        m_server.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral(VANTU_SOURCE_DIR "/launcher/tests/recording_server.py"),
                        m_bus.address()});
        while (m_server.waitForReadyRead(20000)) {
            while (m_server.canReadLine())
                if (m_server.readLine().trimmed() == "ready")
                    return true;
        }
        return false;
    }
    QStringList serverLines() {
        m_server.waitForReadyRead(200);
        QStringList lines;
        while (m_server.canReadLine())
            lines << QString::fromUtf8(m_server.readLine().trimmed());
        return lines;
    }

    QTemporaryDir m_dir;
    vantu::testing::PrivateBus m_bus;
    std::unique_ptr<QDBusConnection> m_connection;
    QProcess m_server;
    QString m_form;
    RecordingMessageService m_messages;
    ScopedMessageService m_scope{m_messages};
};

// The service makes an object, opens the form on it and lets it go; the progress window is
// gone by then.
TEST_F(Launcher, TheServiceRunsTheForm) {
    REQUIRE_PEER(QProcess::execute("/usr/bin/python3", {"-c", "import gi"}) == 0, "python3-gi");
    ASSERT_TRUE(startServer());
    EXPECT_EQ(0, RunForm(m_form, *m_connection));
    EXPECT_EQ((QStringList{"Create -> /PrintServer/1", "OpenForm " + m_form + " on /PrintServer/1",
                           "Release /PrintServer/1"}),
              serverLines());
    EXPECT_TRUE(m_messages.records().empty());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

// Without the service: the three texts joined, and status 1.
TEST_F(Launcher, AMissingServiceIsToldWithStatusOne) {
    EXPECT_EQ(1, RunForm(m_form, *m_connection));
    ASSERT_EQ(1u, m_messages.records().size());
    EXPECT_EQ(kNotAccessible, m_messages.records()[0].text);
    EXPECT_EQ(mtError, m_messages.records()[0].type);
}

// No form: a path that does not exist, or a cancelled dialog, ends silently without a call.
TEST_F(Launcher, WithoutAFormNothingHappens) {
    REQUIRE_PEER(QProcess::execute("/usr/bin/python3", {"-c", "import gi"}) == 0, "python3-gi");
    ASSERT_TRUE(startServer());
    EXPECT_EQ(0, RunForm(m_dir.filePath("Missing.frp"), *m_connection));
    m_messages.queueText(QString());
    const QString none = FormFileOf({"Launcher"});
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(0, RunForm(none, *m_connection));
    ASSERT_EQ(1u, m_messages.records().size());
    EXPECT_EQ(RecordingMessageService::Call::OpenFileName, m_messages.records()[0].call);
    EXPECT_EQ("Vantu Custom Form|*.frp", m_messages.records()[0].filter);
    // A name typed in the dialog takes the form extension; missing, it ends silently too.
    m_messages.queueText(m_dir.filePath("Missing"));
    const QString typed = FormFileOf({"Launcher"});
    EXPECT_EQ(m_dir.filePath("Missing.frp"), typed);
    EXPECT_EQ(0, RunForm(typed, *m_connection));
    EXPECT_EQ(2u, m_messages.records().size());
    EXPECT_TRUE(serverLines().isEmpty());
}

// The program itself: its status without the service, and a silent end without a form.
TEST_F(Launcher, TheProgramsStatus) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", m_bus.address());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VANTU_HOME", m_dir.path());
    const auto run = [&](const QStringList& Arguments, QByteArray& Output) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VANTU_LAUNCHER), Arguments);
        EXPECT_TRUE(p.waitForFinished(60000));
        Output = p.readAllStandardOutput() + p.readAllStandardError();
        return p.exitCode();
    };
    // Unattended, the message goes to the error output or the error log of the data root.
    const auto told = [&](const QByteArray& Output) {
        QByteArray all = Output;
        QDirIterator it(m_dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                all += f.readAll();
        }
        return all;
    };
    QByteArray output;
    EXPECT_EQ(1, run({m_form}, output));
    EXPECT_TRUE(told(output).contains(kNotAccessible.toUtf8())) << told(output).constData();
    EXPECT_EQ(0, run({m_dir.filePath("Missing.frp")}, output));
    EXPECT_FALSE(output.contains("PrintServer")) << output.constData();
}

} // namespace
