// Every symbology Matrixcode draws, beside libzint making the same symbol in the same run.
// Our MaxiCode is a raster of hexagons at the print resolution, which zint's encode does not
// draw; "MaxiCodeZintRaster" adds zint's own raster to its side for comparison.

#include "barcode/benchmarks/ZintComparison.h"
#include "barcode/matrix/Matrixcode.h"

using namespace vantu::barcode::benchmarks;

namespace {

const std::string kPdf417Data =
    repeated("Order 4711/2026: 24 x Label 100x50mm, lot A-993; ship to Vantu GmbH. ", 200);
const std::string kMatrixData = repeated("SN 0012345678 LOT A993 EXP 2027-06 ", 100);
const std::string kCode16KData = "SN12345678/LOT-A993";
const std::string kMaxiData = "Parcel 1Z999AA10123456784 for Vantu Labels";

const char* text(const std::string& s) {
    return s.c_str();
}

template <class Make> std::function<void(benchmark::State&)> pattern(Make make) {
    return [make](benchmark::State& state) { timeOurs(state, make, FreeMonoBitmap); };
}

std::function<void(benchmark::State&)> maxiCode(int resolution) {
    return pattern([data = kMaxiData, classe = std::string("001"),
                    zip = std::string("066600"), country = std::string("033"), resolution] {
        return GetMaxicodePattern(text(data), text(classe), text(zip), text(country),
                                  {resolution, resolution}, 2);
    });
}

// zint's MaxiCode with its own hexagon raster drawn as well.
void zintMaxiCodeRaster(benchmark::State& state) {
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = BARCODE_MAXICODE;
        symbol->option_1 = 2;
        std::snprintf(symbol->primary, sizeof symbol->primary, "066600033001");
        if (ZBarcode_Encode_and_Buffer(symbol,
                                       reinterpret_cast<const unsigned char*>(kMaxiData.data()),
                                       int(kMaxiData.size()), 0) >= ZINT_ERROR)
            state.SkipWithError(symbol->errtxt);
        benchmark::DoNotOptimize(symbol->bitmap);
        ZBarcode_Delete(symbol);
    }
}

} // namespace

int main(int argc, char** argv) {
    Comparisons c;
    c.add("PDF417", pattern([data = kPdf417Data] {
              return GetPDF417Pattern(text(data), 2, 0, 1.0, 2, 6, 0, 0);
          }),
          {BARCODE_PDF417, kPdf417Data, 2});
    c.add("PDF417Truncated", pattern([data = kPdf417Data] {
              return GetPDF417Pattern(text(data), 2, 0, 1.0, 2, 6, 0, 1);
          }),
          {BARCODE_PDF417COMP, kPdf417Data, 2});
    c.add("DataMatrix",
          pattern([data = kMatrixData] { return GetMATRIXPattern(text(data), 200); }),
          {BARCODE_DATAMATRIX, kMatrixData});
    c.add("Code16K", pattern([data = kCode16KData] {
              return GetCODE16KPattern(text(data), 3, 20);
          }),
          {BARCODE_CODE16K, kCode16KData});
    // The program's default resolution point (8, 8) draws at 8 dots/mm; 300 dpi at 12.
    const ZintCall zintMaxi{BARCODE_MAXICODE, kMaxiData, 2, "066600033001"};
    c.add("MaxiCode/8dpmm", maxiCode(8), zintMaxi);
    c.add("MaxiCode/12dpmm", maxiCode(300), zintMaxi);
    Comparisons::repeated(
        benchmark::RegisterBenchmark("Zint/MaxiCodeZintRaster", zintMaxiCodeRaster));
    return c.run(argc, argv);
}
