// The counter and interpretation decorations: the counting rules, the packed printer counter,
// the chain of decorators and their copies.
#include "DataTestSupport.h"

#include "data/DFieldDate.h"
#include "data/DFieldInputStandard.h"
#include "data/DFieldRecord.h"
#include "data/DFolioField.h"
#include "data/DInterpretationField.h"
#include "platform/error/EVantuError.h"
#include "platform/testing/Files.h"
#include "platform/text/Cp1252.h"

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

namespace {

// Checks counter arithmetic and the decorator chains that carry it. Table rows become
// TFolioComplex objects, whose next values are compared with the expected text; further tests take
// formatting, comparison, validation and the packed printer text on their own. The field tests
// wrap an entry, date or record field in a TFolioField or TInterpretationField through Decorate,
// then print it label by label. A label is read with GetValue first and counted with
// IncrementFolio afterwards, so the count left in the chain is the value of the next label. The
// last tests cover what the interpretation decoration prints and which findings it collects.
struct TCounterCase {
    const char* Name;
    TBasesTypes Type;
    int32_t Digits;
    TIncDirection Sens;
    const char* Step; // empty: one step on the last digit
    TFolioLimit Limit;
    const char* Up;
    const char* Down;
    const char* ResetAfter;
    const char* ResetTo;
    int32_t Zeros;
    const char* Current;
    const char* Next;
};

// Turns a table row into a counter. CopyCount is not part of a row and keeps its default, because
// GetNextValue is asked for one step directly and no labels are printed.
TFolioComplex counter(const TCounterCase& c) {
    TFolioComplex folio;
    folio.BaseType = c.Type;
    // BaseType and Base are separate fields: the alphabets in Base have to be derived from the
    // type here, since assigning BaseType is a plain store.
    folio.Base = baseOfType(c.Type);
    folio.NbDigit = c.Digits;
    folio.Sens = c.Sens;
    // An empty step text leaves both StepBool false and Step at its default, which gives the rows
    // that count by one on the last digit.
    folio.StepBool = *c.Step != 0;
    if (folio.StepBool)
        folio.Step = c.Step;
    folio.LimitType = c.Limit;
    folio.UpValue = c.Up;
    folio.DownValue = c.Down;
    folio.ResetAfter = c.ResetAfter;
    folio.ResetTo = c.ResetTo;
    folio.NbrZero = c.Zeros;
    return folio;
}

} // namespace

