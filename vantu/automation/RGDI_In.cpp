/*
 * Answers questions about label documents and draws the pages of a print job, with one cached
 * document behind both. Queries fetch the document by file name and may replace the cached one.
 * BeginPrint loads the job's document and builds a view from its glyph data; PrintPage needs that
 * view and raises without it, and EndPrint drops it. A query about another file during a job sets
 * the job's document aside instead of destroying it, because the view still draws from it.
 */
#include "vantu/automation/RGDI_In.h"

#include "common/VantuInterface.h"
#include "platform/error/EVantuError.h"
#include "printengine/IInfoP_It.h"
#include "printengine/IPrinter_It.h"
#include "vantu/automation/RDocumentPrint.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gGdiFactory.h"
#include "vantu/designer/gPrintView_Ge.h"

#include <QPoint>

namespace vantu::automation {

using designer::TDocument;
using designer::TGdiFactory;

TGDI_In::TGDI_In() = default;

// The view holds glyphs built from the document's glyph data: it goes first.
TGDI_In::~TGDI_In() {
    m_view.reset();
    m_jobDocument.reset();
    m_document.reset();
}

TDocument& TGDI_In::documentFor(const QString& FileName) {
    if (m_document && m_document->FileName() != FileName) {
        // The running job's view draws the glyph data of its document: kept until EndPrint.
        if (m_view && !m_jobDocument)
            m_jobDocument = std::move(m_document);
        // During a job on A, a query about B parks A, and a later query about C destroys B here,
        // because the job's slot is already taken. Right after parking, the pointer is null and
        // the reset does nothing.
        m_document.reset();
    }
    if (!m_document)
        m_document = TGdiFactory().CreateDocumentForFile(FileName);
    return *m_document;
}

void TGDI_In::BeginPrint(IInfoP_It* Info) {
    m_info = Info;
    m_workStorage = Info->GetWorkStorage();
    m_resolutionX = Info->GetResolutionX();
    m_resolutionY = Info->GetResolutionY();
    // What an earlier job left goes first, the view before its document. With no view, documentFor
    // then destroys a replaced document instead of parking it.
    m_view.reset();
    m_jobDocument.reset();
    const QString name = Info->GetDocumentFile();
    TDocument& document = documentFor(name);
    if (!document.LoadFromFile())
        throw EVantuError("EGDI", ("The document " + name + " cannot be read.").toStdString());
    const TGdiFactory factory;
    auto glyphs = factory.CreateGlyphDataList();
    document.GetAllGlyphData(*glyphs);
    TPrinterVar* holder = Info->GetPrinterVar();
    if (!holder || !holder->PrinterIntf)
        throw EVantuError("EGDI", "The job has no printer.");
    auto view = factory.CreatePrintView(Info, holder->PrinterIntf->CanPrint() ? 1 : 0);
    if (!view)
        throw EVantuError("EGDI", "The job's printer has no print view.");
    ApplyLabelFormat(document, *view, Info, false);
    view->FLabelDots = designer::LabelDotsOf(document, holder);
    view->SetGraphicObjectList(*glyphs);
    view->Prepare(Info->GetWorkStorage().get());
    view->SetResolution(QPoint(m_resolutionX, m_resolutionY));
    factory.FreeGlyphDataList(std::move(glyphs));
    // The view is stored only when all steps have succeeded. If one of them throws, m_view stays
    // empty and PrintPage reports that no job is running.
    m_view = std::move(view);
}

void TGDI_In::PrintPage(TPrinterVar* PrinterVar) {
    if (!m_view || !PrinterVar)
        throw EVantuError("EGDI", "No print job is running.");
    m_view->ReadOffsets(m_workStorage.get());
    m_view->PrintPage(m_workStorage.get(), *PrinterVar);
}

// May be called without a running job. The cached document stays open for later queries; only a
// parked one is destroyed, after the view that draws from it.
void TGDI_In::EndPrint() {
    if (m_view)
        m_view->ReleasePrintData();
    m_view.reset();
    m_jobDocument.reset();
    m_workStorage = nullptr;
}

// Works on the document an earlier call opened; none yet answers false.
bool TGDI_In::CheckNativeObjects(IInfoP_It* Info) {
    return m_document && CheckNativeCounters(*m_document, Info, false);
}

void TGDI_In::LoadFormatData(IInfoP_It* Info, TFormatData* Target) {
    documentFor(Info->GetDocumentFile()).ReadFormatData(*Target);
}

QString TGDI_In::GetFormatName(IInfoP_It* Info) {
    return GetFormatNameOf(Info->GetDocumentFile());
}

QString TGDI_In::GetFormatNameOf(const QString& DocFile) {
    QString name;
    documentFor(DocFile).ReadFormatName(name);
    return name;
}

const QStringList* TGDI_In::GetVariableNames(IInfoP_It* Info) {
    return GetVariableNamesOf(Info->GetDocumentFile());
}

const QStringList* TGDI_In::GetVariableNamesOf(const QString& DocFile) {
    // The list is shared with GetLinkedFilesOf: the pointer handed out stays the same, but the
    // next call of either method replaces the contents, so a caller must copy what it wants to
    // keep.
    m_names.clear();
    documentFor(DocFile).ReadDynamicsFieldNames(m_names);
    return &m_names;
}

QString TGDI_In::GetPrinterNameOf(const QString& DocFile) {
    QString name;
    documentFor(DocFile).ReadPrinterName(name);
    return name;
}

const QStringList* TGDI_In::GetLinkedFilesOf(const QString& DocFile) {
    m_names.clear();
    documentFor(DocFile).ReadLinkedFiles(m_names);
    return &m_names;
}

bool TGDI_In::HasAcquireImageOf(const QString& DocFile) {
    return documentFor(DocFile).HasAcquireImage();
}

bool TGDI_In::HasStripeDataOf(const QString& DocFile) {
    return documentFor(DocFile).HasStripeData();
}

} // namespace vantu::automation
