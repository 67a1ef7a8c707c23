#include "barcode/ExportGuard.h"
#include "barcode/matrix/Matrixcode.h"
#include "barcode/matrix/MaxiCode.h"

using namespace vantu::matrixcode;
using vantu::barcode::fromText;
using vantu::barcode::guarded;

namespace {

MaxiInput Input(const char* Data, const char* Classe, const char* ZipCode, const char* CountryCode,
                int32_t Mode) {
    MaxiInput in;
    in.Data = fromText(Data);
    in.Classe = fromText(Classe);
    in.ZipCode = fromText(ZipCode);
    in.CountryCode = fromText(CountryCode);
    in.Mode = Mode;
    return in;
}

} // namespace

extern "C" {

TMonoBitmap* GetMaxicodePattern(const char* Data, const char* Classe, const char* ZipCode,
                                const char* CountryCode, TMatrixPoint Resolution, int32_t Mode) {
    return guarded<TMonoBitmap*>(nullptr, [&] {
        return MaxiDraw(Input(Data, Classe, ZipCode, CountryCode, Mode), Resolution.X)
            .toMonoBitmap();
    });
}

void GetMaxicodeSize(TMatrixPoint Resolution, TMatrixPoint* Size) {
    if (!Size)
        return;
    guarded([&] {
        if (auto h = MaxiGeometryFor(Resolution.X))
            *Size = {h->RasterWidth, h->RasterHeight};
    });
}

uint8_t IsValidMaxicode(const char* Data, const char* Classe, const char* ZipCode,
                        const char* CountryCode, TMatrixPoint Resolution, int32_t Mode) {
    return guarded<uint8_t>(0, [&] {
        return uint8_t(MaxiGeometryFor(Resolution.X).has_value() &&
                       MaxiIsValid(Input(Data, Classe, ZipCode, CountryCode, Mode)));
    });
}

} // extern "C"
