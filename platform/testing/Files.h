#pragma once

#include <QByteArray>
#include <QString>

namespace vantu::testing {

// The bytes of a file; "<missing>" when it cannot be read, so that a comparison says so.
QByteArray fileBytes(const QString& path);

// Puts `bytes` into a file, replacing it, and makes its folder first; a file that cannot be
// opened fails the test.
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace vantu::testing
