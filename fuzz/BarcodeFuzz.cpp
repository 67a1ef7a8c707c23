/*
 * Arguments are cut from the input through one shared cursor, so the order of a harness's calls
 * decides which bytes each gets. The pattern check stands apart and keeps no state.
 */
#include "fuzz/BarcodeFuzz.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace vantu::fuzz {

uint8_t ArgumentReader::byte() {
    // Without this, the size would wrap below zero.
    if (m_size == 0)
        return 0;
    --m_size;
    return *m_data++;
}

int32_t ArgumentReader::integer() {
    const uint8_t b = byte();
    if (b == 0x7F)
        return INT32_MAX;
    if (b == 0x80)
        return INT32_MIN;
    // 0xFF gives -1; 127 and -128 themselves never come out.
    return static_cast<int8_t>(b);
}

double ArgumentReader::real() {
    return integer() / 4.0;
}

std::vector<uint8_t> ArgumentReader::shortString() {
    std::vector<uint8_t> text(256, 0);
    // With 300 bytes left, 255 are taken and 45 stay for later calls.
    const size_t n = std::min<size_t>(m_size, 255);
    text[0] = static_cast<uint8_t>(n);
    std::copy(m_data, m_data + n, text.begin() + 1);
    m_data += n;
    m_size -= n;
    return text;
}

std::string ArgumentReader::text() {
    std::string out(reinterpret_cast<const char*>(m_data), m_size);
    m_data += m_size;
    m_size = 0;
    return out;
}

std::string ArgumentReader::textField() {
    // min takes m_size by reference, so it sees the size after byte() took the length byte,
    // whichever argument is evaluated first.
    const size_t n = std::min<size_t>(byte(), m_size);
    std::string out(reinterpret_cast<const char*>(m_data), n);
    m_data += n;
    m_size -= n;
    return out;
}

void checkPattern(const TMonoBitmap* bitmap) {
    if (bitmap == nullptr)
        return;
    // Stride counts bytes, so width 9 needs 2; 64-bit products cannot overflow.
    if (bitmap->Width < 0 || bitmap->Height < 0 || bitmap->Stride < 0 ||
        int64_t(bitmap->Stride) * 8 < bitmap->Width ||
        (bitmap->Bits == nullptr && int64_t(bitmap->Stride) * bitmap->Height > 0))
        std::abort(); // a pattern whose sizes do not fit
    uint8_t sum = 0;
    for (int64_t i = 0; i < int64_t(bitmap->Stride) * bitmap->Height; ++i)
        sum = uint8_t(sum + bitmap->Bits[i]);
    // Keeps the reads from being optimised away.
    asm volatile("" : : "r"(sum));
}

} // namespace vantu::fuzz
