#pragma once

#include "drivers/datamax/DplModels.h"
#include "drivers/engine/dialogs/VariantApplier.h"

#include <cstdint>

// What the DPL settings dialog decides without a window: the cutter controls' enabling, the
// codes its choices stand for, and the changes a model's row makes to the form.
namespace vantu::datamax {

struct TDplCutterState {
    bool CutAtEndEnabled;
    bool QuantityEnabled; // the spin edit and its label
};
TDplCutterState dplCutterState(bool Cutter, bool CutAtEnd);

// "Cutter", "Cut at end" and "Cutter Quantity" from the three controls.
struct TDplCutterValues {
    bool Cutter;
    bool CutAtEnd;
    int32_t Quantity;
};
TDplCutterValues dplCutterValues(bool Cutter, bool CutAtEnd, int32_t Quantity);

// The format operation of a radio item (Xor, Transparent, Opaque, Inverse): 1, 2, 3, 5; an
// item outside the four keeps Current.
int32_t dplFormatOperation(int Item, int32_t Current);

// The form's caption for the model: caption form A starts with the form's own caption, B with
// "Printer parameters" (both translated), then a space and the driver name.
QString dplCaption(TCaptionForm Form, const QString& FormCaption, const QString& DriverName);

// The model's variant as changes of the form: what the variant hides, enables, cuts or limits,
// and the speed lists of the model (the page-feed list only when the model has its own).
drvdialogs::TControlChanges dplDialogChanges(const TDplDialogRow& Row);

} // namespace vantu::datamax
