// Contexts: their key lines and names, the copies, the definitions they carry through the model
// (freed once, never twice), and the context functions of the service, over the real model.

#include "TablestoreTestEnv.h"

#include "common/ProgramState.h"
#include "tablestore/STModel.h"

#include <functional>
#include <typeinfo>

using namespace vantu;
using namespace vantu::tablestore;
using namespace vantu::tablestore::testing;

namespace {

// Counts the definitions of these kinds alive, to see each freed exactly once.
int g_definitions = 0;

// The count goes up in the constructor and down in the overriding destructor, so a deletion
// through a base class pointer is counted as well.
class TCountedSource : public TSourceDef {
public:
    explicit TCountedSource(TContext_GE* Context) : TSourceDef(Context) { ++g_definitions; }
    ~TCountedSource() override { --g_definitions; }
};

class TCountedTable : public TTableDef {
public:
    explicit TCountedTable(TContext_GE* Context) : TTableDef(Context) { ++g_definitions; }
    ~TCountedTable() override { --g_definitions; }
};

// Each test gets its own small model, built in SetUp. Several tests depend on the order and
// spelling of the names in it, so a change here can alter what they expect.
class ContextTest : public TablestoreTest {
protected:
    void SetUp() override {
        // The counter is shared by all tests of the process, so what one failed test left in it
        // must not reach the next.
        g_definitions = 0;
        programState().ApplicationDir = home.path() + '/';
        model = std::make_unique<TModel>();
        // Source S: databases A and B; B holds tables T1 (fields Code and Qty, filter F with
        // three criteria) and T2 (a filter F too), and a query Q.
        TSrcCtxt s("S");
        // Making and inserting are two steps for a source: CreateMObject leaves the definition
        // with the context, and InsertMObject hands it to the model.
        model->CreateMObject(s);
        model->InsertMObject(s);
        // The order matters: B goes in last, and later tests expect B wherever a database is not
        // named.
        for (const char* name : {"A", "B"}) {
            TDBCtxt d("S", name);
            model->CreateMObject(d);
            model->InsertMObject(d);
        }
        for (const char* name : {"T1", "T2"}) {
            TTableCtxt t("S", "B", name);
            // No InsertMObject follows for the table, because its database takes it in as it is
            // made. The filter below needs the table to be there already.
            ASSERT_NE(model->CreateMObject(t), nullptr);
            // Both tables get a filter named F, so that a search by filter name alone has two
            // candidates and must settle on T1, the first.
            TFilterCtxt f("S", "B", name, "F");
            auto filter = std::make_unique<TFilterDef>();
            filter->Name = "F";
            f.CarriedFilter.Own(std::move(filter));
            model->InsertMObject(f);
        }
        // The fields are chosen for the type lookup: "Code" matches a field of T1 exactly, "Gone"
        // matches none, and "qty" matches the field Qty except for case.
        const struct {
            const char* name;
            const char* field;
        } criteria[] = {{"c1", "Code"}, {"c2", "Gone"}, {"c3", "qty"}};
        for (const auto& c : criteria) {
            TCriterCtxt context("S", "B", "T1", "F", c.name);
            auto criterion = std::make_unique<TCriterDef>();
            criterion->Name = c.name;
            criterion->FieldName = c.field;
            context.CarriedCriterion.Own(std::move(criterion));
            model->InsertMObject(context);
        }
        const struct {
            const char* name;
            TFldTypes type;
        } fields[] = {{"Code", ftStringField}, {"Qty", ftIntegerField}};
        for (const auto& f : fields) {
            TFieldCtxt context("S", "B", "T1", f.name);
            // The field made here is already part of table T1, so setting its type through this
            // pointer changes what later lookups in the model see.
            auto* field = static_cast<TFieldDef*>(model->CreateMObject(context));
            ASSERT_NE(field, nullptr);
            field->FldType = f.type;
        }
        TQueryCtxt q("S", "B", "Q");
        ASSERT_NE(model->CreateMObject(q), nullptr);
    }
    void TearDown() override {
        // The model must go first, since the definitions it owns are counted until then. After
        // that, a count above zero means one was left, and a count below zero means one was
        // destroyed more than once.
        model.reset();
        EXPECT_EQ(g_definitions, 0) << "definitions left or freed twice";
    }

