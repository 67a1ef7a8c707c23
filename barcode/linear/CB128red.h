#pragma once
// Code 128 with the code sets, shifts and functions written in the data: the lexer and the
// reduce actions that build the symbol values and the readable text.

#include <cstdint>
#include <string>
#include <string_view>

namespace vantu::linearcode::cb128 {

struct ParseResult {
    bool valid = true;
    std::string code = "^Berror"; // symbol values, starting with the start value
    std::string readable = "erreur";
};

// Parses anew; a parse that cannot go on leaves the placeholders and is invalid.
ParseResult parse(std::string_view data);

bool isValid(std::string_view data);
std::string encoded(std::string_view data);
std::string check(std::string_view data);
int32_t strLen(std::string_view data);
std::string readable(std::string_view data);
int32_t lineWidth(std::string_view data);

} // namespace vantu::linearcode::cb128
