#include "barcode/matrix/MatrixRaster.h"

#include "barcode/MonoBitmapMemory.h"

#include "platform/error/EVantuError.h"

#include <algorithm>
#include <cstring>

namespace vantu::matrixcode {

MatrixRaster::MatrixRaster(int width, int height)
    : m_width(width), m_height(height), m_stride((width + 7) / 8) {
    if (width < 0 || height < 0 || int64_t(m_stride) * height > (int64_t(1) << 28))
        throw EVantuError("TMatrixRaster", "raster size out of range");
    m_bits.assign(size_t(m_stride) * size_t(height), 0);
}

void MatrixRaster::span(int x0, int x1, int y, bool dark) {
    if (y < 0 || y >= m_height)
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_width - 1);
    if (x0 > x1)
        return;
    uint8_t* row = &m_bits[size_t(y) * m_stride];
    int b0 = x0 >> 3, b1 = x1 >> 3;
    uint8_t first = uint8_t(0xFF >> (x0 & 7)), last = uint8_t(0xFF << (7 - (x1 & 7)));
    auto apply = [&](uint8_t& byte, uint8_t mask) {
        byte = dark ? byte | mask : byte & uint8_t(~mask);
    };
    if (b0 == b1) {
        apply(row[b0], first & last);
        return;
    }
    apply(row[b0], first);
    if (b1 - b0 > 1)
        std::memset(row + b0 + 1, dark ? 0xFF : 0x00, size_t(b1 - b0 - 1));
    apply(row[b1], last);
}

void MatrixRaster::orBits(int x, int y, uint32_t mask, int count) {
    if (y < 0 || y >= m_height || x < 0 || x + count > m_width || count > 32) {
        for (int k = 0; k < count; ++k)
            if (mask & (1u << (count - 1 - k)))
                set(x + k, y);
        return;
    }
    // Align the bits to the byte of x and spread them over up to five bytes.
    uint8_t* row = &m_bits[size_t(y) * m_stride];
    int shift = 40 - (x & 7) - count;
    uint64_t bits = uint64_t(mask & (count == 32 ? 0xFFFFFFFFu : ((1u << count) - 1))) << shift;
    for (int k = 0, b = x >> 3; k < 5 && b < m_stride; ++k, ++b)
        row[b] |= uint8_t(bits >> (32 - 8 * k));
}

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
    return barcode::newMonoBitmap(m_width, m_height, m_stride, m_bits);
}

} // namespace vantu::matrixcode
