#pragma once

// The program as the automation server on a session bus of the test's own: the bus starts
// "Vantu --automation" from the checked-in activation file, in this fixture's data root with
// its settings, format library and CUPS page queue "Page". A saved document whose barcode
// shows its variable "Code", the program's error log, and a scripted client of the bus.
// The test program registers PrintJobEnvironment once.
#include "printengine/testing/PrintJobFixture.h"
#include "vantu/automation/tests/PrintServerClient.h"
#include "vantu/automation/tests/SavedDocuments.h"
#include "vantu/tests/ProgramLabels.h"

#include "data/DFieldInputStandard.h"
#include "platform/testing/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

namespace vantu::testing {

inline constexpr int ProgramWaitMs = 120000;

class ProgramBus : public PrintJob {
protected:
    void SetUp() override {
        PrintJob::SetUp();
        REQUIRE_PEER("python3");
        REQUIRE_PEER("dbus-daemon");
        QFile::setPermissions(m_runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The program's surroundings: this data root with its settings and format library,
        // this test's class registry (the program registers its own libraries there over the
        // test's, the database layer and the forms too), a runtime folder of its own, the
        // private CUPS scheduler.
        QDir registry = QFileInfo(QSettings("Morvi Systems", "Vantu").fileName()).absoluteDir();
        registry.cdUp();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VANTU_HOME", m_home.path());
        env.insert("XDG_CONFIG_HOME", registry.absolutePath());
        env.insert("XDG_RUNTIME_DIR", m_runtime.path());
        m_bus = std::make_unique<PrivateBus>(
            QStringList{programDir() + QStringLiteral("/dbus-1/services")}, env);
        ASSERT_TRUE(m_bus->ok()) << m_bus->error().toStdString();
        m_env = env;
        m_env.insert("DBUS_SESSION_BUS_ADDRESS", m_bus->address());
    }
    void TearDown() override {
        // A program that failed to end would outlive its bus: it is stopped here.
        if (m_bus && m_bus->ok()) {
            QDBusConnection probe = QDBusConnection::connectToBus(m_bus->address(), "teardown");
            const QDBusReply<uint> pid =
                probe.interface()->servicePid(QStringLiteral("com.morvisystems.Vantu"));
            if (pid.isValid() && pid.value() > 0)
                ::kill(pid_t(pid.value()), SIGKILL);
            QDBusConnection::disconnectFromBus("teardown");
        }
        m_bus.reset();
        PrintJob::TearDown();
    }
    // The answers of a client of the private bus to Steps, one per step.
    QList<QJsonObject> client(const QJsonArray& Steps) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", m_bus->address());
        return runPrintServerClient(Steps, 2 * ProgramWaitMs, env);
    }
    static QJsonArray call(const char* Member, const char* Signature, const QJsonArray& Args = {}) {
        return printServerCall(0, 0, Member, Signature, Args);
    }
    // A saved document of the page format whose barcode shows its own variable "Code",
    // typed in, as the variable data engine keeps it.
    QString serialDocument() {
        const QString doc = saveLabelDocument(
            m_home.filePath("Serial.dct"), pageOfTen(),
            [](designer::TDocument& D) { D.GetLayer(0)->AddGlyphData(boundBarcode("Code", 20)); });
        data::TFieldInputStandard code;
        code.Name = QStringLiteral("Code");
        code.Value = QStringLiteral("START");
        writeVariables(doc, {&code});
        return doc;
    }
    // What the program logged, for the failure messages.
    std::string programLog() {
        QFile file(m_home.filePath("Error.Log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    QTemporaryDir m_runtime;
    std::unique_ptr<PrivateBus> m_bus;
    // The program's surroundings, on the private bus: for a program the test starts itself.
    QProcessEnvironment m_env;
};

} // namespace vantu::testing
