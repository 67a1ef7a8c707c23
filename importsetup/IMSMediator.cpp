#include "importsetup/IMSMediator.h"

#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "importsetup/IMSJobEditDg.h"
#include "platform/ui/MessageService.h"

#include <QFile>
#include <QWidget>

namespace vantu::importsetup {

namespace {

const QString Unit = QStringLiteral("IMSMediator");
const QString Class = QStringLiteral("TMediator");

} // namespace

TMediator::TMediator() {
    TInformer::PublishProgramFolder();
    m_jobs = std::make_unique<TJobsMg>(TInformer::GetJobFileName());
    Refresh(QString());
}

// The job list saves itself, unless it was read only in part and never changed since.
TMediator::~TMediator() = default;

bool TMediator::save() {
    QString failure;
    if (!m_jobs->LoadedWhole()) {
        const QString backup = m_jobs->FileName + QStringLiteral(".bak");
        QFile::remove(backup);
        if (QFile::copy(m_jobs->FileName, backup))
            LogError(Unit, Class, QStringLiteral("SaveJobs"),
                     QStringLiteral("The job file \"%1\" was read only in part; it is kept as "
                                    "\"%2\" before it is written again.")
                         .arg(m_jobs->FileName, backup),
                     nullptr, Continuable);
        else
            failure = TranslateText(QStringLiteral("The job file \"%1\" was read only in part "
                                                   "and cannot be kept as \"%2\"; it is not "
                                                   "written."))
                          .arg(m_jobs->FileName, backup);
    }
    if (failure.isEmpty()) {
        try {
            m_jobs->SaveJobs();
            return true;
        } catch (const std::exception& e) {
            failure = TranslateText(QStringLiteral("The job file \"%1\" cannot be written: %2"))
                          .arg(m_jobs->FileName, QString::fromUtf8(e.what()));
        }
    }
    messages().messageBox(failure, QString(), mtError, mbOK);
    return false;
}

bool TMediator::commit(const QString& Name, TJobsMg::TSnapshot Before) {
    // The stamp goes into the file with the change.
    if (TTextFileJobs* job = m_jobs->FindJob(Name))
        job->StampLastWriteTime();
    const bool saved = save();
    if (!saved) {
        // The list and the tables show what the file holds: read again (what it was read
        // with was said then), or, when it cannot be read either (someone holds it), the
        // list as it was before the change.
        try {
            m_jobs->ReloadJobs(true);
        } catch (const std::exception&) {
            m_jobs->PutBack(std::move(Before));
        }
    }
    exportJobs();
    return saved;
}

void TMediator::Init(WId ParentHandle, TPrinterVar* PrinterVar) {
    m_parent = ParentHandle;
    m_printerVar = PrinterVar;
    Informer.LoadPrinters(PrinterVar);
}

int TMediator::showDialog(TfmEditJob& Dialog) {
    Dialog.SetPrinters(Informer.Printers);
    Dialog.JobNameTaken = [this](const QString& Name) { return m_jobs->FindJob(Name) != nullptr; };
    return Dialog.exec();
}

namespace {

QWidget* parentOf(WId Handle) {
    if (Handle == 0)
        return nullptr;
    QWidget* window = QWidget::find(Handle);
    return window ? window->window() : nullptr;
}

} // namespace

void TMediator::NewJob(QString& Name) {
    TfmEditJob dialog(parentOf(m_parent));
    auto job = std::make_unique<TTextFileJobs>();
    dialog.SetJob(*job);
    if (showDialog(dialog) != QDialog::Accepted)
        return;
    const QString name = job->Name;
    TJobsMg::TSnapshot before = m_jobs->Snapshot();
    m_jobs->AddJob(std::move(job));
    if (commit(name, std::move(before)))
        Name = name;
}

void TMediator::EditJob(QString& Name) {
    Informer.LoadPrinters(m_printerVar);
    TTextFileJobs* job = m_jobs->FindJob(Name);
    if (job == nullptr)
        return;
    // The dialog edits a copy, so that a cancel leaves the job as it was even when the file
    // cannot be read back.
    std::unique_ptr<TTextFileJobs> edited = CopyJob(*job);
    TfmEditJob dialog(parentOf(m_parent));
    dialog.SetJob(*edited);
    if (showDialog(dialog) == QDialog::Accepted) {
        const QString name = edited->Name;
        TJobsMg::TSnapshot before = m_jobs->Snapshot();
        for (auto& entry : m_jobs->Jobs)
            if (entry.get() == job)
                entry = std::move(edited);
        m_jobs->MarkChanged();
        if (commit(name, std::move(before)))
            Name = name;
        return;
    }
    // The file holds every change saved; what someone else saved since comes in too. A file
    // that cannot be read keeps the list, which is the one last saved, and is said.
    try {
        m_jobs->ReloadJobs();
    } catch (const std::exception& e) {
        messages().messageBox(QString::fromUtf8(e.what()), QString(), mtError, mbOK);
    }
}

void TMediator::DeleteJob(const QString& Name) {
    // Unattended, nothing is deleted.
    if (messages().messageBox(QStringLiteral("Confirm delete ") + Name, QString(), mtConfirmation,
                              mbYesNo, mrNo) == mrYes &&
        m_jobs->FindJob(Name) != nullptr) {
        TJobsMg::TSnapshot before = m_jobs->Snapshot();
        m_jobs->DeleteJob(Name);
        commit(Name, std::move(before));
        return;
    }
    Refresh(Name);
}

void TMediator::ClearJobs() {
    m_jobs->ClearJobs();
}

void TMediator::ActivateJob(const QString& Name) {
    switchJob(Name, true);
}

void TMediator::DeactivateJob(const QString& Name) {
    switchJob(Name, false);
}

void TMediator::switchJob(const QString& Name, bool Active) {
    // A name no job has only refreshes the tables.
    if (m_jobs->FindJob(Name) == nullptr) {
        Refresh(Name);
        return;
    }
    TJobsMg::TSnapshot before = m_jobs->Snapshot();
    if (Active)
        m_jobs->ActivateJob(Name);
    else
        m_jobs->DeactivateJob(Name);
    commit(Name, std::move(before));
}

void TMediator::Refresh(const QString& Name) {
    if (TTextFileJobs* job = m_jobs->FindJob(Name))
        job->StampLastWriteTime();
    exportJobs();
}

void TMediator::exportJobs() {
    try {
        m_ipa.EmptyTables();
        m_ipa.ExportJobs(m_jobs->Jobs);
    } catch (const std::exception& e) {
        LogError(Unit, Class, QStringLiteral("Refresh"), QStringLiteral("Export of the jobs"), &e,
                 Continuable);
    }
}

} // namespace vantu::importsetup
