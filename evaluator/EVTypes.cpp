/*
 * Builds formula values and text spans, and raises formula errors. Each value factory sets Kind
 * and the one field that goes with it, leaving the others at their defaults, so readers must look
 * at Kind first.
 */
#include "evaluator/EVTypes.h"

namespace vantu::evaluator {

TFormulaValue TFormulaValue::integer(int32_t v) {
    TFormulaValue value;
    value.Kind = TValueSubtype::vsInteger;
    value.Integer = v;
    return value;
}

TFormulaValue TFormulaValue::real(double v) {
    TFormulaValue value;
    value.Kind = TValueSubtype::vsReal;
    value.Real = v;
    return value;
}

TFormulaValue TFormulaValue::boolean(bool v) {
    TFormulaValue value;
    value.Kind = TValueSubtype::vsBoolean;
    value.Boolean = v;
    return value;
}

TFormulaValue TFormulaValue::string(std::string v) {
    TFormulaValue value;
    value.Kind = TValueSubtype::vsString;
    value.String = std::move(v);
    return value;
}

TTextSpan TTextSpan::lexeme(int32_t Line, int32_t Column, int32_t Length) {
    TTextSpan span;
    span.StartLine = Line;
    span.StartColumn = Column;
    span.StartLength = Length;
    return span;
}

TTextSpan TTextSpan::join(const TTextSpan& First, const TTextSpan& Last) {
    TTextSpan span = First;
    if (Last.EndLine == -1) {
        span.EndLine = Last.StartLine;
        span.EndColumn = Last.StartColumn;
        span.EndLength = Last.StartLength;
    } else {
        span.EndLine = Last.EndLine;
        span.EndColumn = Last.EndColumn;
        span.EndLength = Last.EndLength;
    }
    return span;
}

void Fail(const std::string& Message, const TTextSpan& Span) {
    // Callers rely on this never returning and go on without a return of their own.
    throw ESemanticException(Message, Span);
}

} // namespace vantu::evaluator
