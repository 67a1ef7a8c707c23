#pragma once

#include <QByteArray>
#include <cstdint>

// A picture of the driver fields as a ZSoft PCX file (version 0 header, one plane of one bit,
// run-length coded), the form in which several printer languages store pictures. The rows come
// as the fields hold them: one bit per pixel, a set bit printed. In the file a printed pixel is
// 0 (black) and the bits past the picture's width are 1 (white); each row is coded on its own.
namespace vantu::drvengine {

struct TPcxLayout {
    int32_t Width = 0; // pixels
    int32_t Height = 0;
    // The header's two resolution fields (offsets 12 and 14), as the printer wants them.
    int32_t HeaderResolution1 = 0;
    int32_t HeaderResolution2 = 0;
    // The header's window spans the whole stored row (whole 16-pixel words) rather than the
    // picture's width: the printers that widen pictures to a multiple of 16 pixels.
    bool WidenWindow = false;
    // Longest run one count byte codes (at most 63).
    int32_t MaxRun = 63;
    // A single byte above this value is written after a count byte of 1; the format needs it
    // for every byte from 0xC0.
    uint8_t LiteralLimit = 0xBF;
};

// Bytes per stored row: the width rounded up to whole 16-bit words.
int32_t pcxBytesPerLine(int32_t Width);

// The PCX file of Height rows of Stride bytes each.
QByteArray writePcx(const char* Rows, int32_t Stride, const TPcxLayout& Layout);

} // namespace vantu::drvengine
