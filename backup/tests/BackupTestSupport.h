#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vantu::backup::testing {

QByteArray readAll(const QString& Path);
void writeAll(const QString& Path, const QByteArray& Bytes);
// Lower-case hexadecimal SHA-1, as Python's hashlib prints it.
QString sha1(const QByteArray& Bytes);

struct ProgramRunText {
    bool ok = false;
    QString out;
    QString err;
};
// The Python reader and writer of the archive layout (bkppeer.py).
ProgramRunText runPeer(const QStringList& Args);
// Free Pascal's raw deflate streams (bkpdeflate.pas); empty when fpc is missing.
QString fpcPeer();
bool runFpcPeer(const QStringList& Args);

} // namespace vantu::backup::testing
