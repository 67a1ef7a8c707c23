#pragma once
// The one-bit raster both barcode libraries draw into. Its pixels sit in the block that is
// handed to the caller as a TMonoBitmap (rows of Stride bytes, most significant bit first,
// 1 = dark), so handing it out copies nothing; the caller frees it with the library's
// FreeMonoBitmap export, which calls freeMonoBitmap.

#include "barcode/MonoBitmap.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vantu::barcode {

class MonoRaster {
public:
    // A white raster; throws EVantuError for a negative size or one beyond 256 MiB.
    MonoRaster(int width, int height);
    // The same left as it comes, for a drawing that writes every byte of every row.
    enum UnclearedTag { Uncleared };
    MonoRaster(int width, int height, UnclearedTag);
    ~MonoRaster();
    MonoRaster(MonoRaster&& other) noexcept;
    MonoRaster& operator=(MonoRaster&& other) noexcept;
    MonoRaster(const MonoRaster&) = delete;
    MonoRaster& operator=(const MonoRaster&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int stride() const { return m_stride; }
    // Row y's bytes, for drawing loops that check their own bounds.
    uint8_t* row(int y) { return m_bits + size_t(y) * m_stride; }
    const uint8_t* row(int y) const { return m_bits + size_t(y) * m_stride; }

    void set(int x, int y, bool dark = true) {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        uint8_t& byte = row(y)[x >> 3];
        const uint8_t bit = uint8_t(0x80 >> (x & 7));
        byte = dark ? byte | bit : byte & uint8_t(~bit);
    }
    bool get(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_width && y < m_height &&
               (row(y)[x >> 3] & (0x80 >> (x & 7)));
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
        uint8_t* r = row(y);
        if (count <= 3 && byte + 3 <= m_stride) {
            r[byte] |= uint8_t(bits >> 56);
            r[byte + 1] |= uint8_t(bits >> 48);
            r[byte + 2] |= uint8_t(bits >> 40);
            return;
        }
        if (byte + 8 <= m_stride) {
            // One 64-bit OR in memory order.
            uint64_t word;
            std::memcpy(&word, r + byte, 8);
            if constexpr (std::endian::native == std::endian::little)
                word |= __builtin_bswap64(bits);
            else
                word |= bits;
            std::memcpy(r + byte, &word, 8);
            return;
        }
        for (int k = 0; k < 8 && byte + k < m_stride; ++k)
            r[byte + k] |= uint8_t(bits >> (56 - 8 * k));
    }
    // Draws widths from x (dark first unless darkFirst is false); returns the x after them.
    int drawWidths(int x, int y, const char* widths, bool darkFirst = true, int height = 1);
    // Copies row `from` over the rows first to last (clipped to the raster).
    void copyRow(int from, int first, int last);

    // Hands the pixels to the caller; the raster is empty afterwards.
    TMonoBitmap* toMonoBitmap();

private:
    TMonoBitmap* m_block = nullptr; // the bitmap handed out, its pixels behind it
    uint8_t* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
};

// Frees a bitmap that a MonoRaster handed out; null is ignored.
void freeMonoBitmap(TMonoBitmap* bitmap);

// Writes modules left to right into one row, whole bytes at a time. The row must be white
// from the start position on; what passes the raster's width is dropped.
class RowWriter {
public:
    RowWriter(MonoRaster& raster, int y, int x = 0)
        : m_row(raster.row(y)), m_stride(raster.stride()),
          m_padMask(uint8_t(0xFF << ((8 - raster.width() % 8) % 8))), m_index(x >> 3),
          m_pending(x & 7) {
        // The bits before x in its byte are kept: they go out again with the first byte.
        if (m_pending && m_index < m_stride)
            m_acc = m_row[m_index] >> (8 - m_pending);
    }

    // The `count` (at most 32) low bits of bits, highest first, 1 dark.
    void put(uint32_t bits, int count) {
        m_acc = (m_acc << count) | (bits & (count == 32 ? ~0u : (1u << count) - 1));
        m_pending += count;
        if (m_pending >= 32)
            flush32();
    }
    // `count` modules of one colour, any number.
    void run(bool dark, int count) {
        for (; count > 24; count -= 24)
            put(dark ? 0xFFFFFF : 0, 24);
        if (count > 0)
            put(dark ? (1u << count) - 1 : 0, count);
    }
    // Writes what is pending; the pad bits after the raster's width stay white.
    void finish() {
        const int bytes = (m_pending + 7) / 8;
        const uint64_t bits = m_acc << (8 * bytes - m_pending);
        for (int k = 0; k < bytes; ++k)
            if (m_index + k < m_stride)
                m_row[m_index + k] = uint8_t(bits >> (8 * (bytes - 1 - k)));
        m_index += bytes;
        m_pending = 0;
        m_acc = 0;
        if (m_stride > 0)
            m_row[m_stride - 1] &= m_padMask;
    }

private:
    void flush32() {
        const uint32_t word = uint32_t(m_acc >> (m_pending - 32));
        m_pending -= 32;
        if (m_stride - m_index >= 4) {
            const uint32_t big =
                std::endian::native == std::endian::little ? __builtin_bswap32(word) : word;
            std::memcpy(m_row + m_index, &big, 4);
        } else {
            for (int k = 0; k < 4; ++k)
                if (m_index + k < m_stride)
                    m_row[m_index + k] = uint8_t(word >> (24 - 8 * k));
        }
        m_index += 4;
    }

    uint8_t* m_row;
    int m_stride;
    uint8_t m_padMask;
    int m_index;   // byte that the first pending bit goes to
    int m_pending; // bits in m_acc not yet written
    uint64_t m_acc = 0;
};

} // namespace vantu::barcode
