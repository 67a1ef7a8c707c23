/*
 * Prepares the process for the window tests and supplies the recorders they read afterwards. Two
 * constants register the global environments and a listener with GoogleTest during static
 * initialisation, so the tests need no set-up call for them. The environments last for the whole
 * run, while the listener gives each test a new program state and an emptied message recorder.
 * Settings on disk outlive a test, so one that depends on them calls freshSettings first. The
 * recording mediators write into a log that belongs to the caller.
 */
#include "ShellTestEnv.h"

#include "common/IniFileInterface.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/testing/DataLibraryEnvironment.h"
#include "common/zErrorMg.h"
#include "platform/path/Path.h"
#include "platform/testing/TempHome.h"
#include "vantu/shell/MIhmMediator_Ge.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vantu::shell::testing {

namespace {

// A data root, registry and runtime folder of the tests' own; then the application and the
// settings-file server, as every widget test program has them.
struct TEnvironment : public ::testing::Environment {
    void SetUp() override {
        home = std::make_unique<vantu::testing::TempHome>();
        // The variable serves readers of the environment, child processes included; setPath
        // redirects QSettings here even if Qt has already worked out its default paths.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home->filePath("config")));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           home->filePath(QStringLiteral("config")));
        runtime = std::make_unique<QTemporaryDir>();
        // The XDG rules ask for a runtime folder that its owner alone can enter, and Qt checks the
        // mode.
        QFile::setPermissions(runtime->path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
        // freshSettings spells out the same two names, so a default-constructed QSettings and the
        // store cleared there are one and the same.
        QCoreApplication::setOrganizationName(QStringLiteral("Morvi Systems"));
        QCoreApplication::setApplicationName(QStringLiteral("Vantu"));
        setMessageService(&recorder());
    }
    void TearDown() override {
        setMessageService(nullptr);
        runtime.reset();
        home.reset();
    }

    std::unique_ptr<vantu::testing::TempHome> home;
    std::unique_ptr<QTemporaryDir> runtime;
};

// GoogleTest sets environments up in order of registration and tears them down in reverse: the
// library environment starts once the data root exists and ends before it is removed. GoogleTest
// owns and deletes both objects.
const bool environments = [] {
    ::testing::AddGlobalTestEnvironment(new TEnvironment);
    ::testing::AddGlobalTestEnvironment(
        new vantu::testing::DataLibraryEnvironment("vantu_shell_tests"));
    return true;
}();

// Each test starts with an empty recorder and works on a program state of its own, so the
// paths, product names, core objects and designer values of one test never reach the next.
struct TTestStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        recorder().clear();
        // OnTestEnd has already emptied the pointer. Otherwise the new state would be built before
        // the assignment destroyed the old one.
        state = std::make_unique<TScopedProgramState>();
    }
    // Runs after the test's locals and fixture are gone, so their destructors still find the
    // test's own program state.
    void OnTestEnd(const ::testing::TestInfo&) override { state.reset(); }
    std::unique_ptr<TScopedProgramState> state;
};
const bool listenerAdded = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TTestStart);
    return true;
}();

} // namespace

QString dataRoot() {
    return vantu::dataRoot();
}

QString picturesDir() {
    const QString dir = programDir() + QStringLiteral("/../pictures");
    QDir().mkpath(dir);
    // canonicalPath gives an empty string for a folder that does not exist, hence mkpath first.
    return QDir(dir).canonicalPath();
}

RecordingMessageService& recorder() {
    // Built on first use, so the order of static initialisation across source files does not
    // matter.
    static RecordingMessageService service;
    return service;
}

QString errorLog() {
    QFile file(ErrorLogFileName());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

void clearErrorLog() {
    QFile::remove(ErrorLogFileName());
}

void freshSettings() {
    for (const QString& name : {QStringLiteral("Vantu.ini"), QStringLiteral("DlgDesktop.Ini")}) {
        const QString path = dataRoot() + u'/' + name;
        QFile::remove(path);
        // Removing the file is not enough: the shared settings object may still hold the old
        // values in memory.
        if (const ComPtr<IIniFile_It> ini = GetIniFile(path))
            ini->Clear();
    }
    QSettings(QStringLiteral("Morvi Systems"), QStringLiteral("Vantu")).clear();
    InitApplicationPaths();
}

namespace {

struct TRecordingCmd : TIhmCommand_Ge {
    TRecordingCmd(TCommandLog& Log, int Module) : log(Log), module(Module) {}
    void Execute(const QString& Sender, uint16_t CommandId) override {
        // Written before OnCommand, so a command that raises is logged too. Module 1, command 5
        // from "btnSave" gives "m1 5 btnSave"; Sender is filled in last, so a percent sign in it
        // is not taken for a place marker.
        log.Log << QStringLiteral("m%1 %2 %3").arg(module).arg(CommandId).arg(Sender);
        if (log.OnCommand)
            log.OnCommand(module, CommandId);
    }
    TCommandLog& log;
    int module;
};

struct TRecordingFactory : TCmdFactory_Ge {
    TRecordingFactory(TCommandLog& Log, int Module) : log(Log), module(Module) {}
    std::unique_ptr<TIhmCommand_Ge> createOperation(uint16_t Operation, TIhmMediator_Ge&) override {
        if (Operation == 28)
            return nullptr;
        return std::make_unique<TRecordingCmd>(log, module);
    }
    TCommandLog& log;
    int module;
};

struct TRecordingMediator : TIhmMediator_Ge {
    TRecordingMediator(TMainFormModel& Form, TCommandLog& Log, int Module)
        : TIhmMediator_Ge(Form, std::make_unique<TRecordingFactory>(Log, Module),
                          std::make_unique<TIhmState_Ge>(Form)),
          log(Log), module(Module) {}
    void Activate() override {
        // Logged before the base class acts, so whatever that sets off appears after this entry.
        log.Log << QStringLiteral("activate m%1").arg(module);
        TIhmMediator_Ge::Activate();
    }
    void Deactivate() override {
        log.Log << QStringLiteral("deactivate m%1").arg(module);
        TIhmMediator_Ge::Deactivate();
    }
    TCommandLog& log;
    int module;
};

} // namespace

TMediatorFactory recordingMediators(TCommandLog& Log, std::set<int> Modules) {
    // Log is held by reference and must outlive the factory and its mediators; the module set is
    // copied. A module outside the set gets null.
    return [&Log, Modules](int Module, TMainFormModel& Form) -> std::unique_ptr<TIhmMediator_Ge> {
        if (!Modules.contains(Module))
            return nullptr;
        return std::make_unique<TRecordingMediator>(Form, Log, Module);
    };
}

TRightsGuard::TRightsGuard() : m_rights(new TTestRights) {
    // The guard keeps a plain pointer and relies on this reference to keep the object alive, so
    // RightsIntf must stay in place while the guard is used.
    programState().RightsIntf = ComPtr<IRights_IT>(m_rights);
}

TRightsGuard::~TRightsGuard() {
    // Sets null rather than an earlier object, so guards do not nest.
    programState().RightsIntf = nullptr;
}

} // namespace vantu::shell::testing
