#pragma once

#include "common/zClasses.h"
#include "vantu/document/gZMementoList.h"

#include <memory>
#include <vector>

// The entries of a layer's undo list: a change, with the undo records of the objects it
// touched taken before and after it, that undoes and redoes itself. The designer's commands
// derive from TUndoableCmd (its command base adds the window they work in); TMergeCmd holds
// several changes as one entry.
namespace vantu::document {

class TUndoableCmd {
public:
    TUndoableCmd() = default;
    virtual ~TUndoableCmd() = default;
    TUndoableCmd(const TUndoableCmd&) = delete;
    TUndoableCmd& operator=(const TUndoableCmd&) = delete;

    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // Every before record with the item index of a record of Records takes the lock state
    // the objects have now (only the item index is compared).
    virtual void MarkLocked(const TZMementoList& Records);
    virtual void MarkUnlocked(const TZMementoList& Records);

    // Appends the copies of objects the command keeps to put back (its records' and its own):
    // a change of printer gives them its dots as it gives them to the objects.
    virtual void CollectHeldCopies(std::vector<TGlyphData_Ge*>& Copies) const;

    // One typed character (the undo list drops such a command when the typing is cancelled).
    virtual bool IsEditCharCommand() const { return false; }
    // A lock or unlock command: merged into the entry before it instead of being added.
    virtual bool IsLockStateCommand() const { return false; }

    TZMementoList& BeforeRecords() { return m_before; }
    TZMementoList& AfterRecords() { return m_after; }

private:
    void markLockState(const TZMementoList& Records, bool Locked);

    TZMementoList m_before;
    TZMementoList m_after;
};

// Commands, in the order they were done; the list owns them.
class TZCommandList : public TZOwnedList<TUndoableCmd> {
public:
    TUndoableCmd* GetItem(int32_t Index) const { return Items(Index); }
};

// Several commands as one undo entry.
class TMergeCmd : public TUndoableCmd {
public:
    TMergeCmd(std::unique_ptr<TUndoableCmd> First, std::unique_ptr<TUndoableCmd> Second);

    void AddCommand(std::unique_ptr<TUndoableCmd> Cmd) { m_commands.Add(std::move(Cmd)); }
    TUndoableCmd* LastCommand() const { return m_commands.Count() ? m_commands.Last() : nullptr; }
    // Removes and frees Cmd when it is a member.
    void RemoveCommand(const TUndoableCmd* Cmd) { m_commands.Remove(Cmd); }
    const TZCommandList& Commands() const { return m_commands; }

    void Undo() override;
    void Redo() override;
    void MarkLocked(const TZMementoList& Records) override;
    void MarkUnlocked(const TZMementoList& Records) override;
    void CollectHeldCopies(std::vector<TGlyphData_Ge*>& Copies) const override;

private:
    TZCommandList m_commands;
};

} // namespace vantu::document
