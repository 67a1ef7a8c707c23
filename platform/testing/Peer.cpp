#include "platform/testing/Peer.h"

#include "platform/testing/Command.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vantu::testing {

bool inCi() {
    const char* value = std::getenv("VANTU_CI");
    return value != nullptr && *value != '\0' && std::string(value) != "0";
}

bool peerReady(bool present, const std::string& tool) {
    if (present)
        return true;
    // The assertion macros return from the function they stand in: each gets its own.
    if (inCi())
        [&] { FAIL() << tool << " is not installed; CI (VANTU_CI=1) runs every peer check"; }();
    else
        [&] { GTEST_SKIP() << tool << " is not installed"; }();
    return false;
}

bool peerReady(const std::string& program) {
    return peerReady(programAvailable(program), program);
}

} // namespace vantu::testing
