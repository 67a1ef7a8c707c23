#pragma once
// One-bit bar picture handed out by the barcode libraries; the caller frees it with the
// library's FreeMonoBitmap export.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Rows top to bottom, Stride bytes each, most significant bit first, 1 = black.
struct TMonoBitmap {
    int32_t Width;
    int32_t Height;
    int32_t Stride;
    uint8_t* Bits;
};

#ifdef __cplusplus
}
#endif
