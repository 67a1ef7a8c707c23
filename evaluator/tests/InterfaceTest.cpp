// The evaluator's interface: its catalogue, the names a formula uses, what one run leaves for
// the next, and failures that are no formula errors.
#include "EvaluatorHost.h"

#include "evaluator/IEvaluator.h"
#include "platform/testing/QtPrinters.h"

#include <functional>
#include <stdexcept>

using namespace vantu;
using namespace vantu::evaltest;

namespace {

class Interface : public ::testing::Test {
protected:
    TEvaluatorHost host;
};

// An input variable whose value cannot be read.
class TFailingIdent : public TEVIdentInt {
public:
    TFailingIdent() : TEVIdentInt("Broken", 0) {}
    int32_t GetInteger() const override { throw std::runtime_error("reading failed"); }
};

} // namespace

TEST_F(Interface, FunctionCatalogueAppends) {
    QList<TEvaluatorInfo> list;
    host->GetFunctions(list);
    host->GetFunctions(list);
    ASSERT_EQ(list.size(), 98);
    const TEvaluatorInfo& first = list.first();
    EXPECT_EQ(first.Name, "Concat( string1 , string2, ..., stringN )");
    EXPECT_EQ(first.Example, "Concat ( 'Hello', ' ', 'Word ', '!!!' )  returns 'Hello Word !!!'");
    EXPECT_EQ(first.Description,
              "Concatenates two or more strings together to obtain one only string.");
    EXPECT_EQ(first.Group, "Text functions");
    EXPECT_EQ(list[1].Name, "Time");
    EXPECT_EQ(list[16].Name, "ARITHMETICMODULO36( string  )");
    EXPECT_EQ(list[21].Description, "Returns the Modulo3Suisses specific check character.;");
    EXPECT_EQ(list[42].Example, "Library_Block ('topic1\\key1',6) retunrs 'Hello|word'");
    EXPECT_EQ(list[48].Name, "IF condition THEN value1 ELSE value2");
    EXPECT_EQ(list[48].Group, "Instructions");
    EXPECT_EQ(list[97].Name, "IF condition THEN value1 ELSE value2");
}

TEST_F(Interface, OperatorAndKeywordCataloguesReplaceTheList) {
    QList<TEvaluatorInfo> list{TEvaluatorInfo{"old", "", "", ""}, TEvaluatorInfo{}};
    host->GetOperators(list);
    host->GetOperators(list);
    ASSERT_EQ(list.size(), 16);
    EXPECT_EQ(list.first().Name, ":=");
    EXPECT_EQ(list.first().Example, "variable := value. Example : Var1 := 7 affect Var1 to 7.");
    EXPECT_EQ(list[9].Name, ">=");
    EXPECT_EQ(list[9].Example, "result = expression1 > expression2. Example : 7 > 6 returns true.");
    EXPECT_EQ(list.last().Name, "NOT");
    for (const TEvaluatorInfo& info : list)
        EXPECT_EQ(info.Group, "") << info.Name.toStdString();

    host->GetKeyWords(list);
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list.first().Name, "True");
    EXPECT_EQ(list[2].Name, "' '");
    EXPECT_EQ(list.last().Name, "( )");
    EXPECT_EQ(list.last().Description, "Delimiter for function parameters.");
}

// Every function of the catalogue is one the formula language calls by that name.
TEST_F(Interface, EveryCatalogueFunctionIsCalledByItsName) {
    QList<TEvaluatorInfo> list;
    host->GetFunctions(list);
    int checked = 0;
    for (const TEvaluatorInfo& info : list) {
        const qsizetype paren = info.Name.indexOf(u'(');
        if (paren < 0)
            continue; // the clock values and the if statement
        const QString name = info.Name.left(paren);
        const TOutcome out = host.Evaluate(name + "('a', 'b', 'c', 'd', 'e')");
        if (name == u"Concat")
            EXPECT_EQ(out.Result, "abcde");
        else
            EXPECT_EQ(out.Message,
                      "The function has incorrect number of parameters " + name.toUpper())
                << name.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 45);
}

