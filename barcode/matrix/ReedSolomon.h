#pragma once
// Galois fields and the Reed-Solomon encoders shared by the symbologies.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantu::matrixcode {

// A message under construction: codeword values in symbol order.
using TCodewords = std::vector<int32_t>;

// Binary field GF(2^M) with log and antilog tables.
class TGaloisfield {
public:
    // polynomial[i] is the coefficient of x^i of the field polynomial below x^M.
    TGaloisfield(int m, const std::vector<int>& polynomial);

    int M() const { return m_m; }
    int N() const { return m_n; }
    int Log(int v) const { return v < 0 || v > m_n ? -1 : m_log[v]; }
    int Exp(int i) const { return i < 0 || i > m_n ? -1 : m_exp[i]; }
    // The tables themselves, N + 2 entries each, for the encoders' inner loops.
    const int32_t* LogTable() const { return m_log.data(); }
    const int32_t* ExpTable() const { return m_exp.data(); }

private:
    int m_m;
    int m_n;
    std::vector<int32_t> m_log;
    std::vector<int32_t> m_exp;
};

// One field element; -1 marks an invalid result and stays invalid.
class TGFElement {
public:
    TGFElement(const TGaloisfield& field, int value) : m_field(&field), m_value(value) {}
    int Value() const { return m_value; }
    int Log() const { return m_value == -1 ? -1 : m_field->Log(m_value); }
    int Add(int a);
    int Multiply(int a);

private:
    const TGaloisfield* m_field;
    int m_value;
};

int GFAdd(const TGaloisfield& field, int a, int b);
int GFMultiply(const TGaloisfield& field, int a, int b);

// The fields in use: Data Matrix (x^8+x^5+x^3+x^2+1) and MaxiCode (x^6+x+1).
const TGaloisfield& DataMatrixField();
const TGaloisfield& MaxiCodeField();

// Generator coefficients g_0 .. g_(k-1) (leading 1 left out) of the code with k check
// codewords whose roots are 2^1 .. 2^k.
std::vector<int> BinaryGenerator(const TGaloisfield& field, int k);

// Appends k check codewords for data to the empty list check.
void RSEncodeBinary(const TGaloisfield& field, const TCodewords& data, TCodewords& check, int k,
                    const std::vector<int>& generator);

// The same code as RSEncodeBinary over MaxiCodeField() with its generator, for the check counts
// MaxiCode uses (10, 20 and 28), through products worked out at compile time: the check
// codewords move as one number and each data codeword costs a shift and an XOR.
void RSEncodeMaxiCode(const TCodewords& data, TCodewords& check, int k);
// The same for the count codewords at data[0], data[step], data[2 step] …, writing the k check
// codewords to check[0], check[step] …
void RSEncodeMaxiCode(const int32_t* data, size_t count, size_t step, int32_t* check, int k);

// PDF417 coefficients c_0 .. c_(k-1) of a security level 0 to 8.
const std::vector<int>& Pdf417Coefficients(int level);

// Appends the 2^(level+1) PDF417 check codewords for data to the empty list check.
void RSEncodePDF417(const TCodewords& data, TCodewords& check, int level, int k);

} // namespace vantu::matrixcode
