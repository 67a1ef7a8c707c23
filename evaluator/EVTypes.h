#pragma once

#include "platform/error/EVantuError.h"

#include <cstdint>
#include <string>
#include <vector>

// The values, spans and parser elements of the formula analyser. Text inside the analyser is
// Windows-1252 bytes; it is converted at the evaluator's interface.
namespace vantu::evaluator {

// Kinds of formula values; the messages call a kind a "subtype" and the string kind 'text'.
enum class TValueSubtype : uint8_t {
    vsReal = 1,
    vsString = 2,
    vsBoolean = 3,
    vsInteger = 4,
    vsUndefined = 5
};

struct TFormulaValue {
    TValueSubtype Kind = TValueSubtype::vsUndefined;
    int32_t Integer = 0;
    bool Boolean = false;
    std::string String;
    double Real = 0.0;

    static TFormulaValue integer(int32_t v);
    static TFormulaValue real(double v);
    static TFormulaValue boolean(bool v);
    static TFormulaValue string(std::string v);

    bool isNumber() const {
        return Kind == TValueSubtype::vsInteger || Kind == TValueSubtype::vsReal;
    }
    // An integer or a real as a double.
    double asReal() const { return Kind == TValueSubtype::vsInteger ? Integer : Real; }
};

// A stretch of formula text: where it starts and where its last element is. Lines count from
// 1 (0 is the end of the text), columns from 0. EndLine -1 means the span is one lexeme.
struct TTextSpan {
    int32_t StartLine = 0;
    int32_t StartColumn = 0;
    int32_t StartLength = 0;
    int32_t EndLine = -1;
    int32_t EndColumn = 0;
    int32_t EndLength = 0;

    static TTextSpan lexeme(int32_t Line, int32_t Column, int32_t Length);
    // From the start of First to the end of Last.
    static TTextSpan join(const TTextSpan& First, const TTextSpan& Last);

    bool operator==(const TTextSpan&) const = default;
};

// One element of the parser's stack: a lexeme for a terminal, a value for what was reduced,
// with its span and the elements it gathers (arguments, labels and statement of a case, cases
// of a switch, declared names).
struct DtStack {
    int32_t Token = 0; // the lexeme's token number; 0 for a reduced element
    std::string Lexeme;
    TFormulaValue Value;
    std::vector<DtStack> Items;
    TTextSpan Span;
};

// Formula errors: the first one ends the run and is reported with its span.
class EVException : public EVantuError {
public:
    EVException(std::string ClassName, const std::string& Message, const TTextSpan& Span)
        : EVantuError(std::move(ClassName), Message), Span(Span) {}
    TTextSpan Span;
};

class ESemanticException : public EVException {
public:
    ESemanticException(const std::string& Message, const TTextSpan& Span)
        : EVException("ESemanticException", Message, Span) {}
};

class ESyntaxicException : public EVException {
public:
    ESyntaxicException(const std::string& Message, const TTextSpan& Span)
        : EVException("ESyntaxicException", Message, Span) {}
};

class ELexicalException : public EVException {
public:
    ELexicalException(const std::string& Message, const TTextSpan& Span)
        : EVException("ELexicalException", Message, Span) {}
};

[[noreturn]] void Fail(const std::string& Message, const TTextSpan& Span);

} // namespace vantu::evaluator
