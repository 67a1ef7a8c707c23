#pragma once

#include "evaluator/IEvaluator.h"
#include "platform/com/ComPtr.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The formula builder without widgets: the element tree of functions, operators, keywords,
// constants and fields, what each element lets the user do, the insertion rule and the test
// of a formula through the evaluator.
namespace vantu::data {

class TFieldCalculated;
class TSvrMngField;

// The element kinds of the tree.
enum TFormulaElementKind : uint8_t {
    fkInsertable = 0,
    fkField = 1,
    fkConstant = 2,
    fkTextConstant = 3,
    fkNumericConstant = 4,
    fkTopic = 6,
    fkConstantTopic = 7,
    fkTextConstantTopic = 8,
    fkNumericConstantTopic = 9
};

// The buttons and menu items a selected element enables, and the example it shows.
struct TFormulaCommands {
    bool Insert = false;
    bool Properties = false;
    bool New = false;
    bool Delete = false;
    bool Copy = false;
    QString ExampleName;
    QString ExampleText;
};

// The element of one tree node.
class TFormulaTree_GE {
public:
    TFormulaTree_GE(const QString& ExampleName, const QString& ExampleText)
        : ExampleName(ExampleName), ExampleText(ExampleText) {}
    virtual ~TFormulaTree_GE() = default;
    virtual TFormulaElementKind Kind() const = 0;
    // The example and what may be done on the node.
    virtual void Select(TFormulaCommands& Commands) const;
    // The node may be inserted (double-click, "Insert", a drop on the editor).
    virtual bool CanInsert() const { return false; }

    QString ExampleName;
    QString ExampleText;
};

// The element of Kind; an unknown kind gives a plain topic.
std::unique_ptr<TFormulaTree_GE> CreateElement(uint8_t Kind, const QString& ExampleName,
                                               const QString& ExampleText);

struct TFormulaNode {
    QString Caption;
    std::unique_ptr<TFormulaTree_GE> Element;
    std::vector<std::unique_ptr<TFormulaNode>> Children;
    TFormulaNode* Parent = nullptr;

    TFormulaNode* Add(const QString& Caption, std::unique_ptr<TFormulaTree_GE> Element);
    // The first node below (or this one) of the caption, in tree order.
    TFormulaNode* Find(const QString& Caption);
    TFormulaElementKind kind() const { return Element->Kind(); }
    // Every level in caption order.
    void Sort();
};

// Builds the tree: the evaluator's catalogue (when one is given), the constants of "Data.ini"
// and the server's fields by value type, the formula field itself left out.
std::unique_ptr<TFormulaNode> BuildFormulaTree(IEvaluator* Evaluator, TSvrMngField& Server,
                                               const QString& FormulaName);

// The editor's text with its selection.
struct TFormulaEdit {
    QString Text;
    int SelStart = 0;
    int SelLength = 0;
};
// The selection replaced by the caption between blanks; the caret after the first "(" of the
// inserted text, and the text up to the following "," or ")" selected, ready to type over.
TFormulaEdit InsertElement(const TFormulaEdit& Edit, const QString& Caption);
// The selection replaced by an operator between blanks, the caret after it.
TFormulaEdit InsertOperator(const TFormulaEdit& Edit, const QString& Caption);

struct TFormulaTestResult {
    QString Message; // empty: correct
    // The faulty span in the editor's text (lines joined by a line feed).
    int Start = 0;
    int Length = 0;
};
// A circular reference answers at once; otherwise Evaluator checks the lines with one input
// per constant and per field of the server.
TFormulaTestResult TestFormula(const QStringList& Lines, TFieldCalculated& Field,
                               TSvrMngField& Server, IEvaluator& Evaluator);

// "Delete constant ?" asked, then the key removed; false when declined.
bool AskDeleteConstant(const TFormulaNode& Node);

} // namespace vantu::data
