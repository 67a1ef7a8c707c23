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
#include <QSet>

#include <deque>
#include <map>
#include <memory>

// The queue of read files and their printing, in the service's own thread: the pollers append
// under one lock, a posted event drains the queue. A file is deleted or renamed only once its
// records went to Vantu; the journal remembers which documents of it did, so a crash repeats
// at most the document being printed.
namespace vantu::importservice {

class TFileJobsMg : public QObject {
    Q_OBJECT
public:
    // Connects to the automation server (EServiceError 7 when it cannot be reached).
    TFileJobsMg(const TJobsDataMg& JobsData, const QDBusConnection& Bus);
    ~TFileJobsMg() override;

    // Called by the pollers: appends the file and posts a drain.
    void Enqueue(TFileInfo File, const TFileKey& Key);
    // Whether the file is in the queue or being printed.
    bool IsTaken(const QString& Path);
    // Whether the file is one that was printed but could not be moved away.
    bool IsIgnored(const QString& Path, const TFileKey& Key);
    void SetAfterRead(int JobIndex, const TAfterRead& After);
    int Pending();

public slots:
    void Drain();

signals:
    // A file left the queue: printed and moved away (Done true), or left in place.
    void FileHandled(const QString& Path, bool Done);

private:
    struct TQueued {
        TFileInfo File;
        TFileKey Key;
    };
    void process(const TQueued& Item);
    void release(const QString& Path);

    const TJobsDataMg& m_jobsData;
    QDBusConnection m_bus;
    std::unique_ptr<TPrintJob> m_printJob;
    TJournal m_journal;
    std::map<int, TAfterRead> m_afterRead;
    QSet<QString> m_reportedLost; // files left while the server is away, each logged once

    QMutex m_lock;
    std::deque<TQueued> m_queue;
    QSet<QString> m_taken;
    QHash<QString, TFileKey> m_ignored;
    bool m_drainPosted = false;
};

// The running import: the jobs, the queue with its printer, the pollers.
class TTextASCIIMg {
public:
    TTextASCIIMg(const QString& JobFile, const QDBusConnection& Bus);
    ~TTextASCIIMg();

    void Pause() { Folders->SuspendAll(); }
    void Continue() { Folders->ResumeAll(); }

    std::unique_ptr<TJobsDataMg> JobsData;
    std::unique_ptr<TFileJobsMg> FileJobs;
    std::unique_ptr<TDirectoryParse> Folders;
};

} // namespace vantu::importservice
