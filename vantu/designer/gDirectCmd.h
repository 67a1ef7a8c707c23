#pragma once

#include "vantu/designer/gCmd_Ge.h"
#include "vantu/document/gGlyphData_Ge.h"

#include <cstdint>
#include <memory>

// The direct commands the mediator runs for the menus: delete, cut, copy and paste of the
// selected objects, each recording what undoes it.
namespace vantu::designer {

class TScreenView;

class TDirectCmd : public TRecordsCmd {
public:
    explicit TDirectCmd(TMDIChild* Child);
    // The document takes over its objects' modified marks; the status texts follow.
    virtual void Apply();

    // 0 nothing selected, 1 one object, 2 several.
    uint8_t Result = 0;

protected:
    TScreenView* view() const;
};

// Deletes the selected objects that are not locked; undo puts each back at its place.
class TDeleteObjectCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    // False when nothing was deleted.
    virtual bool Run();
    void Undo() override;
    void Redo() override;
};

// Copies the selection to both clipboards, then deletes it.
class TCutObjectCmd : public TDeleteObjectCmd {
public:
    using TDeleteObjectCmd::TDeleteObjectCmd;
    bool Run() override;
};

// Copies the selection to both clipboards; nothing to undo.
class TCopyObjectCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Apply() override;
};

// Pastes the designer clipboard: into the document it came from shifted by the clipboard's
// offset (which grows by 15 each time), into another one in place without variable bindings.
class TPasteObjectCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    bool Run();
    void Undo() override;
    void Redo() override;

private:
    document::TZOwnedGlyphDataList m_removed;
};

} // namespace vantu::designer
