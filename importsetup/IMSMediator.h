#pragma once

#include "importsetup/IMSDataModule.h"
#include "importsetup/IMSInformer.h"
#include "importsetup/IMSJobsMg.h"

#include <QString>
#include <QtGui/qwindowdefs.h>

#include <functional>
#include <memory>

namespace vantu {
class TPrinterVar;
}

// What the import setup's interface forwards to: the job list, its dialogs and its mirror in
// the work tables.
namespace vantu::importsetup {

class TfmEditJob;

class TMediator {
public:
    // Loads the job file (raises when it can be neither opened nor created) and fills the
    // work tables with every job.
    TMediator();
    // Saves the job file (through the job list).
    ~TMediator();
    TMediator(const TMediator&) = delete;
    TMediator& operator=(const TMediator&) = delete;

    void Init(WId ParentHandle, TPrinterVar* PrinterVar);
    void NewJob(QString& Name);
    void EditJob(QString& Name);
    void DeleteJob(const QString& Name);
    void ClearJobs();
    void ActivateJob(const QString& Name);
    void DeactivateJob(const QString& Name);
    // Stamps the named job, then empties the work tables and writes every job again.
    void Refresh(const QString& Name);

    TJobsMg& Jobs() { return *m_jobs; }
    TInformer Informer;

private:
    // Writes the job file; a file read only in part is first kept as "TxtJb.vsf.bak". A
    // failure is said with the file and the reason; the answer is then false.
    bool save();
    // After a change of the list (the state Before it): stamps the named job, saves, and when
    // the save fails puts the list back as the file holds it; then writes the work tables
    // from the list. Whether the change was saved.
    bool commit(const QString& Name, TJobsMg::TSnapshot Before);
    // Empties the work tables and writes every job again; a failure is logged and leaves the
    // rows written before it.
    void exportJobs();
    void switchJob(const QString& Name, bool Active);
    int showDialog(TfmEditJob& Dialog);

    TdmImsIPA m_ipa;
    std::unique_ptr<TJobsMg> m_jobs;
    WId m_parent = 0;
    TPrinterVar* m_printerVar = nullptr;
};

} // namespace vantu::importsetup
