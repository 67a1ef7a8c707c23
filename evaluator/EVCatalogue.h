#pragma once

#include <string>

// The catalogue of functions, operators and keywords that the formula editor lists.
namespace vantu::evaluator {

struct TCatalogueEntry {
    const char* Name;       // a function's name, or the symbol
    const char* Parameters; // appended to a function's name; empty for the others
    const char* Example;
    const char* Description;
    const char* Category; // empty for operators and keywords
};

inline constexpr int kFunctionCount = 49;
inline constexpr int kOperatorCount = 16;
inline constexpr int kKeyWordCount = 4;

extern const TCatalogueEntry kFunctionCatalogue[kFunctionCount];
extern const TCatalogueEntry kOperatorCatalogue[kOperatorCount];
extern const TCatalogueEntry kKeyWordCatalogue[kKeyWordCount];

// True when Name is a function name of the catalogue, compared without regard to letter case.
bool IsCatalogueFunction(const std::string& Name);

} // namespace vantu::evaluator
