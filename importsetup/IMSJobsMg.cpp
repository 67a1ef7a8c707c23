#include "importsetup/IMSJobsMg.h"

#include "common/zErrorMg.h"
#include "importsetup/TFJobsStorage.h"

#include <QFileInfo>

#include <algorithm>

namespace vantu::importsetup {

TJobsMg::TJobsMg(const QString& FileName) : FileName(FileName) {
    RegisterJobClasses();
    LoadJobs();
}

TJobsMg::~TJobsMg() {
    if (!m_loadedWhole) {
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
    if (Job)
        Jobs.push_back(std::move(Job));
}

void TJobsMg::ActivateJob(const QString& Name) {
    if (TTextFileJobs* job = FindJob(Name))
        job->Activate = true;
}

void TJobsMg::DeactivateJob(const QString& Name) {
    if (TTextFileJobs* job = FindJob(Name))
        job->Activate = false;
}

void TJobsMg::DeleteJob(const QString& Name) {
    const auto it =
        std::find_if(Jobs.begin(), Jobs.end(), [&](const auto& job) { return job->Name == Name; });
    if (it != Jobs.end())
        Jobs.erase(it);
}

void TJobsMg::ClearJobs() {
    Jobs.clear();
}

void TJobsMg::LoadJobs() {
    const bool existed = QFileInfo::exists(FileName);
    TTxtFileJobStorage file(FileName);
    m_loadedWhole = file.ReadJobs(QString::fromLatin1(JobStreamName), Jobs);
    // A missing job file is left on disk empty, as the editor and the service expect one.
    if (!existed)
        file.WriteJobs(QString::fromLatin1(JobStreamName), {});
}

void TJobsMg::SaveJobs() {
    TTxtFileJobStorage file(FileName);
    file.WriteJobs(QString::fromLatin1(JobStreamName), Jobs);
    m_loadedWhole = true;
}

void TJobsMg::ReloadJobs() {
    ClearJobs();
    LoadJobs();
}

} // namespace vantu::importsetup
