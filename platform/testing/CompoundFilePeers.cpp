#include "platform/testing/CompoundFilePeers.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace vantu::testing {

namespace {
QString python() {
    return QStringLiteral("/usr/bin/python3");
}
} // namespace

QString gsfProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("gsf"));
}

bool olefileAvailable() {
    static const bool available = QFileInfo(python()).isExecutable() &&
                                  runProgram(python(), {"-c", "import olefile"}).exitCode == 0;
    return available;
}

ProgramRun runOlefile(const QString& code, const QStringList& args) {
    return runProgram(python(), QStringList{"-c", code} + args);
}

} // namespace vantu::testing
