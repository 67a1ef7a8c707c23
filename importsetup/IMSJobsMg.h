#pragma once

#include "importsetup/TFJobs.h"

#include <QString>

// The job list held while the import setup is in use, loaded from and saved to the job file.
namespace vantu::importsetup {

class TJobsMg {
public:
    // Loads the file; raises when it can be neither opened nor created.
    explicit TJobsMg(const QString& FileName);
    // Saves the list when it changed since it was loaded or saved, unless the file could be
    // read only in part: writing back those jobs would drop the rest, so the file is then left
    // as it was and the refusal logged. A list released unchanged leaves the file to whoever
    // wrote it since.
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
    // Reads the file into a new list, which takes the place of the old one once it is read; a
    // file that cannot be opened raises (the file and the reason in the message) and leaves
    // the list as it was. A quiet load says nothing of a job it cannot read.
    void LoadJobs(bool Quiet = false);
    // Raises on failure.
    void SaveJobs();
    void ReloadJobs(bool Quiet = false);
    // False when the last load stopped at a job it could not read, or found no compound file
    // where the job file is.
    bool LoadedWhole() const { return m_loadedWhole; }
    // Whether the list changed since it was loaded or saved.
    bool Changed() const { return m_changed; }
    // A job of the list was changed in place (its stamp, a dialog's edit).
    void MarkChanged() { m_changed = true; }

    // A copy of the list as it stands, to be put back when a change cannot be saved.
    struct TSnapshot {
        TTxtFileJobsList Jobs;
        bool Changed = false;
    };
    TSnapshot Snapshot() const;
    void PutBack(TSnapshot Snapshot);

private:
    bool m_loadedWhole = true;
    bool m_changed = false;
};

} // namespace vantu::importsetup
