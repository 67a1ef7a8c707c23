#pragma once
// Working raster of the pattern builders, kept in the layout of TMonoBitmap (rows of Stride
// bytes, most significant bit first, 1 = dark) so that handing it out is a copy.

#include "barcode/MonoBitmap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantu::matrixcode {

class MatrixRaster {
public:
    MatrixRaster(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    void set(int x, int y, bool dark = true) {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        uint8_t& byte = m_bits[size_t(y) * m_stride + (x >> 3)];
        uint8_t bit = uint8_t(0x80 >> (x & 7));
        byte = dark ? byte | bit : byte & uint8_t(~bit);
    }
    bool get(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_width && y < m_height &&
               (m_bits[size_t(y) * m_stride + (x >> 3)] & (0x80 >> (x & 7)));
    }
    // Pixels x0 to x1 (both included) of row y, clipped to the raster.
    void span(int x0, int x1, int y, bool dark = true);
    void fillRect(int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h; ++y)
            span(x0, x0 + w - 1, y);
    }
    // Ors the `count` low bits of mask (its highest first) into row y from x.
    void orBits(int x, int y, uint32_t mask, int count);
    // Draws widths from x (dark first unless darkFirst is false); returns the x after them.
    int drawWidths(int x, int y, const char* widths, bool darkFirst = true, int height = 1);

    // A new bitmap with the raster's pixels; the caller frees it with FreeMonoBitmap.
    TMonoBitmap* toMonoBitmap() const;

private:
    int m_width;
    int m_height;
    int m_stride;
    std::vector<uint8_t> m_bits;
};

} // namespace vantu::matrixcode
