#pragma once
// Interleaved 2 of 5.

#include "barcode/linear/uBCPriv.h"

#include <string>
#include <string_view>

namespace vantu::linearcode::itf {

bool isValid(std::string_view data);
std::string check(std::string_view data);
// Width of the digits as drawn: an odd count gets a leading zero.
int32_t lineWidth(std::string_view data);
int64_t ratioWidth(std::string_view data, int64_t nb, int64_t ns, int64_t wb, int64_t ws);
// Draws start, pairs and stop from x0 into a line of the given width.
MonoRaster bitmapLine(std::string_view data, int32_t width, int32_t x0);
MonoRaster bitmapLine(std::string_view data);

} // namespace vantu::linearcode::itf
