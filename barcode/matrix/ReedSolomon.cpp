#include "barcode/matrix/ReedSolomon.h"

#include "platform/error/EVantuError.h"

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
