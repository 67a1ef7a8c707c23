#pragma once
// MSI: four bits per digit, most significant first.

#include "barcode/linear/uBCPriv.h"

#include <string>
#include <string_view>

namespace vantu::linearcode::msi {

// Value of a hexadecimal digit (either case); 0 for any other byte.
int hexValue(unsigned char c);
bool isHexValid(std::string_view data);
std::string values(std::string_view data);
std::string readable(std::string_view data);
// MSI modulo 10 check digit (doubling from the rightmost digit).
std::string check(std::string_view data);
int32_t lineWidth(std::string_view data);
int64_t ratioWidth(std::string_view data, int64_t nb, int64_t ns, int64_t wb, int64_t ws);
MonoRaster bitmapLine(std::string_view data);

} // namespace vantu::linearcode::msi
