#include "vantu/designer/gChildMediator.h"

#include "vantu/designer/gChildState.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDirectCmd.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gKeyboardCmd.h"
#include "vantu/designer/gMouseCmd.h"
#include "vantu/designer/gPopupFactory.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designer/gVisualModeMg.h"

#include <QHash>

namespace vantu::designer {

TChildMediator::TChildMediator(TMDIChild* AChild) : Child(AChild) {
    SetState(skNone);
    SetMouseCommand(mcDefault);
    Child->State = TStateFactory::GetState(skNone, Child, this, std::move(Child->State));
}

TChildMediator::~TChildMediator() {
    AnimationCommand.reset();
    KeyboardCommand.reset();
    MouseCommand.reset();
    SetState(skClosed);
}

double TChildMediator::docX() const {
    return Child->View->WindowToDoc(QPoint(Child->MouseX, Child->MouseY)).X;
}

double TChildMediator::docY() const {
    return Child->View->WindowToDoc(QPoint(Child->MouseX, Child->MouseY)).Y;
}

void TChildMediator::ChangeState(uint8_t Kind) {
    SetState(Kind);
    Notify(Kind == skSelected || Kind == skMultiSelected || Kind == skTextEditing ? 272 : 0);
}

void TChildMediator::SyncState() {
    Child->State = TStateFactory::GetState(StateKind, Child, this, std::move(Child->State));
}

uint8_t TChildMediator::SelectAt(uint8_t Shift) {
    TScreenView* View = Child->View.get();
    if (MouseCommandKind == mcCreate) {
        // The object just made, which the view has selected.
    } else
        View->SelectAt(Shift, docX(), docY());
    TZList<TGlyphData_Ge> Selected;
    View->AppendSelectionData(Selected);
    Child->Document->ClearSelection();
    Child->Document->SelectList(Selected);
    const int32_t Count = View->GetSelectionCount();
    SetState(Count == 0 ? skNone : (Count == 1 ? skSelected : skMultiSelected));
    return StateKind;
}

void TChildMediator::SetMouseCommand(uint8_t Kind) {
    MouseCommandKind = Kind;
    if (Kind < mcTextEdit || Kind > mcDragTextCopy)
        if (Child->View)
            Child->View->ResetTextDisplays();
    SetKeyboardMode(StateKind == skSelected || StateKind == skMultiSelected ? 1 : 0);
    if (Kind > mcPreEditBarcode)
        return;
    MouseCommand.reset();
    switch (Kind) {
    case mcCreate:
        MouseCommand = std::make_unique<TCreateCmd>(Child);
        break;
    case mcResize:
        MouseCommand = std::make_unique<TResizeCmd>(Child);
        break;
    case mcMove:
        MouseCommand = std::make_unique<TMoveCmd>(Child);
        break;
    case mcPopMove:
        MouseCommand = std::make_unique<TPopMoveCmd>(Child);
        break;
    case mcSelLasso:
        MouseCommand = std::make_unique<TSelLassoCmd>(Child);
        break;
    case mcZoomLasso:
        MouseCommand = std::make_unique<TZoomLassoCmd>(Child);
        break;
    case mcTextEdit:
        SetKeyboardMode(2);
        MouseCommand = std::make_unique<TDefaultCmd>(Child);
        break;
    default:
        MouseCommand = std::make_unique<TDefaultCmd>(Child);
        break;
    }
}

void TChildMediator::SetKeyboardMode(uint8_t Mode) {
    if (Mode == 1) {
        EndKeyboardCommand();
        KeyboardCommand = std::make_unique<TSelectKeyCmd>(Child);
    } else if (Mode == 2) {
        EndKeyboardCommand();
        KeyboardCommand = std::make_unique<TEditCmd>(Child);
    } else if (!dynamic_cast<TDefaultKeyCmd*>(KeyboardCommand.get())) {
        EndKeyboardCommand();
        KeyboardCommand = std::make_unique<TDefaultKeyCmd>(Child);
    }
}

void TChildMediator::EndKeyboardCommand() {
    if (KeyboardCommand) {
        if (KeyboardCommand->Commit())
            TCmd_GE::AddToUndoList(std::move(KeyboardCommand));
        KeyboardCommand.reset();
    }
    UndoRedoDone = false;
    EditedTextIndex = Child->View ? Child->View->ListManager->TextEditIndex() : -1;
}

bool TChildMediator::FinishMouseCommand() {
    const bool Done = MouseCommand && MouseCommand->Finish();
    MouseCommand.reset();
    return Done;
}

void TChildMediator::EndRightButton() {
    if (MouseCommandKind == mcPopMove) {
        auto* Move = dynamic_cast<TPopMoveCmd*>(MouseCommand.get());
        // The drag menu's choice ends the move.
        if (Move && !Move->ShowMenu())
            return;
        if (Move)
            Move->Choose(pcCancel);
        MouseCommand.reset();
    } else
        FinishMouseCommand();
    SetMouseCommand(mcDefault);
}

void TChildMediator::PopupItemClick(uint8_t Code) {
    switch (Code) {
    case pcCancel:
    case pcMoveHere:
    case pcCopyHere:
        if (auto* Move = dynamic_cast<TPopMoveCmd*>(MouseCommand.get())) {
            Move->Choose(Code);
            MouseCommand.reset();
            afterSelectionChange();
        }
        break;
    default:
        break;
    }
}

void TChildMediator::MouseMove() {
    if (MouseCommand)
        MouseCommand->MouseMove(Child->MouseX, Child->MouseY);
}

void TChildMediator::KeyEvent() {
    if (KeyboardCommand)
        KeyboardCommand->Execute();
    TScreenView* View = Child->View.get();
    View->Tool = vtSelect;
    View->UpdateCursor(docX(), docY());
}

void TChildMediator::TimerTick() {
    if (auto* Move = dynamic_cast<TMoveCmd*>(MouseCommand.get()))
        Move->AutoScrollTick();
    else if (AnimationCommand)
        AnimationCommand->Execute();
}

void TChildMediator::SetAnimation(bool On) {
    AnimationCommand.reset();
    if (On)
        AnimationCommand = std::make_unique<TAnimCmd>(Child);
}

void TChildMediator::SetTool(const QString& ButtonName) {
    static const QHash<QString, uint8_t> Tools = {
        {QStringLiteral("BtnSelector"), 0},    {QStringLiteral("BtnText"), 5},
        {QStringLiteral("BtnLine"), 2},        {QStringLiteral("BtnRectangle"), 3},
        {QStringLiteral("BtnEllipse"), 4},     {QStringLiteral("BtnCB1d"), 6},
        {QStringLiteral("BtnCB2d"), 7},        {QStringLiteral("BtnBitmap"), 8},
        {QStringLiteral("btnBitmapTwain"), 9}, {QStringLiteral("BtnHGuideLine"), 10},
        {QStringLiteral("BtnVGuideLine"), 11}, {QStringLiteral("BtnStripe"), 12}};
    const auto It = Tools.constFind(ButtonName);
    if (It != Tools.constEnd())
        Tool = It.value();
    Child->View->Tool = It != Tools.constEnd() && It.value() == 0
                            ? vtSelect
                            : (It != Tools.constEnd() && It.value() == 5 ? vtText : vtCreate);
}

void TChildMediator::Notify(int32_t Id) {
    if (OnNotify)
        OnNotify(Id);
}

bool TChildMediator::IsEditingAllowed() const {
    return Child->Document->Properties().AllowModif &&
           (!IsAuthorize || IsAuthorize(rtChangeDocuments));
}

bool TChildMediator::IsOnGrip() {
    return Child->View->HitGrip(docX(), docY()) != 0;
}

int32_t TChildMediator::DetectObject() {
    HitIndex = Child->View->HitObject(docX(), docY());
    return HitIndex;
}

bool TChildMediator::IsOnTextArea() {
    const int32_t Index = Child->View->HitObject(docX(), docY());
    return Index >= 0 && Child->View->ListManager->IsOverText(Index, docX(), docY());
}

bool TChildMediator::IsOnBarcodeData() {
    const int32_t Index = Child->View->HitObject(docX(), docY());
    return Index >= 0 && Child->View->ListManager->IsOverBarcode(Index, docX(), docY());
}

bool TChildMediator::IsInTextSelection() {
    return Child->View->PointInSelectedText(docX(), docY());
}

bool TChildMediator::IsOnGuideLine() {
    return Child->View->HitGuideLine(docX(), docY());
}

bool TChildMediator::IsEditingText() const {
    return Child->View->ListManager->TextEditIndex() >= 0;
}

int32_t TChildMediator::SelectionCount() const {
    return Child->View->GetSelectionCount();
}

bool TChildMediator::IsDragTool() const {
    return Tool == 2 || Tool == 3 || Tool == 4 || Tool == 5 || Tool == 8 || Tool == 9;
}

namespace {

// Runs a recording command: into the undo list when it changed something, freed otherwise.
template <typename TCmd, typename... TArgs> bool runRecorded(TMDIChild* Child, TArgs... Args) {
    auto Cmd = std::make_unique<TCmd>(Child);
    if (!Cmd->Run(Args...))
        return false;
    TCmd_GE::AddToUndoList(std::move(Cmd));
    return true;
}

} // namespace

bool TChildMediator::DeleteSelection() {
    SetKeyboardMode(0);
    const bool Done = runRecorded<TDeleteObjectCmd>(Child);
    afterSelectionChange();
    return Done;
}

bool TChildMediator::CutSelection() {
    SetKeyboardMode(0);
    const bool Done = runRecorded<TCutObjectCmd>(Child);
    afterSelectionChange();
    return Done;
}

void TChildMediator::CopySelection() {
    TCopyObjectCmd(Child).Apply();
}

bool TChildMediator::Paste() {
    SetKeyboardMode(0);
    const bool Done = runRecorded<TPasteObjectCmd>(Child);
    afterSelectionChange();
    return Done;
}

bool TChildMediator::SetLocked(bool Lock) {
    SetKeyboardMode(0);
    std::unique_ptr<TLockObjectCmd> Cmd =
        Lock ? std::make_unique<TLockObjectCmd>(Child) : std::make_unique<TUnLockObjectCmd>(Child);
    if (!Cmd->Run())
        return false;
    // A lock state joins the last entry of the undo list, and the entry after it (when undone
    // before) learns the new state.
    TLockObjectCmd* Merged = Cmd.get();
    if (TCmd_GE::Merge(std::move(Cmd))) {
        if (Lock)
            Child->Document->LockInNextCommand(Merged->BeforeRecords());
        else
            Child->Document->UnlockInNextCommand(Merged->BeforeRecords());
    }
    afterSelectionChange();
    return true;
}

bool TChildMediator::RotateSelection(uint8_t Code) {
    SetKeyboardMode(0);
    return runRecorded<TDirectRotateCmd>(Child, Code);
}

bool TChildMediator::AlignSelection(uint8_t Code) {
    SetKeyboardMode(0);
    return runRecorded<TAlignmentCmd>(Child, Code);
}

bool TChildMediator::OrderSelection(uint8_t Code) {
    SetKeyboardMode(0);
    return runRecorded<TOrderCmd>(Child, Code);
}

void TChildMediator::afterSelectionChange() {
    const int32_t Count = SelectionCount();
    ChangeState(Count == 0 ? skNone : (Count == 1 ? skSelected : skMultiSelected));
    SetMouseCommand(mcDefault);
    SyncState();
}

void TChildMediator::Zoom(uint8_t Mode, int32_t Percent) {
    switch (Mode) {
    case 0:
        TZoomFullPageCmd(Child).Apply();
        break;
    case 1:
        TZoomFullWidthCmd(Child).Apply();
        break;
    case 2:
        TZoomFullHeightCmd(Child).Apply();
        break;
    default:
        TZoomPercentCmd(Child).Run(Percent);
        break;
    }
}

void TChildMediator::RotateView(int32_t Angle) {
    TRotateViewCmd(Child).Run(Angle);
}

void TChildMediator::ChangeMode(uint8_t Flags) {
    TChangeModeCmd(Child).Run(Flags);
}

void TChildMediator::Undo() {
    SetKeyboardMode(0);
    Child->Document->Undo();
    afterUndoRedo();
}

void TChildMediator::Redo() {
    SetKeyboardMode(0);
    Child->Document->Redo();
    afterUndoRedo();
}

void TChildMediator::afterUndoRedo() {
    UndoRedoDone = true;
    Child->ReloadView();
    afterSelectionChange();
}

void TChildMediator::DeselectText() {
    Child->View->ResetTextDisplays();
}

} // namespace vantu::designer
