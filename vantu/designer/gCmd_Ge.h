#pragma once

#include "vantu/document/gUndoableCmd.h"

// The base of every designer command: a change of the document's undo list (its undo records
// and undo and redo) done in one designer window.
namespace vantu::designer {

class TMDIChild;

class TCmd_GE : public document::TUndoableCmd {
public:
    explicit TCmd_GE(TMDIChild* ChildWindow = nullptr);

    virtual void Execute() {}

    TMDIChild* ChildWindow() const { return m_childWindow; }

private:
    TMDIChild* m_childWindow;
};

} // namespace vantu::designer
