#include "barcode/matrix/ExportGuard.h"
#include "barcode/matrix/MaxiCode.h"

using namespace vantu::matrixcode;

namespace {

MaxiInput Input(TShortString Data, TShortString Classe, TShortString ZipCode,
                TShortString CountryCode, int32_t Mode) {
    MaxiInput in;
    in.Data = FromShortString(Data);
    in.Classe = FromShortString(Classe);
    in.ZipCode = FromShortString(ZipCode);
    in.CountryCode = FromShortString(CountryCode);
    in.Mode = Mode;
    return in;
}

} // namespace

extern "C" {

TMonoBitmap* GetMaxicodePattern(TShortString Data, TShortString Classe, TShortString ZipCode,
                                TShortString CountryCode, TMatrixPoint Resolution, int32_t Mode) {
    return Guarded<TMonoBitmap*>(nullptr, [&] {
        return MaxiDraw(Input(Data, Classe, ZipCode, CountryCode, Mode), Resolution.X)
            .toMonoBitmap();
    });
}

void GetMaxicodeSize(TMatrixPoint Resolution, TMatrixPoint* Size) {
    if (!Size)
        return;
    Guarded([&] {
        if (auto h = MaxiChooseGeometry(MaxiResolutionClass(Resolution.X)))
            *Size = {h->RasterWidth, h->RasterHeight};
    });
}

uint8_t IsValidMaxicode(TShortString Data, TShortString Classe, TShortString ZipCode,
                        TShortString CountryCode, TMatrixPoint Resolution, int32_t Mode) {
    return Guarded<uint8_t>(0, [&] {
        return uint8_t(MaxiChooseGeometry(MaxiResolutionClass(Resolution.X)).has_value() &&
                       MaxiIsValid(Input(Data, Classe, ZipCode, CountryCode, Mode)));
    });
}

} // extern "C"
