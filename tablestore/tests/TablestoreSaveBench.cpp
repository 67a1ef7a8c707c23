// SaveModel of a model of 10 sources of one database each, 10 tables per database of 20 fields,
// and a filter of one criterion per table (100 filters): the model files, then the Sid
// catalogue.

#include "EnsureDef.h"
#include "common/ProgramState.h"
#include "platform/testing/TempHome.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STFilterDef.h"
#include "tablestore/STModelManager.h"
#include "tablestore/STTableDef.h"
#include "vantu/shell/workdb/STInitSID.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

using namespace vantu;
using namespace vantu::tablestore;
using vantu::tablestore::testing::ensureDef;

namespace {

// Fills the manager from the outside in: source, database, table, then fields, filter and
// criterion. Each context repeats the names of the levels above it, so a definition is addressed
// by its full path and its parents go in first. The three loops make 10 sources, 100 tables and
// 2000 fields.
void buildModel(TModelManager& Manager) {
    for (int s = 1; s <= 10; ++s) {
        const QString source = QStringLiteral("Source %1").arg(s);
        TSrcCtxt sourceContext(source);
        ensureDef(Manager, sourceContext);
        TDBCtxt dbContext(source, "Main");
        auto* db = static_cast<TDBDef*>(ensureDef(Manager, dbContext));
        db->DBtype = dbtParadox;
        db->ConnectionString = QStringLiteral("/data/source%1").arg(s);
        for (int t = 1; t <= 10; ++t) {
            const QString table = QStringLiteral("Table%1_%2").arg(s).arg(t);
            TTableCtxt tableContext(source, "Main", table);
            auto* def = static_cast<TTableDef*>(ensureDef(Manager, tableContext));
            def->TblType = ttParadox;
            def->PhysTblName = table + ".DB";
            for (int f = 1; f <= 20; ++f) {
                TFieldCtxt field(source, "Main", table, QStringLiteral("Field%1").arg(f));
                auto* fieldDef = static_cast<TFieldDef*>(ensureDef(Manager, field));
                // Odd numbers give text fields and even ones integers, ten of each per table.
                // Field1 is therefore text, which suits the criterion below that compares it with
                // "x".
                fieldDef->FldType = f % 2 ? ftStringField : ftIntegerField;
                fieldDef->Taille = 20;
            }
            // The table number stays below 100, so no two tables share a filter name: source 1,
            // table 10 gives "Filter 110" and source 2, table 1 gives "Filter 201".
            const QString filterName = QStringLiteral("Filter %1").arg(s * 100 + t);
            TFilterCtxt filterContext(source, "Main", table, filterName);
            auto filter = std::make_unique<TFilterDef>();
            filter->Name = filterName;
            // The context takes the definition over here, so its name has to be set before the
            // move.
            filterContext.CarriedFilter.Own(std::move(filter));
            Manager.AddDef(filterContext);
            TCriterCtxt criterionContext(source, "Main", table, filterName, filterName + "_1");
            auto criterion = std::make_unique<TCriterDef>();
            criterion->Name = filterName + "_1";
            criterion->Operator = "AND";
            criterion->FieldName = "Field1";
            criterion->Condition = "=";
            criterion->Value = "x";
            criterion->Sort = "NO";
            criterionContext.CarriedCriterion.Own(std::move(criterion));
            Manager.AddDef(criterionContext);
        }
    }
}

// Only the loop over State is timed; the temporary home, the Sid database and the model are set up
// once before it. Every iteration saves the same unchanged model into the same folder.
void SaveModel(benchmark::State& State) {
    vantu::testing::TempHome home;
    TScopedProgramState programValues;
    programState().ApplicationDir = home.path() + '/';
    CreateSidDatabase();
    {
        // The inner block destroys the manager before the Sid database is removed and before the
        // temporary home goes away.
        TModelManager manager;
        buildModel(manager);
        for (auto _ : State)
            benchmark::DoNotOptimize(manager.SaveModel());
    }
    RemoveSidDatabase();
}
BENCHMARK(SaveModel)->Unit(benchmark::kMillisecond);

} // namespace

// The application object exists before any benchmark runs and outlives them all. It holds argc by
// reference, and Initialize then takes the benchmark flags it knows out of the same arguments.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
