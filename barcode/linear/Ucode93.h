#pragma once
// Code 93 with its full-ASCII extension and the two check characters C and K.

#include "barcode/linear/uBCPriv.h"

#include <string>
#include <string_view>

namespace vantu::linearcode::code93 {

bool isValid(std::string_view data);
std::string str(std::string_view data);
std::string check(std::string_view data);
std::string readable(std::string_view data);
int32_t lineWidth(std::string_view data);
int64_t ratioWidth(std::string_view data, int64_t nb, int64_t ns, int64_t wb, int64_t ws);
MonoRaster bitmapLine(std::string_view data);

} // namespace vantu::linearcode::code93
