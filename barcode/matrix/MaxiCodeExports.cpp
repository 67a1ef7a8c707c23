#include "barcode/ExportGuard.h"
#include "barcode/matrix/Matrixcode.h"
#include "barcode/matrix/MaxiCode.h"

using namespace vantu::matrixcode;
using vantu::barcode::fromShortString;
using vantu::barcode::guarded;

namespace {

MaxiInput Input(TShortString Data, TShortString Classe, TShortString ZipCode,
                TShortString CountryCode, int32_t Mode) {
    MaxiInput in;
    in.Data = fromShortString(Data);
    in.Classe = fromShortString(Classe);
    in.ZipCode = fromShortString(ZipCode);
    in.CountryCode = fromShortString(CountryCode);
    in.Mode = Mode;
    return in;
}

} // namespace

extern "C" {

TMonoBitmap* GetMaxicodePattern(TShortString Data, TShortString Classe, TShortString ZipCode,
                                TShortString CountryCode, TMatrixPoint Resolution, int32_t Mode) {
    return guarded<TMonoBitmap*>(nullptr, [&] {
        return MaxiDraw(Input(Data, Classe, ZipCode, CountryCode, Mode), Resolution.X)
            .toMonoBitmap();
    });
}

void GetMaxicodeSize(TMatrixPoint Resolution, TMatrixPoint* Size) {
    if (!Size)
        return;
    guarded([&] {
        if (auto h = MaxiChooseGeometry(MaxiResolutionClass(Resolution.X)))
            *Size = {h->RasterWidth, h->RasterHeight};
    });
}

uint8_t IsValidMaxicode(TShortString Data, TShortString Classe, TShortString ZipCode,
                        TShortString CountryCode, TMatrixPoint Resolution, int32_t Mode) {
    return guarded<uint8_t>(0, [&] {
        return uint8_t(MaxiChooseGeometry(MaxiResolutionClass(Resolution.X)).has_value() &&
                       MaxiIsValid(Input(Data, Classe, ZipCode, CountryCode, Mode)));
    });
}

} // extern "C"
