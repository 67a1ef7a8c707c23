#pragma once

#include "importsetup/TFJobs.h"

#include <QString>

// The job list held while the import setup is in use, loaded from and saved to the job file.
namespace vantu::importsetup {

class TJobsMg {
public:
    // Loads the file; raises when it can be neither opened nor created.
    explicit TJobsMg(const QString& FileName);
    // Saves the list, unless the file could be read only in part: writing back those jobs
    // would drop the rest, so the file is then left as it was and the refusal logged.
    ~TJobsMg();
    TJobsMg(const TJobsMg&) = delete;
    TJobsMg& operator=(const TJobsMg&) = delete;

    TTxtFileJobsList Jobs;
    QString FileName;

    TTextFileJobs* FindJob(const QString& Name) const;
    void AddJob(std::unique_ptr<TTextFileJobs> Job);
    void ActivateJob(const QString& Name);
    void DeactivateJob(const QString& Name);
    void DeleteJob(const QString& Name);
    void ClearJobs();
    void LoadJobs();
    // Raises on failure.
    void SaveJobs();
    void ReloadJobs();
    // False when the last load stopped at a job it could not read.
    bool LoadedWhole() const { return m_loadedWhole; }

private:
    bool m_loadedWhole = true;
};

} // namespace vantu::importsetup
