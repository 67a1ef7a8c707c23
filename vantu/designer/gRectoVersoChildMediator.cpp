#include "vantu/designer/gRectoVersoChildMediator.h"

#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gMouseCmd.h"
#include "vantu/designer/gScreenView.h"

namespace vantu::designer {

void TRectoVersoChildMediator::SetState(uint8_t Kind) {
    TChildMediator::SetState(Kind);
    if (Child->Document)
        Child->Document->SetSideState(Kind);
}

void TRectoVersoChildMediator::ChangeSide(int32_t Index) {
    if (MouseCommandKind >= mcTextEdit && MouseCommandKind <= mcDragTextCopy) {
        // The text edited on this face ends here; the face keeps it selected.
        SetKeyboardMode(0);
        MouseCommand = std::make_unique<TDefaultCmd>(Child);
        MouseCommandKind = mcDefault;
        SetState(skSelected);
        SyncState();
        Child->View->EndTextEditing();
    }
    Child->Document->SelectSide(Index);
    Child->View->SelectFace(Index);
    StateKind = Child->Document->SideState();
    Notify(StateKind == skSelected || StateKind == skMultiSelected || StateKind == skTextEditing
               ? 272
               : 0);
    SyncState();
    Child->update();
}

} // namespace vantu::designer
