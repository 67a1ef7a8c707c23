// The GS1-128 wizard's formulas as the evaluator computes them at print time: a composition
// with a variable entry and fixed texts holding a quote and a line break, and one the wizard's
// dialog composes page by page.
#include "EvaluatorHost.h"

#include "common/testing/DataLibraryEnvironment.h"
#include "platform/testing/QtPrinters.h"
#include "vantu/dialogs/gWizEAN128Entry.h"
#include "vantu/dialogs/gWizEAN128Model.h"
#include "vantu/dialogs/tests/EAN128WizardDriver.h"
#include "vantu/dialogs/tests/ZintAccepts.h"
#include "vantu/document/gBarCodeData.h"

#include <QLineEdit>

using namespace vantu;
using namespace vantu::dialogs;
using namespace vantu::evaltest;

namespace {

::testing::Environment* const kApplication = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("evaluator_gs1wizard_tests"));

TCodePart entry(const QString& AI, const QString& ElementText, bool Variable = false) {
    TCodePart p;
    p.AI = AI;
    p.ElementText = ElementText;
    p.IsVariable = Variable;
    return p;
}

TEST(GS1WizardFormulaTest, ConcatFormulaComputesTheElementString) {
    TEAN128Composition comp;
    comp.Append(entry("01", "(01)00000000123457"));
    comp.Append(entry("10", BuildVariableElement("10", 0, "Lot", 0, false), true));
    comp.Append(entry("240", "(240)O'Neil\r\nX"));
    comp.Append(entry("3102", BuildVariableElement("310n", 2, "Weight", 0, true), true));
    const TEAN128Result r = MakeEAN128Result(comp, 27, comp.ComposeText(), comp.ComposeData());

    TEvaluatorHost host;
    REQUIRE_PEER(host.Loaded(), "the formula evaluator");
    const TOutcome out = host.Evaluate(
        r.Formula, TInputs{{"Lot", QStringLiteral("B7")}, {"Weight", QStringLiteral("00125")}});
    EXPECT_TRUE(out.Message.isEmpty()) << out.Message.toStdString();
    // modulo10EAN of 00125: 3 x 5 + 2 + 3 x 1 = 20, check digit 0
    EXPECT_EQ(out.Result, "(01)00000000123457(10)B7(240)O'NeilX(3102)001250");
}

// A fixed "O'Neil" beside a variable lot, entered in the wizard: the formula it stores stays
// valid, computes the element string, and zint takes what it computes.
TEST(GS1WizardFormulaTest, TheDialogsFormulaKeepsAQuoteInFixedData) {
    using namespace vantu::dialogs::testing;
    QString formula;
    TEAN128DataHooks hooks;
    hooks.Variables.Names = [] { return QStringList{"Lot"}; };
    hooks.Variables.ValueType = [](const QString&) { return 4; };
    hooks.CreateFormula = [&formula](const QString& F) {
        formula = F;
        return QStringLiteral("EAN128Formula");
    };
    TWizardEAN128Dlg d(hooks);
    d.show();
    toFreeMode(d);
    const auto fixed = [&d](const QString& AI, const QString& Value) {
        pickAI(d, AI);
        next(d);
        onPage<QLineEdit>(d, "edData")->setText(Value);
        next(d);
        ASSERT_EQ(d.PageName(), "TPAIResume");
    };
    fixed("01", "00000000123457");
    QTest::mouseClick(control<QPushButton>(d, "btnAdd"), Qt::LeftButton);
    fixed("240", "O'Neil");
    QTest::mouseClick(control<QPushButton>(d, "btnAdd"), Qt::LeftButton);
    pickAI(d, "10");
    next(d);
    control<QRadioButton>(d, "rbVar")->click();
    next(d);
    next(d);
    ASSERT_EQ(d.PageName(), "TPFieldFinish");
    finish(d);
    const auto barcode = d.GetBarcode();
    ASSERT_NE(barcode, nullptr);
    EXPECT_EQ(barcode->DynamicsFieldName, "EAN128Formula");
    EXPECT_EQ(formula, "Concat('(01)00000000123457','(240)O''Neil','(10)',Lot)");

    TEvaluatorHost host;
    REQUIRE_PEER(host.Loaded(), "the formula evaluator");
    const TOutcome out = host.Evaluate(formula, TInputs{{"Lot", QStringLiteral("B7")}});
    EXPECT_TRUE(out.Message.isEmpty()) << out.Message.toStdString();
    EXPECT_EQ(out.Result, "(01)00000000123457(240)O'Neil(10)B7");
    REQUIRE_PEER("zint");
    EXPECT_TRUE(zintAcceptsGS1(out.Result));
}

} // namespace
