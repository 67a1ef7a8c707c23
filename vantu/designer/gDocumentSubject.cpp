/*
 * Copies the window's six display values from its mediator into the subject, then notifies;
 * without a mediator the old values stay and observers are still told.
 */
#include "vantu/designer/gDocumentSubject.h"

namespace vantu::designer {

void TDocumentSubject::Changed() {
    if (auto* queries = static_cast<TDocumentQueries*>(Mediator())) {
        DocumentName = queries->GetDocumentName();
        FormatName = queries->GetFormatName();
        ZoomText = queries->GetZoomText();
        PrinterName = queries->GetPrinterName();
        ViewAngle = queries->GetViewAngle();
        ViewMode = queries->GetViewMode();
    }
    Notify();
}

} // namespace vantu::designer
