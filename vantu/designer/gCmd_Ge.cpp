#include "vantu/designer/gCmd_Ge.h"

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
    TDocument* document = Cmd->m_document;
    return document->MergeCommand(std::move(Cmd));
}

} // namespace vantu::designer
