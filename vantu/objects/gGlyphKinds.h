#pragma once

#include "vantu/document/gGlyph_Ge.h"

#include <QBrush>

#include <array>
#include <memory>

namespace vantu::document {
class TTextFactory;
}

// The table that turns a glyph data into the drawn glyph of its kind, one creation function
// per kind code. Every view's glyph factory holds one: the drawn objects register their kinds
// here, the barcodes theirs.
namespace vantu::objects {

using document::TGeometricGlyph;
using document::TGlyphData_Ge;

// What a factory lends the glyphs it makes (not owned by them).
struct TGlyphResources {
    document::TTextFactory* TextFactory = nullptr;
    const QBrush* EditBrush = nullptr;
    const QBrush* SelectionBrush = nullptr;
};

// Null when the data is not of the class the kind stands for.
using TGlyphCreator = std::unique_ptr<TGeometricGlyph> (*)(TGlyphData_Ge& Data,
                                                           const TGlyphResources& Resources);

class TGlyphKinds {
public:
    // The kinds of lines, rectangles, ellipses, pictures, texts, the magnetic stripe and both
    // kinds of barcodes.
    TGlyphKinds();

    // Replaces what the kind made before.
    void Register(uint8_t Kind, TGlyphCreator Creator);
    // By the low seven bits of the kind byte.
    TGlyphCreator Find(uint8_t Kind) const;
    // The glyph of the data's kind; null for a kind nobody registered.
    std::unique_ptr<TGeometricGlyph> Create(TGlyphData_Ge& Data,
                                            const TGlyphResources& Resources) const;

private:
    std::array<TGlyphCreator, 128> m_creators{};
};

} // namespace vantu::objects
