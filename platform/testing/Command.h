#pragma once

#include <string>

namespace vantu::testing {

// Runs a command line through the shell and gives all it wrote to standard output, whatever
// its exit status; empty when the shell cannot be started. For tests that check an output
// against an outside tool. Quote what goes into `command` (shellQuoted).
std::string runCommand(const std::string& command);

// The text as one shell word: in single quotes, a quote inside written as '\''.
std::string shellQuoted(const std::string& text);

// True when the shell finds the program (a test skips what needs a missing tool).
bool programAvailable(const std::string& program);

} // namespace vantu::testing
