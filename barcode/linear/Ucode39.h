#pragma once
// Code 39; the full-ASCII and Code 93 modules reuse its value table.

#include "barcode/linear/uBCPriv.h"

#include <string>
#include <string_view>

namespace vantu::linearcode::code39 {

// The 43 characters in value order.
constexpr std::string_view Alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// Value of the character (upper case taken); 0 for one the alphabet does not hold.
int value(unsigned char c);

bool isValid(std::string_view data);
std::string str(std::string_view data);
std::string check(std::string_view data);
std::string readable(std::string_view data);
int32_t lineWidth(std::string_view data);
int64_t ratioWidth(std::string_view data, int64_t nb, int64_t ns, int64_t wb, int64_t ws);
MonoRaster bitmapLine(std::string_view data);

} // namespace vantu::linearcode::code39
