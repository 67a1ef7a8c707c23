#pragma once

#include <QByteArray>

// Code 128 data in the notation of the DPL bar code 'E', from the host's data (control
// characters as "^nn", function characters as "^F1" to "^F4", "^^" for a caret, set hints
// "^A", "^B", "^C" and "^S"). The code sets are those the linear barcode library plans: the
// first set is the data's first letter (A, B or C); a later change to set A, B or C is "&F",
// "&E" or "&D", a shift "&C"; FNC1 is "&G", FNC2 "&B", FNC3 "&A", FNC4 "&F" in set A and "&E"
// in set B; a control character nn in set A is the character 96 + nn ('`', 'a' to 'z', '{',
// '|', '}', '~', DEL); '&' itself is "&&".
namespace vantu::datamax {

QByteArray dplCode128(const QByteArray& Data);

} // namespace vantu::datamax
