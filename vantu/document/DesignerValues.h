#pragma once

#include "common/ProgramState.h"

#include <functional>

// The designer's program-wide values: the drawing options, magnets and steps the main window
// loads from the program settings and the options and toggle commands change, the guide list
// of the designer view in use, and the rules and hooks the designer installs. The document
// model, the drawn objects and the designer read them, so they are a part of the program state
// that this lowest of their folders defines: each state (and each TScopedProgramState) has its
// own. The designer's settings call three of them GridShow (ShowGrid), GridActivate
// (SnapToGrid) and PrintZoneShow (ShowPrintZone).
namespace vantu::document {

class TBarCodeData;
class TGlyphData_Ge;
class TGuideLineList;

// The designer's rule that keeps EAN and UPC symbols at their standard proportions: it adjusts
// BarHeight and Width in place (and leaves other symbologies alone).
using TEanSizeRule = std::function<void(TBarCodeData& Barcode, double Factor)>;
// The designer's tip window on the EAN and UPC standards for an object that was made or
// selected (it acts on linear barcodes of those symbologies only); Tip 0 is the standards tip.
using TEanStandardTip = std::function<void(TGlyphData_Ge& Glyph, uint8_t Tip)>;

struct TDesignerValues {
    // The label format painter's options: grid and printable zone shown.
    bool ShowGrid = false;
    bool ShowPrintZone = false;
    // The designer shows its rulers, which the guide lines leave free.
    bool RuleShow = false;
    // Grips snap to the grid, whose step is in document units.
    bool SnapToGrid = false;
    double GridSpacing = 0;
    // The guide list of the designer view in use (the view owns it), and the magnet distance
    // in document units (0 until the main window has loaded its settings: nothing snaps).
    TGuideLineList* ActiveGuideLines = nullptr;
    double MagnetTolerance = 0.0;
    // The steps of a move by the arrow keys, fine and quick, in document units.
    double FineShift = 1.0;
    double QuickShift = 1.0;
    // Resizing a picture crops it instead of scaling it (the truncation button).
    bool PictureTruncateMode = false;
    // Installed by the designer; none by default.
    TEanSizeRule NormaliseEanSizeFromHeight;
    TEanSizeRule NormaliseEanSizeFromWidth;
    TEanStandardTip ShowEanStandardTip;
};

// The values of the program state in use.
inline TDesignerValues& designerValues() {
    return programState().part<TDesignerValues>();
}

} // namespace vantu::document
