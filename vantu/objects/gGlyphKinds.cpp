/*
 * Maps the kind number stored in an object's data to a function that builds the matching glyph.
 * The constructor fills the table, and creation looks up the data's kind and hands over the data
 * with the view's resources. Each creator checks the data's real class itself, so a kind that does
 * not fit its data yields null and not a wrong cast.
 */
#include "vantu/objects/gGlyphKinds.h"

#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gCercleData.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gRectData.h"
#include "vantu/objects/gBarcode2D.h"
#include "vantu/objects/gBarcodeFacade.h"
#include "vantu/objects/gBitmapFacade.h"
#include "vantu/objects/gCercle.h"
#include "vantu/objects/gLine.h"
#include "vantu/objects/gRectangle.h"
#include "vantu/objects/gStripe.h"
#include "vantu/objects/gText.h"

namespace vantu::objects {

using namespace document;

namespace {

// Only the low seven bits choose the creator, so 0x85 and 0x05 share one entry.
constexpr uint8_t KindMask = 0x7F;

// A glyph G over data of class D; a data of another class under the kind makes nothing.
template <class G, class D>
std::unique_ptr<TGeometricGlyph> Plain(TGlyphData_Ge& Data, const TGlyphResources&) {
    auto* Typed = dynamic_cast<D*>(&Data);
    if (!Typed)
        return nullptr;
    return std::make_unique<G>(Typed);
}

// The barcode facade's readable text takes the view's text resources when the program has none.
std::unique_ptr<TGeometricGlyph> MakeBarcode(TGlyphData_Ge& Data, const TGlyphResources& R) {
    auto* Typed = dynamic_cast<TBarCodeData*>(&Data);
    if (!Typed)
        return nullptr;
    return std::make_unique<TBarcodeFacade>(Typed, R.TextFactory);
}

std::unique_ptr<TGeometricGlyph> MakeText(TGlyphData_Ge& Data, const TGlyphResources& R) {
    auto* Typed = dynamic_cast<TTextData*>(&Data);
    if (!Typed)
        return nullptr;
    // The view's factory goes before the program's, the reverse of the barcode's order. With
    // neither, no text glyph can be made.
    TTextFactory* Factory = R.TextFactory ? R.TextFactory : GetTextFactory();
    if (!Factory)
        return nullptr;
    auto Text = std::make_unique<TText>(Factory, Typed);
    Text->EditBrush = R.EditBrush;
    Text->SelectionBrush = R.SelectionBrush;
    return Text;
}

} // namespace

TGlyphKinds::TGlyphKinds() {
    Register(gkLine, &Plain<TLine, TLineData>);
    Register(gkRectangle, &Plain<TRectangle, TRectData>);
    // Raster and metafile pictures share one facade and one data class.
    Register(gkBitmap, &Plain<TBitmapFacade, TBitmapData>);
    Register(gkMetafile, &Plain<TBitmapFacade, TBitmapData>);
    Register(gkText, &MakeText);
    Register(gkVariableText, &MakeText);
    Register(gkTextOther, &MakeText);
    Register(gkEllipse, &Plain<TCercle, TCercleData>);
    Register(gkStripe, &Plain<TStripe, TStripeData>);
    Register(gkBarcode, &MakeBarcode);
    Register(gkBarcode2D, &Plain<TBarcode2D, TBarcode2DData>);
}

void TGlyphKinds::Register(uint8_t Kind, TGlyphCreator Creator) {
    // A second registration for the same kind replaces the first, including one made by the
    // constructor.
    m_creators[Kind & KindMask] = Creator;
}

TGlyphCreator TGlyphKinds::Find(uint8_t Kind) const {
    return m_creators[Kind & KindMask];
}

std::unique_ptr<TGeometricGlyph> TGlyphKinds::Create(TGlyphData_Ge& Data,
                                                     const TGlyphResources& Resources) const {
    const TGlyphCreator Creator = Find(Data.GetKind());
    // Null means either that the kind has no creator or that the creator turned the data down, so
    // the caller must test the result.
    return Creator ? Creator(Data, Resources) : nullptr;
}

} // namespace vantu::objects
