/*
 * Turns the tokens and reductions of a running parse into the flat list of steps that a replay
 * follows, mirroring the parser's stack to check each reduction.
 */
#include "evaluator/EVParsedFormula.h"

namespace vantu::evaluator {

void TParseRecorder::Lexed(const DtStack& Token) {
    // The token read last stays pending, so a lookahead is not yet on m_stack when a reduction
    // comes, and a token refused by the parser never becomes a step.
    if (m_pending) {
        m_target.Tokens.push_back(std::move(m_pendingToken));
        m_target.Steps.push_back({0, m_target.Tokens.back().Span});
        m_stack.emplace_back(m_target.Tokens.back().Token, m_target.Tokens.back().Span);
    }
    m_pendingToken = Token;
    m_pending = true;
}

void TParseRecorder::Reduced(int32_t Production, const TTextSpan& Span,
                             std::span<DtStack* const> Rhs) {
    const size_t length = Rhs.size();
    bool matches = length <= m_stack.size();
    for (size_t i = 0; matches && i < length; ++i) {
        // Compares the top elements, deepest first: with 5 held and 2 taken, indexes 3 and 4.
        const auto& [token, span] = m_stack[m_stack.size() - length + i];
        matches = Rhs[i]->Token == token && Rhs[i]->Span == span;
    }
    if (!matches)
        throw EVantuError("TParseRecorder", "The parse does not match its record");
    m_stack.resize(m_stack.size() - length);
    m_stack.emplace_back(0, Span);
    m_target.Steps.push_back({Production, Span});
}

void TParseRecorder::Failed(const std::string& Message, const TTextSpan& Span) {
    m_target.Accepted = false;
    m_target.ErrorMessage = Message;
    m_target.ErrorSpan = Span;
}

} // namespace vantu::evaluator
