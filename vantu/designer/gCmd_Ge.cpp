#include "vantu/designer/gCmd_Ge.h"

namespace vantu::designer {

TCmd_GE::TCmd_GE(TMDIChild* ChildWindow) : FChildWindow(ChildWindow) {}

TCmd_GE::~TCmd_GE() {
    FBefore.FreeObjects();
    FAfter.FreeObjects();
}

void TCmd_GE::markLockState(const TZMementoList& Records, bool Locked) {
    for (const document::TMemento* r : Records)
        for (document::TMemento* b : FBefore)
            if (r && b && b->ItemIndex == r->ItemIndex)
                b->SetLocked(Locked);
}

void TCmd_GE::MarkLocked(const TZMementoList& Records) {
    markLockState(Records, true);
}

void TCmd_GE::MarkUnlocked(const TZMementoList& Records) {
    markLockState(Records, false);
}

TMergeCmd::TMergeCmd(TCmd_GE* First, TCmd_GE* Second) : TCmd_GE(First->ChildWindow()) {
    FCommands.Add(First);
    FCommands.Add(Second);
}

TMergeCmd::~TMergeCmd() {
    FCommands.FreeObjects();
}

void TMergeCmd::RemoveCommand(TCmd_GE* Cmd) {
    if (FCommands.Remove(Cmd) >= 0)
        delete Cmd;
}

void TMergeCmd::Undo() {
    for (int32_t i = FCommands.Count() - 1; i >= 0; --i)
        FCommands.GetItem(i)->Undo();
}

void TMergeCmd::Redo() {
    for (int32_t i = 0; i < FCommands.Count(); ++i)
        FCommands.GetItem(i)->Redo();
}

void TMergeCmd::MarkLocked(const TZMementoList& Records) {
    for (TCmd_GE* c : FCommands)
        c->MarkLocked(Records);
}

void TMergeCmd::MarkUnlocked(const TZMementoList& Records) {
    for (TCmd_GE* c : FCommands)
        c->MarkUnlocked(Records);
}

} // namespace vantu::designer
