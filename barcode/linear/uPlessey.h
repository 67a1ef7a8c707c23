#pragma once
// Plessey: four bits per digit, least significant first, and the CRC check of eight bits.

#include "barcode/linear/uBCPriv.h"

#include <string>
#include <string_view>

namespace vantu::linearcode::plessey {

std::string check(std::string_view data);
int32_t lineWidth(std::string_view data);
MonoRaster bitmapLine(std::string_view data);

} // namespace vantu::linearcode::plessey
