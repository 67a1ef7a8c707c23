#pragma once

#include "common/zClasses.h"
#include "vantu/document/gGlyph_Ge.h"

// The typed glyph lists of a designer view: the glyphs it shows (each one, or the outermost
// decorator wrapped around it) and the current selection, whose entries are the grips of the
// selected glyphs. Neither list owns what it holds: the view's list manager frees what it made.
namespace vantu::objects {

using document::TDoubleRect;
using document::TGlyph_Ge;

class TZGlyphList : public TZList<TGlyph_Ge> {
public:
    TGlyph_Ge* GetItem(int32_t Index) const { return Items(Index); }
    // Puts a glyph's grip or decorator in the place of the glyph, and back.
    void SetItem(int32_t Index, TGlyph_Ge* Item) { TZList::SetItem(Index, Item); }
    // The union of the items' rectangles; (0, 0, 0, 0) for an empty list.
    virtual void GetBoundingRect(TDoubleRect& Rect) const;
};

class TZSelGlyphList : public TZGlyphList {
public:
    // Both raise EVantuError for a missing glyph and leave the list as it was.
    int32_t Add(TGlyph_Ge* Glyph);
    // Appends the glyph's grip (which the caller then owns), not the glyph.
    int32_t AddGrip(TGlyph_Ge* Glyph);
};

// Tells each glyph of Glyphs that its data changed by Code. A new printer (28) reaches only the
// barcodes and the texts: the barcodes rescale their modules from the dots they were drawn in to
// the program's printer's (programState().PrinterResolution).
void NotifyGlyphs(const TZGlyphList& Glyphs, uint8_t Code);

} // namespace vantu::objects
