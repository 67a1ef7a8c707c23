#pragma once
// 2 of 5 (industrial): the digits in the bars only, narrow spaces between them.

#include "barcode/linear/uBCPriv.h"

#include <string>
#include <string_view>

namespace vantu::linearcode::two_of_5 {

bool isValid(std::string_view data);
std::string check(std::string_view data);
std::string str(std::string_view data);
int32_t lineWidth(std::string_view data);
BitmapLine bitmapLine(std::string_view data);

} // namespace vantu::linearcode::two_of_5
