/*
 * Applies the resizing and turning of a picture to its data. BeginResize notes the starting origin
 * and size, and CommitMove compares them with the final ones to get either a new crop offset and
 * size or new stretch coefficients. UpdateFromData goes the other way and copies the data's
 * settings into the grip.
 */
#include "vantu/objects/gBGrip.h"

#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/objects/gBitmapFacade.h"
#include "vantu/objects/gBitmapGlyph.h"

#include <cmath>

namespace vantu::objects {

using namespace document;

namespace {
TBitmapData* pictureOf(TGlyph_Ge* G) {
    return dynamic_cast<TBitmapData*>(G->GetData());
}
} // namespace

TBGrip::TBGrip(TGlyph_Ge* Glyph) : TRGrip(Glyph) {
    if (TBitmapData* D = pictureOf(this)) {
        Proportional = D->Proportional;
        Ratio = D->Ratio;
        Mirror = D->Mirror;
        ReverseVideo = D->ReverseVideo;
    }
}

void TBGrip::AdjustResize() {
    if (Proportional)
        KeepAspect(ActiveHandle, Ratio, Width, Height);
}

void TBGrip::ResizeTo(double X, double Y) {
    TRGrip::ResizeTo(X, Y);
}

void TBGrip::BeginResize(uint8_t Direction, double X, double Y) {
    TRGrip::BeginResize(Direction, X, Y);
    TBitmapData* D = pictureOf(this);
    if (D) {
        // CommitMove measures the crop's shift from this origin.
        D->OriginTruncX = XOrigin;
        D->OriginTruncY = YOrigin;
    }
    StartHeight = Height;
    StartWidth = Width;
    if (designerValues().PictureTruncateMode)
        if (auto* F = dynamic_cast<TBitmapFacade*>(GetRealGlyph()))
            F->BeginCrop();
}

void TBGrip::CommitMove() {
    if (TBitmapData* D = pictureOf(this)) {
        D->PictureChanged = true; // rendered again at the next update
        const double SX = StretchOf(D->StretchCoeffX), SY = StretchOf(D->StretchCoeffY);
        if (designerValues().PictureTruncateMode) {
            // Dividing by the stretch turns the origin's shift into picture units: a left edge
            // dragged from 100 to 130 at stretch 2 adds 15 to the offset.
            D->OffsetTruncX = (XOrigin - D->OriginTruncX) / SX + D->OffsetTruncX;
            D->OffsetTruncY = (YOrigin - D->OriginTruncY) / SY + D->OffsetTruncY;
            if (auto* F = dynamic_cast<TBitmapFacade*>(GetRealGlyph()))
                F->ApplyCropResize(RoundEven(std::fabs(Width) / SX),
                                   RoundEven(std::fabs(Height) / SY), ActiveHandle);
        } else {
            // A width going from 100 to 150 turns a coefficient of 2 into 3. A start of 0 keeps
            // the old coefficient instead of dividing by it, and the absolute values ignore a drag
            // past the fixed side.
            const double NX = StartWidth == 0 ? SX : std::fabs(Width) / std::fabs(StartWidth) * SX;
            const double NY =
                StartHeight == 0 ? SY : std::fabs(Height) / std::fabs(StartHeight) * SY;
            D->SetStretchCoeffs({NX, NY});
        }
    }
    TRGrip::CommitMove();
}

void TBGrip::UpdateFromData(TGlyphData_Ge& AData) {
    // Kept before the base class takes the data, so that a new angle can still be told from the
    // old one below.
    const int32_t Former = Angle;
    TRGrip::UpdateFromData(AData);
    auto* D = dynamic_cast<TBitmapData*>(&AData);
    if (!D)
        return;
    Proportional = D->Proportional;
    Ratio = D->Ratio;
    ReverseVideo = D->ReverseVideo;
    if (D->Mirror != Mirror)
        Mirror = D->Mirror;
    else if (D->Angle != Former)
        ApplyAngle(D->Angle);
}

// The outline is rebuilt with the new angle first, then handed to the glyph, which finally stores
// it.
void TBGrip::ApplyAngle(int32_t NewAngle) {
    Angle = NewAngle;
    BuildShape();
    ApplyToGlyph();
    GetRealGlyph()->StoreGeometry();
}

} // namespace vantu::objects
