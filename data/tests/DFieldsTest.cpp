// The plain field kinds: the base properties and copies, the field list, the records of the
// data-entry form, the input kinds, the record field on a database layer, the clock fields.
#include "DataTestSupport.h"

#include "data/DConvertField.h"
#include "data/DFieldCalculated.h"
#include "data/DFieldDate.h"
#include "data/DFieldInputCustom.h"
#include "data/DFieldInputStandard.h"
#include "data/DFieldInputValueList.h"
#include "data/DFieldRecord.h"
#include "data/DFieldTime.h"
#include "data/DFolioField.h"
#include "data/DInterpretationField.h"
#include "data/zDatTime.h"
#include "data/zInfoFieldCustom.h"
#include "data/zInfoFieldValueList.h"
#include "platform/datetime/DateTime.h"
#include "platform/text/FormatSettings.h"

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

namespace {

// Builds a field and sets its name, the one property the list and form lookups need. The returned
// TChain holds the field, and the tests pass its get() pointer on to lists, so the chain has to
// stay in scope for as long as such a list is used.
template <class T> TChain<T> make(const QString& Name) {
    TChain<T> field(new T);
    field->Name = Name;
    return field;
}

} // namespace

TEST(DFields, NewFieldHasTheInitialValues) {
    TFieldInputStandard field;
    EXPECT_EQ(field.Range, rUnknown);
    EXPECT_TRUE(field.Name.isEmpty() && field.Value.isEmpty() && field.DefaultValue.isEmpty());
    EXPECT_TRUE(field.Description.isEmpty());
    EXPECT_FALSE(field.NulAuthorized);
    EXPECT_FALSE(field.EmptyAuthorized);
    EXPECT_EQ(field.request(), nullptr);
    EXPECT_TRUE(field.GetKinds().none());
    // MaxValue is text, so its initial value is the string "0" and not an empty string or a
    // number.
    EXPECT_EQ(field.MaxValue, "0");
    EXPECT_EQ(field.CaractType, tfistdAlphanumeric);
    TFieldInputCustom custom;
    EXPECT_EQ(custom.SpaceCaract, "_");
    EXPECT_TRUE(custom.LiteralCaract);
}

// The values are set on the inner field and Assign is given the decorator around it, so the copy
// can pass these checks only if Assign reads through to the base field.
TEST(DFields, AssignCopiesTheBaseFieldsCommonPropertiesButNeverTheName) {
    TFakeRequest request;
    // The base is filled completely before Decorate, because the move hands it over and leaves
    // this pointer null.
    auto base = std::make_unique<TFieldInputStandard>();
    base->Name = "Weight";
    base->Value = "12";
    base->InitialValue = "11";
    base->Prompt = "How heavy?";
    base->DefaultValue = "10";
    base->Range = rPrivate;
    base->Prefix = "<";
    base->Suffix = ">";
    base->NulAuthorized = true;
    base->Description = {"one", "two"};
    base->PrivateDocument = "Box.dct";
    base->ErrorMessage = "Too heavy";
    base->MaxCaract = 7;
    // The request is held as a pointer, so after Assign both fields refer to the same object, and
    // it is declared first to outlive them.
    base->setRequest(&request);
    TChain<TFolioField> counted(new TFolioField);
    counted->Decorate(std::move(base));

    TFieldInputStandard copy;
    copy.Name = "Copy";
    // Text already present in the target shows that Description is replaced: "old" is gone
    // afterwards. The entries of a value list behave differently and are appended.
    copy.Description = {"old"};
    copy.Assign(*counted);
    EXPECT_EQ(copy.Name, "Copy");
    EXPECT_EQ(copy.Value, "12");
    EXPECT_EQ(copy.InitialValue, "11");
    EXPECT_EQ(copy.Prompt, "How heavy?");
    EXPECT_EQ(copy.DefaultValue, "10");
    EXPECT_EQ(copy.Range, rPrivate);
    EXPECT_EQ(copy.Prefix, "<");
    EXPECT_EQ(copy.Suffix, ">");
    EXPECT_TRUE(copy.NulAuthorized);
    EXPECT_EQ(copy.Description, (QStringList{"one", "two"}));
    EXPECT_EQ(copy.PrivateDocument, "Box.dct");
    EXPECT_EQ(copy.ErrorMessage, "Too heavy");
    EXPECT_EQ(copy.request(), &request);
    EXPECT_EQ(copy.MaxCaract, 7);
}

