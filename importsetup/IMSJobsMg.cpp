#include "importsetup/IMSJobsMg.h"

#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "importsetup/TFJobsStorage.h"
#include "platform/error/EVantuError.h"

#include <QFileInfo>

#include <algorithm>

namespace vantu::importsetup {

TJobsMg::TJobsMg(const QString& FileName) : FileName(FileName) {
    RegisterJobClasses();
    LoadJobs();
}

TJobsMg::~TJobsMg() {
    if (!m_changed) {
        // Another holder of the file may have written it since: an unchanged list keeps out.
    } else if (!m_loadedWhole) {
        LogError(QStringLiteral("IMSJobsMg"), QStringLiteral("TJobsMg"), QStringLiteral("Destroy"),
                 QStringLiteral("The job file \"%1\" was read only in part and is left as it "
                                "was.")
                     .arg(FileName),
                 nullptr, Continuable);
    } else {
        try {
            SaveJobs();
        } catch (const std::exception& e) {
            LogError(QStringLiteral("IMSJobsMg"), QStringLiteral("TJobsMg"),
                     QStringLiteral("Destroy"), FileName, &e, Continuable);
        }
    }
    while (!Jobs.empty())
        Jobs.pop_back();
}

TTextFileJobs* TJobsMg::FindJob(const QString& Name) const {
    for (const auto& job : Jobs)
        if (job->Name == Name)
            return job.get();
    return nullptr;
}

void TJobsMg::AddJob(std::unique_ptr<TTextFileJobs> Job) {
    if (!Job)
        return;
    Jobs.push_back(std::move(Job));
    m_changed = true;
}

void TJobsMg::ActivateJob(const QString& Name) {
    if (TTextFileJobs* job = FindJob(Name)) {
        job->Activate = true;
        m_changed = true;
    }
}

void TJobsMg::DeactivateJob(const QString& Name) {
    if (TTextFileJobs* job = FindJob(Name)) {
        job->Activate = false;
        m_changed = true;
    }
}

void TJobsMg::DeleteJob(const QString& Name) {
    const auto it =
        std::find_if(Jobs.begin(), Jobs.end(), [&](const auto& job) { return job->Name == Name; });
    if (it == Jobs.end())
        return;
    Jobs.erase(it);
    m_changed = true;
}

void TJobsMg::ClearJobs() {
    Jobs.clear();
    m_changed = true;
}

void TJobsMg::LoadJobs(bool Quiet) {
    const bool existed = QFileInfo::exists(FileName);
    TTxtFileJobsList jobs;
    bool whole = true;
    bool damaged = false;
    try {
        bool opened = false;
        auto file = std::make_unique<TTxtFileJobStorage>(FileName, opened);
        if (!opened) {
            // Raises when someone holds the file or it cannot be made; otherwise a file that
            // is there was no compound file (cut short, its header damaged): a new, empty one
            // stands in for it, which nothing writes until the list is saved.
            file = std::make_unique<TTxtFileJobStorage>(FileName);
            damaged = existed;
        }
        file->Quiet = Quiet;
        whole = file->ReadJobs(QString::fromLatin1(JobStreamName), jobs);
        // A missing job file is left on disk empty, as the editor and the service expect one.
        if (!existed) {
            file->Quiet = true; // a failure is said once, by the caller
            file->WriteJobs(QString::fromLatin1(JobStreamName), {});
        }
    } catch (const std::exception& e) {
        // The commands say it to the user, in the user's language.
        throw EVantuError("EImportSetupError",
                          TranslateText(QStringLiteral("The job file \"%1\" cannot be opened: %2"))
                              .arg(FileName, QString::fromUtf8(e.what()))
                              .toStdString());
    }
    if (damaged)
        LogError(QStringLiteral("IMSJobsMg"), QStringLiteral("TJobsMg"), QStringLiteral("LoadJobs"),
                 QStringLiteral("The job file \"%1\" is no compound file: it holds no job that "
                                "can be read.")
                     .arg(FileName),
                 nullptr, Continuable);
    Jobs.swap(jobs);
    m_loadedWhole = whole && !damaged;
    m_changed = false;
}

void TJobsMg::SaveJobs() {
    TTxtFileJobStorage file(FileName);
    // A write that fails raises here; the caller says so, once.
    file.Quiet = true;
    file.WriteJobs(QString::fromLatin1(JobStreamName), Jobs);
    m_loadedWhole = true;
    m_changed = false;
}

TJobsMg::TSnapshot TJobsMg::Snapshot() const {
    TSnapshot snapshot;
    for (const auto& job : Jobs)
        snapshot.Jobs.push_back(CopyJob(*job));
    snapshot.Changed = m_changed;
    return snapshot;
}

void TJobsMg::PutBack(TSnapshot Snapshot) {
    Jobs.swap(Snapshot.Jobs);
    m_changed = Snapshot.Changed;
}

void TJobsMg::ReloadJobs(bool Quiet) {
    LoadJobs(Quiet);
}

} // namespace vantu::importsetup
