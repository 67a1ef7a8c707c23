#pragma once

#include <array>
#include <cstdint>

// 80-bit extended-precision values as files hold them: 64-bit mantissa with an explicit
// integer bit, 15-bit exponent biased by 16383, sign; little-endian. Converted by hand so that
// the result does not depend on the compiler's long double.
namespace vantu::filer {

using TExtended80 = std::array<uint8_t, 10>;

// Exact for every finite double (the mantissa is wider); infinities and NaN are kept.
TExtended80 encodeExtended(double value);
// Rounds to the nearest double; values beyond its range become infinite or zero.
double decodeExtended(const TExtended80& bytes);

} // namespace vantu::filer
