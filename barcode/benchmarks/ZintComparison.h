#pragma once
// Our symbols beside libzint making the same symbols in the same run: zint's time is one
// create, encode and delete; ours is what a caller of our library does to get the bitmap
// (several calls where the caller needs them, drawing included). Each is run five times and
// the least CPU time counts, which keeps a busy machine from deciding the ratio printed after
// the table: below 1 means ours is faster.

#include <benchmark/benchmark.h>
#include <zint.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vantu::barcode::benchmarks {

// What zint is asked for: its symbology, the data and what else gives our symbol (option 1
// is the PDF417 security level or the MaxiCode mode, primary the MaxiCode carrier fields).
struct ZintCall {
    ZintCall(int symbology, std::string data, std::optional<int> option1 = {},
             std::string primary = {})
        : symbology(symbology), data(std::move(data)), option1(option1),
          primary(std::move(primary)) {}

    int symbology;
    std::string data;
    std::optional<int> option1;
    std::string primary;
};

// Times one make-and-free of our bitmap; `make` returns the bitmap, `free` frees it.
template <class Make, class Free> void timeOurs(benchmark::State& state, Make make, Free free) {
    for (auto _ : state) {
        auto* const bitmap = make();
        benchmark::DoNotOptimize(bitmap);
        free(bitmap);
    }
}

inline void timeZint(benchmark::State& state, const ZintCall& call) {
    const auto* data = reinterpret_cast<const unsigned char*>(call.data.data());
    const int length = static_cast<int>(call.data.size());
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = call.symbology;
        if (call.option1)
            symbol->option_1 = *call.option1;
        if (!call.primary.empty())
            std::snprintf(symbol->primary, sizeof symbol->primary, "%s", call.primary.c_str());
        // zint refuses some data we take (Code 128 beyond 60 symbol characters); its time
        // is then that of the refusal, and the label says so.
        if (ZBarcode_Encode(symbol, data, length) >= ZINT_ERROR)
            state.SetLabel(std::string("zint refuses: ") + symbol->errtxt);
        benchmark::DoNotOptimize(symbol->encoded_data);
        ZBarcode_Delete(symbol);
    }
}

// Keeps the CPU time of every run and prints ours over zint for each compared symbol.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<std::string> names) : m_names(std::move(names)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred && run.aggregate_name == "min") {
                m_cpu[run.run_name.function_name] = run.GetAdjustedCPUTime();
                if (!run.report_label.empty())
                    m_refused.insert(run.run_name.function_name);
            }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nCPU time per symbol, ours / zint (below 1: ours is faster):\n");
        for (const std::string& name : m_names) {
            const auto ours = m_cpu.find("Ours/" + name), zint = m_cpu.find("Zint/" + name);
            if (ours == m_cpu.end() || zint == m_cpu.end() || zint->second <= 0)
                continue;
            const double ratio = ours->second / zint->second;
            std::printf("  %-28s %9.0f ns / %9.0f ns = %.2f%s%s\n", name.c_str(), ours->second,
                        zint->second, ratio, ratio < 1 ? "" : "  (slower)",
                        m_refused.count(zint->first) ? "  (zint refuses the data)" : "");
        }
    }

private:
    std::vector<std::string> m_names;
    std::map<std::string, double> m_cpu;
    std::set<std::string> m_refused;
};

// The compared symbols of one program, registered as "Ours/<name>" and "Zint/<name>".
class Comparisons {
public:
    void add(const std::string& name, std::function<void(benchmark::State&)> ours, ZintCall zint) {
        m_names.push_back(name);
        repeated(benchmark::RegisterBenchmark(("Ours/" + name).c_str(), std::move(ours)));
        repeated(benchmark::RegisterBenchmark(
            ("Zint/" + name).c_str(), [zint](benchmark::State& state) { timeZint(state, zint); }));
    }

    // Five runs; the table shows their mean, median, spread and least time.
    static benchmark::internal::Benchmark* repeated(benchmark::internal::Benchmark* b) {
        return b->Repetitions(5)->MinTime(0.1)->DisplayAggregatesOnly(true)->ComputeStatistics(
            "min",
            [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    }

    int run(int argc, char** argv) {
        benchmark::Initialize(&argc, argv);
        RatioReporter reporter(m_names);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        return 0;
    }

private:
    std::vector<std::string> m_names;
};

// A short string (length byte, then at most 255 bytes) as the libraries take it.
inline std::vector<uint8_t> shortString(const std::string& text) {
    std::vector<uint8_t> s(256, 0);
    const size_t n = text.size() < 255 ? text.size() : 255;
    s[0] = static_cast<uint8_t>(n);
    std::memcpy(s.data() + 1, text.data(), n);
    return s;
}

// The unit repeated and cut to `size` characters.
inline std::string repeated(const std::string& unit, size_t size) {
    std::string s;
    while (s.size() < size)
        s += unit;
    s.resize(size);
    return s;
}

} // namespace vantu::barcode::benchmarks
