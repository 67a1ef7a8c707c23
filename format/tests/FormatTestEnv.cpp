#include "FormatTestEnv.h"

#include "common/IniFileInterface.h"
#include "common/VantuInterface.h"
#include "common/zAppIniFile_Ge.h"
#include "platform/path/Path.h"
#include "platform/testing/Files.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <dlfcn.h>

namespace vantu::format::testing {

namespace {

// One application for every test; the Data library stays loaded for the whole run, as in the
// program, so each test works on files of its own data root.
class FormatEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "format_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        m_data = dlopen(QFile::encodeName(programDir() + "/Data.so").constData(), RTLD_NOW);
        ASSERT_NE(nullptr, m_data) << dlerror();
    }
    void TearDown() override {
        FinalizeIniFileInterface();
        if (m_data != nullptr)
            dlclose(m_data);
        m_app.reset();
    }

private:
    std::unique_ptr<QApplication> m_app;
    void* m_data = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new FormatEnvironment);

} // namespace

void FormatTest::SetUp() {
    // The per-user registry (class registrations among it) lives in the data root too.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path("config"));
    InitApplicationPaths();
    m_scope = std::make_unique<ScopedMessageService>(m_messages);
}

void FormatTest::TearDown() {
    m_scope.reset();
    CurrentIniFileName.clear();
}

QByteArray FormatTest::bytes(const QString& name) const {
    return vantu::testing::fileBytes(path(name));
}

} // namespace vantu::format::testing
