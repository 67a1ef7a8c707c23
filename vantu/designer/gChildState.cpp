/*
 * Turns mouse and key events of a designer window into mouse commands and selection changes. A
 * press is classified by what lies under the mouse, the selection is updated, and the matching
 * Start method sets a command on the mediator. The release goes through EndCommand, which finishes
 * that command and chooses the next state. The base class holds the common road, and the derived
 * states replace single steps such as classifying, selecting or ending. TStateFactory supplies the
 * object for each state, reusing the present one when the kind has not changed.
 */
#include "vantu/designer/gChildState.h"

#include "vantu/designer/gChildEvents.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gMouseCmd.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designer/gShiftState.h"

namespace vantu::designer {

void TChildState::StartCreate() {
    // Must be set before EndCommand, which looks at the mediator's command kind to find its way to
    // EndCreate.
    Mediator->SetMouseCommand(mcCreate);
    // Tools without a drag make their object at the press.
    if (!Mediator->IsDragTool())
        EndCommand();
}

void TChildState::StartGuideCreate() {
    Mediator->SetMouseCommand(mcCreateGuide);
}

void TChildState::StartZoomLasso() {
    Mediator->SetMouseCommand(mcZoomLasso);
}

void TChildState::StartMove() {
    Mediator->SetMouseCommand(mcMove);
}

void TChildState::StartTextSelect() {
    Mediator->SetMouseCommand(mcSelText);
    // Selecting text implies editing it. TEditState overrides this method without the change,
    // since it is that state already.
    Mediator->ChangeState(skTextEditing);
}

void TChildState::StartResize() {
    Mediator->SetMouseCommand(mcResize);
}

void TChildState::StartGuideMove() {
    Mediator->SetMouseCommand(mcMoveGuide);
}

void TChildState::StartPopMove() {
    Mediator->SetMouseCommand(mcPopMove);
}

void TChildState::StartSelectLasso() {
    Mediator->SetMouseCommand(mcSelLasso);
}

void TChildState::StartBarcodeEdit() {
    Mediator->SetMouseCommand(mcPreEditBarcode);
}

// The order of the tests sets the priority: a grip wins over the object beneath it, and a guide
// line counts only where no object is found, which DetectObject reports as a negative index.
uint8_t TChildState::Classify() {
    if (Mediator->IsOnGrip())
        return hcGrip;
    if (Mediator->DetectObject() < 0) {
        if (Mediator->IsOnGuideLine())
            return hcGuideLine;
        // A Shift click that misses all objects gives hcNothing, so the press handler returns and
        // the selection is kept.
        return (LastShift & ssShift) ? hcNothing : hcEmpty;
    }
    if (Mediator->IsOnTextArea())
        return Mediator->IsInTextSelection() ? hcSelectedText : hcTextArea;
    if (Mediator->IsOnBarcodeData())
        return hcBarcodeData;
    return hcObject;
}

// With nothing selected there are no grips or selected text to test for, and Shift makes no
// difference on an empty place.
uint8_t TDefaultState::Classify() {
    if (Mediator->DetectObject() < 0)
        return Mediator->IsOnGuideLine() ? hcGuideLine : hcEmpty;
    if (Mediator->IsOnTextArea())
        return hcTextArea;
    if (Mediator->IsOnBarcodeData())
        return hcBarcodeData;
    return hcObject;
}

void TChildState::selectAt(uint8_t Shift) {
    // The mediator's answer is used directly as the next state, unless a click without Shift hits
    // text: that leads to editing.
    uint8_t Kind = Mediator->SelectAt(Shift);
    if (Mediator->IsOnTextArea() && !(Shift & ssShift))
        Kind = skTextEditing;
    Mediator->ChangeState(Kind);
}

void TChildState::SelectAt(uint8_t Shift) {
    selectAt(Shift);
}

// View and document each keep a selection, so both are cleared before the state changes.
// TDefaultState overrides this with an empty body.
void TChildState::DeselectAll() {
    Child->View->DeselectAll();
    Child->Document->DeselectAll();
    Mediator->ChangeState(skNone);
}

void TChildState::EndMouseCommand() {
    Mediator->FinishMouseCommand();
    Mediator->SetMouseCommand(mcDefault);
}

void TChildState::endFromSelectionCount() {
    // Finished first, because a selection lasso may change the count read next.
    Mediator->FinishMouseCommand();
    const int32_t Count = Mediator->SelectionCount();
    // 1 object gives skSelected, 2 to 1000 give skMultiSelected; 0 or 1001 give skNone.
    Mediator->ChangeState(Count == 1 ? skSelected
                                     : (Count >= 2 && Count <= 1000 ? skMultiSelected : skNone));
    Mediator->SetMouseCommand(mcDefault);
}

void TChildState::Refresh() {
    Child->update();
}

void TChildState::LeftMouseDown(uint8_t Shift) {
    // Stored before Classify runs, which reads it for clicks on an empty place.
    LastShift = Shift;
    // With a drawing tool active the press never reaches the selection. Tools 1, 10 and 11 work
    // even when editing is not allowed; the others need that permission.
    if (Mediator->Tool != 0) {
        if (Mediator->Tool == 1)
            StartZoomLasso();
        else if (Mediator->Tool == 10 || Mediator->Tool == 11)
            StartGuideCreate();
        else if (Mediator->IsEditingAllowed())
            StartCreate();
        return;
    }
    // When editing is not allowed, hcNothing stands in for the real class and the press has no
    // effect.
    const uint8_t Class = Mediator->IsEditingAllowed() ? Classify() : uint8_t(hcNothing);
    switch (Class) {
    case hcNothing:
        return;
    case hcEmpty:
        DeselectAll();
        StartSelectLasso();
        Refresh();
        return;
    case hcGrip:
        StartResize();
        return;
    case hcGuideLine:
        StartGuideMove();
        return;
    case hcBarcodeData:
        SelectAt(Shift);
        StartBarcodeEdit();
        Refresh();
        return;
    default:
        break;
    }
    // Objects, text areas and selected text arrive here. Selecting comes before the drag starts,
    // so the drag acts on what was just pressed, while Class still tells what was there before.
    SelectAt(Shift);
    Refresh();
    if (Class == hcObject)
        StartMove();
    else if (Class == hcTextArea)
        (Shift & ssShift) ? StartMove() : StartTextSelect();
    else if (Class == hcSelectedText) {
        // Dragging selected text copies it with Ctrl and moves it without; Shift without Ctrl
        // starts no drag.
        if (Shift & ssCtrl)
            ChooseTextDrag(false);
        else if (!(Shift & ssShift))
            ChooseTextDrag(true);
    }
}

void TChildState::LeftMouseUp() {
    if (!Mediator->IsEditingAllowed())
        return;
    EndCommand();
    Refresh();
}

// The key is not passed on as an argument: the window has put it into LastKey and KeyIsChar before
// calling the state.
void TChildState::KeyEvent(uint8_t, uint16_t, uint8_t) {
    if (Mediator->IsEditingAllowed())
        Mediator->KeyEvent();
}

void TChildState::RightMouseDown(uint8_t Shift) {
    if (!Mediator->IsEditingAllowed())
        return;
    // An empty place, selected text and a guide line open their menu at the press. The other
    // classes are selected first, and an object or a text area also starts a command that the
    // release ends.
    const uint8_t Class = Classify();
    switch (Class) {
    case hcNothing:
        return;
    case hcEmpty:
        Mediator->PopupEmptyArea();
        return;
    case hcSelectedText:
        Mediator->PopupTextSelection();
        return;
    case hcGuideLine:
        Mediator->PopupGuideLine();
        return;
    default:
        break;
    }
    SelectAt(Shift);
    Refresh();
    if (Class == hcObject)
        StartPopMove();
    else if (Class == hcTextArea)
        StartTextSelect();
}

void TChildState::RightMouseUp() {
    if (!Mediator->IsEditingAllowed())
        return;
    Mediator->EndRightButton();
    Refresh();
}

void TChildState::MouseMove() {
    Mediator->MouseMove();
}

// Creating an object or a guide has its own ending. The other commands go to the virtual
// EndMouseCommand, where each state decides what follows.
void TChildState::EndCommand() {
    switch (Mediator->MouseCommandKind) {
    case mcCreate:
        EndCreate();
        break;
    case mcCreateGuide:
        EndGuideCreate();
        break;
    default:
        EndMouseCommand();
        break;
    }
}

void TChildState::EndCreate() {
    // These values stay in force when the creation fails: no selection and the default command.
    uint8_t State = skNone, Kind = mcDefault;
    if (Mediator->FinishMouseCommand()) {
        // The new object is selected as by a click without shift keys. If it is a text, editing
        // starts at once; otherwise it is simply selected.
        Mediator->SelectAt(0);
        if (Mediator->IsEditingText())
            State = skTextEditing, Kind = mcTextEdit;
        else
            State = skSelected;
    }
    Mediator->ChangeState(State);
    Mediator->SetMouseCommand(Kind);
}

void TChildState::EndGuideCreate() {
    // Sent while the guide command is still active, before it is finished.
    Mediator->Notify(272);
    Mediator->FinishMouseCommand();
    Mediator->SetMouseCommand(mcDefault);
}

void TChildState::ChooseTextDrag(bool Move) {
    Mediator->SetMouseCommand(Move ? mcDragText : mcDragTextCopy);
}

// ---- one or several objects selected ----

void TChildState::keyDeselecting(uint8_t Kind, uint16_t Key, uint8_t Shift) {
    // Esc is looked for among the typed characters (kind 1), which is why the window lets
    // character 27 through.
    if (Kind == 1 && Key == kcEscape) {
        Mediator->ChangeState(skNone);
        // Named with its class to run the base version directly, without virtual dispatch.
        TChildState::DeselectAll();
    } else
        TChildState::KeyEvent(Kind, Key, Shift);
    Mediator->SetMouseCommand(mcDefault);
}

void TMultiSelState::SelectAt(uint8_t Shift) {
    // A plain click on text drops the whole group and edits just that text. Other clicks let the
    // mediator decide which state fits the changed selection.
    if (Mediator->IsOnTextArea() && !(Shift & ssShift)) {
        TChildState::DeselectAll();
        Mediator->SelectAt(Shift);
        Mediator->ChangeState(skTextEditing);
        return;
    }
    Mediator->ChangeState(Mediator->SelectAt(Shift));
}

// ---- a text edited in place ----

TEditState::TEditState(TMDIChild* Child, TChildMediator* Mediator) : TChildState(Child, Mediator) {
    Child->update();
    Child->setCursor(Qt::ArrowCursor);
}

void TEditState::StartTextSelect() {
    Mediator->SetMouseCommand(mcSelText);
}

void TEditState::SelectAt(uint8_t Shift) {
    selectAt(Shift);
    // The click stayed in the edited object but missed its text, so the marked text is released
    // and editing goes on.
    if (Mediator->IsEditingText() && !Mediator->IsOnTextArea())
        Mediator->DeselectText();
}

void TEditState::EndMouseCommand() {
    // Read before finishing, since the choice below depends on the command that was active. A
    // resize leaves the editing with the object selected; a text selection goes back to
    // mcTextEdit; ending mcTextEdit itself leaves the editing and the selection.
    const uint8_t Ended = Mediator->MouseCommandKind;
    Mediator->FinishMouseCommand();
    if (Ended == mcResize) {
        Mediator->ChangeState(skSelected);
        Mediator->SetMouseCommand(mcDefault);
    } else if (Ended != mcTextEdit)
        Mediator->SetMouseCommand(mcTextEdit);
    else {
        Mediator->ChangeState(skNone);
        Mediator->SetMouseCommand(mcDefault);
    }
}

void TEditState::LeftMouseDown(uint8_t Shift) {
    if (!DoubleClickSeen)
        TChildState::LeftMouseDown(Shift);
}

void TEditState::LeftMouseUp() {
    // Qt sends one more release after a double click. Passed on, it would end mcTextEdit and close
    // the editing just after the word was selected, so it is swallowed and the flag cleared.
    if (DoubleClickSeen) {
        DoubleClickSeen = false;
        return;
    }
    TChildState::LeftMouseUp();
}

void TEditState::DoubleClick() {
    DoubleClickSeen = true;
    Mediator->SelectWord();
}

void TEditState::KeyEvent(uint8_t Kind, uint16_t Key, uint8_t Shift) {
    // Esc leaves the editing, and so does any key once the text can take no more (it was
    // bound to a variable or shows a view mode's placeholder meanwhile).
    if (Mediator->TextEditorWantsExit() || (Kind == 1 && Key == kcEscape)) {
        // The object stays selected, so a second Esc then deselects it through keyDeselecting.
        Mediator->ChangeState(skSelected);
        Mediator->SetMouseCommand(mcDefault);
        return;
    }
    TChildState::KeyEvent(Kind, Key, Shift);
}

// ---- factory ----

std::unique_ptr<TChildState> TStateFactory::GetState(uint8_t Kind, TMDIChild* Child,
                                                     TChildMediator* Mediator,
                                                     std::unique_ptr<TChildState> Current) {
    // Keeping the object also keeps its fields, such as LastShift and DoubleClickSeen.
    if (Current && Current->Kind() == Kind)
        return Current;
    switch (Kind) {
    case skNone:
        return std::make_unique<TDefaultState>(Child, Mediator);
    case skSelected:
        return std::make_unique<TSelectedState>(Child, Mediator);
    case skMultiSelected:
        return std::make_unique<TMultiSelState>(Child, Mediator);
    case skTextEditing:
        return std::make_unique<TEditState>(Child, Mediator);
    default:
        // An unknown kind without a current state gives null.
        return Current;
    }
}

} // namespace vantu::designer
