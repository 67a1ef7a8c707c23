#include "vantu/designer/gCommandMg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantu::designer;
using vantu::document::TMemento;
using vantu::document::TZMementoList;

namespace {

// Commands that write what happens to them into one shared journal.
struct Journal {
    std::vector<std::string> events;
};

class TTestCmd : public TCmd_GE {
public:
    TTestCmd(Journal& j, std::string name, bool lockState = false, bool editChar = false)
        : m_j(j), m_name(std::move(name)), m_lockState(lockState), m_editChar(editChar) {}
    ~TTestCmd() override { m_j.events.push_back("free " + m_name); }
    void Undo() override { m_j.events.push_back("undo " + m_name); }
    void Redo() override { m_j.events.push_back("redo " + m_name); }
    bool IsLockStateCommand() const override { return m_lockState; }
    bool IsEditCharCommand() const override { return m_editChar; }

private:
    Journal& m_j;
    std::string m_name;
    bool m_lockState;
    bool m_editChar;
};

TMemento* record(int32_t itemIndex, bool locked) {
    auto* m = new TMemento;
    m->ItemIndex = itemIndex;
    m->Locked = locked;
    return m;
}

} // namespace

TEST(CommandManager, AddDropsRedoTailAndOldestBeyondFifty) {
    Journal j;
    TCommandManager mg;
    EXPECT_FALSE(mg.CanUndo());
    EXPECT_FALSE(mg.CanRedo());
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(mg.Add(new TTestCmd(j, "c" + std::to_string(i))), i);
    mg.Undo();
    mg.Undo();
    mg.Undo();
    EXPECT_EQ(mg.Current(), 46);
    EXPECT_TRUE(mg.CanRedo());
    j.events.clear();

    EXPECT_EQ(mg.Add(new TTestCmd(j, "new")), 46);
    // The oldest goes first, then the three undone ones from the last backwards.
    EXPECT_EQ(j.events, (std::vector<std::string>{"free c0", "free c49", "free c48", "free c47"}));
    EXPECT_EQ(mg.Count(), 47);
    EXPECT_EQ(mg.Current(), 46);
    EXPECT_FALSE(mg.CanRedo());
}

TEST(CommandManager, AddingAHeldCommandChangesNothing) {
    Journal j;
    TCommandManager mg;
    auto* a = new TTestCmd(j, "a");
    mg.Add(a);
    mg.Add(new TTestCmd(j, "b"));
    mg.Undo();
    EXPECT_EQ(mg.Add(a), 1);
    EXPECT_EQ(mg.Count(), 2);
    EXPECT_EQ(mg.Current(), 0);
    EXPECT_TRUE(mg.CanRedo());
}

TEST(CommandManager, UndoAndRedoWalkTheListAndStopAtItsEnds) {
    Journal j;
    TCommandManager mg;
    mg.Undo();
    mg.Redo();
    EXPECT_TRUE(j.events.empty());
    mg.Add(new TTestCmd(j, "a"));
    mg.Add(new TTestCmd(j, "b"));
    mg.Redo(); // nothing follows
    mg.Undo();
    mg.Undo();
    mg.Undo(); // everything undone
    EXPECT_TRUE(mg.Undoing());
    EXPECT_FALSE(mg.CanUndo());
    mg.Redo();
    EXPECT_FALSE(mg.Undoing());
    mg.Redo();
    mg.Redo();
    EXPECT_EQ(j.events, (std::vector<std::string>{"undo b", "undo a", "redo a", "redo b"}));
}

TEST(CommandManager, MergeIntoEmptyListIsRefused) {
    Journal j;
    TCommandManager mg;
    TTestCmd cmd(j, "lock", true);
    EXPECT_FALSE(mg.MergeCommand(&cmd));
    mg.Add(new TTestCmd(j, "a"));
    mg.Undo();
    EXPECT_FALSE(mg.MergeCommand(&cmd)); // everything undone: no current entry
}

TEST(CommandManager, LockUnlockLockAfterAChangeLeavesChangeAndLastLock) {
    Journal j;
    TCommandManager mg;
    mg.Add(new TTestCmd(j, "change"));
    EXPECT_TRUE(mg.MergeCommand(new TTestCmd(j, "lock1", true)));
    EXPECT_TRUE(mg.MergeCommand(new TTestCmd(j, "unlock", true)));
    EXPECT_TRUE(mg.MergeCommand(new TTestCmd(j, "lock2", true)));
    EXPECT_EQ(j.events, (std::vector<std::string>{"free lock1", "free unlock"}));
    ASSERT_EQ(mg.Count(), 1);
    auto* merged = dynamic_cast<TMergeCmd*>(mg.GetItem(0));
    ASSERT_NE(merged, nullptr);
    ASSERT_EQ(merged->Commands().Count(), 2);
    j.events.clear();

    mg.Undo();
    mg.Redo();
    EXPECT_EQ(j.events,
              (std::vector<std::string>{"undo lock2", "undo change", "redo change", "redo lock2"}));
}

