#include "platform/numeric/Rounding.h"

#include "platform/error/EVantuError.h"

#include <cmath>

namespace vantu {
namespace {

int64_t checkedInt64(double integral) {
    // 2^63 itself is out of range; -2^63 is the smallest int64.
    if (!(integral >= -9223372036854775808.0 && integral < 9223372036854775808.0))
        throw EVantuError("EInvalidOp", "Invalid floating point operation");
    return static_cast<int64_t>(integral);
}

} // namespace

int64_t RoundHalfEven(double value) {
    // Computed by hand so that a changed floating-point rounding mode cannot change it.
    // Within the 64-bit range the integer conversions do it without a library call: every
    // coordinate of every printed field passes here.
    if (value >= -9223372036854775808.0 && value < 9223372036854775808.0) {
        int64_t lower = static_cast<int64_t>(value); // toward zero
        if (static_cast<double>(lower) > value)
            --lower; // a negative value with a fraction: its floor is one lower
        const double diff = value - static_cast<double>(lower); // exact, as below
        if (diff > 0.5 || (diff == 0.5 && (lower & 1) != 0))
            ++lower;
        return lower;
    }
    const double lower = std::floor(value);
    const double diff = value - lower; // exact for every double
    double result = lower;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(lower, 2.0) != 0))
        result = lower + 1;
    return checkedInt64(result);
}

int64_t Trunc(double value) {
    return checkedInt64(std::trunc(value));
}

double Int(double value) {
    return std::trunc(value);
}

double Frac(double value) {
    return value - std::trunc(value);
}

} // namespace vantu
