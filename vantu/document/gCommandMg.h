#pragma once

#include "vantu/designer/gCmd_Ge.h"

namespace vantu::designer {

// The undo and redo list of one layer: the commands done, oldest first (owned), and the
// position of the last one done (-1 when there is nothing to undo).
class TCommandManager {
public:
    // The undo list forgets its oldest entry beyond this.
    static constexpr int32_t MaxCommands = 50;

    TCommandManager() = default;
    ~TCommandManager();
    TCommandManager(const TCommandManager&) = delete;
    TCommandManager& operator=(const TCommandManager&) = delete;

    // Takes Cmd, drops the redo tail and makes Cmd current; answers its position. A command
    // already held answers its position + 1 and changes nothing.
    int32_t Add(TCmd_GE* Cmd);
    void Undo();
    void Redo();
    bool CanUndo() const { return FCurrent >= 0; }
    bool CanRedo() const { return FCurrent + 1 < FCommands.Count(); }
    // Folds Cmd (taken) into the current entry; False, and Cmd not taken, when there is none.
    bool MergeCommand(TCmd_GE* Cmd);
    void DropEditCharCommand();
    void MarkLockedInNext(const TZMementoList& Records);
    void MarkUnlockedInNext(const TZMementoList& Records);

    int32_t Current() const { return FCurrent; }
    int32_t Count() const { return FCommands.Count(); }
    TCmd_GE* GetItem(int32_t Index) const { return FCommands.GetItem(Index); }
    bool Undoing() const { return FUndoing; }

private:
    TZCommandList FCommands;
    int32_t FCurrent = -1;
    bool FUndoing = false;
};

} // namespace vantu::designer
