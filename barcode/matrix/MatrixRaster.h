#pragma once
// Working raster of the pattern builders: one byte per pixel, 1 = dark, handed out as a
// TMonoBitmap at the end of a call.

#include "barcode/MonoBitmap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantu::matrixcode {

class MatrixRaster {
public:
    MatrixRaster(int width, int height)
        : m_width(width), m_height(height), m_pixels(size_t(width) * size_t(height), 0) {}

    int width() const { return m_width; }
    int height() const { return m_height; }

    void set(int x, int y, bool dark = true) {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_pixels[size_t(y) * m_width + x] = dark ? 1 : 0;
    }
    bool get(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_width && y < m_height &&
               m_pixels[size_t(y) * m_width + x] != 0;
    }
    void fillRect(int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                set(x, y);
    }
    // Draws widths from x (dark first unless darkFirst is false); returns the x after them.
    int drawWidths(int x, int y, const char* widths, bool darkFirst = true, int height = 1);

    // A new bitmap with the raster's pixels; the caller frees it with FreeMonoBitmap.
    TMonoBitmap* toMonoBitmap() const;

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_pixels;
};

} // namespace vantu::matrixcode
