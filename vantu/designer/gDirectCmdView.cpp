// The window's label format and printer, its answers, and the commands on its view.
#include "vantu/designer/gDirectCmd.h"

#include "common/ProgramState.h"
#include "common/zFormatData.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gScreenListMg.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designer/gVisualModeMg.h"
#include "vantu/document/gKClipBoard.h"
#include "vantu/document/gTextFactory.h"
#include "vantu/objects/gGraphicObjectFactory.h"

#include <QScreen>

#include <algorithm>
#include <cstdlib>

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
    // The same printer may come back with other dots (its setup changed, or it was not there
    // when the window opened): the view and the modules follow them all the same.
    const bool SamePrinter = PrinterName == Document()->PrinterName();
    const QPoint Drawn = view()->GetPrinterResolution();
    if (SamePrinter && Drawn == programState().PrinterResolution)
        return;
    if (!SamePrinter && !Document()->PrinterName().isEmpty()) {
        Document()->SetState(Document()->GetState() | dsModified);
        Apply();
    }
    Document()->SetPrinterName(PrinterName);
    // Barcodes and texts take the printer's own measures, from the dots the view drew them in;
    // the copies the undo lists keep were taken in those dots as well.
    view()->ListManager->NotifyAll(28);
    std::vector<TGlyphData_Ge*> Held;
    Document()->CollectHeldCopies(Held);
    // The barcode edited in place has its state before the editing recorded already.
    if (const TChildMediator* Mediator = ChildWindow()->Mediator.get();
        Mediator && Mediator->BarcodeEditCommand)
        Mediator->BarcodeEditCommand->CollectHeldCopies(Held);
    objects::TakePrinterDots(Held, Drawn, document::GetTextFactory());
    view()->ApplyPrinterResolution();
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

// ---- where a property dialog opens ----

QPoint TComputeDLGPosCmd::PlaceBeside(const document::TRect& Selection, int32_t ScreenWidth,
                                      int32_t ScreenHeight) {
    constexpr int32_t Width = 416, Height = 400, Gap = 20;
    const int32_t W = ScreenWidth;
    const int32_t H = ScreenHeight - 30;
    const int32_t L = Selection.Left, T = Selection.Top, R = Selection.Right, B = Selection.Bottom;
    bool Right = true, Left = true, Below = true, Above = true;
    bool ClipX = false, ClipY = false;
    // How far the least bad place misses the screen.
    int32_t Short = 0;
    if (W < R + Width + Gap) {
        Right = false;
        Short = R - W + Width + Gap;
    }
    if (L - Width - Gap < 0) {
        Left = false;
        if (std::abs(L - Width - Gap) < Short) {
            Short = std::abs(L - Width - Gap);
            ClipX = true;
        }
    }
    if (B + Height + Gap > H) {
        Below = false;
        Short = std::min(Short, B + Height + Gap - H);
    }
    if (T - Height - Gap < 0) {
        Above = false;
        if (std::abs(T - Height - Gap) < Short)
            ClipY = true;
    }
    const int32_t CX = (W - Width) / 2;
    const int32_t CY = (H - Height) / 2 + 15;
    if (Right)
        return {R + Gap, CY};
    if (Below)
        return {CX, B + Gap};
    if (Left)
        return {L - Gap - Width, CY};
    if (Above)
        return {CX, T - Gap - Height};
    return {ClipX ? 0 : W - Width, ClipY ? 0 : H - Height};
}

void TComputeDLGPosCmd::Run(QPoint& Place) const {
    TScreenView* View = view();
    document::TDoubleRect R;
    View->ListManager->GetSelectionBounds(R);
    // A turned view may show the rectangle's corners anywhere: take the box around them.
    const QPoint A = View->DocToWindow({R.Left, R.Top});
    const QPoint C = View->DocToWindow({R.Right, R.Bottom});
    TMDIChild* Child = ChildWindow();
    const QPoint TopLeft =
        Child->mapToGlobal(QPoint(std::min(A.x(), C.x()), std::min(A.y(), C.y())));
    const QPoint BottomRight =
        Child->mapToGlobal(QPoint(std::max(A.x(), C.x()), std::max(A.y(), C.y())));
    const QScreen* Screen = Child->screen();
    const QSize Size = Screen ? Screen->geometry().size() : QSize();
    Place = PlaceBeside({TopLeft.x(), TopLeft.y(), BottomRight.x(), BottomRight.y()}, Size.width(),
                        Size.height());
}

} // namespace vantu::designer
