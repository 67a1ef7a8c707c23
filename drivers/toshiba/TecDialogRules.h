#pragma once

#include "drivers/engine/dialogs/VariantApplier.h"
#include "drivers/toshiba/TecModels.h"

// What the TEC settings dialogs decide without a window: the B-372 form's cutter controls and
// the changes a model's row makes to its family's form.
namespace vantu::toshiba {

struct TTecCutterState {
    bool CutAtEnd;
    bool Quantity;     // the spin edit and its label
    bool CutterAdjust; // "Ajust Cutter" and its label
};
TTecCutterState tecCutterState(bool Cutter, bool CutAtEnd);

// "Feed white label" is offered with the first issue mode only.
inline bool tecFeedLabelEnabled(int IssueModeIndex) {
    return IssueModeIndex == 0;
}

// The help topic of the family's form: 300 for the B-30 form, 200 for the B-372 form.
inline int32_t tecHelpTopic(TTecFamily Family) {
    return Family == TTecFamily::Bx30 ? 300 : 200;
}

// The model's lists, shown and hidden controls and hints as changes of its family's form.
// Moves and widths of the rows are left to the form's layouts.
drvdialogs::TControlChanges tecDialogChanges(const TTecModel& Model);

} // namespace vantu::toshiba
