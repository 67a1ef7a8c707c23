#pragma once

// Test surroundings of the settings, component and plug-in modules: a fresh data root and a
// per-user registry of their own, and the fake component classes registered in it.
#include "common/testing/FakeComponents.h"

#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/TestFakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace vantu::testing {

// VANTU_HOME and the per-user settings store (registry, class registry) point into a
// temporary folder for the lifetime of the object.
class TIsolatedUser {
public:
    TIsolatedUser() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_home.filePath(QStringLiteral("config")));
    }
    QString path() const { return m_home.path(); }
    QString filePath(const QString& name) const { return m_home.filePath(name); }

private:
    TempHome m_home;
};

// The library of fake component classes, in the folder of the test fakes (never the program
// folder).
inline QString fakeComponentsPath() {
    const QFileInfo info = testFakeLibrary(QStringLiteral("CommonTestComponents.so"));
    return info.exists() ? info.filePath() : QString();
}

// A component library of the program folder, beside the test program or one folder up.
inline QString programLibraryPath(const QString& fileName) {
    for (const QString& dir : {programDir(), programDir() + QStringLiteral("/..")}) {
        const QFileInfo info(dir + u'/' + fileName);
        if (info.exists())
            return info.canonicalFilePath();
    }
    return QString();
}

// The rights library of the program folder.
inline QString rightsLibraryPath() {
    return programLibraryPath(QStringLiteral("AccessControl.so"));
}

inline QString designLibraryPath() {
    return programLibraryPath(QStringLiteral("Design.so"));
}

// Registers the fake classes for the current user, with the real rights, import-job and form
// designer classes beside them, and gives the fakes' shared state, emptied. The library stays
// loaded for the rest of the process.
inline TFakeComponentState* registerFakeComponents() {
    const QString path = fakeComponentsPath();
    const QString importSetup = programLibraryPath(QStringLiteral("ImportSetup.so"));
    if (path.isEmpty() || rightsLibraryPath().isEmpty() || importSetup.isEmpty() ||
        designLibraryPath().isEmpty())
        return nullptr;
    if (Failed(RegisterComServer(path)) || Failed(RegisterComServer(rightsLibraryPath())) ||
        Failed(RegisterComServer(importSetup)) || Failed(RegisterComServer(designLibraryPath())))
        return nullptr;
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW);
    if (library == nullptr)
        return nullptr;
    auto proc = reinterpret_cast<TFakeComponentStateProc>(dlsym(library, FakeComponentStateExport));
    if (proc == nullptr)
        return nullptr;
    TFakeComponentState* state = proc();
    state->reset();
    return state;
}

// Whether a library of the program folder is loaded in the process now.
inline bool isLoaded(const QString& fileName) {
    void* handle = dlopen(QFile::encodeName(programDir() + u'/' + fileName).constData(),
                          RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    dlclose(handle);
    return true;
}

} // namespace vantu::testing
