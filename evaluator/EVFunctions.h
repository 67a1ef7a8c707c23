#pragma once

#include "evaluator/EVTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// The built-in functions of the formula language and the clock values.
namespace vantu::evaluator {

// The longest text a function gives: a label has no use for more, "Hex(1, 999999999 * 2)"
// would ask for two billion characters, and calculated fields that concatenate each other
// would grow fourfold at each. A call whose text would be longer fails with "Parameter not
// valid".
inline constexpr int32_t MaxBuiltTextLength = 65535;

// Calls the function named by the lexeme of Name with the argument elements. Span is the
// call's. A wrong name, argument count or argument kind fails with the function's message.
TFormulaValue CallFunction(const DtStack& Name, const std::vector<DtStack>& Arguments,
                           const TTextSpan& Span);

// Which function a call reaches: its name and argument count decide it, so a formula parsed
// once resolves each of its calls once.
struct TResolvedCall {
    enum TKind { Concat, CheckDigit, Function, WrongCount, Unknown } Kind = Unknown;
    const void* Target = nullptr;
    size_t ArgumentCount = 0;
};
TResolvedCall ResolveCall(const std::string& Name, size_t ArgumentCount);
// CallFunction, with the call resolved beforehand for these arguments.
TFormulaValue CallResolved(const TResolvedCall& Call, const DtStack& Name,
                           const std::vector<DtStack>& Arguments, const TTextSpan& Span);

enum class TClockValue { Now, Date, Time };
// The current date and time as the user writes them (short date, long time).
TFormulaValue ClockValue(TClockValue Which);

// The text broken into lines of at most Width characters, at spaces where it can be.
std::string TextBlock(const std::string& Text, int32_t Width);

// The text read as a number with "." as decimal separator; 0 for an empty text; the code of
// its first character when it is no number. False when the number overflows.
bool NumericValue(const std::string& Text, double& Value);

} // namespace vantu::evaluator
