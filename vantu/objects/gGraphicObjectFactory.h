#pragma once

#include "vantu/document/gGlyph_Ge.h"
#include "vantu/objects/gGlyphKinds.h"
#include "vantu/objects/gZGlyphList.h"

#include <QBrush>
#include <QPoint>

#include <vector>

namespace vantu::document {
class TStripeData;
class TTextFactory;
} // namespace vantu::document

// The factory that turns every persisted label object into its live glyph, one per view (the
// designer's list manager, a print view, the preview), with the three pattern brushes the
// glyphs share; and the one-shot adding of a card's magnetic stripe.
namespace vantu::objects {

using document::TGeometricGlyph;
using document::TGlyphData_Ge;

class TGraphicObjectFactory {
public:
    explicit TGraphicObjectFactory(document::TTextFactory* TextFactory);
    TGraphicObjectFactory(const TGraphicObjectFactory&) = delete;
    TGraphicObjectFactory& operator=(const TGraphicObjectFactory&) = delete;

    // A new glyph observing Data, which the caller owns; null for a kind code the factory has
    // no glyph for (the data's kind byte, its high bit ignored). The glyph gets the mask brush.
    TGeometricGlyph* CreateGlyph(TGlyphData_Ge* Data);

    document::TTextFactory* TextFactory;
    QBrush EditBrush;
    QBrush SelectionBrush;
    QBrush MaskBrush;
    // How each kind code becomes a glyph.
    TGlyphKinds Kinds;
};

// The three patterns, one bit per pixel (1 paints, in the brush's colour), rows from the top.
QBrush PatternBrush(const std::vector<const char*>& Rows);

// Glyph data counting their dots in the printer resolution From (none: the screen's) take the
// program's printer's (programState().PrinterResolution) as their glyphs take them at a change
// of printer: each is built in From and told of the new printer (code 28). For the copies an
// undo record keeps, which no view shows.
void TakePrinterDots(const std::vector<TGlyphData_Ge*>& Data, const QPoint& From,
                     document::TTextFactory* TextFactory);

class TStripeFactory {
public:
    // Sides: the view's glyph lists, the front first. A card holds one stripe: when any side
    // already shows one, nothing is added; otherwise the stripe joins the back.
    void AddStripe(const std::vector<TZGlyphList*>& Sides, document::TStripeData* Data);
};

} // namespace vantu::objects
