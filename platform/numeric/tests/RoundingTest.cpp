#include "platform/numeric/Rounding.h"

#include "platform/error/EVantuError.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

using namespace vantu;

namespace {

struct Case {
    double value;
    int64_t rounded;
    int64_t truncated;
};

const Case kCases[] = {
    {0.0, 0, 0},
    {-0.0, 0, 0},
    {0.4, 0, 0},
    {0.5, 0, 0},
    {0.5000000000000001, 1, 0},
    {0.49999999999999994, 0, 0},
    {1.5, 2, 1},
    {2.5, 2, 2},
    {3.5, 4, 3},
    {4.5, 4, 4},
    {2.6, 3, 2},
    {2.4999, 2, 2},
    {-0.5, 0, 0},
    {-1.5, -2, -1},
    {-2.5, -2, -2},
    {-3.5, -4, -3},
    {-2.7, -3, -2},
    {-2.2, -2, -2},
    {1e15 + 0.5, 1000000000000000, 1000000000000000},
    {4503599627370495.5, 4503599627370496, 4503599627370495}, // 2^52 - 0.5
    {9007199254740993.0, 9007199254740992, 9007199254740992}, // not representable: 2^53
    {2147483647.5, 2147483648, 2147483647},
    {-2147483648.5, -2147483648, -2147483648},
    {-9223372036854775808.0, std::numeric_limits<int64_t>::min(),
     std::numeric_limits<int64_t>::min()},
};

} // namespace

TEST(Rounding, HalfToEvenAndTruncationTable) {
    for (const Case& c : kCases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
        EXPECT_EQ(Trunc(c.value), c.truncated) << c.value;
    }
}

TEST(Rounding, IgnoresTheFloatingPointRoundingMode) {
    const int saved = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (const Case& c : kCases) {
            EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value << " mode " << mode;
        }
    }
    std::fesetround(saved);
}

TEST(Rounding, OutOfRangeAndNaNRaise) {
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), 9223372036854775808.0, -1e19};
    for (double v : bad) {
        try {
            RoundHalfEven(v);
            ADD_FAILURE() << v;
        } catch (const EVantuError& e) {
            EXPECT_EQ(e.className(), "EInvalidOp");
        }
        EXPECT_THROW(Trunc(v), EVantuError) << v;
    }
}

TEST(Rounding, IntAndFrac) {
    struct FracCase {
        double value, integral, fraction;
    };
    const FracCase cases[] = {
        {2.75, 2, 0.75}, {-2.75, -2, -0.75}, {5, 5, 0},
        {0.25, 0, 0.25}, {-0.25, 0, -0.25},  {1e300, 1e300, 0},
    };
    for (const FracCase& c : cases) {
        EXPECT_EQ(Int(c.value), c.integral) << c.value;
        EXPECT_EQ(Frac(c.value), c.fraction) << c.value;
    }
    EXPECT_TRUE(std::signbit(Int(-0.5)));
}