TEST_F(Interface, IdentifiersInTheOrderOfTheirUse) {
    const struct {
        const char* Formula;
        QStringList Names;
    } rows[] = {
        {"{ result := a + b; c := 1 }", {"a", "b", "result", "c"}},
        {"var integer x; { x := a + b; result := a }", {"a", "b", "a", "result"}},
        {"var integer X; { x := y }", {"y"}},
        {"Concat(Name, Text(now), Text(Qty), UpperCase(Name))", {"Name", "Qty", "Name"}},
        {"if Flag then { n := 1 } else m := 2 3", {"Flag", "n"}}, // stops at the error
        {"a + b +", {"a", "b"}},
        {"", {}},
    };
    for (const auto& row : rows) {
        QStringList names{"left over"};
        host->GetIdentifiers(QString::fromUtf8(row.Formula).split(u'\n'), names);
        EXPECT_EQ(names, row.Names) << row.Formula;
    }
}

TEST_F(Interface, OneRunLeavesNothingForTheNext) {
    const TOutcome failed = host.Evaluate("1 +");
    EXPECT_EQ(failed.Message, "Syntax error");
    EXPECT_EQ(failed.Position, -1);
    EXPECT_EQ(failed.Length, 1);
    EXPECT_EQ(host.Evaluate("2").Result, "2");
    EXPECT_EQ(host.Evaluate("2").Message, "");

    // Declarations, assignments and input variables belong to their run.
    TInputs qty{{"Qty", 21}};
    EXPECT_EQ(host.Evaluate("var integer n; { n := 4; Qty := 1; n }", qty).Result, "4");
    EXPECT_EQ(host.Evaluate("n").Message, "Unknown identifier");
    EXPECT_EQ(host.Evaluate("Qty").Message, "Unknown identifier");
    EXPECT_EQ(host.Evaluate("Qty * 2", qty).Result, "42");
    EXPECT_EQ(host.Evaluate("var integer Qty; 1").Result, "1");

    // A failing run empties the caller's result.
    TEVError error;
    QString result = "stale";
    host->Evaluate({"Foo"}, &error, result, TEVIdentList());
    EXPECT_EQ(result, "");
    EXPECT_EQ(error.Message, "Unknown identifier");
}

TEST_F(Interface, InputKindsByClassName) {
    TInputs inputs{{"Qty", 21}, {"Price", 1.25}, {"Flag", true}, {"Name", QString("x\u00e9")}};
    inputs.Add(new TEVIdent_GE("Other"));
    EXPECT_EQ(host.Evaluate("Qty * 2", inputs).Result, "42");
    EXPECT_EQ(host.Evaluate("Price * 2", inputs).Result, Decimal("2.5"));
    EXPECT_EQ(host.Evaluate("Ord(Flag)", inputs).Result, "1");
    EXPECT_EQ(host.Evaluate("Concat(Name, '|', Other, '.')", inputs).Result, "x\u00e9\r\n.");
    EXPECT_EQ(host.Evaluate("Name * 2", inputs).Message, "operand not correct for multiplication");

    // Names are kept to 255 characters, in the formula as in the list.
    const QString longName = QString(300, u'X');
    TInputs longInput{{longName, 5}};
    EXPECT_EQ(host.Evaluate(longName + " + 1", longInput).Result, "6");
    EXPECT_EQ(host.Evaluate(QString(255, u'X') + " + 2", longInput).Result, "7");
}

// Formulas work on Windows-1252 text: a formula holding a character outside it, or one that
// reads a text value holding one, gives no result and a message naming that character, never a
// result computed with "?" in its place. A formula that reads no such value is not held up.
TEST_F(Interface, TextOutsideTheCodePageIsRefusedByName) {
    const QString lodz = QString::fromUtf8("\u0141\u00f3d\u017a");
    TInputs inputs{{"City", lodz}, {"Qty", 2}, {QString::fromUtf8("Ilo\u015b\u0107"), 3}};
    const TOutcome read = host.Evaluate("Concat('x', City)", inputs);
    EXPECT_EQ(read.Result, "");
    EXPECT_EQ(read.Message,
              "The value of City holds the character U+0141, which a formula cannot work with");
    EXPECT_EQ(read.Position, 12);
    EXPECT_EQ(read.Length, 4);
    const TOutcome unread = host.Evaluate("Qty * 2", inputs);
    EXPECT_EQ(unread.Result, "4");
    EXPECT_EQ(unread.Message, "");
    for (const QString& formula :
         {"Concat('" + lodz + "', '!')", QString::fromUtf8("Concat(City, '\u0141') // \u0141")}) {
        const TOutcome refused = host.Evaluate(formula, inputs);
        EXPECT_EQ(refused.Result, "") << formula.toStdString();
        EXPECT_TRUE(refused.Message.startsWith("A formula works on Windows-1252 text: \""))
            << refused.Message.toStdString();
    }
    EXPECT_EQ(host.Evaluate("Concat('" + lodz + "', '!')", inputs).Message,
              QString::fromUtf8(
                  "A formula works on Windows-1252 text: \"\u0141\" (U+0141) is outside it"));
    TInputs plain{{"City", QString::fromUtf8("Caf\u00e9 \u20ac")}};
    EXPECT_EQ(host.Evaluate("Concat(City, '!')", plain).Result,
              QString::fromUtf8("Caf\u00e9 \u20ac!"));
}

