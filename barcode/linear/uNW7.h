#pragma once
// NW-7 (Codabar); the data carries its own start and stop characters.

#include "barcode/linear/uBCPriv.h"

#include <string>
#include <string_view>

namespace vantu::linearcode::nw7 {

// Value of the character (upper case taken); 0 for one the alphabet does not hold.
int value(unsigned char c);
bool isNW7Valid(std::string_view data);
bool isCodabarValid(std::string_view data);
std::string str(std::string_view data);
std::string readable(std::string_view data);
int32_t lineWidth(std::string_view data);
int64_t ratioWidth(std::string_view data, int64_t nb, int64_t ns, int64_t wb, int64_t ws);
MonoRaster bitmapLine(std::string_view data);

} // namespace vantu::linearcode::nw7
