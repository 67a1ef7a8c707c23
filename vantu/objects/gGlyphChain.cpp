#include "vantu/objects/gGlyphChain.h"

#include "vantu/document/gMonoGlyph.h"

namespace vantu::objects {

using namespace document;

TGlyph_Ge* OutermostGlyph(TGlyph_Ge* Glyph) {
    while (Glyph->GetDecorator())
        Glyph = Glyph->GetDecorator();
    return Glyph;
}

void FreeDecorators(TGlyph_Ge& Glyph) {
    while (Glyph.Decorator)
        delete Glyph.Decorator;
}

void RotateAbout(std::vector<TDoublePoint>& Points, const TDoublePoint& Centre, double Angle) {
    if (Angle == 0)
        return;
    TransformPoints(Points, Points, RotationAboutPoint(Centre, Angle));
}

QPolygon RoundedPolygon(const std::vector<TDoublePoint>& Points) {
    QPolygon P;
    P.reserve(static_cast<int>(Points.size()));
    for (const TDoublePoint& D : Points)
        P << QPoint(RoundEven(D.X), RoundEven(D.Y));
    return P;
}

} // namespace vantu::objects
