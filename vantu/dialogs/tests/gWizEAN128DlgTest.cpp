// The GS1-128 wizard dialog driven offscreen page by page: the free mode's entry panels, the
// summary and its edits, the guided pages with Back, the barcode object it hands over, and the
// composed texts read by zint's GS1 parser.
#include "EAN128WizardDriver.h"
#include "ZintAccepts.h"

#include "platform/testing/FormFit.h"
#include "platform/testing/Peer.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/RecordingMessageService.h"
#include "vantu/document/gBarCodeData.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>

#include <functional>

using namespace vantu;
using namespace vantu::dialogs;
using namespace vantu::dialogs::testing;

namespace {

// Pictures are saved only when the environment variable names a folder; otherwise this does
// nothing.
void grab(QWidget& W, const QString& Name) {
    if (const char* dir = std::getenv("VANTU_GRAB_DIR"))
        W.grab().save(QString(dir) + "/" + Name + ".png");
}

// The text goes in through key presses, so the field's validator and its length limit act as they
// do for a user; setText would pass the validator by.
void retype(QLineEdit* Edit, const QString& Text) {
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Delete);
    QTest::keyClicks(Edit, Text);
}

// Variables "Lot" (text) and "Weight" (integer); the formula the wizard stores is kept.
struct Hooks {
    QString Formula;
    // The formula hook keeps a pointer to this object, so the object has to be alive whenever the
    // wizard stores a formula. The name the hook returns is what the barcode later refers to.
    TEAN128DataHooks make() {
        TEAN128DataHooks h;
        h.Variables.Names = [] { return QStringList{"Lot", "Weight"}; };
        h.Variables.ValueType = [](const QString& Name) { return Name == "Weight" ? 2 : 4; };
        h.CreateFormula = [this](const QString& F) {
            Formula = F;
            return QStringLiteral("EAN128Formula1");
        };
        return h;
    }
};

