#pragma once

#include "importservice/TFSDecodeFile.h"
#include "importservice/TFSDirectoryParse.h"
#include "importservice/TFSJobsData.h"
#include "importservice/TFSJournal.h"
#include "importservice/TFSPrintJob.h"

#include <QDBusConnection>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QRegularExpression>
#include <QSet>

#include <deque>
#include <map>
#include <memory>

// The queue of read files and their printing, in the service's own thread: the pollers append
// under one lock, a posted event drains the queue. A file is deleted or renamed only once every
// job that watches it printed its records; the journal remembers which documents of it went to
// Vantu and which part of it each job printed, so a crash repeats at most the document being
// printed, and lines added to a file after it was read print once, later.
namespace vantu::importservice {

class TFileJobsMg : public QObject {
    Q_OBJECT
public:
    // Connects to the automation server (logged under code 7 when it cannot be reached, and
    // tried again with the next file); the server's calls fail after CallTimeoutMs, but for the
    // end of a data session, which takes as long as the server prints.
    TFileJobsMg(const TJobsDataMg& JobsData, const QDBusConnection& Bus,
                int CallTimeoutMs = TPrintJob::DefaultCallTimeoutMs);
    ~TFileJobsMg() override;

    // Called by the pollers: appends the file and posts a drain.
    void Enqueue(TFileInfo File, const TFileKey& Key);
    // Whether the job has the file in the queue, is printing it, or printed it as it is now.
    bool IsTaken(const QString& Path, int JobIndex, const TFileKey& Key);
    // Whether the file is one that was printed but could not be moved away.
    bool IsIgnored(const QString& Path, const TFileKey& Key);
    // What the poller of JobIndex watches (Mask in Folder) and what becomes of its files; set
    // before the pollers start.
    void Watch(int JobIndex, const QString& Name, const QString& Folder, const QString& Mask,
               const TAfterRead& After);
    int Pending();

public slots:
    void Drain();

signals:
    // A job's file left the queue: printed and moved away (Done true), or left in place.
    void FileHandled(const QString& Path, bool Done);

private:
    struct TQueued {
        TFileInfo File;
        TFileKey Key;
    };
    struct TWatch {
        QString Name;
        QString Folder;
        QRegularExpression Mask;
        TAfterRead After;
    };
    using TTaken = QPair<QString, int>; // a file and a job

    void process(const TQueued& Item);
    // Prints the records of Item its job did not print before; false when the server is lost.
    bool print(const TQueued& Item, const TWatch& Watch);
    void release(const TTaken& Taken);
    void ignore(const QString& Path, const TFileKey& Key);
    // The jobs that watch Path, in the order of the job file.
    std::vector<int> watchersOf(const QString& Path) const;

    const TJobsDataMg& m_jobsData;
    QDBusConnection m_bus;
    int m_callTimeoutMs;
    std::unique_ptr<TPrintJob> m_printJob;
    TJournal m_journal;
    std::map<int, TWatch> m_watches;
    QSet<QString> m_reportedLost; // files left while the server is away, each logged once
    bool m_serverAway = false;    // its connection failed, and was logged

    QMutex m_lock;
    std::deque<TQueued> m_queue;
    QSet<TTaken> m_taken;
    QHash<TTaken, TFileKey> m_done; // printed by that job, waiting for the others
    QHash<QString, TFileKey> m_ignored;
    bool m_drainPosted = false;
};

// The running import: the jobs, the queue with its printer, the pollers.
class TTextASCIIMg {
public:
    TTextASCIIMg(const QString& JobFile, const QDBusConnection& Bus,
                 int CallTimeoutMs = TPrintJob::DefaultCallTimeoutMs);
    ~TTextASCIIMg();

    void Pause() { Folders->SuspendAll(); }
    void Continue() { Folders->ResumeAll(); }

    std::unique_ptr<TJobsDataMg> JobsData;
    std::unique_ptr<TFileJobsMg> FileJobs;
    std::unique_ptr<TDirectoryParse> Folders;
};

} // namespace vantu::importservice
