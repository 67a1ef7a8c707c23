/*
 * Hands GoogleTest one environment during static initialization; GoogleTest owns and deletes it.
 */
#include "vantu/modules/tests/RecordsTestEnv.h"

namespace vantu::modules::testing {
namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new RecordsEnvironment);

} // namespace
} // namespace vantu::modules::testing
