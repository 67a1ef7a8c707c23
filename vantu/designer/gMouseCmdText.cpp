// The mouse commands of guide lines, the in-place barcode editor, and the selection and
// dragging of characters in the text in edit.
#include "vantu/designer/gChildEvents.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDirectCmd.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gKeyboardCmd.h"
#include "vantu/designer/gMouseCmd.h"
#include "vantu/designer/gPopupFactory.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designer/gShiftState.h"

#include <cmath>

namespace vantu::designer {

// ---- guide lines ----

TCreateGuideCmd::TCreateGuideCmd(TMDIChild* Child, bool Vertical) : TMouseCmd(Child) {
    // The guide exists from the press on, and tracking starts at the same point, so a press
    // without any mouse move still leaves a line there.
    view()->CreateGuideLine(Vertical, StartDocPoint.X, StartDocPoint.Y);
    view()->TrackGuideLines(StartDocPoint.X, StartDocPoint.Y);
}

void TCreateGuideCmd::MouseMove(int32_t X, int32_t Y) {
    TMouseCmd::MouseMove(X, Y);
    const TDoublePoint P = docPoint(X, Y);
    view()->TrackGuideLines(P.X, P.Y);
}

// Tracks once more to the last mouse point so that the line is dropped exactly there, then ends
// the tracking. False keeps the command out of the undo list.
bool TCreateGuideCmd::Finish() {
    const TDoublePoint P = docPoint(CurrentPoint.x(), CurrentPoint.y());
    view()->TrackGuideLines(P.X, P.Y);
    view()->EndGuideLineTracking();
    return false;
}

TMoveGuideCmd::TMoveGuideCmd(TMDIChild* Child) : TMouseCmd(Child) {
    // The hit test marks the guide under the press as the one that moves.
    view()->GuideLineAt(StartDocPoint.X, StartDocPoint.Y);
    // Has to follow the hit test above, which picks the guide that tracking moves.
    view()->TrackGuideLines(StartDocPoint.X, StartDocPoint.Y);
}

void TMoveGuideCmd::MouseMove(int32_t X, int32_t Y) {
    TMouseCmd::MouseMove(X, Y);
    const TDoublePoint P = docPoint(X, Y);
    view()->TrackGuideLines(P.X, P.Y);
    view()->UpdateStatus(P.X, P.Y);
}

// The line stays where the last tracking call put it; a press without a move leaves it at the
// press point.
bool TMoveGuideCmd::Finish() {
    view()->EndGuideLineTracking();
    return false;
}

// ---- the in-place barcode editor ----

TPreEditBCCmd::TPreEditBCCmd(TMDIChild* Child) : TMouseCmd(Child) {
    view()->BeginInlineBarcodeEdit();
}

// ---- characters of the text in edit ----

TSelTextCmd::TSelTextCmd(TMDIChild* Child) : TMouseCmd(Child) {
    view()->BeginTextSelection(StartDocPoint.X, StartDocPoint.Y);
}

void TSelTextCmd::MouseMove(int32_t X, int32_t Y) {
    TMouseCmd::MouseMove(X, Y);
    const TDoublePoint P = docPoint(X, Y);
    view()->ExtendTextSelection(P.X, P.Y);
    view()->SetWindowCursor(crVBeam);
}

bool TSelTextCmd::Finish() {
    view()->EndTextSelection();
    return false;
}

// Ends the selection first, because its answer decides whether Cut and Copy are enabled in the
// menu.
uint8_t TSelTextCmd::ShowMenu() {
    const bool Selected = view()->EndTextSelection();
    TChildMediator* Mediator = child()->Mediator.get();
    // popup() returns at once and the click comes later, so the handler holds the mediator and not
    // this command, which may be gone by then.
    QMenu* Menu = TPopupFactory::ForWindow(child(), [Mediator](uint8_t Code) {
                      Mediator->PopupItemClick(Code);
                  }).BuildTextEditMenu(Selected);
    Menu->popup(child()->mapToGlobal(CurrentPoint));
    return mcTextEdit;
}

// Remembers the text under the press, with the point rounded to whole units, so that Finish can
// tell whether the cut emptied it. SourceText is -1 when no object is hit.
TDragTextCmd::TDragTextCmd(TMDIChild* Child, bool Move) : TMouseCmd(Child), MoveText(Move) {
    view()->Tool = Move ? vtDragText : vtDragTextCopy;
    view()->UpdateCursor(StartDocPoint.X, StartDocPoint.Y);
    SourceText =
        view()->HitObject(std::nearbyint(StartDocPoint.X), std::nearbyint(StartDocPoint.Y));
}

void TDragTextCmd::MouseMove(int32_t X, int32_t Y) {
    TMouseCmd::MouseMove(X, Y);
    const TDoublePoint P = docPoint(X, Y);
    view()->UpdateCursor(P.X, P.Y);
}

// Merge needs the cut to be in the undo list already, so a move may call this only after Finish
// has added it.
void TDragTextCmd::record(std::unique_ptr<TCmd_GE> Drop) const {
    if (MoveText)
        TCmd_GE::Merge(std::move(Drop));
    else
        TCmd_GE::AddToUndoList(std::move(Drop));
}

// Runs in a fixed order: take the characters, remove the source text if the cut emptied it, then
// drop into a text or paste as a new object. The commands it runs are recorded one by one, so it
// returns false on every path.
bool TDragTextCmd::Finish() {
    TMDIChild* Child = child();
    TScreenView* View = view();
    const TDoublePoint P = docPoint(Child->MouseX, Child->MouseY);
    View->Tool = vtSelect;
    View->UpdateCursor(P.X, P.Y);
    // Dropped onto its own characters: nothing to do.
    if (View->PointInSelectedText(P.X, P.Y))
        return false;

    auto Take = std::make_unique<TkbClipboardCmd>(Child);
    Take->HandleKey(MoveText ? kcX : kcC);
    // Taken matters for a move alone: without a cut there is nothing to drop. A copy goes on
    // whatever Commit answers.
    const bool Taken = Take->Commit();
    if (MoveText) {
        if (!Taken)
            return false;
        // The cut opens the undo entry here; the removal of the emptied text and the drop are
        // merged into it afterwards.
        TCmd_GE::AddToUndoList(std::move(Take));
        if (SourceText != -1 && View->IsText(SourceText) && View->IsTextEmpty(SourceText)) {
            // Editing ends before the text being edited is deleted.
            View->EndTextEditing();
            auto Void = std::make_unique<TDeleteVoidTextCmd>(Child);
            Void->Run(SourceText);
            TCmd_GE::Merge(std::move(Void));
        }
    }

    // Looked up only after an emptied source text has been removed, so that Target is an index
    // into the layer as it now stands.
    const int32_t Target = View->HitObject(P.X, P.Y);
    if (Target != -1 && View->IsText(Target)) {
        View->EndTextEditing();
        // Run is given just the point; the receiving text is made the only selected object
        // beforehand. An answer of -1 means nothing was dropped and nothing is recorded.
        Document()->ClearSelection();
        Document()->SelectIndex(Target);
        auto Drop = std::make_unique<TDropInObjectCmd>(Child);
        if (Drop->Run(P.X, P.Y) != -1)
            record(std::move(Drop));
    } else {
        View->EndTextEditing();
        auto Paste = std::make_unique<TPasteObjectCmd>(Child);
        if (!Paste->RunAt(P, false)) {
            View->ResetTextDisplays();
            return false;
        }
        record(std::move(Paste));
    }
    Child->Mediator->Notify(0);
    View->ResetTextDisplays();
    return false;
}

} // namespace vantu::designer
