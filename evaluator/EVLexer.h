#pragma once

#include "evaluator/EVTypes.h"

#include <cstdint>
#include <string>

namespace vantu::evaluator {

class TParseRecorder;

// Where the lexer stands in the text: the line of the next character (from 1), its offset
// and the offset at which that line starts.
struct TLexState {
    int32_t Line = 1;
    int64_t Position = 0;
    int64_t LineStart = 0;
};

// The lexer over a formula text (its lines joined, each followed by CR LF). Each call gives
// the next token that is not skipped, its element holding the lexeme and its span; the end of
// the text comes as token 0 with no position (line 0).
class DtLexClass {
public:
    DtLexClass();
    ~DtLexClass();

    // Starts over on a new text.
    void Start(const std::string& Text);
    DtLexClass(const DtLexClass&) = delete;
    DtLexClass& operator=(const DtLexClass&) = delete;

    // The parser's token kind; Element and Location describe the lexeme.
    int Lex(DtStack& Element, TTextSpan& Location);
    // Every token read from now on is handed to Recorder too (null: to none).
    void SetRecorder(TParseRecorder* Recorder) { m_recorder = Recorder; }

    // The name of a token number of the language; "Token Not Found" for any other number.
    static std::string TokenName(int32_t Token);

private:
    void* m_scanner = nullptr;
    TLexState m_state;
    TParseRecorder* m_recorder = nullptr;
};

// Fills the element of a lexeme of the language's token Token at Location and answers the
// parser's kind for it. Used by the generated scanner.
int EmitToken(int32_t Token, const char* Text, int Length, const TTextSpan& Location,
              DtStack& Element);

} // namespace vantu::evaluator
