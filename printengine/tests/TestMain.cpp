#include "common/IniFileInterface.h"
#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "platform/testing/TempHome.h"
#include "vantu/automation/PrintElements.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// One application for every test, on the offscreen platform; the per-user class registry in
// a temporary folder with the print engine's classes registered; the Data library loaded,
// as the program has it before any printer object exists.
class PrintEngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_home = std::make_unique<vantu::testing::TempHome>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_home->filePath(QStringLiteral("config")));
        static int argc = 1;
        static char name[] = "printengine_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        m_data = dlopen(QFile::encodeName(vantu::programDir() + "/Data.so").constData(), RTLD_NOW);
        ASSERT_NE(nullptr, m_data);
        // Loaded for the whole run, so registering it does not unload it again.
        m_engine = dlopen(QFile::encodeName(vantu::programDir() + "/PrintEngine.so").constData(),
                          RTLD_NOW);
        ASSERT_NE(nullptr, m_engine);
        ASSERT_EQ(vantu::S_OK, vantu::RegisterComServer(vantu::programDir() +
                                                        QStringLiteral("/PrintEngine.so")));
        // The print elements the native printer's tests hand over, as the program serves them.
        vantu::automation::RegisterPrintElementClasses();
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
    void* m_engine = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new PrintEngineEnvironment);

} // namespace
