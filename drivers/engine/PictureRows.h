#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>

namespace vantu::drvengine {

// The picture's rows as a Windows monochrome bitmap holds them: Width by Height pixels, rows
// padded to 16 bits, a set bit white (inverted, a set bit black). A picture of another format is
// first reduced to black and white by Qt's threshold; a pixel is black when the grey of its
// colour-table entry is below the middle. Outside the picture the bitmap stays white; a null
// picture is all white.
QByteArray pictureRows(const QImage* Picture, int32_t Width, int32_t Height, bool Inverted);

} // namespace vantu::drvengine
