// The GS1-128 wizard's composition: element strings built by the entry panels, the composed
// text and data, checked by zint's GS1 parser.
#include "vantu/dialogs/gWizEAN128Entry.h"
#include "vantu/dialogs/gWizEAN128Model.h"

#include "ZintAccepts.h"
#include "platform/testing/Peer.h"

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::dialogs;
using vantu::dialogs::testing::zintAcceptsGS1;

namespace {

// ElementText already includes the AI in parentheses; AI repeats it on its own for the
// composition's rules and lookups.
TCodePart entry(const QString& AI, const QString& ElementText, bool Variable = false) {
    TCodePart p;
    p.AI = AI;
    p.ElementText = ElementText;
    p.IsVariable = Variable;
    return p;
}

TEST(EAN128EntryTest, PanelsBuildElementStrings) {
    struct Case {
        // The builders run while the table is being filled, so the loop only compares finished
        // strings.
        QString Built;
        const char* Expected;
        // Handed on to zintAcceptsGS1. It is set for the digit-count element and for the (7003)
        // time given without minutes.
        bool NoCheck;
    };
    // For AI 01, 12345 is filled to 13 digits and its check digit 7 makes 14. In measures the
    // decimal count replaces the n: 310n with 3 gives 3103 and 1250 is filled to 001250, while
    // 391n puts currency 978 before an amount that is left unfilled. For 703x the x becomes 4.
    const Case cases[] = {
        // plain fixed AI: zeros, then the value and its check digit fill MaxLength
        {BuildPlainElement("01", 14, true, "12345", true), "(01)00000000123457", false},
        {BuildPlainElement("10", 20, false, "ABC", false), "(10)ABC", false},
        // digit count: 2 digits → 5 characters
        {BuildDigitCountElement("23n", 2, true, "7"), "(232)00007", true},
        {BuildDateElement("11", 9, 2, 28), "(11)090228", false},
        {BuildDateTimeElement("7003", 24, 12, 31, 23, 59, 1, true, false), "(7003)2412312359",
         false},
        {BuildDateTimeElement("7003", 24, 12, 31, 23, 59, 1, false, true), "(7003)24123123", true},
        {BuildMeasureElement("310n", 3, "", 6, true, "1250"), "(3103)001250", false},
        {BuildMeasureElement("391n", 2, "978", 18, false, "1250"), "(3912)9781250", false},
        {BuildCountryElement("422", "250", 0, 3, true, ""), "(422)250", false},
        {BuildCountryElement("703x", "250", 4, 30, false, "AB1"), "(7034)250AB1", false},
        {BuildCountriesElement("423", {"250", "276"}), "(423)250276", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Built, QString::fromLatin1(c.Expected));
        REQUIRE_PEER("zint");
        EXPECT_TRUE(zintAcceptsGS1(c.Built, c.NoCheck)) << c.Expected;
    }
    // the peer does refuse: a wrong check digit, a short GTIN
    EXPECT_FALSE(zintAcceptsGS1("(01)00000000123458"));
    EXPECT_FALSE(zintAcceptsGS1("(01)0000000012345"));
}

TEST(EAN128EntryTest, CheckDigitAndMeasureExample) {
    // Weights 3 and 1 alternate from the right, so the length of the key does not matter: 100 sums
    // to 3 and gives 7.
    EXPECT_EQ(EanCheckDigit("0000000012345"), 7);
    EXPECT_EQ(EanCheckDigit("629104150021"), 3); // EAN-13 6291041500213
    EXPECT_EQ(EanCheckDigit("100"), 7);
    // The value is filled with zeros until a digit stands before the comma: 5 with two decimals
    // reads 0,05. With no decimals there is no comma.
    EXPECT_EQ(MeasureExample("5", 2), "Ex : 0,05");
    EXPECT_EQ(MeasureExample("12", 2), "Ex : 0,12");
    EXPECT_EQ(MeasureExample("1250", 2), "Ex : 12,50");
    EXPECT_EQ(MeasureExample("1250", 0), "Ex : 1250");
}

TEST(EAN128EntryTest, VariableFragmentsNeedIdentifiers) {
    // The fragment is a list of formula arguments: the AI as a quoted literal, then the field. The
    // check digit cannot be computed here, as the value is known only when the formula runs, so
    // modulo10EAN is written into it.
    EXPECT_EQ(BuildVariableElement("310n", 2, "Weight", 1, true),
              "'(3102)',Text(Weight),modulo10EAN(Text(Weight))");
    EXPECT_EQ(BuildVariableElement("10", 0, "Lot", 0, false), "'(10)',Lot");
    // A name that is no identifier would change what the formula does.
    for (const char* bad : {"", "1st", "a b", "x')+('", "Lot,Other"})
        EXPECT_TRUE(BuildVariableElement("10", 0, bad, 0, false).isEmpty()) << bad;
}

TEST(EAN128CompositionTest, ComposesTextAndData) {
    struct Case {
        std::vector<TCodePart> Entries;
        const char* Text;
        const char* Data;
    };
    const Case cases[] = {
        {{entry("01", "(01)00000000123457")}, "(01)00000000123457", "^F10100000000123457"},
        // trade unit: variable-length batch, then a date
        {{entry("01", "(01)00000000123457"), entry("10", "(10)ABC"), entry("11", "(11)090228")},
         "(01)00000000123457(10)ABC(11)090228",
         "^F10100000000123457"
         "10ABC^F111090228"},
        // two variable-length elements: one FNC1 between them, none at the end
        {{entry("01", "(01)00000000123457"), entry("10", "(10)ABC"), entry("21", "(21)7")},
         "(01)00000000123457(10)ABC(21)7",
         "^F10100000000123457"
         "10ABC^F1217"},
    };
    for (const Case& c : cases) {
        TEAN128Composition comp;
        for (const TCodePart& e : c.Entries)
            comp.Append(e);
        QString message;
        EXPECT_TRUE(comp.CheckComposition(message)) << message.toStdString();
        EXPECT_EQ(comp.ComposeText(), QString::fromLatin1(c.Text));
        // ComposeData writes the leading ^F1 itself, unlike the data of the guided pages.
        EXPECT_EQ(comp.ComposeData(), QString::fromLatin1(c.Data));
        const TEAN128Result r = MakeEAN128Result(comp, 27, comp.ComposeText(), comp.ComposeData());
        EXPECT_EQ(r.Symbology, 27);
        EXPECT_TRUE(r.BCText.startsWith("^F1"));
        // The last case ends with the variable-length 21, yet no FNC1 follows: here it only
        // separates elements.
        EXPECT_FALSE(r.BCText.endsWith("^F1"));
        // Without a variable entry the result is plain data, not a formula.
        EXPECT_TRUE(r.Formula.isEmpty());
        REQUIRE_PEER("zint");
        EXPECT_TRUE(zintAcceptsGS1(comp.ComposeText())) << c.Text;
    }
}

TEST(EAN128CompositionTest, RefusesMissingCompanionAndUnparsableText) {
    TEAN128Composition comp;
    comp.Append(entry("02", "(02)00000000123457"));
    QString message;
    EXPECT_FALSE(comp.CheckComposition(message)); // 02 needs 37
    EXPECT_FALSE(message.isEmpty());
    comp.Append(entry("37", "(37)12"));
    EXPECT_TRUE(comp.CheckComposition(message));

    TEAN128Composition broken;
    // Three digits are too few for a GTIN, so the text cannot be split into elements; the check
    // fails and no data are composed.
    broken.Append(entry("01", "(01)123"));
    EXPECT_FALSE(broken.CheckComposition(message));
    EXPECT_TRUE(broken.ComposeData().isEmpty());
}

TEST(EAN128CompositionTest, EditsKeepOneEntryAndUpdateInPlace) {
    TEAN128Composition comp;
    comp.Append(entry("10", "(10)A"));
    EXPECT_FALSE(comp.Delete(0)); // the last entry stays
    comp.Append(entry("21", "(21)B"));
    // Update finds the entry by its AI and replaces it where it stands, so the order is kept.
    EXPECT_TRUE(comp.Update(entry("10", "(10)Z")));
    EXPECT_EQ(comp.Count(), 2);
    EXPECT_EQ(comp.ComposeText(), "(10)Z(21)B");
    // No entry has AI 17, and Update does not add one: the text below, after the delete, is (21)B
    // alone.
    EXPECT_FALSE(comp.Update(entry("17", "(17)240101")));
    EXPECT_TRUE(comp.Delete(0));
    EXPECT_EQ(comp.ComposeText(), "(21)B");
    QString message;
    // AI 10 left with the entry just deleted, so it can be added again; 21 is still there and
    // blocks 22.
    EXPECT_TRUE(comp.CanAddAI("10", message));
    EXPECT_FALSE(comp.CanAddAI("22", message)); // 22 excludes 21
    EXPECT_FALSE(message.isEmpty());
    comp.Append(entry("01", "(01)00000000123457"));
    EXPECT_FALSE(comp.CanAddAI("01", message)); // a GTIN cannot repeat
}

TEST(EAN128CompositionTest, TrailingFNC1AndGuidedResults) {
    EXPECT_EQ(DropTrailingFNC1("^F110ABC^F1"), "^F110ABC");
    // A caret alone is ordinary data; the ending has to be exactly ^F1 to be dropped.
    EXPECT_EQ(DropTrailingFNC1("^F110A^BC"), "^F110A^BC"); // only an FNC1 goes
    EXPECT_EQ(DropTrailingFNC1("^F110ABC"), "^F110ABC");

    const TEAN128Composition none;
    // With an empty composition the text and data arguments are used, and symbology 27 puts ^F1 in
    // front.
    TEAN128Result r = MakeEAN128Result(none, 27, "(10)ABC", "10ABC^F1");
    EXPECT_EQ(r.BCText, "^F110ABC^F1"); // guided data keep their final FNC1
    r = MakeEAN128Result(none, 0, "629104150021", "629104150021");
    EXPECT_EQ(r.Symbology, 0);
    EXPECT_EQ(r.BCText, "629104150021"); // EAN-13 carries no FNC1
    // Empty data give an empty result, not a barcode holding just the leading ^F1.
    EXPECT_TRUE(MakeEAN128Result(none, 27, "", "").IsEmpty());
}

TEST(EAN128CompositionTest, VariableCompositionWritesAConcatFormula) {
    TEAN128Composition comp;
    comp.Append(entry("01", "(01)00000000123457"));
    // One variable entry turns the whole composition into a formula. Its own text is already a
    // fragment and goes in unchanged, while the fixed entries around it are quoted.
    comp.Append(entry("10", "'(10)',Lot", true));
    comp.Append(entry("240", "(240)O'Neil\r\nX"));
    // Fixed texts become quoted literals: the quote doubled, the line break left out. The
    // evaluator's tests compute this formula.
    EXPECT_EQ(comp.ComposeText(), "'(01)00000000123457','(10)',Lot,'(240)O''NeilX'");
    QString message;
    EXPECT_TRUE(comp.CheckComposition(message));
    const TEAN128Result r = MakeEAN128Result(comp, 27, comp.ComposeText(), comp.ComposeData());
    EXPECT_EQ(r.Formula, "Concat(" + comp.ComposeText() + ")");
    // BCText holds the bare argument list, without the Concat around it and without a leading ^F1.
    EXPECT_EQ(r.BCText, comp.ComposeText());
}

TEST(EAN128HistoryTest, StopsAtSeventyAndFallsBackToWelcome) {
    TPageHistory h;
    // An empty history gives 0 rather than failing.
    EXPECT_EQ(h.Pop(), 0);
    for (int32_t i = 1; i <= 75; ++i)
        h.Push(i);
    // Pushes beyond 70 are dropped and the oldest pages stay, so 71 to 75 are lost and 70 is on
    // top.
    EXPECT_EQ(h.Count(), 70);
    EXPECT_EQ(h.Top(), 70);
    // Pop removes the top and returns the page below it, the one to go back to.
    EXPECT_EQ(h.Pop(), 69);
}

TEST(EAN128NamesTest, SymbologyNames) {
    EXPECT_EQ(SymbologyName(0), "EAN13");
    EXPECT_EQ(SymbologyName(17), "Interleaved 2 of 5");
    // Both 17 and 28 concern ITF, but the guided ITF-14 choice yields 17.
    EXPECT_EQ(SymbologyName(27), "EAN 128");
    EXPECT_EQ(SymbologyName(28), "ITF-14");
    // Numbers outside the table give an empty name, on either side of it.
    EXPECT_TRUE(SymbologyName(29).isEmpty());
    EXPECT_TRUE(SymbologyName(-1).isEmpty());
}

} // namespace
