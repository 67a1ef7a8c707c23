#include "barcode/MonoRaster.h"

#include "platform/error/EVantuError.h"

#include <algorithm>
#include <new>
#include <utility>

namespace vantu::barcode {

namespace {

// The pixels start this far into the block, aligned for word-wide drawing.
constexpr size_t HeaderSize = (sizeof(TMonoBitmap) + 15) / 16 * 16;

} // namespace

MonoRaster::MonoRaster(int width, int height) : MonoRaster(width, height, Uncleared) {
    std::memset(m_bits, 0, std::max<size_t>(size_t(m_stride) * size_t(m_height), 1));
}

MonoRaster::MonoRaster(int width, int height, UnclearedTag) {
    const int64_t stride = (int64_t(width) + 7) / 8;
    if (width < 0 || height < 0 || stride * height > (int64_t(1) << 28))
        throw EVantuError("TMonoRaster", "raster size out of range");
    // At least one byte of pixels, so that Bits always points at something.
    const size_t bytes = std::max<size_t>(size_t(stride) * size_t(height), 1);
    void* block = ::operator new(HeaderSize + bytes);
    m_bits = static_cast<uint8_t*>(block) + HeaderSize;
    // The pad byte of an empty raster is always white.
    if (stride * height == 0)
        m_bits[0] = 0;
    m_width = width;
    m_height = height;
    m_stride = int(stride);
    m_block = new (block) TMonoBitmap{m_width, m_height, m_stride, m_bits};
}

MonoRaster::~MonoRaster() {
    freeMonoBitmap(m_block);
}

MonoRaster::MonoRaster(MonoRaster&& other) noexcept
    : m_block(std::exchange(other.m_block, nullptr)), m_bits(std::exchange(other.m_bits, nullptr)),
      m_width(std::exchange(other.m_width, 0)), m_height(std::exchange(other.m_height, 0)),
      m_stride(std::exchange(other.m_stride, 0)) {}

MonoRaster& MonoRaster::operator=(MonoRaster&& other) noexcept {
    if (this != &other) {
        freeMonoBitmap(m_block);
        m_block = std::exchange(other.m_block, nullptr);
        m_bits = std::exchange(other.m_bits, nullptr);
        m_width = std::exchange(other.m_width, 0);
        m_height = std::exchange(other.m_height, 0);
        m_stride = std::exchange(other.m_stride, 0);
    }
    return *this;
}

void MonoRaster::span(int x0, int x1, int y, bool dark) {
    if (y < 0 || y >= m_height)
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_width - 1);
    if (x0 > x1)
        return;
    uint8_t* r = row(y);
    const int b0 = x0 >> 3, b1 = x1 >> 3;
    const uint8_t first = uint8_t(0xFF >> (x0 & 7)), last = uint8_t(0xFF << (7 - (x1 & 7)));
    auto apply = [dark](uint8_t& byte, uint8_t mask) {
        byte = dark ? byte | mask : byte & uint8_t(~mask);
    };
    if (b0 == b1) {
        apply(r[b0], first & last);
        return;
    }
    apply(r[b0], first);
    if (b1 - b0 > 1)
        std::memset(r + b0 + 1, dark ? 0xFF : 0x00, size_t(b1 - b0 - 1));
    apply(r[b1], last);
}

void MonoRaster::orBits(int x, int y, uint32_t mask, int count) {
    if (y < 0 || y >= m_height || x < 0 || x + count > m_width || count > 32) {
        for (int k = 0; k < count; ++k)
            if (mask & (1u << (count - 1 - k)))
                set(x + k, y);
        return;
    }
    // Align the bits to the byte of x and spread them over up to five bytes.
    uint8_t* r = row(y);
    const int shift = 40 - (x & 7) - count;
    const uint64_t bits = uint64_t(mask & (count == 32 ? 0xFFFFFFFFu : ((1u << count) - 1)))
                          << shift;
    for (int k = 0, b = x >> 3; k < 5 && b < m_stride; ++k, ++b)
        r[b] |= uint8_t(bits >> (32 - 8 * k));
}

int MonoRaster::drawWidths(int x, int y, const char* widths, bool darkFirst, int height) {
    bool dark = darkFirst;
    for (const char* p = widths; *p; ++p) {
        const int w = *p - '0';
        if (dark)
            fillRect(x, y, w, height);
        x += w;
        dark = !dark;
    }
    return x;
}

void MonoRaster::copyRow(int from, int first, int last) {
    if (from < 0 || from >= m_height)
        return;
    first = std::max(first, 0);
    last = std::min(last, m_height - 1);
    for (int y = first; y <= last; ++y)
        if (y != from)
            std::memcpy(row(y), row(from), size_t(m_stride));
}

TMonoBitmap* MonoRaster::toMonoBitmap() {
    m_bits = nullptr;
    m_width = m_height = m_stride = 0;
    return std::exchange(m_block, nullptr);
}

void freeMonoBitmap(TMonoBitmap* bitmap) {
    if (bitmap == nullptr)
        return;
    bitmap->~TMonoBitmap();
    ::operator delete(static_cast<void*>(bitmap));
}

} // namespace vantu::barcode
