// The evaluator's interface: its catalogue, the names a formula uses, what one run leaves for
// the next, and failures that are no formula errors.
#include "EvaluatorHost.h"

#include "evaluator/IEvaluator.h"
#include "platform/testing/QtPrinters.h"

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
