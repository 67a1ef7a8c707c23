#include "common/zFolderWalk.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

#include <utility>
#include <vector>

namespace vantu {

namespace {

QString reasonOf(int Error) {
    return QString::fromLocal8Bit(std::strerror(Error));
}

QString joined(const QString& Folder, const QString& Name) {
    return Folder.endsWith(u'/') ? Folder + Name : Folder + u'/' + Name;
}

QDateTime lastWriteOf(const struct stat& Info) {
    return QDateTime::fromMSecsSinceEpoch(qint64(Info.st_mtim.tv_sec) * 1000 +
                                          Info.st_mtim.tv_nsec / 1000000);
}

class TWalker {
public:
    explicit TWalker(const TFolderWalk& Walk) : m_walk(Walk) {}

    // False when a handler stopped the walk.
    bool walk(const QString& Folder) {
        struct stat info {};
        if (::stat(QFile::encodeName(Folder).constData(), &info) != 0) {
            error(Folder, reasonOf(errno));
            return true;
        }
        if (!S_ISDIR(info.st_mode)) {
            error(Folder, reasonOf(ENOTDIR));
            return true;
        }
        return walkFolder(Folder, info);
    }

private:
    bool walkFolder(const QString& Folder, const struct stat& Info) {
        m_trail.emplace_back(Info.st_dev, Info.st_ino);
        const bool going = walkEntries(Folder);
        m_trail.pop_back();
        return going;
    }

    // The names are read first and the folder closed before any is handled, so that a deep
    // tree holds one open folder at a time.
    bool walkEntries(const QString& Folder) {
        QStringList names;
        DIR* dir = ::opendir(QFile::encodeName(Folder).constData());
        if (dir == nullptr) {
            error(Folder, reasonOf(errno));
            return true;
        }
        errno = 0;
        while (const dirent* d = ::readdir(dir)) {
            if (std::strcmp(d->d_name, ".") != 0 && std::strcmp(d->d_name, "..") != 0)
                names.append(QFile::decodeName(d->d_name));
            errno = 0;
        }
        const int readError = errno;
        ::closedir(dir);
        if (readError != 0)
            error(Folder, reasonOf(readError));

        const QString shown =
            Folder.size() > 1 && Folder.endsWith(u'/') ? Folder.chopped(1) : Folder;
        for (const QString& name : names)
            if (!walkEntry(shown, name))
                return false;
        return true;
    }

    bool walkEntry(const QString& Folder, const QString& Name) {
        const QString path = joined(Folder, Name);
        const QByteArray native = QFile::encodeName(path);
        struct stat own {};
        if (::lstat(native.constData(), &own) != 0) {
            // Gone since the folder was read, or not to be examined.
            error(path, reasonOf(errno));
            return true;
        }
        TWalkEntry entry;
        entry.Folder = Folder;
        entry.Name = Name;
        entry.IsLink = S_ISLNK(own.st_mode);
        struct stat target = own;
        const bool resolved = !entry.IsLink || ::stat(native.constData(), &target) == 0;
        if (resolved) {
            if (S_ISDIR(target.st_mode))
                entry.Kind = TWalkEntryKind::Folder;
            else if (S_ISREG(target.st_mode))
                entry.Kind = TWalkEntryKind::File;
            entry.Size = entry.Kind == TWalkEntryKind::File ? int64_t(target.st_size) : 0;
            entry.LastWrite = lastWriteOf(target);
        } else {
            entry.LastWrite = lastWriteOf(own);
        }

        const TWalkStep step = m_walk.OnEntry ? m_walk.OnEntry(entry) : TWalkStep::Continue;
        if (step == TWalkStep::Stop)
            return false;
        if (step == TWalkStep::Skip || !m_walk.Recursive || entry.IsLink ||
            entry.Kind != TWalkEntryKind::Folder)
            return true;
        // A folder already on the way down (a bind mount of one of its parents) would never end.
        for (const auto& [device, node] : m_trail)
            if (device == target.st_dev && node == target.st_ino)
                return true;
        return walkFolder(path, target);
    }

    void error(const QString& Path, const QString& Reason) {
        if (m_walk.OnError)
            m_walk.OnError(Path, Reason);
    }

    const TFolderWalk& m_walk;
    std::vector<std::pair<dev_t, ino_t>> m_trail;
};

} // namespace

QString TWalkEntry::Path() const {
    return joined(Folder, Name);
}

bool TFolderWalk::Walk(const QString& Folder) {
    return TWalker(*this).walk(Folder);
}

bool matchesExtension(const QString& Name, const QString& Extension) {
    if (Extension.isEmpty())
        return true;
    const qsizetype dot = Name.lastIndexOf(u'.');
    return dot >= 0 && Name.mid(dot).toLower().contains(Extension);
}

void findFiles(const QString& Folder, const QString& Extension, bool Recursive,
               const std::function<void(const TWalkEntry&)>& OnFile) {
    TFolderWalk walk;
    walk.Recursive = Recursive;
    walk.OnEntry = [&](const TWalkEntry& Entry) {
        if (Entry.IsFile() && matchesExtension(Entry.Name, Extension))
            OnFile(Entry);
        return TWalkStep::Continue;
    };
    walk.Walk(Folder);
}

} // namespace vantu
