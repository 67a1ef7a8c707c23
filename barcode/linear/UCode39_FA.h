#pragma once
// Code 39 full ASCII: every byte expanded to one or two Code 39 characters.

#include "barcode/linear/uBCPriv.h"

#include <string>
#include <string_view>

namespace vantu::linearcode::code39_fa {

ShortText expand(std::string_view data);
bool isValid(std::string_view data);

} // namespace vantu::linearcode::code39_fa
