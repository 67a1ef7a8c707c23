#include "barcode/linear/uMSI.h"

#include <array>

namespace vantu::linearcode::msi {

namespace {

// Four bits, most significant first: 110 for a one, 100 for a zero.
constexpr std::array<Modules, 16> Cells = [] {
    std::array<Modules, 16> t{};
    for (int v = 0; v < 16; ++v)
        for (int bit = 3; bit >= 0; --bit)
            t[static_cast<size_t>(v)] =
                t[static_cast<size_t>(v)].then(modules((v >> bit) & 1 ? "110" : "100"));
    return t;
}();

constexpr int hexDigit(unsigned char c) {
    c = upper(c);
    if (isDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

constexpr std::array<uint8_t, 256> HexValues = [] {
    std::array<uint8_t, 256> t{};
    for (size_t c = 0; c < t.size(); ++c)
        t[c] = static_cast<uint8_t>(hexDigit(static_cast<unsigned char>(c)));
    return t;
}();

} // namespace

int hexValue(unsigned char c) {
    return HexValues[c];
}

bool isHexValid(std::string_view data) {
    if (data.empty())
        return false;
    for (char ch : data) {
        const unsigned char c = upper(static_cast<unsigned char>(ch));
        if (!isDigit(c) && !(c >= 'A' && c <= 'F'))
            return false;
    }
    return true;
}

std::string values(std::string_view data) {
    std::string out;
    for (char c : data)
        out += static_cast<char>(hexValue(static_cast<unsigned char>(c)));
    return out;
}

std::string readable(std::string_view data) {
    return upperText(data);
}

std::string check(std::string_view data) {
    int64_t sum = 0;
    bool doubled = true;
    for (size_t i = data.size(); i-- > 0;) {
        int v = hexValue(static_cast<unsigned char>(data[i]));
        if (doubled) {
            v *= 2;
            v = v / 10 + v % 10;
        }
        sum += v;
        doubled = !doubled;
    }
    return std::string(1, static_cast<char>('0' + (10 - sum % 10) % 10));
}

int32_t lineWidth(std::string_view data) {
    return toInteger(12 * static_cast<int64_t>(data.size()) + 7);
}

int64_t ratioWidth(std::string_view data, int64_t nb, int64_t ns, int64_t wb, int64_t ws) {
    int64_t sum = (wb + ns) + (2 * nb + ws);
    for (char c : data) {
        const int v = hexValue(static_cast<unsigned char>(c));
        for (int bit = 0; bit < 4; ++bit)
            sum += (v >> bit) & 1 ? wb + ns : nb + ws;
    }
    return sum;
}

MonoRaster bitmapLine(std::string_view data) {
    MonoRaster line = newLine(lineWidth(data), 1);
    RowWriter w(line, 0);
    put(w, modules("110"));
    for (char c : data)
        put(w, Cells[hexValue(static_cast<unsigned char>(c))]);
    put(w, modules("1001"));
    w.finish();
    return line;
}

} // namespace vantu::linearcode::msi
