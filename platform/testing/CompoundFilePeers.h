#pragma once
// Independent readers and writers of compound files: olefile (Python module, run with
// Debian's /usr/bin/python3) and libgsf's command-line tool.

#include "platform/testing/Program.h"

#include <QString>
#include <QStringList>

namespace vantu::testing {

// The gsf program; empty when it is not installed.
QString gsfProgram();
// True when /usr/bin/python3 imports olefile.
bool olefileAvailable();
// Runs Python `code` (olefile imported by the code itself) with `args` as sys.argv[1:].
ProgramRun runOlefile(const QString& code, const QStringList& args);

} // namespace vantu::testing
