#pragma once
// Layout figures of the EAN and UPC symbols, in modules.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct TBarcodeTypeInfos {
    int32_t DigitWidth;
    int32_t LeftMargin;
    int32_t RightMargin;
    int32_t StartGuardWidth;
    int32_t CenterGuardWidth;
    int32_t EndGuardWidth;
};

#ifdef __cplusplus
}
#endif
