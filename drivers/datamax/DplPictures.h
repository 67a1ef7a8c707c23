#pragma once

#include <QByteArray>
#include <cstdint>

// The picture encodings of a DPL image download. The rows come as the picture field holds
// them: one bit per pixel, a set bit printed, Stride bytes per row (whole 16-bit words), top
// row first.
namespace vantu::datamax {

// The row length of the seven-bit ASCII hex encoding: the picture's bytes per row, raised to
// an even count.
int32_t hexRowLength(int32_t Width);

// Seven-bit ASCII hex: one line per row, bottom row first: "80", the row length in two
// hexadecimal digits, the row's bytes as upper-case hexadecimal pairs, CR LF. The caller has
// checked that the row length fits two digits.
QByteArray hexImage(const char* Rows, int32_t Stride, int32_t Width, int32_t Height);

// A Windows bitmap file: 1 bit per pixel, rows top to bottom (negative height), palette black
// then white, PelsPerMetre both ways. A printed pixel is black.
QByteArray bmpImage(const char* Rows, int32_t Stride, int32_t Width, int32_t Height,
                    int32_t PelsPerMetre);

} // namespace vantu::datamax
