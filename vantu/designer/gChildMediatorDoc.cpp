// The mediator's attribute, picture, format, printer, query and view commands.
#include "vantu/designer/gChildMediator.h"

#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDirectCmd.h"

namespace vantu::designer {

namespace {

// Turns a command code into a new command for Child. The caller owns the result, and a code
// without a case gives null, which ImageCommand must test before running it.
std::unique_ptr<TImageManipulation> imageCommand(TMDIChild* Child, uint8_t Kind) {
    switch (Kind) {
    case icConvertColor:
        return std::make_unique<TImgConvertColor>(Child);
    case icIncreaseContrast:
        return std::make_unique<TImgIncreaseContrast>(Child);
    case icDecreaseContrast:
        return std::make_unique<TImgDecreaseContrast>(Child);
    case icIncreaseBrightness:
        return std::make_unique<TImgIncreaseBrightness>(Child);
    case icDecreaseBrightness:
        return std::make_unique<TImgDecreaseBrightness>(Child);
    case icTruncate:
        return std::make_unique<TImgTruncate>(Child);
    case icLineThickness:
        return std::make_unique<TImgLineThickness>(Child);
    case icLineColor:
        return std::make_unique<TImgLineColor>(Child);
    case icFillColor:
        return std::make_unique<TImgFillColor>(Child);
    case icCopyTo:
        return std::make_unique<TImgCopyTo>(Child);
    case icRestore:
        return std::make_unique<TImgRestore>(Child);
    default:
        return nullptr;
    }
}

} // namespace

bool TChildMediator::ChangeAttribute() {
    CloseTypingEntry();
    auto Cmd = std::make_unique<TChangeAttributCmd>(Child);
    // When Finish reports false the command is freed on return and leaves no undo entry.
    if (!Cmd->Finish())
        return false;
    TCmd_GE::AddToUndoList(std::move(Cmd));
    return true;
}

// Returns true only when a command ran and went into the undo list. An unknown Kind, a failed run
// and a run without before-records all give false.
bool TChildMediator::ImageCommand(uint8_t Kind) {
    // Happens before the command is chosen, so the keyboard mode is reset even when Kind turns out
    // to be unknown.
    SetKeyboardMode(0);
    std::unique_ptr<TImageManipulation> Cmd = imageCommand(Child, Kind);
    // A command that recorded nothing has nothing to undo.
    if (!Cmd || !Cmd->Run() || Cmd->BeforeRecords().Count() == 0)
        return false;
    // Ownership moves to the undo list here; Cmd is empty afterwards and must not be used again.
    TCmd_GE::AddToUndoList(std::move(Cmd));
    return true;
}

void TChildMediator::ChangeFormat(const TFormatData& Format) {
    // The command is a temporary that ends with this statement. This method puts nothing into the
    // undo list, unlike ChangeAttribute.
    TChangeFormatCmd(Child).Run(Format);
}

void TChildMediator::ChangePrinter(const QString& PrinterName) {
    TChangePrinterCmd(Child).Run(PrinterName);
}

QString TChildMediator::DocumentName() const {
    QString Name;
    // Run hands its answer back through the reference. If it writes nothing, the caller gets the
    // empty string Name started with; the other text getters below work the same way.
    TGetDocNameCmd(Child).Run(Name);
    return Name;
}

QString TChildMediator::FormatName() const {
    QString Name;
    TGetFormatNameCmd(Child).Run(Name);
    return Name;
}

QString TChildMediator::PrinterName() const {
    QString Name;
    TGetPrinterNameCmd(Child).Run(Name);
    return Name;
}

QString TChildMediator::ZoomText() const {
    QString Text;
    TGetZoomValueCmd(Child).Run(Text);
    return Text;
}

int32_t TChildMediator::ViewAngle() const {
    // A fresh command is built for each question, so the mediator keeps no copy of the angle or
    // mode that could go stale.
    return TGetViewInfosCmd(Child).GetAngle();
}

uint8_t TChildMediator::ViewMode() const {
    return TGetViewInfosCmd(Child).GetMode();
}

void TChildMediator::RefreshView() {
    TRefreshViewCmd(Child).Apply();
}

void TChildMediator::ScrollChange() {
    TScrollChange(Child).Apply();
}

void TChildMediator::CopyView() {
    TCopyViewCmd(Child).Apply();
}

void TChildMediator::UpdateViewModeContents() {
    TUpdateViewModeContentsCmd(Child).Apply();
}

void TChildMediator::PlaceDialog() {
    // Fills DialogPlace, which runDialogCmd passes to the dialog commands. It therefore has to run
    // before the command whose dialog should use the new place, as PropertiesDialog does.
    TComputeDLGPosCmd(Child).Run(DialogPlace);
}

void TChildMediator::HideNavigator() {
    THideDlgCmd(Child).Apply();
}

} // namespace vantu::designer
