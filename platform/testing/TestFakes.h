#pragma once

// The libraries that exist only for the tests (fake component classes, test plug-ins) build into
// the folder "test-fakes" of the build tree, never into the program folder: beside the program
// folder, or one folder higher for a test program in a folder of its own.
#include "platform/path/Path.h"

#include <QFileInfo>
#include <QString>

namespace vantu::testing {

// The library Name of the test fakes, its canonical path; a missing file when there is none.
inline QFileInfo testFakeLibrary(const QString& Name) {
    for (const QString& dir : {programDir() + QStringLiteral("/../test-fakes"),
                               programDir() + QStringLiteral("/../../test-fakes")}) {
        const QFileInfo info(dir + u'/' + Name);
        if (info.exists())
            return QFileInfo(info.canonicalFilePath());
    }
    return QFileInfo(programDir() + QStringLiteral("/../test-fakes/") + Name);
}

} // namespace vantu::testing