TEST(DFields, ListFindsByNameAndKind) {
    auto weight = make<TFieldInputStandard>("Weight");
    auto qty = make<TFieldInputStandard>("@QTY");
    auto lower = make<TFieldDate>("@qty");
    TListField list;
    list.Add(weight.get());
    // "@qty" goes in before "@QTY" on purpose. A quantity lookup that ignored case would stop at
    // this date field first, while FindByName does ignore case, as "WEIGHT" finding "Weight"
    // shows.
    list.Add(lower.get());
    list.Add(qty.get());
    EXPECT_TRUE(list.ContainsName("weight"));
    EXPECT_EQ(list.FindByName("WEIGHT"), weight.get());
    EXPECT_EQ(list.FindByName("Height"), nullptr);
    // The quantity field is named exactly "@QTY".
    EXPECT_EQ(list.FindQuantityField(), qty.get());
    EXPECT_TRUE(list.ContainsKind(ctDate));
    EXPECT_FALSE(list.ContainsKind(ctTime));
    // The list holds two entry fields and a date field but no record field, and it reports no
    // valid context.
    EXPECT_FALSE(list.HasValidContext());
}

TEST(DFields, FormRecordsOfTheInputKinds) {
    TConvertField convert;
    auto list = make<TFieldInputValueList>("Colour");
    list->Prompt = "Which colour?";
    list->DefaultValue = "Red";
    // The current value is set so that the check on the form record means something: the record
    // carries "Red" as its default, but its Value starts empty instead of taking over "Blue".
    list->Value = "Blue";
    list->List = {"Red", "Blue"};
    auto info = convert.ConvertToInfo(*list);
    auto* values = dynamic_cast<TInfoFieldValueList*>(info.get());
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->Name, "Colour");
    EXPECT_EQ(values->Prompt, "Which colour?");
    EXPECT_EQ(values->DefaultValue, "Red");
    EXPECT_TRUE(values->Value.isEmpty());
    EXPECT_EQ(values->Kind, ctValueList);
    EXPECT_EQ(values->Values, (QStringList{"Red", "Blue"}));

    auto empty = make<TFieldInputValueList>("Empty");
    auto emptyInfo = convert.ConvertToInfo(*empty);
    // The dynamic_cast check has to come before the static_cast on the next line. ASSERT leaves
    // the test on failure, so the unchecked cast is reached only with the right type. A value list
    // without entries still gets a form record.
    ASSERT_NE(dynamic_cast<TInfoFieldValueList*>(emptyInfo.get()), nullptr);
    EXPECT_TRUE(static_cast<TInfoFieldValueList&>(*emptyInfo).Values.isEmpty());

    auto masked = make<TFieldInputCustom>("Phone");
    masked->Mask = "00 00;1;_";
    auto maskInfo = convert.ConvertToInfo(*masked);
    ASSERT_NE(dynamic_cast<TInfoFieldCustom*>(maskInfo.get()), nullptr);
    EXPECT_EQ(static_cast<TInfoFieldCustom&>(*maskInfo).Mask, "00 00;1;_");
    // The temporary chain lives until the end of the full expression, so the field exists during
    // the conversion.
    EXPECT_EQ(convert.ConvertToInfo(*make<TFieldInputStandard>("S"))->Kind, ctStandard);

    // Date, time, record and calculated fields give a null record, so a caller has to check the
    // result before using it.
    EXPECT_EQ(convert.ConvertToInfo(*make<TFieldDate>("D")), nullptr);
    EXPECT_EQ(convert.ConvertToInfo(*make<TFieldTime>("T")), nullptr);
    EXPECT_EQ(convert.ConvertToInfo(*make<TFieldRecord>("R")), nullptr);
    EXPECT_EQ(convert.ConvertToInfo(*make<TFieldCalculated>("C")), nullptr);
}

