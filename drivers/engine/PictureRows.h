#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>

namespace vantu::drvengine {

// The picture's rows as a Windows monochrome bitmap holds them: Width by Height pixels, rows
// padded to 16 bits, a set bit white (inverted, a set bit black). A pixel is black when its grey
// is below the middle: a 32-bit RGB picture is read pixel by pixel, a monochrome one by its two
// colour-table entries, any other first reduced to black and white by Qt's threshold. Outside the picture the bitmap stays white; a null
// picture is all white.
QByteArray pictureRows(const QImage* Picture, int32_t Width, int32_t Height, bool Inverted);

} // namespace vantu::drvengine
