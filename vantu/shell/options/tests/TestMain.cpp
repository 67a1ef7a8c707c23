/*
 * Registers a global GoogleTest environment during static initialization, before the tests run.
 */
#include "common/testing/DataLibraryEnvironment.h"

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("vantu_options_tests"));

} // namespace
