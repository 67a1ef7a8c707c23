#include "vantu/objects/gBC2DGrip.h"

#include "common/ProgramState.h"
#include "vantu/document/gBuffer.h"

#include <QPainter>

namespace vantu::objects {

using namespace document;

TDoublePoint TBC2DGrip::screenSize() {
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
    const TDoublePoint M = MidPoint({XOrigin, YOrigin}, {XOrigin + S.X, YOrigin + S.Y});
    const TDoublePoint R = TransformPoint({XOrigin, YOrigin}, RotationAboutPoint(M, Angle));
    VisualXOrigin = R.X;
    VisualYOrigin = R.Y;
    if (Data) {
        Data->SetVisualXOrigin(R.X);
        Data->SetVisualYOrigin(R.Y);
    }
}

void TBC2DGrip::DrawHandles(QPainter& Canvas, const std::vector<TDoublePoint>& Points) {
    // Grey handles: none of them can be taken.
    const TColor Saved = HandleColor;
    HandleColor = 0x808080;
    TGrip::DrawHandles(Canvas, Points);
    HandleColor = Saved;
}

} // namespace vantu::objects