// A variable may be named in any script: a formula names it as it is named (letter case ignored
// in the ASCII letters, as the variables' names are told apart), and the names it lists, its
// messages and the spans of its errors are the formula's own.
TEST_F(Interface, VariablesNamedInAnyScriptAreReadByTheirNames) {
    const QString ilosc = QString::fromUtf8("Ilo\u015b\u0107");
    const QString cena = QString::fromUtf8("\u0426\u0435\u043d\u0430");
    const QString ilu = QString::fromUtf8("\u6578\u91cf");
    const QString szt = ilosc + "_szt";
    TInputs inputs{{ilosc, 3}, {cena, 1.5}, {ilu, 4}, {szt, 7}, {"Qty", 2}};
    const struct {
        QString Formula;
        QString Result;
    } computed[] = {
        {ilosc + " * 2", "6"},
        {QString::fromUtf8("ILO\u015b\u0107 + ilo\u015b\u0107"), "6"},
        {ilu + " * " + szt + " + Qty", "30"},
        {"Concat('x', Text(" + ilu + "))", "x4"},
        {"{ " + ilosc + " := " + ilosc + " + 1; result := " + ilosc + " }", "4"},
        {"Concat('" + QString::fromUtf8("Caf\u00e9") + "', '" + ilosc.left(3) + "')",
         QString::fromUtf8("Caf\u00e9Ilo")},
    };
    for (const auto& row : computed) {
        SCOPED_TRACE(row.Formula.toStdString());
        const TOutcome outcome = host.Evaluate(row.Formula, inputs);
        EXPECT_EQ(outcome.Message, "");
        EXPECT_EQ(outcome.Result, row.Result);
    }
    EXPECT_EQ(host.Evaluate(cena + " * 2", inputs).Result, Decimal("3"));

    QStringList names;
    host->GetIdentifiers({ilosc + " + " + cena + " * " + ilu, "// " + ilosc, "+ Qty"}, names);
    EXPECT_EQ(names, (QStringList{ilosc, cena, ilu, "Qty"}));

    // an unknown name is spanned where the formula writes it, after names of any width
    const TOutcome unknown = host.Evaluate(ilu + " + Nope", inputs);
    EXPECT_EQ(unknown.Message, "Unknown identifier");
    EXPECT_EQ(unknown.Position, 5);
    EXPECT_EQ(unknown.Length, 4);
    // a name beyond ASCII that no variable has stays outside the language, as any such text
    EXPECT_TRUE(host.Evaluate("Qty + " + ilu + "x", inputs)
                    .Message.startsWith("A formula works on Windows-1252 text"));
    EXPECT_TRUE(host.Evaluate(QString::fromUtf8("ILO\u015a\u0106 * 2"), inputs)
                    .Message.startsWith("A formula works on Windows-1252 text"));
    EXPECT_EQ(host.Evaluate(QString::fromUtf8("\u00e9"), inputs).Message, "Syntax error");
    // a text value the code page cannot hold is named by its variable's own name
    TInputs lodz{{ilosc, QString::fromUtf8("\u0141\u00f3d\u017a")}};
    EXPECT_EQ(host.Evaluate("Concat('x', " + ilosc + ")", lodz).Message,
              "The value of " + ilosc +
                  " holds the character U+0141, which a formula cannot work with");
}

TEST_F(Interface, EvaluatesWithoutAnErrorRecord) {
    QString result;
    host->Evaluate({"Concat('a',", "'b')"}, nullptr, result, TEVIdentList());
    EXPECT_EQ(result, "ab");
    host->Evaluate({"Foo"}, nullptr, result, TEVIdentList());
    EXPECT_EQ(result, "");
}

