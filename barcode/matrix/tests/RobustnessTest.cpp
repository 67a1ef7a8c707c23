// Every export takes whatever the caller hands it without failing: odd values give false,
// no pattern or an untouched size, never a crash (the tests run under AddressSanitizer).

#include "barcode/matrix/Matrixcode.h"

#include "SymbolReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vantu::matrixcode::testing;

namespace {

// No text holds a zero byte, since the exports take C strings and would stop there. The long ones
// have to be refused for their length, the caret ones stress the parsing of escapes.
std::vector<std::string> OddTexts() {
    std::string all;
    for (int i = 1; i < 256; ++i)
        all.push_back(char(i));
    return {"", all, std::string(255, '^'), std::string(255, '9'), "^FNC1", "^9",
            std::string(255, '\xFF'), "^FNC1^FNC1^^^00^31^99",
            // ^^ in set C before digit runs of each length, and at the end.
            "12^^^^^^^^^^1", "12^^^^345^^67^^", "^FNC112^^^^^^^^^",
            // Beyond every symbol's capacity.
            std::string(4000, '9'), all + all + all + all + all + all + all + all};
}

// The pointer is good for as long as the string lives, so it must not be given a temporary that
// ends before the call.
const char* P(const std::string& s) {
    return s.c_str();
}

} // namespace

// Inside the loops no answer is checked: reaching the end without a crash or a sanitizer report is
// the result.
TEST(MatrixcodeRobustnessTest, OddArgumentsNeverCrash) {
    // NaN makes every ordered comparison false, so a check written as "ratio <= 0" would let it
    // through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double doubles[] = {0, -1, 1e-9, 1e9, nan, std::numeric_limits<double>::infinity()};
    const int32_t ints[] = {0, -1, 1, 30, 91, 1000, INT32_MAX, INT32_MIN};
    for (const std::string& text : OddTexts()) {
        TMatrixPoint size{-7, -7};
        for (int level : {0, 8, 9, 255})
            for (int32_t columns : ints)
                for (double ratio : doubles) {
                    // The same number serves as columns and rows, so two huge values meet in one
                    // call, where their product does not fit 32 bits.
                    IsValidPDF417(P(text), uint8_t(level), columns, 2, 6, ratio, columns);
                    GetPDF417Size(P(text), uint8_t(level), columns, 2, 6, ratio, 0, 0, &size);
                    // A refused layout gives null, so these calls also rely on FreeMonoBitmap
                    // accepting null.
                    FreeMonoBitmap(
                        GetPDF417Pattern(P(text), uint8_t(level), columns, ratio, 2, 6, 3, 1));
                    // Here the odd doubles go in as module width and height, while columns and
                    // ratio stay ordinary.
                    FreeMonoBitmap(
                        GetPDF417Pattern(P(text), uint8_t(level), 0, 1.0, ratio, ratio, 0, 0));
                }
        for (int level : {0, 1, 50, 80, 100, 140, 200, 255}) {
            IsValidMATRIX(P(text), uint8_t(level));
            GetMATRIXSize(P(text), uint8_t(level), &size);
            FreeMonoBitmap(GetMATRIXPattern(P(text), uint8_t(level)));
        }
        IsValidCODE16K(P(text));
        for (int32_t height : {0, -5, 1, 5000, INT32_MAX}) {
            GetCODE16KSize(P(text), height, height, &size);
            // The odd number takes each of the two places in turn with 1 in the other, so one bad
            // argument cannot hide how the other is handled.
            FreeMonoBitmap(GetCODE16KPattern(P(text), height, 1));
            FreeMonoBitmap(GetCODE16KPattern(P(text), 1, height));
        }
        for (int32_t mode : {INT32_MIN, 0, 2, 3, 4, 5, 6})
            for (int32_t x : {INT32_MIN, -1, 0, 8, 649, 650, 5000, INT32_MAX}) {
                // One text fills all four string arguments, so each field meets the odd characters
                // and lengths.
                IsValidMaxicode(P(text), P(text), P(text), P(text), {x, x}, mode);
                GetMaxicodeSize({x, x}, &size);
                FreeMonoBitmap(
                    GetMaxicodePattern(P(text), P(text), P(text), P(text), {x, x}, mode));
            }
    }
    // Null texts and sizes.
    EXPECT_FALSE(IsValidMATRIX(nullptr, 30));
    // The size pointer is null as well, so a refusal must come before anything is written through
    // it.
    GetMATRIXSize(nullptr, 200, nullptr);
    GetCODE16KSize(nullptr, 1, 1, nullptr);
    GetMaxicodeSize({8, 8}, nullptr);
    GetPDF417Size(nullptr, 0, 0, 2, 6, 1.0, 0, 0, nullptr);
    FreeMonoBitmap(GetMaxicodePattern(nullptr, nullptr, nullptr, nullptr, {8, 8}, 4));
}
