#pragma once
// Helpers shared by the symbology modules: short strings, bitmap lines, module patterns.

#include "barcode/Modules.h"
#include "barcode/MonoRaster.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vantu::linearcode {

using barcode::Modules;
using barcode::modules;
using barcode::MonoRaster;
using barcode::narrowWideModules;
using barcode::put;
using barcode::RowWriter;
using barcode::widthModules;

// Widest bitmap line we hand out; anything larger comes from nonsense arguments.
constexpr int32_t MaxLineWidth = 1 << 20;

// Writes text into a 256-byte short-string buffer, cut at 255 bytes.
void toShortString(std::string_view text, uint8_t* result);
// Cuts a text to what a short string can hold.
std::string cut255(std::string text);
// The texts one after the other.
std::string join(std::initializer_list<std::string_view> parts);

constexpr bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
constexpr unsigned char upper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? c - 32 : c;
}
std::string upperText(std::string_view text);
bool allDigits(std::string_view text);

// Clamps a 64-bit result into the 32-bit Integer of the interface.
int32_t toInteger(int64_t value);
// Nearest integer, an exact half to the even neighbour.
int64_t roundHalfEven(double value);

// A bitmap line, created white, one pixel per module; its size is clamped to what a line can
// be, and drawing outside it is dropped.
MonoRaster newLine(int32_t width, int32_t height);

// Up to 255 bytes of text built without allocating; what passes 255 bytes is dropped, as a
// short string would cut it.
class ShortText {
public:
    void push(char c) {
        if (m_size < 255)
            m_text[m_size++] = c;
    }
    void append(std::string_view text) {
        const size_t n = std::min(text.size(), 255 - m_size);
        std::memcpy(m_text + m_size, text.data(), n);
        m_size += n;
    }
    void resize(size_t size) {
        if (size < m_size)
            m_size = size;
    }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    unsigned char operator[](size_t i) const { return static_cast<unsigned char>(m_text[i]); }
    std::string_view view() const { return {m_text, m_size}; }
    std::string str() const { return std::string(view()); }

private:
    char m_text[255];
    size_t m_size = 0;
};

} // namespace vantu::linearcode
