// Formula fields on a small stand-in evaluator (see FakeEvaluator.cpp), the constants of
// "Data.ini" and the phrase interpretation; this program runs from a folder that holds the
// stand-in evaluator and a test phrase library beside the Data library.
#include "DataTestSupport.h"
#include "EngineTestSupport.h"

#include "data/DDataIniFile.h"
#include "data/DEvaluatorLib.h"
#include "data/DFieldCalculated.h"
#include "data/DFieldDate.h"
#include "data/DFieldInputStandard.h"
#include "data/DFieldRecord.h"
#include "data/DInterpretationField.h"
#include "data/DSvrMngField.h"
#include "platform/testing/Files.h"
#include "platform/text/Cp1252.h"

#include <QDate>

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

namespace {

class DFormulaTest : public TDataTest {
protected:
    void SetUp() override {
        TDataTest::SetUp();
        // Held for the whole test, so that the evaluator's call counter survives the loads and
        // unloads of each evaluation.
        m_evaluator =
            dlopen(QFile::encodeName(programDir() + QStringLiteral("/Evaluator.so")).constData(),
                   RTLD_NOW);
        // A fatal failure here skips the test body but not TearDown, which is why TearDown checks
        // the handle before closing it.
        ASSERT_NE(m_evaluator, nullptr);
        // The function lies inside the library, so the pointer may be called only while the
        // library is loaded.
        m_identifyCalls =
            reinterpret_cast<int (*)()>(dlsym(m_evaluator, "FakeEvaluatorIdentifyCalls"));
        ASSERT_NE(m_identifyCalls, nullptr);
    }
    void TearDown() override {
        // The fields go first, while the request they are linked to and the evaluator library are
        // still there.
        m_fields.FreeObjects();
        // The handle is also null when a test has closed the library itself.
        if (m_evaluator != nullptr)
            dlclose(m_evaluator);
        TDataTest::TearDown();
    }

    // Puts the new field in two lists: m_fields, through which TearDown frees it, and the
    // request's Known list, through which formulas find it by name. The caller gets a plain
    // pointer and must not delete it.
    template <class T> T* add(const QString& Name) {
        auto* field = new T;
        field->Name = Name;
        field->setRequest(&m_request);
        m_fields.Add(field);
        m_request.Known.Add(field);
        return field;
    }
    TFieldCalculated* formula(const QString& Name, const QStringList& Lines) {
        auto* f = add<TFieldCalculated>(Name);
        f->List = Lines;
        return f;
    }
    // First is 1 by default, so each call counts as the first label of a run unless the caller
    // says otherwise.
    static QString print(TField_Gen& Field, int32_t First = 1) {
        QString text;
        Field.GetValue(First, text);
        return text;
    }
    void writeDataIni(const QString& Text) {
        vantu::testing::writeFile(m_home.filePath("Data.ini"), toCp1252(Text));
    }

    TFakeRequest m_request;
    TListField m_fields;
    void* m_evaluator = nullptr;
    int (*m_identifyCalls)() = nullptr;
};

} // namespace

