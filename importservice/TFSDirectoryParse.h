#pragma once

#include "importservice/TFSJobsData.h"
#include "importservice/TFSJournal.h"
#include "importservice/TFSReaderTextFile.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class QFileSystemWatcher;
class QThread;
class QTimer;

// The watched folders: one poller per active job, each in a thread of its own at idle
// priority. A poller takes a regular file matching the job's mask once two looks 200 ms apart
// agree on its size and modification time, reads it into lines and hands it to the queue. The
// file stays where it is until the service printed it (see TFileJobsMg). Links, FIFOs, sockets,
// devices and files over MaxTextFileBytes are left where they are and logged once; a file that
// cannot be read is tried again at the job's next scan.
namespace vantu::importservice {

class TFileJobsMg;

// What becomes of a file once its records went to Vantu.
struct TAfterRead {
    enum Kind { Delete, IntoFolder, NewExtension, NewNameInFolder, IntoFolderNewExtension, ToPath };
    Kind Action = Delete;
    QString TargetFolder; // IntoFolder, IntoFolderNewExtension
    QString Extension;    // with its dot: NewExtension, IntoFolderNewExtension
    QString NewName;      // NewNameInFolder (a name), ToPath (a path)

    // The action for a job's settings; a relative folder is taken from WatchedFolder. False
    // when the job keeps its files and names no new name: nothing could be done with them.
    static bool For(const TDirectParseDt& Job, const QString& WatchedFolder, TAfterRead& Result);
    // Where FileName goes, before a free name is looked for.
    QString Target(const QString& FileName) const;
    // Deletes or moves FileName; a target that exists is never replaced: ".1", ".2" ... go
    // before its suffix. False, after the log entry (code 10 or 9), when it failed.
    bool Apply(const QString& FileName) const;
};

// A free name for Path: Path itself, else "name.1.ext", "name.2.ext" ...
QString freeName(const QString& Path);

class TProcessParse : public QObject {
    Q_OBJECT
public:
    // Watches Folder for Mask (a file name or a mask without a folder part).
    TProcessParse(TFileJobsMg& Queue, int JobIndex, const TDirectParseDt& Job,
                  const QString& Folder, const QString& Mask);
    ~TProcessParse() override;

    int JobIndex() const { return m_jobIndex; }
    void SetPaused(bool Paused) { m_paused = Paused; }

public slots:
    // Starts the scans; runs in the poller's thread.
    void Start();
    // Never raises: what goes wrong with one file is logged and the scan goes on.
    void Scan();

signals:
    // After each scan: how many files are still waiting for their second look.
    void Scanned(int Waiting);

private:
    struct TSeen {
        TFileKey Key;
        QElapsedTimer Since;
    };
    void scan();
    // Logs once, while the entry stays what it is, why Path is left where it is.
    void refuse(const QString& Path, const TFileKey& Key, const QString& Why);

    TFileJobsMg& m_queue;
    int m_jobIndex;
    TDirectParseDt m_job;
    QString m_folder;
    QString m_mask;
    TReaderTextFile m_reader;
    QTimer* m_timer = nullptr;
    QTimer* m_settle = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    QHash<QString, TSeen> m_seen;
    QHash<QString, TFileKey> m_refused; // the entries logged as left where they are
    std::atomic<bool> m_paused{false};
};

class TDirectoryParse {
public:
    // Starts a poller for every active job that can run; a job that keeps its files without a
    // new name is logged (code 9) and left out. A mask with a folder part ("in\*.txt", or a
    // whole path) is looked for in that folder, taken from the job's folder.
    TDirectoryParse(const TJobsDataMg& JobsData, TFileJobsMg& Queue);
    // Tells the pollers to end and waits for them.
    ~TDirectoryParse();
    TDirectoryParse(const TDirectoryParse&) = delete;
    TDirectoryParse& operator=(const TDirectoryParse&) = delete;

    void SuspendAll();
    void ResumeAll();
    int Count() const { return int(m_pollers.size()); }
    TProcessParse* Poller(int Index) const { return m_pollers[size_t(Index)]; }

private:
    std::vector<TProcessParse*> m_pollers;
    std::vector<QThread*> m_threads;
};

} // namespace vantu::importservice
