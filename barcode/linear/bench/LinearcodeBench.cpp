// Bitmap lines per second for Code 128, EAN-13 and RSS-14, against libzint encoding the same
// symbols in the same run; the ratio of the two rates is printed at the end.

#include "barcode/linear/Linearcode.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Symbol {
    const char* name;
    int zintSymbology;
    const char* ourData;  // what our export takes
    const char* zintData; // the same symbol for zint
    TMonoBitmap* (*ours)(const uint8_t*);
};

const std::vector<Symbol>& symbols() {
    static const std::vector<Symbol> list = {
        {"Code128", BARCODE_CODE128, "Vantu label 12345678", "Vantu label 12345678",
         &GetC128hBitmapLine},
        {"EAN13", BARCODE_EANX, "590123412345", "590123412345", &GetEAN13hBitmapLine},
        {"RSS14", BARCODE_DBAR_OMN, "123456789012", "123456789012", &GetCodeRSS14SingleLine},
    };
    return list;
}

std::vector<uint8_t> shortString(const char* text) {
    std::vector<uint8_t> s(256, 0);
    s[0] = static_cast<uint8_t>(std::strlen(text));
    std::memcpy(s.data() + 1, text, s[0]);
    return s;
}

void Ours(benchmark::State& state, const Symbol& symbol) {
    const std::vector<uint8_t> data = shortString(symbol.ourData);
    for (auto _ : state) {
        TMonoBitmap* line = symbol.ours(data.data());
        benchmark::DoNotOptimize(line->Bits);
        FreeMonoBitmap(line);
    }
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void Zint(benchmark::State& state, const Symbol& symbol) {
    const auto* data = reinterpret_cast<const unsigned char*>(symbol.zintData);
    const int length = static_cast<int>(std::strlen(symbol.zintData));
    for (auto _ : state) {
        zint_symbol* z = ZBarcode_Create();
        z->symbology = symbol.zintSymbology;
        if (ZBarcode_Encode(z, data, length) >= ZINT_ERROR)
            state.SkipWithError(z->errtxt);
        benchmark::DoNotOptimize(z->encoded_data);
        ZBarcode_Delete(z);
    }
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Keeps the rates of the runs so that the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto it = run.counters.find("lines/s");
            if (it != run.counters.end() && !run.error_occurred)
                rates[run.benchmark_name()] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> rates;
};

} // namespace

int main(int argc, char** argv) {
    for (const Symbol& symbol : symbols()) {
        benchmark::RegisterBenchmark((std::string("Linearcode/") + symbol.name).c_str(), Ours,
                                     symbol);
        benchmark::RegisterBenchmark((std::string("zint/") + symbol.name).c_str(), Zint, symbol);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nbitmap lines per second, Linearcode / zint:\n");
    for (const Symbol& symbol : symbols()) {
        const auto ours = reporter.rates.find(std::string("Linearcode/") + symbol.name);
        const auto zint = reporter.rates.find(std::string("zint/") + symbol.name);
        if (ours == reporter.rates.end() || zint == reporter.rates.end() || zint->second <= 0)
            continue;
        const double ratio = ours->second / zint->second;
        std::printf("  %-8s %10.0f / %10.0f = %.2f%s\n", symbol.name, ours->second, zint->second,
                    ratio, ratio > 1.0 ? "" : "  (slower)");
    }
    benchmark::Shutdown();
    return 0;
}
