/*
 * Finds finished files in the jobs' folders, hands their lines to the queue and works out where a
 * file goes once it is printed. TDirectoryParse builds a poller and a thread for an active job and
 * registers the job with the queue before any thread starts. From then on timers, and for jobs
 * without a period a folder watcher, call Scan in the poller's own thread. A scan compares the
 * folder with what the previous one remembered in m_seen and m_refused, then replaces both. The
 * pollers share just the queue, which applies the TAfterRead later, from its own side.
 */
#include "importservice/TFSDirectoryParse.h"

#include "common/zErrorMg.h"
#include "importservice/TFSErrorMg.h"
#include "importservice/TFSImportMg.h"
#include "platform/path/Path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QThread>
#include <QTimer>

namespace vantu::importservice {

namespace {

// Two looks this far apart that agree tell a file its producer finished.
constexpr int SettleMs = 200;
// Jobs with period 0 also look this often, besides each change the watcher reports.
constexpr int IdleScanMs = 1000;

void logParse(int Code, const std::vector<FormatArg>& Arguments, const char* ClassName,
              const char* Method) {
    LogServiceError(Code, Arguments, QStringLiteral("TFSProcessParse"),
                    QString::fromLatin1(ClassName), QString::fromLatin1(Method));
}

// Swaps the last suffix alone and drops any folder part, so callers have to add the folder again:
// with ".bak", "in/a.tar.gz" gives "a.tar.bak" and "README" gives "README.bak".
QString withSuffix(const QString& FileName, const QString& Extension) {
    const QFileInfo info(FileName);
    const QString base =
        info.completeSuffix().isEmpty()
            ? info.fileName()
            : info.fileName().left(info.fileName().size() - info.suffix().size() - 1);
    return base + Extension;
}

} // namespace

QString freeName(const QString& Path) {
    // QFileInfo::exists follows links and is false for a link whose target is gone; the second
    // test keeps such a name counted as taken.
    if (!QFileInfo::exists(Path) && !QFileInfo(Path).isSymLink())
        return Path;
    const QFileInfo info(Path);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty()
                             ? info.fileName()
                             : info.fileName().left(info.fileName().size() - suffix.size() - 1);
    // The number goes before the last suffix: if "out.txt" and "out.1.txt" exist, the result is
    // "out.2.txt"; "a.tar.gz" becomes "a.tar.1.gz", and "out" without a suffix becomes "out.1".
    for (int n = 1;; ++n) {
        const QString name = suffix.isEmpty()
                                 ? QStringLiteral("%1.%2").arg(stem).arg(n)
                                 : QStringLiteral("%1.%2.%3").arg(stem).arg(n).arg(suffix);
        const QString candidate = info.dir().filePath(name);
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
}

bool TAfterRead::For(const TDirectParseDt& Job, const QString& WatchedFolder, TAfterRead& Result) {
    // The reset leaves Action at Delete, which is why the delete case can return with nothing more
    // to set.
    Result = {};
    if (Job.DeleteAfterRead)
        return true;
    const QString name = fromStoredPath(Job.NewName);
    if (name.isEmpty())
        return false;
    const QDir watched(WatchedFolder);
    const QFileInfo info(name);
    const bool hasFolder = name.contains(u'/');
    if (info.suffix().isEmpty() && !name.startsWith(u'*')) {
        Result.Action = IntoFolder;
        // absoluteFilePath leaves a name that is already absolute as it is; just a relative one is
        // put under the watched folder.
        Result.TargetFolder = watched.absoluteFilePath(name);
    } else if (name.startsWith(u'*')) {
        Result.Action = NewExtension;
        Result.Extension = u'.' + info.suffix();
    } else if (!hasFolder) {
        Result.Action = NewNameInFolder;
        Result.NewName = name;
    } else if (name.contains(u'*')) {
        Result.Action = IntoFolderNewExtension;
        Result.TargetFolder = watched.absoluteFilePath(info.path());
        Result.Extension = u'.' + info.suffix();
    } else {
        Result.Action = ToPath;
        Result.NewName = watched.absoluteFilePath(name);
    }
    return true;
}

// Computes a path without touching the disk. The empty result for Delete means there is no target;
// Apply deals with that action before it calls this.
QString TAfterRead::Target(const QString& FileName) const {
    const QFileInfo info(FileName);
    switch (Action) {
    case Delete:
        return {};
    case IntoFolder:
        return QDir(TargetFolder).filePath(info.fileName());
    case NewExtension:
        return info.dir().filePath(withSuffix(FileName, Extension));
    case NewNameInFolder:
        return info.dir().filePath(NewName);
    case IntoFolderNewExtension:
        return QDir(TargetFolder).filePath(withSuffix(FileName, Extension));
    case ToPath:
        return NewName;
    }
    return {};
}

bool TAfterRead::Apply(const QString& FileName) const {
    if (Action == Delete) {
        if (QFile::remove(FileName))
            return true;
        logParse(seDelete, {FileName}, "TProcessParseD", "ProcessingFile");
        return false;
    }
    const QString wanted = Target(FileName);
    // The target folder may not exist yet. If it cannot be made, the rename below fails and is
    // what gets logged.
    QDir().mkpath(QFileInfo(wanted).absolutePath());
    // An earlier file of the same name keeps its place; this one takes the next free name.
    const QString target = freeName(wanted);
    // QFile::rename does not overwrite, so a file that takes the target name after freeName looked
    // makes this fail instead of being replaced.
    if (QFile::rename(FileName, target))
        return true;
    logParse(seRename, {FileName, target}, "TProcessParse", "Rename");
    return false;
}

// The queue is held by reference and has to outlive the poller, whose thread calls it during
// scans.
TProcessParse::TProcessParse(TFileJobsMg& Queue, int JobIndex, const TDirectParseDt& Job,
                             const QString& Folder, const QString& Mask)
    : m_queue(Queue), m_jobIndex(JobIndex), m_job(Job), m_folder(Folder), m_mask(Mask) {
    m_reader.SetTerminator(Job.LineEnding);
}

TProcessParse::~TProcessParse() = default;

// The timers and the watcher are made here and not in the constructor because they must belong to
// the poller's thread: a QTimer can't be started from another one.
void TProcessParse::Start() {
    m_timer = new QTimer(this);
    // Period is in seconds: 5 gives a scan every 5000 ms. Zero or less falls back to the idle
    // interval and also turns on the watcher below.
    m_timer->setInterval(m_job.Period > 0 ? m_job.Period * 1000 : IdleScanMs);
    connect(m_timer, &QTimer::timeout, this, &TProcessParse::Scan);
    m_timer->start();
    // Brings the second look soon after the first, so a job with a period of 60 s does not wait a
    // whole minute more for a file it has just seen.
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(SettleMs);
    connect(m_settle, &QTimer::timeout, this, &TProcessParse::Scan);
    if (m_job.Period <= 0) {
        m_watcher = new QFileSystemWatcher(this);
        m_watcher->addPath(m_folder);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &TProcessParse::Scan);
    }
    // Files already in the folder get their first look now instead of after a full interval.
    Scan();
}

void TProcessParse::refuse(const QString& Path, const TFileKey& Key, const QString& Why) {
    const auto it = m_refused.constFind(Path);
    if (it != m_refused.constEnd() && *it == Key)
        return;
    // Goes into m_refused at once, besides the caller's own list that replaces it at the end: if
    // the scan breaks off with an exception, the entry still counts as logged.
    m_refused.insert(Path, Key);
    LogError(QStringLiteral("TFSProcessParse"), QStringLiteral("TProcessParse"),
             QStringLiteral("Scan"), QStringLiteral("\"%1\" %2").arg(Path, Why), nullptr,
             Continuable);
}

void TProcessParse::Scan() {
    if (m_paused) {
        // Scanned is emitted even when paused or after a failure, so whoever waits for a scan to
        // end gets an answer.
        emit Scanned(0);
        return;
    }
    try {
        scan();
    } catch (const std::exception& e) {
        // Memory running out for one file, say: the next scan tries again.
        LogError(QStringLiteral("TFSProcessParse"), QStringLiteral("TProcessParse"),
                 QStringLiteral("Scan"), m_folder, &e, Continuable);
        emit Scanned(0);
    }
}

// Takes a file through a fixed row of tests: kind of entry, already taken, size, two equal looks,
// ignored, readable, unchanged while read. An entry that fails one is left in the folder, and the
// loop goes on with the next.
void TProcessParse::scan() {
    const QDir folder(m_folder);
    // QDir::System also lists broken links, FIFOs and sockets, so they can be refused with a log
    // entry instead of going unnoticed. Sorting by name makes the order in which files are queued
    // predictable.
    const QFileInfoList entries =
        folder.entryInfoList({m_mask}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // Built anew in each scan, so that entries no longer in the folder drop out without a separate
    // cleanup.
    QHash<QString, TSeen> seen;
    QHash<QString, TFileKey> refused;
    int waiting = 0;
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        TFileKey key;
        const TEntryKind kind = entryOf(path, key);
        if (kind == TEntryKind::None)
            continue;
        // A link could lead the service to read and then delete a file outside its folder; a
        // FIFO, a socket or a device is no text file, and opening one may block.
        if (kind != TEntryKind::Regular) {
            refuse(path, key,
                   kind == TEntryKind::Link
                       ? QStringLiteral("is a link and is left where it is.")
                       : QStringLiteral("is no regular file and is left where it is."));
            refused.insert(path, key);
            continue;
        }
        // A taken file is not carried over into seen. When the queue releases it after a failed
        // print, it needs two fresh looks before it is read again.
        if (m_queue.IsTaken(path, m_jobIndex, key))
            continue;
        // Tested before reading, so that an oversized file does not fill memory first.
        if (key.Size > MaxTextFileBytes) {
            refuse(path, key,
                   QStringLiteral("is larger than %1 bytes and is left where it is.")
                       .arg(MaxTextFileBytes));
            refused.insert(path, key);
            continue;
        }
        auto it = m_seen.find(path);
        // A first sight or any change of the key starts the wait again: a file of 100 bytes at the
        // first look and 150 at the next is still being written.
        if (it == m_seen.end() || !(it->Key == key)) {
            TSeen look{key, {}};
            look.Since.start();
            seen.insert(path, look);
            ++waiting;
            continue;
        }
        if (it->Since.elapsed() < SettleMs) {
            // The look keeps its old start time, so extra scans caused by the watcher do not put
            // the file off: seen at 0 ms and again at 50 ms, it passes at 200 ms.
            seen.insert(path, *it);
            ++waiting;
            continue;
        }
        if (m_queue.IsIgnored(path, key))
            continue;
        switch (m_reader.Read(path)) {
        case TReadResult::Read:
            break;
        // The path may name something else by now than when entryOf looked at it, and the file may
        // have grown past the limit, so the reader's own verdicts are handled too.
        case TReadResult::NotRegular:
            refuse(path, key, QStringLiteral("is no regular file and is left where it is."));
            refused.insert(path, key);
            continue;
        case TReadResult::TooLarge:
            refuse(path, key,
                   QStringLiteral("is larger than %1 bytes and is left where it is.")
                       .arg(MaxTextFileBytes));
            refused.insert(path, key);
            continue;
        case TReadResult::Unreadable:
            // Logged once; tried again at the job's next scan, not at once.
            if (m_refused.value(path) != key) {
                m_refused.insert(path, key);
                logParse(seTextFileOpen, {path}, "TProcessParse", "Scan");
            }
            refused.insert(path, key);
            // Keeps the settled look, so the next scan reads at once. The file is not counted as
            // waiting, because that would start the settle timer and retry every 200 ms.
            seen.insert(path, *it);
            continue;
        }
        // Compares the file with the key taken before the read; equal keys mean the lines belong
        // to the state the queue is told about.
        if (!(fileKeyOf(path) == key)) {
            // It changed while it was read: it is looked at again once it settles.
            TSeen look{fileKeyOf(path), {}};
            look.Since.start();
            seen.insert(path, look);
            ++waiting;
            continue;
        }
        m_queue.Enqueue({m_jobIndex, path, m_reader.Lines, m_reader.Bytes}, key);
        // Lets go of the poller's share of the contents, which would otherwise stay in memory
        // until the next file is read.
        m_reader.Lines.clear();
        m_reader.Bytes.clear();
    }
    m_seen = seen;
    // Entries that went or changed are logged again when they come back as they were.
    m_refused = refused;
    // A timer that is already running is not restarted, since a steady stream of changes could
    // then push the second look off again and again.
    if (waiting > 0 && !m_settle->isActive())
        m_settle->start();
    emit Scanned(waiting);
}

namespace {

// A job's folder and mask as the poller watches them: a mask with a folder part names its
// own folder, taken from the job's folder. Links in the folder's path are resolved, so that
// two jobs on one folder name its files alike.
std::pair<QString, QString> watchOf(const TDirectParseDt& Job) {
    QString folder = QDir(Job.Folder.isEmpty() ? QDir::currentPath() : fromStoredPath(Job.Folder))
                         .absolutePath();
    QString mask = Job.Mask;
    if (mask.contains(u'\\') || mask.contains(u'/')) {
        const QFileInfo full(QDir(folder).filePath(fromStoredPath(mask)));
        folder = full.absolutePath();
        mask = full.fileName();
    }
    // canonicalFilePath is empty for a folder that does not exist; the absolute path then stays.
    // The queue compares folders as plain strings to find the jobs sharing a file, so the spelling
    // matters.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty())
        folder = canonical;
    // "*.*" names every file here, as it did where files always had an extension.
    if (mask.isEmpty() || mask == QLatin1String("*.*"))
        mask = QStringLiteral("*");
    return {folder, mask};
}

} // namespace

TDirectoryParse::TDirectoryParse(const TJobsDataMg& JobsData, TFileJobsMg& Queue) {
    // The position in PollList is the job's index everywhere, also in the queue's DecodeList, so
    // skipped jobs must not shift the numbers.
    for (size_t i = 0; i < JobsData.PollList.size(); ++i) {
        const TDirectParseDt& job = JobsData.PollList[i];
        if (!job.Active)
            continue;
        const auto [folder, mask] = watchOf(job);
        TAfterRead after;
        if (!TAfterRead::For(job, folder, after)) {
            logParse(seRename, {folder, QString()}, "TProcessParse", "Create");
            continue;
        }
        // Has no parent, because Qt does not move an object with a parent to another thread; the
        // finished signal below deletes it instead.
        auto* poller = new TProcessParse(Queue, int(i), job, folder, mask);
        auto* thread = new QThread;
        poller->moveToThread(thread);
        QObject::connect(thread, &QThread::started, poller, &TProcessParse::Start);
        QObject::connect(thread, &QThread::finished, poller, &QObject::deleteLater);
        // The queue keeps its watches without a lock, so they have to be registered before the
        // first poller can hand over a file. That is why the threads start in a loop of their own.
        Queue.Watch(int(i), job.Name, folder, mask, after);
        m_pollers.push_back(poller);
        m_threads.push_back(thread);
    }
    for (QThread* thread : m_threads)
        thread->start(QThread::IdlePriority);
}

TDirectoryParse::~TDirectoryParse() {
    // quit is sent to all threads before the first wait, so they wind down side by side. A scan in
    // progress still runs to its end, and only after the wait is it certain that no poller calls
    // the queue any more.
    for (QThread* thread : m_threads)
        thread->quit();
    for (QThread* thread : m_threads) {
        thread->wait();
        delete thread;
    }
}

// Sets a flag that Scan reads at its start; a scan already running finishes and may still queue
// files.
void TDirectoryParse::SuspendAll() {
    for (TProcessParse* poller : m_pollers)
        poller->SetPaused(true);
}

void TDirectoryParse::ResumeAll() {
    for (TProcessParse* poller : m_pollers) {
        poller->SetPaused(false);
        // Queued, so that the scan runs in the poller's thread; a direct call would run it here,
        // beside one started by a timer.
        QMetaObject::invokeMethod(poller, &TProcessParse::Scan, Qt::QueuedConnection);
    }
}

} // namespace vantu::importservice
