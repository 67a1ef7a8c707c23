#pragma once

#include "vantu/document/gUndoableCmd.h"

#include <memory>

namespace vantu::document {

// The undo and redo list of one layer: the commands done, oldest first (owned), and the
// position of the last one done (-1 when there is nothing to undo).
class TCommandManager {
public:
    // The undo list forgets its oldest entry beyond this.
    static constexpr int32_t MaxCommands = 50;

    TCommandManager() = default;
    TCommandManager(const TCommandManager&) = delete;
    TCommandManager& operator=(const TCommandManager&) = delete;

    // Takes Cmd, drops the redo tail and makes Cmd current; answers its position. A command
    // already held answers its position + 1 and changes nothing.
    int32_t Add(std::unique_ptr<TUndoableCmd> Cmd);
    void Undo();
    void Redo();
    bool CanUndo() const { return m_current >= 0; }
    bool CanRedo() const { return m_current + 1 < m_commands.Count(); }
    // Folds Cmd into the current entry; False, and Cmd freed, when there is none.
    bool MergeCommand(std::unique_ptr<TUndoableCmd> Cmd);
    void DropEditCharCommand();
    void MarkLockedInNext(const TZMementoList& Records);
    void MarkUnlockedInNext(const TZMementoList& Records);

    int32_t Current() const { return m_current; }
    int32_t Count() const { return m_commands.Count(); }
    TUndoableCmd* GetItem(int32_t Index) const { return m_commands.GetItem(Index); }
    bool Undoing() const { return m_undoing; }

private:
    TZCommandList m_commands;
    int32_t m_current = -1;
    bool m_undoing = false;
};

} // namespace vantu::document
