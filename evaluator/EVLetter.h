#pragma once

#include <string>

namespace vantu::evaluator {

// An amount in French words, for cheques (1234.56: "Mille deux cent trente-quatre.cinquante-six"),
// in Windows-1252 text. The amount is first rounded to whole cents. False for amounts below 0
// or from one thousand million on, which have no words here.
bool AmountInWords(double Amount, std::string& Words);

} // namespace vantu::evaluator
