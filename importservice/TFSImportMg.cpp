/*
 * Prints the files the pollers hand over and then moves or deletes them. Pollers call Enqueue,
 * IsTaken and IsIgnored from their threads, and m_lock guards the queue and the sets these use.
 * Drain runs in the thread of the TFileJobsMg, takes one file at a time and sends it through
 * process, which prints it, notes it in the journal and applies the after-read action once the
 * jobs watching the file are done with it. The watches are not locked, so they must be complete
 * before the pollers start. TTextASCIIMg builds and ends the whole in the order this needs.
 */
#include "importservice/TFSImportMg.h"

#include "common/zErrorMg.h"
#include "importservice/TFSErrorMg.h"

#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>

namespace vantu::importservice {

namespace {

void logUnreachable(const EServiceError& Error) {
    std::vector<FormatArg> args;
    for (const QString& a : Error.Arguments)
        args.emplace_back(a);
    LogServiceError(Error.Code, args, QStringLiteral("TFSPrintJob"), QStringLiteral("TFileJobsMg"),
                    QStringLiteral("Drain"));
}

void logQueue(const QString& Method, const QString& Text, const std::exception* Error = nullptr) {
    LogError(QStringLiteral("TFSPrintJob"), QStringLiteral("TFileJobsMg"), Method, Text, Error,
             Continuable);
}

} // namespace

TFileJobsMg::TFileJobsMg(const TJobsDataMg& JobsData, const QDBusConnection& Bus, int CallTimeoutMs)
    : m_jobsData(JobsData), m_bus(Bus), m_callTimeoutMs(CallTimeoutMs) {
    // Vantu that cannot be reached now is no reason to stop watching: its files wait in their
    // folders, and each scan tries again.
    try {
        m_printJob = std::make_unique<TPrintJob>(Bus, CallTimeoutMs);
    } catch (const EServiceError& e) {
        logUnreachable(e);
        // Tells print that the loss is already logged, so the first file does not log it again.
        m_serverAway = true;
    }
}

TFileJobsMg::~TFileJobsMg() = default;

// Writes m_watches without the lock, so it must not be called once files can be queued.
void TFileJobsMg::Watch(int JobIndex, const QString& Name, const QString& Folder,
                        const QString& Mask, const TAfterRead& After) {
    // As the folder's listing matches its name filter: a wildcard, without regard to case.
    m_watches[JobIndex] = {Name, Folder,
                           QRegularExpression(QRegularExpression::wildcardToRegularExpression(Mask),
                                              QRegularExpression::CaseInsensitiveOption),
                           After};
}

void TFileJobsMg::Enqueue(TFileInfo File, const TFileKey& Key) {
    QMutexLocker locker(&m_lock);
    // Made before File is moved into the queue below, which would leave its name empty.
    const TTaken taken{File.FileName, File.JobIndex};
    // One file may be queued by several jobs, but just once per job at a time; a second hand-over
    // is dropped.
    if (m_taken.contains(taken))
        return;
    m_taken.insert(taken);
    m_queue.push_back({std::move(File), Key});
    // One posted Drain empties the whole queue, so more files before it runs need no further
    // event.
    if (!m_drainPosted) {
        m_drainPosted = true;
        // A queued call only posts an event, so it can be made with the lock held; a direct one
        // would run Drain here, in the poller's thread, and block on m_lock.
        QMetaObject::invokeMethod(this, &TFileJobsMg::Drain, Qt::QueuedConnection);
    }
}

// True in two cases: the file is queued or printing for this job, or this job has printed it in
// exactly this state and it waits for other jobs. A file changed after printing has another key
// and may be read again.
bool TFileJobsMg::IsTaken(const QString& Path, int JobIndex, const TFileKey& Key) {
    QMutexLocker locker(&m_lock);
    const TTaken taken{Path, JobIndex};
    if (m_taken.contains(taken))
        return true;
    const auto done = m_done.constFind(taken);
    return done != m_done.constEnd() && *done == Key;
}

bool TFileJobsMg::IsIgnored(const QString& Path, const TFileKey& Key) {
    QMutexLocker locker(&m_lock);
    const auto it = m_ignored.constFind(Path);
    return it != m_ignored.constEnd() && *it == Key;
}

int TFileJobsMg::Pending() {
    QMutexLocker locker(&m_lock);
    return int(m_queue.size());
}

void TFileJobsMg::release(const TTaken& Taken) {
    QMutexLocker locker(&m_lock);
    m_taken.remove(Taken);
}

// Works on the path for all jobs, since a file that can't be moved away is finished for each of
// them. The steps share one lock, so a poller does not see the file released but not yet ignored.
void TFileJobsMg::ignore(const QString& Path, const TFileKey& Key) {
    QMutexLocker locker(&m_lock);
    m_ignored.insert(Path, Key);
    for (auto it = m_taken.begin(); it != m_taken.end();)
        it = it->first == Path ? m_taken.erase(it) : std::next(it);
    for (auto it = m_done.begin(); it != m_done.end();)
        it = it.key().first == Path ? m_done.erase(it) : std::next(it);
}

std::vector<int> TFileJobsMg::watchersOf(const QString& Path) const {
    const QFileInfo file(Path);
    const QString folder = file.absolutePath();
    const QString name = file.fileName();
    std::vector<int> jobs;
    // Compares the folder as text, which works because watches and file paths both come from the
    // folder with its links resolved.
    for (const auto& [index, watch] : m_watches)
        if (watch.Folder == folder && watch.Mask.match(name).hasMatch())
            jobs.push_back(index);
    return jobs;
}

void TFileJobsMg::Drain() {
    for (;;) {
        TQueued item;
        {
            // The lock covers just taking the item. Printing runs without it, so pollers can go on
            // queuing during a slow print.
            QMutexLocker locker(&m_lock);
            if (m_queue.empty()) {
                // Cleared under the same lock that found the queue empty. Otherwise a file queued
                // in between would see a Drain as posted and wait for one that had already ended.
                m_drainPosted = false;
                return;
            }
            item = std::move(m_queue.front());
            m_queue.pop_front();
        }
        process(item);
    }
}

// True means that nothing of the file is left to print for this job; false means Vantu could not
// be reached and the file has to come round again.
bool TFileJobsMg::print(const TQueued& Item, const TWatch& Watch) {
    const size_t index = size_t(Item.File.JobIndex);
    // What the job printed of this file before (lines added since it was read then): those
    // lines are not printed again.
    TFileInfo unprinted = Item.File;
    const TPrintedPart part = m_journal.Printed(Item.Key.Inode, Watch.Name);
    // The digest tells an extended file from a rewritten one. If 300 bytes holding 10 lines were
    // printed and the file now has 420, an equal digest of the first 300 prints from the 11th line
    // on; a different one prints the whole file.
    if (part.Size >= 0 && part.Size <= Item.File.Bytes.size() &&
        digestOf(Item.File.Bytes.left(qsizetype(part.Size))) == part.Digest) {
        if (part.Size == Item.File.Bytes.size())
            return true;
        TReaderTextFile reader;
        // The lines are counted with the job's own line ending, as they were when the file was
        // cut; another ending would skip the wrong number.
        reader.SetTerminator(m_jobsData.PollList[index].LineEnding);
        unprinted.Lines =
            Item.File.Lines.mid(reader.LinesIn(Item.File.Bytes, qsizetype(part.Size)));
    }
    // The decoder keeps a reference to unprinted, which therefore has to live as long as the
    // decoder does.
    auto decoder = CreateDecoder(unprinted, *m_jobsData.DecodeList[index]);
    decoder->Decode();
    const QString& path = Item.File.FileName;
    try {
        if (!m_printJob) {
            try {
                m_printJob = std::make_unique<TPrintJob>(m_bus, m_callTimeoutMs);
            } catch (const EServiceError& e) {
                // Logged once while Vantu stays away, not at every scan of every file.
                if (!m_serverAway)
                    logUnreachable(e);
                m_serverAway = true;
                return false;
            }
        }
        // From here a new loss of the connection counts as news and is logged again.
        m_serverAway = false;
        // The first callback looks a document up in the journal for this file and job, the second
        // notes one there, so that a file tried again after a broken connection need not repeat
        // the documents already noted.
        m_printJob->Print(
            decoder->PrintInfos,
            [&](const QString& Document) {
                return m_journal.HasDocument(Item.Key, Watch.Name, Document);
            },
            [&](const QString& Document) {
                m_journal.AddDocument(Item.Key, Watch.Name, Document);
            });
    } catch (const EVantuError& e) {
        // The file stays for the next scan; the next file connects again. Each file is
        // reported once while the server stays away, not at every scan.
        m_printJob.reset();
        if (!m_reportedLost.contains(path)) {
            m_reportedLost.insert(path);
            logQueue(QStringLiteral("Drain"),
                     QStringLiteral("The automation server \"Vantu.PrintServer\" is not reachable; "
                                    "\"%1\" is left where it is for the next scan.")
                         .arg(path),
                     &e);
        }
        return false;
    }
    // Vantu answered, so files reported as held back may be reported again at the next loss.
    m_reportedLost.clear();
    return true;
}

void TFileJobsMg::process(const TQueued& Item) {
    const QString& path = Item.File.FileName;
    const TTaken taken{path, Item.File.JobIndex};
    // Changed or gone since it was read: the next scan sees it as it is now.
    if (!(fileKeyOf(path) == Item.Key)) {
        release(taken);
        emit FileHandled(path, false);
        return;
    }
    // The records of such a file went to Vantu earlier but it could not be moved; this also
    // catches copies other jobs had queued before that happened.
    if (m_journal.IsStuck(Item.Key)) {
        ignore(path, Item.Key);
        return;
    }
    const auto watch = m_watches.find(Item.File.JobIndex);
    // print uses the index for the job lists without a test of its own, so it is checked here.
    if (watch == m_watches.end() || size_t(Item.File.JobIndex) >= m_jobsData.DecodeList.size()) {
        release(taken);
        return;
    }
    if (!print(Item, watch->second)) {
        release(taken);
        emit FileHandled(path, false);
        return;
    }
    // Noted before the check below, so that a file which grew meanwhile prints just its new lines
    // next time.
    m_journal.SetPrinted(Item.Key, watch->second.Name, Item.File.Bytes.size(),
                         digestOf(Item.File.Bytes));
    // Lines added while it printed would go with it: it stays, and they print at the next scan.
    if (!(fileKeyOf(path) == Item.Key)) {
        logQueue(QStringLiteral("Drain"),
                 QStringLiteral("\"%1\" changed while it was printed; it is left where it is and "
                                "what was added prints at the next scan.")
                     .arg(path));
        release(taken);
        emit FileHandled(path, false);
        return;
    }
    // It goes once every job that watches it printed it, as the first of them says.
    std::vector<int> watchers = watchersOf(path);
    // The job that printed must be among the watchers even if its folder or mask no longer matches
    // the path. It is inserted in order because the front one decides what happens to the file.
    if (std::find(watchers.begin(), watchers.end(), Item.File.JobIndex) == watchers.end())
        watchers.insert(std::upper_bound(watchers.begin(), watchers.end(), Item.File.JobIndex),
                        Item.File.JobIndex);
    {
        QMutexLocker locker(&m_lock);
        // Taken turns into done under one lock; in a gap between the two, a scan would read the
        // file again.
        m_taken.remove(taken);
        m_done.insert(taken, Item.Key);
        // If jobs 0 and 2 watch a file and 2 finishes first, 0 is missing here and the file stays.
        // When 0 finishes, both are found and the action of job 0 applies. A job that printed an
        // older state of the file does not count.
        for (const int job : watchers) {
            const auto done = m_done.constFind(TTaken{path, job});
            if (done == m_done.constEnd() || !(*done == Item.Key)) {
                // Unlocked before the signal, so that a directly connected slot can call back into
                // this object without blocking on m_lock.
                locker.unlock();
                emit FileHandled(path, false);
                return;
            }
        }
    }
    const TAfterRead& after = m_watches.at(watchers.front()).After;
    if (!after.Apply(path)) {
        // Its records went to Vantu: it is never printed again, and logged once.
        m_journal.MarkStuck(Item.Key);
        ignore(path, Item.Key);
        emit FileHandled(path, true);
        return;
    }
    // The file is gone from its place and a later one may get the same inode, so its entry must
    // not stay behind.
    m_journal.Forget(Item.Key);
    {
        // Without this, m_done would grow by an entry for each job and file handled.
        QMutexLocker locker(&m_lock);
        for (const int job : watchers)
            m_done.remove(TTaken{path, job});
    }
    emit FileHandled(path, true);
}

// The folders come last because their threads start at once and call the queue, which in turn
// needs the jobs' data.
TTextASCIIMg::TTextASCIIMg(const QString& JobFile, const QDBusConnection& Bus, int CallTimeoutMs) {
    JobsData = std::make_unique<TJobsDataMg>(JobFile);
    FileJobs = std::make_unique<TFileJobsMg>(*JobsData, Bus, CallTimeoutMs);
    Folders = std::make_unique<TDirectoryParse>(*JobsData, *FileJobs);
}

// The reverse order: ending the folders waits for the poller threads, so none of them reaches a
// queue that is gone. Files still queued have not been moved and stay in their folders.
TTextASCIIMg::~TTextASCIIMg() {
    Folders.reset();
    FileJobs.reset();
    JobsData.reset();
}

} // namespace vantu::importservice
