#include "platform/filer/Extended.h"

#include <algorithm>
#include <cmath>

namespace vantu::filer {

namespace {
constexpr int kBias = 16383;
constexpr uint16_t kMaxExponent = 0x7FFF;
constexpr uint64_t kIntegerBit = uint64_t(1) << 63;

TExtended80 pack(bool negative, uint16_t exponent, uint64_t mantissa) {
    TExtended80 out{};
    for (int i = 0; i < 8; ++i)
        out[i] = uint8_t(mantissa >> (8 * i));
    const uint16_t se = uint16_t((negative ? 0x8000 : 0) | exponent);
    out[8] = uint8_t(se);
    out[9] = uint8_t(se >> 8);
    return out;
}
} // namespace

TExtended80 encodeExtended(double value) {
    const bool negative = std::signbit(value);
    if (value == 0)
        return pack(negative, 0, 0);
    if (std::isinf(value))
        return pack(negative, kMaxExponent, kIntegerBit);
    if (std::isnan(value))
        return pack(negative, kMaxExponent, kIntegerBit | (kIntegerBit >> 1));
    int e = 0;
    const double m = std::frexp(std::fabs(value), &e); // |value| = m * 2^e, m in [0.5, 1)
    // m has at most 53 significant bits, so m * 2^64 is an exact integer in [2^63, 2^64).
    const auto mantissa = static_cast<uint64_t>(std::ldexp(m, 64));
    return pack(negative, uint16_t(e - 1 + kBias), mantissa);
}

double decodeExtended(const TExtended80& bytes) {
    uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa |= uint64_t(bytes[i]) << (8 * i);
    const uint16_t se = uint16_t(bytes[8] | (bytes[9] << 8));
    const bool negative = se & 0x8000;
    const int exponent = se & kMaxExponent;
    double result;
    if (exponent == kMaxExponent)
        result = (mantissa & ~kIntegerBit) == 0 ? HUGE_VAL : std::nan("");
    else if (mantissa == 0)
        result = 0;
    else
        // The integer bit sits at bit 63; a zero exponent (denormal) scales like exponent 1.
        result = std::ldexp(static_cast<double>(mantissa), std::max(exponent, 1) - kBias - 63);
    return negative ? -result : result;
}

} // namespace vantu::filer
