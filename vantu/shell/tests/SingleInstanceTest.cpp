// One running instance per user: the socket, the hand-over of a path, and two real starts of
// the program.
#include "ShellTestEnv.h"

#include "common/zErrorMg.h"
#include "platform/path/Path.h"
#include "platform/testing/PrivateBus.h"
#include "vantu/shell/MSingleInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vantu;
using namespace vantu::shell;
using namespace vantu::shell::testing;

namespace {

// A first instance on a thread of its own, so that this thread can act as the second start.
class TServerThread : public QThread {
public:
    // What the instance does when a start for automation asks it: serve, refuse, or end then.
    enum TAnswer { Serves, Refuses, Ends };
    explicit TServerThread(TAnswer Answer = Serves) : m_answer(Answer) {}
    ~TServerThread() override {
        quit();
        wait();
    }
    bool start() {
        QThread::start();
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [this] { return m_started; });
        return m_listening;
    }
    QStringList paths() {
        std::lock_guard lock(m_mutex);
        return m_paths;
    }
    int serveRequests() {
        std::lock_guard lock(m_mutex);
        return m_serveRequests;
    }

protected:
    void run() override {
        std::unique_ptr<TInstanceServer> server;
        server = std::make_unique<TInstanceServer>(
            [this](const QString& path) {
                std::lock_guard lock(m_mutex);
                m_paths << path;
            },
            [this, &server] {
                std::lock_guard lock(m_mutex);
                ++m_serveRequests;
                if (m_answer == Ends)
                    server->close();
                return m_answer == Serves;
            });
        {
            std::lock_guard lock(m_mutex);
            m_listening = server->listen();
            m_started = true;
        }
        m_ready.notify_all();
        exec();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    bool m_started = false;
    bool m_listening = false;
    QStringList m_paths;
    TAnswer m_answer;
    int m_serveRequests = 0;
};

// A socket file left by a process that ended without removing it.
void leaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(name.size(), qsizetype(sizeof(address.sun_path)));
    std::memcpy(address.sun_path, name.constData(), name.size());
    ASSERT_EQ(0, ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(path));
}

} // namespace

TEST(SingleInstance, ThePathArrivesWhole) {
    EXPECT_EQ(TForwardResult::NoInstance, ForwardToRunningInstance(QStringLiteral("/x.dct")));
    TServerThread first;
    ASSERT_TRUE(first.start());
    const QString path =
        QStringLiteral("/labels/") + QString(3000, u'n') + QStringLiteral("/Étiquette 価格 ü.dct");
    EXPECT_EQ(TForwardResult::Forwarded, ForwardToRunningInstance(path));
    EXPECT_EQ(TForwardResult::Forwarded, ForwardToRunningInstance(QString()))
        << "a start without a path asks for the window alone";
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.paths().size() == 2; }, 5000));
    EXPECT_EQ(QStringList({path, QString()}), first.paths());

    // A message beyond any path is refused whole, never cut.
    EXPECT_EQ(TForwardResult::Failed,
              ForwardToRunningInstance(QString(MaxForwardedPathBytes + 1, u'x')));
    EXPECT_EQ(QStringList({path, QString()}), first.paths());
    EXPECT_EQ(0, first.serveRequests()) << "desktop starts ask nothing of the automation";

    // Another instance cannot take the socket while the first one listens.
    TInstanceServer second([](const QString&) {});
    EXPECT_FALSE(second.listen());
}

// A start for automation asks the running instance to serve the automation object, and learns
// whether it does, or that the instance was ending and is gone.
TEST(SingleInstance, AStartForAutomationAsksTheInstanceToServe) {
    EXPECT_EQ(TForwardResult::NoInstance, AskRunningInstanceToServe(5000));
    const struct {
        TServerThread::TAnswer answer;
        TForwardResult result;
    } cases[] = {{TServerThread::Serves, TForwardResult::Forwarded},
                 {TServerThread::Refuses, TForwardResult::Failed},
                 {TServerThread::Ends, TForwardResult::Ended}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        TServerThread first(c.answer);
        ASSERT_TRUE(first.start());
        EXPECT_EQ(c.result, AskRunningInstanceToServe(60000));
        EXPECT_EQ(1, first.serveRequests());
        EXPECT_TRUE(first.paths().isEmpty()) << "no window for automation";
        if (c.answer == TServerThread::Ends)
            EXPECT_EQ(TForwardResult::NoInstance, AskRunningInstanceToServe(5000));
    }
}

