#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

namespace vantu::printengine {

enum TFloodFillStyle { FloodFillBorder = 0, FloodFillSurface = 1 };

// Fills from Start with Fill: up to the pixels of Color (FloodFillBorder), or over the
// connected pixels of Color (FloodFillSurface); four-way connected. False when Start lies
// outside the image or on a pixel the fill cannot begin at.
bool floodFill(QImage& Image, QPoint Start, QRgb Color, TFloodFillStyle Style, QRgb Fill);

} // namespace vantu::printengine
