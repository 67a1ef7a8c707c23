/*
 * Runs one print job around a data-entry form. An entry creates the collaborators, fills the
 * information record and hands everything to the form, which then drives printing, previewing and
 * ending through the dispatch object. Both entries catch standard exceptions, log them and keep a
 * text for the caller, whereas printing and previewing let failures continue to the form. The
 * running flag ties these paths together: ending the job clears it first, so an error path that
 * finds it cleared does not end the job again.
 */
#include "printengine/RDFNof.h"

#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zInit.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "common/zWaitCursor.h"
#include "data/IData_IT.h"
#include "formulary/IFormul_It.h"
#include "platform/com/ComError.h"
#include "platform/com/ComObj.h"
#include "printengine/IDispatch_It.h"
#include "printengine/IInfoP_It.h"
#include "printengine/IPrinter_It.h"
#include "printengine/RDispatchStd.h"
#include "printengine/RServerFactory.h"
#include "printengine/RSpool.h"
#include "printengine/RWorkFolder.h"
#include "printengine/RWorkZone.h"
#include "tablestore/ITablestore_It.h"
#include "vantu/automation/IGDI_It.h"
#include "vantu/automation/IPreview_It.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantu::printengine {

namespace {

// A class that cannot be created is named, so that the user learns which library is missing.
template <ComInterface I> ComPtr<I> create(const TGUID& ClassId, const char* Name) {
    try {
        return InterfaceCast<I>(CreateComObject(ClassId));
    } catch (const EOleSysError& e) {
        // The new exception keeps the type and the error code, because failing tells a creation
        // failure from the others by this type.
        throw EOleSysError("The class " + std::string(Name) + " " +
                               ClassId.toString().toStdString() + " cannot be created: " + e.what(),
                           e.ErrorCode());
    }
}

void logFailure(const char* Method, const std::exception* Failure) {
    LogError(QStringLiteral("RDFNof"), QStringLiteral("TDFNof"), QString::fromLatin1(Method),
             QString(), Failure, Continuable);
}

// Runs Work; a failure is logged and goes no further.
template <class Work> void logged(const char* Method, Work work) {
    try {
        work();
    } catch (const std::exception& e) {
        logFailure(Method, &e);
    }
}

} // namespace

TDFNof::TDFNof() {
    // The program paths, the settings file and the format library the job reads.
    GeneralInit();
}

TDFNof::~TDFNof() {
    // The dispatch object is reference counted and may outlive this runner, so it must not keep a
    // pointer to it.
    if (m_dispatch)
        m_dispatch->SetJob(nullptr);
}

void TDFNof::SetWorkFileNames() {
    SetJobWorkFiles(*m_info);
}

void TDFNof::startJob(TPrinterVar* PrinterVar, const QString& DataFile, const QString* Document) {
    // Set before the first creation, so that a failure halfway through still makes abandon call
    // EndJob, which copes with collaborators that are null.
    m_running = true;
    m_info = create<IInfoP_It>(CLASS_InfoP, "InfoP_It");
    m_gdi = create<IGDI_It>(CLASS_GDI, "GDI_It");
    m_dispatch = create<IDispatch_It>(CLASS_Dispatch, "Dispatch_It");
    m_data = create<IData_IT>(CLASS_Data, "Data_IT");
    m_tablestore = create<ITablestore_It>(CLASS_Tablestore, "Tablestore_It");
    m_data->SetAppHandle(programState().ApplicationHandle);
    m_printerVar = PrinterVar;
    m_info->Reset();
    m_info->SetPrinterVar(PrinterVar);
    if (Document != nullptr)
        m_info->SetDocumentFile(*Document);
    m_info->SetPrinterName(JobPrinter(PrinterVar).GetPrinterName());
    m_info->SetFormatLibrary(GetLabelsLibraryName());
    // The record is passed on here, so its document, printer and library have to be set first.
    if (Document != nullptr)
        m_info->SetFormatName(m_gdi->GetFormatName(m_info.get()));
    m_info->SetPublicDataFile(DataFile);
    if (Document != nullptr)
        m_data->InitPrint(m_tablestore.get(), m_info.get());
    m_dispatch->SetJob(this);
    // Created last: on a new runner m_form is null up to here, and a failure above makes abandon
    // skip AbortJob and go straight to EndJob.
    m_form = create<IFormul_It>(CLASS_Formul, "Formul_It");
}

void TDFNof::PrintWithForm(const QString& FormFile, TPrinterVar* PrinterVar,
                           const QString& DataFile) {
    try {
        m_failure.clear();
        startJob(PrinterVar, DataFile, nullptr);
        // The form can call EndJob while it runs, which clears m_form; this second reference keeps
        // the form alive until its call returns.
        const ComPtr<IFormul_It> form = m_form;
        if (!form->RunCustomForm(FormFile, m_info.get(), programState().ApplicationHandle,
                                 PrinterVar, m_gdi.get(), m_dispatch.get(), m_tablestore.get(),
                                 m_data.get()))
            formFailed();
    } catch (const std::exception& e) {
        abandon("PrintWithForm", &e);
    }
}

