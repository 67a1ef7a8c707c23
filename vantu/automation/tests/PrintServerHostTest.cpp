// The automation service giving its name back as its program ends, on a bus of the test's own:
// a client the bus sent here before the name went is served here under the name taken back,
// and the end waits for its object; without one, the end comes and the name is free.
#include "vantu/automation/dbus/PrintServerHost.h"
#include "common/VantuInterface.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PrivateBus.h"
#include "vantu/automation/dbus/PrintServerNames.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace vantu;

namespace {

constexpr int WaitMs = 10000;

// The bus connections need the application.
struct TApplication : ::testing::Environment {
    void SetUp() override {
        static int argc = 1;
        static char name[] = "automation_host_tests";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { app.reset(); }
    std::unique_ptr<QCoreApplication> app;
};
const auto* const application = ::testing::AddGlobalTestEnvironment(new TApplication);

class PrintServerHostEnd : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_PEER("dbus-daemon");
        ASSERT_TRUE(bus.ok()) << bus.error().toStdString();
        served = QDBusConnection::connectToBus(bus.address(), QStringLiteral("host-end-served"));
        client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("host-end-client"));
        ASSERT_TRUE(served.isConnected() && client.isConnected());
        host = std::make_unique<TPrintServerHost>(printers, served);
        QString error;
        ASSERT_TRUE(host->Start(&error)) << error.toStdString();
    }
    void TearDown() override {
        host.reset();
        served = client = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(QStringLiteral("host-end-served"));
        QDBusConnection::disconnectFromBus(QStringLiteral("host-end-client"));
    }
    // A call of the client to the service by its name, answered by this thread's event loop.
    QDBusPendingCall send(const QString& Path, const QString& Interface, const QString& Member,
                          const QVariantList& Args = {}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(PrintServerService, Path, Interface, Member);
        call.setArguments(Args);
        call.setAutoStartService(false);
        return client.asyncCall(call, WaitMs);
    }
    QDBusPendingCall create() {
        return send(PrintServerPath, QStringLiteral("com.morvisystems.Vantu.PrintServerFactory"),
                    QStringLiteral("Create"));
    }
    static bool answered(QDBusPendingCall& Call) {
        return QTest::qWaitFor([&] { return Call.isFinished(); }, WaitMs);
    }
    bool named() { return client.interface()->isServiceRegistered(PrintServerService); }

    vantu::testing::PrivateBus bus;
    QDBusConnection served{QString()};
    QDBusConnection client{QString()};
    TPrinterVar printers;
    std::unique_ptr<TPrintServerHost> host;
    int ended = 0;
};

TEST_F(PrintServerHostEnd, AClientSentHereBeforeTheNameWentIsServedHereAndTheEndWaitsForIt) {
    QDBusPendingCall late = create();
    // The bus answers the client in order: the Create has been sent to this program.
    ASSERT_TRUE(named());
    host->Withdraw([this] { ++ended; });
    ASSERT_TRUE(answered(late));
    QDBusPendingReply<QDBusObjectPath> path = late;
    ASSERT_FALSE(path.isError()) << path.error().message().toStdString();
    EXPECT_TRUE(path.value().path().startsWith(PrintServerPath + u'/'));
    EXPECT_EQ(host->ObjectCount(), 1);
    EXPECT_EQ(ended, 0) << "the program goes on for its late client";
    EXPECT_TRUE(named()) << "its next calls name the service";
    EXPECT_FALSE(host->Withdrawn());

    // The late client's object answers by the service's name; its release ends the program.
    QDBusPendingCall release =
        send(PrintServerPath, QStringLiteral("com.morvisystems.Vantu.PrintServerFactory"),
             QStringLiteral("Release"), {QVariant::fromValue(path.value())});
    ASSERT_TRUE(answered(release));
    EXPECT_FALSE(release.isError()) << release.error().message().toStdString();
    EXPECT_EQ(host->ObjectCount(), 0);
    host->Withdraw([this] { ++ended; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended == 1; }, WaitMs));
    EXPECT_FALSE(named()) << "the next client has the bus start another program";
}

TEST_F(PrintServerHostEnd, AStartAskingThisProgramToServeKeepsItAndAnotherOwnerRefusesLateClients) {
    // A start that asks the ending program to serve takes the name back: no end.
    host->Withdraw([this] { ++ended; });
    EXPECT_FALSE(named());
    ASSERT_TRUE(host->Reclaim());
    EXPECT_TRUE(named());
    QCoreApplication::processEvents();
    EXPECT_EQ(ended, 0);

    // Another program took the name meanwhile: a client that still reaches this one by its
    // own address is refused with the reason, and the end comes.
    host->Withdraw([this] { ++ended; });
    ASSERT_TRUE(client.registerService(PrintServerService));
    QDBusMessage call = QDBusMessage::createMethodCall(
        served.baseService(), PrintServerPath,
        QStringLiteral("com.morvisystems.Vantu.PrintServerFactory"), QStringLiteral("Create"));
    QDBusPendingCall refused = client.asyncCall(call, WaitMs);
    ASSERT_TRUE(answered(refused));
    ASSERT_TRUE(refused.isError());
    EXPECT_EQ(refused.error().message(),
              QStringLiteral("The service is ending and cannot take an object: another program "
                             "holds the name com.morvisystems.Vantu."));
    EXPECT_EQ(host->ObjectCount(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended == 1; }, WaitMs));
    QString error;
    EXPECT_FALSE(host->Reclaim(&error));
    EXPECT_EQ(error, QStringLiteral("another program holds the name com.morvisystems.Vantu."));
}

} // namespace
