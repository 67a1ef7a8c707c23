#pragma once
// Code 128 with the code sets, shifts and functions written in the data: the lexer and the
// reduce actions that build the symbol values and the readable text.

#include "barcode/linear/uBCPriv.h"

#include <string_view>

namespace vantu::linearcode::cb128 {

struct ParseResult {
    bool valid = true;
    ShortText code;     // symbol values, starting with the start value ("^Berror" when the
                        // parse cannot go on)
    ShortText readable; // "erreur" when the parse cannot go on
};

// Parses anew; a parse that cannot go on leaves the placeholders and is invalid.
ParseResult parse(std::string_view data);

} // namespace vantu::linearcode::cb128