TEST_F(Interface, AFailureThatIsNoFormulaErrorIsReportedAsInternal) {
    TInputs inputs;
    inputs.Add(new TFailingIdent);
    TEVError error;
    QString result = "stale";
    host->Evaluate({"1"}, &error, result, inputs.List());
    EXPECT_EQ(result, "");
    EXPECT_EQ(error.Message, "Internal error: reading failed");
    EXPECT_EQ(error.Position, 0);
    EXPECT_EQ(error.Length, 0);
    EXPECT_EQ(host.Evaluate("3").Result, "3");
}

TEST_F(Interface, LanguageOfTheTexts) {
    // No dictionary is installed: the texts stay as they are in every language.
    host->SetIdLanguage(1);
    EXPECT_EQ(host.Evaluate("1 +").Message, "Syntax error");
    QList<TEvaluatorInfo> list;
    host->GetKeyWords(list);
    EXPECT_EQ(list.first().Example, "value1 = True");
}

// A job evaluates its formulas once per label on one evaluator, which parses each formula once:
// every label's run computes with that label's values and ends as a run of the formula alone
// would, failures included. An error an action finds comes before a syntax error later in the
// text, label by label.
TEST_F(Interface, EveryLabelComputesWithItsOwnValues) {
    const struct {
        const char* Formula;
        std::function<TOutcome(int32_t Qty)> Expected;
    } rows[] = {
        {"Concat(Text(Qty), '-', UpperCase(Name))",
         [](int32_t q) { return TOutcome{QStringLiteral("%1-N%1").arg(q)}; }},
        {"var integer t; { t := Qty * 2; t + 1 }",
         [](int32_t q) { return TOutcome{QString::number(2 * q + 1)}; }},
        {"{ if Qty mod 2 = 0 then result := 'even' else result := 'odd' }",
         [](int32_t q) { return TOutcome{q % 2 == 0 ? "even" : "odd"}; }},
        {"{ switch Qty { case 0: 'none' case 1, 2: 'few' else 'many' } }",
         [](int32_t q) { return TOutcome{q == 0 ? "none" : (q <= 2 ? "few" : "many")}; }},
        {"FloatRound(2.25, Qty)",
         [](int32_t q) {
             if (q > 9)
                 return TOutcome{"", "Parameter not valid", 17, 3};
             return TOutcome{q == 0 ? "2" : (q == 1 ? Decimal("2.3") : Decimal("2.25"))};
         }},
        {"Qty +",
         [](int32_t) {
             return TOutcome{"", "Syntax error", -1, 1};
         }},
        {"Nope + Qty +",
         [](int32_t) {
             return TOutcome{"", "Unknown identifier", 0, 4};
         }},
        {"FloatRound(2.25, Qty) +",
         [](int32_t q) {
             return q > 9 ? TOutcome{"", "Parameter not valid", 17, 3}
                          : TOutcome{"", "Syntax error", -1, 1};
         }},
    };
    for (const int32_t qty : {0, 1, 2, 10, 3, 10, 0}) {
        TInputs inputs{{"Qty", qty}, {"Name", QStringLiteral("n%1").arg(qty)}};
        for (const auto& row : rows) {
            // A host asks for the names a formula uses between its evaluations.
            host.Identifiers(row.Formula);
            const TOutcome got = host.Evaluate(row.Formula, inputs);
            const TOutcome want = row.Expected(qty);
            EXPECT_EQ(got.Result, want.Result) << row.Formula << " Qty=" << qty;
            EXPECT_EQ(got.Message, want.Message) << row.Formula << " Qty=" << qty;
            EXPECT_EQ(got.Position, want.Position) << row.Formula << " Qty=" << qty;
            EXPECT_EQ(got.Length, want.Length) << row.Formula << " Qty=" << qty;
        }
    }
}

// The formulas parsed for one list of variables serve no other: a variable renamed or of
// another kind gives what a formula gives on that list. Formulas by the thousand (more than
// the evaluator keeps) each give their own value.
TEST_F(Interface, AnotherVariableListOrFormulaGivesItsOwnOutcome) {
    TInputs number{{"Qty", 21}};
    TInputs text{{"Qty", QString("21")}};
    TInputs renamed{{"Count", 21}};
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(host.Evaluate("Qty * 2", number).Result, "42");
        EXPECT_EQ(host.Evaluate("Qty * 2", text).Message, "operand not correct for multiplication");
        EXPECT_EQ(host.Evaluate("Qty * 2", renamed).Message, "Unknown identifier");
    }
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(host.Evaluate(QStringLiteral("%1 + Qty").arg(i), number).Result,
                  QString::number(i + 21))
            << i;
    EXPECT_EQ(host.Evaluate("0 + Qty", number).Result, "21");
}
