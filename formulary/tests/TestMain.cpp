// One application for every test, on the offscreen platform, with the Data library loaded for
// the shared settings-file server.
#include "common/testing/DataLibraryEnvironment.h"
#include "formulary/tests/FormularyTestSupport.h"
#include "platform/testing/Command.h"

namespace vantu::formulary::testing {

const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("formulary_tests"));

// crudini reads the settings file as an independent INI reader.
QString FormTest::iniValue(const QString& File, const QString& Section, const QString& Key) {
    const std::string out = vantu::testing::runCommand(
        "crudini --get " + vantu::testing::shellQuoted(File.toStdString()) + " " +
        vantu::testing::shellQuoted(Section.toStdString()) + " " +
        vantu::testing::shellQuoted(Key.toStdString()));
    return QString::fromStdString(out).trimmed();
}

} // namespace vantu::formulary::testing
