#pragma once

// The designer's switches: loaded from the settings by the main window, changed by the
// options and the toggle commands, read by the views, rulers and snapping. Lengths are
// document pixels.
namespace vantu {

extern bool GridShow;
extern bool GridActivate;
extern bool RuleShow;
extern bool PrintZoneShow;
extern double GridSpacing;
extern double FineShift;
extern double QuickShift;

} // namespace vantu