TEST(WizardEAN128DlgTest, FreeModePanelsComposeWhatZintAccepts) {
    // One row per kind of entry: Fill works the controls of the panel that belongs to the AI, and
    // Element is the text they must compose.
    struct Case {
        const char* AI;
        std::function<void(TWizardEAN128Dlg&)> Fill;
        const char* Element;
        bool NoCheck;
        // The AI needs a GTIN beside it: a first entry (01)00000000123457.
        bool WithGTIN = false;
    };
    const Case cases[] = {
        {"01",
         [](TWizardEAN128Dlg& d) {
             // the check digit first: the value then leaves it its place
             tick(onPage<QCheckBox>(d, "chkCheckDigit"));
             // 12345 is filled with zeros to 13 digits and then gets its check digit. Weighted 3
             // and 1 in turn from the right, the sum is 15 + 4 + 9 + 2 + 3 = 33, and 7 brings it
             // to 40.
             retype(onPage<QLineEdit>(d, "edData"), "12345");
         },
         "(01)00000000123457", false},
        {"23n",
         [](TWizardEAN128Dlg& d) {
             onPage<QSpinBox>(d, "spDigits")->setValue(2);
             QLineEdit* digits = onPage<QLineEdit>(d, "edDigits");
             EXPECT_EQ(digits->maxLength(), 5);
             // The digit 2 completes the AI to 232 and limits the field to 5 characters, so only
             // "00007" of the seven typed arrives.
             retype(digits, "0000700");
         },
         "(232)00007", true, true},
        {"11",
         [](TWizardEAN128Dlg& d) {
             // 2024 is a leap year, so 29 February is a valid date, written as 240229.
             onPage<QSpinBox>(d, "spYear")->setValue(24);
             onPage<QSpinBox>(d, "spMounth")->setValue(2);
             onPage<QSpinBox>(d, "spDay")->setValue(29);
         },
         "(11)240229", false, true},
        {"310n",
         [](TWizardEAN128Dlg& d) {
             // The number of decimals becomes the last digit of the AI, 3103, and the value is
             // filled to six digits, 001250. The example beside the field shows the same number
             // with its comma, 1,250.
             onPage<QSpinBox>(d, "spComma")->setValue(3);
             retype(onPage<QLineEdit>(d, "edMeasure"), "1250");
             EXPECT_EQ(onPage<QLabel>(d, "lblExemple")->text(), "Ex : 1,250");
         },
         "(3103)001250", false, true},
        {"422",
         [](TWizardEAN128Dlg& d) {
             auto* countries = onPage<QComboBox>(d, "cbCountry");
             // The country is picked by name but stored by its three-digit ISO number, 250.
             countries->setCurrentIndex(countries->findText("France"));
         },
         "(422)250", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.AI);
        RecordingMessageService recorder;
        ScopedMessageService scoped(recorder);
        // The hooks are empty, so the wizard knows no variables and can create no formula.
        TWizardEAN128Dlg d(TEAN128DataHooks{});
        d.show();
        toFreeMode(d);
        ASSERT_EQ(d.PageName(), "TPAllAI");
        QString text = c.Element;
        if (c.WithGTIN) {
            pickAI(d, "01");
            next(d);
            retype(onPage<QLineEdit>(d, "edData"), "00000000123457");
            next(d);
            // Add leads from the summary back to the list of AIs, so the AI under test becomes the
            // second entry, behind the GTIN.
            QTest::mouseClick(control<QPushButton>(d, "btnAdd"), Qt::LeftButton);
            text.prepend("(01)00000000123457");
        }
        pickAI(d, c.AI);
        next(d);
        ASSERT_EQ(d.PageName(), "TPAIParam");
        EXPECT_TRUE(
            control<QLabel>(d, "lblAI")->text().startsWith(QStringLiteral("(%1) ").arg(c.AI)));
        // no variables in the catalogue: fixed data only
        EXPECT_FALSE(control<QRadioButton>(d, "rbVar")->isEnabled());
        c.Fill(d);
        // The first line of the preview must already hold the element before Next is clicked.
        EXPECT_EQ(control<QPlainTextEdit>(d, "memExemplep2")->toPlainText().section('\n', 0, 0),
                  c.Element);
        grab(d, QStringLiteral("ean128-param-%1").arg(c.AI));
        next(d);
        ASSERT_EQ(d.PageName(), "TPAIResume") << recorder.texts().join(", ").toStdString();
        EXPECT_EQ(control<QPlainTextEdit>(d, "memData")->toPlainText(), text);
        next(d);
        ASSERT_EQ(d.PageName(), "TPFieldFinish");
        const QStringList memo = control<QPlainTextEdit>(d, "EndMemo")->toPlainText().split('\n');
        // The last page repeats the composed text and names the symbology, one item per line.
        EXPECT_EQ(memo, (QStringList{"Data :", text, "Symbology :", SymbologyName(27)}));
        finish(d);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        const auto barcode = d.GetBarcode();
        ASSERT_NE(barcode, nullptr);
        EXPECT_EQ(barcode->BarcodeType, bc_EAN128);
        // the data: FNC1, then each AI and its value (all of fixed length here)
        EXPECT_EQ(barcode->BCText, "^F1" + QString(text).remove('(').remove(')'));
        // The text for the reader keeps the parentheses around each AI, which the encoded data
        // leaves out.
        EXPECT_EQ(barcode->VisualText, text);
        EXPECT_TRUE(barcode->DynamicsFieldName.isEmpty());
        EXPECT_TRUE(recorder.texts().isEmpty());
        REQUIRE_PEER("zint");
        EXPECT_TRUE(zintAcceptsGS1(text, c.NoCheck));
    }
}

