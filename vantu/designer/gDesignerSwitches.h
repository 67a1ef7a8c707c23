#pragma once

#include "common/ProgramState.h"

// The designer's own switches, its part of the program state: loaded from the settings by the
// main window, changed by the options and the toggle commands, read by the views and rulers.
// Lengths are document pixels. The grid, the printable zone and the rulers are the document
// model's switches (DesignerValues.h), which the painter, the grips and the guides read.
namespace vantu {

struct TDesignerSwitches {
    double FineShift = 1.0;
    double QuickShift = 1.0;
};

// The switches of the program state in use.
inline TDesignerSwitches& designerSwitches() {
    return programState().part<TDesignerSwitches>();
}

} // namespace vantu
