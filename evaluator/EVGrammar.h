#pragma once

#include <cstdint>

// The numbering of the formula language that the analyser's actions are keyed by, and its
// mapping to the numbers the parser generator gave the same tokens and rules.
namespace vantu::evaluator {

struct TTokenEntry {
    int32_t Token;     // the language's number: 1 to 51, -1 the end of the text, -2 the error
    const char* Name;  // what the lexer answers for the number; null for skipped tokens
    int GeneratedKind; // the parser's kind; -1 for tokens the lexer skips
};

struct TProductionEntry {
    int32_t Production; // the language's number, 0 to 92
    int Generated;      // the parser's rule number
    const char* Left;   // the left side
    int Length;         // the number of symbols on the right side
};

inline constexpr int kTokenCount = 53;
inline constexpr int kProductionCount = 93;

extern const TTokenEntry kTokens[kTokenCount];
extern const TProductionEntry kProductions[kProductionCount];

// The entry of a language token number; null when there is none.
const TTokenEntry* FindToken(int32_t Token);

} // namespace vantu::evaluator