TEST(DFields, FormValuesReachEveryFieldOfThatNameThroughItsBase) {
    auto plain = make<TFieldInputStandard>("Lot");
    TChain<TFolioField> counted(new TFolioField);
    counted->Decorate(std::make_unique<TFieldInputStandard>());
    // The decorator and its inner field both get the name "Lot", so this case passes whichever of
    // the two names is compared. What it settles is where the value lands: in the base field.
    counted->GetDecorateField()->Name = "Lot";
    counted->Name = "Lot";
    auto other = make<TFieldInputStandard>("lot");
    TListField fields;
    fields.Add(plain.get());
    fields.Add(counted.get());
    fields.Add(other.get());

    // The form record lives on the stack and the list gets its address, so it has to be declared
    // before the list and outlive it.
    TInfoFieldInput info;
    info.Name = "Lot";
    info.Value = "A7";
    TZList<TInfoField_Gen> infos;
    infos.Add(&info);
    TConvertField().ApplyInfoValues(&fields, &infos);
    EXPECT_EQ(plain->Value, "A7");
    // The form value goes into InitialValue as well as Value, so both hold "A7" afterwards.
    EXPECT_EQ(plain->InitialValue, "A7");
    EXPECT_EQ(counted->GetBaseField()->Value, "A7");
    EXPECT_EQ(counted->GetBaseField()->InitialValue, "A7");
    EXPECT_TRUE(other->Value.isEmpty()); // names compare with case here
    // A null field list or a null record list has to be accepted. There is nothing to compare
    // here; the calls just have to return.
    TConvertField().ApplyInfoValues(nullptr, &infos);
    TConvertField().ApplyInfoValues(&fields, nullptr);
}

// The entry kinds print the affixes around the value without putting them into Value, so a
// value read again (a formula per label) is not decorated twice.
TEST(DFields, InputKindsPrintTheAffixesAroundAnUndecoratedValue) {
    TFieldInputStandard entry;
    entry.DefaultValue = "fallback";
    // The text starts as "x" so that an empty result proves GetValue overwrote it and did not
    // simply leave it alone.
    QString text = "x";
    entry.GetValue(1, text);
    EXPECT_TRUE(text.isEmpty()); // the default value is not used

    entry.Value = "ABC";
    entry.Prefix = "<";
    // With KeepLastValue the printed value also becomes the new default: "fallback" turns into
    // "ABC", without the prefix.
    entry.KeepLastValue = true;
    for (int label = 0; label < 2; ++label) {
        // The first argument is 1 for the first label and 0 for the following ones. If the prefix
        // were stored in Value, the second pass would print "<<ABC".
        entry.GetValue(label == 0 ? 1 : 0, text);
        EXPECT_EQ(text, "<ABC");
        EXPECT_EQ(entry.Value, "ABC");
        EXPECT_EQ(entry.DefaultValue, "ABC");
    }

    // Only toLeft and toRight change the text. toLeft drops leading blanks, "  12 " to "12 ", and
    // toRight drops trailing ones including a tab, " 12 \t" to " 12". The other three orientations
    // print the value as it is.
    const struct {
        TDOrientation Deletion;
        const char* Value;
        const char* Text;
    } spaces[] = {{toLeft, "  12 ", "12 "},
                  {toRight, " 12 \t", " 12"},
                  {toTop, "  12 ", "  12 "},
                  {toBottom, " 1 ", " 1 "},
                  {toNone, "\t1 ", "\t1 "}};
    for (const auto& row : spaces) {
        TFieldInputStandard f;
        f.SpaceDeletion = row.Deletion;
        f.Value = row.Value;
        f.GetValue(0, text);
        EXPECT_EQ(text, row.Text) << int(row.Deletion);
    }

    TFieldInputValueList choice;
    choice.Prefix = "[";
    choice.Suffix = "]";
    // With no entries to choose from the output is empty, without even the brackets of the
    // affixes.
    choice.GetValue(1, text);
    EXPECT_TRUE(text.isEmpty());
    choice.List = {"A", "B"};
    // Value is still empty, so the first label takes the first entry, "A", and stores it
    // undecorated. The next label then prints that stored value.
    choice.GetValue(1, text);
    EXPECT_EQ(text, "[A]");
    EXPECT_EQ(choice.Value, "A");
    choice.GetValue(0, text);
    EXPECT_EQ(text, "[A]");

    TFieldInputCustom masked;
    masked.Suffix = " kg";
    // An empty value suppresses the suffix too, so a label does not show a lone " kg".
    masked.GetValue(1, text);
    EXPECT_TRUE(text.isEmpty());
    masked.Value = "12";
    masked.GetValue(1, text);
    EXPECT_EQ(text, "12 kg");
    EXPECT_EQ(masked.Value, "12");
}