TEST_F(DFormulaTest, ReferencesBecomeIdentifiersOfTheirValueType) {
    m_request.Tablestore = new TFakeTablestore;
    m_request.Tablestore->Record = {{"Flag", "yes"}, {"Count", "12"}};
    auto* qty = add<TFieldInputStandard>("QTY");
    qty->CaractType = tfistdNumeric;
    qty->Value = "2.5";
    // A reference gives its printed text, affixes included.
    auto* text = add<TFieldInputStandard>("Label");
    text->Value = "Box";
    text->Prefix = "#";
    auto* flag = add<TFieldRecord>("Flag");
    flag->Ctxt = {"FieldName=Flag"};
    auto* total = formula("Total", {"qty Label", "Other"});
    total->Prefix = "<";
    total->Suffix = ">";

    // The same field is read under two type codes, so the letter in the result must follow the
    // record's type and not the text found in it.
    m_request.Tablestore->TypeCode = 18; // boolean: "yes" prints "True"
    EXPECT_EQ(print(*formula("B", {"Flag"})), "b1");
    m_request.Tablestore->TypeCode = 5;
    m_request.Tablestore->Record["Flag"] = "12";
    EXPECT_EQ(print(*formula("I", {"Flag"})), "i12");
    m_request.Tablestore->Record["Flag"] = "x";
    EXPECT_EQ(print(*formula("J", {"Flag"})), "i0"); // not a number: 0

    // Names compare without regard to case; an unknown name stays as written.
    EXPECT_EQ(print(*total), "<r2.5 s#Box|Other>");
    // The field's own Value keeps the bare result; the affixes are added only to the printed text.
    EXPECT_EQ(total->Value, "r2.5 s#Box|Other");

    TListField refs;
    total->GetReferencedFields(refs);
    ASSERT_EQ(refs.Count(), 2);
    EXPECT_EQ(refs[0], qty);
    EXPECT_EQ(refs[1], text);
    // A list already holding a name gets no second field of it.
    total->GetReferencedFields(refs);
    EXPECT_EQ(refs.Count(), 2);
    EXPECT_FALSE(total->IsVaryingPerLabel());
    // A formula varies from label to label if something it refers to does: a record field does,
    // the plain entries used by Total do not.
    EXPECT_TRUE(formula("R", {"Flag"})->IsVaryingPerLabel());
}

TEST_F(DFormulaTest, ConstantsOfDataIni) {
    writeDataIni("[Text Constant]\r\nShop=Morvi\r\nEmpty=\r\n"
                 "[Numeric Constant]\r\nRate=1,5\r\nBad=x\r\n");
    QStringList names, values;
    ReadConstants(NumericConstantSection, names, &values);
    EXPECT_EQ(names, (QStringList{"Rate", "Bad"}));
    // The decimal comma is turned into a point. A value that is no number becomes empty but keeps
    // its place, so names and values still match by index.
    EXPECT_EQ(values, (QStringList{"1.5", ""}));
    names.clear();
    ReadConstants(TextConstantSection, names);
    EXPECT_EQ(names, (QStringList{"Shop", "Empty"}));
    EXPECT_EQ(ReadTextConstant("Shop"), "Morvi");
    // A missing text constant reads as one space and a missing number as 0, so the caller can't
    // tell a missing constant from one with that value; ConstantExists is there for that.
    EXPECT_EQ(ReadTextConstant("Missing"), " ");
    EXPECT_EQ(ReadNumericConstant("Rate"), 1.5);
    EXPECT_EQ(ReadNumericConstant("Missing"), 0.0);
    EXPECT_TRUE(ConstantExists("shop", TextConstantSection));
    // A constant without a value is listed by ReadConstants, yet counts as not existing here.
    EXPECT_FALSE(ConstantExists("Empty", TextConstantSection));
    EXPECT_FALSE(ConstantExists("Shop", NumericConstantSection));

    // Constants enter the formula with the type of their section, text as "s" and numbers as "r".
    // A name found nowhere is left as it was written.
    EXPECT_EQ(print(*formula("F", {"Shop Rate Missing"})), "sMorvi r1.5 Missing");

    WriteNumericConstant("Vat", 0.2);
    WriteTextConstant("City", "Lyon");
    const QByteArray file = vantu::testing::fileBytes(m_home.filePath("Data.ini"));
    // The number is written with a decimal point, although the file held one with a comma.
    EXPECT_TRUE(file.contains("Vat=0.2\r\n")) << file.toStdString();
    EXPECT_TRUE(file.contains("City=Lyon\r\n")) << file.toStdString();
}

TEST_F(DFormulaTest, PrintRunsKeepTheConstantsTheyRead) {
    writeDataIni("[Numeric Constant]\r\nRate=1\r\n");
    auto* f = formula("F", {"Rate"});
    m_request.PrintRun = true;
    EXPECT_EQ(print(*f), "r1");
    // This changes the file during the run. The labels of one run must agree with each other, so
    // the new rate shows only once PrintRun is off again.
    WriteNumericConstant("Rate", 2);
    EXPECT_EQ(print(*f), "r1"); // kept for the run
    m_request.PrintRun = false;
    EXPECT_EQ(print(*f), "r2");
}

