/*
 * Turns hex digits into a one-row Plessey bar pattern and computes two check digits for them. A
 * character's value selects a precomputed cell of 20 modules, and the cells run between start and
 * stop with a margin at both ends. Drawing takes the data as passed, so check digits appear only
 * if the caller has already appended them.
 */
#include "barcode/linear/uPlessey.h"

#include "barcode/linear/uMSI.h"

#include <algorithm>
#include <array>

namespace vantu::linearcode::plessey {

namespace {

constexpr Modules One = modules("11110");
constexpr Modules Zero = modules("10000");
// Start: the bits 1, 1, 0, 1.
constexpr Modules Start = One.then(One).then(Zero).then(One);
// Termination: wide bar and wide space, then narrow, narrow, wide, wide bars.
constexpr Modules Stop = modules("11110000"
                                 "10000"
                                 "10"
                                 "11110"
                                 "1111");
constexpr int32_t Margin = 20;

// Four bits, least significant first.
constexpr std::array<Modules, 16> Cells = [] {
    std::array<Modules, 16> t{};
    for (int v = 0; v < 16; ++v)
        for (int bit = 0; bit < 4; ++bit)
            t[static_cast<size_t>(v)] = t[static_cast<size_t>(v)].then((v >> bit) & 1 ? One : Zero);
    return t;
}();

} // namespace

// Binary polynomial division: a set data bit is cancelled by XORing the generator in from its
// position, which leaves the remainder in the eight bits after the data. Data "1" leaves 1110 and
// 1100, read low bit first as "73"; empty data gives "00".
std::string check(std::string_view data) {
    static constexpr int Generator[9] = {1, 1, 1, 1, 0, 1, 0, 0, 1};
    std::array<uint8_t, 4 * 255 + 8> bits{};
    // Characters past the 255th are ignored, as the array has room for no more.
    const size_t dataBits = 4 * std::min<size_t>(data.size(), 255);
    for (size_t i = 0; i < dataBits / 4; ++i) {
        const int v = msi::hexValue(static_cast<unsigned char>(data[i]));
        for (int bit = 0; bit < 4; ++bit)
            bits[4 * i + static_cast<size_t>(bit)] = static_cast<uint8_t>((v >> bit) & 1);
    }
    for (size_t i = 0; i < dataBits; ++i)
        if (bits[i])
            for (size_t j = 0; j < 9; ++j)
                bits[i + j] ^= Generator[j];
    static constexpr char Hex[] = "0123456789ABCDEF";
    int first = 0, second = 0;
    for (int k = 0; k < 4; ++k) {
        first |= bits[dataBits + k] << k;
        second |= bits[dataBits + 4 + k] << k;
    }
    return {Hex[first], Hex[second]};
}

// Two digits take 40 + 40 + 20 + 24 = 124 modules.
int32_t lineWidth(std::string_view data) {
    return toInteger(20 * static_cast<int64_t>(data.size()) + 2 * Margin + Start.count +
                     Stop.count);
}

MonoRaster bitmapLine(std::string_view data) {
    MonoRaster line = newLine(lineWidth(data), 1);
    RowWriter w(line, 0, Margin);
    put(w, Start);
    for (char c : data)
        put(w, Cells[msi::hexValue(static_cast<unsigned char>(c))]);
    put(w, Stop);
    w.finish();
    return line;
}

} // namespace vantu::linearcode::plessey
