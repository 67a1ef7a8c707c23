/*
 * Checks the finite-field tables and arithmetic and the check codewords that Data Matrix, MaxiCode
 * and PDF417 build on them. Some tests compare with fixed vectors. Others use the defining
 * property of the code: message and checks together, read as one polynomial, give zero at each
 * root of the generator. The MaxiCode encoder is also compared with the general binary encoder
 * over many generated messages.
 */
#include "barcode/matrix/ReedSolomon.h"

#include <gtest/gtest.h>

using namespace vantu::matrixcode;

TEST(GaloisFieldTest, TablesOfTheDataMatrixField) {
    const TGaloisfield& f = DataMatrixField();
    // 2^8 = 256 leaves the field and is reduced by the field polynomial 301: 256 xor 301 = 45.
    EXPECT_EQ(f.Exp(8), 45);
    EXPECT_EQ(f.Exp(255), 0);
    EXPECT_EQ(f.Log(1), 0);
    EXPECT_EQ(f.Log(0), -1);
    EXPECT_EQ(f.Log(256), -1);
    EXPECT_EQ(f.Exp(-1), -1);
    // Every non-zero element appears once in the antilog table.
    std::vector<int> seen(256, 0);
    // Stops at 254, since entry 255 holds 0 and is no power of the generator.
    for (int i = 0; i < 255; ++i)
        ++seen[f.Exp(i)];
    for (int v = 1; v < 256; ++v)
        EXPECT_EQ(seen[v], 1) << v;
    const TGaloisfield& g = MaxiCodeField();
    // The same reduction in the field of 64: 2^6 = 64, and 64 xor 67 = 3.
    EXPECT_EQ(g.Exp(6), 3);
    EXPECT_EQ(g.Exp(63), 0);
}

TEST(GaloisFieldTest, ElementArithmeticAndInvalidValues) {
    const TGaloisfield& f = DataMatrixField();
    EXPECT_EQ(GFMultiply(f, 200, 0), 0);
    EXPECT_EQ(GFMultiply(f, 0, 17), 0);
    EXPECT_EQ(GFMultiply(f, 2, 128), 45);
    EXPECT_EQ(GFAdd(f, 0x55, 0xFF), 0xAA);
    TGFElement e(f, 7);
    // Multiply changes the element itself, so the -1 from this out-of-range factor is what the
    // next calls start from.
    EXPECT_EQ(e.Multiply(256), -1);
    EXPECT_EQ(e.Multiply(3), -1) << "an invalid element stays invalid";
    EXPECT_EQ(e.Add(1), -1);
    EXPECT_EQ(e.Log(), -1);
    EXPECT_EQ(GFAdd(f, 1, 256), -1);
}

TEST(ReedSolomonTest, DataMatrixVector) {
    const TGaloisfield& f = DataMatrixField();
    std::vector<int> g = BinaryGenerator(f, 5);
    // The coefficients run from the constant term upwards, and the leading 1 is left out.
    EXPECT_EQ(g, (std::vector<int>{228, 48, 15, 111, 62}));
    TCodewords check;
    RSEncodeBinary(f, {142, 164, 186}, check, 5, g);
    EXPECT_EQ(check, (TCodewords{114, 25, 5, 88, 102}));
}

TEST(ReedSolomonTest, MaxiCodeChecksMakeACodeword) {
    // The checked message, read as a polynomial, vanishes at the generator's roots.
    const TGaloisfield& f = MaxiCodeField();
    TCodewords data{2, 17, 33, 63, 0, 5, 40, 12, 1, 9};
    TCodewords check;
    RSEncodeBinary(f, data, check, 10, BinaryGenerator(f, 10));
    ASSERT_EQ(check.size(), 10u);
    TCodewords all = data;
    all.insert(all.end(), check.begin(), check.end());
    for (int i = 1; i <= 10; ++i) {
        // Horner's scheme with the first codeword as the highest power; addition in this field is
        // xor.
        int root = f.Exp(i), sum = 0;
        for (int32_t c : all)
            sum = GFMultiply(f, sum, root) ^ c;
        EXPECT_EQ(sum, 0) << "root " << i;
    }
}

TEST(ReedSolomonTest, MaxiCodeEncoderGivesTheChecksOfTheFieldArithmetic) {
    const TGaloisfield& f = MaxiCodeField();
    uint32_t seed = 99;
    // The fixed seed makes each run test the same messages, so a failure can be repeated.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int k : {10, 20, 28})
        for (int n = 0; n < 50; ++n) {
            TCodewords data;
            // Sizes run from 0 to 89, which includes empty messages.
            for (int i = 0, size = int(next() % 90); i < size; ++i)
                data.push_back(int32_t(next() % 64));
            TCodewords expected, check;
            RSEncodeBinary(f, data, expected, k, BinaryGenerator(f, k));
            RSEncodeMaxiCode(data, check, k);
            EXPECT_EQ(check, expected) << k;
        }
    TCodewords check;
    // 12 is none of the check counts used above (10, 20, 28) and must be refused.
    EXPECT_THROW(RSEncodeMaxiCode({1, 2}, check, 12), std::exception);
}

TEST(ReedSolomonTest, Pdf417Vectors) {
    // (x - 3)(x - 9) = x^2 - 12x + 27, and -12 mod 929 is 917.
    EXPECT_EQ(Pdf417Coefficients(0), (std::vector<int>{27, 917}));
    EXPECT_EQ(Pdf417Coefficients(8).size(), 512u);
    TCodewords check;
    RSEncodePDF417({5, 453, 178, 121, 239}, check, 0, 2);
    EXPECT_EQ(check, (TCodewords{471, 661}));
    // Level 2 over the same data: data and checks together vanish at 3^1 .. 3^8 mod 929.
    TCodewords data{5, 453, 178, 121, 239}, check8;
    RSEncodePDF417(data, check8, 2, 8);
    TCodewords all = data;
    all.insert(all.end(), check8.begin(), check8.end());
    // The roots are 3, 9, 27 and so on, reduced at each step; the products stay below 929 * 929
    // and fit an int.
    for (int i = 1, root = 3; i <= 8; ++i, root = root * 3 % 929) {
        int sum = 0;
        for (int32_t c : all)
            sum = (sum * root + c) % 929;
        EXPECT_EQ(sum, 0) << "root " << i;
    }
}
