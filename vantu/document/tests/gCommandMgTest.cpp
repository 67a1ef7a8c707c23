/*
 * Checks the undo list of TCommandManager with commands that do no work of their own but log being
 * undone, redone and freed. The tests drive the manager through Add, MergeCommand, Undo and Redo
 * and then compare the journal with the expected sequence, so the order of freeing counts as much
 * as the order of undoing. Add and MergeCommand take ownership of the command; a test that needs
 * it afterwards keeps a raw pointer. A Journal has to outlive its commands, since their
 * destructors write to it.
 */
#include "vantu/document/gCommandMg.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace vantu::document;

namespace {

// Commands that write what happens to them into one shared journal.
struct Journal {
    std::vector<std::string> events;
};

class TTestCmd : public TUndoableCmd {
public:
    // The flags steer the manager: lockState decides how MergeCommand treats a newcomer, editChar
    // whether DropEditCharCommand may remove the command.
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

std::unique_ptr<TMemento> record(int32_t itemIndex, bool locked) {
    auto m = std::make_unique<TMemento>();
    m->ItemIndex = itemIndex;
    m->Locked = locked;
    return m;
}

std::unique_ptr<TTestCmd> cmd(Journal& j, std::string name, bool lockState = false,
                              bool editChar = false) {
    return std::make_unique<TTestCmd>(j, std::move(name), lockState, editChar);
}

// A command whose before records stand at the item indexes given, all unlocked.
std::unique_ptr<TTestCmd> recording(Journal& j, std::string name,
                                    std::initializer_list<int32_t> items) {
    auto c = cmd(j, std::move(name));
    // Records keep the order of the indexes given: with {2, 3}, BeforeRecords()[1] is the record
    // of item 3.
    for (int32_t i : items)
        c->BeforeRecords().Add(record(i, false));
    return c;
}

} // namespace

TEST(CommandManager, AddDropsRedoTailAndOldestBeyondFifty) {
    // Declared before the manager because locals are destroyed in reverse order: commands still
    // held then log their freeing into a living journal.
    Journal j;
    TCommandManager mg;
    EXPECT_FALSE(mg.CanUndo());
    EXPECT_FALSE(mg.CanRedo());
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(mg.Add(cmd(j, "c" + std::to_string(i))), i);
    // Three undos move Current() from 49 to 46, while c47, c48 and c49 stay in the list for a
    // redo.
    mg.Undo();
    mg.Undo();
    mg.Undo();
    EXPECT_EQ(mg.Current(), 46);
    EXPECT_TRUE(mg.CanRedo());
    j.events.clear();

    // Of fifty commands, c0 and the three undone ones go. That leaves c1 to c46, 46 in number, so
    // the newcomer lands at index 46 and the count is 47. c0 is lost even though dropping the
    // undone tail alone would have made room.
    EXPECT_EQ(mg.Add(cmd(j, "new")), 46);
    // The oldest goes first, then the three undone ones from the last backwards.
    EXPECT_EQ(j.events, (std::vector<std::string>{"free c0", "free c49", "free c48", "free c47"}));
    EXPECT_EQ(mg.Count(), 47);
    EXPECT_EQ(mg.Current(), 46);
    EXPECT_FALSE(mg.CanRedo());
}

TEST(CommandManager, AddingAHeldCommandChangesNothing) {
    Journal j;
    TCommandManager mg;
    auto owned = cmd(j, "a");
    TTestCmd* a = owned.get();
    mg.Add(std::move(owned));
    mg.Add(cmd(j, "b"));
    // With "b" undone there is a redo tail to lose. The refused Add must leave it alone, which the
    // count of 2, Current() at 0 and CanRedo() show together.
    mg.Undo();
    // A second owner of a held command (a caller's mistake) is refused and lets go.
    EXPECT_EQ(mg.Add(std::unique_ptr<TUndoableCmd>(a)), 1);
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
    mg.Add(cmd(j, "a"));
    mg.Add(cmd(j, "b"));
    mg.Redo(); // nothing follows
    mg.Undo();
    mg.Undo();
    mg.Undo(); // everything undone
    EXPECT_TRUE(mg.Undoing());
    EXPECT_FALSE(mg.CanUndo());
    mg.Redo();
    // Undoing() holds only while no command is left applied: redoing "a" ends it although "b" is
    // still undone.
    EXPECT_FALSE(mg.Undoing());
    mg.Redo();
    mg.Redo();
    EXPECT_EQ(j.events, (std::vector<std::string>{"undo b", "undo a", "redo a", "redo b"}));
}

TEST(CommandManager, MergeIntoEmptyListIsRefused) {
    Journal j;
    TCommandManager mg;
    // The argument is consumed even when the answer is false, so a caller cannot use the command
    // again.
    EXPECT_FALSE(mg.MergeCommand(cmd(j, "lock", true)));
    EXPECT_EQ(j.events, std::vector<std::string>{"free lock"}); // refused: freed as the owner would
    mg.Add(cmd(j, "a"));
    mg.Undo();
    EXPECT_FALSE(mg.MergeCommand(cmd(j, "lock", true))); // everything undone: no current entry
    EXPECT_EQ(mg.Count(), 1);
}

TEST(CommandManager, LockUnlockLockAfterAChangeLeavesChangeAndLastLock) {
    Journal j;
    TCommandManager mg;
    mg.Add(cmd(j, "change"));
    EXPECT_TRUE(mg.MergeCommand(cmd(j, "lock1", true)));
    EXPECT_TRUE(mg.MergeCommand(cmd(j, "unlock", true)));
    EXPECT_TRUE(mg.MergeCommand(cmd(j, "lock2", true)));
    EXPECT_EQ(j.events, (std::vector<std::string>{"free lock1", "free unlock"}));
    ASSERT_EQ(mg.Count(), 1);
    // The first merge puts a TMergeCmd into the slot of "change" and moves "change" into it. That
    // is why the count stays 1 and the journal shows no "free change".
    auto* merged = dynamic_cast<TMergeCmd*>(mg.GetItem(0));
    ASSERT_NE(merged, nullptr);
    ASSERT_EQ(merged->Commands().Count(), 2);
    j.events.clear();

    mg.Undo();
    mg.Redo();
    // Members are undone last to first and redone first to last, like separate entries would be.
    EXPECT_EQ(j.events,
              (std::vector<std::string>{"undo lock2", "undo change", "redo change", "redo lock2"}));
}

TEST(CommandManager, MergingAPlainCommandKeepsEveryMember) {
    Journal j;
    TCommandManager mg;
    mg.Add(cmd(j, "a"));
    mg.MergeCommand(cmd(j, "b"));
    mg.MergeCommand(cmd(j, "c"));
    auto* merged = dynamic_cast<TMergeCmd*>(mg.GetItem(0));
    ASSERT_NE(merged, nullptr);
    // Neither newcomer has lockState set, so "c" joins "b" instead of replacing it.
    EXPECT_EQ(merged->Commands().Count(), 3);
    mg.Undo();
    EXPECT_EQ(j.events, (std::vector<std::string>{"undo c", "undo b", "undo a"}));
}

TEST(CommandManager, DropEditCharRemovesOnlyATrailingTypedCharacter) {
    Journal j;
    TCommandManager mg;
    mg.DropEditCharCommand(); // empty: nothing
    mg.Add(cmd(j, "a"));
    mg.Add(cmd(j, "char", false, true));
    mg.DropEditCharCommand();
    EXPECT_EQ(mg.Count(), 1);
    EXPECT_EQ(mg.Current(), 0);
    mg.DropEditCharCommand(); // "a" is not a typed character
    EXPECT_EQ(mg.Count(), 1);
    mg.Add(cmd(j, "char2", false, true));
    mg.Undo();
    mg.Undo();
    // The test looks at the end of the list, not at Current(). Afterwards Current() is 0, the
    // index of "a", although both commands had been undone.
    mg.DropEditCharCommand(); // the last command, even when undone
    EXPECT_EQ(mg.Count(), 1);
    EXPECT_EQ(mg.Current(), 0);
}

TEST(CommandManager, MarkLockStateReachesTheBeforeRecordsOfTheNextCommand) {
    Journal j;
    TCommandManager mg;
    auto ownedFirst = recording(j, "first", {3});
    auto ownedNext = recording(j, "next", {2, 3});
    ownedNext->AfterRecords().Add(record(3, false));
    TTestCmd* first = ownedFirst.get();
    TTestCmd* next = ownedNext.get();
    mg.Add(std::move(ownedFirst));
    mg.Add(std::move(ownedNext));
    mg.Undo();

    TZMementoList records;
    // Matching goes by ItemIndex; the Locked value of this record is false and still the mark sets
    // the other one to true.
    records.Add(record(3, false));
    mg.MarkLockedInNext(records);
    EXPECT_FALSE(first->BeforeRecords()[0]->Locked); // only the next command
    EXPECT_FALSE(next->BeforeRecords()[0]->Locked);  // other item index
    EXPECT_TRUE(next->BeforeRecords()[1]->Locked);
    EXPECT_FALSE(next->AfterRecords()[0]->Locked); // before records only
    mg.MarkUnlockedInNext(records);
    EXPECT_FALSE(next->BeforeRecords()[1]->Locked);

    mg.Redo(); // nothing follows now: nothing happens
    // Set by hand so that an unlock reaching the command that is now current would show.
    next->BeforeRecords()[1]->Locked = true;
    mg.MarkUnlockedInNext(records);
    EXPECT_TRUE(next->BeforeRecords()[1]->Locked);
}

TEST(CommandManager, MarkLockStateGoesToEveryMemberOfAMergedEntry) {
    Journal j;
    TCommandManager mg;
    auto ownedA = recording(j, "a", {1});
    auto ownedB = recording(j, "b", {1});
    TTestCmd* a = ownedA.get();
    TTestCmd* b = ownedB.get();
    mg.Add(cmd(j, "start"));
    mg.Add(std::move(ownedA));
    mg.MergeCommand(std::move(ownedB));
    // Steps back to "start", which makes the merged entry of "a" and "b" the next one.
    mg.Undo();
    TZMementoList records;
    records.Add(record(1, false));
    mg.MarkLockedInNext(records);
    EXPECT_TRUE(a->BeforeRecords()[0]->Locked);
    EXPECT_TRUE(b->BeforeRecords()[0]->Locked);
}

TEST(CommandManager, DestructionFreesTheCommandsLastFirst) {
    Journal j;
    {
        // The inner scope destroys the manager while the journal can still be read.
        TCommandManager mg;
        mg.Add(cmd(j, "a"));
        mg.Add(cmd(j, "b"));
    }
    EXPECT_EQ(j.events, (std::vector<std::string>{"free b", "free a"}));
}
