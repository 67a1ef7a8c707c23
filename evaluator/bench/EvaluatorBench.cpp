// Evaluations per second of a label formula on one evaluator interface, the way a print run
// uses it: the plug-in loaded once, the input variables changing for every label.
#include "evaluator/IEvaluator.h"
#include "platform/com/Plugin.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace vantu;

namespace {

void EvaluateLabelFormula(benchmark::State& state) {
    TLibraryHandle library = LoadPluginLibrary(QStringLiteral("Evaluator.dll"));
    ComPtr<IEvaluator> evaluator = GetPluginInterface<IEvaluator>(library, GetIEvaluatorExportName);
    if (!evaluator) {
        state.SkipWithError("Evaluator.so cannot be loaded");
        FreePluginLibrary(library);
        return;
    }
    const QStringList formula{
        QStringLiteral("Concat(Text(Qty), '-', MODULO10EAN(Code), '-', UpperCase(Name))")};

    // A thousand labels' values, taken in turn.
    std::vector<QString> codes, names;
    for (int i = 0; i < 1000; ++i) {
        codes.push_back(QString::number(400638133000LL + i * 7));
        names.push_back(QStringLiteral("article %1").arg(i));
    }
    TEVIdentInt qty("Qty", 0);
    TEVIdentString code("Code", QString());
    TEVIdentString name("Name", QString());
    TEVIdentList identifiers;
    identifiers.Add(&qty);
    identifiers.Add(&code);
    identifiers.Add(&name);

    TEVError error;
    QString result;
    size_t label = 0;
    for (auto _ : state) {
        qty.SetInteger(static_cast<int32_t>(label));
        code.SetString(codes[label % codes.size()]);
        name.SetString(names[label % names.size()]);
        evaluator->Evaluate(formula, &error, result, identifiers);
        benchmark::DoNotOptimize(result);
        ++label;
    }
    if (!error.Message.isEmpty())
        state.SkipWithError(error.Message.toStdString().c_str());
    state.SetItemsProcessed(state.iterations());
    evaluator = nullptr;
    FreePluginLibrary(library);
}

} // namespace

BENCHMARK(EvaluateLabelFormula)->Iterations(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
