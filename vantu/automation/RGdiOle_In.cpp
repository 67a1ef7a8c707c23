/*
 * Keeps a list of open documents and sends the drawing calls to the selected one. OpenDocument
 * builds an element, which loads its file, glyph data and variable names and makes a print view;
 * SelectDocument makes it current by name. StartPrint, PrintPage for the sheets and EndPrint then
 * run on it, and the view outlives EndPrint for the next print. The lists m_elements and m_names
 * run in parallel, and m_current is an index into both or -1.
 */
#include "vantu/automation/RGdiOle_In.h"

#include "common/DynamicIntFactory.h"
#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "platform/error/EVantuError.h"
#include "printengine/IInfoP_It.h"
#include "printengine/IPrinter_It.h"
#include "vantu/automation/RDocumentPrint.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gGdiFactory.h"
#include "vantu/designer/gPrintView_Ge.h"
#include "vantu/designer/gTPrintView.h"

#include <QPoint>

namespace vantu::automation {

using designer::TGdiFactory;

TGdiDocElement::TGdiDocElement(IInfoP_It* Info) : m_info(Info) {
    m_resolutionX = Info->GetResolutionX();
    m_resolutionY = Info->GetResolutionY();
    m_document = TGdiFactory().CreateDocumentForFile(Info->GetDocumentFile());
    loadGlyphs();
    m_document->CollectDynamicsFieldNames(m_variableNames);
    updateView();
}

void TGdiDocElement::loadGlyphs() {
    // The view must already be gone, since its glyphs are built from the data released here.
    m_glyphs.reset();
    if (!m_document->LoadFromFile())
        throw EVantuError(
            "EGDI", ("The document " + m_document->FileName() + " cannot be read.").toStdString());
    m_glyphs = TGdiFactory().CreateGlyphDataList();
    m_document->GetAllGlyphData(*m_glyphs);
    m_glyphsRescaled = false;
}

// The view's glyphs are built from the document's glyph data: the view goes first.
TGdiDocElement::~TGdiDocElement() {
    m_view.reset();
    m_glyphs.reset();
    m_document.reset();
}

// Decides between keeping the view and making a new one. Take a view made for dots (200, 200) and
// a printer of the same kind with (300, 300): it is replaced when the label's own dots are known
// or when the glyph data were rescaled for it, and kept otherwise. Another kind of printer always
// gets a new view.
void TGdiDocElement::updateView() {
    TPrinterVar* holder = m_info->GetPrinterVar();
    if (!holder || !holder->PrinterIntf)
        throw EVantuError("EGDI", "The job has no printer.");
    const int32_t mode = holder->PrinterIntf->CanPrint() ? 1 : 0;
    const QPoint dots = designer::PrinterDotsOf(*holder);
    // Only a TTPrintView has the first-pass flag; for another view the cast gives null and nothing
    // needs resetting.
    const auto keepView = [this] {
        if (auto* driverView = dynamic_cast<designer::TTPrintView*>(m_view.get()))
            driverView->FFirstPass = true;
    };
    const bool sameKind = m_view && mode == m_viewMode;
    if (sameKind && dots == m_viewDots) {
        keepView();
        return;
    }
    // Found only for a printer of other dots, since finding another printer's loads it: on the
    // printer it was saved with, a label takes its dots as they stand.
    const std::optional<QPoint> labelDots = designer::LabelDotsOf(*m_document, holder);
    if (sameKind && !labelDots && !m_glyphsRescaled) {
        keepView();
        return;
    }
    // From here to the end the element has no view. If a step below throws, the next call finds
    // none to keep and builds from the start.
    m_view.reset();
    m_viewMode = -1;
    if (m_glyphsRescaled)
        loadGlyphs();
    auto view = TGdiFactory().CreatePrintView(m_info.get(), mode);
    if (!view)
        throw EVantuError("EGDI", "The job's printer has no print view.");
    view->FLabelDots = labelDots;
    view->SetGraphicObjectList(*m_glyphs);
    // Set before ApplyLabelFormat, which can throw: the next attempt then still reads the glyph
    // data from the file again.
    m_glyphsRescaled = designer::TakesPrinterDots(labelDots, dots);
    ApplyLabelFormat(*m_document, *view, m_info.get(), true);
    m_view = std::move(view);
    m_viewMode = mode;
    m_viewDots = dots;
}

QString TGdiDocElement::GetFormatName() {
    return m_document->FormatData().FormatName;
}

QString TGdiDocElement::GetDocumentName() {
    return m_document->FileName();
}

QString TGdiDocElement::GetPrinterName() {
    return m_document->PrinterName();
}

void TGdiDocElement::StartPrint() {
    // Prepare is left to the first PrintPage, which fetches the job's work storage; the flag keeps
    // later pages from preparing again.
    m_reopenWork = true;
    updateView();
}

void TGdiDocElement::PrintPage(TPrinterVar* PrinterVar) {
    if (!PrinterVar)
        throw EVantuError("EGDI", "No printer to draw on.");
    // Read again for each page, so a resolution the job changes between pages takes effect.
    m_resolutionX = m_info->GetResolutionX();
    m_resolutionY = m_info->GetResolutionY();
    m_view->SetResolution(QPoint(m_resolutionX, m_resolutionY));
    const ComPtr<IInterface> work = m_info->GetWorkStorage();
    if (m_reopenWork) {
        m_view->Prepare(work.get());
        m_reopenWork = false;
        m_workOpen = true;
    }
    m_view->ReadOffsets(work.get());
    m_view->PrintPage(work.get(), *PrinterVar);
}

void TGdiDocElement::EndPrint() {
    // A print that ended before its first page never reached Prepare and has nothing to release.
    if (m_workOpen)
        m_view->ReleasePrintData();
    m_workOpen = false;
    m_reopenWork = false;
}

bool TGdiDocElement::CheckNativeObjects(IInfoP_It* Info) {
    return CheckNativeCounters(*m_document, Info, true);
}

void TGdiDocElement::LoadFormatData(TFormatData* Target) {
    m_document->ReadFormatData(*Target);
}

TGdiOle_In::TGdiOle_In() {
    GetChronicleIntf(m_chronicle);
}

TGdiOle_In::~TGdiOle_In() {
    m_elements.clear();
    if (m_chronicle)
        ReleaseChronicleIntf(m_chronicle);
}

// The reference holds only until that document is closed. The null element is made at first need
// and then reused.
TGdiDocElementGe& TGdiOle_In::Current() {
    if (m_current >= 0 && m_current < int32_t(m_elements.size()))
        return *m_elements[size_t(m_current)];
    if (!m_nullElement)
        m_nullElement = std::make_unique<TGdiDocElementGe>();
    return *m_nullElement;
}

// Case is ignored, so "Label" and "LABEL" are one document. Names are unique in the list because
// OpenDocument refuses one already there.
int32_t TGdiOle_In::indexOf(const QString& Name) const {
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(Name, Qt::CaseInsensitive) == 0)
            return int32_t(i);
    return -1;
}

