#include "platform/testing/SaneScanner.h"

#include "platform/testing/Command.h"

#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <pthread.h>

namespace vantu::testing {

namespace {

void writeConfig(const QString& Name, const QByteArray& Bytes) {
    QFile File(saneConfigFolder() + u'/' + Name);
    if (File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        File.write(Bytes);
}

} // namespace

QString saneConfigFolder() {
    static QTemporaryDir Folder;
    static const bool Set = qputenv("SANE_CONFIG_DIR", QFile::encodeName(Folder.path()));
    // The test scanner stays loaded when SANE lets it go, so what it leaves behind is known
    // by name at exit (see scripts/lsan.supp).
    static void* const Pinned = dlopen(SANE_TEST_BACKEND, RTLD_NOW | RTLD_NODELETE);
    (void)Set;
    (void)Pinned;
    return Folder.path();
}

void configureSaneTestScanner(const QString& Options, bool Scanner) {
    writeConfig(QStringLiteral("dll.conf"), Scanner ? "test\n" : "");
    QByteArray Conf = "resolution 25\n" + Options.toUtf8() + "\n";
    writeConfig(QStringLiteral("test.conf"), Conf.replace(';', '\n'));
}

void scanimageScan(const QString& File) {
    runCommand("SANE_CONFIG_DIR=" + shellQuoted(saneConfigFolder().toStdString()) +
               " scanimage -d test:0 --format=pnm > " + shellQuoted(File.toStdString()) +
               " 2>/dev/null");
}

} // namespace vantu::testing

// SANE runs a scanner's reader in a thread it cancels asynchronously when the scan ends. Cut
// off inside the sanitizer's allocator, that thread leaves the allocator's lock held, and the
// leak check at exit waits for it for ever. Test programs that scan take the reader's request
// for asynchronous cancellation as a deferred one: the reader still ends at its next read or
// write of the pipe, never in the middle of an allocation. (Exported from the test program by
// the platform_testing_sane link option, so the scanner library binds to it.)
extern "C" int pthread_setcanceltype(int, int* Old) {
    using Function = int (*)(int, int*);
    static const auto Next = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    return Next(PTHREAD_CANCEL_DEFERRED, Old);
}