void TDFNof::PrintDocument(const QString& DocFile, TPrinterVar* PrinterVar,
                           const QString& DataFile) {
    try {
        m_failure.clear();
        // Passing the address of DocFile makes startJob also set the document file and the format
        // name and call InitPrint; PrintWithForm passes null and skips all three.
        startJob(PrinterVar, DataFile, &DocFile);
        const ComPtr<IFormul_It> form = m_form;
        if (!form->RunStandardForm(m_info.get(), m_data.get(), programState().ApplicationHandle,
                                   PrinterVar, m_gdi.get(), m_dispatch.get(), m_tablestore.get()))
            formFailed();
    } catch (const std::exception& e) {
        abandon("PrintDocument", &e);
    }
}

// Handles a form that returned false instead of throwing, so there is no exception text to keep
// and a general one takes its place.
void TDFNof::formFailed() {
    // The form logged why; a job it left running ends here.
    m_failure = TranslateText(
        QStringLiteral("The data-entry form could not run the print job; the error log says why."));
    if (m_running)
        logged("EndJob", [&] { EndJob(); });
}

// Does not rethrow, so the front sees a normal return and learns of the failure from m_failure.
// Each clean-up step is logged on its own: an AbortJob that throws does not stop EndJob.
void TDFNof::abandon(const char* Method, const std::exception* Failure) {
    logFailure(Method, Failure);
    m_failure = QString::fromUtf8(Failure->what());
    if (const ComPtr<IFormul_It> form = m_form)
        logged("AbortJob", [&] { form->AbortJob(); });
    // A job whose form never ran, or did not end it, ends here.
    if (m_running)
        logged("EndJob", [&] { EndJob(); });
}

template <class Work> void TDFNof::failing(Work work) {
    try {
        work();
    } catch (const EOleSysError&) {
        // Such a failure goes to the caller with the stage unchanged and without a call of
        // AbortJob.
        throw; // a collaborator that cannot be created
    } catch (...) {
        m_stage.Stage = stFailed;
        // The form's abandoning may end the job, which releases it: hold it for the call.
        if (const ComPtr<IFormul_It> form = m_form)
            form->AbortJob();
        throw;
    }
}

void TDFNof::Print() {
    failing([this] {
        // The file names go into the record before the dispatcher is chosen and run, since both
        // work from that record.
        SetWorkFileNames();
        m_dispatcher = TServerFactory::ChooseDispatcher(m_info.get());
        // The dispatcher lives for this print only.
        struct TFree {
            std::unique_ptr<TDispatchStd>& Dispatcher;
            // Unwinding runs this before the catch in failing, so after an error the dispatcher is
            // already gone when the form is told to abandon, and AbortPrint finds nothing to stop.
            ~TFree() { Dispatcher.reset(); }
        } free{m_dispatcher};
        TDispatchStd& dispatcher = *m_dispatcher;
        dispatcher.ResetStage();
        if (dispatcher.GetStage() == stStarted)
            dispatcher.Run(m_info.get(), m_gdi.get(), m_data.get());
        // The form is told only of a completed run, and m_form is tested because EndJob sets it to
        // null.
        if (dispatcher.GetStage() == stCompleted && m_form)
            m_form->AfterPrint();
    });
}

void TDFNof::Preview() {
    const TWaitCursor hourglass;
    failing([this] {
        SetWorkFileNames();
        // A print that left the counters to the printer has set GetPrinterCounters, so the preview
        // computes the work zone again even when it is otherwise up to date.
        if (m_info->NeedsWorkZone() || m_info->GetPrinterCounters()) {
            TWorkZone(m_data.get(), m_info.get()).ComputeForPreview();
            m_info->SetWorkZoneDone(true);
        }
        const ComPtr<IPreview_It> preview = create<IPreview_It>(CLASS_Preview, "Preview_It");
        preview->SetPreviewMode(0);
        preview->Prepare(m_info.get());
        preview->ShowPreview();
    });
}

void TDFNof::EndJob() {
    // Cleared before anything below can throw or call back, so the error paths do not start a
    // second EndJob.
    m_running = false;
    // The form may still hold the call-back: it reaches no one from here on.
    if (m_dispatch)
        m_dispatch->SetJob(nullptr);
    if (const ComPtr<IFormul_It> form = m_form)
        form->CloseForm();
    if (m_info) {
        // The names are read from the record, so the files go before it is released. QFile::remove
        // just returns false for a missing file, which lets a job that wrote nothing end the same
        // way.
        QFile::remove(m_info->GetDataFile());
        QFile::remove(m_info->GetWorkFile());
        RemoveJobWorkFolder(m_info->GetWorkFolder());
        m_info->SetWorkFolder(QString());
    }
    m_gdi = nullptr;
    m_data = nullptr;
    m_tablestore = nullptr;
    m_info = nullptr;
    m_form = nullptr;
}

void TDFNof::AbortPrint() {
    // The dispatcher exists only while Print is running; at other times, a preview included, this
    // does nothing.
    if (m_dispatcher)
        m_dispatcher->Abort();
}

} // namespace vantu::printengine
