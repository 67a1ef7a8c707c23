// The combination rules of the variables page, on rows built as the page shows them.
#include "importsetup/IMSIntegrity.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vantu::importsetup;

namespace {

// Builds the rows of the variables page by hand and compares the report of CheckIntegrity with the
// expected lines. newJob gives the untouched page, passing fills the three values that satisfy the
// check, and the tests change a fresh copy of that. finding makes the four lines of one finding,
// headed by this line of 80 underscores, and an expected report is such findings joined in the
// order the check reports them. Reports are compared whole, so a finding too many, missing or out
// of order fails.
const QString Rule(80, u'_');

// Used and Text are independent: a row may hold text while unticked, or be ticked while empty, and
// the rules tell the two apart.
TCheckRow row(const char* Caption, bool Used = false, const char* Text = "") {
    return {QString::fromLatin1(Caption), Used, QString::fromLatin1(Text)};
}

// A job fresh from the constructor, as the page shows it.
TVariableRows newJob() {
    TVariableRows r;
    r.Document.Caption = "Document";
    r.Document.Mode = "Fixed";
    r.Document.HasDirectory = true;
    r.Document.Directory = row("Directory");
    r.Document.Name = row("Name");
    r.Document.UseIfBlank = row("Use If Blank Field");
    // Written without a space here but as "Data Field" for the printer and the quantity. Captions
    // reappear in the report, so the expected paths differ in the same way.
    r.Document.DataField = row("DataField");
    r.Document.RefCodes = row("Reference Code List");
    r.Printer.Caption = "Printer";
    r.Printer.Mode = "Fixed";
    r.Printer.Name = row("Name");
    r.Printer.UseIfBlank = row("Use If Blank Field");
    r.Printer.DataField = row("Data Field");
    r.Printer.RefCodes = row("Reference Code List");
    r.Quantity.Caption = "Quantity";
    r.Quantity.Mode = "Fixed";
    // Filled but not ticked. The value 1 does not count until the row is used, so a new job still
    // gets "The field must be used" for it.
    r.Quantity.Value = row("Value", false, "1");
    r.Quantity.DataField = row("Data Field");
    r.FieldsCaption = "Variable Field";
    return r;
}

// A job that passes every rule: fixed document, printer and quantity, each filled.
TVariableRows passing() {
    TVariableRows r = newJob();
    r.Document.Name = row("Name", true, "/labels/A.dct");
    r.Printer.Name = row("Name", true, "Office");
    r.Quantity.Value = row("Value", true, "1");
    return r;
}

// The text is matched to the letter, including the blank that callers leave after the mode, as in
// "(Fixed) ".
QStringList finding(const QString& Element, const QString& Combined, const QString& State) {
    return {Rule, "Analysis in progess for element : " + Element, "Combined element : " + Combined,
            "state : " + State};
}

// In fixed mode the unticked data fields, blank-field rows and code lists bring no finding; just
// the two names and the quantity value do.
TEST(Integrity, ANewJobFailsTheFixedNamesAndTheQuantityOnly) {
    QStringList report;
    EXPECT_FALSE(CheckIntegrity(newJob(), report));
    QStringList expected;
    expected << finding("Document\\Document (Fixed) ", "Document\\Name",
                        "Document\\Name = The field must be used")
             << finding("Printer\\Printer (Fixed) ", "Printer\\Name",
                        "Printer\\Name = The field must be used")
             << finding("Quantity\\Quantity (Fixed) ", "Quantity\\Value",
                        "Quantity\\Value = The field must be used");
    EXPECT_EQ(expected, report);

    // Emptied so that the check below speaks for the second call alone.
    report.clear();
    EXPECT_TRUE(CheckIntegrity(passing(), report));
    EXPECT_TRUE(report.isEmpty());
}

// A variable document with a filled data field, its table of codes unused but one code row
// ticked and filled: rule 10 alone.
TEST(Integrity, ATickedCodeOfAnUnusedTableIsTheOnlyFinding) {
    TVariableRows r = passing();
    r.Document.Mode = "Variable";
    // Unticked because a variable document wants Name and Use If Blank Field both used or both
    // unused. Leaving the name of the passing job ticked would add a second finding.
    r.Document.Name = row("Name");
    // A variable document must use its data field, and a used field must be filled; this satisfies
    // both.
    r.Document.DataField = row("DataField", true, "Code");
    // A1 is ticked while the code list is not, which gives "Both or none". Its text is filled, so
    // no other finding joins it, and the unticked B2 brings none.
    r.Document.Codes = {row("A1", true, "/labels/A.dct"), row("B2")};
    QStringList report;
    EXPECT_FALSE(CheckIntegrity(r, report));
    EXPECT_EQ(finding("Document\\A1", "Document\\Reference Code List", "Both or none"), report);
}

// rule labels the case in failure messages and takes no part in the check.
struct Case {
    const char* rule;
    std::function<void(TVariableRows&)> change;
    QStringList expected;
};

// One rule broken at a time on a passing job: its four lines, and nothing else.
TEST(Integrity, EachRuleOnItsOwn) {
    // Some findings put the path before this text and others give it alone: an empty document name
    // reports "Document\Name = The field must be filled", an empty printer name just the sentence.
    const QString mustFill = "The field must be filled";
    const QString both = "Both or none";
    // Where one change breaks two rules, both findings are listed in report order, which need not
    // follow the rule numbers: "8 and 2" expects the finding of rule 2 first. The printer case
    // with "variable" in lower case shows that the mode is recognised regardless of that, while
    // the report repeats it as written.
    const std::vector<Case> cases = {
        {"2", [](auto& r) { r.Document.DataField = row("DataField", true, "Code"); },
         finding("Document\\Document (Fixed) ", "Document\\DataField",
                 "Document\\DataField = The field must be unused")},
        {"3 and 4", [](auto& r) { r.Document.Mode = "Variable"; },
         finding("Document\\Document (Variable) ", "Document\\Name And Use If Blank Field",
                 "Document\\Name = Both or none") +
             finding("Document\\Document (Variable) ", "Document\\DataField",
                     "Document\\DataField = The field must be used")},
        {"5", [](auto& r) { r.Document.Directory = row("Directory", true); },
         finding("Document\\Directory", "<None>", "Document\\Directory = " + mustFill)},
        {"6", [](auto& r) { r.Document.Name.Text.clear(); },
         finding("Document\\Name", "<None>", "Document\\Name = " + mustFill)},
        {"7 beside 1",
         [](auto& r) {
             // Unticking the name breaks the fixed document's need for it, and ticking the blank
             // field without a name breaks their pairing, hence two findings.
             r.Document.Name.Used = false;
             r.Document.UseIfBlank.Used = true;
         },
         finding("Document\\Document (Fixed) ", "Document\\Name",
                 "Document\\Name = The field must be used") +
             finding("Document\\Use If Blank Field", "Document\\Name", "Document\\Name = " + both)},
        {"9 and 11",
         [](auto& r) {
             // The list is used without a data field, which is the first finding. Being used, it
             // also spares A1 the pairing finding that the printer's code X gets below.
             r.Document.RefCodes.Used = true;
             r.Document.Codes = {row("A1", true)};
         },
         finding("Document\\Reference Code List", "Document\\DataField", both) +
             finding("Document\\A1", "<None>", mustFill)},
        {"8 and 2", [](auto& r) { r.Document.DataField.Used = true; },
         finding("Document\\Document (Fixed) ", "Document\\DataField",
                 "Document\\DataField = The field must be unused") +
             finding("Document\\DataField", "<None>", mustFill)},
        {"14 and 15", [](auto& r) { r.Printer.Mode = "variable"; },
         finding("Printer\\Printer (variable) ", "Printer\\Name And Use If Blank Field",
                 "Printer\\Name = Both or none") +
             finding("Printer\\Printer (variable) ", "Printer\\Data Field",
                     "Printer\\Data Field = The field must be used")},
        {"16", [](auto& r) { r.Printer.Name.Text.clear(); },
         finding("Printer\\Name", "<None>", mustFill)},
        {"18 and 13", [](auto& r) { r.Printer.DataField.Used = true; },
         finding("Printer\\Printer (Fixed) ", "Printer\\Data Field",
                 "Printer\\Data Field = The field must be unused") +
             finding("Printer\\Data Field", "<None>", mustFill)},
        {"20 and 21", [](auto& r) { r.Printer.Codes = {row("X", true)}; },
         finding("Printer\\X", "Printer\\Reference Code List", both) +
             finding("Printer\\X", "<None>", mustFill)},
        {"23", [](auto& r) { r.Quantity.DataField = row("Data Field", true, "Qty"); },
         finding("Quantity\\Quantity (Fixed) ", "Quantity\\Data Field",
                 "Quantity\\Data Field = The field must be unused")},
        {"24 and 25", [](auto& r) { r.Quantity.Mode = "Variable"; },
         finding("Quantity\\Quantity (Variable) ", "Quantity\\Value",
                 "Quantity\\Value = The field must be unused") +
             finding("Quantity\\Quantity (Variable) ", "Quantity\\Data Field",
                     "Quantity\\Data Field = The field must be used")},
        {"26", [](auto& r) { r.Quantity.Value.Text.clear(); },
         finding("Quantity\\Value", "<None>", mustFill)},
        {"28",
         [](auto& r) {
             // Field1 is used and filled, Field2 used and empty, Field3 unused: just Field2 is
             // reported, under the caption from FieldsCaption.
             r.Fields = {row("Field1", true, "Article"), row("Field2", true), row("Field3")};
         },
         finding("Variable Field\\Field2", "<None>", mustFill)},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so no change carries over to the next.
        TVariableRows r = passing();
        c.change(r);
        QStringList report;
        // EXPECT lets the remaining cases run after a failure.
        EXPECT_FALSE(CheckIntegrity(r, report)) << c.rule;
        EXPECT_EQ(c.expected, report) << "rule " << c.rule;
    }
}

} // namespace
