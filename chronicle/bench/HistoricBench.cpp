// Writing a long print run into its report file: 100 000 Tabulary records with a header line,
// rotating every 100 000 bytes.
#include "chronicle/Historic.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void TabularyRecords(benchmark::State& State) {
    using namespace vantu::chronicle;
    for (auto _ : State) {
        State.PauseTiming();
        QTemporaryDir dir;
        THistoric h([] { return 45000.5; });
        h.Filename = QDir(dir.path()).filePath("report.txt");
        h.StoreHeader = true;
        h.Storage = Cumul;
        h.Limit.LimitSize = 100000;
        h.SetHeader({"DOCUMENT", "QUANTITY", "DATE", "Serial", "Lot"});
        h.LabelName = "/labels/Doc.dct";
        h.Quantity = 100000;
        State.ResumeTiming();
        for (int i = 0; i < 100000; ++i) {
            h.FillFields({"Serial=" + QString::number(i), "Lot=L42"});
            h.WriteRecord(i == 0);
        }
    }
}
BENCHMARK(TabularyRecords)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