TEST(DFields, AnswersOfTheInputKinds) {
    TFieldInputStandard entry;
    EXPECT_EQ(entry.GetKind(), ctStandard);
    EXPECT_EQ(entry.GetValueType(), vtText);
    entry.CaractType = tfistdNumeric;
    EXPECT_EQ(entry.GetValueType(), vtReal);
    entry.MaxCaract = 8;
    // MaxCaract counts only once IsMaxCaract is set. Until then the length is 0 although the limit
    // is already 8.
    EXPECT_EQ(entry.GetMaxLength(), 0);
    entry.IsMaxCaract = true;
    EXPECT_EQ(entry.GetMaxLength(), 8);
    EXPECT_FALSE(entry.IsVaryingPerLabel());

    TFieldInputValueList choice;
    EXPECT_EQ(choice.GetMaxLength(), 0);
    // The length of a value list is that of its longest entry: 2, 4 and 0 characters give 4.
    choice.List = {"ab", "abcd", ""};
    EXPECT_EQ(choice.GetMaxLength(), 4);
    EXPECT_EQ(choice.GetKind(), ctValueList);

    // The length counts the positions of the mask's first section. In "!99/99/0000;1;_" the "!"
    // takes no position, which leaves 2+1+2+1+4 = 10. "<" and ">" take none either. A backslash
    // makes the next character a literal of one position, so "\(999\) 000" gives 9, and the
    // escaped semicolon in "00\;0;1" counts as a character instead of ending the section, giving
    // 4.
    const struct {
        const char* Mask;
        int Length;
    } masks[] = {{"", 0},     {"!99/99/0000;1;_", 10}, {">LL<ll;0;_", 4}, {"\\(999\\) 000", 9},
                 {"<>aa", 2}, {"00\\;0;1", 4}};
    for (const auto& row : masks) {
        TFieldInputCustom masked;
        masked.Mask = row.Mask;
        EXPECT_EQ(masked.GetMaxLength(), row.Length) << row.Mask;
    }
}

TEST(DFields, ValueListAndMaskCopies) {
    TFieldInputValueList source, target;
    source.List = {"A", "B"};
    target.List = {"Z"};
    // Assign adds the source entries behind those already there, so a target that should match the
    // source exactly has to start with an empty list.
    target.Assign(source);
    EXPECT_EQ(target.List, (QStringList{"Z", "A", "B"})); // appended

    TFieldInputCustom mask, maskCopy;
    mask.Mask = "000";
    // SpaceCaract and LiteralCaract are moved away from their initial "_" and true, since a copy
    // that skipped them would otherwise go unnoticed.
    mask.SpaceCaract = "#";
    mask.LiteralCaract = false;
    mask.NumMask = 4;
    maskCopy.Assign(mask);
    EXPECT_EQ(maskCopy.Mask, "000");
    EXPECT_EQ(maskCopy.SpaceCaract, "#");
    EXPECT_FALSE(maskCopy.LiteralCaract);
    EXPECT_EQ(maskCopy.NumMask, 4) << "the mask dialog selects the predefined mask by it";
}

// ---- Record field ----

