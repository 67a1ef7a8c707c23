// Labels per second through the page loop: 10 000 labels, each with its own values, on a page
// of 3 × 8 labels, drawn into a PDF file two ways, side by side: by the test drawing object,
// which draws each label's values as a text and a Code 128, and by the program's own drawing
// service "GDI_It" through the designer's print views, on a saved label document with a
// Code 128 and a text bound to a counter. The label values are computed once; each run lays
// out, writes and draws every sheet.
#include "SavedDocument.h"

#include "common/VantuInterface.h"
#include "common/zFormatData.h"
#include "data/IData_IT.h"
#include "platform/com/ComObj.h"
#include "platform/com/ComServer.h"
#include "platform/testing/TempHome.h"
#include "printengine/RDispatchStd.h"
#include "printengine/RInfoP_Imp.h"
#include "printengine/RServerFactory.h"
#include "printengine/RWorkFolder.h"
#include "printengine/testing/PrintJobTestSupport.h"
#include "testing/PainterPrinter.h"
#include "vantu/automation/IGDI_It.h"
#include "vantu/automation/ProgramClasses.h"

#include <QApplication>
#include <QFile>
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

// The job of 10 000 labels: the label values of Variable computed once by the data engine,
// then each run prints every sheet into a PDF file through the page loop, drawn by Gdi.
void printLabels(benchmark::State& state, TempHome& home, TPrintJobFakeState& fakes,
                 IInfoP_It* info, IGDI_It* gdi) {
    const auto data = InterfaceCast<IData_IT>(CreateComObject(CLASS_Data));
    data->InitPrint(nullptr, info);
    // The label values once, before the runs: the page loop alone is timed.
    data->InquireFields();
    info->SetWorkZoneDone(true);

    for (auto _ : state) {
        fakes.Sheets.clear();
        QPdfWriter writer(home.filePath("labels.pdf"));
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF());
        ComPtr<TPdfPrinter> printer(new TPdfPrinter(writer));
        TPrinterVar holder;
        holder.PrinterIntf = printer.get();
        info->SetPrinterVar(&holder);
        const auto dispatcher = TServerFactory::ChooseDispatcher(info);
        dispatcher->Run(info, gdi, data.get());
        printer->Finish();
        info->SetPrinterVar(nullptr);
    }
    state.SetItemsProcessed(state.iterations() * Labels);
    // Every sheet reached the file: 24 labels a page.
    QFile pdf(home.filePath("labels.pdf"));
    const QByteArray bytes = pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
    const qsizetype pages = bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r");
    if (pages != (Labels + 23) / 24)
        state.SkipWithError(
            QStringLiteral("%1 pages in the PDF file").arg(pages).toStdString().c_str());
}

// A job record of the labels in a work folder of the data root.
ComPtr<IInfoP_It> jobInfo(TempHome& home) {
    ComPtr<IInfoP_It> info(new TInfoP_Imp);
    const QString folder = CreateJobWorkFolder(home.filePath("Bench.~dct"));
    info->SetWorkFolder(folder);
    info->SetDataFile(folder + "/Bench.~dat");
    info->SetWorkFile(folder + "/Bench.~gdi");
    info->SetUnattended(true);
    info->SetHasVariables(true);
    info->SetQuantity(Labels);
    return info;
}

// The test drawing object: each label's two values as a text and a Code 128.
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

    const ComPtr<IInfoP_It> info = jobInfo(home);
    const auto gdi = InterfaceCast<IGDI_It>(CreateComObject(CLASS_GDI));
    printLabels(state, home, *fakes, info.get(), gdi.get());
    int drawn = 0;
    for (const auto& sheet : fakes->Sheets)
        drawn += int(sheet.size());
    if (drawn != Labels)
        state.SkipWithError("not every label was drawn");
    RemoveJobWorkFolder(info->GetWorkFolder());
}
BENCHMARK(PrintLabelsWithData)->Unit(benchmark::kMillisecond);

// The program's drawing service on a saved label document: a Code 128 and a text, both bound
// to the counter, the format stored in the job's label library.
void PrintDocumentThroughGdi(benchmark::State& state) {
    TempHome home;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath("config"));
    TPrintJobFakeState* fakes = registerPrintJobFakes();
    if (fakes == nullptr) {
        state.SkipWithError("PrintJobFakes.so cannot be registered");
        return;
    }
    // The program serves the real drawing service in the fake's place, as the program does.
    automation::RegisterProgramClasses();
    TFormatData format = twentyFourUp();
    format.FormatName = QStringLiteral("Bench 24");
    const QString library = home.filePath("Labels.fmt");
    writeFormatLibrary(library, format);
    const QString document = home.filePath("Bench.dct");
    bench::saveCounterDocument(document, format, QStringLiteral("Counter"));
    fakes->VariableNames = QStringList{"Counter"};
    for (int n = 1; n <= Labels; ++n)
        fakes->Labels.append({QStringLiteral("%1").arg(n, 5, 10, QChar(u'0'))});

    const ComPtr<IInfoP_It> info = jobInfo(home);
    info->SetDocumentFile(document);
    info->SetFormatLibrary(library);
    info->SetFormatName(format.FormatName);
    const auto gdi = InterfaceCast<IGDI_It>(CreateComObject(CLASS_GDI));
    printLabels(state, home, *fakes, info.get(), gdi.get());
    if (!fakes->GdiCalls.isEmpty())
        state.SkipWithError("the test drawing object drew in the program's place");
    RemoveJobWorkFolder(info->GetWorkFolder());
    automation::RevokeProgramClasses();
}
BENCHMARK(PrintDocumentThroughGdi)->Unit(benchmark::kMillisecond);

} // namespace

VANTU_PROGRAM_CLASS_TABLE_EXPORT()

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
