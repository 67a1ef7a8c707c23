/*
 * Computes the operators and literals of formulas. The parser's actions pass operands that are
 * already evaluated; an operator checks their kinds, fails with a message and a span when they do
 * not fit, and otherwise returns a value. Two integers stay in 32-bit arithmetic through the Wrap
 * functions, except in a real division; once one operand is a real, both are read as doubles and
 * the result goes through CheckedReal. Literals are converted from the lexeme's text and report no
 * error. Nothing is kept between calls.
 */
#include "evaluator/EVOperators.h"

#include "platform/text/DelphiFormat.h"

#include <QString>

#include <cmath>
#include <limits>

namespace vantu::evaluator {

namespace {

using K = TValueSubtype;

bool isInteger(const DtStack& e) {
    return e.Value.Kind == K::vsInteger;
}

bool isBoolean(const DtStack& e) {
    return e.Value.Kind == K::vsBoolean;
}

// -1, 0 or 1.
template <class T> int order(const T& a, const T& b) {
    // Needs only "<" on its operands. Two values of which neither is less come out as 0, so a NaN
    // would pass for equal; Compare therefore keeps reals away from here.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Strict and non-strict tests in the same direction share a message; the empty text answers only a
// value outside the enumeration.
const char* comparisonMessage(TComparison Op) {
    switch (Op) {
    case TComparison::Equal:
        return "incompatible operands for an equality test";
    case TComparison::NotEqual:
        return "incompatible operands for an inequality test";
    case TComparison::Greater:
    case TComparison::GreaterOrEqual:
        return "incompatible operands for a superiority test";
    case TComparison::Less:
    case TComparison::LessOrEqual:
        return "incompatible operands for an inferiority test";
    }
    return "";
}

const char* arithmeticMessage(TArithmetic Op) {
    switch (Op) {
    case TArithmetic::Add:
        return "operand not correct for addition";
    case TArithmetic::Subtract:
        return "operand not correct for substraction";
    case TArithmetic::Multiply:
        return "operand not correct for multiplication";
    case TArithmetic::Divide:
        return "operand not correct for division";
    case TArithmetic::IntDivide:
        return "operand not correct for integer division";
    case TArithmetic::Modulo:
        return "operand not correct for modulo";
    }
    return "";
}

} // namespace

// The sum is taken on unsigned values because overflow of signed integers is undefined behaviour,
// while unsigned ones wrap modulo 2^32. 2147483647 + 1 thus gives -2147483648.
int32_t WrapAdd(int32_t A, int32_t B) {
    return static_cast<int32_t>(static_cast<uint32_t>(A) + static_cast<uint32_t>(B));
}

int32_t WrapSub(int32_t A, int32_t B) {
    return static_cast<int32_t>(static_cast<uint32_t>(A) - static_cast<uint32_t>(B));
}

// Keeps the low 32 bits of the product: 65536 * 65536 gives 0.
int32_t WrapMul(int32_t A, int32_t B) {
    return static_cast<int32_t>(static_cast<uint32_t>(A) * static_cast<uint32_t>(B));
}

// The smallest integer has no positive counterpart and comes back as itself: -2147483648 stays
// -2147483648.
int32_t WrapNeg(int32_t A) {
    return static_cast<int32_t>(0u - static_cast<uint32_t>(A));
}

// Applied to a result after it is computed: 1e308 * 10 becomes infinite in the double and fails
// here, while a finite value passes unchanged.
double CheckedReal(double Value, const TTextSpan& Span) {
    if (std::isnan(Value))
        Fail("Invalid floating point operation", Span);
    if (std::isinf(Value))
        Fail("Floating point overflow", Span);
    return Value;
}

// Integers, strings and booleans are reduced to a three-way result c that the last switch reads;
// pairs with a real return early. Apart from integer with real, operands of different kinds fail,
// and so do two undefined values.
TFormulaValue Compare(TComparison Op, const DtStack& Left, const DtStack& Right,
                      const TTextSpan& Span) {
    const TFormulaValue& a = Left.Value;
    const TFormulaValue& b = Right.Value;
    int c = 0;
    if (a.isNumber() && b.isNumber()) {
        if (a.Kind == K::vsInteger && b.Kind == K::vsInteger) {
            c = order(a.Integer, b.Integer);
        } else {
            // An int32_t converts to double exactly, so 1 equals 1.0 and 3 < 3.5 holds.
            const double x = a.asReal(), y = b.asReal();
            // With a NaN x == y is false, so Equal gives false and NotEqual gives true.
            if (Op == TComparison::Equal || Op == TComparison::NotEqual)
                return TFormulaValue::boolean((x == y) == (Op == TComparison::Equal));
            // Each test on its own, so that a NaN compares false as the hardware has it.
            switch (Op) {
            case TComparison::Less:
                return TFormulaValue::boolean(x < y);
            case TComparison::Greater:
                return TFormulaValue::boolean(x > y);
            case TComparison::LessOrEqual:
                return TFormulaValue::boolean(x <= y);
            // Only GreaterOrEqual is left here, as the equality tests returned above.
            default:
                return TFormulaValue::boolean(x >= y);
            }
        }
    } else if (a.Kind == K::vsString && b.Kind == K::vsString) {
        // Byte by byte as unsigned codes: std::string compares that way.
        c = a.String.compare(b.String);
        c = c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else if (a.Kind == K::vsBoolean && b.Kind == K::vsBoolean) {
        // False orders before True.
        c = order(a.Boolean, b.Boolean);
    } else {
        // Fail never returns, so the switch below sees c only after one of the branches above has
        // set it.
        Fail(comparisonMessage(Op), Span);
    }
    switch (Op) {
    case TComparison::Equal:
        return TFormulaValue::boolean(c == 0);
    case TComparison::NotEqual:
        return TFormulaValue::boolean(c != 0);
    case TComparison::Less:
        return TFormulaValue::boolean(c < 0);
    case TComparison::Greater:
        return TFormulaValue::boolean(c > 0);
    case TComparison::LessOrEqual:
        return TFormulaValue::boolean(c <= 0);
    case TComparison::GreaterOrEqual:
        return TFormulaValue::boolean(c >= 0);
    }
    return {};
}

// Checks both operands first, then computes by kind. The left one is checked before the right, so
// when both are wrong the error is reported at the left operand's own span; Span serves only
// errors of the result.
TFormulaValue Arithmetic(TArithmetic Op, const DtStack& Left, const DtStack& Right,
                         const TTextSpan& Span) {
    // These two read the Integer field directly, so a real is refused even when its value is
    // whole, such as 4.0.
    const bool integerOnly = Op == TArithmetic::IntDivide || Op == TArithmetic::Modulo;
    const bool leftOk = integerOnly ? isInteger(Left) : Left.Value.isNumber();
    const bool rightOk = integerOnly ? isInteger(Right) : Right.Value.isNumber();
    if (!leftOk)
        Fail(arithmeticMessage(Op), Left.Span);
    if (!rightOk)
        Fail(arithmeticMessage(Op), Right.Span);

    const TFormulaValue& a = Left.Value;
    const TFormulaValue& b = Right.Value;
    const bool integers = isInteger(Left) && isInteger(Right);
    switch (Op) {
    case TArithmetic::Add:
        return integers ? TFormulaValue::integer(WrapAdd(a.Integer, b.Integer))
                        : TFormulaValue::real(CheckedReal(a.asReal() + b.asReal(), Span));
    case TArithmetic::Subtract:
        return integers ? TFormulaValue::integer(WrapSub(a.Integer, b.Integer))
                        : TFormulaValue::real(CheckedReal(a.asReal() - b.asReal(), Span));
    case TArithmetic::Multiply:
        return integers ? TFormulaValue::integer(WrapMul(a.Integer, b.Integer))
                        : TFormulaValue::real(CheckedReal(a.asReal() * b.asReal(), Span));
    case TArithmetic::Divide: {
        // Division gives a real even for two integers: 7 / 2 is 3.5 and 6 / 3 is 2.0. A zero
        // divisor, negative zero included, gives 0.0 and must be caught before CheckedReal, which
        // would fail on the infinity or NaN.
        const double divisor = b.asReal();
        if (divisor == 0.0)
            return TFormulaValue::real(0.0);
        return TFormulaValue::real(CheckedReal(a.asReal() / divisor, Span));
    }
    case TArithmetic::IntDivide:
    case TArithmetic::Modulo: {
        // A zero divisor gives 0 for both operators; dividing integers by zero would be undefined
        // behaviour.
        if (b.Integer == 0)
            return TFormulaValue::integer(0);
        // The one quotient that does not fit wraps; its remainder is 0.
        if (a.Integer == std::numeric_limits<int32_t>::min() && b.Integer == -1)
            return TFormulaValue::integer(Op == TArithmetic::IntDivide ? a.Integer : 0);
        // C++ truncates the quotient toward zero and the remainder takes the dividend's sign: -7
        // and 2 give -3 and -1.
        return TFormulaValue::integer(Op == TArithmetic::IntDivide ? a.Integer / b.Integer
                                                                   : a.Integer % b.Integer);
    }
    }
    return {};
}

TFormulaValue Logical(TLogical Op, const DtStack& Left, const DtStack& Right,
                      const TTextSpan& Span) {
    // An operand of the wrong kind is reported at the whole operation's span, unlike in
    // Arithmetic.
    if (!isBoolean(Left) || !isBoolean(Right))
        Fail(Op == TLogical::Or ? "incompatible operands for an operation or"
                                : "incompatible operands for an operation and",
             Span);
    // Both operands were computed and checked by now, so the short circuit here saves no
    // evaluation: an error in the right operand shows even when the left one decides the result.
    return TFormulaValue::boolean(Op == TLogical::Or ? Left.Value.Boolean || Right.Value.Boolean
                                                     : Left.Value.Boolean && Right.Value.Boolean);
}

TFormulaValue UnaryPlus(const DtStack& Operand, const TTextSpan& Span) {
    if (!Operand.Value.isNumber())
        Fail("Plus operator does'nt accept this operand subtype", Operand.Span);
    // The kind is kept: an integer stays an integer.
    return Operand.Value;
}

TFormulaValue UnaryMinus(const DtStack& Operand, const TTextSpan& Span) {
    if (!Operand.Value.isNumber())
        Fail("Minus operator does'nt accept this operand subtype", Operand.Span);
    if (isInteger(Operand))
        return TFormulaValue::integer(WrapNeg(Operand.Value.Integer));
    // The operand is known to be a real here, so its Real field can be read directly.
    return TFormulaValue::real(CheckedReal(-Operand.Value.Real, Span));
}

TFormulaValue LogicalNot(const DtStack& Operand, const TTextSpan& Span) {
    if (!isBoolean(Operand))
        Fail("incompatible operands for an operation not", Span);
    return TFormulaValue::boolean(!Operand.Value.Boolean);
}

TFormulaValue IntegerLiteral(const std::string& Text) {
    int32_t value = 0;
    // Nine digits reach 999999999 at most, which fits 32 bits, so no overflow check is made. "407"
    // builds up as 4, 40, 407.
    for (char c : Text) // at most nine digits
        value = value * 10 + (c - '0');
    return TFormulaValue::integer(value);
}

TFormulaValue RealLiteral(const std::string& Text, char16_t DecimalSeparator) {
    QString text = QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
    const qsizetype point = text.indexOf(u'.');
    // The conversion expects the separator it is set to: with a comma, "3.14" is read as "3,14".
    if (point >= 0 && point < 18)
        text[point] = QChar(DecimalSeparator);
    double value = 0.0;
    // Text the conversion refuses gives 0.0 rather than an error.
    if (!TryStrToFloat(text, value))
        value = 0.0;
    return TFormulaValue::real(value);
}

TFormulaValue StringLiteral(const std::string& Text) {
    std::string value;
    // The loop leaves out the first and last characters, the enclosing quotes. 'a''b' gives a'b:
    // at the first inner quote one is added and the extra step skips the second. A lexeme of two
    // quotes gives an empty string.
    if (Text.size() >= 2)
        for (size_t i = 1; i + 1 < Text.size(); ++i) {
            value += Text[i];
            if (Text[i] == '\'') // a doubled quote stands for one
                ++i;
        }
    return TFormulaValue::string(std::move(value));
}

} // namespace vantu::evaluator
