#include "barcode/matrix/MatrixRaster.h"

#include <cstring>

namespace vantu::matrixcode {

int MatrixRaster::drawWidths(int x, int y, const char* widths, bool darkFirst, int height) {
    bool dark = darkFirst;
    for (const char* p = widths; *p; ++p) {
        int w = *p - '0';
        if (dark)
            fillRect(x, y, w, height);
        x += w;
        dark = !dark;
    }
    return x;
}

TMonoBitmap* MatrixRaster::toMonoBitmap() const {
    auto* bitmap = new TMonoBitmap;
    bitmap->Width = m_width;
    bitmap->Height = m_height;
    bitmap->Stride = (m_width + 7) / 8;
    size_t bytes = size_t(bitmap->Stride) * size_t(m_height);
    bitmap->Bits = new uint8_t[bytes ? bytes : 1];
    std::memset(bitmap->Bits, 0, bytes ? bytes : 1);
    for (int y = 0; y < m_height; ++y) {
        const uint8_t* row = &m_pixels[size_t(y) * m_width];
        uint8_t* out = bitmap->Bits + size_t(y) * bitmap->Stride;
        for (int x = 0; x < m_width; ++x)
            if (row[x])
                out[x >> 3] |= uint8_t(0x80 >> (x & 7));
    }
    return bitmap;
}

} // namespace vantu::matrixcode
