#pragma once

#include "evaluator/EVIdentifiers.h"
#include "evaluator/EVTypes.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vantu::evaluator {

// The parser's side of one run: the actions of the grammar's productions, which compute the
// formula while it is parsed (there is no syntax tree), and the syntax-error hook.
class DtYaccClass {
public:
    DtYaccClass(char16_t DecimalSeparator, std::vector<std::string>& DeclaredNames);

    // Prepares a run over the input set and the list of used names. Evaluating false: only the
    // names of the variables the formula uses are collected.
    void Start(bool Evaluating, TIdentifiers& Inputs, std::vector<std::string>& UsedNames);

    // The action of a production on its right-hand side's elements; Result replaces them and
    // Span is its span (the parser's location of Result).
    void Reduce(int32_t Production, DtStack& Result, TTextSpan& Span,
                std::initializer_list<DtStack*> Rhs);
    // No parser action for the lookahead at Location.
    [[noreturn]] void SyntaxError(const TTextSpan& Location, const std::string& Message);

    // The formula's value once the parse has accepted it.
    const TFormulaValue& FormulaValue() const { return m_formulaValue; }

private:
    void identify(int32_t Production, const std::vector<DtStack*>& Rhs);
    void evaluate(int32_t Production, DtStack& Out, TTextSpan& Span,
                  const std::vector<DtStack*>& Rhs);

    void computeFormula(const DtStack& Statement);
    void declare(const DtStack& Type, const DtStack& Names);
    void readVariable(const DtStack& Name, DtStack& Out);
    void assign(const DtStack& Name, const DtStack& Expression, DtStack& Out);
    void endIf(const DtStack& Condition, const DtStack& Then, const DtStack* Else, DtStack& Out);
    void endSwitch(const DtStack& Selector, const DtStack& Cases, const DtStack* Else,
                   DtStack& Out);
    bool isDeclared(const std::string& Name) const;

    bool m_evaluating = true;
    char16_t m_decimalSeparator;
    std::vector<std::string>& m_declaredNames;
    std::vector<std::string>* m_usedNames = nullptr;
    TIdentifierlevels m_levels;
    TFormulaValue m_formulaValue;
};

} // namespace vantu::evaluator
