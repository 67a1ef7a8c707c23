/*
 * Carries out key strokes as commands on the view and document. A command takes the window's last
 * key and shift state, and those that change objects keep records from before and after for undo.
 * In-place editing is a command of its own that hands each stroke to a sub-command: typing
 * collects in one character command already in the undo list, while selection and clipboard keys
 * run once and are closed at once.
 */
#include "vantu/designer/gKeyboardCmd.h"

#include "vantu/designer/gChildEvents.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designer/gShiftState.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gMemento.h"

#include <cmath>

namespace vantu::designer {

using document::designerValues;

TKeyboardCmd::TKeyboardCmd(TMDIChild* Child)
    : TRecordsCmd(Child, Child->Document.get()), Shift(Child->LastShift), Key(Child->LastKey) {}

TScreenView* TKeyboardCmd::view() const {
    return ChildWindow()->View.get();
}

// Works on the four arrow codes as a ring of consecutive numbers. At 90 degrees kcLeft becomes
// kcLeft + 1, and the last code, kcLeft + 3, wraps round to kcLeft. Other keys and other angles
// come back unchanged.
uint16_t RemapArrowKey(uint16_t Key, int32_t ViewAngle) {
    if (Key < kcLeft || Key > kcDown)
        return Key;
    int32_t Turn = 0;
    switch (ViewAngle) {
    case 90:
        Turn = 1;
        break;
    case 180:
        Turn = 2;
        break;
    case 270:
        Turn = 3;
        break;
    default:
        break;
    }
    return static_cast<uint16_t>(kcLeft + (Key - kcLeft + Turn) % 4);
}

// The key is read again because one command can serve many strokes after its construction. In
// mediator state 4 the arrows are not turned.
void TKeyboardCmd::Execute() {
    Key = ChildWindow()->LastKey;
    Shift = ChildWindow()->LastShift;
    if (ChildWindow()->Mediator->StateKind != 4)
        Key = RemapArrowKey(Key, view()->ViewAngle);
}

void TKeyboardCmd::Undo() {
    TRecordsCmd::Undo();
    // Tells TEditCmd to open a new character command instead of typing on into an undone one.
    Undone = true;
}

// Skips the base Execute, so the arrows are not turned and scrolling follows the window. The step
// grows with the zoom: 10 at zoom 1, 15 at 1.5.
void TDefaultKeyCmd::Execute() {
    Key = ChildWindow()->LastKey;
    Shift = ChildWindow()->LastShift;
    const int32_t S = static_cast<int32_t>(std::nearbyint(10 * view()->ViewData.GetZoom()));
    switch (Key) {
    case kcLeft:
        view()->ScrollBy(-S, 0);
        break;
    case kcUp:
        view()->ScrollBy(0, -S);
        break;
    case kcRight:
        view()->ScrollBy(S, 0);
        break;
    case kcDown:
        view()->ScrollBy(0, S);
        break;
    default:
        break;
    }
}

// The records are taken before the first stroke, so all strokes up to Commit are undone together.
TSelectKeyCmd::TSelectKeyCmd(TMDIChild* Child) : TKeyboardCmd(Child) {
    Document()->CreateMementos(BeforeRecords(), document::mkMove);
}

void TSelectKeyCmd::Execute() {
    TKeyboardCmd::Execute();
    if (Key < kcLeft || Key > kcDown)
        return;
    Changed = true;
    const double Step = (Shift & ssCtrl) ? designerValues().FineShift : designerValues().QuickShift;
    // Each stroke is a whole move from begin to commit, so the document is up to date before the
    // next key. Starting at 0, 0 is enough because MoveSelection gets a distance.
    view()->BeginMove(0, 0);
    switch (Key) {
    case kcLeft:
        view()->MoveSelection(-Step, 0);
        break;
    case kcUp:
        view()->MoveSelection(0, -Step);
        break;
    case kcRight:
        view()->MoveSelection(Step, 0);
        break;
    default:
        view()->MoveSelection(0, Step);
        break;
    }
    view()->ListManager->CommitMove();
    view()->EndTracking();
    Document()->SetState(Document()->GetState() | dsModified);
    view()->RefreshStatus();
}

bool TSelectKeyCmd::Commit() {
    if (Changed) {
        // Emptied first, so a further Commit does not keep records of an earlier position.
        AfterRecords().Clear();
        Document()->CreateMementos(AfterRecords(), document::mkMove);
    }
    view()->GrowBounds();
    view()->RedrawAll();
    return Changed;
}

TkbEditCharCmd::TkbEditCharCmd(TMDIChild* Child) : TKeyboardCmd(Child) {
    Document()->CreateMementos(BeforeRecords(), document::mkAttributes);
}

void TkbEditCharCmd::HandleKey(uint16_t AKey) {
    if (!view()->TypeInSelection(AKey, ChildWindow()->KeyIsChar ? 1 : 0))
        return;
    Changed = true;
    // Renewed after each accepted stroke, because the command is already in the undo list while
    // typing goes on and may be undone and redone at any moment.
    AfterRecords().Clear();
    Document()->CreateMementos(AfterRecords(), document::mkAttributes);
    view()->RedrawAll();
}

TkbClipboardCmd::TkbClipboardCmd(TMDIChild* Child) : TKeyboardCmd(Child) {
    Document()->CreateMementos(BeforeRecords(), document::mkAttributes);
}

void TkbClipboardCmd::HandleKey(uint16_t AKey) {
    Changed = view()->ListManager->TextClipboardKey(AKey);
}

bool TkbClipboardCmd::Commit() {
    Document()->CreateMementos(AfterRecords(), document::mkAttributes);
    view()->RedrawAll();
    return Changed;
}

// Commit stays the base's, which returns false, so FlushSubCommand discards this command.
void TkbSelTextCmd::HandleKey(uint16_t AKey) {
    // Ctrl+A, the key of Select All, selects the whole text; the others move an end.
    if (AKey == kcA)
        view()->SelectWholeText();
    else
        view()->MoveTextSelection(AKey);
    view()->RedrawAll();
}

TEditCmd::TEditCmd(TMDIChild* Child) : TKeyboardCmd(Child) {
    view()->BeginTextEditing();
}

TEditCmd::~TEditCmd() {
    FlushSubCommand();
    if (EndEditingOnDestroy && ChildWindow()->View)
        view()->EndTextEditing();
}

// Closes whichever sub-command is open. The character command belongs to the undo list, so an
// unchanged one is dropped through the document and m_chars is only forgotten; m_owned is either
// moved into the list or destroyed here.
void TEditCmd::FlushSubCommand() {
    if (m_chars) {
        if (!m_chars->Commit())
            Document()->DropEditCharCommand();
        m_chars = nullptr;
    }
    if (m_owned) {
        if (m_owned->Commit())
            AddToUndoList(std::move(m_owned));
        m_owned.reset();
    }
}

void TEditCmd::runOnce(std::unique_ptr<TKeyboardCmd> Cmd) {
    // Ends the typing first, so that the new command follows it in the undo list and later
    // characters start a command of their own.
    FlushSubCommand();
    Cmd->HandleKey(Key);
    m_owned = std::move(Cmd);
    FlushSubCommand();
}

void TEditCmd::Execute() {
    TKeyboardCmd::Execute();
    const bool IsChar = ChildWindow()->KeyIsChar;
    // The first Backspace of a run opens a new character command, and the rest of the run joins
    // it. Typing a, b, Backspace, Backspace, c gives two undo steps: a and b, then both Backspaces
    // with c.
    if (Key != kcBack || IsChar)
        BackspaceRun = false;
    else if (!BackspaceRun) {
        BackspaceRun = true;
        NewCharCommand = true;
    }
    if ((Shift & ssShift) && !IsChar &&
        (Key == kcEnd || Key == kcHome || (Key >= kcLeft && Key <= kcDown))) {
        runOnce(std::make_unique<TkbSelTextCmd>(ChildWindow()));
        return;
    }
    const bool Ctrl = (Shift & ssCtrl) && !IsChar;
    if (Ctrl && Key == kcA) {
        runOnce(std::make_unique<TkbSelTextCmd>(ChildWindow()));
        return;
    }
    if (Ctrl && (Key == kcC || Key == kcV || Key == kcX)) {
        runOnce(std::make_unique<TkbClipboardCmd>(ChildWindow()));
        return;
    }
    if (!m_chars || m_chars->Undone || NewCharCommand) {
        FlushSubCommand();
        auto Chars = std::make_unique<TkbEditCharCmd>(ChildWindow());
        // The pointer is taken before the move empties Chars. The undo list owns the command from
        // then on and must keep it alive while m_chars points to it.
        m_chars = Chars.get();
        AddToUndoList(std::move(Chars));
        NewCharCommand = false;
    }
    m_chars->HandleKey(Key);
    if (!(Shift & ssShift) || IsChar) {
        Document()->UpdateModifiedState();
        view()->RefreshStatus();
    }
}

} // namespace vantu::designer
