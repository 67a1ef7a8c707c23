#include "setupcopier/UCopyTree.h"

#include "common/zFolderWalk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// Times and permissions of From given to To; a link itself keeps its own.
bool keepAttributes(const QString& From, const QString& To) {
    struct stat info {};
    if (::lstat(native(From).constData(), &info) != 0)
        return false;
    const timespec times[2] = {info.st_atim, info.st_mtim};
    if (S_ISLNK(info.st_mode))
        return ::utimensat(AT_FDCWD, native(To).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
    return ::chmod(native(To).constData(), info.st_mode & 07777) == 0 &&
           ::utimensat(AT_FDCWD, native(To).constData(), times, 0) == 0;
}

} // namespace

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

    // Where each walked folder goes, and the folders made, to be given their times once
    // their contents are in (writing into a folder changes its time).
    std::vector<std::pair<QString, QString>> folders;
    const QString top = QDir::cleanPath(Source);
    const auto target = [&](const TWalkEntry& Entry) {
        const QString below = Entry.Path().mid(top.size());
        return destination + (below.startsWith(u'/') ? below : u'/' + below);
    };
    TFolderWalk walk;
    walk.Recursive = true;
    walk.OnEntry = [&](const TWalkEntry& Entry) {
        const bool atTop = QDir::cleanPath(Entry.Folder) == top;
        // Only the folder trees of the source are copied, not its loose files.
        if (atTop && !Entry.IsFolder())
            return TWalkStep::Continue;
        const QString to = target(Entry);
        if (Entry.IsLink) {
            copyLink(Entry.Path(), to);
            return TWalkStep::Continue;
        }
        if (Entry.IsFolder()) {
            if (!makeFolder(Entry.Path(), to))
                return TWalkStep::Skip;
            folders.emplace_back(Entry.Path(), to);
            return TWalkStep::Continue;
        }
        if (Entry.IsFile())
            copyFile(Entry.Path(), to);
        else
            fail(QStringLiteral("%1: neither a file nor a folder, not copied").arg(Entry.Path()));
        return TWalkStep::Continue;
    };
    walk.OnError = [&](const QString& Path, const QString& Reason) {
        fail(QStringLiteral("%1: %2").arg(Path, Reason));
    };
    walk.Walk(top);
    // Children before their parents: the reverse of the order the walk met them.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it)
        if (!keepAttributes(it->first, it->second))
            fail(QStringLiteral("%1: %2").arg(it->second, reason()));
    return !m_failed;
}

bool TTreeCopier::makeFolder(const QString& From, const QString& To) {
    if (::mkdir(native(To).constData(), 0700) == 0)
        return true;
    const int error = errno;
    struct stat info {};
    // A folder that is there already takes the copy; a link there is not followed.
    if (error == EEXIST && ::lstat(native(To).constData(), &info) == 0 && S_ISDIR(info.st_mode))
        return true;
    errno = error;
    fail(QStringLiteral("%1: %2").arg(To, reason()));
    return false;
}

bool TTreeCopier::copyFile(const QString& From, const QString& To) {
    // The copy is written beside the target and renamed over it, so a failed copy leaves the
    // old file whole.
    QFile in(From);
    if (!in.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("%1: %2").arg(From, in.errorString()));
        return false;
    }
    const QString part = To + QStringLiteral(".setupcopier-part");
    QFile out(part);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(QStringLiteral("%1: %2").arg(To, out.errorString()));
        return false;
    }
    char buffer[65536];
    bool ok = true;
    for (qint64 n; (n = in.read(buffer, sizeof buffer)) > 0;)
        if (out.write(buffer, n) != n) {
            ok = false;
            break;
        }
    ok = ok && in.error() == QFileDevice::NoError && out.flush();
    const QString error = ok ? QString() : out.errorString() + in.errorString();
    out.close();
    if (!ok || !keepAttributes(From, part) ||
        ::rename(native(part).constData(), native(To).constData()) != 0) {
        const QString why = ok ? reason() : error;
        QFile::remove(part);
        fail(QStringLiteral("%1: %2").arg(To, why));
        return false;
    }
    return true;
}

bool TTreeCopier::copyLink(const QString& From, const QString& To) {
    QByteArray target(4096, '\0');
    const ssize_t n = ::readlink(native(From).constData(), target.data(), size_t(target.size()));
    if (n < 0) {
        fail(QStringLiteral("%1: %2").arg(From, reason()));
        return false;
    }
    target.truncate(qsizetype(n));
    struct stat info {};
    if (::lstat(native(To).constData(), &info) == 0) {
        // A folder in the way is not thrown away for a link.
        if (S_ISDIR(info.st_mode)) {
            fail(QStringLiteral("%1: a folder is in the way of the link").arg(To));
            return false;
        }
        ::unlink(native(To).constData());
    }
    if (::symlink(target.constData(), native(To).constData()) != 0) {
        fail(QStringLiteral("%1: %2").arg(To, reason()));
        return false;
    }
    keepAttributes(From, To);
    return true;
}

} // namespace vantu::setupcopier
