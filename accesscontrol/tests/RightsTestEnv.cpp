#include "RightsTestEnv.h"

namespace {

const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new vantu::accesscontrol::testing::ApplicationEnvironment);

} // namespace
