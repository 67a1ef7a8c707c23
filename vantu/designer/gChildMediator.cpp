/*
 * Routes one window's input to the mouse and keyboard commands it owns, and runs the commands that
 * menus ask for. SetMouseCommand picks the mouse command from the kind given and the keyboard
 * command mostly from StateKind, so the state kind has to be set first. Document commands that get
 * recorded first end the running keyboard command or its typing entry, which keeps the undo list
 * in the order the changes were made. When the selection may have changed, afterSelectionChange
 * derives the state kind from the view's count, puts the commands back at rest and has SyncState
 * replace the window's state object.
 */
#include "vantu/designer/gChildMediator.h"

#include "vantu/designer/gChildEvents.h"
#include "vantu/designer/gChildState.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDirectCmd.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gKeyboardCmd.h"
#include "vantu/designer/gMouseCmd.h"
#include "vantu/designer/gPopupFactory.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designer/gShiftState.h"
#include "vantu/designer/gVisualModeMg.h"

#include <QHash>

namespace vantu::designer {

TChildMediator::TChildMediator(TMDIChild* AChild) : Child(AChild) {
    // A virtual call made during construction reaches this class's own version, not an override;
    // the same holds for the SetState in the destructor.
    SetState(skNone);
    SetMouseCommand(mcDefault);
    // The factory takes over the old state object and hands back the one to use.
    Child->State = TStateFactory::GetState(skNone, Child, this, std::move(Child->State));
    // The window's first activation comes before its document is opened or named.
    SkipActivation = true;
}

TChildMediator::~TChildMediator() {
    // The commands are dropped here without EndKeyboardCommand, so pending typing is not committed
    // to the undo list at this point.
    BarcodeEditCommand.reset();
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

// Notice 272 goes out for the three kinds that have an object selected or in edit, 0 for the rest.
// The state object itself changes only with SyncState.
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
    // The view decides what is selected and the document follows: its old selection is cleared
    // before the view's list is put in, so nothing stays selected from before.
    TZList<TGlyphData_Ge> Selected;
    View->AppendSelectionData(Selected);
    Child->Document->ClearSelection();
    Child->Document->SelectList(Selected);
    const int32_t Count = View->GetSelectionCount();
    // A count of 0 gives skNone, 1 gives skSelected, and 3, say, gives skMultiSelected. Only the
    // kind is set; the state object waits for SyncState.
    SetState(Count == 0 ? skNone : (Count == 1 ? skSelected : skMultiSelected));
    return StateKind;
}

void TChildMediator::SetMouseCommand(uint8_t Kind) {
    MouseCommandKind = Kind;
    // The kinds from mcTextEdit to mcDragTextCopy work on the text in edit, so its display, with
    // what is selected in it, is left alone for them.
    if (Kind < mcTextEdit || Kind > mcDragTextCopy)
        if (Child->View)
            Child->View->ResetTextDisplays();
    // This is the default by state; some cases below choose another mode. Either call may end the
    // running keyboard command and so add an undo entry.
    SetKeyboardMode(StateKind == skSelected || StateKind == skMultiSelected ? 1 : 0);
    // Kinds above mcPreEditBarcode have no command class here: the kind and the keyboard mode
    // change, but the previous mouse command stays.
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
    case mcRotate:
        MouseCommand = std::make_unique<TRotateCmd>(Child);
        break;
    case mcSelText:
        SetKeyboardMode(0);
        MouseCommand = std::make_unique<TSelTextCmd>(Child);
        break;
    case mcDragText:
    case mcDragTextCopy:
        SetKeyboardMode(0);
        // The flag is true for mcDragText and false for mcDragTextCopy, which share the one
        // command class.
        MouseCommand = std::make_unique<TDragTextCmd>(Child, Kind == mcDragText);
        break;
    case mcCreateGuide:
        // Tool 11 is BtnVGuideLine in SetTool, so the flag tells the vertical guide line from the
        // other.
        MouseCommand = std::make_unique<TCreateGuideCmd>(Child, Tool == 11);
        break;
    case mcMoveGuide:
        MouseCommand = std::make_unique<TMoveGuideCmd>(Child);
        break;
    case mcPreEditBarcode:
        SetKeyboardMode(0);
        BarcodeEditCommand = std::make_unique<TChangeAttributCmd>(Child);
        // Begin runs before the user can change the value; EndBarcodeEdit later applies and
        // records this same command, or drops it when nothing changed.
        BarcodeEditCommand->Begin();
        MouseCommand = std::make_unique<TPreEditBCCmd>(Child);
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

// Modes 1 and 2 replace the command on each call, even one of the same class, and so close its
// undo entry. Other modes leave a TDefaultKeyCmd in place, in which case EndKeyboardCommand is not
// run either.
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
        // A command with something to keep passes to the undo list; otherwise the reset below
        // destroys it.
        if (KeyboardCommand->Commit())
            TCmd_GE::AddToUndoList(std::move(KeyboardCommand));
        KeyboardCommand.reset();
    }
    // Comes after the commit, so the removal of an emptied text is listed later than the typing
    // that emptied it. It must also precede the next two lines, because it reads both UndoRedoDone
    // and EditedTextIndex as the last editing left them.
    deleteVoidText();
    UndoRedoDone = false;
    EditedTextIndex = Child->View ? Child->View->ListManager->TextEditIndex() : -1;
}

