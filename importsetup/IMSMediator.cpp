#include "importsetup/IMSMediator.h"

#include "common/zErrorMg.h"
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

void TMediator::save() {
    if (!m_jobs->LoadedWhole()) {
        const QString backup = m_jobs->FileName + QStringLiteral(".bak");
        QFile::remove(backup);
        const bool copied = QFile::copy(m_jobs->FileName, backup);
        LogError(Unit, Class, QStringLiteral("SaveJobs"),
                 copied ? QStringLiteral("The job file \"%1\" was read only in part; it is kept "
                                         "as \"%2\" before it is written again.")
                              .arg(m_jobs->FileName, backup)
                        : QStringLiteral("The job file \"%1\" was read only in part and cannot "
                                         "be kept as \"%2\"; it is not written.")
                              .arg(m_jobs->FileName, backup),
                 nullptr, Continuable);
        if (!copied)
            return;
    }
    m_jobs->SaveJobs();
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
    m_jobs->AddJob(std::move(job));
    Refresh(name);
    save();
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
        for (auto& entry : m_jobs->Jobs)
            if (entry.get() == job)
                entry = std::move(edited);
        m_jobs->MarkChanged();
        Refresh(name);
        save();
        Name = name;
    } else {
        // The file holds every earlier change; a reload that fails keeps the list.
        m_jobs->ReloadJobs();
    }
}

void TMediator::DeleteJob(const QString& Name) {
    // Unattended, nothing is deleted.
    if (messages().messageBox(QStringLiteral("Confirm delete ") + Name, QString(), mtConfirmation,
                              mbYesNo, mrNo) == mrYes) {
        m_jobs->DeleteJob(Name);
        save();
    }
    Refresh(Name);
}

void TMediator::ClearJobs() {
    m_jobs->ClearJobs();
}

void TMediator::ActivateJob(const QString& Name) {
    m_jobs->ActivateJob(Name);
    Refresh(Name);
    save();
}

void TMediator::DeactivateJob(const QString& Name) {
    m_jobs->DeactivateJob(Name);
    Refresh(Name);
    save();
}

void TMediator::Refresh(const QString& Name) {
    if (TTextFileJobs* job = m_jobs->FindJob(Name))
        job->StampLastWriteTime();
    try {
        m_ipa.EmptyTables();
        m_ipa.ExportJobs(m_jobs->Jobs);
    } catch (const std::exception& e) {
        LogError(Unit, Class, QStringLiteral("Refresh"), QStringLiteral("Export of the jobs"), &e,
                 Continuable);
    }
}

} // namespace vantu::importsetup
