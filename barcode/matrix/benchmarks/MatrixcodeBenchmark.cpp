// Patterns per second of Matrixcode beside libzint encoding the same data in the same run;
// the ratio (ours over zint) is printed at the end.

#include "barcode/matrix/Matrixcode.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

std::string Repeat(const std::string& unit, size_t size) {
    std::string s;
    while (s.size() < size)
        s += unit;
    s.resize(size);
    return s;
}

const std::string kPdf417Data =
    Repeat("Order 4711/2026: 24 x Label 100x50mm, lot A-993; ship to Vantu GmbH. ", 200);
const std::string kMatrixData = Repeat("SN 0012345678 LOT A993 EXP 2027-06 ", 100);
const std::string kMaxiData = "Parcel 1Z999AA10123456784 for Vantu Labels";

const char* Text(const std::string& s) {
    return s.c_str();
}

// Times one pattern export; each pattern is freed at once. The pointer is const so that
// DoNotOptimize only reads it: GCC's read-write form handed FreeMonoBitmap a stack address
// in the sanitizer build.
template <class MakePattern> void TimePatterns(benchmark::State& state, MakePattern make) {
    for (auto _ : state) {
        TMonoBitmap* const bitmap = make();
        benchmark::DoNotOptimize(bitmap);
        FreeMonoBitmap(bitmap);
    }
    state.SetItemsProcessed(state.iterations());
}

void OursPdf417(benchmark::State& state) {
    const std::string& data = kPdf417Data;
    TimePatterns(state, [&] { return GetPDF417Pattern(Text(data), 2, 8, 1.0, 2, 6, 20, 0); });
}

void OursPdf417Automatic(benchmark::State& state) {
    const std::string& data = kPdf417Data;
    TimePatterns(state, [&] { return GetPDF417Pattern(Text(data), 2, 0, 1.0, 2, 6, 0, 0); });
}

void OursMatrix(benchmark::State& state) {
    const std::string& data = kMatrixData;
    TimePatterns(state, [&] { return GetMATRIXPattern(Text(data), 200); });
}

void OursMaxi(benchmark::State& state, int resolution) {
    const std::string& data = kMaxiData;
    const std::string classe = "001", zip = "066600", country = "033";
    TimePatterns(state, [&] {
        return GetMaxicodePattern(Text(data), Text(classe), Text(zip), Text(country),
                                  {resolution, resolution}, 2);
    });
}

void Zint(benchmark::State& state, int symbology, const std::string& data, int option1, int option2,
          int mode, const char* primary, bool render) {
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = symbology;
        symbol->option_1 = option1;
        symbol->option_2 = option2;
        if (mode)
            symbol->option_1 = mode;
        if (primary)
            strcpy(symbol->primary, primary);
        int error = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                    int(data.size()));
        if (error < ZINT_ERROR && render)
            error = ZBarcode_Buffer(symbol, 0);
        if (error >= ZINT_ERROR)
            state.SkipWithError(symbol->errtxt);
        benchmark::DoNotOptimize(symbol->encoded_data);
        ZBarcode_Delete(symbol);
    }
    state.SetItemsProcessed(state.iterations());
}

// Collects items per second and prints ours over zint per symbology.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            auto it = run.counters.find("items_per_second");
            if (it != run.counters.end())
                rates[run.benchmark_name()] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const char* const pairs[][3] = {
            {"PDF417, 200 bytes", "Ours/PDF417", "Zint/PDF417"},
            {"Data Matrix ECC 200, 100 bytes", "Ours/DataMatrix", "Zint/DataMatrix"},
            {"MaxiCode mode 2, 12 dots/mm", "Ours/MaxiCode", "Zint/MaxiCode"},
            {"MaxiCode mode 2, 8 dots/mm", "Ours/MaxiCodeDefault", "Zint/MaxiCode"},
            {"MaxiCode mode 2, zint's raster too", "Ours/MaxiCode", "ZintRaster/MaxiCode"}};
        std::printf("\nPatterns per second, ours over zint:\n");
        for (auto& p : pairs)
            if (rates.count(p[1]) && rates.count(p[2]) && rates[p[2]] > 0)
                std::printf("  %-36s %8.0f / %8.0f = %.2f\n", p[0], rates[p[1]], rates[p[2]],
                            rates[p[1]] / rates[p[2]]);
    }

private:
    std::map<std::string, double> rates;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Ours/PDF417", OursPdf417Automatic);
    benchmark::RegisterBenchmark("Zint/PDF417", Zint, BARCODE_PDF417, kPdf417Data, 2, 0, 0, nullptr,
                                 false);
    benchmark::RegisterBenchmark("Ours/PDF417Given8x20", OursPdf417);
    benchmark::RegisterBenchmark("Ours/DataMatrix", OursMatrix);
    benchmark::RegisterBenchmark("Zint/DataMatrix", Zint, BARCODE_DATAMATRIX, kMatrixData, 0, 0, 0,
                                 nullptr, false);
    benchmark::RegisterBenchmark("Ours/MaxiCode", OursMaxi, 300);
    // The program's default resolution point (8, 8) gives the 8 dots/mm raster.
    benchmark::RegisterBenchmark("Ours/MaxiCodeDefault", OursMaxi, 8);
    benchmark::RegisterBenchmark("Zint/MaxiCode", Zint, BARCODE_MAXICODE, kMaxiData, 0, 0, 2,
                                 "066600033001", false);
    // zint's encoding stops at the module grid; with its own raster of hexagons beside it.
    benchmark::RegisterBenchmark("ZintRaster/MaxiCode", Zint, BARCODE_MAXICODE, kMaxiData, 0, 0, 2,
                                 "066600033001", true);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
