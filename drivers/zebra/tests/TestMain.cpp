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

// A data root and user settings of the run's own, on the offscreen platform; the Data library
// loaded and the print engine's classes registered, as the program has them before a driver
// is used; the print elements served by the program's class table.
class ZebraEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_home = std::make_unique<vantu::testing::TempHome>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_home->filePath(QStringLiteral("config")));
        static int argc = 1;
        static char name[] = "drivers_zebra_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        m_data = dlopen(QFile::encodeName(vantu::programDir() + "/Data.so").constData(), RTLD_NOW);
        ASSERT_NE(nullptr, m_data);
        m_engine = dlopen(QFile::encodeName(vantu::programDir() + "/PrintEngine.so").constData(),
                          RTLD_NOW);
        ASSERT_NE(nullptr, m_engine);
        ASSERT_EQ(vantu::S_OK, vantu::RegisterComServer(vantu::programDir() +
                                                        QStringLiteral("/PrintEngine.so")));
        vantu::automation::RegisterPrintElementClasses();
    }
    void TearDown() override {
        vantu::automation::RevokePrintElementClasses();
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

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ZebraEnvironment);

} // namespace
