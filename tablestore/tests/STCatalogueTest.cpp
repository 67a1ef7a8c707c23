// What the model writes into the Sid catalogue, in which order and under which keys, the tree
// flags read back from it, and a rebuild that meets an error.

#include "ModelFilesTestEnv.h"

#include "tablestore/STErrors.h"

#include <QFile>

using namespace vantu;
using namespace vantu::tablestore;
using namespace vantu::tablestore::testing;

namespace {

class Catalogue : public ModelFilesTest {
protected:
    TRecordingSidCatalogue catalogue;
    TScopedSidCatalogue inUse{&catalogue};
};

QStringList kinds(const std::vector<TRecordingSidCatalogue::Call>& Calls) {
    QStringList out;
    for (const auto& call : Calls)
        out << call.what;
    return out;
}

TEST_F(Catalogue, EveryRowGoesUnderItsParentsKeys) {
    putStockModel(*this);
    TModel model;
    // Made, the model copies itself into the catalogue: the tables of a database first, each
    // with its fields, indexes and filters, then its queries.
    EXPECT_EQ(kinds(catalogue.calls),
              (QStringList{"Begin", "Source", "DB", "Table", "Field", "Field", "Index", "Filter",
                           "Criterion", "Criterion", "Query", "QField", "DB", "End"}));
    EXPECT_EQ(catalogue.rebuilds, std::vector<bool>{true});
    const auto& c = catalogue.calls;
    const std::int32_t source = c[1].answer;
    const std::int32_t main = c[2].answer;
    const std::int32_t table = c[3].answer;
    const std::int32_t filter = c[7].answer;
    const std::int32_t query = c[10].answer;
    EXPECT_TRUE(c[1].keys.empty());
    EXPECT_EQ(c[2].keys, std::vector<std::int32_t>{source});
    EXPECT_EQ(c[3].keys, (std::vector<std::int32_t>{source, main}));
    EXPECT_EQ(c[4].keys, (std::vector<std::int32_t>{table, 0}));
    EXPECT_EQ(c[6].keys, std::vector<std::int32_t>{table});
    EXPECT_EQ(c[7].keys, (std::vector<std::int32_t>{source, main})) << "filters hang on the db";
    EXPECT_EQ(c[8].keys, std::vector<std::int32_t>{filter});
    EXPECT_EQ(c[10].keys, (std::vector<std::int32_t>{source, main}));
    EXPECT_EQ(c[11].keys, std::vector<std::int32_t>{query});
    EXPECT_EQ(c[12].keys, std::vector<std::int32_t>{source});

    // Each row is made from the definition's description list, in the stored order.
    EXPECT_EQ(
        c[3].lines,
        (QStringList{"Name=Items", "PhysTblName=ITEMS.DB", "Type=Tbl", "DescriptionCount=0",
                     "LDBName=Main", "SourceName=Stock", "TblType=ttParadox", "FieldList=Code,Qty",
                     "IndexList=Primary", "FilterList=F", "Expanded=N", "Selected=Y"}));
    EXPECT_TRUE(c[10].lines.contains("3=GROUP BY Code"));
    EXPECT_TRUE(c[10].lines.contains("SQLCount=3"));

    // The keys stay with the definitions, for the read-back.
    auto* stock = static_cast<TSourceDef*>(model.Sources.Definitions(0));
    EXPECT_EQ(stock->CatalogueKey, source);
    TTableCtxt items("Stock", "Main", "Items");
    EXPECT_EQ(static_cast<TTableDef*>(model.Find(items))->CleTbl, table);
    TQueryCtxt totals("Stock", "Main", "Totals");
    EXPECT_EQ(static_cast<TQueryDef*>(model.Find(totals))->CleQry, query);
}

TEST_F(Catalogue, TreeFlagsComeBackFromTheRowsOfTheLastRebuild) {
    putStockModel(*this);
    TModel model;
    const std::int32_t source = catalogue.of("Source")[0].answer;
    const std::int32_t table = catalogue.of("Table")[0].answer;
    catalogue.sourceStates[source] = {"N", "Y"};
    catalogue.tableStates[table] = {"Y", "Y"};
    model.ReadSIDState();
    auto* stock = static_cast<TSourceDef*>(model.Sources.Definitions(0));
    EXPECT_EQ(stock->Expanded + stock->Selected, "NY");
    TTableCtxt items("Stock", "Main", "Items");
    auto* itemsTable = static_cast<TTableDef*>(model.Find(items));
    EXPECT_EQ(itemsTable->Expanded + itemsTable->Selected, "YY");
    EXPECT_EQ(catalogue.stateReads, 2) << "queries and filters keep their flags";

    // No row of that key: both flags "N".
    catalogue.tableStates.clear();
    model.ReadSIDState();
    EXPECT_EQ(itemsTable->Expanded + itemsTable->Selected, "NN");
}

TEST_F(Catalogue, ARebuildThatMeetsAnErrorDoesNotComplete) {
    putStockModel(*this);
    catalogue.raiseOn = "Table";
    TModel model;
    EXPECT_EQ(catalogue.rebuilds, std::vector<bool>{false});
    // The table's members are not written; the query of the database still is.
    EXPECT_EQ(kinds(catalogue.calls),
              (QStringList{"Begin", "Source", "DB", "Table", "Query", "QField", "DB", "End"}));

    catalogue.raiseOn.clear();
    catalogue.calls.clear();
    model.RebuildCatalogue();
    EXPECT_EQ(catalogue.rebuilds, (std::vector<bool>{false, true}));

    // A catalogue that cannot be opened is not written to.
    catalogue.opens = false;
    catalogue.calls.clear();
    model.RebuildCatalogue();
    EXPECT_EQ(kinds(catalogue.calls), QStringList{"Begin"});
}

TEST_F(Catalogue, NoPasswordReachesTheCatalogueInTheClear) {
    TModel model;
    TSrcCtxt s("S");
    model.CreateMObject(s);
    model.InsertMObject(s);
    TDBCtxt d("S", "D");
    auto* db = static_cast<TDBDef*>(model.CreateMObject(d));
    db->Password = "s3cr3t";
    db->ConnectionString = "DSN=x;PWD=t0ps3cr3t";
    model.InsertMObject(d);
    catalogue.calls.clear();
    model.RebuildCatalogue();
    const auto rows = catalogue.of("DB");
    ASSERT_EQ(rows.size(), 1u);
    // Not even sealed: the catalogue keeps no password, and a rebuild makes no key.
    EXPECT_TRUE(rows[0].lines.contains("Password="));
    EXPECT_TRUE(rows[0].lines.contains("ConnectionString=DSN=x;PWD="));
    EXPECT_FALSE(QFile::exists(home.filePath("Vantu.key")));
}

} // namespace
