/*
 * Runs the commands that edit the selection or the designer's settings through a dialog. The edit
 * methods look at the document's selection kind, build the matching command and pass it to
 * runDialogCmd, which keeps it for undo only when it reports success. PropertiesDialog and
 * EditProperties then send notification 0, while the font, image and barcode edits send nothing
 * themselves. Options stands apart: it calls a callback and compares the shared designer values
 * before and after.
 */
#include "vantu/designer/gChildMediator.h"

#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/document/DesignerValues.h"

// The mediator's commands that open a dialog.
namespace vantu::designer {

namespace {

// Runs a dialog command: into the undo list when it ended with OK, freed otherwise.
template <typename TCmd> bool runDialogCmd(TChildMediator& M, std::unique_ptr<TCmd> Cmd) {
    M.CloseTypingEntry();
    // On false the unique_ptr still owns the command, so returning frees it and the undo list
    // stays untouched.
    if (!Cmd->Run(M.DialogPlace, M.Dialogs, M.IsAuthorize))
        return false;
    TCmd_GE::AddToUndoList(std::move(Cmd));
    return true;
}

} // namespace

bool TChildMediator::PropertiesDialog() {
    PlaceDialog();
    const bool Recorded = runDialogCmd(*this, std::make_unique<TDoubleClickCmd>(Child));
    if (Recorded)
        Notify(0);
    return Recorded;
}

// Unlike PropertiesDialog, it refuses an empty selection (kind 0) and leaves DialogPlace as it was
// last set.
bool TChildMediator::EditProperties() {
    if (Child->Document->GetSelectionKind() == 0)
        return false;
    const bool Recorded = runDialogCmd(*this, std::make_unique<TDoubleClickCmd>(Child));
    if (Recorded)
        Notify(0);
    return Recorded;
}

bool TChildMediator::EditFont() {
    const uint8_t Kind = Child->Document->GetSelectionKind();
    // The range test comes first, so a selection of kind 11 returns false before a command is
    // created.
    return Kind >= 7 && Kind <= 10 && runDialogCmd(*this, std::make_unique<TSetFontCmd>(Child));
}

bool TChildMediator::EditImageProperties() {
    const uint8_t Kind = Child->Document->GetSelectionKind();
    return (Kind == 5 || Kind == 6) && runDialogCmd(*this, std::make_unique<TSetImageCmd>(Child));
}

bool TChildMediator::EditBarcodeProperties() {
    switch (Child->Document->GetSelectionKind()) {
    case 7:
        return runDialogCmd(*this, std::make_unique<TSetBarcodeCmd>(Child));
    case 11:
        return runDialogCmd(*this, std::make_unique<TSetBarcode2DCmd>(Child));
    default:
        return false;
    }
}

void TChildMediator::Options() {
    if (!OnOptionsDialog)
        return;
    const document::TDesignerValues& Values = document::designerValues();
    // Copies taken before the dialog runs; Values is a reference and shows the new settings
    // afterwards.
    const double Spacing = Values.GridSpacing;
    const bool Grid = Values.ShowGrid;
    const bool Zone = Values.ShowPrintZone;
    // Closing with OK but the same three values sends no notification.
    if (OnOptionsDialog() &&
        (Spacing != Values.GridSpacing || Grid != Values.ShowGrid || Zone != Values.ShowPrintZone))
        Notify(275);
}

void TChildMediator::InsertMagneticStripe() {
    TInsMagneticStripeCmd(Child, Dialogs).Apply();
}

} // namespace vantu::designer
