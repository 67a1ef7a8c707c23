#pragma once

#include "evaluator/EVFunctions.h"
#include "evaluator/EVTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vantu::evaluator {

// One step of a recorded parse: a token shifted (Production 0, the next of the tokens), or a
// reduction with the span the parser gave its result.
struct TParseStep {
    int32_t Production = 0;
    TTextSpan Span;
    // Set once the parse is recorded: the number of elements the reduction takes, and whether
    // its action only passes its one element's value on.
    int32_t Length = 0;
    bool PassesValueOn = false;
};

// A formula's parse kept for the runs that follow, so that they repeat its actions without
// lexing and parsing the text again. The steps a parse takes depend on the text alone, never on
// the values the actions compute: a replay runs the same actions in the same order as a parse,
// fails where an action fails, and fails where the parse met its syntax error once every step
// before it ran.
struct TParsedFormula {
    std::string Text; // the lines joined, each followed by CR LF
    std::vector<DtStack> Tokens;
    std::vector<TParseStep> Steps;
    bool Accepted = false;
    std::string ErrorMessage;
    TTextSpan ErrorSpan;
    // The function each call step reaches, found by the first replay that runs the step.
    mutable std::vector<std::optional<TResolvedCall>> Calls;
};

// Builds a TParsedFormula while a parse runs: the lexer hands it every token it reads, the
// parser's side every reduction. A token read is shifted before the next one is read, so it
// joins the steps then. Each reduction is checked against the elements the record holds; a
// parse that does not match its record fails.
class TParseRecorder {
public:
    explicit TParseRecorder(TParsedFormula& Target) : m_target(Target) {}

    void Lexed(const DtStack& Token);
    void Reduced(int32_t Production, const TTextSpan& Span, std::span<DtStack* const> Rhs);
    // The parse stopped at a syntax error on the token read last.
    void Failed(const std::string& Message, const TTextSpan& Span);

private:
    TParsedFormula& m_target;
    bool m_pending = false;
    DtStack m_pendingToken;
    // What the parser's stack holds: each element's token number (0 when reduced) and span.
    std::vector<std::pair<int32_t, TTextSpan>> m_stack;
};

} // namespace vantu::evaluator