TEST(TFolioComplex, Steps) {
    // Step lists are aligned on the right. With "0|L|1", 099 becomes 190: the last 9 turns to 0
    // and carries, L keeps its 9 and hands the carry on, and the first digit takes it. With "X|1",
    // 59 becomes 50 because X drops the carry. With the single step "5", 007 becomes 012, the
    // missing entries moving on a carry alone.
    const TCounterCase rows[] = {
        // Defaults: digits and letters, one digit; the carry out of the left is lost.
        {"default 9", btAlphaOrNum, 1, dIncrement, "", flNo, "", "", "", "", 0, "9", "0"},
        {"default Z", btAlphaOrNum, 1, dIncrement, "", flNo, "", "", "", "", 0, "Z", "A"},
        {"A9", btAlphaOrNum, 2, dIncrement, "", flNo, "", "", "", "", 0, "A9", "B0"},
        {"Z9", btAlphaOrNum, 2, dIncrement, "", flNo, "", "", "", "", 0, "Z9", "A0"},
        {"down 100", btNumeric, 3, dDecrement, "", flNo, "", "", "", "", 0, "100", "099"},
        {"down 100 one zero", btNumeric, 3, dDecrement, "", flNo, "", "", "", "", 1, "100", "99"},
        {"down 100 five zeros", btNumeric, 3, dDecrement, "", flNo, "", "", "", "", 5, "100", "99"},
        {"down 000 wraps", btNumeric, 3, dDecrement, "", flNo, "", "", "", "", 0, "000", "999"},
        {"unknown direction counts up", btNumeric, 2, dUnknown, "", flNo, "", "", "", "", 0, "09",
         "10"},
        // Every digit moves by its own step.
        {"steps 1|2", btNumeric, 2, dIncrement, "1|2", flNo, "", "", "", "", 0, "00", "12"},
        {"fixed digit stops the carry", btNumeric, 2, dIncrement, "X|1", flNo, "", "", "", "", 0,
         "59", "50"},
        {"L passes the carry", btNumeric, 3, dIncrement, "0|L|1", flNo, "", "", "", "", 0, "099",
         "190"},
        {"short step list", btNumeric, 3, dIncrement, "5", flNo, "", "", "", "", 0, "007", "012"},
        {"custom 59", btNumeric, 2, dIncrement, "", flCustom, "59", "00", "", "", 0, "59", "00"},
        {"custom 19", btNumeric, 2, dIncrement, "", flCustom, "59", "00", "", "", 0, "19", "20"},
        {"custom placeholders", btNumeric, 2, dIncrement, "", flCustom, "3", "", "", "", 0, "13",
         "20"},
        {"reset after 010", btNumeric, 3, dIncrement, "", flReset, "", "", "010", "001", 0, "010",
         "001"},
        {"reset not yet", btNumeric, 3, dIncrement, "", flReset, "", "", "010", "001", 0, "009",
         "010"},
        {"reset counting down", btNumeric, 3, dDecrement, "", flReset, "", "", "005", "010", 0,
         "005", "010"},
        {"reset padded", btNumeric, 3, dIncrement, "", flReset, "", "", "010", "1", 0, "010",
         "001"},
        {"longer value keeps its right", btNumeric, 2, dIncrement, "", flNo, "", "", "", "", 0,
         "1234", "35"},
        {"foreign character", btNumeric, 2, dIncrement, "", flNo, "", "", "", "", 0, "1X", "11"},
        {"hexadecimal", btHexa, 2, dIncrement, "", flNo, "", "", "", "", 0, "0F", "10"},
        {"hexadecimal wraps", btHexa, 2, dIncrement, "", flNo, "", "", "", "", 0, "FF", "00"},
        {"alphanumeric", btAlphanumeric, 2, dIncrement, "", flNo, "", "", "", "", 0, "9Z", "A0"},
        {"alphabetic", btAlpabetic, 2, dIncrement, "", flNo, "", "", "", "", 0, "AZ", "BA"},
        {"twenty digits, the most", btNumeric, 20, dIncrement, "", flNo, "", "", "", "", 0,
         "99999999999999999999", "00000000000000000000"},
        // A step of any size moves the value by it at once (it overflowed, or turned round the
        // alphabet one turn at a time).
        {"largest step", btNumeric, 3, dIncrement, "2147483647", flNo, "", "", "", "", 0, "007",
         "654"},
        {"largest step down", btNumeric, 3, dDecrement, "2147483647", flNo, "", "", "", "", 0,
         "007", "360"},
        // Counting up, a turn of the alphabet carries up whichever way the digit turned.
        {"negative step", btNumeric, 3, dIncrement, "-2147483648", flNo, "", "", "", "", 0, "007",
         "659"},
    };
    // The large steps can be checked by hand: 7 + 2147483647 = 2147483654, which leaves 654 in
    // three digits, and 7 - 2147483647 = -2147483640, which leaves 360. In the negative row the
    // last digit becomes 9 after 214748365 turns; these carry upwards, so the two digits on the
    // left become 65 and the result is 659.
    for (const TCounterCase& row : rows) {
        TFolioComplex folio = counter(row);
        // The row's name is streamed into the failure text, as the rows share this one line and
        // could not be told apart otherwise.
        EXPECT_EQ(folio.GetNextValue(row.Current), row.Next) << row.Name;
    }
}

// FormatValue first fits the text to NbDigit characters, padding on the left or keeping the right
// end, and then takes off up to NbrZero leading zeros.
TEST(TFolioComplex, FormattingWithoutAStep) {
    TFolioComplex folio;
    folio.Base = baseOfType(btNumeric);
    folio.NbDigit = 3;
    folio.NbrZero = 5;
    EXPECT_EQ(folio.FormatValue("000"), "0"); // never the last character
    EXPECT_EQ(folio.FormatValue("7"), "7");
    folio.NbrZero = 1;
    // "7" is padded to "007" and loses one zero, which leaves "07".
    EXPECT_EQ(folio.FormatValue("7"), "07");
    folio.NbrZero = 0;
    // An empty value is padded like a short one, so it formats as a zero of full width.
    EXPECT_EQ(folio.FormatValue(""), "000");
    EXPECT_EQ(folio.FormatValue("12345"), "345");
}

