#pragma once

#include "evaluator/EVTypes.h"

#include <cstdint>
#include <functional>
#include <string>

// The check characters a formula appends to barcodes and reference numbers.
namespace vantu::evaluator {

// True for the names (in upper case) of the eighteen functions that take one text.
bool IsCheckDigitFunction(const std::string& UpperName);

// The check characters of Data by the function of that upper-case name. A text the function
// does not accept fails at ArgSpan.
std::string CheckDigit(const std::string& UpperName, const std::string& Data,
                       const TTextSpan& ArgSpan);

// The function of that upper-case name, for CheckDigit without looking it up again; null for a
// name that is none of them.
using TCheckDigitFunction = std::function<std::string(const std::string&, const TTextSpan&)>;
const TCheckDigitFunction* FindCheckDigitFunction(const std::string& UpperName);

// Digits weighted alternately by Weight (the rightmost) and 1.
std::string WeightedModulo10(const std::string& Data, int32_t Weight, const TTextSpan& ArgSpan);

} // namespace vantu::evaluator
