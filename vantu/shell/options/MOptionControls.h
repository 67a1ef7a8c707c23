#pragma once

#include "common/controls/MorviColor.h"
#include "common/controls/SpinPub.h"

// Small helpers of the option dialogs' controls.
namespace vantu {

// The spin edit sizes itself from its parts; a layout takes that size as it is.
inline void fitSpin(TSpinPub* Spin) {
    Spin->LayoutParts();
    Spin->setFixedSize(Spin->size());
}

// A colour button showing Value: in its indicator, and as the drop-down's current colour.
inline void showColour(TMorviColor* Button, TColor Value) {
    Button->setSelectionColor(Value);
    Button->core().SetSelectionColorQuiet(Value);
}

} // namespace vantu