// No counter has more than 20 digits: a larger count, which only a damaged file can give,
// sizes no value (2000000000 used to build strings of as many characters).
TEST(TFolioComplex, NoValueOfMoreThanTwentyDigits) {
    // 21 is the first count past the limit; the table of steps holds the matching accepted case
    // with 20 digits.
    for (int32_t digits : {21, 2000000000}) {
        SCOPED_TRACE(digits);
        TFolioComplex folio;
        folio.Base = baseOfType(btNumeric);
        folio.NbDigit = digits;
        EXPECT_THROW(folio.GetNextValue("7"), EVantuError);
        // Formatting has to refuse the count by itself, because it can be called without any
        // counting step before it.
        EXPECT_THROW(folio.FormatValue("7"), EVantuError);
    }
}

// Order follows the position in the alphabets, read from left to right across the separator, so
// letters come after digits. IsAfter and IsBefore are both strict: equal values are neither after
// nor before each other.
TEST(TFolioComplex, ComparisonsAndAlphabets) {
    const QString digits = "0123456789|ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    EXPECT_TRUE(TFolioComplex::IsAfter("B", "A", digits));
    EXPECT_TRUE(TFolioComplex::IsAfter("A", "9", digits));
    EXPECT_FALSE(TFolioComplex::IsAfter("010", "010", digits));
    // Without the padding a plain text comparison would put "9" after "11", since it would compare
    // 9 with 1 first.
    EXPECT_TRUE(TFolioComplex::IsAfter("11", "9", digits)); // padded: 11 against 09
    EXPECT_FALSE(TFolioComplex::IsAfter("?", "0", digits)); // an unknown character is the first
    // Without alphabets "0" is the only character: every other one counts as "0".
    EXPECT_FALSE(TFolioComplex::IsAfter("1", "0", ""));
    EXPECT_TRUE(TFolioComplex::IsBefore("004", "005", digits));
    EXPECT_FALSE(TFolioComplex::IsBefore("005", "005", digits));
    EXPECT_EQ(TFolioComplex::FindAlphabetOf('K', digits), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(TFolioComplex::FindAlphabetOf('3', digits), "0123456789");
    // The search minds case: a lower-case letter belongs to neither alphabet, and the answer is
    // then empty.
    EXPECT_EQ(TFolioComplex::FindAlphabetOf('a', digits), "");
    // It is the separators that are counted, so three parts give 2.
    EXPECT_EQ(TFolioComplex::CountChar("a|b|c", '|'), 2);
}

TEST(TFolioComplex, ValidValuesSimpleCountersAndThePrinterText) {
    RecordingMessageService recorder;
    // Messages go to the recorder while this object is in scope, which lets the test read the
    // warning that IsValidValue raises.
    ScopedMessageService scoped(recorder);
    TFolioComplex folio;
    EXPECT_TRUE(folio.IsValidValue(""));
    EXPECT_TRUE(folio.IsValidValue("A9"));
    // The bar separates alphabets inside Base and is no counter character itself, so a value
    // holding one is refused.
    EXPECT_FALSE(folio.IsValidValue("12|3"));
    // Exactly one record also proves that the two accepted values above raised no message. The
    // check is fatal because the next lines index the first record.
    ASSERT_EQ(recorder.records().size(), 1u);
    EXPECT_EQ(recorder.records()[0].text,
              "Invalid character. Is a Counter value. Valid characters are : "
              "'0123456789|ABCDEFGHIJKLMNOPQRSTUVWXYZ'");
    EXPECT_EQ(recorder.records()[0].type, mtWarning);

    EXPECT_TRUE(folio.IsSimple());
    // Each call starts from a fresh default counter and changes one property, so a true result can
    // be put down to that property alone.
    const auto notSimple = [](auto change) {
        TFolioComplex f;
        change(f);
        return !f.IsSimple();
    };
    EXPECT_TRUE(notSimple([](TFolioComplex& f) { f.BaseType = btHexa; }));
    // The numeric type is the contrast case: it differs from the type set above, yet the counter
    // stays simple.
    EXPECT_FALSE(notSimple([](TFolioComplex& f) { f.BaseType = btNumeric; }));
    // A step text is enough to make the counter no longer simple; StepBool is left untouched here.
    EXPECT_TRUE(notSimple([](TFolioComplex& f) { f.Step = "2"; }));
    EXPECT_TRUE(notSimple([](TFolioComplex& f) { f.LimitType = flReset; }));
    EXPECT_TRUE(notSimple([](TFolioComplex& f) { f.ResetTo = "1"; }));
    EXPECT_TRUE(notSimple([](TFolioComplex& f) { f.DownValue = "1"; }));
    EXPECT_TRUE(notSimple([](TFolioComplex& f) { f.CopyCount = 2; }));

    folio.NbrZero = 2;
    folio.NbDigit = 3;
    folio.Sens = dDecrement;
    // The printer-native objects split this text at the bytes F0 F1 F2.
    EXPECT_EQ(toCp1252(folio.PackForPrinter("007")), QByteArray("007\xF0\xF1\xF2"
                                                                "2\xF0\xF1\xF2"
                                                                "3\xF0\xF1\xF2"
                                                                "2"));
    TFolioComplex copy;
    copy.CopyFrom(&folio);
    EXPECT_EQ(copy.PackForPrinter("1"), folio.PackForPrinter("1"));
    // Copying from null leaves the counter as it was, so NbDigit is still the 3 taken over from
    // folio.
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.NbDigit, 3);
}

