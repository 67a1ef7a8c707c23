#pragma once
// Helpers shared by the symbology modules: short strings, bitmap lines, module patterns.

#include "barcode/MonoBitmap.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vantu::linearcode {

// Widest bitmap line we hand out; anything larger comes from nonsense arguments.
constexpr int32_t MaxLineWidth = 1 << 20;

// Writes text into a 256-byte short-string buffer, cut at 255 bytes.
void toShortString(std::string_view text, uint8_t* result);
// Cuts a text to what a short string can hold.
std::string cut255(std::string text);
// The texts one after the other.
std::string join(std::initializer_list<std::string_view> parts);

bool isDigit(unsigned char c);
unsigned char upper(unsigned char c);
std::string upperText(std::string_view text);
bool allDigits(std::string_view text);
// Position of the upper-cased character in a symbology's alphabet; 0 for one it does not hold.
int alphabetValue(std::string_view alphabet, unsigned char c);
// The alphabet values of the data's characters, one byte each.
std::string alphabetValues(std::string_view alphabet, std::string_view data);

// Clamps a 64-bit result into the 32-bit Integer of the interface.
int32_t toInteger(int64_t value);
// Nearest integer, an exact half to the even neighbour.
int64_t roundHalfEven(double value);

// A one-bit picture, created white, one pixel per module. Drawing outside is ignored.
class BitmapLine {
public:
    BitmapLine(int32_t width, int32_t height);

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    bool black(int32_t x, int32_t y) const;
    void set(int32_t x, int32_t y, bool black = true);
    // Draws a module string ('1' black, '0' white) at (x, y); returns x after it.
    int32_t draw(int32_t x, int32_t y, std::string_view modules);
    // Draws the same module string on rows y0 to y1 inclusive.
    int32_t drawRows(int32_t x, int32_t y0, int32_t y1, std::string_view modules);

    // Hands the picture to a caller of the library (freed with FreeMonoBitmap).
    TMonoBitmap* release() const;

private:
    int32_t m_width;
    int32_t m_height;
    int32_t m_stride;
    std::vector<uint8_t> m_bits; // packed as the caller receives them
};

// Turns alternating element widths (bar first unless startWithSpace) into a module string.
std::string widthsToModules(std::string_view widths, bool startWithSpace = false);
// Turns a narrow/wide pattern ("NWN…", bar first) into modules with the given wide width.
std::string narrowWideToModules(std::string_view pattern, int wide);

} // namespace vantu::linearcode
