// The window's label format and printer, its answers, and the commands on its view.
#include "vantu/designer/gDirectCmd.h"

#include "common/zFormatData.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gScreenListMg.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designer/gVisualModeMg.h"
#include "vantu/document/gKClipBoard.h"

namespace vantu::designer {

// ---- format and printer ----

void TChangeFormatCmd::Run(const TFormatData& Format) {
    const bool ShapeChanged =
        !view()->Format ||
        view()->Format->IsChanged(Format.Background, Format.LabWidth, Format.LabHeight,
                                  Format.XRadius * 2.0, Format.YRadius * 2.0);
    if (!ShapeChanged && Document()->FormatData().FormatName == Format.FormatName)
        return;
    if (!Document()->FormatData().FormatName.isEmpty()) {
        Document()->SetState(Document()->GetState() | dsModified);
        Apply();
    }
    Document()->SetFormatData(Format);
    formatToView();
    view()->RedrawAll();
}

void TChangePrinterCmd::Run(const QString& PrinterName) {
    if (PrinterName == Document()->PrinterName())
        return;
    if (!Document()->PrinterName().isEmpty()) {
        Document()->SetState(Document()->GetState() | dsModified);
        Apply();
    }
    Document()->SetPrinterName(PrinterName);
    view()->ApplyPrinterResolution();
    // Barcodes and texts take the printer's own measures.
    view()->ListManager->NotifyAll(28);
    view()->GrowBounds();
    view()->RedrawAll();
}

// ---- queries ----

void TGetDocNameCmd::Run(QString& Name) const {
    Name = Document()->FileName();
}

void TGetPrinterNameCmd::Run(QString& Name) const {
    Name = Document()->PrinterName();
}

void TGetFormatNameCmd::Run(QString& Name) const {
    Name = Document()->FormatData().FormatName;
}

void TGetZoomValueCmd::Run(QString& Text) const {
    Document()->GetZoomRate(Text);
}

int32_t TGetViewInfosCmd::GetAngle() const {
    return view()->ViewAngle;
}

uint8_t TGetViewInfosCmd::GetMode() const {
    return view()->ModeManager->Mode();
}

void TAttachListMngCmd::Run(document::TGlyphSelectionObserver* Observer) {
    Document()->SetObserver(Observer);
}

void TInitDocCmd::Run() {
    Document()->SetZoomRate(QStringLiteral("Full Page"));
}

// ---- the view ----

void TRefreshViewCmd::Apply() {
    view()->RedrawAll();
}

void TScrollChange::Apply() {
    view()->ScrollChanged();
}

void TCopyViewCmd::Apply() {
    if (document::TKCLipboard* Clipboard = document::DesignerClipboard())
        Clipboard->SourceDocument = Document()->FileName();
    view()->CopyViewToClipboard();
}

bool TChangeModeCmd::Run(uint8_t Flags) {
    view()->ModeManager->SetMode(Flags, Document()->FileName());
    return false;
}

void TUpdateViewModeContentsCmd::Apply() {
    const uint8_t Mode = view()->ModeManager->Mode();
    TChangeModeCmd(ChildWindow())
        .Run((Mode & vmRecordValues) ? uint8_t(vmRecordValues | vmRefresh)
                                     : uint8_t(Mode | vmRefresh));
}

void THideDlgCmd::Apply() {
    view()->ModeManager->HideNavigator();
}

} // namespace vantu::designer
