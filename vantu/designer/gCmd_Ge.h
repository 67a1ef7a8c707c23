#pragma once

#include "vantu/document/gUndoableCmd.h"

#include <memory>

// The base of every designer command: a change of the document's undo list (its undo records
// and undo and redo) done in one designer window, on that window's document.
namespace vantu::designer {

class TDocument;
class TMDIChild;

class TCmd_GE : public document::TUndoableCmd {
public:
    explicit TCmd_GE(TMDIChild* ChildWindow = nullptr, TDocument* Document = nullptr);

    virtual void Execute() {}

    // Registers Cmd in the undo list of its document's current layer, which owns it from then
    // on (a command without a document, or a document without a layer, frees it).
    static void AddToUndoList(std::unique_ptr<TCmd_GE> Cmd);
    // Folds Cmd (a lock or unlock) into the last entry of the undo list; False, and Cmd freed,
    // when there is none.
    static bool Merge(std::unique_ptr<TCmd_GE> Cmd);

    TMDIChild* ChildWindow() const { return m_childWindow; }
    TDocument* Document() const { return m_document; }

private:
    TMDIChild* m_childWindow;
    TDocument* m_document;
};

// A change undone and redone through the records of the objects it touched: undo puts the
// before records back, redo the after records, and the window shows the objects again.
class TRecordsCmd : public TCmd_GE {
public:
    using TCmd_GE::TCmd_GE;
    void Undo() override;
    void Redo() override;
};

} // namespace vantu::designer
