#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vantu::testing {

struct ProgramRun {
    bool started = false;
    int exitCode = -1; // -1 also when the program crashed or did not end in time
    QByteArray out;
    QByteArray err;
};

// Runs a program with arguments (no shell), waiting up to two minutes for it to end.
ProgramRun runProgram(const QString& program, const QStringList& args,
                      const QString& workingDir = {});

} // namespace vantu::testing