void TChildMediator::deleteVoidText() {
    TScreenView* View = Child->View.get();
    // An index of -1 means no text was in edit when the last keyboard command ended. The emptiness
    // test comes last, after IsText has confirmed that the index still names a text.
    if (!View || UndoRedoDone || EditedTextIndex == -1 || EditedTextIndex == HitIndex ||
        View->ListManager->TextEditIndex() == EditedTextIndex || !View->IsText(EditedTextIndex) ||
        !View->IsTextEmpty(EditedTextIndex))
        return;
    auto Cmd = std::make_unique<TDeleteVoidTextCmd>(Child);
    Cmd->Run(EditedTextIndex);
    TCmd_GE::AddToUndoList(std::move(Cmd));
    // The objects behind the removed one move down by one: with text 2 gone, a HitIndex of 5
    // becomes 4. Equal indexes were turned away above.
    if (HitIndex > EditedTextIndex)
        --HitIndex;
    // The removed text may have been the whole selection.
    if (SelectionCount() == 0 && StateKind != skNone)
        SetState(skNone);
}

bool TChildMediator::FinishMouseCommand() {
    const bool Done = MouseCommand && MouseCommand->Finish();
    // The command is gone whatever Finish answered, and MouseCommandKind still holds the old kind,
    // so callers set the next command themselves.
    MouseCommand.reset();
    return Done;
}

void TChildMediator::EndRightButton() {
    if (MouseCommandKind == mcPopMove) {
        // When ShowMenu answers false the command has to stay alive, since PopupItemClick looks
        // for it to carry out the choice. Otherwise the move is cancelled here.
        auto* Move = dynamic_cast<TPopMoveCmd*>(MouseCommand.get());
        // The drag menu's choice ends the move.
        if (Move && !Move->ShowMenu())
            return;
        if (Move)
            Move->Choose(pcCancel);
        MouseCommand.reset();
    } else if (auto* Select = dynamic_cast<TSelTextCmd*>(MouseCommand.get())) {
        // The answer is the next mouse command kind. It is taken before the command that showed
        // the menu is destroyed.
        const uint8_t Next = Select->ShowMenu();
        MouseCommand.reset();
        SetMouseCommand(Next);
        return;
    } else
        FinishMouseCommand();
    SetMouseCommand(mcDefault);
}

void TChildMediator::popup(uint8_t Kind) {
    TPopupFactory& Factory =
        TPopupFactory::ForWindow(Child, [this](uint8_t Code) { PopupItemClick(Code); });
    QMenu* Menu = Kind == 0 ? Factory.BuildGeneralMenu()
                  : Kind == 2
                      ? Factory.BuildTextEditMenu(Child->View->ListManager->EndTextSelection())
                      : Factory.BuildGuideLineMenu();
    // Held by a QPointer, which turns null if the menu is deleted, so IsContextMenuOpen can ask at
    // any time.
    m_contextMenu = Menu;
    // QMenu::popup returns at once; the choice arrives later through the callback to
    // PopupItemClick.
    Menu->popup(Child->mapToGlobal(QPoint(Child->MouseX, Child->MouseY)));
}

bool TChildMediator::IsContextMenuOpen() const {
    return m_contextMenu && m_contextMenu->isVisible();
}

void TChildMediator::keyToText(uint16_t Key) {
    // Fills the window's last-key fields as a Ctrl press that typed no character, then takes the
    // same path as a real key. The text's own keyboard command does the work and the recording.
    Child->LastKey = Key;
    Child->LastShift = ssCtrl;
    Child->KeyIsChar = false;
    KeyEvent();
    Child->update();
}

