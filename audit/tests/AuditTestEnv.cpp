// One offscreen application for the whole program, with the Data library loaded as the program
// loads it: every library reads its settings through its settings-file server.
#include "common/testing/DataLibraryEnvironment.h"

namespace {

const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new vantu::testing::DataLibraryEnvironment("audit_tests"));

} // namespace
