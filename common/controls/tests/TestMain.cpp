#include "TestEnvironment.h"

#include "common/IniFileInterface.h"
#include "platform/testing/TempHome.h"

#include <QApplication>
#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// One application for every widget test, on the offscreen platform, with the data root in
// a temporary folder and the per-user registry beside it.
class ControlsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_home = std::make_unique<vantu::testing::TempHome>();
        qputenv("XDG_CONFIG_HOME", (m_home->path() + QStringLiteral("/config")).toLocal8Bit());
        static int argc = 1;
        static char name[] = "common_controls_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        // The program has the Data library loaded before any dialog shows: the shared
        // settings-file server answers then.
        m_data = dlopen(
            QFile::encodeName(QCoreApplication::applicationDirPath() + "/Data.so").constData(),
            RTLD_NOW);
    }
    void TearDown() override {
        vantu::FinalizeIniFileInterface();
        if (m_data)
            dlclose(m_data);
        m_app.reset();
        m_home.reset();
    }

private:
    std::unique_ptr<vantu::testing::TempHome> m_home;
    std::unique_ptr<QApplication> m_app;
    void* m_data = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ControlsEnvironment);

} // namespace

QString testDataRoot() {
    return qEnvironmentVariable("VANTU_HOME");
}
