#pragma once

#include <cstdint>

namespace vantu {

// The one rounding of a real to an integer: to the nearest, an exact half to the even
// neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). NaN and values outside the 64-bit range
// raise EInvalidOp.
int64_t RoundHalfEven(double value);

// Truncation toward zero (2.7 -> 2, -2.7 -> -2); same range rule.
int64_t Trunc(double value);

// The integral part as a real, toward zero (-2.7 -> -2.0).
double Int(double value);

// What is left after the integral part, with the value's sign (-2.75 -> -0.75).
double Frac(double value);

} // namespace vantu