TEST(SingleInstance, OnlyTheUserReachesTheSocketAndAStaleOneDoesNotBlock) {
    leaveStaleSocket(instanceServerName());
    EXPECT_EQ(TForwardResult::NoInstance, ForwardToRunningInstance(QStringLiteral("/x.dct")));
    TInstanceServer server([](const QString&) {});
    ASSERT_TRUE(server.listen());
    struct stat info {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(instanceServerName()).constData(), &info));
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(0u, info.st_mode & 077) << "no right for the group or others";
    EXPECT_EQ(::getuid(), info.st_uid);
    // The socket lies in the user's own runtime folder.
    EXPECT_EQ(QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).canonicalPath(),
              QFileInfo(instanceServerName()).canonicalPath());
}

namespace {

// The program started in surroundings of its own: data root, registry and runtime folder.
class TProgramRun {
public:
    TProgramRun() {
        QFile::setPermissions(m_runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VANTU_HOME", m_home.path());
        env.insert("XDG_CONFIG_HOME", m_home.path() + "/config");
        env.insert("XDG_RUNTIME_DIR", m_runtime.path());
        // An automation start serves on a bus of its own, never on the shared one.
        env.insert("DBUS_SESSION_BUS_ADDRESS", m_bus.address());
        m_env = env;
    }
    std::unique_ptr<QProcess> start(const QStringList& arguments, const QString& folder = {}) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(m_env);
        if (!folder.isEmpty())
            process->setWorkingDirectory(folder);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(programDir() + QStringLiteral("/Vantu"), arguments);
        process->waitForStarted(30000);
        return process;
    }
    QString socket() const {
        return m_runtime.path() + QStringLiteral("/Vantu-") + QString::number(::getuid());
    }
    QString errorLog() const {
        QFile file(m_home.path() + QStringLiteral("/Error.Log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    QString home() const { return m_home.path(); }
    QString busAddress() const { return m_bus.address(); }
    // The user's runtime folder, and the temporary folder Qt falls back on, lie under a plain
    // file: no socket can be made there, even by root. Answers that file.
    QString blockRuntimeFolder() {
        const QString file = m_home.path() + QStringLiteral("/not-a-folder");
        QFile plain(file);
        if (plain.open(QIODevice::WriteOnly))
            plain.write("a file where the folder should be");
        m_env.insert("XDG_RUNTIME_DIR", file + QStringLiteral("/runtime"));
        m_env.insert("TMPDIR", file);
        return file;
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    vantu::testing::PrivateBus m_bus;
    QProcessEnvironment m_env;
};

void stop(QProcess& process) {
    process.kill();
    process.waitForFinished(30000);
}

} // namespace

TEST(TwoStarts, TheSecondHandsItsPathToTheFirstAndEnds) {
    TProgramRun run;
    const auto first = run.start({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(run.socket()); }, 60000))
        << "the first instance listens";

    // A path longer than a fixed buffer, with accented letters: it must arrive as it left.
    const QString path = run.home() + QStringLiteral("/") + QString(200, u'f') +
                         QStringLiteral("/Étiquettes d'été/") + QString(100, u'g') +
                         QStringLiteral("/Prix ü.dct");
    const auto second = run.start({path});
    ASSERT_TRUE(second->waitForFinished(60000));
    EXPECT_EQ(QProcess::NormalExit, second->exitStatus());
    EXPECT_EQ(0, second->exitCode());
    EXPECT_EQ(QProcess::Running, first->state());
    // The path is no file: the first instance reports it whole instead of opening it.
    const QString expected = QStringLiteral("File not found :") + path;
    EXPECT_TRUE(QTest::qWaitFor([&] { return run.errorLog().contains(expected); }, 60000))
        << qPrintable(run.errorLog());

    // A start without a path ends at once and hands nothing over.
    const QString before = run.errorLog();
    const auto third = run.start({});
    ASSERT_TRUE(third->waitForFinished(60000));
    EXPECT_EQ(0, third->exitCode());
    EXPECT_EQ(before, run.errorLog());
    stop(*first);
}

// A name relative to the folder of the second start means the file there, not one of that name
// in the folder the first started from.
TEST(TwoStarts, ARelativeNameMeansTheFileWhereTheSecondStarted) {
    TProgramRun run;
    const QString firstFolder = run.home() + QStringLiteral("/first");
    const QString secondFolder = run.home() + QStringLiteral("/second");
    ASSERT_TRUE(QDir().mkpath(firstFolder) && QDir().mkpath(secondFolder));
    {
        QFile other(firstFolder + QStringLiteral("/Shipping.dct"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("the other label");
    }
    const auto first = run.start({}, firstFolder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(run.socket()); }, 60000))
        << "the first instance listens";

    const auto second = run.start({QStringLiteral("Shipping.dct")}, secondFolder);
    ASSERT_TRUE(second->waitForFinished(60000));
    EXPECT_EQ(0, second->exitCode());
    const QString expected = QStringLiteral("File not found :") +
                             QFileInfo(secondFolder).canonicalFilePath() +
                             QStringLiteral("/Shipping.dct");
    EXPECT_TRUE(QTest::qWaitFor([&] { return run.errorLog().contains(expected); }, 60000))
        << qPrintable(run.errorLog());
    stop(*first);
}

// The open program serves the automation object itself: outside programs print through it,
// and a start for automation that the bus makes meanwhile ends, leaving the object to it.
TEST(TwoStarts, TheOpenProgramServesTheAutomationObject) {
    TProgramRun run;
    const auto first = run.start({});
    QDBusConnection bus = QDBusConnection::connectToBus(run.busAddress(), "two-starts");
    ASSERT_TRUE(bus.isConnected());
    const auto owner = [&] {
        const QDBusReply<uint> pid =
            bus.interface()->servicePid(QStringLiteral("com.morvisystems.Vantu"));
        return pid.isValid() ? qint64(pid.value()) : qint64(0);
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner() == first->processId(); }, 60000))
        << qPrintable(run.errorLog());
    const auto automation = run.start({QStringLiteral("--automation")});
    ASSERT_TRUE(automation->waitForFinished(60000));
    EXPECT_EQ(0, automation->exitCode());
    EXPECT_EQ(first->processId(), owner());
    EXPECT_EQ(QProcess::Running, first->state());
    QDBusConnection::disconnectFromBus("two-starts");
    stop(*first);
}

// Without a socket the program could not keep to one instance per user: it says why and ends
// with a failure, instead of ending as if it had handed its path over.
TEST(TwoStarts, AnInstanceSocketThatCannotBeMadeEndsTheStartWithAMessage) {
    TProgramRun run;
    const QString blocked = run.blockRuntimeFolder();
    const auto start = run.start({run.home() + QStringLiteral("/Label.dct")});
    ASSERT_TRUE(start->waitForFinished(60000));
    EXPECT_EQ(QProcess::NormalExit, start->exitStatus());
    EXPECT_EQ(1, start->exitCode());
    const QString expected = QStringLiteral("Cannot create the instance socket ") + blocked +
                             QStringLiteral("/Vantu-") + QString::number(::getuid()) +
                             QStringLiteral(" : ");
    EXPECT_TRUE(run.errorLog().contains(expected)) << qPrintable(run.errorLog());
}

TEST(TwoStarts, ASocketLeftByAnInstanceThatDiedDoesNotBlockTheNextStart) {
    TProgramRun run;
    const auto crashed = run.start({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(run.socket()); }, 60000));
    stop(*crashed); // killed: its socket file stays
    ASSERT_TRUE(QFileInfo::exists(run.socket()));

    const auto next = run.start({QStringLiteral("--automation")});
    // The new instance answers on the socket, so it is the first instance now.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QFileInfo(run.socket()).path()));
    const bool answered = QTest::qWaitFor(
        [&] {
            return next->state() == QProcess::Running &&
                   ForwardToRunningInstance(QString(), 1000) == TForwardResult::Forwarded;
        },
        60000);
    qputenv("XDG_RUNTIME_DIR", runtime);
    EXPECT_TRUE(answered);
    EXPECT_EQ(QProcess::Running, next->state());
    stop(*next);
}
