#include "DesignerFixtures.h"

#include "vantu/designer/gScreenListMg.h"
#include "vantu/objects/gGlyphChain.h"
#include "vantu/objects/gRGrip.h"

#include <QPainter>

namespace vantu::designer::testing {

using namespace document;

void TTestBarcodeGlyph::Draw(QPainter& Canvas, TViewData& View) {
    LastView = View;
    Drawn = true;
    std::vector<TDoublePoint> Points;
    BuildShape();
    View.TransformPoints(ShapePoints, Points);
    QPolygonF Polygon;
    for (const TDoublePoint& P : Points)
        Polygon << QPointF(P.X, P.Y);
    Canvas.setPen(Qt::NoPen);
    Canvas.setBrush(QColor(0x40, 0x40, 0x40));
    Canvas.drawPolygon(Polygon);
}

TGlyph_Ge* TTestBarcodeGlyph::CreateGrip() {
    return new objects::TRGrip(objects::OutermostGlyph(this));
}

bool TTestBarcodeGlyph::IsInEditArea(int32_t X, int32_t Y) {
    if (!Drawn)
        return false;
    TDoublePoint A = LastView.TransformXY(XOrigin, YOrigin + Height * 0.8);
    TDoublePoint B = LastView.TransformXY(XOrigin + Width, YOrigin + Height);
    OrderDoubleCorners(A, B);
    return X >= A.X && X <= B.X && Y >= A.Y && Y <= B.Y;
}

void RegisterTestBarcodes(TScreenListMg& List) {
    auto Make = [](TGlyphData_Ge& Data,
                   const objects::TGlyphResources&) -> std::unique_ptr<TGeometricGlyph> {
        return std::make_unique<TTestBarcodeGlyph>(&Data);
    };
    List.GlyphKinds().Register(gkBarcode, Make);
    List.GlyphKinds().Register(gkBarcode2D, Make);
}

} // namespace vantu::designer::testing
