#pragma once

#include "evaluator/EVTypes.h"

#include <string>

// What the literals and operators of the formula language compute and which operands they
// take. An unacceptable operand fails with the operator's message.
namespace vantu::evaluator {

enum class TComparison { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };
enum class TArithmetic { Add, Subtract, Multiply, Divide, IntDivide, Modulo };
enum class TLogical { Or, And };

// Span is the whole operation's; the operands carry their own.
TFormulaValue Compare(TComparison Op, const DtStack& Left, const DtStack& Right,
                      const TTextSpan& Span);
TFormulaValue Arithmetic(TArithmetic Op, const DtStack& Left, const DtStack& Right,
                         const TTextSpan& Span);
TFormulaValue Logical(TLogical Op, const DtStack& Left, const DtStack& Right,
                      const TTextSpan& Span);
TFormulaValue UnaryPlus(const DtStack& Operand, const TTextSpan& Span);
TFormulaValue UnaryMinus(const DtStack& Operand, const TTextSpan& Span);
TFormulaValue LogicalNot(const DtStack& Operand, const TTextSpan& Span);

TFormulaValue IntegerLiteral(const std::string& Text);
// The literal's point stands for DecimalSeparator, the one the text conversion reads.
TFormulaValue RealLiteral(const std::string& Text, char16_t DecimalSeparator);
TFormulaValue StringLiteral(const std::string& Text);

// A real result that is infinite or not a number fails at Span.
double CheckedReal(double Value, const TTextSpan& Span);

// 32-bit integer arithmetic that wraps on overflow.
int32_t WrapAdd(int32_t A, int32_t B);
int32_t WrapSub(int32_t A, int32_t B);
int32_t WrapMul(int32_t A, int32_t B);
int32_t WrapNeg(int32_t A);

} // namespace vantu::evaluator
