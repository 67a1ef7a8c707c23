#include "platform/path/Path.h"

#include "platform/error/FileWriteFailure.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantu {

namespace {

bool isDriveLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

QString joinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString stripLeadingSeparators(QString path) {
    qsizetype i = 0;
    while (i < path.size() && path[i] == QLatin1Char('/'))
        ++i;
    return path.mid(i);
}

} // namespace

bool makeFolder(const QString& path, QString* error) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QStringList names = absolute.split(u'/', Qt::SkipEmptyParts);
    QString level;
    for (const QString& name : names) {
        level += u'/' + name;
        struct stat st {};
        if (::stat(QFile::encodeName(level).constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                continue;
            if (error)
                *error = QStringLiteral("Cannot create the folder \"%1\": \"%2\" is a file")
                             .arg(absolute, level);
            return false;
        }
        if (::mkdir(QFile::encodeName(level).constData(), 0777) != 0 && errno != EEXIST) {
            const int why = errno;
            if (error)
                *error = QStringLiteral("Cannot create the folder \"%1\": %2")
                             .arg(level, QString::fromLocal8Bit(std::strerror(why)));
            return false;
        }
    }
    // A level another process made at the same moment counts as made, if it is a folder.
    if (QFileInfo(absolute).isDir())
        return true;
    if (error)
        *error = QStringLiteral("Cannot create the folder \"%1\"").arg(absolute);
    return false;
}

bool copyFileSafely(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(chunk) != chunk.size())
            return false;
    }
    // The last bytes reach the disk here; commit would take a failure now for success.
    return out.flush() && out.commit();
}

bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    errno = 0;
    // The last bytes reach the disk in flush; commit would take a failure there for success.
    if (out.write(bytes) == bytes.size() && out.flush() && out.commit())
        return true;
    if (error)
        *error = fileWriteFailure(out, errno);
    return false;
}

QString copyToNewBackup(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QFileInfo info(path);
    QTemporaryFile copy(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return {};
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if ((chunk.isEmpty() && in.error() != QFileDevice::NoError) ||
            copy.write(chunk) != chunk.size())
            return {};
    }
    // The backup is readable by whoever could read the file: the temporary copy starts 0600.
    struct stat source {};
    if (::fstat(in.handle(), &source) != 0 ||
        ::fchmod(copy.handle(), source.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) != 0)
        return {};
    if (!copy.flush() || ::fsync(copy.handle()) != 0)
        return {};
    for (int number = 1; number < 10000; ++number) {
        const QString name = number == 1 ? path + QStringLiteral(".bak")
                                         : QStringLiteral("%1.%2.bak").arg(path).arg(number);
        // Never over a backup, even one another process makes at this moment.
        if (renameNoReplace(copy.fileName(), name)) {
            copy.setAutoRemove(false);
            return name;
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

bool renameNoReplace(const QString& source, const QString& target) {
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that rename: a link does not replace either.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

bool renameOver(const QString& source, const QString& target) {
    // rename(2) replaces the target atomically; QFile::rename refuses an existing one.
    return ::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) ==
           0;
}

QString programDir() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return QDir::currentPath();
    return QFileInfo(QFile::decodeName(QByteArray(buffer, n))).absolutePath();
}

QString dataRoot() {
    const QString home = qEnvironmentVariable("VANTU_HOME");
    if (!home.isEmpty()) {
        const QString root = QDir::cleanPath(QDir(home).absolutePath());
        QDir().mkpath(root);
        return root;
    }
    const QString program = programDir();
    if (::access(QFile::encodeName(program).constData(), W_OK) == 0)
        return program;
    const QString root = QDir::homePath() + QStringLiteral("/.local/share/Vantu");
    QDir().mkpath(root);
    return root;
}

QString dataPath(const QString& relative) {
    // Names given from the root of the program folder ("\Printers.ini") still stay inside it.
    const QString rel = stripLeadingSeparators(fromStoredPath(relative));
    return rel.isEmpty() ? dataRoot() : joinPath(dataRoot(), rel);
}

QString fromStoredPath(const QString& stored) {
    QString s = stored;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));

    // Long-path prefixes: "//?/C:/x" and "//?/UNC/server/share".
    if (s.startsWith(QLatin1String("//?/")) || s.startsWith(QLatin1String("//./"))) {
        s = s.mid(4);
        if (s.startsWith(QLatin1String("UNC/"), Qt::CaseInsensitive))
            s = QLatin1String("//") + s.mid(4);
    }

    const bool share =
        s.size() > 2 && s.startsWith(QLatin1String("//")) && s[2] != QLatin1Char('/');
    if (!share && s.size() >= 2 && s[1] == QLatin1Char(':') && isDriveLetter(s[0]))
        s = s.mid(2);

    QString out;
    out.reserve(s.size());
    qsizetype i = 0;
    if (share) {
        out += QLatin1String("//");
        i = 2;
    }
    for (; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('/') && out.endsWith(QLatin1Char('/')) &&
            !(share && out.size() == 2))
            continue;
        out += s[i];
    }
    return out;
}

QString toStoredPath(const QString& path) {
    QString s = path;
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return s;
}

QString resolveCaseInsensitive(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;

    const bool absolute = path.startsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        const QString exact = joinPath(current, part);
        if (part == QLatin1String(".") || part == QLatin1String("..") || QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QDir folder(current.isEmpty() ? QStringLiteral(".") : current);
        const QStringList entries = folder.entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        QString found;
        for (const QString& entry : entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        }
        if (found.isEmpty())
            return path;
        current = joinPath(current, found);
    }
    if (path.endsWith(QLatin1Char('/')) && !current.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');
    return current;
}

bool ensureShippedFile(const QString& relative) {
    const QString rel = stripLeadingSeparators(fromStoredPath(relative));
    if (rel.isEmpty())
        return false;
    const QString target = joinPath(dataRoot(), rel);
    const QFileInfo present(resolveCaseInsensitive(target));
    if (present.isFile())
        return true;

    // The copy takes the shipped spelling of the name, not the caller's.
    const QString resources = programDir() + QStringLiteral("/resources");
    const QFileInfo source(resolveCaseInsensitive(joinPath(resources, rel)));
    const QString shippedTarget =
        joinPath(dataRoot(), QDir(resources).relativeFilePath(source.filePath()));
    if (source.isFile())
        return !present.exists() && copyFileSafely(source.filePath(), shippedTarget);
    if (!source.isDir() || (present.exists() && !present.isDir()))
        return false;

    // A shipped folder (samples): every file missing in the data root is added; files already
    // there are the user's and stay as they are.
    const QString base = present.exists() ? present.filePath() : shippedTarget;
    const QDir sourceDir(source.filePath());
    bool ok = QDir().mkpath(base);
    QDirIterator it(source.filePath(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString destination = joinPath(base, sourceDir.relativeFilePath(file));
        if (QFileInfo(resolveCaseInsensitive(destination)).exists())
            continue;
        ok = copyFileSafely(file, destination) && ok;
    }
    return ok;
}

} // namespace vantu
