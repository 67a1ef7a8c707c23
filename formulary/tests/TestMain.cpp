// One application for every test, on the offscreen platform, with the Data library loaded for
// the shared settings-file server.
#include "common/testing/DataLibraryEnvironment.h"
#include "formulary/tests/FormularyTestSupport.h"
#include "platform/testing/IniPeer.h"

namespace vantu::formulary::testing {

const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("formulary_tests"));

// crudini reads the settings file as an independent INI reader.
QString FormTest::iniValue(const QString& File, const QString& Section, const QString& Key) {
    return vantu::testing::crudiniGet(File, Section, Key);
}

} // namespace vantu::formulary::testing
