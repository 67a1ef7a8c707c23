#include "vantu/designer/gDesignerSwitches.h"

namespace vantu {

// The settings' defaults until the main window has read them.
bool GridShow = false;
bool GridActivate = false;
bool RuleShow = false;
bool PrintZoneShow = false;
double GridSpacing = 0.5;
double FineShift = 1.0;
double QuickShift = 1.0;

} // namespace vantu
