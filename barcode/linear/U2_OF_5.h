#pragma once
// 2 of 5 (industrial): the digits in the bars only, narrow spaces between them.

#include "barcode/linear/uBCPriv.h"

#include <array>
#include <string>
#include <string_view>

namespace vantu::linearcode::two_of_5 {

// Narrow and wide elements of the digits, two of five wide; Interleaved 2 of 5 uses them too.
inline constexpr std::array<const char*, 10> Digits = {"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                                                       "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};

bool isValid(std::string_view data);
std::string check(std::string_view data);
std::string str(std::string_view data);
int32_t lineWidth(std::string_view data);
MonoRaster bitmapLine(std::string_view data);

} // namespace vantu::linearcode::two_of_5
