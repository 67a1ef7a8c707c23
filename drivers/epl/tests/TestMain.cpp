#include "drivers/engine/dialogs/testing/DialogTesting.h"
#include "drivers/engine/testing/DriverTestEnvironment.h"

namespace {

// The settings dialogs need a widget application; runs stay unattended on its offscreen
// platform.
const auto* const application =
    ::testing::AddGlobalTestEnvironment(new vantu::drvdialogs::testing::TApplicationEnvironment);
const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new vantu::drvengine::testing::TDriverTestEnvironment);

} // namespace
