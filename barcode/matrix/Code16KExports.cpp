#include "barcode/ExportGuard.h"
#include "barcode/matrix/Code16K.h"
#include "barcode/matrix/Matrixcode.h"

using namespace vantu::matrixcode;
using vantu::barcode::fromText;
using vantu::barcode::guarded;

extern "C" {

TMonoBitmap* GetCODE16KPattern(const char* Data, int32_t SeparatorHeight, int32_t RowHeight) {
    return guarded<TMonoBitmap*>(nullptr, [&]() -> TMonoBitmap* {
        std::string data = fromText(Data);
        if (!Code16KIsValid(data))
            return nullptr;
        return Code16KDraw(data, SeparatorHeight, RowHeight).toMonoBitmap();
    });
}

void GetCODE16KSize(const char* Data, int32_t SeparatorHeight, int32_t RowHeight,
                    TMatrixPoint* Size) {
    if (!Size)
        return;
    guarded([&] {
        int rows = EncodeValues(fromText(Data)).Rows;
        int64_t height = int64_t(rows) * RowHeight + int64_t(rows + 1) * SeparatorHeight;
        if (height >= 0 && height <= INT32_MAX)
            *Size = {81, int32_t(height)};
    });
}

uint8_t IsValidCODE16K(const char* Data) {
    return guarded<uint8_t>(0, [&] { return uint8_t(Code16KIsValid(fromText(Data))); });
}

} // extern "C"
