// The import service's speed: lines a second each decoder cuts into print records (100,000
// lines a run), and files a second the running import takes from a folder on tmpfs, prints
// through an automation server that does nothing, and removes (1,000 files of 10 records).
#include "importservice/TFSDecodeFile.h"
#include "importservice/TFSImportMg.h"
#include "importservice/tests/FakeAutomation.h"
#include "importsetup/TFJobsStorage.h"
#include "platform/testing/PrivateBus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace vantu;
using namespace vantu::importservice;
using namespace vantu::importsetup;

namespace {

// Document, printer, quantity and three values per line.
std::unique_ptr<TTextFileJobs> jobOf(TJobType Type, const QString& Delimiter) {
    auto job = std::make_unique<TTextFileJobs>();
    job->JobType = Type;
    job->Separator = QStringLiteral(";");
    job->Delimiter = Delimiter;
    // With ElType or QtType false, the document, printer and quantity come from the data field
    // named in DataFieldInfo, here one of the six fields added below.
    job->Document->ElType = false;
    job->Document->DataFieldInfo.Value = QStringLiteral("Doc");
    job->Printer->ElType = false;
    job->Printer->DataFieldInfo.Value = QStringLiteral("Prn");
    job->Quantity->QtType = false;
    job->Quantity->DataFieldInfo.Value = QStringLiteral("Qty");
    // Positions count from 1 and each field is 12 wide, so the fields start at 1, 13, 25, 37, 49
    // and 61. The delimited jobs get the same positions, though their lines are not laid out in
    // columns.
    int start = 1;
    for (const char* name : {"Doc", "Prn", "Qty", "Code", "Lot", "Text"}) {
        TTextFileDataField& field = job->VariableFields->Fields.AddField();
        field.Name = QString::fromLatin1(name);
        field.VarLink = field.Name;
        field.Start = start;
        field.Lenght = 12;
        field.Use = true;
        start += 12;
    }
    return job;
}

QStringList linesOf(TJobType Type, bool Delimited) {
    QStringList lines;
    for (int i = 0; i < 100000; ++i) {
        // The values differ from line to line: the quantity runs from 1 to 9 and the code has 12
        // digits, which just fills its column in the fixed layout.
        const QStringList values{
            QStringLiteral("A.dct"),      QStringLiteral("Office"),
            QString::number(1 + i % 9),   QString::number(400638133000LL + i),
            QStringLiteral("L%1").arg(i), QStringLiteral("Item %1").arg(i % 97)};
        if (Type == jtFixed) {
            QString line;
            // Padding to 12 keeps the columns at the starts set in jobOf. leftJustified does not
            // cut a longer value, so one over 12 characters would shift the fields after it.
            for (const QString& v : values)
                line += v.leftJustified(12, u' ');
            lines.append(line);
        } else if (Delimited) {
            // The joining text closes one quote, adds the separator and opens the next quote; the
            // outer two quotes complete the first and last value.
            lines.append(u'"' + values.join(QStringLiteral("\";\"")) + u'"');
        } else {
            lines.append(values.join(u';'));
        }
    }
    return lines;
}

void decode(benchmark::State& state, TJobType Type, bool Delimited) {
    // The job, its definition and the lines are made before the timed loop, so the time covers
    // creating the decoder and decoding.
    const auto job = jobOf(Type, Delimited ? QStringLiteral("\"") : QString());
    const auto definition = decodeDataOf(*job);
    const TFileInfo file{0, QStringLiteral("bench.txt"), linesOf(Type, Delimited)};
    for (auto _ : state) {
        auto decoder = CreateDecoder(file, *definition);
        decoder->Decode();
        // Each line is expected to give one record; a run that loses some is reported as an error
        // instead of as a speed.
        if (decoder->PrintInfos.size() != size_t(file.Lines.size()))
            state.SkipWithError("lines were lost");
        benchmark::DoNotOptimize(decoder->PrintInfos);
    }
    // The count of items is the passes times 100,000 lines, from which the library works out lines
    // a second.
    state.SetItemsProcessed(state.iterations() * file.Lines.size());
}

void DecodeFixed(benchmark::State& state) {
    decode(state, jtFixed, false);
}
void DecodeSeparated(benchmark::State& state) {
    decode(state, jtDelimited, false);
}
void DecodeDelimited(benchmark::State& state) {
    decode(state, jtDelimited, true);
}

void PrintFilesFromTmpfs(benchmark::State& state) {
    QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isDir()
                          ? QStringLiteral("/dev/shm/importXXXXXX")
                          : QString());
    qputenv("VANTU_HOME", dir.path().toLocal8Bit());
    QDir(dir.path()).mkpath(QStringLiteral("in"));
    // Opening for writing creates an empty A.dct, the document that the lines below name and that
    // DirectoryInfo places in this folder.
    QFile(dir.filePath(QStringLiteral("A.dct"))).open(QIODevice::WriteOnly);
    vantu::testing::PrivateBus bus;
    if (!bus.ok()) {
        state.SkipWithError("no private bus");
        return;
    }
    vantu::testing::FakeAutomation automation(bus.address());
    automation.Start();
    QDBusConnection client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("bench"));
    RegisterJobClasses();
    TTxtFileJobsList jobs;
    jobs.push_back(jobOf(jtDelimited, QString()));
    jobs[0]->Activate = true;
    jobs[0]->TriggerDirectory = dir.filePath(QStringLiteral("in"));
    jobs[0]->Document->DirectoryInfo = {dir.path(), true};
    // The jobs have to be in the file before the import is created below, since it is given the
    // path and not the list.
    TTxtFileJobStorage(dir.filePath(QStringLiteral("TxtJb.vsf")))
        .WriteJobs(QStringLiteral("JOBS"), jobs);
    QByteArray content;
    for (int r = 0; r < 10; ++r)
        content += "A.dct;Office;1;4006381330001;L" + QByteArray::number(r) + ";Item\r\n";
    for (auto _ : state) {
        TTextASCIIMg import(dir.filePath(QStringLiteral("TxtJb.vsf")), client);
        // The spy is connected before the first file is written, so it counts from the first of
        // the 1,000.
        QSignalSpy handled(import.FileJobs.get(), &TFileJobsMg::FileHandled);
        for (int f = 0; f < 1000; ++f) {
            QFile file(dir.filePath(QStringLiteral("in/f%1.txt").arg(f)));
            file.open(QIODevice::WriteOnly);
            file.write(content);
        }
        // qWaitFor keeps the event loop running while it waits, at most 120 seconds. Writing the
        // files falls within the measured time as well.
        if (!QTest::qWaitFor([&] { return handled.size() >= 1000; }, 120000))
            state.SkipWithError("the files were not all printed");
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    QDBusConnection::disconnectFromBus(QStringLiteral("bench"));
}

} // namespace

BENCHMARK(DecodeFixed)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeSeparated)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeDelimited)->Unit(benchmark::kMillisecond);
// One pass already handles 1,000 files. Real time is used because much of the work is waiting for
// bus replies, which the processor time of this thread would not show.
BENCHMARK(PrintFilesFromTmpfs)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    // The application object must exist before the benchmarks run, as the import's signals and bus
    // calls need Qt's event loop; hence a main of its own.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
