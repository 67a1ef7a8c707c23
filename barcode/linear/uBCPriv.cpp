#include "barcode/linear/uBCPriv.h"

#include "barcode/MonoBitmapMemory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantu::linearcode {

void toShortString(std::string_view text, uint8_t* result) {
    if (result == nullptr)
        return;
    const size_t n = std::min<size_t>(text.size(), 255);
    result[0] = static_cast<uint8_t>(n);
    std::copy_n(text.begin(), n, result + 1);
}

std::string cut255(std::string text) {
    if (text.size() > 255)
        text.resize(255);
    return text;
}

std::string join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts)
        out.append(part);
    return out;
}

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

unsigned char upper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? c - 32 : c;
}

std::string upperText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(upper(static_cast<unsigned char>(c)));
    return out;
}

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return isDigit(static_cast<unsigned char>(c)); });
}

int alphabetValue(std::string_view alphabet, unsigned char c) {
    const size_t pos = alphabet.find(static_cast<char>(upper(c)));
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos);
}

std::string alphabetValues(std::string_view alphabet, std::string_view data) {
    std::string out;
    for (char c : data)
        out += static_cast<char>(alphabetValue(alphabet, static_cast<unsigned char>(c)));
    return out;
}

int32_t toInteger(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int64_t roundHalfEven(double value) {
    return static_cast<int64_t>(std::nearbyint(value));
}

BitmapLine::BitmapLine(int32_t width, int32_t height)
    : m_width(std::clamp(width, 0, MaxLineWidth)), m_height(std::clamp(height, 0, MaxLineWidth)),
      m_stride((m_width + 7) / 8),
      m_bits(static_cast<size_t>(m_stride) * static_cast<size_t>(m_height), 0) {}

bool BitmapLine::black(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return false;
    return (m_bits[static_cast<size_t>(y) * m_stride + x / 8] & (0x80u >> (x % 8))) != 0;
}

void BitmapLine::set(int32_t x, int32_t y, bool black) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    uint8_t& byte = m_bits[static_cast<size_t>(y) * m_stride + x / 8];
    const auto bit = static_cast<uint8_t>(0x80u >> (x % 8));
    byte = black ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
}

int32_t BitmapLine::draw(int32_t x, int32_t y, std::string_view modules) {
    for (char m : modules) {
        if (m == '1')
            set(x, y);
        ++x;
    }
    return x;
}

int32_t BitmapLine::drawRows(int32_t x, int32_t y0, int32_t y1, std::string_view modules) {
    int32_t end = x;
    for (int32_t y = y0; y <= y1; ++y)
        end = draw(x, y, modules);
    return end;
}

TMonoBitmap* BitmapLine::release() const {
    return barcode::newMonoBitmap(m_width, m_height, m_stride, m_bits);
}

std::string widthsToModules(std::string_view widths, bool startWithSpace) {
    std::string out;
    bool bar = !startWithSpace;
    for (char w : widths) {
        out.append(static_cast<size_t>(w - '0'), bar ? '1' : '0');
        bar = !bar;
    }
    return out;
}

std::string narrowWideToModules(std::string_view pattern, int wide) {
    std::string out;
    bool bar = true;
    for (char e : pattern) {
        out.append(e == 'W' ? static_cast<size_t>(wide) : 1u, bar ? '1' : '0');
        bar = !bar;
    }
    return out;
}

} // namespace vantu::linearcode
