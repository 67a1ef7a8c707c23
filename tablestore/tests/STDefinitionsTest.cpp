// The definitions answering through contexts at each level: what each level finds, makes,
// takes out and lists; the boxes of the operations fields and indexes lack; stored procedures;
// the root's look-ups; and the texts of the stored forms that name nothing known.

#include "ModelFilesTestEnv.h"

#include "platform/testing/Files.h"
#include "platform/text/FormatSettings.h"
#include "tablestore/STErrors.h"

#include <QDateTime>

using namespace vantu;
using namespace vantu::tablestore;
using namespace vantu::tablestore::testing;

namespace {

// Each test gets a stock model freshly written to files and read back into a TModel, then puts
// context objects to it and checks the answers. A context carries the names down to one
// definition, and its kind chooses which list replies. Tests that change the model do so in
// memory, while those about stored forms rewrite the files and read them into a second TModel.
// Messages raised on the way are collected by the base fixture and compared through shown().
class Definitions : public ModelFilesTest {
protected:
    void SetUp() override {
        ModelFilesTest::SetUp();
        putStockModel(*this);
        model = std::make_unique<TModel>();
        // The model must load without a message, since later tests compare shown() exactly. A
        // fatal failure here also keeps the test body from running.
        ASSERT_TRUE(shown().isEmpty());
    }
    // Starts from an empty list on each call, so the result holds only what this one request
    // added.
    QStringList names(TContext_GE& Context) {
        QStringList list;
        model->GetMObjectNames(Context, list);
        return list;
    }
    // Read once in SetUp: a test that edits the files afterwards must build another TModel to see
    // the edit.
    std::unique_ptr<TModel> model;
};

TEST_F(Definitions, EachLevelAnswersForItsKind) {
    TSrcCtxt source("Stock");
    TDBCtxt db("Stock", "Main");
    TTableCtxt table("Stock", "Main", "Items");
    TFieldCtxt field("Stock", "Main", "Items", "QTY");
    TIndexCtxt index("Stock", "Main", "Items", "primary");
    TFilterCtxt filter("Stock", "Main", "Items", "f");
    TQueryCtxt query("Stock", "Main", "totals");
    TQFieldCtxt qfield("Stock", "Main", "Totals", "code");
    TCriterCtxt criterion("Stock", "Main", "Items", "F", "F_1");

    EXPECT_EQ(names(source), QStringList{"Stock"});
    // The context's own last name does not filter the list: asking with "Main" still brings
    // "Archive".
    EXPECT_EQ(names(db), (QStringList{"Main", "Archive"}));
    EXPECT_EQ(names(table), QStringList{"Items"});
    EXPECT_EQ(names(field), (QStringList{"Code", "Qty"}));
    EXPECT_EQ(names(index), QStringList{"Primary"});
    EXPECT_EQ(names(filter), QStringList{"F"});
    EXPECT_EQ(names(query), QStringList{"Totals"});
    EXPECT_TRUE(names(qfield).isEmpty()) << "no level lists query fields";
    EXPECT_TRUE(names(criterion).isEmpty());

    // Found whatever the letter case; criteria are reached by position only.
    EXPECT_EQ(static_cast<TFieldDef*>(model->Find(field))->Name, "Qty");
    // The index keeps its field names as plain texts; "A" and "B" need not be among the table's
    // fields, which are Code and Qty.
    EXPECT_EQ(static_cast<TIndexDef*>(model->Find(index))->FieldNames, (QStringList{"A", "B"}));
    EXPECT_EQ(static_cast<TFilterDef*>(model->Find(filter))->CrtList.Count(), 2);
    EXPECT_EQ(static_cast<TQFieldDef*>(model->Find(qfield))->FldType, ftStringField);
    // F_1 does exist in the filter's CrtList, so null here means the look-up does not go down to
    // criteria.
    EXPECT_EQ(model->Find(criterion), nullptr);
    // A missing parent ends the search with null, even though "Code" exists in another table.
    TFieldCtxt elsewhere("Stock", "Main", "Nowhere", "Code");
    EXPECT_EQ(model->Find(elsewhere), nullptr);
    // Every name but the source's matches, which proves that the source is compared too.
    TFieldCtxt otherSource("Depot", "Main", "Items", "Code");
    EXPECT_EQ(model->Find(otherSource), nullptr);

    // Joins: none, ever.
    TJoinCtxt join;
    join.SourceName = "Stock";
    EXPECT_EQ(model->Find(join), nullptr);
    EXPECT_TRUE(names(join).isEmpty());
    EXPECT_EQ(model->GetTempMObjet(source), nullptr);
    EXPECT_EQ(model->GetTempMObjet(table), model->Find(table));
}

TEST_F(Definitions, ExtractTakesOutOfTheListAndHandsOver) {
    TQueryCtxt query("Stock", "Main", "Totals");
    // Ownership passes to the caller: the definition stays usable after it has left the model, and
    // a second Extract finds nothing.
    std::unique_ptr<TModelObject> taken = model->Extract(query);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(static_cast<TQueryDef*>(taken.get())->SQL.size(), 3);
    EXPECT_EQ(model->Find(query), nullptr);
    EXPECT_EQ(model->Extract(query), nullptr);

    TIndexCtxt index("Stock", "Main", "Items", "Primary");
    // The extracted index is held by a temporary only, so it is destroyed at the end of this
    // statement.
    EXPECT_NE(model->Extract(index), nullptr);
    TFieldCtxt field("Stock", "Main", "Items", "Code");
    EXPECT_NE(model->Find(field), nullptr) << "the fields stay";
    TFilterCtxt filter("Stock", "Main", "Items", "F");
    EXPECT_EQ(model->Extract(filter), nullptr) << "a filter is never extracted";
    EXPECT_NE(model->Find(filter), nullptr);
    EXPECT_NE(model->Extract(field), nullptr);
    EXPECT_EQ(model->Find(field), nullptr);

    TDBCtxt archive("Stock", "Archive");
    EXPECT_NE(model->Extract(archive), nullptr);
    // The context still names the extracted database, yet the listing works, as it needs only the
    // source.
    EXPECT_EQ(names(archive), QStringList{"Main"});
}

TEST_F(Definitions, CreateMakesAtTheLevelThatOwnsIt) {
    // A table's field and index join their lists at once; a source's database and the root's
    // source wait for InsertMObject; a filter is never made here.
    TFieldCtxt field("Stock", "Main", "Items", "Price");
    // A plain pointer to a field the table already holds; it must not be used after the
    // DeleteMObject further down.
    TModelObject* price = model->CreateMObject(field);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(model->Find(field), price);
    EXPECT_EQ(static_cast<TFieldDef*>(price)->FldType, ftADTField);
    TIndexCtxt index("Stock", "Main", "Items", "ByPrice");
    EXPECT_EQ(model->Find(index), model->CreateMObject(index));
    TQFieldCtxt qfield("Stock", "Main", "Totals", "Total");
    EXPECT_EQ(model->Find(qfield), model->CreateMObject(qfield));
    TFilterCtxt filter("Stock", "Main", "Items", "New");
    EXPECT_EQ(model->CreateMObject(filter), nullptr);
    TDBCtxt db("Stock", "New");
    EXPECT_NE(model->CreateMObject(db), nullptr);
    // Until the insert, the new database cannot be found. The same context goes to both calls, and
    // the database then joins at the end of the list.
    EXPECT_EQ(model->Find(db), nullptr);
    model->InsertMObject(db);
    EXPECT_EQ(names(db), (QStringList{"Main", "Archive", "New"}));
    EXPECT_EQ(static_cast<TDBDef*>(model->Find(db))->SourceName, "Stock");

    // Deleting at each level.
    model->DeleteMObject(field);
    EXPECT_EQ(model->Find(field), nullptr);
    TFilterCtxt f("Stock", "Main", "Items", "F");
    // A filter can be deleted through the model although it can be neither created nor extracted
    // there.
    model->DeleteMObject(f);
    EXPECT_EQ(model->Find(f), nullptr);
    TTableCtxt missing("Stock", "Main", "Missing");
    // Deleting a name that is not there changes nothing and raises nothing.
    model->DeleteMObject(missing);
    EXPECT_EQ(names(missing), QStringList{"Items"});
}

TEST_F(Definitions, CriteriaAreAddedThroughTheirFilterOnly) {
    TFilterCtxt filterContext("Stock", "Main", "Items", "F");
    auto* filter = static_cast<TFilterDef*>(model->Find(filterContext));
    TCriterCtxt criterion("Stock", "Main", "Items", "F", "F_3");
    // The context owns the new criterion until the insert. The definition is made without a name,
    // so the "F_3" in the list comes from the context.
    criterion.CarriedCriterion.Own(std::make_unique<TCriterDef>());
    model->InsertMObject(criterion);
    EXPECT_EQ(filter->CrtList.Texts(), (QStringList{"F_1", "F_2", "F_3"}));

    // Another kind leaves the criteria alone; the list refuses to delete one.
    TFieldCtxt field("Stock", "Main", "Items", "F_4");
    // The name continues the F_1 to F_3 series on purpose: only the context's kind can keep it out
    // of the criteria.
    filter->InsertMObject(field);
    EXPECT_EQ(filter->CrtList.Count(), 3);
    EXPECT_THROW(filter->CrtList.DeleteFromContext(criterion), EAbstractError);
    // The same request through the model is ignored silently, where the list itself throws.
    model->DeleteMObject(criterion);
    EXPECT_EQ(filter->CrtList.Count(), 3);
}

TEST_F(Definitions, StoredProceduresAreRefused) {
    TSPCtxt procedure;
    procedure.SourceName = "Stock";
    procedure.DBName = "Main";
    procedure.SPName = "Refresh";
    // Requests that would change the model throw, while those that only ask or create answer with
    // null or an empty list.
    EXPECT_THROW(model->InsertMObject(procedure), EAbstractError);
    EXPECT_THROW(model->DeleteMObject(procedure), EAbstractError);
    EXPECT_EQ(model->CreateMObject(procedure), nullptr);
    EXPECT_EQ(model->Find(procedure), nullptr);
    EXPECT_EQ(model->Extract(procedure), nullptr);
    EXPECT_TRUE(names(procedure).isEmpty());
}

TEST_F(Definitions, FieldsAndIndexesSayWhatTheyLack) {
    // Both definitions stand alone, outside any model, so the calls reach their own methods
    // directly.
    TFieldDef field;
    TIndexDef index;
    TFieldCtxt context("Stock", "Main", "Items", "Code");
    QStringList list;
    field.InsertMObject(context);
    field.DeleteMObject(context);
    field.CreateMObject(context);
    field.GetMObjectNames(context, list);
    field.GetTempMObjet(context);
    field.GetCopy();
    field.Find(context);
    field.Extract(context);
    index.InsertMObject(context);
    index.DeleteMObject(context);
    index.CreateMObject(context);
    index.GetMObjectNames(context, list); // says nothing
    index.GetTempMObjet(context);
    index.GetCopy();
    index.Find(context);
    index.Extract(context);
    // Sixteen calls give fifteen boxes, in call order: eight from the field, seven from the index.
    // The index's boxes carry the field's class name, the first without its "T", and the
    // comparison is exact.
    EXPECT_EQ(
        shown(),
        (QStringList{"TFieldDef.InsertMObject non écrit", "TFieldDef.DeleteMObject non écrit",
                     "TFieldDef.CreateMObject non écrit", "TFieldDef.GetMObjectNames non écrit",
                     "TFieldDef.GetTempMObjet non écrit", "TFieldDef.GetCopy non écrit",
                     "TFieldDef.Find non écrit", "TFieldDef.Extract non écrit",
                     "FieldDef.InsertMObject non écrit", "TFieldDef.DeleteMObject non écrit",
                     "TFieldDef.CreateMObject non écrit", "TFieldDef.GetTempMObjet non écrit",
                     "TFieldDef.GetCopy non écrit", "TFieldDef.Find non écrit",
                     "TFieldDef.Extract non écrit"}));
    for (const auto& record : messages.records()) {
        EXPECT_EQ(record.type, mtInformation);
        EXPECT_EQ(record.buttons, mbOK);
    }
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(Definitions, TheRootsLookUps) {
    // The last database of a source, left in the context.
    TFilterCtxt context;
    // The database is left unset: GetDatabaseName needs only the source, and writes its answer
    // into the context without changing the context's kind.
    context.SourceName = "Stock";
    context.FilterName = "F";
    EXPECT_EQ(model->GetDatabaseName(context), "Archive");
    EXPECT_EQ(context.DBName, "Archive");
    EXPECT_EQ(context.ContextKind, ckFilter);
    // The previous call left "Archive" here; filter F belongs to Main, so the name must be set
    // back before the table is looked up.
    context.DBName = "Main";
    EXPECT_EQ(model->GetTableOfFilter(context), "Items");
    EXPECT_EQ(context.TableName, "Items");
    context.FilterName = "None";
    context.TableName = "kept";
    // A failed look-up returns an empty text and leaves the context as it was, so the caller must
    // test the result, not the context.
    EXPECT_EQ(model->GetTableOfFilter(context), "");
    EXPECT_EQ(context.TableName, "kept");
    TDBCtxt absent("Depot", "Main");
    EXPECT_EQ(model->GetDatabaseName(absent), "");
    EXPECT_EQ(absent.DBName, "Main");

    // A query takes a new name, in its list and on itself.
    model->RenameQuery("stock", "main", "TOTALS", "Sums");
    TQueryCtxt sums("Stock", "Main", "Sums");
    ASSERT_NE(model->Find(sums), nullptr);
    // The name is held twice, as the list's entry and in the definition; a rename has to change
    // both.
    EXPECT_EQ(static_cast<TQueryDef*>(model->Find(sums))->Name, "Sums");
    model->RenameQuery("Stock", "Main", "Missing", "Other");
    EXPECT_EQ(names(sums), QStringList{"Sums"});

    // A database's new name reaches its tables and queries.
    TDBCtxt main("Stock", "Main");
    static_cast<TDBDef*>(model->Find(main))->SetName("Central");
    // The look-ups still say "Main" after SetName: Find goes by the entry in the source's list,
    // which SetName leaves alone.
    TTableCtxt items("Stock", "Main", "Items");
    EXPECT_EQ(static_cast<TTableDef*>(model->Find(items))->LDBName, "Central");
    EXPECT_EQ(static_cast<TQueryDef*>(model->Find(sums))->LDBName, "Central");
}

TEST_F(Definitions, UnknownNamesAndFlagsReadAsTheirDefaults) {
    QByteArray source = bytes("Stock_Src.Ini");
    // QByteArray::replace does nothing when the text is absent, so these edits depend on the exact
    // lines putStockModel writes.
    source.replace("DBtype=dbtParadox", "DBtype=dbtCobol");
    source.replace("TblType=ttParadox", "TblType=ttClay");
    source.replace("Defaut=True", "Defaut=Yes");
    source.replace("LoginPrompt=True", "LoginPrompt=1");
    vantu::testing::writeFile(path("Stock_Src.Ini"), source);
    QByteArray fields = bytes("Items_Flds.Ini");
    fields.replace("FldType=ftIntegerField", "FldType=ftQuantumField");
    fields.replace("Index=True", "Index=yes");
    vantu::testing::writeFile(path("Items_Flds.Ini"), fields);
    put("Items_Flt.Ini", "[F_Flt]\nName=F\nType=Flt\nDescriptionCount=0\nCrtList=<>\n"
                         "Defaut=true\n");
    TModel reread;
    EXPECT_TRUE(shown().isEmpty());
    TDBCtxt main("Stock", "Main");
    EXPECT_EQ(static_cast<TDBDef*>(reread.Find(main))->DBtype, dbtStandard);
    TDBCtxt archive("Stock", "Archive");
    // Only the word "true" switches a flag on: "1" here, and "Yes" and "yes" below, all read as
    // false.
    EXPECT_FALSE(static_cast<TDBDef*>(reread.Find(archive))->LoginPrompt);
    TTableCtxt items("Stock", "Main", "Items");
    auto* table = static_cast<TTableDef*>(reread.Find(items));
    EXPECT_EQ(table->TblType, ttDefault);
    EXPECT_EQ(table->GetFieldType("qty"), ftUnknown);
    // A field that does not exist gives the same answer as one whose stored type is unknown, so
    // ftUnknown alone cannot tell them apart.
    EXPECT_EQ(table->GetFieldType("Absent"), ftUnknown);
    EXPECT_FALSE(table->FieldList.FindByName("Qty")->Index);
    TQueryCtxt totals("Stock", "Main", "Totals");
    EXPECT_FALSE(static_cast<TQueryDef*>(reread.Find(totals))->Defaut);
    TFilterCtxt f("Stock", "Main", "Items", "F");
    auto* filter = static_cast<TFilterDef*>(reread.Find(f));
    EXPECT_TRUE(filter->Defaut) << "TRUE in any letter case";
    // "<>" stands for an empty list, not for one criterion of that name.
    EXPECT_EQ(filter->CrtList.Count(), 0);
}

TEST_F(Definitions, CreationDatesInEitherForm) {
    // Written as ISO 8601; read as ISO or as the regional short date and time of earlier files.
    // A date that reads as neither no longer drops the flags after it.
    TFormatSettings us;
    // Fixes the order month, day for the test: "3/5/2024" must read as 5 March whatever the
    // machine's settings.
    ScopedFormatSettings regional(us);
    const struct {
        QByteArray stored;
        QString read; // ISO, empty for "unchanged"
    } cases[] = {
        {"2024-03-05T14:30:00", "2024-03-05T14:30:00"},
        {"3/5/2024 2:30:00 PM", "2024-03-05T14:30:00"},
        {"3/5/2024", "2024-03-05T00:00:00"},
        {"the fifth of March", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // Writes the files anew each round; otherwise the ISO date sought below would already be
        // gone after the second case.
        putStockModel(*this);
        QByteArray source = bytes("Stock_Src.Ini");
        source.replace("DateCreation=2024-03-05T14:30:00", "DateCreation=" + c.stored);
        // Selected is turned from N to Y so that a flag lost after the date would show. The
        // pattern spans a line end and matches only with CR LF.
        source.replace("Expanded=Y\r\nSelected=N", "Expanded=Y\r\nSelected=Y");
        vantu::testing::writeFile(path("Stock_Src.Ini"), source);
        TModel reread;
        const auto* stock = static_cast<TSourceDef*>(reread.Sources.Definitions(0));
        const QString read = toQDateTime(stock->DateCreation).toString(Qt::ISODate);
        // An unreadable date leaves DateCreation at zero, which is 30 December 1899 in TDateTime's
        // count of days.
        EXPECT_EQ(read, c.read.isEmpty() ? "1899-12-30T00:00:00" : c.read);
        // Joins the two one-letter flags, so a single comparison covers both.
        EXPECT_EQ(stock->Expanded + stock->Selected, "YY");
    }
    // Checked after all rounds: even the unreadable date is passed over without a message.
    EXPECT_TRUE(shown().isEmpty());
}

} // namespace
