/*
 * Keeps a frame with grey handles around a two-dimensional barcode. Width and Height are converted
 * from printer dots at each use, and the unturned outline, its rotation matrix and the stored
 * visual origin are all worked out from the converted size.
 */
#include "vantu/objects/gBC2DGrip.h"

#include "common/ProgramState.h"
#include "vantu/document/gBuffer.h"
#include "vantu/objects/gGlyphChain.h"

#include <QPainter>

namespace vantu::objects {

using namespace document;

TDoublePoint TBC2DGrip::screenSize() {
    // QPoint::isNull holds only at (0, 0), so the first real resolution is kept, while a null one
    // is asked for again at the next call.
    if (PrinterDpi.isNull())
        PrinterDpi = programState().PrinterResolution;
    TDoublePoint W{Width, Width}, H{Height, Height};
    DotsToPixel(PrinterDpi, Width, W);
    DotsToPixel(PrinterDpi, Height, H);
    return {W.X, H.Y};
}

void TBC2DGrip::BuildShape() {
    const TDoublePoint S = screenSize();
    ShapePoints = {{XOrigin, YOrigin},
                   {XOrigin + S.X, YOrigin},
                   {XOrigin + S.X, YOrigin + S.Y},
                   {XOrigin, YOrigin + S.Y}};
    Matrix = RotationAboutPoint(MidPoint(ShapePoints[0], ShapePoints[2]), Angle);
}

void TBC2DGrip::UpdateRotatedOrigin() {
    const TDoublePoint S = screenSize();
    StoreVisualOrigin(*this, TurnedCorner({XOrigin, YOrigin}, S.X, S.Y, Angle));
}

void TBC2DGrip::DrawHandles(QPainter& Canvas, const std::vector<TDoublePoint>& Points) {
    // Grey handles: none of them can be taken.
    const TColor Saved = HandleColor;
    HandleColor = 0x808080;
    TGrip::DrawHandles(Canvas, Points);
    HandleColor = Saved;
}

} // namespace vantu::objects
