/*
 * Gives tests a fixture with the work database Sid on top of the data root of the model files, a
 * way to query it through the sqlite3 program, and a small model built through the manager. SetUp
 * and TearDown mirror each other: the base is set up first and torn down last.
 */
#include "CatalogueTestEnv.h"

#include "common/zWorkDatabase.h"
#include "platform/testing/Program.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STFilterDef.h"
#include "tablestore/STTableDef.h"
#include "vantu/shell/workdb/STInitSID.h"

namespace vantu::tablestore::testing {

void CatalogueTest::SetUp() {
    ModelFilesTest::SetUp();
    CreateSidDatabase();
}

void CatalogueTest::TearDown() {
    RemoveSidDatabase();
    ModelFilesTest::TearDown();
}

QString CatalogueTest::sid(const QString& Sql) const {
    return sqlite(WorkDatabaseFile(QString::fromLatin1(WorkAliasSid)), Sql);
}

QString CatalogueTest::sqlite(const QString& File, const QString& Sql) {
    const auto run = vantu::testing::runProgram("sqlite3", {"-batch", File, Sql});
    // A failed run marks the test as failed but does not stop it; whatever was printed is still
    // returned.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QString::fromUtf8(run.out).trimmed();
}

// Builds from the top down, because each context names its parents and these must be in the model
// before a child is added.
void addSalesModel(TModelManager& Manager, bool WithIndex) {
    TSrcCtxt source("Sales");
    ensureDef(Manager, source);
    TDBCtxt dbContext("Sales", "Main");
    auto* db = static_cast<TDBDef*>(ensureDef(Manager, dbContext));
    db->DBtype = dbtADO;
    db->UserName = "admin";
    db->Password = "Pa55word";
    db->ConnectionString = "Provider=QSQLITE;Password=T0pS3cret;Data Source=/data/sales.db";
    TTableCtxt tableContext("Sales", "Main", "Client");
    auto* table = static_cast<TTableDef*>(ensureDef(Manager, tableContext));
    table->TblType = ttDBase;
    table->PhysTblName = "CLIENT.DBF";
    table->Selected = "Y";
    TFieldCtxt codeContext("Sales", "Main", "Client", "Code");
    auto* code = static_cast<TFieldDef*>(ensureDef(Manager, codeContext));
    code->FldType = ftIntegerField;
    code->Taille = 4;
    code->Index = true;
    TFieldCtxt townContext("Sales", "Main", "Client", "Town");
    auto* town = static_cast<TFieldDef*>(ensureDef(Manager, townContext));
    town->FldType = ftStringField;
    town->Taille = 30;
    if (WithIndex) {
        TIndexCtxt indexContext("Sales", "Main", "Client", "ByPlace");
        // Town comes before Code here, the reverse of the order in which the fields are made.
        static_cast<TIndexDef*>(ensureDef(Manager, indexContext))->FieldNames = {"Town", "Code"};
    }
    TFilterCtxt filterContext("Sales", "Main", "Client", "Paris");
    // Filter and criterion are made by hand and given to their contexts, which own them until
    // AddDef. All members are set before the move, as the local pointer is null afterwards.
    auto filter = std::make_unique<TFilterDef>();
    filter->Name = "Paris";
    filter->Defaut = true;
    filterContext.CarriedFilter.Own(std::move(filter));
    Manager.AddDef(filterContext);
    TCriterCtxt criterionContext("Sales", "Main", "Client", "Paris", "Paris_1");
    auto criterion = std::make_unique<TCriterDef>();
    criterion->Name = "Paris_1";
    criterion->Operator = "AND";
    criterion->FieldName = "Town";
    criterion->Condition = "=";
    criterion->Value = "Paris";
    criterion->Sort = "UP";
    criterionContext.CarriedCriterion.Own(std::move(criterion));
    // Comes after the filter's AddDef, since the criterion's context names "Paris" as its parent.
    Manager.AddDef(criterionContext);
}

} // namespace vantu::tablestore::testing
