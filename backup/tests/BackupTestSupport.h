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
// An archive of directory records written as Lines give them, numbers and order (bkppeer.py
// records): tab-separated "D number parent name" lines, the root first.
ProgramRunText writeRecords(const QString& Archive, const QStringList& Lines);
// The records of Count folders side by side in "Documents", named F000000 and on, given from
// the last name to the first.
QStringList wideRecords(int Count);
// The records of Depth folders "d" nested one in the other in "Documents".
QStringList deepRecords(int Depth);
// Free Pascal's raw deflate streams (bkpdeflate.pas); empty when fpc is missing.
QString fpcPeer();
bool runFpcPeer(const QStringList& Args);

} // namespace vantu::backup::testing
