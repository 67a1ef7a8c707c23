#pragma once
// ITF-14: interleaved 2 of 5 with quiet zones and room for the bearer bars.

#include "barcode/linear/uBCPriv.h"

#include <string>
#include <string_view>

namespace vantu::linearcode::itf14 {

// Pixels in 1.9 mm at the resolution (pixels per inch); 0 for no resolution.
int64_t bearerAllowance(int32_t resolution);
bool isValid(std::string_view data);
std::string check(std::string_view data);
int32_t lineWidth(std::string_view data, int32_t resolution);
int64_t ratioWidth(std::string_view data, int64_t nb, int64_t ns, int64_t wb, int64_t ws,
                   int32_t resolution);
MonoRaster bitmapLine(std::string_view data, int32_t resolution);

} // namespace vantu::linearcode::itf14
