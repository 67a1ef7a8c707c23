// The GS1-128 wizard's formulas as the evaluator computes them at print time: a composition
// with a variable entry and fixed texts holding a quote and a line break.
#include "EvaluatorHost.h"

#include "vantu/dialogs/gWizEAN128Entry.h"
#include "vantu/dialogs/gWizEAN128Model.h"

using namespace vantu;
using namespace vantu::dialogs;
using namespace vantu::evaltest;

namespace {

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

} // namespace
