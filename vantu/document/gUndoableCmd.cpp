/*
 * Carries undo, redo, lock marks and the gathering of held copies through undo entries. A plain
 * command works on its own records, while a merged one passes each call to its members, so nested
 * merges are reached too.
 */
#include "vantu/document/gUndoableCmd.h"

#include "vantu/document/gMemento.h"

namespace vantu::document {

// Only before records change; null entries in either list are skipped.
void TUndoableCmd::markLockState(const TZMementoList& Records, bool Locked) {
    for (const TMemento* r : Records)
        for (TMemento* b : m_before)
            if (r && b && b->ItemIndex == r->ItemIndex)
                b->SetLocked(Locked);
}

// Records without a copy add nothing, so the result gains no null pointers.
void TUndoableCmd::CollectHeldCopies(std::vector<TGlyphData_Ge*>& Copies) const {
    for (const TZMementoList* Records : {&m_before, &m_after})
        for (const TMemento* r : *Records)
            if (TGlyphData_Ge* Copy = r ? r->HeldCopy() : nullptr)
                Copies.push_back(Copy);
}

void TUndoableCmd::MarkLocked(const TZMementoList& Records) {
    markLockState(Records, true);
}

void TUndoableCmd::MarkUnlocked(const TZMementoList& Records) {
    markLockState(Records, false);
}

TMergeCmd::TMergeCmd(std::unique_ptr<TUndoableCmd> First, std::unique_ptr<TUndoableCmd> Second) {
    m_commands.Add(std::move(First));
    m_commands.Add(std::move(Second));
}

// Last member first: A, B, C are undone as C, B, A, so each finds the state it left behind.
void TMergeCmd::Undo() {
    for (int32_t i = m_commands.Count() - 1; i >= 0; --i)
        m_commands.GetItem(i)->Undo();
}

void TMergeCmd::Redo() {
    for (TUndoableCmd* c : m_commands)
        c->Redo();
}

void TMergeCmd::MarkLocked(const TZMementoList& Records) {
    for (TUndoableCmd* c : m_commands)
        c->MarkLocked(Records);
}

void TMergeCmd::MarkUnlocked(const TZMementoList& Records) {
    for (TUndoableCmd* c : m_commands)
        c->MarkUnlocked(Records);
}

// Reads the members' records, not the merge's own two lists.
void TMergeCmd::CollectHeldCopies(std::vector<TGlyphData_Ge*>& Copies) const {
    for (TUndoableCmd* c : m_commands)
        c->CollectHeldCopies(Copies);
}

} // namespace vantu::document