TEST_F(DFormulaTest, CircularFormulasPrintTheirDefault) {
    auto* self = formula("Self", {"Self + 1"});
    self->DefaultValue = "0";
    self->Prefix = "(";
    self->Suffix = ")";
    EXPECT_TRUE(self->HasCircularReference());
    m_request.PrintRun = true;
    // Three labels are printed to show that the failure is logged once for the run. The default
    // comes out with its affixes, like any other value.
    for (int label = 0; label < 3; ++label)
        EXPECT_EQ(print(*self, label == 0 ? 1 : 0), "(0)");
    m_request.PrintRun = false;
    // Logged once for the job, not once per label nor never.
    QStringList logged;
    for (const auto& entry : errorLogEntries())
        logged << entry.value("MethodName") + ": " + entry.value("Info");
    EXPECT_EQ(logged, QStringList{"GetValue: Formula Error: Self: the formula reaches itself; its "
                                  "default value is printed"});
    auto* a = formula("A", {"B"});
    auto* b = formula("B", {"C"});
    // The small "a" closes the circle A, B, C, because names are compared without regard to case.
    auto* c = formula("C", {"a"});
    EXPECT_TRUE(a->HasCircularReference());
    EXPECT_TRUE(c->HasCircularReference());
    // The question has to come to an end although following the references from B leads back to B.
    EXPECT_FALSE(b->IsVaryingPerLabel());
    TListField all;
    a->GetAllReferencedFields(all);
    // For a formula in a circle the full list stays empty, which also leaves it ready for use with
    // Fine below.
    EXPECT_EQ(all.Count(), 0);

    QStringList errors, details;
    self->CollectErrors(errors, details);
    EXPECT_EQ(errors, QStringList{"CirularyRef=Self"});

    auto* fine = formula("Fine", {"D"});
    formula("D", {"E"});
    formula("E", {"1"});
    // References are followed through other formulas: Fine names only D, and E is found through D.
    // The formula itself is not in the list.
    fine->GetAllReferencedFields(all);
    ASSERT_EQ(all.Count(), 2);
    EXPECT_EQ(all[0]->Name, "D");
    EXPECT_EQ(all[1]->Name, "E");
}

TEST_F(DFormulaTest, UnknownNamesAreFindings) {
    writeDataIni("[Text Constant]\r\nShop=Morvi\r\n");
    m_request.Tablestore = new TFakeTablestore;
    // The code makes the fake report the record's context as not valid, which leads to the second
    // finding.
    m_request.Tablestore->ValidityCode = 2;
    auto* price = add<TFieldRecord>("Price");
    price->Ctxt = {"SourceName=Stock", "LTableName=Items", "FieldName=Price"};
    auto* total = formula("Total", {"X * price", "Shop"});
    QStringList errors, details;
    total->CollectErrors(errors, details);
    // The unknown name is reported with the formula that uses it, while the context error carries
    // the name of the field it comes from. Shop gives no finding because it is a constant.
    EXPECT_EQ(errors, (QStringList{"UnknownFormulaVar=X;Total", "ContextError=Price"}));
    EXPECT_EQ(details, QStringList{"ContextError=\\\\Stock\\Items\\Price"});
}

TEST_F(DFormulaTest, DatabaseContextComesFromTheReferences) {
    m_request.Tablestore = new TFakeTablestore;
    auto* price = add<TFieldRecord>("Price");
    price->Ctxt = {"LTableName=Items", "SourceName=Stock", "FieldName=Price"};
    auto* total = formula("Total", {"Price"});
    // The formula has no context of its own; it answers through Price. The formula "1" refers to
    // no database field, so its context is not valid.
    EXPECT_TRUE(total->IsContextValid());
    QStringList sources;
    EXPECT_TRUE(total->AddContextSources(sources));
    // The source and the table are handed over, but not the field name, which says nothing about
    // where to connect.
    EXPECT_EQ(sources, (QStringList{"LTableName=Items", "SourceName=Stock"}));
    QStringList errors, details;
    EXPECT_TRUE(total->CheckConnection(errors, details, {"LTableName=Clients"}));
    EXPECT_FALSE(formula("Plain", {"1"})->IsContextValid());
}

