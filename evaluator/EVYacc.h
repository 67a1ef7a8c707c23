#pragma once

#include "evaluator/EVFunctions.h"
#include "evaluator/EVIdentifiers.h"
#include "evaluator/EVTypes.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vantu::evaluator {

class TParseRecorder;
struct TParsedFormula;

// The parser's side of one run: the actions of the grammar's productions, which compute the
// formula while it is parsed (there is no syntax tree), and the syntax-error hook.
class DtYaccClass {
public:
    DtYaccClass(char16_t DecimalSeparator, std::vector<std::string>& DeclaredNames);

    // Prepares a run over the input set and the list of used names. Evaluating false: only the
    // names of the variables the formula uses are collected.
    void Start(bool Evaluating, TIdentifiers& Inputs, std::vector<std::string>& UsedNames);
    // Prepares a parse that computes nothing and only hands each reduction to Recorder (null:
    // back to the runs above).
    void StartRecording(TParseRecorder* Recorder);
    // Runs the actions of a recorded parse, as Start prepared, like a parse of its text would.
    void Replay(const TParsedFormula& Formula);
    // Drops the steps of a recorded parse that change nothing in a replay.
    static void Compact(TParsedFormula& Formula);

    // The action of a production on its right-hand side's elements; Result replaces them and
    // Span is its span (the parser's location of Result).
    void Reduce(int32_t Production, DtStack& Result, TTextSpan& Span,
                std::initializer_list<DtStack*> Rhs);
    // No parser action for the lookahead at Location.
    [[noreturn]] void SyntaxError(const TTextSpan& Location, const std::string& Message);

    // The formula's value once the parse has accepted it, handed over.
    TFormulaValue TakeFormulaValue() { return std::move(m_formulaValue); }

    // The productions whose action only passes their first element's value on.
    static bool PassesValueOn(int32_t Production);

private:
    using TRhs = std::span<DtStack* const>;
    void reduce(int32_t Production, DtStack& Result, TTextSpan& Span, TRhs Rhs);
    void identify(int32_t Production, TRhs Rhs);
    void evaluate(int32_t Production, DtStack& Out, TTextSpan& Span, TRhs Rhs);

    void computeFormula(DtStack& Statement);
    void declare(const DtStack& Type, const DtStack& Names);
    void readVariable(const DtStack& Name, DtStack& Out);
    void assign(const DtStack& Name, const DtStack& Expression, DtStack& Out);
    void endIf(const DtStack& Condition, const DtStack& Then, const DtStack* Else, DtStack& Out);
    void endSwitch(const DtStack& Selector, const DtStack& Cases, const DtStack* Else,
                   DtStack& Out);
    bool isDeclared(const std::string& Name) const;

    bool m_evaluating = true;
    // The resolved function of the call a replay's step is running; null otherwise.
    const TResolvedCall* m_call = nullptr;
    TParseRecorder* m_recorder = nullptr;
    DtStack* newElement();

    // The elements of replays: one for each depth their stack reached, and the next result.
    std::vector<std::unique_ptr<DtStack>> m_elements;
    std::vector<DtStack*> m_replayStack;
    DtStack* m_result = nullptr;
    char16_t m_decimalSeparator;
    std::vector<std::string>& m_declaredNames;
    std::vector<std::string>* m_usedNames = nullptr;
    TIdentifierlevels m_levels;
    TFormulaValue m_formulaValue;
};

} // namespace vantu::evaluator
