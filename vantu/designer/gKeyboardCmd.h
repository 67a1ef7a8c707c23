#pragma once

#include "vantu/designer/gCmd_Ge.h"

#include <cstdint>
#include <memory>

// Key strokes of a designer window turned into changes: arrows scroll the view or move the
// selection, and while a text is edited in place each stroke goes to the text as a character,
// a clipboard or a selection key, with undo.
namespace vantu::designer {

class TScreenView;

class TKeyboardCmd : public TRecordsCmd {
public:
    explicit TKeyboardCmd(TMDIChild* Child);

    // One key stroke, read from the window.
    void Execute() override;
    virtual void HandleKey(uint16_t) {}
    // True when the command changed the document.
    virtual bool Commit() { return false; }
    void Undo() override;
    void Redo() override {
        TRecordsCmd::Redo();
        Undone = false;
    }

    bool Changed = false;
    bool Undone = false;
    uint8_t Shift = 0;
    uint16_t Key = 0;

protected:
    TScreenView* view() const;
};

// The arrow keys a turned view shows turned back, so they move the way they point.
uint16_t RemapArrowKey(uint16_t Key, int32_t ViewAngle);

// Nothing selected: the arrows scroll the view.
class TDefaultKeyCmd : public TKeyboardCmd {
public:
    using TKeyboardCmd::TKeyboardCmd;
    void Execute() override;
};

// Objects selected: the arrows move them, by the fine step with Ctrl, else by the quick one.
class TSelectKeyCmd : public TKeyboardCmd {
public:
    explicit TSelectKeyCmd(TMDIChild* Child);
    void Execute() override;
    bool Commit() override;
};

// One character run typed into the text in edit.
class TkbEditCharCmd : public TKeyboardCmd {
public:
    explicit TkbEditCharCmd(TMDIChild* Child);
    void HandleKey(uint16_t Key) override;
    bool Commit() override { return Changed; }
    bool IsEditCharCommand() const override { return true; }
};

// Ctrl+C, Ctrl+V or Ctrl+X in the text in edit.
class TkbClipboardCmd : public TKeyboardCmd {
public:
    explicit TkbClipboardCmd(TMDIChild* Child);
    void HandleKey(uint16_t Key) override;
    bool Commit() override;
};

// A selection key in the text in edit: never recorded.
class TkbSelTextCmd : public TKeyboardCmd {
public:
    using TKeyboardCmd::TKeyboardCmd;
    void HandleKey(uint16_t Key) override;
};

// The in-place editing of one text: every stroke goes to a sub-command.
class TEditCmd : public TKeyboardCmd {
public:
    explicit TEditCmd(TMDIChild* Child);
    ~TEditCmd() override;
    void Execute() override;
    void FlushSubCommand();

    bool BackspaceRun = false;
    bool NewCharCommand = false;
    bool EndEditingOnDestroy = true;

private:
    void runOnce(std::unique_ptr<TKeyboardCmd> Cmd);

    std::unique_ptr<TKeyboardCmd> m_owned; // a sub-command not yet in the undo list
    TkbEditCharCmd* m_chars = nullptr;     // the character command, owned by the undo list
};

} // namespace vantu::designer
