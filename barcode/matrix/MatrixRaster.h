#pragma once
// Working raster of the pattern builders, kept in the layout of TMonoBitmap (rows of Stride
// bytes, most significant bit first, 1 = dark) so that handing it out is a copy.

#include "barcode/MonoBitmap.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vantu::matrixcode {

class MatrixRaster {
public:
    MatrixRaster(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int stride() const { return m_stride; }
    // Row y's bytes, for drawing loops that check their own bounds.
    uint8_t* row(int y) { return &m_bits[size_t(y) * m_stride]; }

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
    // Ors the first `count` of the eight bytes of bits (highest first) into row y from byte
    // index `byte` on.
    void orBytes(int byte, int y, uint64_t bits, int count = 8) {
        if (y < 0 || y >= m_height || byte < 0)
            return;
        uint8_t* row = &m_bits[size_t(y) * m_stride];
        if (count <= 3 && byte + 3 <= m_stride) {
            row[byte] |= uint8_t(bits >> 56);
            row[byte + 1] |= uint8_t(bits >> 48);
            row[byte + 2] |= uint8_t(bits >> 40);
            return;
        }
        if (byte + 8 <= m_stride) {
            // One 64-bit OR in memory order.
            uint64_t word;
            std::memcpy(&word, row + byte, 8);
            if constexpr (std::endian::native == std::endian::little)
                word |= __builtin_bswap64(bits);
            else
                word |= bits;
            std::memcpy(row + byte, &word, 8);
            return;
        }
        for (int k = 0; k < 8 && byte + k < m_stride; ++k)
            row[byte + k] |= uint8_t(bits >> (56 - 8 * k));
    }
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
