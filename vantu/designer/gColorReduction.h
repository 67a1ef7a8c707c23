#pragma once

#include <QImage>
#include <QList>

#include <cstdint>

// The colour reduction of a picture, done in process: a palette of at most the asked number
// of colours, and the way each pixel picks its palette entry.
//
// The palette: "Grayscale" takes evenly spaced greys (the picture read by its luminance),
// "Octree-Palette" the colours of the picture itself merged in an octree, every other method
// the fixed palette of the count (2: black and white; 16: the sixteen standard display
// colours; 256: 8 reds by 8 greens by 4 blues). A pixel takes the nearest palette colour
// (squared distance in RGB, the first of equals); "Bayer" first adds the 4 x 4 ordered
// threshold, "Floyd" and "Burkes" spread each pixel's error to the pixels not yet done.
namespace vantu::designer {

// The dither codes the colours dialog gives.
enum TDitherMethod : int32_t {
    dmNone = 0,
    dmBayer = 1,
    dmBurkes = 2,
    dmFloyd = 4,
    dmGrayscale = 8,
    dmFixedPalette = 16,
    dmOctree = 32
};

// The count kept within 2 .. 256.
int32_t ClampColorCount(int32_t Colors);
// 2, 16 or 256 colours; another count takes the largest of these not above it.
QList<QRgb> FixedPalette(int32_t Colors);
// Colors greys from black to white.
QList<QRgb> GrayPalette(int32_t Colors);
// At most Colors colours: a picture with no more colours keeps exactly its own.
QList<QRgb> OctreePalette(const QImage& Picture, int32_t Colors);
// The 4 x 4 ordered-dither matrix (0 .. 15).
int32_t BayerThreshold(int32_t X, int32_t Y);

// An 8-bit indexed picture whose colour table holds at most Colors entries; a null picture
// stays null. Method is a dither code above (an unknown code dithers not at all).
QImage ReduceColors(const QImage& Picture, int32_t Colors, int32_t Method);

} // namespace vantu::designer
