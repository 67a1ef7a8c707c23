#pragma once

#include "common/zClasses.h"
#include "vantu/document/gZMementoList.h"

// The base of every designer command: it keeps the undo records of the objects it touches,
// taken before and after the change, and undoes and redoes itself from them.
namespace vantu::designer {

class TMDIChild;
using document::TZMementoList;

class TCmd_GE {
public:
    explicit TCmd_GE(TMDIChild* ChildWindow = nullptr);
    virtual ~TCmd_GE();
    TCmd_GE(const TCmd_GE&) = delete;
    TCmd_GE& operator=(const TCmd_GE&) = delete;

    virtual void Execute() {}
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // Every before record with the item index of a record of Records takes the lock state
    // the objects have now (only the item index is compared).
    virtual void MarkLocked(const TZMementoList& Records);
    virtual void MarkUnlocked(const TZMementoList& Records);

    // One typed character (the undo list drops such a command when the typing is cancelled).
    virtual bool IsEditCharCommand() const { return false; }
    // A lock or unlock command: merged into the entry before it instead of being added.
    virtual bool IsLockStateCommand() const { return false; }

    TMDIChild* ChildWindow() const { return FChildWindow; }
    TZMementoList& BeforeRecords() { return FBefore; }
    TZMementoList& AfterRecords() { return FAfter; }

private:
    void markLockState(const TZMementoList& Records, bool Locked);

    TMDIChild* FChildWindow;
    TZMementoList FBefore;
    TZMementoList FAfter;
};

// Commands, in the order they were done.
class TZCommandList : public TZList<TCmd_GE> {
public:
    TCmd_GE* GetItem(int32_t Index) const { return Items(Index); }
};

// Several commands as one undo entry; owns its members.
class TMergeCmd : public TCmd_GE {
public:
    // Takes First and Second.
    TMergeCmd(TCmd_GE* First, TCmd_GE* Second);
    ~TMergeCmd() override;

    void AddCommand(TCmd_GE* Cmd) { FCommands.Add(Cmd); }
    TCmd_GE* LastCommand() const { return FCommands.Count() ? FCommands.Last() : nullptr; }
    // Removes and frees Cmd when it is a member.
    void RemoveCommand(TCmd_GE* Cmd);
    const TZCommandList& Commands() const { return FCommands; }

    void Undo() override;
    void Redo() override;
    void MarkLocked(const TZMementoList& Records) override;
    void MarkUnlocked(const TZMementoList& Records) override;

private:
    TZCommandList FCommands;
};

} // namespace vantu::designer