TEST_F(DFormulaTest, NamesAreAskedForOnlyWhenTheFormulaChanged) {
    auto* f = formula("F", {"A B"});
    QStringList names;
    // The counter belongs to the library and runs on, so the test compares against its value at
    // this point.
    const int before = m_identifyCalls();
    f->IdentifyNames(names);
    EXPECT_EQ(names, (QStringList{"A", "B"}));
    TListField refs;
    f->GetReferencedFields(refs);
    f->IdentifyNames(names);
    // Three requests for the names cost one call to the evaluator: the list is kept until the
    // formula text changes.
    EXPECT_EQ(m_identifyCalls(), before + 1);
    f->List = {"C"};
    f->GetReferencedFields(refs);
    f->IdentifyNames(names);
    // The caller's list is replaced and not added to, as A and B are gone.
    EXPECT_EQ(names, QStringList{"C"});
    EXPECT_EQ(m_identifyCalls(), before + 2);

    // Without a link the names are not asked for.
    TFieldCalculated lone;
    lone.List = {"Z"};
    QStringList kept{"kept"};
    lone.IdentifyNames(kept);
    EXPECT_EQ(kept, QStringList{"kept"});
}

TEST_F(DFormulaTest, AFailingFormulaPrintsItsDefaultAndSaysWhy) {
    auto* f = formula("Bad", {"FAIL(1)"});
    f->DefaultValue = "?";
    EXPECT_EQ(print(*f), "?");
    const auto log = errorLogEntries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0]["Unit"], "DFieldCalculated");
    EXPECT_EQ(log[0]["MethodName"], "GetValue");
    EXPECT_EQ(log[0]["Info"], "Formula Error: Bad: Unknown function FAIL");
    EXPECT_EQ(log[0]["Level"], "Continuable");

    TFieldCalculated copy;
    copy.List = {"first"};
    copy.Assign(*f);
    // Assign adds the source's lines after those the target already holds, so a target meant to be
    // equal has to start with an empty List.
    EXPECT_EQ(copy.List, (QStringList{"first", "FAIL(1)"}));
}

// The evaluator's library is freed after each evaluation outside a run: what it handed out must
// not point into it.
TEST_F(DFormulaTest, ResultsOutliveTheEvaluatorLibrary) {
    // The fixture's own hold must go first: with it the library would stay loaded after the
    // evaluation and the test could not show anything.
    dlclose(m_evaluator);
    m_evaluator = nullptr;
    auto* f = formula("F", {"LITERAL"});
    const QString text = print(*f);
    EXPECT_EQ(text, "constant text");
    EXPECT_EQ(f->Value, "constant text");
}

TEST_F(DFormulaTest, ASharedEvaluatorServesEveryFormulaOfARun) {
    ComPtr<IEvaluator> first, second;
    // Between this call and ReleaseSharedEvaluator each load hands out the same evaluator, and
    // releasing one only clears the caller's pointer. The formula printed after both releases
    // still finds it.
    AcquireSharedEvaluator();
    LoadEvaluator(first);
    LoadEvaluator(second);
    EXPECT_TRUE(first);
    EXPECT_EQ(first, second);
    ReleaseEvaluator(first);
    ReleaseEvaluator(second);
    EXPECT_FALSE(first);
    EXPECT_EQ(print(*formula("F", {"1"})), "1");
    ReleaseSharedEvaluator();

    LoadEvaluator(first);
    LoadEvaluator(second);
    EXPECT_TRUE(first && second);
    EXPECT_FALSE(first == second); // one evaluator per load outside a run
    // Each pointer is released before the test ends and the fixture closes its own handle, so no
    // evaluator outlives the code of its library.
    ReleaseEvaluator(second);
    ReleaseEvaluator(first);
}

