#pragma once
// Code 16K: 2 to 16 stacked rows of five Code 128 characters.

#include "barcode/Code128Patterns.h"
#include "barcode/Modules.h"
#include "barcode/MonoRaster.h"
#include "barcode/matrix/ReedSolomon.h"

#include <array>
#include <string>

namespace vantu::matrixcode {

// Bar and space widths of the character values: those of Code 128, and Code 16K's own 106.
inline constexpr std::array<const char*, 107> kCode16KPatterns =
    barcode::code128WidthsWith("211133");

struct Code16KValues {
    int Mode = 0;
    // Value 0 is the mode character (filled last), then data, padding and the two checks.
    TCodewords Values;
    int Rows = 0;
};

// The values of the data without padding (mode character placeholder first); throws for
// data with a control escape above ^31.
Code16KValues Code16KEncode(const std::string& data);

// The full value list with padding, mode character and check characters.
Code16KValues EncodeValues(const std::string& data);

bool Code16KIsValid(const std::string& data);

// Whether a pattern can be drawn with these heights: 1 to 2000 pixels each.
bool Code16KHeightsValid(int separatorHeight, int rowHeight);

// Raster 81 wide; throws for data or heights that are not valid.
barcode::MonoRaster Code16KDraw(const std::string& data, int separatorHeight, int rowHeight);

} // namespace vantu::matrixcode
