#pragma once

#include <QString>

#include <cstdint>

// The names of the rights actions, as the rights tables store them.
namespace vantu::accesscontrol {

// "arFirst" ... "arLast" for 0..39; empty for the reserved 31 and anything outside.
QString ActionRightName(int32_t Action);

} // namespace vantu::accesscontrol
