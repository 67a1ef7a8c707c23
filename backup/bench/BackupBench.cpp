// Backing up and restoring 2 000 files of 100 KB: files and bytes per second of each run.

#include "backup/UAbCompoundFile.h"
#include "backup/UBckpRun.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vantu;
using namespace vantu::backup;

namespace {

constexpr int FileCount = 2000;
constexpr int FileSize = 100 * 1024;

struct TFixture {
    // Declared first because source and archive call dir.filePath in their initialisers, and
    // members are built in declaration order.
    QTemporaryDir dir;
    QString source = dir.filePath("Labels");
    QString archive = dir.filePath("Save.bkp");
    TFixture() {
        // Puts the data root inside the temporary folder before either benchmark calls the backup
        // code, so the runs do not use the user's own.
        qputenv("VANTU_HOME", dir.filePath("home").toLocal8Bit());
        QDir().mkpath(source);
        // Half text-like, half noise: labels compress, pictures hardly.
        QRandomGenerator random(1);
        for (int i = 0; i < FileCount; ++i) {
            // Odd files hold 25600 random 32-bit words; even ones hold 5689 repeats of an 18-byte
            // text, 102402 bytes, cut to 102400.
            QByteArray bytes(FileSize, '\0');
            if (i % 2)
                random.fillRange(reinterpret_cast<quint32*>(bytes.data()), FileSize / 4);
            else
                bytes = QByteArray("label field value ").repeated(FileSize / 18 + 1).left(FileSize);
            QFile file(QDir(source).filePath(QString("L%1.dct").arg(i)));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        }
    }
    TDataNodeList selection() const {
        TDataNodeList list;
        auto top = std::make_unique<TDataNode>();
        top->DisplayName = "Documents";
        top->Category = ncDocuments;
        top->AddChild(NewFolderNode(source, ncDocuments, csChecked));
        list.push_back(std::move(top));
        return list;
    }
};

TFixture& fixture() {
    // Built on the first call and shared by both benchmarks, so the source files are written once
    // and before the timed loop.
    static TFixture f;
    return f;
}

void report(benchmark::State& State) {
    // Two iterations count as 4000 files; kIsRate divides that by the measured time.
    State.counters["files/s"] =
        benchmark::Counter(double(State.iterations()) * FileCount, benchmark::Counter::kIsRate);
    State.SetBytesProcessed(int64_t(State.iterations()) * FileCount * FileSize);
}

void BM_Backup(benchmark::State& State) {
    TFixture& f = fixture();
    const TDataNodeList selection = f.selection();
    for (auto _ : State)
        benchmark::DoNotOptimize(Backup(selection, f.archive).FilesAdded);
    report(State);
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Restore(benchmark::State& State) {
    TFixture& f = fixture();
    // A filter can run this benchmark without BM_Backup, so a missing archive is made here,
    // outside the timed loop.
    if (!QFile::exists(f.archive))
        Backup(f.selection(), f.archive);
    TAbArchiveReader archive(f.archive);
    TCheckTree tree;
    TDataNodeList owned;
    LoadArchiveTree(tree, archive, owned);
    // False asks for checked, here for the first folder below the first top node.
    tree.ToggleNode(tree.Nodes.front()->Children.front().get(), false);
    const QString target = f.dir.filePath("restored");
    for (auto _ : State)
        benchmark::DoNotOptimize(Restore(tree, archive, 2, target).FilesRestored);
    report(State);
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
