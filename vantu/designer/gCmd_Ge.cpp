/*
 * Passes finished commands to the undo list of the document they carry. Record commands undo and
 * redo by restoring saved object records in the document first and then reloading the window's
 * view, so the view shows the restored state.
 */
#include "vantu/designer/gCmd_Ge.h"

#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"

namespace vantu::designer {

TCmd_GE::TCmd_GE(TMDIChild* ChildWindow, TDocument* Document)
    : m_childWindow(ChildWindow), m_document(Document) {}

void TCmd_GE::AddToUndoList(std::unique_ptr<TCmd_GE> Cmd) {
    if (Cmd && Cmd->m_document) {
        TDocument* document = Cmd->m_document;
        document->AddCommand(std::move(Cmd));
    }
}

bool TCmd_GE::Merge(std::unique_ptr<TCmd_GE> Cmd) {
    if (!Cmd || !Cmd->m_document)
        return false;
    // Taken out first, as Cmd must not be read once it is moved.
    TDocument* document = Cmd->m_document;
    return document->MergeCommand(std::move(Cmd));
}

void TRecordsCmd::Undo() {
    if (!Document())
        return;
    Document()->RestoreMementos(BeforeRecords());
    if (ChildWindow())
        ChildWindow()->ReloadView();
}

void TRecordsCmd::Redo() {
    if (!Document())
        return;
    Document()->RestoreMementos(AfterRecords());
    if (ChildWindow())
        ChildWindow()->ReloadView();
}

} // namespace vantu::designer
