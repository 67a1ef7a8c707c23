/*
 * Holds an ellipse to its ratio of width to height during a resize, taking flag and ratio from the
 * glyph or its data and measuring the ratio afresh when a drag begins.
 */
#include "vantu/objects/gCGrip.h"

#include "vantu/document/gCercleData.h"
#include "vantu/objects/gCercle.h"

namespace vantu::objects {

using namespace document;

TCGrip::TCGrip(TGlyph_Ge* Glyph) : TRGrip(Glyph) {
    if (auto* C = dynamic_cast<TCercle*>(GetRealGlyph())) {
        Proportional = C->Proportional;
        Ratio = C->Ratio;
    }
}

void TCGrip::UpdateFromData(TGlyphData_Ge& AData) {
    TRGrip::UpdateFromData(AData);
    if (auto* D = dynamic_cast<TCercleData*>(&AData)) {
        Proportional = D->Proportional;
        Ratio = D->Ratio;
    }
}

void TCGrip::BeginResize(uint8_t Direction, double X, double Y) {
    TRGrip::BeginResize(Direction, X, Y);
    // A height of 0 keeps the earlier ratio; 60 by 40 gives 1.5.
    if (TGlyphData_Ge* D = GetData(); D && D->GetHeight() != 0)
        Ratio = D->GetWidth() / D->GetHeight();
}

void TCGrip::AdjustResize() {
    if (Proportional)
        KeepAspect(ActiveHandle, Ratio, Width, Height);
}

} // namespace vantu::objects