TEST_F(DFormulaTest, PhrasesOfThePhraseLibrary) {
    auto* key = new TFieldInputStandard;
    key->Name = "Key";
    // Printing looks up Value while CollectErrors checks DefaultValue, so the test sets both and
    // later changes them one after the other.
    key->Value = "topic1\\key1";
    key->DefaultValue = "topic1\\key1";
    TChain<TInterpretationField> phrase(new TInterpretationField);
    phrase->Decorate(std::unique_ptr<TField_Gen>(key));
    phrase->ValueInterpretation = tiCatalogue;
    // Without a link to the field service the library is not asked.
    EXPECT_EQ(print(*phrase), "");
    QStringList errors, details;
    phrase->CollectErrors(errors, details);
    EXPECT_TRUE(errors.isEmpty());

    // Linking the wrapped field is enough; the decorator reaches the service through it.
    key->setRequest(&m_request);
    // The spaces and the tab at the end belong to the phrase and must not be trimmed.
    EXPECT_EQ(print(*phrase), "Hello word  \t");
    phrase->CollectErrors(errors, details);
    EXPECT_TRUE(errors.isEmpty());
    key->Value = "no\\such";
    EXPECT_EQ(print(*phrase), "");
    key->DefaultValue = "no\\such";
    phrase->CollectErrors(errors, details);
    EXPECT_EQ(errors, QStringList{"Catalogue=no\\such;Key"});
}

// A document with an input, a date, a counter and a formula over them, printed through the
// field service: every label's values as the print-values file holds them.
TEST_F(DFormulaTest, APrintRunEvaluatesEveryKindForEveryLabel) {
    TSvrMngField service;
    TFieldMg& manager = service.fieldManager();
    manager.SetParamNewDoc(m_home.filePath("Public.dat"), m_home.filePath("Label.dct"));
    // A decorated field and its base field are separate objects, and both need the link. The
    // manager is handed the released pointer, so the field must not be used through the unique_ptr
    // afterwards.
    const auto place = [&](std::unique_ptr<TField_Gen> Field) {
        Field->setRequest(&service.request());
        Field->GetBaseField()->setRequest(&service.request());
        manager.AddField(Field.release());
    };
    place(inputField("Lot", "L-17"));
    place(counterOn(inputField("No", "05"), 2, mfManual));
    auto date = std::make_unique<TFieldDate>();
    date->Name = "Made";
    date->DataSelection = "[yyyy]";
    place(std::move(date));
    auto code = std::make_unique<TFieldCalculated>();
    code->Name = "Code";
    code->List = {"Lot No"};
    place(std::move(code));

    ComPtr<TFakeInfo> info(new TFakeInfo);
    info->DataFile = m_home.filePath("Label.~dat");
    info->Quantity = 3;
    info->Mode = 2;
    // The text entered for the run takes the place of the document's "L-17", which is why the
    // expected values show "L-18".
    info->enter("Lot", "L-18");
    service.interfaces().SetPrintInfo(info.get());
    // Only Made and Code are asked for. Lot and No get into the file because the formula in Code
    // refers to them.
    manager.SetListField({"Made", "Code"});
    // The file is read back next, so a failed run has to stop the test here.
    ASSERT_TRUE(service.CreatePaoDataFile());

    const auto streams = paoStreams(info->DataFile);
    const QString year = QString::number(QDate::currentDate().year());
    // The named variables in the document's order, then what the formula uses.
    EXPECT_EQ(streams.value("FixedNames"), (QStringList{"Made", "Lot"}));
    EXPECT_EQ(streams.value("FixeddValues"), (QStringList{year, "L-18"}));
    // Code is stored per label because the counter in it changes; Lot stays the same for all
    // labels and is stored once.
    EXPECT_EQ(streams.value("VariableNames"), (QStringList{"Code", "No"}));
    // Each inner list is one label with the values of Code and No. The counter starts at 05 and
    // reaches the formula as text of two digits, giving "s05", "s06" and "s07".
    EXPECT_EQ(paoLabels(streams),
              (QList<QStringList>{{"sL-18 s05", "05"}, {"sL-18 s06", "06"}, {"sL-18 s07", "07"}}));
}
