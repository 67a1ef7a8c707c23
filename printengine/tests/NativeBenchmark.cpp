// Labels per second through the native printer: 10,000 counter labels (text and Code 128)
// from print elements to the test family's driver, then raw through the pass-through queue of
// a private CUPS scheduler to the printer emulator, which must receive the command file whole.
#include "common/VantuInterface.h"
#include "drivers/engine/testing/DriverJobFixture.h"
#include "platform/path/Path.h"
#include "platform/testing/Files.h"
#include "platform/testing/PrinterEmulator.h"
#include "platform/testing/PrivateCups.h"
#include "platform/testing/TempHome.h"
#include "printengine/PrinterNative_Imp.h"
#include "vantu/automation/PrintElements.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

using namespace vantu;
using namespace vantu::drvengine::testing;

namespace {

void NativeLabelsToThePrinter(benchmark::State& State) {
    const int32_t count = static_cast<int32_t>(State.range(0));
    vantu::testing::TempHome home;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath("config"));
    vantu::testing::PrivateCups cups;
    vantu::testing::PrinterEmulator emulator;
    if (!cups.ok() || !emulator.ok()) {
        State.SkipWithError("no private CUPS scheduler or printer emulator");
        return;
    }
    vantu::testing::writeFile(
        home.filePath("Printers.nat"),
        ("Thermal;" + emulator.deviceUri() + ";Test 203;GodexDriver;Godex;1;1\r\n").toLatin1());
    automation::RegisterPrintElementClasses();
    const std::vector<TTestLabel> labels = counterLabels(count);
    int32_t jobs = 0;
    for (auto _ : State) {
        ComPtr<IPrinterNative_It> printer(new printengine::TPrinterNative_Imp);
        printer->SetPrinterName("Thermal");
        TTestJob job;
        TPrinterVar holder;
        holder.PrinterIntf = printer;
        job.Info().PrinterVar = &holder;
        if (!runNativeDocument(*printer, job, labels)) {
            State.SkipWithError("the document failed");
            break;
        }
        ++jobs;
        if (!emulator.waitForJobs(jobs) ||
            emulator.job(jobs) != vantu::testing::fileBytes(job.CommandFile())) {
            State.SkipWithError("the printer did not receive the command file whole");
            break;
        }
    }
    State.SetItemsProcessed(State.iterations() * count);
    automation::RevokePrintElementClasses();
}
BENCHMARK(NativeLabelsToThePrinter)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The settings server of the program folder, as the program has it loaded.
    dlopen(QFile::encodeName(programDir() + "/Data.so").constData(), RTLD_NOW);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