class DFieldRecordTest : public ::testing::Test {
protected:
    // Each test gets a fresh layer and a field whose context is made of key=value lines: the
    // table, then the source, then the field. The order matters, because connections are compared
    // by the first two lines.
    void SetUp() override {
        m_request.Tablestore = new TFakeTablestore;
        m_field = std::make_unique<TFieldRecord>(
            nullptr, &m_request, rPrivate, "Price",
            QStringList{"LTableName=Items", "SourceName=Stock", "FieldName=Price"});
        m_field->Prefix = "$";
        m_field->DefaultValue = "n/a";
    }
    // Reads the field as a later label, with argument 0, into a new string, so nothing of an
    // earlier result can remain.
    QString text() {
        QString t;
        m_field->GetValue(0, t);
        return t;
    }

    // The request is declared before the field that keeps its address, so it is destroyed after
    // the field.
    TFakeRequest m_request;
    std::unique_ptr<TFieldRecord> m_field;
};

TEST_F(DFieldRecordTest, WithoutALinkItPrintsItsDefault) {
    TFieldRecord lone;
    lone.DefaultValue = "none";
    lone.Suffix = "!";
    QString t;
    lone.GetValue(1, t);
    EXPECT_EQ(t, "none!");
    // The default is taken into Value without the suffix, while the printed text has it.
    EXPECT_EQ(lone.Value, "none");
    EXPECT_EQ(lone.GetValueType(), vtText);
    EXPECT_FALSE(lone.IsContextValid());
    EXPECT_EQ(lone.GetMaxLength(), 0);
    EXPECT_TRUE(lone.IsVaryingPerLabel());
}

TEST_F(DFieldRecordTest, CurrentRecordValuesByType) {
    m_request.Tablestore->Record["Price"] = 12;
    EXPECT_EQ(text(), "$12");
    EXPECT_EQ(m_field->Value, "12");
    // The field hands its own context lines to the layer, which is how the layer knows which
    // record to read.
    EXPECT_EQ(m_request.Tablestore->LastContext, m_field->Ctxt);
    // A null record value falls back to the default, and the prefix is still printed in front of
    // it.
    m_request.Tablestore->Record["Price"] = QVariant();
    EXPECT_EQ(text(), "$n/a");

    // Type codes: 7 and 24 real, 5, 9, 14, 19, 21, 22, 23, 26 integer, 18 boolean.
    for (int code = 0; code < 30; ++code) {
        m_request.Tablestore->TypeCode = uint8_t(code);
        // All codes from 0 to 29 are tried, so the codes outside the three groups are checked as
        // well: they have to come out as text.
        const int expected = code == 7 || code == 24                                   ? vtReal
                             : code == 18                                              ? vtBoolean
                             : QList<int>{5, 9, 14, 19, 21, 22, 23, 26}.contains(code) ? vtInteger
                                                                                       : vtText;
        EXPECT_EQ(m_field->GetValueType(), expected) << code;
    }

    // Under the boolean type code a null value prints "False" and not the default "n/a". Numbers
    // count as true when they are not zero, and the string "x" counts as true. The prefix is
    // cleared so that the plain words can be compared.
    m_request.Tablestore->TypeCode = 18;
    m_field->Prefix.clear();
    for (const auto& [value, printed] :
         std::vector<std::pair<QVariant, QString>>{{0, "False"},
                                                   {QVariant(), "False"},
                                                   {1, "True"},
                                                   {QString("x"), "True"},
                                                   {false, "False"},
                                                   {true, "True"}}) {
        m_request.Tablestore->Record["Price"] = value;
        EXPECT_EQ(text(), printed) << printed.toStdString();
    }

    m_request.Tablestore->MaxLength = 9;
    EXPECT_EQ(m_field->GetMaxLength(), 9);
}

