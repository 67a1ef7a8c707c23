/*
 * Carries out one print: it prepares the data, then lets a page loop call back for each sheet. A
 * sheet goes through the command object to the virtual PrintPage, which lets the two-sided
 * dispatcher print two pages for it. The printer document opens with the first page, not when the
 * job begins, so a job without pages opens none. Two flags record whether counter values were
 * taken and whether the document was begun; a failed run uses them to decide if the values go
 * back.
 */
#include "printengine/RDispatchStd.h"

#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "data/IData_IT.h"
#include "printengine/IInfoP_It.h"
#include "printengine/IPrinter_It.h"
#include "printengine/RPAOCommand.h"
#include "printengine/RPAODraw.h"
#include "printengine/RPaoPage_Ge.h"
#include "printengine/RServerFactory.h"
#include "printengine/RSpool.h"
#include "printengine/RWorkZone.h"
#include "vantu/automation/IGDI_It.h"

#include <QDir>
#include <QFile>

namespace vantu::printengine {

void TPAOCommand::Execute() {
    m_dispatcher.PrintPage();
}

void TPAODraw::PrintPage() {
    m_gdi->PrintPage(m_printerVar);
}

TDispatchStd::TDispatchStd() = default;

// The page loop goes first: it refers to the spool and the dispatcher.
TDispatchStd::~TDispatchStd() {
    m_page.reset();
}

uint8_t TDispatchStd::Run(IInfoP_It* Info, IGDI_ItGe* Gdi, IData_IT* Data) {
    m_info = Info;
    m_gdi = Gdi;
    m_data = Data;
    m_valuesTaken = false;
    m_documentBegun = false;
    try {
        m_stage.Stage = Prepare();
        // A data-only run stops after Prepare: the values are computed but no page loop is
        // created.
        if (!m_info->GetDataOnly()) {
            m_page = CreatePage();
            m_page->Run();
        }
    } catch (...) {
        m_stage.Stage = stFailed;
        // If BeginJob throws for lack of a work folder, the values are taken but no document is
        // begun, so they go back. After a failure on the third page they stay used.
        if (m_valuesTaken && !m_documentBegun)
            giveBackValues();
        throw;
    }
    return stCompleted;
}

void TDispatchStd::giveBackValues() {
    // No label of this run reached the printer: the next print computes its values anew, from
    // the counter values this one took.
    m_info->SetWorkZoneDone(false);
    bool given = false;
    // Run is about to rethrow the failure of the print; an exception leaving here would replace
    // it, so it is turned into false and logged.
    try {
        given = m_data && m_data->GiveBackCounterValues();
    } catch (const std::exception&) {
        given = false;
    }
    if (!given)
        LogError(QStringLiteral("RDispatchStd"), QStringLiteral("TDispatchStd"),
                 QStringLiteral("Run"),
                 QStringLiteral("The counter values of a job the printer refused could not be "
                                "given back"),
                 nullptr, Continuable);
}

// Must run before CreatePage, which dereferences the spool made here.
int32_t TDispatchStd::Prepare() {
    m_printerVar = m_info->GetPrinterVar();
    JobPrinter(m_printerVar).SetTitle(m_info->GetDocumentFile());
    m_spool = std::make_unique<TSpool>(m_printerVar);
    m_command = std::make_unique<TPAOCommand>(*this);
    m_draw = std::make_unique<TPAODraw>(m_gdi.get(), m_printerVar);
    ComputeWorkZone();
    return stCompleted;
}

void TDispatchStd::ComputeWorkZone() {
    if (!m_info->NeedsWorkZone() && !m_info->GetWorkZonePending())
        return; // the data file of an earlier print or preview is still valid
    TWorkZone zone(m_data.get(), m_info.get());
    zone.MarkCounters();
    IPrinter_ItGe& printer = *m_printerVar->PrinterIntf;
    if (PrinterRunsCounters(printer) && FormatIsSimple()) {
        m_info->CreateCounterList();
        try {
            m_info->SetPrinterCounterLimit(printer.GetCounterLimit());
            m_info->SetPrinterCounterMode(printer.GetCounterMode());
            // The printer takes over the counters only if both checks pass, and the second is
            // asked only after the first. Otherwise Compute below works without ApplyCounters
            // having run.
            if (zone.CollectCounters() && m_gdi->CheckNativeObjects(m_info.get())) {
                zone.ApplyCounters();
                m_info->SetPrinterCounters(true);
            }
        } catch (...) {
            m_info->FreeCounterList();
            throw;
        }
        m_info->FreeCounterList();
    }
    zone.Compute();
    // Set once Compute has returned, so an exception from Compute itself gives nothing back.
    m_valuesTaken = true;
    m_info->SetWorkZonePending(false);
    QFile::remove(m_info->GetWorkFile());
    // Marked done last: a failure in any earlier step leaves the flag as it was.
    m_info->SetWorkZoneDone(true);
}

bool TDispatchStd::PrinterRunsCounters(IPrinter_ItGe& Printer) {
    if (!Printer.IsNativePrinter(Printer.GetPrinterName()))
        return false;
    // Modes 1 and 2 qualify; any other value, such as 0 or 3, keeps the counters away from the
    // printer.
    const int32_t mode = Printer.GetCounterMode();
    return mode == 1 || mode == 2;
}

bool TDispatchStd::FormatIsSimple() {
    TPaoFormatInfo format;
    TPaoPage_Ge::LoadFormatFromLibrary(m_info.get(), format);
    return format.Kind == 1;
}

std::unique_ptr<TPaoPage_Ge> TDispatchStd::CreatePage() {
    return TServerFactory().CreatePage(*this, m_gdi.get(), *m_spool, m_info.get());
}

void TDispatchStd::BeginJob() {
    m_firstPagePending = true;
    m_spool->SetTitle(m_info->GetOutputFile());
    // The printer-language driver appends each label's commands to the job's command file.
    // Only in the job's own folder: a shared place would mix the commands of two jobs.
    const QString folder = m_info->GetWorkFolder();
    if (folder.isEmpty())
        throw EVantuError("EPrintJob", "The print job has no work folder of its own: it prints "
                                       "nothing");
    // Truncate creates the file or empties the one left by an earlier print in this folder. It
    // closes when this local object goes out of scope.
    QFile command(QDir(folder).filePath(QStringLiteral("FDFILE.xxx")));
    if (!command.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EVantuError("EPrintJob", "Cannot create " + command.fileName().toStdString());
}

void TDispatchStd::PrintSheet() {
    m_command->Execute();
}

void TDispatchStd::beginPage() {
    // Three one-sided sheets give BeginDoc, NewPage, NewPage. The begun flag is set after BeginDoc
    // returns, so a BeginDoc that throws counts as a document never begun.
    if (m_firstPagePending) {
        m_spool->BeginDoc();
        m_documentBegun = true;
        m_firstPagePending = false;
    } else {
        m_spool->NewPage();
    }
}

void TDispatchStd::PrintPage() {
    beginPage();
    m_draw->PrintPage();
}

void TDispatchStd::EndJob() {
    // Still pending means that no page came and no document was opened, so there is none to end.
    if (!m_firstPagePending)
        m_spool->EndDoc();
}

void TDispatchStd::Abort() {
    if (m_spool && !m_firstPagePending && !m_spool->Abort())
        LogError(QStringLiteral("RDispatchStd"), QStringLiteral("TDispatchStd"),
                 QStringLiteral("Abort"), QStringLiteral("The printer kept its document"), nullptr,
                 Continuable);
    // With the flag set again, a later EndJob does not call EndDoc on the aborted document.
    m_firstPagePending = true;
}

std::unique_ptr<TPaoPage_Ge> TRectoDispatch::CreatePage() {
    return TRectoServerFactory().CreatePage(*this, m_gdi.get(), *m_spool, m_info.get());
}

std::unique_ptr<TPaoPage_Ge> TRectoVersoDispatch::CreatePage() {
    return TRectoVersoServerFactory().CreatePage(*this, m_gdi.get(), *m_spool, m_info.get());
}

// One sheet is two printer pages: two sheets give BeginDoc and three NewPage calls, with sides 0,
// 1, 0, 1. The side is set before each draw because the draw call takes no side argument.
void TRectoVersoDispatch::PrintPage() {
    beginPage();
    m_info->SetCurrentSide(0);
    m_draw->PrintPage();
    m_spool->NewPage();
    m_info->SetCurrentSide(1);
    m_draw->PrintPage();
}

} // namespace vantu::printengine
