#pragma once

#include <string>

namespace vantu::testing {

// Runs a command line through the shell and gives all it wrote to standard output, whatever
// its exit status; empty when the shell cannot be started. For tests that check an output
// against an outside tool. Quote what goes into `command`.
std::string runCommand(const std::string& command);

} // namespace vantu::testing
