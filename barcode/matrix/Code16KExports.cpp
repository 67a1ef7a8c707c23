#include "barcode/ExportGuard.h"
#include "barcode/matrix/Code16K.h"
#include "barcode/matrix/Matrixcode.h"

using namespace vantu::matrixcode;
using vantu::barcode::fromText;
using vantu::barcode::guarded;

extern "C" {

TMonoBitmap* GetCODE16KPattern(const char* Data, int32_t SeparatorHeight, int32_t RowHeight) {
    // Drawing refuses what the validity test refuses (an escape above ^31, more than 16
    // rows), so the data is encoded once.
    return guarded<TMonoBitmap*>(nullptr, [&]() -> TMonoBitmap* {
        return Code16KDraw(fromText(Data), SeparatorHeight, RowHeight).toMonoBitmap();
    });
}

void GetCODE16KSize(const char* Data, int32_t SeparatorHeight, int32_t RowHeight,
                    TMatrixPoint* Size) {
    if (!Size)
        return;
    guarded([&] {
        // The size of the pattern GetCODE16KPattern draws, and none where it draws none.
        if (!Code16KHeightsValid(SeparatorHeight, RowHeight))
            return;
        int rows = EncodeValues(fromText(Data)).Rows;
        *Size = {81, rows * RowHeight + (rows + 1) * SeparatorHeight};
    });
}

uint8_t IsValidCODE16K(const char* Data) {
    return guarded<uint8_t>(0, [&] { return uint8_t(Code16KIsValid(fromText(Data))); });
}

} // extern "C"
