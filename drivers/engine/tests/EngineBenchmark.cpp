// Labels per second from print elements to the command file: counter text and its Code 128,
// through the driver interface of the test family, and through each driver plug-in of the
// program folder with one of its models; beside them, the same bytes written to /dev/null.
#include "common/DynamicIntFactory.h"
#include "common/IniFileInterface.h"
#include "drivers/engine/Drv_Imp.h"
#include "drivers/engine/ObjDriver.h"
#include "drivers/engine/testing/DriverJobFixture.h"
#include "drivers/engine/testing/TestFamily.h"
#include "format/IFormat_It.h"
#include "platform/com/Plugin.h"
#include "platform/path/Path.h"
#include "vantu/automation/PrintElements.h"

#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

using namespace vantu;
using namespace vantu::drvengine;
using namespace vantu::drvengine::testing;

namespace {

void ElementsToCommandFile(benchmark::State& State) {
    const int32_t labels = static_cast<int32_t>(State.range(0));
    const std::vector<TTestLabel> job = counterLabels(labels);
    automation::RegisterPrintElementClasses();
    for (auto _ : State) {
        ComPtr<TDrv_Imp<IGodexDriver_It, 6>> driver(
            new TDrv_Imp<IGodexDriver_It, 6>(std::make_unique<testfamily::TTestObjDriver>()));
        TTestJob testJob;
        const TDriverJobResult result = runDriverJob(*driver, testJob, "Test 203", 1, job);
        benchmark::DoNotOptimize(result.Commands.size());
        if (result.EndLabelAnswers.size() != labels || result.EndLabelAnswers.contains(-1))
            State.SkipWithError("a label failed");
    }
    State.SetItemsProcessed(State.iterations() * labels);
    automation::RevokePrintElementClasses();
}
BENCHMARK(ElementsToCommandFile)->Arg(10000)->Unit(benchmark::kMillisecond);

// A new driver object of a loaded plug-in.
ComPtr<IDrv_ItGe> driverOf(TLibraryHandle Library, const TDriverPlugin& Plugin) {
    auto factory = reinterpret_cast<TPluginFactory>(GetPluginProc(Library, Plugin.Export));
    IInterface* raw = nullptr;
    factory(&raw);
    const ComPtr<IInterface> object = ComPtr<IInterface>::attach(raw);
    void* found = nullptr;
    // Every driver interface extends the common one without adjusting the pointer.
    object->QueryInterface(Plugin.Iid, &found);
    return ComPtr<IDrv_ItGe>::attach(static_cast<IDrv_ItGe*>(found));
}

// The same job through a driver plug-in as the print engine loads it, on the printer number
// given.
void PluginToCommandFile(benchmark::State& State, const TDriverPlugin* Plugin, const char* Model,
                         int32_t Printer = 1) {
    const int32_t labels = static_cast<int32_t>(State.range(0));
    const std::vector<TTestLabel> job = counterLabels(labels);
    automation::RegisterPrintElementClasses();
    TLibraryHandle library = LoadPluginLibrary(QString::fromLatin1(Plugin->Library));
    if (library == nullptr) {
        State.SkipWithError("the plug-in is not in the program folder");
        automation::RevokePrintElementClasses();
        return;
    }
    for (auto _ : State) {
        const ComPtr<IDrv_ItGe> driver = driverOf(library, *Plugin);
        TTestJob testJob;
        const TDriverJobResult result = runDriverJob(*driver, testJob, Model, Printer, job);
        benchmark::DoNotOptimize(result.Commands.size());
        if (result.EndLabelAnswers.size() != labels || result.EndLabelAnswers.contains(-1))
            State.SkipWithError("a label failed");
    }
    State.SetItemsProcessed(State.iterations() * labels);
    FreePluginLibrary(library);
    automation::RevokePrintElementClasses();
}
BENCHMARK_CAPTURE(PluginToCommandFile, Zpl, &ZebraDriverPlugin, "Z-4000 (200 dpi)")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PluginToCommandFile, Dpl, &DatamaxDriverPlugin, "DMX 400 (203 dpi)")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
// The TEC families: the B-30 and, of the B-372 family, a model as wide as the job's label.
BENCHMARK_CAPTURE(PluginToCommandFile, TecB30, &ToshibaDriverPlugin, "B-30 (200 dpi)")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PluginToCommandFile, TecB572, &ToshibaDriverPlugin, "B-572 (300 dpi)")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// The floor the drivers stand beside: the bytes the ZPL driver wrote for the job, written again
// label by label to /dev/null, with no label made.
void SameBytesToDevNull(benchmark::State& State) {
    const int32_t labels = static_cast<int32_t>(State.range(0));
    const std::vector<TTestLabel> job = counterLabels(labels);
    automation::RegisterPrintElementClasses();
    TLibraryHandle library = LoadPluginLibrary(QString::fromLatin1(ZebraDriverPlugin.Library));
    QByteArray commands;
    if (library != nullptr) {
        const ComPtr<IDrv_ItGe> driver = driverOf(library, ZebraDriverPlugin);
        TTestJob testJob;
        commands = runDriverJob(*driver, testJob, "Z-4000 (200 dpi)", 1, job).Commands;
    }
    automation::RevokePrintElementClasses();
    if (commands.isEmpty()) {
        State.SkipWithError("the ZPL driver wrote nothing");
        if (library != nullptr)
            FreePluginLibrary(library);
        return;
    }
    const qsizetype perLabel = commands.size() / labels;
    for (auto _ : State) {
        QFile sink(QStringLiteral("/dev/null"));
        if (!sink.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            State.SkipWithError("/dev/null cannot be opened");
            break;
        }
        for (qsizetype at = 0; at < commands.size(); at += perLabel)
            benchmark::DoNotOptimize(
                sink.write(commands.constData() + at, std::min(perLabel, commands.size() - at)));
    }
    State.SetItemsProcessed(State.iterations() * labels);
    FreePluginLibrary(library);
}
BENCHMARK(SameBytesToDevNull)->Arg(10000)->Unit(benchmark::kMillisecond);

// The EPL2 job in a work mode: the mode is the setting of the model's printer 2 (0 stores the
// label as a form and feeds its variables, 3 sends every label whole).
void EplWorkMode(benchmark::State& State, int32_t WorkMode) {
    const char* model = "TLP 2844 (200 dpi)";
    if (const ComPtr<IIniFile_It> ini = GetIniFile(TObjDriver::settingsFolder() + "/TLP2844.ini")) {
        ini->WriteInteger(QStringLiteral("PRINTER #2"), QStringLiteral("Work Mode"), WorkMode);
        ini->UpdateFile();
    }
    PluginToCommandFile(State, &EplDriverPlugin, model, 2);
}
BENCHMARK_CAPTURE(EplWorkMode, StoredForm, 0)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EplWorkMode, WholeLabels, 3)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The settings server of the program folder, as the program has it loaded.
    dlopen(QFile::encodeName(programDir() + "/Data.so").constData(), RTLD_NOW);
    // The format library too: the program holds it while it prints, so a job neither loads it
    // nor unloads it.
    ComPtr<IFormat_It> formats;
    GetFormatIntf(formats);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ReleaseFormatIntf(formats);
    return 0;
}
