#pragma once

#include "vantu/objects/gRGrip.h"

// The grip of a picture: a rectangle grip that keeps the picture's aspect while its data asks
// for proportional sizing, and whose resize either scales the picture or, in picture
// truncation mode, changes the part of the picture shown.
namespace vantu::objects {

class TBGrip : public TRGrip {
public:
    explicit TBGrip(TGlyph_Ge* Glyph);

    void ResizeTo(double X, double Y) override;
    void CommitMove() override;
    void UpdateFromData(document::TGlyphData_Ge& AData) override;
    void BeginResize(uint8_t Direction, double X, double Y) override;
    void ApplyAngle(int32_t NewAngle);

    bool Proportional = false, Mirror = false, ReverseVideo = false;
    double Ratio = 0;
    double StartHeight = 0, StartWidth = 0;

protected:
    void AdjustResize() override;
};

} // namespace vantu::objects
