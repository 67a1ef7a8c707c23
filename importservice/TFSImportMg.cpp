#include "importservice/TFSImportMg.h"

#include "common/zErrorMg.h"
#include "importservice/TFSErrorMg.h"

#include <QFileInfo>
#include <QMutexLocker>

namespace vantu::importservice {

TFileJobsMg::TFileJobsMg(const TJobsDataMg& JobsData, const QDBusConnection& Bus)
    : m_jobsData(JobsData), m_bus(Bus), m_printJob(std::make_unique<TPrintJob>(Bus)) {}

TFileJobsMg::~TFileJobsMg() = default;

void TFileJobsMg::SetAfterRead(int JobIndex, const TAfterRead& After) {
    m_afterRead[JobIndex] = After;
}

void TFileJobsMg::Enqueue(TFileInfo File, const TFileKey& Key) {
    QMutexLocker locker(&m_lock);
    const QString path = File.FileName;
    if (m_taken.contains(path))
        return;
    m_taken.insert(path);
    m_queue.push_back({std::move(File), Key});
    if (!m_drainPosted) {
        m_drainPosted = true;
        QMetaObject::invokeMethod(this, &TFileJobsMg::Drain, Qt::QueuedConnection);
    }
}

bool TFileJobsMg::IsTaken(const QString& Path) {
    QMutexLocker locker(&m_lock);
    return m_taken.contains(Path);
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

void TFileJobsMg::release(const QString& Path) {
    QMutexLocker locker(&m_lock);
    m_taken.remove(Path);
}

void TFileJobsMg::Drain() {
    for (;;) {
        TQueued item;
        {
            QMutexLocker locker(&m_lock);
            if (m_queue.empty()) {
                m_drainPosted = false;
                return;
            }
            item = std::move(m_queue.front());
            m_queue.pop_front();
        }
        process(item);
    }
}

void TFileJobsMg::process(const TQueued& Item) {
    const QString& path = Item.File.FileName;
    // Changed or gone since it was read: the next scan sees it as it is now.
    if (!(fileKeyOf(path) == Item.Key)) {
        release(path);
        emit FileHandled(path, false);
        return;
    }
    if (m_journal.IsStuck(Item.Key)) {
        QMutexLocker locker(&m_lock);
        m_ignored.insert(path, Item.Key);
        m_taken.remove(path);
        return;
    }
    const size_t job = size_t(Item.File.JobIndex);
    if (job >= m_jobsData.DecodeList.size()) {
        release(path);
        return;
    }
    auto decoder = CreateDecoder(Item.File, *m_jobsData.DecodeList[job]);
    decoder->Decode();
    try {
        if (!m_printJob)
            m_printJob = std::make_unique<TPrintJob>(m_bus);
        m_printJob->Print(
            decoder->PrintInfos,
            [&](const QString& Document) { return m_journal.HasDocument(Item.Key, Document); },
            [&](const QString& Document) { m_journal.AddDocument(Item.Key, Document); });
    } catch (const EVantuError& e) {
        // The file stays for the next scan; the next file connects again. Each file is
        // reported once while the server stays away, not at every scan.
        m_printJob.reset();
        if (!m_reportedLost.contains(path)) {
            m_reportedLost.insert(path);
            LogError(QStringLiteral("TFSPrintJob"), QStringLiteral("TFileJobsMg"),
                     QStringLiteral("Drain"),
                     QStringLiteral("The automation server \"Vantu.PrintServer\" is not reachable; "
                                    "\"%1\" is left where it is for the next scan.")
                         .arg(path),
                     &e, Continuable);
        }
        release(path);
        emit FileHandled(path, false);
        return;
    }
    m_reportedLost.clear();
    const auto after = m_afterRead.find(Item.File.JobIndex);
    if (after != m_afterRead.end() && !after->second.Apply(path)) {
        // Its records went to Vantu: it is never printed again, and logged once.
        m_journal.MarkStuck(Item.Key);
        QMutexLocker locker(&m_lock);
        m_ignored.insert(path, Item.Key);
        m_taken.remove(path);
        locker.unlock();
        emit FileHandled(path, true);
        return;
    }
    m_journal.Forget(Item.Key);
    release(path);
    emit FileHandled(path, true);
}

TTextASCIIMg::TTextASCIIMg(const QString& JobFile, const QDBusConnection& Bus) {
    JobsData = std::make_unique<TJobsDataMg>(JobFile);
    FileJobs = std::make_unique<TFileJobsMg>(*JobsData, Bus);
    Folders = std::make_unique<TDirectoryParse>(*JobsData, *FileJobs);
}

TTextASCIIMg::~TTextASCIIMg() {
    Folders.reset();
    FileJobs.reset();
    JobsData.reset();
}

} // namespace vantu::importservice
