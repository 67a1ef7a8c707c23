// Opening form files of many controls that share one stored name, as a file of a thousand
// copies of one label block holds them: each control read is named apart, so the time of an
// open grows with the number of controls, not with its square.
#include "design/CustomControls.h"
#include "design/FDMain.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

void OpenLabels(benchmark::State& State) {
    vantu::design::RegisterFormClasses();
    const int count = int(State.range(0));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Labels.frp"));
    {
        QByteArray text = "object Form1: TForm\n";
        for (int i = 0; i < count; ++i)
            text += "  object Label2: TLabel\n    Caption = 'Label'\n  end\n";
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(text + "end\n") < 0)
            State.SkipWithError("the form file cannot be written");
    }
    for (auto _ : State) {
        QWidget form;
        form.setProperty(vantu::design::kFormRoot, true);
        vantu::design::TFormDesigner designer(&form);
        designer.LoadFromFile(file, true);
        if (form.findChildren<vantu::design::TLabel*>().size() != count)
            State.SkipWithError("not every label was read");
    }
    State.SetComplexityN(count);
}
BENCHMARK(OpenLabels)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
