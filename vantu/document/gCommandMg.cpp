#include "vantu/designer/gCommandMg.h"

#include <algorithm>

namespace vantu::designer {

TCommandManager::~TCommandManager() {
    FCommands.FreeObjects();
}

int32_t TCommandManager::Add(TCmd_GE* Cmd) {
    const int32_t held = FCommands.IndexOf(Cmd);
    if (held >= 0)
        return held + 1;
    if (FCommands.Count() >= MaxCommands) {
        delete FCommands.GetItem(0);
        FCommands.Delete(0);
        FCurrent = std::max(FCurrent - 1, -1);
    }
    for (int32_t i = FCommands.Count() - 1; i > FCurrent; --i) {
        delete FCommands.GetItem(i);
        FCommands.Delete(i);
    }
    FCurrent = FCommands.Add(Cmd);
    return FCurrent;
}

void TCommandManager::Undo() {
    FUndoing = true;
    if (FCommands.Count() > 0 && FCurrent >= 0) {
        FCommands.GetItem(FCurrent)->Undo();
        --FCurrent;
    }
}

void TCommandManager::Redo() {
    FUndoing = false;
    if (FCurrent + 1 < FCommands.Count()) {
        ++FCurrent;
        FCommands.GetItem(FCurrent)->Redo();
    }
}

bool TCommandManager::MergeCommand(TCmd_GE* Cmd) {
    if (FCurrent < 0 || FCurrent >= FCommands.Count())
        return false;
    TCmd_GE* current = FCommands.GetItem(FCurrent);
    if (auto* merged = dynamic_cast<TMergeCmd*>(current)) {
        // Only the last lock state survives: lock, unlock, lock is one entry with one lock.
        if (TCmd_GE* last = merged->LastCommand(); last && last->IsLockStateCommand())
            merged->RemoveCommand(last);
        merged->AddCommand(Cmd);
    } else {
        FCommands.SetItem(FCurrent, new TMergeCmd(current, Cmd));
    }
    return true;
}

void TCommandManager::DropEditCharCommand() {
    if (FCommands.Count() == 0 || !FCommands.Last()->IsEditCharCommand())
        return;
    delete FCommands.Last();
    FCommands.Delete(FCommands.Count() - 1);
    FCurrent = FCommands.Count() - 1;
}

void TCommandManager::MarkLockedInNext(const TZMementoList& Records) {
    if (FCurrent + 1 < FCommands.Count())
        FCommands.GetItem(FCurrent + 1)->MarkLocked(Records);
}

void TCommandManager::MarkUnlockedInNext(const TZMementoList& Records) {
    if (FCurrent + 1 < FCommands.Count())
        FCommands.GetItem(FCurrent + 1)->MarkUnlocked(Records);
}

} // namespace vantu::designer
