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
    // The keyboard command ends on the face it was made on: a move by the arrow keys goes to
    // this face's undo list with this face's records, whatever the mouse does.
    SetKeyboardMode(0);
    if (MouseCommandKind >= mcTextEdit && MouseCommandKind <= mcDragTextCopy) {
        // The text edited on this face ends here; the face keeps it selected.
        MouseCommand = std::make_unique<TDefaultCmd>(Child);
        MouseCommandKind = mcDefault;
        SetState(skSelected);
        SyncState();
        Child->View->EndTextEditing();
    }
    Child->Document->SelectSide(Index);
    Child->View->SelectFace(Index);
    StateKind = Child->Document->SideState();
    // The arrows move the selection this face was left with, on this face's records.
    SetKeyboardMode(StateKind == skSelected || StateKind == skMultiSelected ? 1 : 0);
    Notify(StateKind == skSelected || StateKind == skMultiSelected || StateKind == skTextEditing
               ? 272
               : 0);
    SyncState();
    Child->update();
}

} // namespace vantu::designer
