#pragma once

#include <QString>

#include <optional>

namespace vantu::testing {

// Free Pascal's own run-time library checks our Delphi-compatible routines: a test compiles
// a small program, feeds it input and compares what it prints (REQUIRE_PEER("fpc") first).

// Compiles `source` (a complete program) in a temporary folder, runs it with `input` on
// standard input and gives what it wrote to standard output; nothing when the compiler is
// missing, the program does not compile or does not end well. `error` then says why.
std::optional<QString> runFreePascal(const QString& source, const QString& input,
                                     QString* error = nullptr);

} // namespace vantu::testing
