#pragma once

#include <string>

namespace vantu::testing {

// True in a CI run (VANTU_CI set, as .ci/run does), where every peer tool is installed.
bool inCi();

// Every check for an outside tool that a test compares our output with goes through here.
// True when the tool is there; when it is not, the running test is marked: failed in CI, so
// that a missing install step cannot pass as green, skipped elsewhere. The caller then stops
// (REQUIRE_PEER) or leaves out the part that needs the tool.
bool peerReady(bool present, const std::string& tool);
// The same for a program looked up on the path.
bool peerReady(const std::string& program);

} // namespace vantu::testing

// Stops the current test function (or SetUp) when the peer is missing; see peerReady.
#define REQUIRE_PEER(...)                                                                          \
    if (!::vantu::testing::peerReady(__VA_ARGS__))                                                 \
    return