// ---- The counter decoration ----

namespace {

// Builds a numeric counter of three digits around an entry with the prefix "#", so a start value
// of "8" prints as "#008". The entry belongs to the chain after Decorate and is reached through
// GetBaseField from then on.
TChain<TFolioField> countedEntry(const QString& Start) {
    auto entry = std::make_unique<TFieldInputStandard>();
    entry->Name = "Lot";
    entry->Value = Start;
    entry->Prefix = "#";
    TChain<TFolioField> counted(new TFolioField);
    counted->Decorate(std::move(entry));
    counted->Folio->Base = baseOfType(btNumeric);
    counted->Folio->NbDigit = 3;
    return counted;
}

// Prints the way a run does: the first label passes 1 to GetValue and the later ones 0, and the
// count moves after each label, the last one included. A second call on the same chain therefore
// goes on from where the first stopped.
QStringList printLabels(TField_Gen& Field, int Labels) {
    QStringList printed;
    for (int label = 1; label <= Labels; ++label) {
        QString text;
        Field.GetValue(label == 1 ? 1 : 0, text);
        printed << text;
        Field.IncrementFolio();
    }
    return printed;
}

} // namespace

TEST(TFolioField, EachValueOnCopyCountLabels) {
    auto counted = countedEntry("8");
    // With three copies the value moves on every third IncrementFolio. Seven labels give 008 and
    // 009 three times each and 010 once.
    counted->Folio->CopyCount = 3;
    EXPECT_EQ(printLabels(*counted, 7),
              (QStringList{"#008", "#008", "#008", "#009", "#009", "#009", "#010"}));
    counted->Folio->CopyCount = 0; // acts as 1
    // The count goes on at 010, whose copies were not used up; with one copy per value the next
    // label already shows 011.
    EXPECT_EQ(printLabels(*counted, 2), (QStringList{"#010", "#011"}));
    // The length is the digit count of the counter; the prefix "#" is not part of it.
    EXPECT_EQ(counted->GetMaxLength(), 3);
    EXPECT_TRUE(counted->IsCounter());
    EXPECT_TRUE(counted->IsVaryingPerLabel());
}

TEST(TFolioField, AutomaticCountersContinueFromTheirCurrentValue) {
    auto counted = countedEntry("500");
    counted->FolioMode = mfAutomatic;
    // In automatic mode the kept value wins over the entry's own: the first label shows 041 and
    // not 500.
    counted->CurrentValue = "041";
    EXPECT_EQ(printLabels(*counted, 2), (QStringList{"#041", "#042"}));
    // Two labels were printed but the value stands at 043, the one the next run has to start with.
    EXPECT_EQ(counted->CurrentValue, "043");
    // AdvanceBy moves the count without printing anything, from 043 to 053, and the base field's
    // Value follows it.
    counted->AdvanceBy(10);
    EXPECT_EQ(counted->CurrentValue, "053");
    EXPECT_EQ(counted->GetBaseField()->Value, "053");
}

TEST(TFolioField, PrinterCountedFieldsPrintThePackedText) {
    auto counted = countedEntry("5");
    counted->SetPrinterCounting();
    // When the printer does the counting, the engine sends the same packed text for each label, so
    // the field no longer varies from the engine's side.
    EXPECT_FALSE(counted->IsVaryingPerLabel());
    QString text;
    counted->GetValue(1, text);
    // The packed text holds the bare counter value: the prefix "#" is absent here and comes back
    // only with engine counting below.
    EXPECT_EQ(text, "005" + PrinterCounterSeparator + "0" + PrinterCounterSeparator + "3" +
                        PrinterCounterSeparator + "1");
    counted->SetEngineCounting();
    counted->GetValue(1, text);
    EXPECT_EQ(text, "#005");
    EXPECT_TRUE(counted->IsSimpleCounter());
    // The argument is the number of digits available, and three is the exact fit for a counter of
    // three digits.
    EXPECT_TRUE(counted->FitsPrinterDigits(3));
    EXPECT_FALSE(counted->FitsPrinterDigits(2));
}

