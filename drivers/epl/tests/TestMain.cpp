#include "drivers/engine/testing/DriverTestEnvironment.h"

namespace {

const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new vantu::drvengine::testing::TDriverTestEnvironment);

} // namespace
