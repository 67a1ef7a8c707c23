#pragma once
// Code 11 with its C and K check characters.

#include "barcode/linear/uBCPriv.h"

#include <string>
#include <string_view>

namespace vantu::linearcode::code11 {

bool isValid(std::string_view data);
std::string cCheck(std::string_view data);
std::string kCheck(std::string_view data);
int32_t lineWidth(std::string_view data);
MonoRaster bitmapLine(std::string_view data);

} // namespace vantu::linearcode::code11
