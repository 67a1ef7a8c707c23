/*
 * Computes the frame around a list of glyphs, checks what enters the selection, and passes a
 * change code on to the glyphs' data. A notification travels through the data object: the code is
 * stored there first, then the real glyph is updated from that same object.
 */
#include "vantu/objects/gZGlyphList.h"

#include "platform/error/EVantuError.h"
#include "vantu/document/gGlyphData_Ge.h"

#include <algorithm>

namespace vantu::objects {

namespace {

void unionOf(const TZGlyphList& List, TDoubleRect& Rect) {
    Rect = {};
    // The first rectangle is taken whole. A union begun from zeros would reach back to the origin:
    // a lone glyph at (50, 50, 80, 70) would give (0, 0, 80, 70).
    bool First = true;
    for (TGlyph_Ge* G : List) {
        TDoubleRect R;
        G->GetBoundingRect(R);
        if (First) {
            Rect = R;
            First = false;
            continue;
        }
        Rect.Left = std::min(Rect.Left, R.Left);
        Rect.Top = std::min(Rect.Top, R.Top);
        Rect.Right = std::max(Rect.Right, R.Right);
        Rect.Bottom = std::max(Rect.Bottom, R.Bottom);
    }
}

void checkGlyph(const TGlyph_Ge* Glyph) {
    if (!Glyph)
        throw EVantuError(
            "Exception",
            "Ce TObject n'est pas un TGlyph (TZSelGlyphList.Add : argument incorrect.");
}

} // namespace

void TZGlyphList::GetBoundingRect(TDoubleRect& Rect) const {
    unionOf(*this, Rect);
}

int32_t TZSelGlyphList::Add(TGlyph_Ge* Glyph) {
    checkGlyph(Glyph);
    return TZGlyphList::Add(Glyph);
}

int32_t TZSelGlyphList::AddGrip(TGlyph_Ge* Glyph) {
    checkGlyph(Glyph);
    return TZGlyphList::Add(Glyph->CreateGrip());
}

void NotifyGlyphs(const TZGlyphList& Glyphs, uint8_t Code) {
    using namespace document;
    for (TGlyph_Ge* G : Glyphs) {
        TGlyphData_Ge* D = G->GetData();
        if (!D)
            continue;
        // The high bit is dropped before comparing, so 0x84 counts as kind 4.
        const auto Kind = static_cast<uint8_t>(D->GetKind() & 0x7F);
        if (Code == 28 && Kind != gkBarcode && Kind != gkText && Kind != gkBarcode2D)
            continue;
        D->ChangeCode = Code;
        // A linear barcode rescales its modules in its geometry handler, whatever change it
        // was last told of.
        if (Code == 28 && Kind == gkBarcode)
            D->ChangeKind = 2;
        // Runs last, since the update reads the codes just stored.
        G->GetRealGlyph()->UpdateFromData(*D);
    }
}

} // namespace vantu::objects
