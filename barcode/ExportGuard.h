#pragma once
// What every export of the barcode libraries needs at the C boundary: the texts they take
// (short strings for Linearcode, zero-terminated strings for Matrixcode), and a guard so that
// no failure leaves a call.

#include <cstdint>
#include <string>
#include <string_view>

namespace vantu::barcode {

// Text of a short string argument (length byte, then bytes); null reads as empty.
inline std::string fromShortString(const uint8_t* data) {
    if (data == nullptr)
        return {};
    return std::string(reinterpret_cast<const char*>(data + 1), data[0]);
}

// Text of a zero-terminated string argument; null reads as empty.
inline std::string fromText(const char* data) {
    return data == nullptr ? std::string() : std::string(data);
}

// The same text seen in place, without a copy.
inline std::string_view shortStringView(const uint8_t* data) {
    if (data == nullptr)
        return {};
    return std::string_view(reinterpret_cast<const char*>(data + 1), data[0]);
}

// The body's result, or `failure` when it throws.
template <class R, class F> R guarded(R failure, F&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

template <class F> void guarded(F&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

} // namespace vantu::barcode
