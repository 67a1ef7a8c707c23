#pragma once

#include "vantu/objects/gRGrip.h"

// The grip of an ellipse: a rectangle grip that keeps the ellipse's aspect while its data
// asks for proportional sizing.
namespace vantu::objects {

class TCGrip : public TRGrip {
public:
    explicit TCGrip(TGlyph_Ge* Glyph);

    void UpdateFromData(document::TGlyphData_Ge& AData) override;
    void BeginResize(uint8_t Direction, double X, double Y) override;

    bool Proportional = false;
    // Width divided by height.
    double Ratio = 0;

protected:
    void AdjustResize() override;
};

} // namespace vantu::objects
