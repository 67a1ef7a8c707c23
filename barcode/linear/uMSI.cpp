#include "barcode/linear/uMSI.h"

namespace vantu::linearcode::msi {

namespace {

std::string cell(int v) {
    std::string out;
    for (int bit = 3; bit >= 0; --bit)
        out += (v >> bit) & 1 ? "110" : "100";
    return out;
}

} // namespace

int hexValue(unsigned char c) {
    c = upper(c);
    if (isDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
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

BitmapLine bitmapLine(std::string_view data) {
    BitmapLine line(lineWidth(data), 1);
    int32_t x = line.draw(0, 0, "110");
    for (char c : data)
        x = line.draw(x, 0, cell(hexValue(static_cast<unsigned char>(c))));
    line.draw(x, 0, "1001");
    return line;
}

} // namespace vantu::linearcode::msi
