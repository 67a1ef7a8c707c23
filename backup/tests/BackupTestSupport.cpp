/*
 * Reads, writes and hashes whole files for the backup tests and runs the Python and Free Pascal
 * programs their results are compared with. A peer run counts as good when its exit code is 0.
 * Directory records travel as tab-separated lines, from wideRecords, deepRecords or a test,
 * through a layout file beside the archive to the Python script that builds it.
 */
#include "backup/tests/BackupTestSupport.h"

#include "platform/testing/Program.h"
#include "platform/testing/TempHome.h"

#include <QCryptographicHash>
#include <QFile>

namespace vantu::backup::testing {

// A file that cannot be opened reads as empty, so a caller cannot tell it from an empty one.
QByteArray readAll(const QString& Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& Path, const QByteArray& Bytes) {
    QFile file(Path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(Bytes);
}

QString sha1(const QByteArray& Bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(Bytes, QCryptographicHash::Sha1).toHex());
}

ProgramRunText runPeer(const QStringList& Args) {
    const QString script = vantu::testing::sourceDir() + "/backup/tests/bkppeer.py";
    const vantu::testing::ProgramRun run =
        vantu::testing::runProgram("/usr/bin/python3", QStringList{script} + Args);
    return {run.exitCode == 0, QString::fromUtf8(run.out), QString::fromUtf8(run.err)};
}

ProgramRunText writeRecords(const QString& Archive, const QStringList& Lines) {
    const QString layout = Archive + ".records";
    writeAll(layout, Lines.join('\n').toUtf8() + '\n');
    return runPeer({"records", Archive, layout});
}

QStringList wideRecords(int Count) {
    QStringList lines{"D\t1\t-1\tJob", "D\t2\t1\tDocuments"};
    // Folder i gets number i + 3, after Job and Documents: a Count of 3 gives 5, 4, 3, all with
    // parent 2.
    for (int i = Count - 1; i >= 0; --i)
        lines << QString("D\t%1\t2\tF%2").arg(i + 3).arg(i, 6, 10, QChar('0'));
    return lines;
}

QStringList deepRecords(int Depth) {
    QStringList lines{"D\t1\t-1\tJob", "D\t2\t1\tDocuments"};
    for (int level = 0; level < Depth; ++level)
        lines << QString("D\t%1\t%2\td").arg(level + 3).arg(level + 2);
    return lines;
}

QString fpcPeer() {
    return QStringLiteral(VANTU_BKPDEFLATE);
}

bool runFpcPeer(const QStringList& Args) {
    return vantu::testing::runProgram(fpcPeer(), Args).exitCode == 0;
}

} // namespace vantu::backup::testing
