#pragma once

#include "vantu/document/gGlyph_Ge.h"

#include <QPolygon>

#include <vector>

// Small helpers the drawn objects share: the chain of decorators above a glyph, and the
// turning and rounding of their outline points.
namespace vantu::objects {

using document::TGlyph_Ge;
using vantu::TDoublePoint;

// The outermost decorator of the chain above Glyph, or Glyph itself: what a grip wraps.
TGlyph_Ge* OutermostGlyph(TGlyph_Ge* Glyph);
// Frees every decorator hooked over Glyph, the innermost first; each hands its place on.
void FreeDecorators(TGlyph_Ge& Glyph);
// Turns the points by Angle degrees (counter-clockwise on the screen) about Centre.
void RotateAbout(std::vector<TDoublePoint>& Points, const TDoublePoint& Centre, double Angle);
// The points rounded to whole device units, halves to even.
QPolygon RoundedPolygon(const std::vector<TDoublePoint>& Points);
// The corner Origin of a box W x H turned by Angle about the box's middle.
TDoublePoint TurnedCorner(const TDoublePoint& Origin, double W, double H, double Angle);
// Keeps P as the glyph's turned origin, in the glyph and in its data when it has one.
void StoreVisualOrigin(TGlyph_Ge& Glyph, const TDoublePoint& P);

} // namespace vantu::objects