TEST(TFolioField, ManualCounterOnARecordReadsTheFirstRecordAfresh) {
    TFakeRequest request;
    request.Tablestore = new TFakeTablestore;
    request.Tablestore->Record["No"] = 41;
    TChain<TFolioField> counted(new TFolioField);
    counted->Decorate(std::make_unique<TFieldRecord>(nullptr, &request, rPublic, "No",
                                                     QStringList{"FieldName=No"}));
    counted->Folio->Base = baseOfType(btNumeric);
    counted->Folio->NbDigit = 4;
    // The record supplies 41 for the first label only. The second label is counted from it, as the
    // record does not change during the run.
    EXPECT_EQ(printLabels(*counted, 2), (QStringList{"0041", "0042"}));
    // The next run must take the changed record and print 0100; going on with the old count would
    // give 0043.
    request.Tablestore->Record["No"] = 100;
    EXPECT_EQ(printLabels(*counted, 1), (QStringList{"0100"}));
    EXPECT_EQ(counted->CheckValue("12"), true);
}

TEST(TFolioField, ChainsOfDecorations) {
    auto base = std::make_unique<TFieldDate>();
    base->Name = "Made";
    base->Prompt = "When?";
    base->Range = rPrivate;
    base->Value = "x";
    // The plain pointers date and counter are taken before ownership moves into the chain; the
    // unique_ptr is empty afterwards.
    TField_Gen* date = base.get();
    auto counted = std::make_unique<TFolioField>();
    // Both values are filled beforehand to show that Decorate clears the decorator's own Value and
    // does not take over the "x" of the wrapped field.
    counted->Value = "old";
    counted->Decorate(std::move(base));
    EXPECT_EQ(counted->Name, "Made"); // the decorator carries the field's properties
    EXPECT_EQ(counted->Prompt, "When?");
    EXPECT_EQ(counted->Range, rPrivate);
    EXPECT_TRUE(counted->Value.isEmpty());
    TFolioField* counter = counted.get();
    TChain<TInterpretationField> head(new TInterpretationField);
    head->Decorate(std::move(counted));

    // Kinds add up from the inside out: the bare date has none, and each decorator adds its own to
    // those of the field it wraps. GetKind, in contrast, is answered by the innermost field.
    EXPECT_EQ(date->GetKinds(), TCtxtTypes());
    EXPECT_EQ(counter->GetKinds(), TCtxtTypes().set(ctFolio));
    EXPECT_EQ(head->GetKinds(), TCtxtTypes().set(ctFolio).set(ctInterpretation));
    EXPECT_EQ(head->GetKind(), ctDate);
    EXPECT_TRUE(head->HasDecorator(dkCounter));
    EXPECT_TRUE(head->HasDecorator(dkInterpretation));
    EXPECT_FALSE(counter->HasDecorator(dkInterpretation));
    EXPECT_EQ(head->GetDecorator(dkCounter), counter);
    EXPECT_EQ(head->GetDecorator(dkInterpretation), head.get());
    EXPECT_EQ(head->GetBaseField(), date);
    EXPECT_EQ(head->GetValueType(), vtText);
    EXPECT_EQ(head->GetMaxLength(), 0);
    EXPECT_TRUE(head->HasAffixOrInterpretation());
    EXPECT_FALSE(date->HasAffixOrInterpretation());

    // Taking the counter out of the middle: the head stays, the date is wrapped directly.
    EXPECT_EQ(head->RemoveDecorator(dkCounter), head.get());
    EXPECT_EQ(head->GetDecorateField(), date);
    EXPECT_FALSE(head->HasDecorator(dkCounter));
    EXPECT_EQ(head->RemoveDecorator(dkCounter), head.get()); // none left: unchanged

    // Taking away the head's own decoration hands over what it wrapped.
    TChain<TField_Gen> rest(head->RemoveDecorator(dkInterpretation));
    EXPECT_EQ(rest.get(), date);
    EXPECT_EQ(head->GetDecorateField(), nullptr);
    // A decorator that wraps nothing is its own base field and has no kind to pass on.
    EXPECT_EQ(head->GetBaseField(), head.get());
    EXPECT_EQ(head->GetKind(), ctUnknown);
}

