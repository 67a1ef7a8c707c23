/*
 * Compiles a complete Pascal program with the fpc found on the path, runs it and hands back what
 * it printed. Source and executable share a temporary folder that goes when the function returns,
 * so calls side by side do not meet. Every failing step leaves through one lambda, which fills the
 * caller's error text if there is one.
 */
#include "platform/testing/FreePascal.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace vantu::testing {

std::optional<QString> runFreePascal(const QString& source, const QString& input, QString* error) {
    auto fail = [&](const QString& why) -> std::optional<QString> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QString fpc = QStandardPaths::findExecutable("fpc");
    if (fpc.isEmpty())
        return fail(QStringLiteral("fpc not found"));
    QTemporaryDir dir;
    if (!dir.isValid())
        return fail(dir.errorString());
    QFile file(dir.filePath("peer.pas"));
    if (!file.open(QIODevice::WriteOnly) || file.write(source.toUtf8()) < 0)
        return fail(file.errorString());
    file.close();

    QProcess compile;
    compile.setWorkingDirectory(dir.path());
    // The compiler names the executable after the source, so peer.pas gives the "peer" started
    // below.
    compile.start(fpc, {"-v0", "-O1", "peer.pas"});
    if (!compile.waitForFinished(120000) || compile.exitCode() != 0)
        return fail(QStringLiteral("compile failed: ") +
                    QString::fromLocal8Bit(compile.readAllStandardOutput() +
                                           compile.readAllStandardError()));

    QProcess run;
    run.setWorkingDirectory(dir.path());
    run.start(dir.filePath("peer"), {});
    if (!run.waitForStarted(30000))
        return fail(run.errorString());
    run.write(input.toUtf8());
    // Gives the program its end of file; one that reads until Eof would otherwise wait out the two
    // minutes.
    run.closeWriteChannel();
    if (!run.waitForFinished(120000) || run.exitStatus() != QProcess::NormalExit ||
        run.exitCode() != 0)
        return fail(QStringLiteral("run failed: ") +
                    QString::fromLocal8Bit(run.readAllStandardError()));
    return QString::fromUtf8(run.readAllStandardOutput());
}

} // namespace vantu::testing