// One dialog is used throughout, so each part starts from the page and the entries that the part
// before it left.
TEST(WizardEAN128DlgTest, SummaryEditsRefusalsAndBack) {
    RecordingMessageService recorder;
    ScopedMessageService scoped(recorder);
    TWizardEAN128Dlg d(TEAN128DataHooks{});
    d.show();
    toFreeMode(d);
    pickAI(d, "01");
    next(d);
    // a GTIN of letters does not parse: refused with the message, the page stays
    retype(onPage<QLineEdit>(d, "edData"), "ABC");
    next(d);
    EXPECT_EQ(d.PageName(), "TPAIParam");
    EXPECT_EQ(recorder.texts(), QStringList{"Incorrect Value"});
    retype(onPage<QLineEdit>(d, "edData"), "00000000123457");
    next(d);
    ASSERT_EQ(d.PageName(), "TPAIResume");

    // Back to the entry and Next again: the same entry, changed, not a second one
    back(d);
    EXPECT_EQ(d.PageName(), "TPAIParam");
    EXPECT_EQ(onPage<QLineEdit>(d, "edData")->text(), "00000000123457");
    // The new number is valid as well: its only digit before the check digit is 1, which weighs 3,
    // and 7 brings that to 10.
    retype(onPage<QLineEdit>(d, "edData"), "00000000000017");
    next(d);
    auto* recap = control<QListWidget>(d, "lbRecap");
    // A count of 2 here would mean that Next had added an entry instead of replacing the one Back
    // had opened.
    ASSERT_EQ(recap->count(), 1);
    EXPECT_TRUE(recap->item(0)->text().startsWith("(01) GTIN"));
    EXPECT_EQ(control<QPlainTextEdit>(d, "memData")->toPlainText(), "(01)00000000000017");

    // an AI the first one excludes is refused on Next; Back returns to the summary
    QTest::mouseClick(control<QPushButton>(d, "btnAdd"), Qt::LeftButton);
    EXPECT_EQ(d.PageName(), "TPAllAI");
    pickAI(d, "02");
    next(d);
    EXPECT_EQ(d.PageName(), "TPAllAI");
    // The message names the two AIs that cannot stand together. The list of messages still holds
    // the earlier refusal, so only the last one is compared.
    EXPECT_EQ(recorder.texts().last(), "(01) and (02)");
    back(d);
    EXPECT_EQ(d.PageName(), "TPAIResume");

    // a second AI joins; Delete takes one but never the last
    QTest::mouseClick(control<QPushButton>(d, "btnAdd"), Qt::LeftButton);
    pickAI(d, "10");
    next(d);
    retype(onPage<QLineEdit>(d, "edData"), "LOT-7");
    next(d);
    ASSERT_EQ(recap->count(), 2);
    EXPECT_EQ(control<QPlainTextEdit>(d, "memData")->toPlainText(), "(01)00000000000017(10)LOT-7");
    auto* del = control<QPushButton>(d, "btnDel");
    // Nothing is selected after an entry is added, so Delete is greyed until a row is chosen.
    EXPECT_FALSE(del->isEnabled());
    recap->setCurrentRow(1);
    QTest::mouseClick(del, Qt::LeftButton);
    ASSERT_EQ(recap->count(), 1);
    recap->setCurrentRow(0);
    // The row is selected and the button is clicked, but the only entry left has to stay.
    QTest::mouseClick(del, Qt::LeftButton);
    EXPECT_EQ(recap->count(), 1);
    EXPECT_EQ(d.Composition().Entries()[0].AI, "01");

    // Back from the end empties the composed text; Next composes it again
    next(d);
    ASSERT_EQ(d.PageName(), "TPFieldFinish");
    back(d);
    EXPECT_EQ(d.PageName(), "TPAIResume");
    EXPECT_TRUE(control<QPlainTextEdit>(d, "EndMemo")->toPlainText().isEmpty());
    next(d);
    EXPECT_TRUE(
        control<QPlainTextEdit>(d, "EndMemo")->toPlainText().contains("(01)00000000000017"));
    grab(d, "ean128-finish");
    finish(d);
    // Read in parts: the mark ^F1, the AI 01, then the 14 digits.
    EXPECT_EQ(d.GetBarcode()->BCText, "^F10100000000000017");
}

