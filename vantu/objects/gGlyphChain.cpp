/*
 * Walks and frees the decorators above a glyph, and turns and rounds outline points for the
 * objects that draw them.
 */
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
    // The loop relies on each decorator's destructor putting its successor, or null, into
    // Glyph.Decorator; otherwise it would delete the same pointer again.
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

TDoublePoint TurnedCorner(const TDoublePoint& Origin, double W, double H, double Angle) {
    // Example: a box of 100 by 50 at (0, 0) has its middle at (50, 25), so 180 degrees puts the
    // corner at (100, 50).
    const TDoublePoint M = MidPoint(Origin, {Origin.X + W, Origin.Y + H});
    return TransformPoint(Origin, RotationAboutPoint(M, Angle));
}

void StoreVisualOrigin(TGlyph_Ge& Glyph, const TDoublePoint& P) {
    Glyph.VisualXOrigin = P.X;
    Glyph.VisualYOrigin = P.Y;
    if (TGlyphData_Ge* D = Glyph.Data) {
        D->SetVisualXOrigin(P.X);
        D->SetVisualYOrigin(P.Y);
    }
}

} // namespace vantu::objects
