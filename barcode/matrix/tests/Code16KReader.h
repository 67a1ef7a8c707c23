#pragma once
// Test helpers: a Code 16K symbol read back from its pattern, as a scanner would: the values
// of its rows, then the text they carry.

#include "barcode/matrix/Matrixcode.h"

#include <optional>
#include <string>
#include <vector>

namespace vantu::matrixcode::testing {

// The values of every row of the pattern (each row must start and stop with its own patterns;
// a cell that is no character reads -1), checks included.
std::vector<int> ReadCode16KValues(const TMonoBitmap* bitmap, int separator, int rowHeight);

// The text the values carry, in the data syntax of the exports (^nn, ^^, ^FNC1), read by the
// symbology's own rules: the start mode, code sets, shifts and FNC4; pads and the two checks
// are left out. Nothing when the values do not read.
std::optional<std::string> ReadCode16KText(const std::vector<int>& values);

} // namespace vantu::matrixcode::testing