// As soon as one entry is a variable, the whole text becomes a list of arguments for a formula,
// the fixed entries included.
TEST(WizardEAN128DlgTest, VariableEntryStoresItsConcatFormula) {
    Hooks hooks;
    TWizardEAN128Dlg d(hooks.make());
    d.show();
    toFreeMode(d);
    pickAI(d, "240");
    next(d);
    // The apostrophe is there on purpose: fixed text stands between single quotes in the formula,
    // so a quote inside it must be doubled.
    retype(onPage<QLineEdit>(d, "edData"), "O'Neil");
    next(d);
    QTest::mouseClick(control<QPushButton>(d, "btnAdd"), Qt::LeftButton);
    pickAI(d, "310n");
    next(d);
    auto* var = control<QRadioButton>(d, "rbVar");
    // The hooks name variables here, so the choice that is greyed without them can be used.
    ASSERT_TRUE(var->isEnabled());
    var->click();
    EXPECT_EQ(d.Frame().ShownPanel(), TWizFrame::Variable);
    auto* names = onPage<QComboBox>(d, "cbVar");
    names->setCurrentText("Weight");
    // The last digit of the AI is still needed for a variable: 2 makes it 3102.
    onPage<QSpinBox>(d, "spVarAI")->setValue(2);
    // The value is not known yet, so the check digit is stored as a call, modulo10EAN, on the same
    // variable.
    tick(onPage<QCheckBox>(d, "chkCheckDigit"));
    next(d);
    ASSERT_EQ(d.PageName(), "TPAIResume");
    const QString text = "'(240)O''Neil','(3102)',Text(Weight),modulo10EAN(Text(Weight))";
    EXPECT_EQ(control<QPlainTextEdit>(d, "memData")->toPlainText(), text);
    next(d);
    finish(d);
    const auto barcode = d.GetBarcode();
    ASSERT_NE(barcode, nullptr);
    // The wizard wraps the arguments in Concat only when it hands the formula over; the summary
    // and BCText hold the bare list.
    EXPECT_EQ(hooks.Formula, "Concat(" + text + ")");
    // The barcode refers to the formula by the name the hook returned.
    EXPECT_EQ(barcode->DynamicsFieldName, "EAN128Formula1");
    EXPECT_EQ(barcode->BCText, text);
}

// The guided pages each add their own elements to the composed text, so Back has to take off
// exactly those of the page it returns to.
TEST(WizardEAN128DlgTest, GuidedTradeUnitWithBackTakingOnlyThatPage) {
    TWizardEAN128Dlg d(TEAN128DataHooks{});
    d.show();
    next(d);
    for (const char* caption :
         {"By Industry", "Agro and Food", "Fresh Produce", "Trade Unit (Box, Carton..)"})
        choose(d, caption);
    ASSERT_EQ(d.PageName(), "TPTradeUnit");
    // required fields empty: the page stays
    next(d);
    EXPECT_EQ(d.PageName(), "TPTradeUnit");
    QTest::keyClicks(onPage<QLineEdit>(d, "edGTINTradeUnits"), "00000000123457");
    QTest::keyClicks(onPage<QLineEdit>(d, "edBatchNbTradeUnits"), "ABC");
    next(d);
    ASSERT_EQ(d.PageName(), "TPTradeUnitAdd");
    QTest::keyClicks(onPage<QLineEdit>(d, "edProdDateTradeUnits"), "240229");
    // The first digit typed is the number of decimals and goes to the AI: 3 and 001250 become
    // (3103)001250, with 310 taken from the box beside the field.
    QTest::keyClicks(onPage<QLineEdit>(d, "edWeightTradeUnits"), "3001250");
    EXPECT_EQ(onPage<QComboBox>(d, "cbAIChoiceTradeUnits")->currentText(), "310 - NET WEIGHT (kg)");
    grab(d, "ean128-tradeunit");
    next(d);
    ASSERT_EQ(d.PageName(), "TPFieldFinish");
    const QString text = "(01)00000000123457(10)ABC(11)240229(3103)001250";
    auto* memo = control<QPlainTextEdit>(d, "EndMemo");
    EXPECT_EQ(memo->toPlainText().section('\n', 1, 1), text);

    // Back twice, then on again: each page's elements once, in their order
    back(d);
    EXPECT_EQ(d.PageName(), "TPTradeUnitAdd");
    back(d);
    EXPECT_EQ(d.PageName(), "TPTradeUnit");
    retype(onPage<QLineEdit>(d, "edBatchNbTradeUnits"), "XYZ");
    // The date and the weight are not typed again: the second page still holds them, and Next
    // composes them anew.
    next(d);
    next(d);
    ASSERT_EQ(d.PageName(), "TPFieldFinish");
    const QString again = "(01)00000000123457(10)XYZ(11)240229(3103)001250";
    EXPECT_EQ(memo->toPlainText().section('\n', 1, 1), again);
    finish(d);
    const auto barcode = d.GetBarcode();
    ASSERT_NE(barcode, nullptr);
    EXPECT_EQ(barcode->BarcodeType, bc_EAN128);
    // The batch number has no fixed length, so a further ^F1 marks its end before the AI 11. The
    // other elements are of fixed length and follow one another directly, and nothing is added
    // after the last.
    EXPECT_EQ(barcode->BCText, "^F10100000000123457"
                               "10XYZ^F111240229"
                               "3103001250");
    EXPECT_EQ(barcode->VisualText, again);
    REQUIRE_PEER("zint");
    EXPECT_TRUE(zintAcceptsGS1(again));
}

