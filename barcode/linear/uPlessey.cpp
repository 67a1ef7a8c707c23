#include "barcode/linear/uPlessey.h"

#include "barcode/linear/uMSI.h"

#include <vector>

namespace vantu::linearcode::plessey {

namespace {

constexpr const char* One = "11110";
constexpr const char* Zero = "10000";
// Termination: wide bar and wide space, then narrow, narrow, wide, wide bars.
constexpr const char* Stop = "11110000"
                             "10000"
                             "10"
                             "11110"
                             "1111";
constexpr int32_t Margin = 20;

std::string cell(int v) {
    std::string out;
    for (int bit = 0; bit < 4; ++bit)
        out += (v >> bit) & 1 ? One : Zero;
    return out;
}

} // namespace

std::string check(std::string_view data) {
    static constexpr int Generator[9] = {1, 1, 1, 1, 0, 1, 0, 0, 1};
    std::vector<int> bits;
    for (char c : data) {
        const int v = msi::hexValue(static_cast<unsigned char>(c));
        for (int bit = 0; bit < 4; ++bit)
            bits.push_back((v >> bit) & 1);
    }
    const size_t dataBits = bits.size();
    bits.resize(dataBits + 8, 0);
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

int32_t lineWidth(std::string_view data) {
    return toInteger(20 * static_cast<int64_t>(data.size()) + 2 * Margin + 20 +
                     static_cast<int64_t>(std::string_view(Stop).size()));
}

BitmapLine bitmapLine(std::string_view data) {
    BitmapLine line(lineWidth(data), 1);
    int32_t x = Margin;
    for (const char* bit : {One, One, Zero, One})
        x = line.draw(x, 0, bit);
    for (char c : data)
        x = line.draw(x, 0, cell(msi::hexValue(static_cast<unsigned char>(c))));
    line.draw(x, 0, Stop);
    return line;
}

} // namespace vantu::linearcode::plessey
