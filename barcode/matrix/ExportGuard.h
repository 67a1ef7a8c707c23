#pragma once
// Helpers of the exports: short strings in, and a guard so that no failure leaves a call.

#include "barcode/matrix/Matrixcode.h"

#include <string>

namespace vantu::matrixcode {

inline std::string FromShortString(TShortString s) {
    return s ? std::string(reinterpret_cast<const char*>(s + 1), s[0]) : std::string();
}

template <typename Result, typename Body> Result Guarded(Result failure, Body body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

template <typename Body> void Guarded(Body body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

} // namespace vantu::matrixcode
