#include "vantu/document/gCommandMg.h"

#include <algorithm>

namespace vantu::document {

int32_t TCommandManager::Add(std::unique_ptr<TUndoableCmd> Cmd) {
    const int32_t held = m_commands.IndexOf(Cmd.get());
    if (held >= 0) {
        // The list owns it already: the second owner lets go.
        Cmd.release();
        return held + 1;
    }
    if (m_commands.Count() >= MaxCommands) {
        m_commands.Delete(0);
        m_current = std::max(m_current - 1, -1);
    }
    for (int32_t i = m_commands.Count() - 1; i > m_current; --i)
        m_commands.Delete(i);
    m_current = m_commands.Add(std::move(Cmd));
    return m_current;
}

void TCommandManager::Undo() {
    m_undoing = true;
    if (m_commands.Count() > 0 && m_current >= 0) {
        m_commands.GetItem(m_current)->Undo();
        --m_current;
    }
}

void TCommandManager::Redo() {
    m_undoing = false;
    if (m_current + 1 < m_commands.Count()) {
        ++m_current;
        m_commands.GetItem(m_current)->Redo();
    }
}

bool TCommandManager::MergeCommand(std::unique_ptr<TUndoableCmd> Cmd) {
    if (m_current < 0 || m_current >= m_commands.Count())
        return false;
    if (auto* merged = dynamic_cast<TMergeCmd*>(m_commands.GetItem(m_current))) {
        // Only the last lock state survives: lock, unlock, lock is one entry with one lock.
        if (TUndoableCmd* last = merged->LastCommand(); last && last->IsLockStateCommand())
            merged->RemoveCommand(last);
        merged->AddCommand(std::move(Cmd));
    } else {
        std::unique_ptr<TUndoableCmd> current = m_commands.Replace(m_current, nullptr);
        m_commands.Replace(m_current,
                           std::make_unique<TMergeCmd>(std::move(current), std::move(Cmd)));
    }
    return true;
}

void TCommandManager::DropEditCharCommand() {
    if (m_commands.Count() == 0 || !m_commands.Last()->IsEditCharCommand())
        return;
    m_commands.Delete(m_commands.Count() - 1);
    m_current = m_commands.Count() - 1;
}

void TCommandManager::MarkLockedInNext(const TZMementoList& Records) {
    if (m_current + 1 < m_commands.Count())
        m_commands.GetItem(m_current + 1)->MarkLocked(Records);
}

void TCommandManager::MarkUnlockedInNext(const TZMementoList& Records) {
    if (m_current + 1 < m_commands.Count())
        m_commands.GetItem(m_current + 1)->MarkUnlocked(Records);
}

} // namespace vantu::document
