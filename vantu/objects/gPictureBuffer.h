#pragma once

#include <QImage>
#include <QRect>

// The pixel operations that render a picture object's display buffer from its source picture:
// crop, reverse video, mirror, flip, quarter turns, brightness and contrast. All work on
// 32-bit pictures and leave them 32-bit.
namespace vantu::objects {

// The picture as 32-bit pixels.
QImage Picture32(const QImage& Source);
// The part Crop (left, top, right, bottom in source pixels; right and bottom outside) of
// Source stretched to W by H, each target pixel taking the source pixel under its centre;
// what lies outside the source is white.
QImage CropPicture(const QImage& Source, const QRect& Crop, int W, int H);
// Every colour complemented; applied twice it gives the picture back.
void InvertPicture(QImage& Picture);
// Left and right exchanged.
QImage MirrorPicture(const QImage& Picture);
// Top and bottom exchanged.
QImage FlipPicture(const QImage& Picture);
// Turned counter-clockwise on the screen by 90, 180 or 270 degrees; other angles leave it.
QImage RotatePicture(const QImage& Picture, int32_t Angle);
// Value (-255 .. 255) added to each colour channel, clamped.
void AdjustBrightness(QImage& Picture, int32_t Value);
// Each channel moved away from (or towards) 128 by (100 + Percent) / 100, clamped.
void AdjustContrast(QImage& Picture, int32_t Percent);

} // namespace vantu::objects
