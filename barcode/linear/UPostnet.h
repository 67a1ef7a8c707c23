#pragma once
// Postnet: five bars per digit, two of them tall, between two frame bars.

#include "barcode/linear/uBCPriv.h"

#include <string>
#include <string_view>

namespace vantu::linearcode::postnet {

bool isValid(std::string_view data);
std::string check(std::string_view data);
std::string str(std::string_view data);
int32_t lineWidth(std::string_view data);
MonoRaster bitmapLine(std::string_view data);

} // namespace vantu::linearcode::postnet