TEST(WizardEAN128DlgTest, OptionsFieldChecksAndAnEmptyWizard) {
    TWizardEAN128Dlg d(TEAN128DataHooks{});
    d.show();
    next(d);
    choose(d, "By System Identification Number");
    choose(d, "Trade Items (Global Trade Item Number/GTIN)");
    ASSERT_EQ(d.PageName(), "TPTradeItems");
    auto* gtin = onPage<QLineEdit>(d, "edGTINTradeIt");
    auto* indicator = onPage<QLineEdit>(d, "edTradeItPackIndic");
    EXPECT_TRUE(gtin->isEnabled());
    // The page starts with the GTIN typed whole, so the fields for its parts are greyed.
    EXPECT_FALSE(indicator->isEnabled());
    // leaving a short GTIN keeps the focus in it
    QApplication::setActiveWindow(&d);
    // The window was made active first, because a field in an inactive window does not report the
    // focus.
    gtin->setFocus();
    QTest::keyClicks(gtin, "123");
    onPage<QComboBox>(d, "cbTradeItSymb")->setFocus();
    EXPECT_TRUE(gtin->hasFocus());
    // the assisted option: the GTIN field is emptied and greyed
    onPage<QRadioButton>(d, "rbTradeItAssist")->click();
    EXPECT_FALSE(gtin->isEnabled());
    EXPECT_TRUE(gtin->text().isEmpty());
    // The parts are 1, 7 and 5 digits long, 13 together. Their weighted sum is 88, so the check
    // digit is 2 and the number has 14 digits.
    QTest::keyClicks(indicator, "1");
    QTest::keyClicks(onPage<QLineEdit>(d, "edTradeItCompPrefix"), "1234567");
    QTest::keyClicks(onPage<QLineEdit>(d, "edTradeItProdNb"), "12345");
    EXPECT_EQ(onPage<QPlainTextEdit>(d, "memTradeItems")->toPlainText(),
              "(01)11234567123452\n14 numerical characters");
    grab(d, "ean128-tradeitems");
    // the box still shows its prompt: no symbology chosen, the page stays
    next(d);
    EXPECT_EQ(d.PageName(), "TPTradeItems");
    onPage<QComboBox>(d, "cbTradeItSymb")->setCurrentIndex(0);
    next(d);
    ASSERT_EQ(d.PageName(), "TPFieldFinish");
    // 1 1234567 12345 and their check digit
    EXPECT_EQ(control<QPlainTextEdit>(d, "EndMemo")->toPlainText().section('\n', 1, 1),
              "(01)11234567123452");

    // a path that composes nothing gives no barcode
    TWizardEAN128Dlg empty(TEAN128DataHooks{});
    empty.show();
    next(empty);
    for (const char* caption :
         {"By Industry", "Chemical", "Returnable container", "Incoming Labels"})
        choose(empty, caption);
    next(empty);
    ASSERT_EQ(empty.PageName(), "TPFieldFinish");
    finish(empty);
    // An accepted wizard may still have no barcode, so a caller has to test the pointer as well as
    // the result.
    EXPECT_EQ(empty.result(), QDialog::Accepted);
    EXPECT_EQ(empty.GetBarcode(), nullptr);
}

TEST(WizardEAN128DlgTest, CancelEndsWithoutResultAndGIIIsNotOffered) {
    TWizardEAN128Dlg d(TEAN128DataHooks{});
    d.show();
    next(d);
    choose(d, "By System Identification Number");
    // All choices of this page are looked through by their captions.
    for (QRadioButton* rb : d.Page(d.PageName())->findChildren<QRadioButton*>())
        EXPECT_FALSE(rb->text().contains("GII"));
    EXPECT_EQ(d.Wizard().EndButton()->text(), "Cancel");
    finish(d);
    EXPECT_EQ(d.result(), QDialog::Rejected);

    TWizardEAN128Dlg escaped(TEAN128DataHooks{});
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_EQ(escaped.result(), QDialog::Rejected);
    // After Escape there is no barcode either.
    EXPECT_EQ(escaped.GetBarcode(), nullptr);
}

