#include "common/IniFileInterface.h"
#include "platform/path/Path.h"
#include "platform/testing/TempHome.h"
#include "vantu/automation/PrintElements.h"

#include <QFile>
#include <QSettings>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// A data root and user settings of the run's own; the Data library loaded, as the program has
// it before any driver is used; the print elements served by the program's class table.
class DriverEngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        m_home = std::make_unique<vantu::testing::TempHome>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_home->filePath(QStringLiteral("config")));
        m_data = dlopen(QFile::encodeName(vantu::programDir() + "/Data.so").constData(), RTLD_NOW);
        ASSERT_NE(nullptr, m_data);
        vantu::automation::RegisterPrintElementClasses();
    }
    void TearDown() override {
        vantu::automation::RevokePrintElementClasses();
        vantu::FinalizeIniFileInterface();
        if (m_data)
            dlclose(m_data);
        m_home.reset();
    }

private:
    std::unique_ptr<vantu::testing::TempHome> m_home;
    void* m_data = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new DriverEngineEnvironment);

} // namespace
