#include "barcode/matrix/Code16K.h"
#include "barcode/matrix/ExportGuard.h"

using namespace vantu::matrixcode;

extern "C" {

TMonoBitmap* GetCODE16KPattern(TShortString Data, int32_t SeparatorHeight, int32_t RowHeight) {
    return Guarded<TMonoBitmap*>(nullptr, [&]() -> TMonoBitmap* {
        std::string data = FromShortString(Data);
        if (!Code16KIsValid(data))
            return nullptr;
        return Code16KDraw(data, SeparatorHeight, RowHeight).toMonoBitmap();
    });
}

void GetCODE16KSize(TShortString Data, int32_t SeparatorHeight, int32_t RowHeight,
                    TMatrixPoint* Size) {
    if (!Size)
        return;
    Guarded([&] {
        int rows = EncodeValues(FromShortString(Data)).Rows;
        int64_t height = int64_t(rows) * RowHeight + int64_t(rows + 1) * SeparatorHeight;
        if (height >= 0 && height <= INT32_MAX)
            *Size = {81, int32_t(height)};
    });
}

uint8_t IsValidCODE16K(TShortString Data) {
    return Guarded<uint8_t>(0, [&] { return uint8_t(Code16KIsValid(FromShortString(Data))); });
}

} // extern "C"
