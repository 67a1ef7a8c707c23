// The data-source explorer's tree on 20 000 nodes: 20 sources of 10 tables of 40 fields with
// filters and queries, 5 000 variables and 6 000 phrase topics. Each change rebuilds the whole
// tree, so these set how long the explorer freezes after a command.

#include "common/VantuInterface.h"
#include "common/zPhraseStore.h"
#include "common/zWorkDatabase.h"
#include "vantu/modules/datasource/MDataSourceModule.h"
#include "vantu/shell/workdb/STInitSID.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

using namespace vantu;
using namespace vantu::modules::datasource;

namespace {

// Fills a temporary catalogue and phrase store with generated rows, then times the steps of
// showing them: building the nodes, drawing them over a shown tree, saving and restoring its
// state, and a whole rebuild after one insert. The benchmarks call data() before their timed
// loops, so making the rows is never measured. They share those databases, while a benchmark that
// needs a shown tree opens its own through fill(). exec() binds its values in the order of the
// question marks.
void exec(QSqlDatabase& Db, const QString& Sql, const QVariantList& Values) {
    QSqlQuery query(Db);
    query.prepare(Sql);
    for (const QVariant& value : Values)
        query.addBindValue(value);
    query.exec();
}

// The catalogue and the store, made once for every benchmark.
struct TData {
    // Lives as long as the static TData, so the files stay for all benchmarks; its destructor
    // removes them.
    QTemporaryDir dir;
    TData() {
        // Set before the calls below, so that paths worked out from it lead into the temporary
        // directory.
        qputenv("VANTU_HOME", dir.path().toLocal8Bit());
        InitApplicationPaths();
        CreateSidDatabase();
        QSqlDatabase sid = ExplorerSid();
        // One transaction around the 13 680 inserts, which would otherwise be committed one by
        // one.
        sid.transaction();
        // These keys run on across the sources: source 3 starts at table 21, and the last table is
        // 200 and the last query 60.
        int table = 0, query = 0;
        for (int s = 1; s <= 20; ++s) {
            exec(sid, "INSERT INTO LstSrc (CleSrc, NomSrc) VALUES (?, ?)",
                 {s, QString("Source%1").arg(s)});
            for (int t = 0; t < 10; ++t) {
                ++table;
                exec(sid, "INSERT INTO LstTbl (CleTbl, CleSrc, NomTable) VALUES (?, ?, ?)",
                     {table, s, QString("Table%1").arg(table)});
                for (int f = 0; f < 40; ++f)
                    exec(sid, "INSERT INTO LstField (NomChamp, CleTbl) VALUES (?, ?)",
                         {QString("Field%1").arg(f), table});
            }
            for (int f = 0; f < 5; ++f)
                exec(sid, "INSERT INTO LstFltM (NomFiltre, CleSrc, \"Default\") VALUES (?, ?, ?)",
                     {QString("Filter%1").arg(f), s, f == 0});
            for (int q = 0; q < 3; ++q) {
                ++query;
                exec(sid, "INSERT INTO LstQry (CleQry, NomQuery, CleSrc) VALUES (?, ?, ?)",
                     {query, QString("Query%1").arg(query), s});
                for (int f = 0; f < 5; ++f)
                    exec(sid, "INSERT INTO LstQField (NomChamp, CleQry) VALUES (?, ?)",
                         {QString("Field%1").arg(f), query});
            }
        }
        for (int v = 0; v < 5000; ++v)
            exec(sid, "INSERT INTO LstCommonField (Name, Type, Range) VALUES (?, ?, 'Public')",
                 {QString("Var%1").arg(v), v % 2 ? "Standard" : "Record"});
        sid.commit();
        QSqlDatabase phrases = ExplorerPhrases();
        phrases.transaction();
        // 200 top-level topics of 29 subtopics.
        int id = 0;
        // Ids follow the depth-first order: topic t gets t * 30 + 1, so for t = 1 the parent is 31
        // and its subtopics 32 to 60. The last id is 6000.
        for (int t = 0; t < 200; ++t) {
            const int parent = ++id;
            exec(phrases,
                 "INSERT INTO TOPIC (ID_TOPIC, ID_EVEN_TOPIC, NAME_TOPIC) VALUES (?, 0, ?)",
                 {parent, QString("Topic%1").arg(parent)});
            for (int c = 0; c < 29; ++c) {
                ++id;
                exec(phrases,
                     "INSERT INTO TOPIC (ID_TOPIC, ID_EVEN_TOPIC, NAME_TOPIC) VALUES (?, ?, ?)",
                     {id, parent, QString("Sub%1").arg(id)});
            }
        }
        phrases.commit();
    }
};

// A function-local static is built on the first call and kept until the program ends.
TData& data() {
    static TData d;
    return d;
}

// A shown tree with every folder and source open, as a user leaves it after a session.
void fill(TDsTree& Tree) {
    TIHMTreeCreation creation(ExplorerSid(), ExplorerPhrases());
    creation.ViewState.FileName.clear();
    creation.BuildTree();
    creation.FillTreeView(Tree);
    Tree.ForEach(
        [](TDsNode& node) { node.Expanded = node.Kind() != ctField && node.Kind() != ctQField; });
}

void BM_BuildTree(benchmark::State& State) {
    data();
    for (auto _ : State) {
        TIHMTreeCreation creation(ExplorerSid(), ExplorerPhrases());
        benchmark::DoNotOptimize(creation.BuildTree());
    }
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond);

void BM_FillTreeView(benchmark::State& State) {
    data();
    TDsTree tree;
    fill(tree);
    State.counters["nodes"] = tree.Count();
    for (auto _ : State) {
        // The new nodes are built with the clock stopped, so the drawing is timed apart from
        // BM_BuildTree. The tree stays from one pass to the next, so there is always a full one to
        // replace.
        State.PauseTiming();
        TIHMTreeCreation creation(ExplorerSid(), ExplorerPhrases());
        creation.BuildTree();
        State.ResumeTiming();
        // Saves the state of the tree shown, draws the new one, restores.
        creation.FillTreeView(tree);
    }
}
BENCHMARK(BM_FillTreeView)->Unit(benchmark::kMillisecond);

void BM_ExpansionSaveRestore(benchmark::State& State) {
    data();
    TDsTree tree;
    fill(tree);
    const TTreeViewState state(TreeStateFile());
    for (auto _ : State) {
        state.SaveState(tree);
        benchmark::DoNotOptimize(state.RestoreState(tree));
    }
}
BENCHMARK(BM_ExpansionSaveRestore)->Unit(benchmark::kMillisecond);

void BM_RebuildAfterOneChange(benchmark::State& State) {
    data();
    TDataSourceExplorer explorer;
    explorer.Create();
    fill(explorer.Tree);
    int n = 0;
    for (auto _ : State) {
        State.PauseTiming();
        QSqlDatabase sid = ExplorerSid();
        // A new name in each pass, so the rebuild has a node to find that the shown tree lacks.
        const QString name = QString("Added%1").arg(++n);
        exec(sid,
             "INSERT INTO LstCommonField (Name, Type, Range) VALUES (?, 'Standard', 'Private')",
             {name});
        State.ResumeTiming();
        explorer.RebuildAndFocus(name, ctStandard);
    }
}
// Registered last because its rows stay in the shared catalogue: a benchmark run after it would
// measure a larger tree.
BENCHMARK(BM_RebuildAfterOneChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt needs the application object before it loads a database driver, so it comes before the
    // first benchmark opens one.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
