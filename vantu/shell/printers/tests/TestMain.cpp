/*
 * Registers the Data library environment with GoogleTest during static initialisation.
 */
#include "common/testing/DataLibraryEnvironment.h"

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("vantu_printers_tests"));

} // namespace