TEST_F(DFieldRecordTest, ValidityCodes) {
    // Two codes count as valid, 0 and 8, so a comparison with zero alone would reject a usable
    // context.
    for (int code : {0, 8}) {
        m_request.Tablestore->ValidityCode = uint8_t(code);
        EXPECT_TRUE(m_field->IsContextValid()) << code;
    }
    m_request.Tablestore->ValidityCode = 3;
    EXPECT_FALSE(m_field->IsContextValid());
    // The record does hold a value here. Printing the default instead shows that validity is
    // checked before the record is used.
    m_request.Tablestore->Record["Price"] = 5;
    EXPECT_EQ(text(), "$n/a"); // an invalid context reads nothing
    EXPECT_EQ(m_field->GetValueType(), vtText);

    QStringList errors, details;
    m_field->CollectErrors(errors, details);
    // The details name the full path as \\source\table\field, here \\Stock\Items\Price, while the
    // short error names just the field.
    EXPECT_EQ(details, QStringList{"ContextError=\\\\Stock\\Items\\Price"});
    EXPECT_EQ(errors, QStringList{"ContextError=Price"});

    // A context on a query has QueryName in place of LTableName, and the query name takes the
    // table's position in the path.
    TFieldRecord query(nullptr, &m_request, rPublic, "Q",
                       {"QueryName=Q1", "SourceName=Sales", "FieldName=Price"});
    errors.clear();
    details.clear();
    query.CollectErrors(errors, details);
    EXPECT_EQ(details, QStringList{"ContextError=\\\\Sales\\Q1\\Price"});

    m_request.Tablestore->ValidityCode = 8;
    errors.clear();
    details.clear();
    m_field->CollectErrors(errors, details);
    EXPECT_TRUE(errors.isEmpty() && details.isEmpty());
}

TEST_F(DFieldRecordTest, ConnectionsAreComparedByTheirFirstTwoLines) {
    QStringList reference;
    // AddContextSources puts the table and source lines into the reference and leaves out the
    // field line, so two fields of one table can share a connection.
    EXPECT_TRUE(m_field->AddContextSources(reference));
    EXPECT_EQ(reference, (QStringList{"LTableName=Items", "SourceName=Stock"}));

    // The first line differs from the reference in case alone and the field is another one. Both
    // are ignored, so the connection counts as the same and nothing is reported.
    TFieldRecord sameTable(nullptr, &m_request, rPublic, "Qty",
                           {"ltablename=items", "SourceName=Stock", "FieldName=Qty"});
    QStringList errors, details;
    EXPECT_FALSE(sameTable.CheckConnection(errors, details, reference));
    EXPECT_TRUE(details.isEmpty());

    TFieldRecord otherTable(nullptr, &m_request, rPublic, "Name",
                            {"LTableName=Clients", "SourceName=Stock", "FieldName=Name"});
    // The return value true means that a second connection was found. It is reported in the
    // details alone; the error list stays empty.
    EXPECT_TRUE(otherTable.CheckConnection(errors, details, reference));
    EXPECT_EQ(details, QStringList{"BiConnection="});
    EXPECT_TRUE(errors.isEmpty());

    TFieldRecord copy;
    // Assign appends the context lines behind existing ones, as it does for value lists, so "X=1"
    // remains in front.
    copy.Ctxt = {"X=1"};
    copy.Assign(otherTable);
    EXPECT_EQ(copy.Ctxt,
              (QStringList{"X=1", "LTableName=Clients", "SourceName=Stock", "FieldName=Name"}));
}

// ---- Clock fields ----

class DClockFieldTest : public ::testing::Test {
protected:
    // Tuesday 5 March 2024, 23:30:15.
    ScopedClock m_clock{EncodeDateTime(2024, 3, 5, 23, 30, 15, 0)};
    // Pins the format settings for the duration of a test, because a stored date is read back with
    // their short date format.
    ScopedFormatSettings m_settings{TFormatSettings()};
};

