#include "platform/testing/SyncedModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <climits>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantu::testing {

namespace {
std::atomic<TSyncedModes*> active{nullptr};
} // namespace

TSyncedModes::TSyncedModes(const QString& Folder)
    : m_folder(QFileInfo(Folder).canonicalFilePath()) {
    active.store(this);
}

TSyncedModes::~TSyncedModes() {
    active.store(nullptr);
}

std::vector<TSyncedModes::TSync> TSyncedModes::syncs() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_syncs;
}

void TSyncedModes::note(int Fd) {
    struct stat st {};
    if (::fstat(Fd, &st) != 0 || !S_ISREG(st.st_mode))
        return;
    char target[PATH_MAX];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(Fd);
    const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
    if (n <= 0)
        return;
    const QFileInfo file(QFile::decodeName(QByteArray(target, int(n))));
    if (file.absolutePath() != m_folder)
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_syncs.push_back({file.fileName(), st.st_mode & 07777});
}

} // namespace vantu::testing

// The test program's own fsync, which the program's code it links calls: it notes the file for
// the active watch, then syncs it as the system's does. It is in the test program only when the
// test program uses a watch.
extern "C" int fsync(int Fd) {
    using Function = int (*)(int);
    static const auto Next = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "fsync"));
    if (vantu::testing::TSyncedModes* watch = vantu::testing::active.load())
        watch->note(Fd);
    return Next(Fd);
}