TEST(TFolioField, CopyOfAChainBuildsANewChainOfTheSameKinds) {
    auto base = std::make_unique<TFieldInputStandard>();
    base->Name = "Lot";
    base->DefaultValue = "1";
    base->MaxCaract = 4;
    auto counted = std::make_unique<TFolioField>();
    counted->Decorate(std::move(base));
    counted->FolioMode = mfAutomatic;
    counted->CurrentValue = "77";
    counted->Folio->NbDigit = 6;
    TChain<TInterpretationField> source(new TInterpretationField);
    source->Decorate(std::move(counted));
    source->ValueInterpretation = tiFile;
    source->FileName = true;

    // The target starts as a lone head. Assign has to create the counter and the entry below it,
    // as there are no objects to copy into.
    TChain<TInterpretationField> copy(new TInterpretationField);
    copy->Assign(*source);
    EXPECT_EQ(copy->ValueInterpretation, tiFile);
    EXPECT_TRUE(copy->FileName);
    EXPECT_EQ(copy->DefaultValue, "1");
    // The cast checks the real type of the new link; a copy made as a plain field would fail here
    // even with equal properties.
    auto* copiedCounter = dynamic_cast<TFolioField*>(copy->GetDecorateField());
    ASSERT_NE(copiedCounter, nullptr);
    EXPECT_EQ(copiedCounter->FolioMode, mfAutomatic);
    EXPECT_EQ(copiedCounter->CurrentValue, "77");
    EXPECT_EQ(copiedCounter->Folio->NbDigit, 6);
    auto* copiedBase = dynamic_cast<TFieldInputStandard*>(copy->GetBaseField());
    ASSERT_NE(copiedBase, nullptr);
    // The base must be a separate object, otherwise a change to the copy would reach the source as
    // well.
    EXPECT_NE(copiedBase, source->GetBaseField());
    EXPECT_EQ(copiedBase->MaxCaract, 4);
    EXPECT_EQ(copiedBase->DefaultValue, "1");
}

// ---- The interpretation decoration ----

TEST(TInterpretationField, FileNamesAreMarked) {
    auto base = std::make_unique<TFieldInputStandard>();
    base->Name = "Picture";
    base->Value = "C:\\a.bmp";
    TChain<TInterpretationField> picture(new TInterpretationField);
    picture->Decorate(std::move(base));
    // The text is filled beforehand so that an empty result proves GetValue cleared it and did not
    // merely leave it alone.
    QString text = "x";
    picture->GetValue(1, text);
    EXPECT_TRUE(text.isEmpty()); // tiUnknown
    picture->ValueInterpretation = tiFile;
    picture->GetValue(1, text);
    EXPECT_TRUE(text.isEmpty()); // not marked as a file name
    picture->FileName = true;
    picture->GetValue(1, text);
    EXPECT_EQ(text, "@C:\\a.bmp");
    // With no value there must be no lone "@", which would look like a file name without a name.
    picture->GetBaseField()->Value.clear();
    picture->GetValue(1, text);
    EXPECT_TRUE(text.isEmpty());
}

TEST(TInterpretationField, MissingPictureFilesAreFindings) {
    vantu::testing::TempHome home;
    vantu::testing::writeFile(home.filePath("Logo.bmp"), "BM");
    auto base = std::make_unique<TFieldInputStandard>();
    base->Name = "Picture";
    // The check looks for prefix, default value and suffix joined together, here "logo.BMP" in the
    // home folder, which has to match the file "Logo.bmp".
    base->DefaultValue = "logo";
    base->Prefix = home.path() + "/";
    base->Suffix = ".BMP"; // names are found without regard to case
    TChain<TInterpretationField> picture(new TInterpretationField);
    picture->Decorate(std::move(base));
    picture->ValueInterpretation = tiFile;
    QStringList errors, details;
    picture->CollectErrors(errors, details);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();

    picture->GetBaseField()->DefaultValue = "missing";
    // The list is still empty from the first call, so the comparison covers this call alone. The
    // finding holds the full name that was looked for, then the name of the field. FileName was
    // not set: the file interpretation is enough for the check.
    picture->CollectErrors(errors, details);
    EXPECT_EQ(errors, QStringList{"FileName=" + home.path() + "/missing.BMP;Picture"});
    EXPECT_TRUE(details.isEmpty());
}
