#pragma once
// Handing a bitmap to the caller of a barcode library and taking it back. What newMonoBitmap
// allocates only freeMonoBitmap may free, so every library hands out and frees through these.

#include "barcode/MonoBitmap.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vantu::barcode {

// A copy of the packed rows for the caller; Bits holds at least one (white) byte.
inline TMonoBitmap* newMonoBitmap(int32_t width, int32_t height, int32_t stride,
                                  const std::vector<uint8_t>& bits) {
    auto bitmap = std::make_unique<TMonoBitmap>(TMonoBitmap{width, height, stride, nullptr});
    bitmap->Bits = new uint8_t[bits.empty() ? 1 : bits.size()];
    if (bits.empty())
        bitmap->Bits[0] = 0;
    else
        std::copy(bits.begin(), bits.end(), bitmap->Bits);
    return bitmap.release();
}

inline void freeMonoBitmap(TMonoBitmap* bitmap) {
    if (bitmap == nullptr)
        return;
    delete[] bitmap->Bits;
    delete bitmap;
}

} // namespace vantu::barcode
