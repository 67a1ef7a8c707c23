#include "platform/testing/Program.h"

#include <QProcess>

namespace vantu::testing {

ProgramRun runProgram(const QString& program, const QStringList& args, const QString& workingDir) {
    ProgramRun r;
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(program, args);
    if (!p.waitForStarted())
        return r;
    r.started = true;
    const bool ended = p.waitForFinished(120000);
    r.exitCode = ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace vantu::testing
