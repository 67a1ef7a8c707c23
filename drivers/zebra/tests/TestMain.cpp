#include "common/testing/DataLibraryEnvironment.h"
#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "platform/testing/TempHome.h"
#include "vantu/automation/PrintElements.h"

#include <QSettings>

namespace {

// A data root and user settings of the run's own; the application and the Data library as the
// program has them; the print engine's classes registered, for the native printer; the print
// elements served by the program's class table.
class ZebraEnvironment : public vantu::testing::DataLibraryEnvironment {
public:
    ZebraEnvironment() : DataLibraryEnvironment("drivers_zebra_tests") {}
    void SetUp() override {
        m_home = std::make_unique<vantu::testing::TempHome>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_home->filePath(QStringLiteral("config")));
        DataLibraryEnvironment::SetUp();
        // Loaded for the whole run, so registering it does not unload it again.
        m_engine = dlopen(QFile::encodeName(vantu::programDir() + "/PrintEngine.so").constData(),
                          RTLD_NOW);
        ASSERT_NE(nullptr, m_engine);
        ASSERT_EQ(vantu::S_OK, vantu::RegisterComServer(vantu::programDir() +
                                                        QStringLiteral("/PrintEngine.so")));
        vantu::automation::RegisterPrintElementClasses();
    }
    void TearDown() override {
        vantu::automation::RevokePrintElementClasses();
        DataLibraryEnvironment::TearDown();
        m_home.reset();
    }

private:
    std::unique_ptr<vantu::testing::TempHome> m_home;
    void* m_engine = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ZebraEnvironment);

} // namespace