void TChildMediator::PopupItemClick(uint8_t Code) {
    // The alignment codes of the view, by item.
    static const QHash<uint8_t, uint8_t> Alignments = {
        {pcAlignLeft, 2},          {pcAlignRight, 4},       {pcAlignTop, 5},
        {pcAlignBottom, 7},        {pcAlignCenter, 3},      {pcAlignMiddle, 6},
        {pcAdjustHorizontally, 8}, {pcAdjustVertically, 9}, {pcLayHorizontally, 1},
        {pcLayVertically, 0}};
    static const QHash<uint8_t, uint8_t> Orders = {
        {pcForeground, 0}, {pcBackground, 1}, {pcMoveForward, 2}, {pcMoveBackward, 3}};
    static const QHash<uint8_t, int32_t> Notices = {{pcRulers, 68},      {pcDisplayPrintZone, 69},
                                                    {pcDisplayGrid, 70}, {pcGridSnap, 71},
                                                    {pcLock, 116},       {pcUnlock, 116}};
    if (Alignments.contains(Code)) {
        AlignSelection(Alignments.value(Code));
        return;
    }
    if (Orders.contains(Code)) {
        OrderSelection(Orders.value(Code));
        return;
    }
    // These items change nothing here; the listener of OnNotify acts on them. Lock and unlock send
    // the same 116, so the id alone does not tell them apart.
    if (Notices.contains(Code)) {
        Notify(Notices.value(Code));
        return;
    }
    switch (Code) {
    case pcCut:
        CutSelection();
        Child->update();
        break;
    case pcCopy:
        CopySelection();
        break;
    case pcPaste:
        Paste();
        Child->update();
        break;
    case pcObjectProperties:
        PropertiesDialog();
        break;
    case pcImageProperties:
        PlaceDialog();
        EditImageProperties();
        break;
    case pcBarcodeProperties:
    case pcBarcode2DProperties:
        PlaceDialog();
        EditBarcodeProperties();
        break;
    case pcFont:
        PlaceDialog();
        EditFont();
        break;
    case pcOptions:
        Options();
        break;
    case pcEditText:
        EditText();
        Child->update();
        break;
    case pcExitTextEdition:
        EndEditText();
        Child->update();
        break;
    case pcDeleteLine:
        DeleteGuideLine();
        break;
    case pcSetAsDefault:
        TSetDefaultProperties(Child).Apply();
        break;
    case pcCancel:
    case pcMoveHere:
    case pcCopyHere:
        // The drag menu's items count only while the move EndRightButton left alive is still the
        // current command; the cast gives null for another command or none.
        if (auto* Move = dynamic_cast<TPopMoveCmd*>(MouseCommand.get())) {
            Move->Choose(Code);
            MouseCommand.reset();
            afterSelectionChange();
        }
        break;
    default:
        SetMouseCommand(mcDefault);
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
    // A move in progress takes the ticks, so the animation stands still until it ends.
    if (auto* Move = dynamic_cast<TMoveCmd*>(MouseCommand.get()))
        Move->AutoScrollTick();
    else if (AnimationCommand)
        AnimationCommand->Execute();
}

void TChildMediator::SetAnimation(bool On) {
    // Switching on while already running starts a fresh animation command.
    AnimationCommand.reset();
    if (On)
        AnimationCommand = std::make_unique<TAnimCmd>(Child);
}

void TChildMediator::SetTool(const QString& ButtonName) {
    // The numbers are the values of Tool that SetMouseCommand and IsDragTool test. BtnText, for
    // example, sets Tool to 5 and the view to vtText, while BtnLine sets 2 and vtCreate.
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
    if (Id == 270 && SkipActivation) {
        SkipActivation = false;
        return;
    }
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
    // Kept for deleteVoidText, which spares the text at this index.
    HitIndex = Child->View->HitObject(docX(), docY());
    return HitIndex;
}

bool TChildMediator::IsOnTextArea() {
    // Asks the view directly and leaves HitIndex alone, so this test does not change which text
    // deleteVoidText spares.
    const int32_t Index = Child->View->HitObject(docX(), docY());
    return Index >= 0 && Child->View->ListManager->IsOverText(Index, docX(), docY());
}

bool TChildMediator::IsOnBarcodeData() {
    TScreenView* View = Child->View.get();
    const int32_t Index = View->HitObject(docX(), docY());
    // Barcodes know their data area in window pixels; the view opens the editor of the one hit.
    if (Index < 0 || !View->ListManager->IsOverBarcode(Index, Child->MouseX, Child->MouseY))
        return false;
    View->HoverBarcode = Index;
    return true;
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

bool TChildMediator::TextEditorWantsExit() const {
    return Child->View->TextEditorWantsExit();
}

int32_t TChildMediator::SelectionCount() const {
    return Child->View->GetSelectionCount();
}

bool TChildMediator::IsDragTool() const {
    // Line, rectangle, ellipse, text and the two bitmap tools; the barcodes (6, 7), guide lines
    // (10, 11) and stripe (12) are not among them.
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

bool TChildMediator::toBarcodeEditor(uint16_t Key, uint8_t Shift) {
    // True means the key was used up. The callers then answer False, because no change of the
    // objects was recorded.
    if (!Child->BarcodeEditing)
        return false;
    Child->View->ForwardEditorKey(Key, Shift);
    return true;
}

void TChildMediator::CloseTypingEntry() {
    // The TEditCmd stays current and editing goes on; only its open entry is closed. With another
    // keyboard command there is nothing to do.
    if (auto* Edit = dynamic_cast<TEditCmd*>(KeyboardCommand.get())) {
        Edit->FlushSubCommand();
        Edit->NewCharCommand = true;
    }
}

bool TChildMediator::DeleteSelection() {
    if (toBarcodeEditor(kcDelete, 0))
        return false;
    if (StateKind == skNone || StateKind == skTextEditing) {
        // Typing done so far is closed first, so that undo brings the deleted text back before it
        // touches those characters.
        CloseTypingEntry();
        const bool Done = runRecorded<TDeleteSelTextCmd>(Child);
        Child->update();
        return Done;
    }
    SetKeyboardMode(0);
    const bool Done = runRecorded<TDeleteObjectCmd>(Child);
    afterSelectionChange();
    return Done;
}

bool TChildMediator::CutSelection() {
    if (toBarcodeEditor(kcX, ssCtrl))
        return false;
    if (StateKind == skTextEditing) {
        // The keyboard command records this cut itself, hence the False.
        keyToText(kcX);
        return false;
    }
    if (StateKind != skSelected && StateKind != skMultiSelected)
        return false;
    SetKeyboardMode(0);
    const bool Done = runRecorded<TCutObjectCmd>(Child);
    afterSelectionChange();
    return Done;
}

void TChildMediator::CopySelection() {
    if (toBarcodeEditor(kcC, ssCtrl))
        return;
    if (StateKind == skTextEditing)
        keyToText(kcC);
    else if (StateKind == skSelected || StateKind == skMultiSelected)
        TCopyObjectCmd(Child).Apply();
}

bool TChildMediator::Paste() {
    if (toBarcodeEditor(kcV, ssCtrl))
        return false;
    if (StateKind == skTextEditing) {
        keyToText(kcV);
        return false;
    }
    SetKeyboardMode(0);
    const bool Done = runRecorded<TPasteObjectCmd>(Child);
    afterSelectionChange();
    return Done;
}

void TChildMediator::SelectAll() {
    if (StateKind == skTextEditing) {
        keyToText(kcA);
        return;
    }
    Child->Document->SelectAll();
    // The selection was made in the document, so the view has to be reloaded to show it.
    Child->ReloadView();
    const int32_t Count = Child->Document->GetSelectionCount();
    ChangeState(Count == 0 ? skNone : (Count == 1 ? skSelected : skMultiSelected));
    SyncState();
    // Comes after ChangeState because a StateKind of skSelected or skMultiSelected is what gives
    // the window its selection keys (mode 1).
    SetMouseCommand(mcDefault);
}

bool TChildMediator::SetLocked(bool Lock) {
    SetKeyboardMode(0);
    // One pointer type serves both ways, as TUnLockObjectCmd derives from TLockObjectCmd.
    std::unique_ptr<TLockObjectCmd> Cmd =
        Lock ? std::make_unique<TLockObjectCmd>(Child) : std::make_unique<TUnLockObjectCmd>(Child);
    if (!Cmd->Run())
        return false;
    // A lock state joins the last entry of the undo list, and the entry after it (when undone
    // before) learns the new state.
    TLockObjectCmd* Merged = Cmd.get();
    // Cmd is given away here, so the records are read through Merged, and only after a True
    // answer; this relies on the list keeping the merged command alive.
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
    // Typing or key moves still open go into the undo list first, so undo meets the rotation
    // before them. Alignment and order do the same.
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

// Run after commands that may add, remove or deselect objects, and also when they did nothing. The
// kind is set before SetMouseCommand, which chooses the keyboard command from it.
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
    // The button gets the angle the view holds after the command, not the one asked for.
    if (PressRotationButton)
        PressRotationButton(Child->View->ViewAngle);
}

void TChildMediator::ChangeMode(uint8_t Flags) {
    // A barcode value still in edit is recorded before the mode changes.
    EndBarcodeEdit();
    TChangeModeCmd(Child).Run(Flags);
}

void TChildMediator::Undo() {
    // A changed barcode value becomes an entry here, and is then the first thing the undo takes
    // back.
    EndBarcodeEdit();
    // An emptied text the editing leaves is the undo's to take back, not to remove.
    UndoRedoDone = true;
    SetKeyboardMode(0);
    // Asked only now, because ending the keyboard command may just have added the entry to be
    // undone.
    const bool Done = Child->Document->CanUndo();
    Child->Document->Undo();
    afterUndoRedo(Done);
}

void TChildMediator::Redo() {
    EndBarcodeEdit();
    // As for an undo: the list's entries decide, the emptied text stays.
    UndoRedoDone = true;
    SetKeyboardMode(0);
    // Asked after the open edits are closed, since an entry they add can change what the list
    // offers.
    const bool Done = Child->Document->CanRedo();
    Child->Document->Redo();
    afterUndoRedo(Done);
}

void TChildMediator::afterUndoRedo(bool Done) {
    // Set once more because EndKeyboardCommand clears it, and afterSelectionChange below may end
    // another keyboard command whose emptied text must also stay.
    UndoRedoDone = true;
    // A step taken back or again changes the label, also after it was saved: Save and the
    // question at closing must not take the file for the label on the screen.
    if (Done)
        Child->Document->SetState(Child->Document->GetState() | dsModified);
    // The reload comes first: afterSelectionChange counts the selection in the view, which has to
    // match the document again.
    Child->ReloadView();
    afterSelectionChange();
}

void TChildMediator::DeselectText() {
    Child->View->ResetTextDisplays();
}

void TChildMediator::SelectWord() {
    if (runRecorded<TDblClickSelectAllCmd>(Child))
        Notify(0);
}

void TChildMediator::InsertGlyph(const document::TGlyphData_Ge& Data) {
    SetKeyboardMode(0);
    auto Cmd = std::make_unique<TInsertGlyphCmd>(Child, Data);
    // Unlike the commands sent through runRecorded, this one has no answer to test and is recorded
    // each time.
    Cmd->Apply();
    TCmd_GE::AddToUndoList(std::move(Cmd));
    afterSelectionChange();
}

void TChildMediator::EndBarcodeEdit() {
    if (!BarcodeEditCommand)
        return;
    // Moved out first, so the member is already null and a call that comes back here during the
    // closing returns at once.
    std::unique_ptr<TChangeAttributCmd> Cmd = std::move(BarcodeEditCommand);
    Child->BarcodeEditing = false;
    // True stands for a changed value. Otherwise Cmd is destroyed on return and the undo list
    // stays as it was.
    if (Child->View->EndInlineBarcodeEdit()) {
        Child->Document->SetSelectionModified(true);
        // Begin ran before the editing and Apply runs after it, so the one entry spans the whole
        // change.
        Cmd->Apply();
        TCmd_GE::AddToUndoList(std::move(Cmd));
    }
}

void TChildMediator::EditText() {
    SetState(skTextEditing);
    SyncState();
    SelectWord();
    // Comes last: it switches to the text keys (mode 2), and mcTextEdit is one of the kinds that
    // leave the text display alone, so the selection SelectWord made survives.
    SetMouseCommand(mcTextEdit);
}

void TChildMediator::EndEditText() {
    // With this kind set, mcDefault below installs the selection keys, which commits the pending
    // typing, and resets the text displays.
    SetState(skSelected);
    SyncState();
    SetMouseCommand(mcDefault);
}

void TChildMediator::DeleteGuideLine() {
    Child->View->DeleteSelectedGuideLine();
}

} // namespace vantu::designer