TEST(CommandManager, MergingAPlainCommandKeepsEveryMember) {
    Journal j;
    TCommandManager mg;
    mg.Add(new TTestCmd(j, "a"));
    mg.MergeCommand(new TTestCmd(j, "b"));
    mg.MergeCommand(new TTestCmd(j, "c"));
    auto* merged = dynamic_cast<TMergeCmd*>(mg.GetItem(0));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->Commands().Count(), 3);
    mg.Undo();
    EXPECT_EQ(j.events, (std::vector<std::string>{"undo c", "undo b", "undo a"}));
}

TEST(CommandManager, DropEditCharRemovesOnlyATrailingTypedCharacter) {
    Journal j;
    TCommandManager mg;
    mg.DropEditCharCommand(); // empty: nothing
    mg.Add(new TTestCmd(j, "a"));
    mg.Add(new TTestCmd(j, "char", false, true));
    mg.DropEditCharCommand();
    EXPECT_EQ(mg.Count(), 1);
    EXPECT_EQ(mg.Current(), 0);
    mg.DropEditCharCommand(); // "a" is not a typed character
    EXPECT_EQ(mg.Count(), 1);
    mg.Add(new TTestCmd(j, "char2", false, true));
    mg.Undo();
    mg.Undo();
    mg.DropEditCharCommand(); // the last command, even when undone
    EXPECT_EQ(mg.Count(), 1);
    EXPECT_EQ(mg.Current(), 0);
}

TEST(CommandManager, MarkLockStateReachesTheBeforeRecordsOfTheNextCommand) {
    Journal j;
    TCommandManager mg;
    auto* first = new TTestCmd(j, "first");
    first->BeforeRecords().Add(record(3, false));
    auto* next = new TTestCmd(j, "next");
    next->BeforeRecords().Add(record(2, false));
    next->BeforeRecords().Add(record(3, false));
    next->AfterRecords().Add(record(3, false));
    mg.Add(first);
    mg.Add(next);
    mg.Undo();

    TZMementoList records;
    TMemento r;
    r.ItemIndex = 3;
    records.Add(&r);
    mg.MarkLockedInNext(records);
    EXPECT_FALSE(first->BeforeRecords()[0]->Locked); // only the next command
    EXPECT_FALSE(next->BeforeRecords()[0]->Locked);  // other item index
    EXPECT_TRUE(next->BeforeRecords()[1]->Locked);
    EXPECT_FALSE(next->AfterRecords()[0]->Locked); // before records only
    mg.MarkUnlockedInNext(records);
    EXPECT_FALSE(next->BeforeRecords()[1]->Locked);

    mg.Redo(); // nothing follows now: nothing happens
    next->BeforeRecords()[1]->Locked = true;
    mg.MarkUnlockedInNext(records);
    EXPECT_TRUE(next->BeforeRecords()[1]->Locked);
}

TEST(CommandManager, MarkLockStateGoesToEveryMemberOfAMergedEntry) {
    Journal j;
    TCommandManager mg;
    auto* a = new TTestCmd(j, "a");
    a->BeforeRecords().Add(record(1, false));
    auto* b = new TTestCmd(j, "b");
    b->BeforeRecords().Add(record(1, false));
    mg.Add(new TTestCmd(j, "start"));
    mg.Add(a);
    mg.MergeCommand(b);
    mg.Undo();
    TZMementoList records;
    TMemento r;
    r.ItemIndex = 1;
    records.Add(&r);
    mg.MarkLockedInNext(records);
    EXPECT_TRUE(a->BeforeRecords()[0]->Locked);
    EXPECT_TRUE(b->BeforeRecords()[0]->Locked);
}

TEST(CommandManager, DestructionFreesTheCommandsLastFirst) {
    Journal j;
    {
        TCommandManager mg;
        mg.Add(new TTestCmd(j, "a"));
        mg.Add(new TTestCmd(j, "b"));
    }
    EXPECT_EQ(j.events, (std::vector<std::string>{"free b", "free a"}));
}
