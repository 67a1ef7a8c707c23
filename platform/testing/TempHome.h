#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace vantu::testing {

// A fresh temporary folder as the data root for the lifetime of the object: sets VANTU_HOME
// to it and puts the previous value (or its absence) back on destruction, then removes the
// folder.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const;
    // A path inside the folder.
    QString filePath(const QString& name) const;

private:
    QTemporaryDir m_dir;
    bool m_hadPrevious;
    QByteArray m_previous;
};

// The repository root, for fixtures kept in the source tree: $VANTU_SOURCE_DIR, which the
// test runner sets, else the tree this program was built from.
QString sourceDir();

} // namespace vantu::testing
