#include "setupcopier/UCopyTree.h"

#include "common/zFolderWalk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace vantu::setupcopier {

namespace {

QByteArray native(const QString& Path) {
    return QFile::encodeName(Path);
}

QString reason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The path with its links resolved as far as it exists, the rest appended: a destination
// that does not exist yet still compares with the source.
QString resolved(const QString& Path) {
    QString head = QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
    QString tail;
    while (!head.isEmpty() && !QFileInfo::exists(head)) {
        const qsizetype slash = head.lastIndexOf(u'/');
        if (slash <= 0)
            return QDir::cleanPath(head + tail);
        tail = head.mid(slash) + tail;
        head = head.left(slash);
    }
    return QDir::cleanPath(QFileInfo(head).canonicalFilePath() + tail);
}

bool inside(const QString& Path, const QString& Folder) {
    return Path == Folder || Path.startsWith(Folder.endsWith(u'/') ? Folder : Folder + u'/');
}

// A descriptor closed when it goes.
class TFd {
public:
    explicit TFd(int Fd = -1) : m_fd(Fd) {}
    ~TFd() { reset(); }
    TFd(TFd&& Other) noexcept : m_fd(std::exchange(Other.m_fd, -1)) {}
    TFd& operator=(TFd&& Other) noexcept {
        if (this != &Other) {
            reset();
            m_fd = std::exchange(Other.m_fd, -1);
        }
        return *this;
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;

    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    explicit operator bool() const { return m_fd >= 0; }
    void reset() {
        if (m_fd >= 0) {
            const int error = errno;
            ::close(m_fd);
            errno = error;
        }
        m_fd = -1;
    }

private:
    int m_fd;
};

// A new file in the folder At under a fresh name, never an entry that is there (a link
// included); Name takes the name chosen.
TFd newTemporary(int At, QByteArray& Name) {
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        Name = ".setupcopier-";
        for (int i = 0; i < 8; ++i)
            Name += Letters[QRandomGenerator::system()->bounded(int(sizeof Letters) - 1)];
        TFd fd(::openat(At, Name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0600));
        if (fd || errno != EEXIST)
            return fd;
    }
    return TFd();
}

bool writeAll(int Fd, const char* Data, ssize_t Size) {
    while (Size > 0) {
        const ssize_t n = ::write(Fd, Data, size_t(Size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        Data += n;
        Size -= n;
    }
    return true;
}

} // namespace

// The destination folder, reached one name at a time from its own descriptor, each folder
// opened without following a link: whatever someone plants in the destination while the copy
// runs, nothing is written, made or changed outside it.
class TDestination {
public:
    explicit TDestination(const QString& Folder)
        : m_root(::open(native(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
          m_error(m_root ? 0 : errno) {}

    // The folder below the destination named by Names; invalid, with errno set, when a name
    // is missing, no folder, or a link.
    TFd folder(const QStringList& Names) const {
        if (!m_root) {
            errno = m_error;
            return TFd();
        }
        TFd at(::fcntl(m_root.get(), F_DUPFD_CLOEXEC, 0));
        for (const QString& name : Names) {
            if (!at)
                break;
            at = TFd(::openat(at.get(), native(name).constData(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        }
        return at;
    }

private:
    TFd m_root;
    int m_error;
};

// What the walk met, below the source: a file, folder or link of the copy.
struct TTreeCopier::TItem {
    QString From;
    QString To;        // for the messages
    QStringList Names; // below the destination, outermost first
    QStringList parent() const { return Names.mid(0, Names.size() - 1); }
    QByteArray name() const { return native(Names.constLast()); }
};

void TTreeCopier::fail(const QString& Failure) {
    m_failed = true;
    if (OnFailure)
        OnFailure(Failure);
}

bool TTreeCopier::CopyTrees(const QString& Source, const QString& Destination) {
    m_failed = false;
    const QString source = resolved(Source);
    const QString destination = resolved(Destination);
    if (inside(destination, source)) {
        fail(QStringLiteral("The destination %1 lies inside the source %2")
                 .arg(Destination, Source));
        return false;
    }

    const TDestination into(destination);
    // The folders made, to be given their times once their contents are in (writing into a
    // folder changes its time).
    std::vector<TItem> folders;
    const QString top = QDir::cleanPath(Source);
    const auto item = [&](const TWalkEntry& Entry) {
        const QString below = Entry.Path().mid(top.size());
        return TItem{Entry.Path(), destination + (below.startsWith(u'/') ? below : u'/' + below),
                     below.split(u'/', Qt::SkipEmptyParts)};
    };
    TFolderWalk walk;
    walk.Recursive = true;
    walk.OnEntry = [&](const TWalkEntry& Entry) {
        const bool atTop = QDir::cleanPath(Entry.Folder) == top;
        // Only the folder trees of the source are copied, not its loose files.
        if (atTop && !Entry.IsFolder())
            return TWalkStep::Continue;
        const TItem to = item(Entry);
        if (Entry.IsLink) {
            copyLink(into, to);
            return TWalkStep::Continue;
        }
        if (Entry.IsFolder()) {
            if (!makeFolder(into, to))
                return TWalkStep::Skip;
            folders.push_back(to);
            return TWalkStep::Continue;
        }
        if (Entry.IsFile())
            copyFile(into, to);
        else
            fail(QStringLiteral("%1: neither a file nor a folder, not copied").arg(Entry.Path()));
        return TWalkStep::Continue;
    };
    walk.OnError = [&](const QString& Path, const QString& Reason) {
        fail(QStringLiteral("%1: %2").arg(Path, Reason));
    };
    walk.Walk(top);
    // Children before their parents: the reverse of the order the walk met them. Each folder is
    // set through its own descriptor, so a folder swapped for a link meanwhile hands nothing
    // to the link's target.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        struct stat info {};
        const TFd folder = into.folder(it->Names);
        if (!folder || ::lstat(native(it->From).constData(), &info) != 0 ||
            ::fchmod(folder.get(), info.st_mode & 07777) != 0) {
            fail(QStringLiteral("%1: %2").arg(it->To, reason()));
            continue;
        }
        const timespec times[2] = {info.st_atim, info.st_mtim};
        if (::futimens(folder.get(), times) != 0)
            fail(QStringLiteral("%1: %2").arg(it->To, reason()));
    }
    return !m_failed;
}

bool TTreeCopier::makeFolder(const TDestination& Into, const TItem& To) {
    const TFd parent = Into.folder(To.parent());
    if (parent && ::mkdirat(parent.get(), To.name().constData(), 0700) == 0)
        return true;
    const int error = errno;
    struct stat info {};
    // A folder that is there already takes the copy; a link there is not followed.
    if (parent && error == EEXIST &&
        ::fstatat(parent.get(), To.name().constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(info.st_mode))
        return true;
    errno = error;
    fail(QStringLiteral("%1: %2").arg(To.To, reason()));
    return false;
}

bool TTreeCopier::copyFile(const TDestination& Into, const TItem& To) {
    // The copy is written under a fresh name beside the target and renamed over it, so a
    // failed copy leaves the old file whole, and no entry already there is written through.
    const TFd in(::open(native(To.From).constData(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!in || ::fstat(in.get(), &info) != 0) {
        fail(QStringLiteral("%1: %2").arg(To.From, reason()));
        return false;
    }
    const TFd folder = Into.folder(To.parent());
    QByteArray part;
    TFd out = folder ? newTemporary(folder.get(), part) : TFd();
    if (!out) {
        fail(QStringLiteral("%1: %2").arg(To.To, reason()));
        return false;
    }
    char buffer[65536];
    bool ok = true;
    QString why;
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = QStringLiteral("%1: %2").arg(To.From, reason());
            ok = false;
        } else if (n > 0 && !writeAll(out.get(), buffer, n)) {
            ok = false;
        }
        if (n <= 0 || !ok)
            break;
    }
    const timespec times[2] = {info.st_atim, info.st_mtim};
    ok = ok && ::fchmod(out.get(), info.st_mode & 07777) == 0 &&
         ::futimens(out.get(), times) == 0 && ::close(out.release()) == 0;
    if (!ok ||
        ::renameat(folder.get(), part.constData(), folder.get(), To.name().constData()) != 0) {
        if (why.isEmpty())
            why = QStringLiteral("%1: %2").arg(To.To, reason());
        ::unlinkat(folder.get(), part.constData(), 0);
        fail(why);
        return false;
    }
    return true;
}

bool TTreeCopier::copyLink(const TDestination& Into, const TItem& To) {
    QByteArray target(4096, '\0');
    const ssize_t n = ::readlink(native(To.From).constData(), target.data(), size_t(target.size()));
    struct stat own {};
    if (n < 0 || ::lstat(native(To.From).constData(), &own) != 0) {
        fail(QStringLiteral("%1: %2").arg(To.From, reason()));
        return false;
    }
    target.truncate(qsizetype(n));
    const TFd folder = Into.folder(To.parent());
    if (!folder) {
        fail(QStringLiteral("%1: %2").arg(To.To, reason()));
        return false;
    }
    struct stat info {};
    if (::fstatat(folder.get(), To.name().constData(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        // A folder in the way is not thrown away for a link.
        if (S_ISDIR(info.st_mode)) {
            fail(QStringLiteral("%1: a folder is in the way of the link").arg(To.To));
            return false;
        }
        ::unlinkat(folder.get(), To.name().constData(), 0);
    }
    if (::symlinkat(target.constData(), folder.get(), To.name().constData()) != 0) {
        fail(QStringLiteral("%1: %2").arg(To.To, reason()));
        return false;
    }
    // A link itself keeps its own times; its target is not touched.
    const timespec times[2] = {own.st_atim, own.st_mtim};
    ::utimensat(folder.get(), To.name().constData(), times, AT_SYMLINK_NOFOLLOW);
    return true;
}

} // namespace vantu::setupcopier
