#include "barcode/ExportGuard.h"
#include "barcode/matrix/DataMatrix.h"
#include "barcode/matrix/DataMatrixEcc140.h"
#include "barcode/matrix/Matrixcode.h"

using namespace vantu::matrixcode;
using vantu::barcode::fromText;
using vantu::barcode::guarded;

// The size answers the pattern's own width and height (the quiet zone included), so a
// caller that scales the size to whole dots per module scales the pattern the same way. A
// side two modules smaller would squeeze the pattern into the caller's frame: at small module
// sizes whole rows and columns of modules would not be printed.

extern "C" {

TMonoBitmap* GetMATRIXPattern(const char* Data, uint8_t ECCLevel) {
    return guarded<TMonoBitmap*>(nullptr, [&]() -> TMonoBitmap* {
        if (ECCLevel == 200)
            return Ecc200Draw(fromText(Data)).toMonoBitmap();
        if (IsEcc140Level(ECCLevel))
            return Ecc140Draw(fromText(Data), ECCLevel).toMonoBitmap();
        return nullptr;
    });
}

void GetMATRIXSize(const char* Data, uint8_t ECCLevel, TMatrixPoint* Size) {
    if (!Size)
        return;
    guarded([&] {
        std::string data = fromText(Data);
        if (ECCLevel == 200) {
            if (std::optional<int> side = Ecc200Side(data))
                *Size = {*side + 4, *side + 4};
        } else if (IsEcc140Level(ECCLevel) && Ecc140IsValid(data, ECCLevel)) {
            int n = Ecc140RegionSide(EncodeBits(data, ECCLevel).size());
            *Size = {n + 6, n + 6};
        }
    });
}

uint8_t IsValidMATRIX(const char* Data, uint8_t ECCLevel) {
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        if (ECCLevel == 200)
            return Ecc200Side(fromText(Data)).has_value();
        return Ecc140IsValid(fromText(Data), ECCLevel);
    });
}

} // extern "C"
