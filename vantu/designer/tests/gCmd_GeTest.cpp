/*
 * Records what a layer does to its commands in one shared list of strings, then compares that list
 * with the expected order of undo, redo and destruction.
 */
#include "vantu/designer/gCmd_Ge.h"
#include "vantu/document/gCalque.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vantu::designer;
using vantu::document::TCalque;
using vantu::document::TMergeCmd;

namespace {

class TRecordedCmd : public TCmd_GE {
public:
    TRecordedCmd(TMDIChild* window, std::vector<std::string>& log, std::string name,
                 bool lockState = false)
        : TCmd_GE(window), m_log(log), m_name(std::move(name)), m_lockState(lockState) {}
    ~TRecordedCmd() override { m_log.push_back("free " + m_name); }
    void Undo() override { m_log.push_back("undo " + m_name); }
    void Redo() override { m_log.push_back("redo " + m_name); }
    bool IsLockStateCommand() const override { return m_lockState; }

private:
    // Held by reference because the destructor writes here too, so the vector must outlive the
    // layer that owns the commands.
    std::vector<std::string>& m_log;
    std::string m_name;
    bool m_lockState;
};

} // namespace

// The designer's commands are the entries of the layer's undo list: the layer owns them,
// undoes and redoes them, merges lock changes into them and frees them with itself.
TEST(DesignerCommands, LiveInTheUndoListOfTheirLayer) {
    std::vector<std::string> log;
    // Non-null, so the ChildWindow() comparison below cannot pass on a null pointer.
    auto* window = reinterpret_cast<TMDIChild*>(0x10); // never dereferenced
    {
        TCalque layer;
        layer.AddCommand(std::make_unique<TRecordedCmd>(window, log, "move"));
        EXPECT_TRUE(layer.MergeCommand(std::make_unique<TRecordedCmd>(window, log, "lock", true)));
        // Still one entry after two commands: the lock joined "move" inside a TMergeCmd, with
        // "move" at index 0.
        ASSERT_EQ(layer.CommandManager().Count(), 1);
        auto* merged = dynamic_cast<TMergeCmd*>(layer.CommandManager().GetItem(0));
        ASSERT_NE(merged, nullptr);
        auto* first = dynamic_cast<TCmd_GE*>(merged->Commands().GetItem(0));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->ChildWindow(), window);
        // Undo runs the merged commands last to first, and redo first to last.
        layer.Undo();
        layer.Redo();
        EXPECT_EQ(log,
                  (std::vector<std::string>{"undo lock", "undo move", "redo move", "redo lock"}));
        // Drops the undo and redo lines, leaving just what the destructors log when the layer's
        // scope ends.
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"free lock", "free move"}));
}
