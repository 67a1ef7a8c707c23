/*
 * Holds what the harnesses share for the life of the process: one temporary folder, the quiet
 * message service and, on request, a Qt application. Scratch paths and the data root lie in that
 * folder, so a name used again means the same file and a new input overwrites the last one. A
 * scratch file that cannot be written, or a library that cannot be loaded, ends the process, so it
 * cannot pass for a finding about the input.
 */
#include "fuzz/FuzzSupport.h"

#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/UnattendedMessageService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

namespace vantu::fuzz {

namespace {

QTemporaryDir& scratchFolder() {
    static QTemporaryDir dir(QDir::tempPath() + "/vantu-fuzz-XXXXXX");
    return dir;
}

} // namespace

QByteArray inputBytes(const uint8_t* data, size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString scratchPath(const QString& name) {
    return scratchFolder().filePath(name);
}

QString writeScratch(const QString& name, const QByteArray& bytes) {
    const QString path = scratchPath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write the scratch file %s", qPrintable(path));
    return path;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads like an empty one; callers that need the difference test
    // for empty bytes themselves.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void setUpProcess(bool gui) {
    QDir().mkpath(scratchPath("home"));
    qputenv("VANTU_HOME", QFile::encodeName(scratchPath("home")));
    static UnattendedMessageService quiet;
    setMessageService(&quiet);
    setUnattendedLogSink([](const QString&, const QString&) {});
    if (gui) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps referring to argc and argv, so both must outlive this call.
        static int argc = 1;
        static char name[] = "vantu_fuzz";
        static char* argv[] = {name, nullptr};
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }
}

void* loadProgramLibrary(const char* name) {
    void* library =
        dlopen(QFile::encodeName(programDir() + QLatin1Char('/') + QLatin1String(name)).constData(),
               RTLD_NOW);
    if (library == nullptr)
        qFatal("cannot load %s: %s", name, dlerror());
    return library;
}

} // namespace vantu::fuzz