// False means either already open or not readable; only the second is logged. Opening does not
// select the document.
bool TGdiOle_In::OpenDocument(IInfoP_It* Info) {
    const QString name = Info->GetDocumentFile();
    if (indexOf(name) >= 0)
        return false;
    std::unique_ptr<TGdiDocElement> element;
    try {
        element = std::make_unique<TGdiDocElement>(Info);
    } catch (const std::exception& E) {
        LogError(QStringLiteral("RGdiOle_In"), QStringLiteral("TGdiOle_In"),
                 QStringLiteral("OpenDocument"), name, &E, Continuable);
        return false;
    }
    // Both lists grow only once the element exists, so a failed opening leaves them in step.
    m_elements.push_back(std::move(element));
    m_names << name;
    return true;
}

bool TGdiOle_In::CloseDocument(const QString& Name) {
    const int32_t at = indexOf(Name);
    if (at < 0)
        return false;
    m_elements.erase(m_elements.begin() + at);
    m_names.removeAt(at);
    // Keeps the selection on the same document. With m_current 2, closing index 0 makes it 1,
    // closing index 2 makes it -1, and closing index 3 leaves it alone.
    if (at == m_current)
        m_current = -1;
    else if (at < m_current)
        --m_current;
    return true;
}

int32_t TGdiOle_In::SelectDocument(const QString& Name) {
    // An unknown name clears the selection, and the drawing calls then reach the null element.
    m_current = indexOf(Name);
    return m_current;
}

int32_t TGdiOle_In::CloseAllDocuments() {
    m_names.clear();
    m_elements.clear();
    m_current = -1;
    return 0;
}

} // namespace vantu::automation
