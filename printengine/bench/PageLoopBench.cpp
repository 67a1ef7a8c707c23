// Labels per second through the page loop: 10 000 labels, each with its own values, on a page
// of 3 × 8 labels, drawn by the test drawing object into a PDF file. The label values are
// computed once; each run lays out, writes and draws every sheet.
#include "common/VantuInterface.h"
#include "common/zFormatData.h"
#include "data/IData_IT.h"
#include "platform/com/ComObj.h"
#include "platform/testing/TempHome.h"
#include "printengine/RDispatchStd.h"
#include "printengine/RInfoP_Imp.h"
#include "printengine/RServerFactory.h"
#include "printengine/RWorkFolder.h"
#include "printengine/testing/PrintJobTestSupport.h"
#include "testing/PainterPrinter.h"
#include "vantu/automation/IGDI_It.h"

#include <QApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QSettings>
#include <benchmark/benchmark.h>

using namespace vantu;
using namespace vantu::printengine;
using namespace vantu::testing;

namespace {

constexpr int Labels = 10000;

// A4 of 3 × 8 labels of 63.5 × 33.9 mm.
TFormatData twentyFourUp() {
    TFormatData f;
    f.FormatType = 3;
    f.SupWidth = 2100;
    f.SupHeight = 2970;
    f.LeftMargin = 72;
    f.TopMargin = 129;
    f.LabAccross = 3;
    f.LabDown = 8;
    f.LabWidth = 635;
    f.LabHeight = 339;
    f.HGap = 25;
    return f;
}

// The PDF writer's pages as a printer whose paper is the format's sheet.
class TPdfPrinter : public TPainterPrinter {
public:
    explicit TPdfPrinter(QPdfWriter& Writer) : TPainterPrinter(Writer) {}
    int32_t GetHorzSize() override { return 2100; }
    int32_t GetVertSize() override { return 2970; }
};

void PrintLabelsWithData(benchmark::State& state) {
    TempHome home;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath("config"));
    TPrintJobFakeState* fakes = registerPrintJobFakes();
    if (fakes == nullptr) {
        state.SkipWithError("PrintJobFakes.so cannot be registered");
        return;
    }
    fakes->DocumentFormat = twentyFourUp();
    fakes->VariableNames = QStringList{"Article", "Price"};
    for (int n = 1; n <= Labels; ++n)
        fakes->Labels.append({QStringLiteral("A%1").arg(n, 5, 10, QChar(u'0')),
                              QString::number(n % 100) + QStringLiteral(".95")});

    ComPtr<IInfoP_It> info(new TInfoP_Imp);
    const QString folder = CreateJobWorkFolder(home.filePath("Bench.~dct"));
    info->SetWorkFolder(folder);
    info->SetDataFile(folder + "/Bench.~dat");
    info->SetWorkFile(folder + "/Bench.~gdi");
    info->SetUnattended(true);
    info->SetHasVariables(true);
    info->SetQuantity(Labels);
    const auto gdi = InterfaceCast<IGDI_It>(CreateComObject(CLASS_GDI));
    const auto data = InterfaceCast<IData_IT>(CreateComObject(CLASS_Data));
    data->InitPrint(nullptr, info.get());
    // The label values once, before the runs: the page loop alone is timed.
    data->InquireFields();
    info->SetWorkZoneDone(true);

    for (auto _ : state) {
        fakes->Sheets.clear();
        QPdfWriter writer(home.filePath("labels.pdf"));
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF());
        ComPtr<TPdfPrinter> printer(new TPdfPrinter(writer));
        TPrinterVar holder;
        holder.PrinterIntf = printer.get();
        info->SetPrinterVar(&holder);
        const auto dispatcher = TServerFactory::ChooseDispatcher(info.get());
        dispatcher->Run(info.get(), gdi.get(), data.get());
        printer->Finish();
    }
    int drawn = 0;
    for (const auto& sheet : fakes->Sheets)
        drawn += int(sheet.size());
    if (drawn != Labels)
        state.SkipWithError("not every label was drawn");
    state.SetItemsProcessed(state.iterations() * Labels);
    RemoveJobWorkFolder(folder);
}
BENCHMARK(PrintLabelsWithData)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
