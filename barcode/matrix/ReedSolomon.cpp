#include "barcode/matrix/ReedSolomon.h"

#include "platform/error/EVantuError.h"

#include <algorithm>
#include <array>

namespace vantu::matrixcode {

TGaloisfield::TGaloisfield(int m, const std::vector<int>& polynomial)
    : m_m(m), m_n((1 << m) - 1), m_log(size_t(m_n) + 2, 0), m_exp(size_t(m_n) + 2, 0) {
    m_exp[m] = 0;
    for (int i = 0; i < m; ++i) {
        m_exp[i] = 1 << i;
        m_log[1 << i] = i;
        if (polynomial.at(i) == 1)
            m_exp[m] ^= 1 << i;
    }
    m_log[m_exp[m]] = m;
    const int top = 1 << (m - 1);
    for (int i = m + 1; i < m_n; ++i) {
        int p = m_exp[i - 1];
        m_exp[i] = p < top ? 2 * p : m_exp[m] ^ ((p ^ top) * 2);
        m_log[m_exp[i]] = i;
    }
    m_log[0] = -1;
    m_exp[m_n] = 0;
}

int TGFElement::Add(int a) {
    if (m_value >= 0 && a >= 0 && a <= m_field->N())
        m_value ^= a;
    else
        m_value = -1;
    return m_value;
}

int TGFElement::Multiply(int a) {
    if (a < 0 || a > m_field->N() || m_value < 0)
        m_value = -1;
    else if (m_value == 0 || a == 0)
        m_value = 0;
    else
        m_value = m_field->Exp((m_field->Log(a) + m_field->Log(m_value)) % m_field->N());
    return m_value;
}

int GFAdd(const TGaloisfield& field, int a, int b) {
    TGFElement e(field, a);
    return e.Add(b);
}

int GFMultiply(const TGaloisfield& field, int a, int b) {
    TGFElement e(field, a);
    return e.Multiply(b);
}

const TGaloisfield& DataMatrixField() {
    static const TGaloisfield field(8, {1, 0, 1, 1, 0, 1, 0, 0, 1});
    return field;
}

const TGaloisfield& MaxiCodeField() {
    static const TGaloisfield field(6, {1, 1, 0, 0, 0, 0, 1});
    return field;
}

std::vector<int> BinaryGenerator(const TGaloisfield& field, int k) {
    // Product of (x - 2^i) for i = 1..k; g[j] is the coefficient of x^j as it grows.
    const int n = field.N();
    std::vector<int> g(size_t(k) + 1, 0);
    g[0] = 1;
    for (int i = 1; i <= k; ++i) {
        const int logRoot = i % n;
        for (int j = i; j >= 0; --j) {
            int product = g[j] == 0 ? 0 : field.Exp((field.Log(g[j]) + logRoot) % n);
            g[j] = (j > 0 ? g[j - 1] : 0) ^ product;
        }
    }
    return std::vector<int>(g.begin(), g.begin() + k);
}

void RSEncodeBinary(const TGaloisfield& field, const TCodewords& data, TCodewords& check, int k,
                    const std::vector<int>& generator) {
    if (int(generator.size()) < k || k <= 0)
        throw EVantuError("TGaloisfield", "no generator for this check count");
    // Products through logarithms: log of each generator coefficient once, then a sum and a
    // wrap per product. The generators have no zero coefficient.
    const int n = field.N();
    const int32_t* logs = field.LogTable();
    const int32_t* exps = field.ExpTable();
    std::vector<int> logG(k), c(k, 0);
    for (int j = 0; j < k; ++j) {
        if (generator[j] <= 0 || generator[j] > n)
            throw EVantuError("TGaloisfield", "generator coefficient out of the field");
        logG[j] = logs[generator[j]];
    }
    for (int32_t d : data) {
        const int t = (d ^ c[0]) & n;
        if (t == 0) {
            for (int j = 0; j < k - 1; ++j)
                c[j] = c[j + 1];
            c[k - 1] = 0;
            continue;
        }
        const int lt = logs[t];
        for (int j = 0; j < k - 1; ++j) {
            int e = logG[k - 1 - j] + lt;
            c[j] = c[j + 1] ^ exps[e >= n ? e - n : e];
        }
        int e = logG[0] + lt;
        c[k - 1] = exps[e >= n ? e - n : e];
    }
    check.insert(check.end(), c.begin(), c.end());
}

namespace {

// GF(64) of MaxiCode (x^6 + x + 1) at compile time.
struct Gf64 {
    std::array<uint8_t, 64> exp{};
    std::array<uint8_t, 64> log{};
};

constexpr Gf64 kGf64 = [] {
    Gf64 f;
    int v = 1;
    for (int i = 0; i < 63; ++i) {
        f.exp[size_t(i)] = uint8_t(v);
        f.log[size_t(v)] = uint8_t(i);
        v <<= 1;
        if (v & 64)
            v ^= 67;
    }
    return f;
}();

constexpr int gf64Multiply(int a, int b) {
    return a && b ? kGf64.exp[size_t((kGf64.log[size_t(a)] + kGf64.log[size_t(b)]) % 63)] : 0;
}

// k six-bit codewords as one number of 6k bits in three words (word 0 the highest), the first
// codeword in the highest six bits.
using Gf64Row = std::array<uint64_t, 3>;

// For every feedback value t, the number made of t times the generator's coefficients in the
// order RSEncodeBinary adds them: t * g(k-1-j) in codeword j.
constexpr std::array<Gf64Row, 64> maxiProducts(int k) {
    std::array<int, 32> g{};
    g[0] = 1;
    for (int i = 1; i <= k; ++i) {
        const int root = kGf64.exp[size_t(i % 63)];
        for (int j = i; j >= 0; --j)
            g[size_t(j)] = (j > 0 ? g[size_t(j - 1)] : 0) ^ gf64Multiply(g[size_t(j)], root);
    }
    std::array<Gf64Row, 64> products{};
    for (int t = 0; t < 64; ++t)
        for (int j = 0; j < k; ++j) {
            const uint64_t value = uint64_t(gf64Multiply(t, g[size_t(k - 1 - j)]));
            const int bit = 6 * (k - 1 - j);
            products[size_t(t)][size_t(2 - bit / 64)] |= value << (bit % 64);
            if (bit % 64 > 58)
                products[size_t(t)][size_t(1 - bit / 64)] |= value >> (64 - bit % 64);
        }
    return products;
}

constexpr std::array<Gf64Row, 64> kMaxiProducts10 = maxiProducts(10);
constexpr std::array<Gf64Row, 64> kMaxiProducts20 = maxiProducts(20);
constexpr std::array<Gf64Row, 64> kMaxiProducts28 = maxiProducts(28);

// The six bits of a Gf64Row from bit `bit` on.
constexpr int codewordAt(const Gf64Row& row, int bit) {
    const uint64_t low = row[size_t(2 - bit / 64)] >> (bit % 64);
    const uint64_t high = bit % 64 > 58 ? row[size_t(1 - bit / 64)] << (64 - bit % 64) : 0;
    return int((low | high) & 63);
}

// With k fixed at compile time the three words stay in registers.
template <int K>
void encodeMaxiCode(const int32_t* data, size_t count, size_t step, int32_t* check,
                    const std::array<Gf64Row, 64>& products) {
    constexpr int top = 6 * (K - 1), bits = 6 * K;
    constexpr uint64_t topMask = ~uint64_t(0) >> (63 - (bits - 1) % 64);
    uint64_t c0 = 0, c1 = 0, c2 = 0;
    for (size_t n = 0; n < count; ++n) {
        const int t = (data[n * step] ^ codewordAt({c0, c1, c2}, top)) & 63;
        // Shift out the first codeword, then add t times the generator.
        c0 = bits > 128 ? ((c0 << 6) | (c1 >> 58)) & topMask : 0;
        c1 = bits > 64 ? ((c1 << 6) | (c2 >> 58)) & (bits > 128 ? ~uint64_t(0) : topMask) : 0;
        c2 = (c2 << 6) & (bits > 64 ? ~uint64_t(0) : topMask);
        const Gf64Row& p = products[size_t(t)];
        c0 ^= p[0];
        c1 ^= p[1];
        c2 ^= p[2];
    }
    for (int j = 0; j < K; ++j)
        check[size_t(j) * step] = codewordAt({c0, c1, c2}, 6 * (K - 1 - j));
}

} // namespace

void RSEncodeMaxiCode(const int32_t* data, size_t count, size_t step, int32_t* check, int k) {
    switch (k) {
    case 10:
        return encodeMaxiCode<10>(data, count, step, check, kMaxiProducts10);
    case 20:
        return encodeMaxiCode<20>(data, count, step, check, kMaxiProducts20);
    case 28:
        return encodeMaxiCode<28>(data, count, step, check, kMaxiProducts28);
    default:
        throw EVantuError("TGaloisfield", "no generator for this check count");
    }
}

void RSEncodeMaxiCode(const TCodewords& data, TCodewords& check, int k) {
    const size_t start = check.size();
    check.resize(start + size_t(std::max(k, 0)));
    RSEncodeMaxiCode(data.data(), data.size(), 1, check.data() + start, k);
}

const std::vector<int>& Pdf417Coefficients(int level) {
    // Product of (x - 3^i) for i = 1..2^(level+1), modulo 929.
    static const std::array<std::vector<int>, 9> tables = [] {
        std::array<std::vector<int>, 9> result;
        for (int level = 0; level < 9; ++level) {
            int k = 2 << level;
            std::vector<int> g{1};
            int root = 1;
            for (int i = 1; i <= k; ++i) {
                root = root * 3 % 929;
                std::vector<int> next(g.size() + 1, 0);
                for (size_t j = 0; j < g.size(); ++j) {
                    next[j] = (next[j] + g[j]) % 929;
                    next[j + 1] = (next[j + 1] + 929 - g[j] * root % 929) % 929;
                }
                g = std::move(next);
            }
            result[level].resize(k);
            for (int i = 0; i < k; ++i)
                result[level][i] = g[k - i];
        }
        return result;
    }();
    if (level < 0 || level > 8)
        throw EVantuError("TPDF417", "security level out of range");
    return tables[level];
}

void RSEncodePDF417(const TCodewords& data, TCodewords& check, int level, int k) {
    const std::vector<int>& c = Pdf417Coefficients(level);
    if (k != int(c.size()))
        throw EVantuError("TPDF417", "check count does not match the level");
    std::vector<int> r(k, 0);
    for (int32_t d : data) {
        int t = (d + r[0]) % 929;
        for (int j = 0; j < k - 1; ++j)
            r[j] = (r[j + 1] - (t * c[k - 1 - j]) % 929 + 929) % 929;
        r[k - 1] = (929 - (t * c[0]) % 929) % 929;
    }
    for (int& v : r)
        if (v != 0)
            v = 929 - v;
    check.insert(check.end(), r.begin(), r.end());
}

} // namespace vantu::matrixcode