    TScopedProgramState state; // the data root of this test
    std::unique_ptr<TModel> model;
};

// The list starts empty, so the result can be compared as a whole, including the order of the
// lines.
QStringList keysOf(const TContext_GE& context) {
    QStringList lines;
    context.WriteKeys(lines);
    return lines;
}

// Filters, criteria, fields and indexes write the lines of their table, without a line for their
// own name. That name comes from GetName alone.
TEST_F(ContextTest, KeyLinesAndNamesOfEachClass) {
    const QStringList table{"SourceName=S", "LDBName=D", "LTableName=T"};
    const QStringList query{"SourceName=S", "LDBName=D", "QueryName=Q"};
    const struct {
        // Each row holds a function instead of a context, because the classes differ and the loop
        // makes a fresh object for every case.
        std::function<std::unique_ptr<TContext_GE>()> make;
        TContextKind kind;
        QStringList keys;
        QString name;
    } cases[] = {
        {[] { return std::make_unique<TSrcCtxt>("S"); }, ckSource, {"SourceName=S"}, "S"},
        {[] { return std::make_unique<TDBCtxt>("S", "D"); },
         ckDatabase,
         {"SourceName=S", "LDBName=D"},
         "D"},
        {[] { return std::make_unique<TTableCtxt>("S", "D", "T"); }, ckTable, table, "T"},
        {[] { return std::make_unique<TFilterCtxt>("S", "D", "T", "F"); }, ckFilter, table, "F"},
        {[] { return std::make_unique<TCriterCtxt>("S", "D", "T", "F", "C"); }, ckCriterion, table,
         "C"},
        {[] { return std::make_unique<TFieldCtxt>("S", "D", "T", "Fd"); }, ckField, table, "Fd"},
        {[] { return std::make_unique<TIndexCtxt>("S", "D", "T", "I"); }, ckIndex, table, "I"},
        {[] { return std::make_unique<TQueryCtxt>("S", "D", "Q"); }, ckQuery, query, "Q"},
        {[] { return std::make_unique<TQFieldCtxt>("S", "D", "Q", "QF"); }, ckQField, query, "QF"},
        {[] {
             // A context of this class writes the lines of its database and GetName answers "D",
             // not "P"; the join below likewise answers with its source, "S".
             return TSPCtxt::CreateFromKeys({"SourceName=S", "LDBName=D", "SPName=P"});
         },
         ckSP,
         {"SourceName=S", "LDBName=D"},
         "D"},
        {[] {
             return TJoinCtxt::CreateFromKeys({"SourceName=S", "JoinName=J"});
         },
         ckJoin,
         {"SourceName=S"},
         "S"},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<TContext_GE> context = c.make();
        // The contexts are seen through a base pointer here, so typeid on the object gives the
        // real class and tells which row failed.
        SCOPED_TRACE(typeid(*context).name());
        EXPECT_EQ(context->ContextKind, c.kind);
        EXPECT_EQ(keysOf(*context), c.keys);
        EXPECT_EQ(context->GetName(), c.name);
    }
}

TEST_F(ContextTest, ContextsFromKeysReadTheirLevelsAndLeaveMissingKeysEmpty) {
    // The lines mix cases in the key names, hold one without an equals sign, and give LDBName
    // twice, so one list tests the matching of keys, the skipping of noise and the choice among
    // duplicates.
    const QStringList all{"sourcename=S", "LDBNAME=D", "LTableName=T", "FilterName=F",
                          "QueryName=Q",  "SPName=P",  "JoinName=J",   "FieldName=Fd",
                          "IndexName=I",  "Noise",     "LDBName=later"};
    EXPECT_EQ(TFilterCtxt::CreateFromKeys(all)->FilterName, "F");
    EXPECT_EQ(TFilterCtxt::CreateFromKeys(all)->DBName, "D") << "the first line of a key counts";
    const auto field = TFieldCtxt::CreateFromKeys(all);
    // The keys come back in their standard spelling, although they were read from "sourcename" and
    // "LDBNAME".
    EXPECT_EQ(keysOf(*field), (QStringList{"SourceName=S", "LDBName=D", "LTableName=T"}));
    EXPECT_EQ(field->FieldName, "Fd");
    const auto qfield = TQFieldCtxt::CreateFromKeys(all);
    EXPECT_EQ(qfield->QueryName, "Q");
    // Fields of tables and fields of queries are both read from the same key, FieldName.
    EXPECT_EQ(qfield->FieldName, "Fd");
    EXPECT_EQ(TSPCtxt::CreateFromKeys(all)->SPName, "P");
    EXPECT_EQ(TJoinCtxt::CreateFromKeys(all)->JoinName, "J");

    // A level missing in the middle stays empty and does not stop the levels below it from being
    // read.
    const auto missing = TTableCtxt::CreateFromKeys({"SourceName=S", "LTableName=T"});
    EXPECT_EQ(missing->DBName, "");
    EXPECT_EQ(missing->TableName, "T");
    EXPECT_EQ(TQueryCtxt::CreateFromKeys({})->QueryName, "");
}

TEST_F(ContextTest, ContextFromKeysPerNodeKind) {
    const QStringList lines{"SourceName=S", "LDBName=D", "LTableName=T", "FilterName=F",
                            "QueryName=Q",  "SPName=P",  "JoinName=J",   "FieldName=Fd"};
    const struct {
        TCtxtType kind;
        const std::type_info* type;
        // The list shows the object's own name, so ctSP gives "P" and ctJoin gives "J", where
        // GetName of those contexts answers with the level above.
        QString listedAs;
    } cases[] = {
        {ctSource, &typeid(TSrcCtxt), "S"},     {ctTable, &typeid(TTableCtxt), "T"},
        {ctSP, &typeid(TSPCtxt), "P"},          {ctQuery, &typeid(TQueryCtxt), "Q"},
        {ctFilter, &typeid(TFilterCtxt), "F"},  {ctFilterDefault, &typeid(TFilterCtxt), "F"},
        {ctJoin, &typeid(TJoinCtxt), "J"},      {ctField, &typeid(TFieldCtxt), "Fd"},
        {ctQField, &typeid(TQFieldCtxt), "Fd"},
    };
    TStringListPlus list;
    for (const auto& c : cases) {
        CreateContextFromKeys(c.kind, lines, list);
        // The count is asserted, not just expected, because the next lines read entry 0.
        ASSERT_EQ(list.Count(), 1) << EnumIdentifier(c.kind);
        EXPECT_EQ(list.Strings(0), c.listedAs) << EnumIdentifier(c.kind);
        EXPECT_TRUE(typeid(*list.Objects(0)) == *c.type) << EnumIdentifier(c.kind);
        // Emptied after each case so that the count of 1 holds for the next, and so that the kinds
        // tried below start from zero.
        list.Clear();
    }
    // These kinds add no entry at all, not even an empty one; that includes ctDataBase, though a
    // database context class exists.
    for (TCtxtType other : {ctQueryDefault, ctInvalid, ctDataBase, ctRecord, ctNoNode})
        CreateContextFromKeys(other, lines, list);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ContextTest, CopiesAndUpperLevelsTakeTheNames) {
    TQFieldCtxt qfield("S", "D", "Q", "F");
    EXPECT_EQ(keysOf(*TSrcCtxt::CreateCopy(qfield)), QStringList{"SourceName=S"});
    EXPECT_EQ(keysOf(*TDBCtxt::CreateFrom(qfield)), (QStringList{"SourceName=S", "LDBName=D"}));
    // CreateFrom goes by the kind of the context it is given: this one does hold the query name
    // "Q", yet the result is empty.
    EXPECT_EQ(TQueryCtxt::CreateFrom(qfield)->QueryName, "") << "a query field is not a query";
    TQueryCtxt query("S", "D", "Q");
    EXPECT_EQ(TQueryCtxt::CreateFrom(query)->QueryName, "Q");
    EXPECT_EQ(TDBCtxt::CreateFrom(TSrcCtxt("S"))->SourceName, "") << "above the database level";

    EXPECT_EQ(keysOf(*qfield.QueryContext()), keysOf(query));
    EXPECT_EQ(keysOf(*query.DBContext()), (QStringList{"SourceName=S", "LDBName=D"}));
    TFieldCtxt field("S", "D", "T", "F");
    EXPECT_EQ(keysOf(*field.TableContext()), keysOf(TTableCtxt("S", "D", "T")));
    // The upper context has the kind of its own level, not the ckField of the context it was made
    // from.
    EXPECT_EQ(field.TableContext()->ContextKind, ckTable);
    EXPECT_EQ(keysOf(*field.DBContext()), (QStringList{"SourceName=S", "LDBName=D"}));
    EXPECT_EQ(keysOf(*field.SourceContext()), QStringList{"SourceName=S"});
}

TEST_F(ContextTest, InsertedDefinitionBelongsToTheModelAndClearLeavesIt) {
    TSrcCtxt context("Stock");
    EXPECT_NE(model->CreateMObject(context), nullptr);
    EXPECT_TRUE(context.CarriedSource.Owned()) << "made for the context, not yet in the model";
    EXPECT_EQ(model->Find(context), nullptr);
    // The counted one in its place, to follow its life.
    context.CarriedSource.Own(std::make_unique<TCountedSource>(&context));
    // The plain pointer is kept to show later that the very same object moved into the model, not
    // a copy.
    TModelObject* created = context.CarriedSource.Object();
    EXPECT_EQ(g_definitions, 1);

    model->InsertMObject(context);
    EXPECT_EQ(context.CarriedSource.Object(), created) << "the context still refers to it";
    EXPECT_FALSE(context.CarriedSource.Owned());
    context.Clear();
    EXPECT_FALSE(context.CarriedSource.Assigned());
    EXPECT_EQ(context.SourceName, "");
    EXPECT_EQ(g_definitions, 1) << "the model keeps its source";
    // The source was inserted as "Stock" and is found as "stock": the model's lookup ignores case.
    EXPECT_EQ(model->Find(*std::make_unique<TSrcCtxt>("stock")), created);

    // Cleared before it was inserted, the definition goes with the context; so it does when
    // the context dies still owning it.
    TSrcCtxt fresh("Fresh");
    fresh.CarriedSource.Own(std::make_unique<TCountedSource>(&fresh));
    // The context owns this definition, so Clear frees it and the count falls from 2 back to 1,
    // which is the Stock source held by the model.
    fresh.Clear();
    EXPECT_EQ(g_definitions, 1);
    {
        TTableCtxt table("S", "B", "T3");
        table.CarriedTable.Own(std::make_unique<TCountedTable>(&table));
        EXPECT_EQ(g_definitions, 2);
    }
    EXPECT_EQ(g_definitions, 1);

    // A table of a name the database holds takes its place; the one it displaces is freed.
    TTableCtxt first("S", "B", "T3");
    first.CarriedTable.Own(std::make_unique<TCountedTable>(&first));
    model->InsertMObject(first);
    TTableCtxt second("S", "B", "t3");
    second.CarriedTable.Own(std::make_unique<TCountedTable>(&second));
    TModelObject* replacing = second.CarriedTable.Object();
    // Names differing only in case count as the same table. Stock, the first table and the second
    // make 3; the displaced first table is freed, which leaves 2.
    model->InsertMObject(second);
    EXPECT_EQ(g_definitions, 2);
    // The lookup goes by the names in the context, so asking with the first context now yields the
    // second table.
    EXPECT_EQ(model->Find(first), replacing);
    QStringList tables;
    model->GetMObjectNames(second, tables);
    EXPECT_EQ(tables, (QStringList{"T1", "T2", "t3"})) << "in the place of the first";
}

TEST_F(ContextTest, DuplicateRefersToTheModelsDefinition) {
    TTableCtxt table("S", "B", "T3");
    TModelObject* created = model->CreateMObject(table);
    EXPECT_EQ(model->Find(table), created) << "a database adds the table it makes";
    // The database already holds this table. Inserting it again must keep the same object, which
    // the comparisons with the created pointer below confirm.
    model->InsertMObject(table);
    const std::unique_ptr<TTableCtxt> copy = table.Duplicate(*model);
    EXPECT_EQ(copy->CarriedTable.Object(), created);
    EXPECT_FALSE(copy->CarriedTable.Owned());
    EXPECT_FALSE(copy->ResolvedTable.Assigned());
    EXPECT_EQ(keysOf(*copy), keysOf(table));
    // Both contexts merely refer to the definition, so clearing them drops the references and the
    // model still finds the table.
    copy->Clear();
    table.Clear();
    EXPECT_EQ(model->Find(*std::make_unique<TTableCtxt>("S", "B", "T3")), created);

    // A copy of a source context carries nothing; nor does one of a context that carries
    // nothing, or whose definition is not in the model.
    TSrcCtxt source("S");
    source.CarriedSource.Refer(model->Find(source));
    EXPECT_FALSE(source.Duplicate(*model)->CarriedSource.Assigned());
    EXPECT_FALSE(TQueryCtxt("S", "B", "Q").Duplicate(*model)->CarriedQuery.Assigned());
    TDBCtxt gone("S", "Gone");
    // A database that is made but not inserted exists in its context alone, so Duplicate finds
    // nothing in the model to refer to.
    EXPECT_NE(model->CreateMObject(gone), nullptr);
    EXPECT_FALSE(gone.Duplicate(*model)->CarriedDB.Assigned());
}

TEST_F(ContextTest, ReplaceASourceByName) {
    TSrcCtxt context("S");
    // Extract takes the source out of the model and passes its ownership to the caller, together
    // with everything below it, so it can be renamed and put back.
    std::unique_ptr<TModelObject> taken = model->Extract(context);
    ASSERT_NE(taken, nullptr);
    TModelObject* source = taken.get();
    EXPECT_EQ(model->Find(context), nullptr);
    context.CarriedSource.Own(std::move(taken));
    context.CarriedSource.Get()->SetName("Renamed");
    // The name is changed in the definition and in the context, so that both agree when the source
    // is inserted.
    context.SourceName = "Renamed";
    model->InsertMObject(context);
    context.Clear();
    EXPECT_EQ(model->Find(*std::make_unique<TSrcCtxt>("Renamed")), source);
    EXPECT_EQ(model->Find(*std::make_unique<TSrcCtxt>("S")), nullptr);
    // The new name reaches every level below.
    TQueryCtxt query("Renamed", "B", "Q");
    // Queries and tables keep the source name themselves, so the rename has to be carried down to
    // them as well.
    EXPECT_EQ(static_cast<TQueryDef*>(model->Find(query))->SourceName, "Renamed");
    TTableCtxt table("Renamed", "B", "T2");
    EXPECT_EQ(static_cast<TTableDef*>(model->Find(table))->SourceName, "Renamed");
}

TEST_F(ContextTest, ClearEmptiesEveryLevelItCovers) {
    TQFieldCtxt qfield("S", "D", "Q", "F");
    qfield.CarriedQuery.Own(std::make_unique<TQueryDef>(&qfield));
    qfield.CarriedQField.Own(std::make_unique<TQFieldDef>(&qfield));
    qfield.Clear();
    // A cleared context still writes the key lines of its class, with nothing after the equals
    // sign.
    EXPECT_EQ(keysOf(qfield), (QStringList{"SourceName=", "LDBName=", "QueryName="}));
    EXPECT_EQ(qfield.FieldName, "");
    EXPECT_FALSE(qfield.CarriedQuery.Assigned());

    TCriterCtxt criterion("S", "D", "T", "F", "C");
    criterion.CarriedFilter.Own(std::make_unique<TFilterDef>());
    criterion.CarriedCriterion.Own(std::make_unique<TCriterDef>());
    // A criterion context can carry definitions of the levels above it too. The counted table
    // shows that Clear frees these as well: the count is back to 0.
    criterion.CarriedTable.Own(std::make_unique<TCountedTable>(&criterion));
    criterion.Clear();
    EXPECT_EQ(criterion.FilterName, "");
    EXPECT_EQ(criterion.CriterionName, "");
    EXPECT_EQ(criterion.TableName, "");
    EXPECT_FALSE(criterion.CarriedFilter.Assigned());
    EXPECT_EQ(g_definitions, 0);
}

TEST_F(ContextTest, ResolveDefFindsEachLevelAndRestoresTheKind) {
    // The field was created as "Qty", so finding its integer type through "qty" shows that fields
    // are looked up without regard to case.
    TFieldCtxt field("S", "B", "T1", "qty");
    field.ResolveDef(*model);
    EXPECT_EQ(field.ContextKind, ckField);
    EXPECT_EQ(field.ResolvedSource.Object(), model->Find(*std::make_unique<TSrcCtxt>("S")));
    EXPECT_TRUE(field.ResolvedDB.Assigned());
    EXPECT_TRUE(field.ResolvedTable.Assigned());
    EXPECT_EQ(field.ResolvedField.Get()->FldType, ftIntegerField);

    // Levels above the missing table stay resolved. The field stays unresolved, although T1 has a
    // field named Code, because it is sought in the named table.
    TFieldCtxt noTable("S", "B", "Missing", "Code");
    noTable.ResolveDef(*model);
    EXPECT_TRUE(noTable.ResolvedSource.Assigned());
    EXPECT_TRUE(noTable.ResolvedDB.Assigned());
    EXPECT_FALSE(noTable.ResolvedTable.Assigned());
    EXPECT_FALSE(noTable.ResolvedField.Assigned());

    TCriterCtxt criterion("S", "B", "T1", "F", "c1");
    criterion.ResolveDef(*model);
    EXPECT_TRUE(criterion.ResolvedFilter.Assigned());
    EXPECT_FALSE(criterion.ResolvedCriterion.Assigned()) << "the model answers nothing for it";
    EXPECT_EQ(criterion.ContextKind, ckCriterion);

    TQueryCtxt query("S", "B", "Q");
    query.ResolveDef(*model);
    EXPECT_TRUE(query.ResolvedQuery.Assigned());
}

TEST_F(ContextTest, SameFilterAndQueryContexts) {
    const QStringList filterLines{"SourceName=S", "FilterName=F"};
    TFilterCtxt current("S", "B", "T1", "F");
    EXPECT_TRUE(IsSameFilterContext(&current, filterLines, *model))
        << "the model fills in the last database and the first table holding the filter";
    // Unlike the lookups in the model, this comparison respects case, so "f" is not the filter
    // "F".
    TFilterCtxt otherCase("S", "B", "T1", "f");
    EXPECT_FALSE(IsSameFilterContext(&otherCase, filterLines, *model));
    // The kind has to match as well: a criterion context naming the very same filter is not a
    // filter context.
    TCriterCtxt criterion("S", "B", "T1", "F", "c1");
    EXPECT_FALSE(IsSameFilterContext(&criterion, filterLines, *model));
    EXPECT_FALSE(IsSameFilterContext(nullptr, filterLines, *model));
    TFilterCtxt onA("S", "A", "T1", "F");
    EXPECT_FALSE(IsSameFilterContext(&onA, filterLines, *model));

    TQueryCtxt query("S", "B", "Q");
    // The lines name database A while the query is in B, and the answer is still true, so the
    // database in the lines does not decide here.
    EXPECT_TRUE(IsSameQueryContext(&query, {"SourceName=S", "LDBName=A", "QueryName=Q"}, *model));
    EXPECT_FALSE(IsSameQueryContext(&query, {"SourceName=S", "QueryName=q"}, *model));
    TQFieldCtxt qfield("S", "B", "Q", "F");
    EXPECT_FALSE(IsSameQueryContext(&qfield, {"SourceName=S", "QueryName=Q"}, *model));

    // Without "LDBName" the last database of the source is taken.
    const auto asked = TDBCtxt::CreateFromKeys({"SourceName=S"});
    EXPECT_EQ(model->GetDatabaseName(*asked), "B");
    // GetDatabaseName also writes its answer into the context it was given.
    EXPECT_EQ(asked->DBName, "B");
}

// A table or filter named with its source only belongs to the database holding it, the first
// one here, not to the source's last database.
TEST_F(ContextTest, AnObjectOfTheFirstDatabaseIsFoundThere) {
    TTableCtxt only("S", "A", "OnlyInA");
    ASSERT_NE(model->CreateMObject(only), nullptr);
    TFilterCtxt f("S", "A", "OnlyInA", "G");
    auto filter = std::make_unique<TFilterDef>();
    filter->Name = "G";
    f.CarriedFilter.Own(std::move(filter));
    model->InsertMObject(f);

    // The empty database name asks the model to search. The table is in A, so the answer is A
    // although B is the last database.
    TTableCtxt table("S", "", "OnlyInA");
    EXPECT_EQ(model->GetDatabaseName(table), "A");
    TTableCtxt inB("S", "", "T2");
    EXPECT_EQ(model->GetDatabaseName(inB), "B");
    TTableCtxt nowhere("S", "", "Ghost");
    EXPECT_EQ(model->GetDatabaseName(nowhere), "B") << "the last one when none holds it";

    TFilterCtxt named("S", "B", "", "G"); // the last database filled in, as the layer does
    // B holds no filter G, so the search goes on to the other database, and the context's database
    // name is corrected from B to A along with the answer.
    EXPECT_EQ(model->GetTableOfFilter(named), "OnlyInA");
    EXPECT_EQ(named.DBName, "A");
    TFilterCtxt missing("S", "B", "", "Nope");
    EXPECT_EQ(model->GetTableOfFilter(missing), "");
    // When no table holds the filter, the database name stays as it was.
    EXPECT_EQ(missing.DBName, "B");
}

TEST_F(ContextTest, CriteriaFieldTypesFromTheResolvedTable) {
    TFilterCtxt filter("S", "B", "T1", "F");
    filter.ResolveDef(*model);
    QStringList types{"kept"};
    GetCriteriaFieldTypes(filter, types);
    // Entries are appended after what the list held, in the order of the criteria. Each uses the
    // criterion's spelling: "qty" takes its type from the field Qty, and "Gone", which has no
    // field, gets ftUnknown.
    EXPECT_EQ(types,
              (QStringList{"kept", "Code=ftStringField", "Gone=ftUnknown", "qty=ftIntegerField"}));

    // The function takes no model and reads what ResolveDef has stored in the context, so without
    // that call it adds nothing, even for a filter that exists.
    TFilterCtxt unresolved("S", "B", "T1", "F");
    QStringList none;
    GetCriteriaFieldTypes(unresolved, none);
    EXPECT_TRUE(none.isEmpty());
}

} // namespace
