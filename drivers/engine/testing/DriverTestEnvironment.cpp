/*
 * Prepares the process for a run of driver tests and undoes it afterwards. User settings are
 * redirected into a temporary home before the Data library is loaded and the print-element classes
 * are registered.
 */
#include "drivers/engine/testing/DriverTestEnvironment.h"

#include "common/IniFileInterface.h"
#include "platform/path/Path.h"
#include "platform/testing/TempHome.h"
#include "vantu/automation/PrintElements.h"

#include <QFile>
#include <QSettings>
#include <dlfcn.h>

namespace vantu::drvengine::testing {

TDriverTestEnvironment::TDriverTestEnvironment() = default;

TDriverTestEnvironment::~TDriverTestEnvironment() = default;

void TDriverTestEnvironment::SetUp() {
    m_home = std::make_unique<vantu::testing::TempHome>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_home->filePath(QStringLiteral("config")));
    m_data = dlopen(QFile::encodeName(vantu::programDir() + "/Data.so").constData(), RTLD_NOW);
    ASSERT_NE(nullptr, m_data);
    vantu::automation::RegisterPrintElementClasses();
}

// A failed library load ends SetUp early with m_data null, hence the check. The home is released
// last, so it outlasts the other steps.
void TDriverTestEnvironment::TearDown() {
    vantu::automation::RevokePrintElementClasses();
    vantu::FinalizeIniFileInterface();
    if (m_data)
        dlclose(m_data);
    m_home.reset();
}

} // namespace vantu::drvengine::testing