// Init has to split the stored text into the controls of its panel, and Current has to give the
// same text back, so an entry can be opened again without changing.
TEST(WizardEAN128DlgTest, EntryFrameReloadsWhatItStored) {
    struct Case {
        // The AI comes without the digit that the entry itself supplies: "23" is stored as (232),
        // "391" as (3912) and "703x" as (7034).
        const char* AI; // as the composition keeps it
        int32_t Panel;
        int32_t MaxLength;
        bool IsFixed;
        bool CheckDigit;
        const char* Stored;
    };
    // The two rows for 8008 differ in length: 2412312300 ends with the hour and 241231230105 goes
    // on with minutes and seconds, and both must come back as they were. In the last row, 250276
    // is two country numbers of three digits.
    const Case cases[] = {
        {"01", 0, 14, true, true, "(01)00000000123457"},
        {"23", 1, 19, false, false, "(232)00007"},
        {"11", 2, 6, true, false, "(11)240229"},
        {"391", 3, 18, false, false, "(3912)2501250"},
        {"703x", 4, 30, false, false, "(7034)250AB1"},
        {"8008", 5, 16, false, false, "(8008)2412312300"},
        {"8008", 5, 16, false, false, "(8008)241231230105"},
        {"425", 6, 15, false, false, "(425)250276"},
    };
    // One frame serves all rows, so each Init must also clear what the row before it left behind.
    TWizardEAN128Dlg d(TEAN128DataHooks{});
    d.show();
    for (const Case& c : cases) {
        TCodePart entry;
        entry.AI = c.AI;
        entry.EntryPanel = c.Panel;
        entry.MaxLength = c.MaxLength;
        entry.IsFixed = c.IsFixed;
        entry.AutoCheckDigit = c.CheckDigit;
        entry.ElementText = c.Stored;
        d.Frame().Init(entry);
        EXPECT_EQ(d.Frame().Current().ElementText, c.Stored);
        EXPECT_EQ(d.Frame().Current().AI, c.AI);
    }
    // the second country came back with its box ticked
    EXPECT_TRUE(control<QCheckBox>(d, "chbIso2")->isChecked());
    EXPECT_TRUE(control<QComboBox>(d, "cbISO2")->isEnabled());
    // The stored text has two countries and no third. These checks read the controls as the last
    // row left them, so that row has to stay last.
    EXPECT_FALSE(control<QCheckBox>(d, "chbIso3")->isChecked());
}

TEST(WizardEAN128DlgTest, PagesStayWholeWithALargerFont) {
    vantu::testing::ScopedFontScale larger(1.25);
    TWizardEAN128Dlg d(Hooks().make());
    auto* book = control<QStackedWidget>(d, "WizField");
    for (int i = 0; i < book->count(); ++i) {
        d.Wizard().SetPage(i);
        const QStringList cut = vantu::testing::cutTexts(d);
        EXPECT_TRUE(cut.isEmpty())
            << book->widget(i)->objectName().toStdString() << ": " << cut.join(", ").toStdString();
    }
    // every panel of the entry frame
    d.Wizard().SetPage(book->indexOf(d.Page("TPAIParam")));
    for (int panel = 0; panel <= 6; ++panel) {
        TCodePart entry;
        // Panels 3 and 4 get the AIs that belong to them, as in the table of the test above; the
        // others can be shown with "01".
        entry.AI = panel == 4 ? "703x" : panel == 3 ? "391n" : "01";
        entry.MaxLength = 14;
        entry.EntryPanel = panel;
        // The entry has no stored text, so each panel is measured as it looks when first opened.
        d.Frame().Init(entry);
        const QStringList cut = vantu::testing::cutTexts(d);
        EXPECT_TRUE(cut.isEmpty()) << panel << ": " << cut.join(", ").toStdString();
    }
}

} // namespace