TEST_F(DClockFieldTest, DatesByLanguageAndMove) {
    // Each row moves the fixed date, 5 March 2024, and then formats it. One day later is Wednesday
    // the 6th, three months earlier falls in December 2023, and one year later gives 2025. In the
    // row without a move that prints "10-3-065", the last part is the day of the year: 31 + 29 + 5
    // = 65, padded to three digits. Quoted parts of a format are printed literally, and the word
    // after the semicolon selects the language.
    const struct {
        const char* Format;
        TIncrementSystem Unit;
        int32_t Count;
        const char* Text;
    } rows[] = {
        {"[dd][\"/\"][mm][\"/\"][yyyy];English", TIncrementSystem::Unknown, 0, "05/03/2024"},
        {"[dddd][\" \"][d][\" \"][mmmm];French", TIncrementSystem::Unknown, 0, "Mardi 5 Mars"},
        {"[dddd][\" \"][mmmm];German", TIncrementSystem::Unknown, 0, "Dienstag M\u00e4rz"},
        {"[mmmm][\" \"][dddd];Italian", TIncrementSystem::DayInc, 1, "Marzo Mercoledi"},
        {"[mmmm];Spanish", TIncrementSystem::MonthInc, -3, "Diciembre"},
        {"[mmmm][yyyy];Dutch", TIncrementSystem::YearInc, 1, "Maart2025"},
        {"[ldm][\".\"][mmm];English", TIncrementSystem::MonthInc, 1, "05.Apr"},
        {"[ss][\"-\"][w][\"-\"][jj];English", TIncrementSystem::Unknown, 0, "10-3-065"},
        // Moving a date by an hour prints nothing.
        {"[dd];English", TIncrementSystem::HourInc, 1, ""},
    };
    for (const auto& row : rows) {
        TFieldDate field;
        field.DataSelection = QString::fromUtf8(row.Format);
        // A row with the unit Unknown switches the move off altogether.
        field.IncrementSys = row.Unit != TIncrementSystem::Unknown;
        field.IncrementType = row.Unit;
        field.IncrementValue = row.Count;
        // The prefix is set to show that a date field does not print it: none of the expected
        // texts contains it.
        field.Prefix = "never";
        QString text;
        field.GetValue(1, text);
        EXPECT_EQ(text, QString::fromUtf8(row.Text)) << row.Format;
    }
}

TEST_F(DClockFieldTest, LaterLabelsReadTheirValue) {
    TFieldDate date;
    date.DataSelection = "[dd][\"/\"][mm];English";
    date.Value = "12/25/2023"; // the short date format of the settings
    QString text;
    // A later label parses Value instead of asking the clock. "12/25/2023" is read month first and
    // printed day first, which gives "25/12".
    date.GetValue(0, text);
    EXPECT_EQ(text, "25/12");
    date.Value = "not a date";
    // Text that cannot be read as a date falls back to the clock, hence 5 March.
    date.GetValue(0, text);
    EXPECT_EQ(text, "05/03");
    date.GetValue(1, text);
    EXPECT_EQ(text, "05/03");

    TFieldTime time;
    time.DataSelection = "[hh][\":\"][nn]";
    time.GetValue(1, text);
    EXPECT_EQ(text, "23:30");
    time.IncrementSys = true;
    time.IncrementType = TIncrementSystem::HourInc;
    time.IncrementValue = 2;
    // The move wraps at midnight: 23:30 plus 2 hours is 01:30.
    time.GetValue(1, text);
    EXPECT_EQ(text, "01:30");
    time.IncrementType = TIncrementSystem::MinutInc;
    time.IncrementValue = -31;
    time.Value = "00:00:00";
    // This also wraps backwards: 00:00 minus 31 minutes is 23:29. It proves that Value was read as
    // well, since the clock's 23:30:15 would have given 22:59.
    time.GetValue(0, text);
    EXPECT_EQ(text, "23:29");
    // A time cannot be moved by days, so the result is empty, the counterpart of moving a date by
    // an hour.
    time.IncrementType = TIncrementSystem::DayInc;
    time.GetValue(1, text);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(time.GetKind(), ctTime);
    EXPECT_EQ(date.GetKind(), ctDate);
}

// Assign has to carry the format and the whole move, meaning switch, unit and count, because a
// copy lacking one of them would print a different time from its source.
TEST_F(DClockFieldTest, CopiesKeepTheFormat) {
    TFieldTime source, copy;
    source.IncrementSys = true;
    source.IncrementValue = 5;
    source.DataSelection = "[hh]";
    source.IncrementType = TIncrementSystem::MinutInc;
    source.FormatName = "Short";
    copy.Assign(source);
    EXPECT_TRUE(copy.IncrementSys);
    EXPECT_EQ(copy.IncrementValue, 5);
    EXPECT_EQ(copy.DataSelection, "[hh]");
    EXPECT_EQ(copy.IncrementType, TIncrementSystem::MinutInc);
    EXPECT_EQ(copy.FormatName, "Short");
}
