#pragma once
// Code 128 with automatic code-set selection, and the symbol patterns shared with the
// explicit-set exports.

#include "barcode/linear/uBCPriv.h"

#include <string>
#include <string_view>

namespace vantu::linearcode::code128 {

// Whether s starts with "^00" to "^31", which name control characters (higher numbers have no
// symbol character), or with "^F1" to "^F4" (F in either case).
bool isControlEscape(std::string_view s);
bool isFncEscape(std::string_view s);
// Value of FNC1 to FNC4 by its digit ('1' to '4'; FNC4 is 101 in set A, 100 in set B), -1 for
// any other digit.
int fncValue(char digit, bool setA);
// Value in set A of the control character an escape "^00" to "^31" names (digits not checked).
int controlValue(std::string_view escape);
// Module pattern of symbol value v (0 to 106; the stop without its final two-module bar);
// empty for any other value.
std::string_view glyph(int v);
// Check value of an encoded string that starts with its start value.
int checkValue(std::string_view codes);
// The values (start value first) followed by their check value and the stop.
std::string withCheckAndStop(std::string codes);
// Width of the bitmap line of an encoded string (start … check, stop): 11 per value plus the
// stop's last bar.
int32_t lineWidthOf(std::string_view encoded);
BitmapLine bitmapLine(std::string_view encoded);

bool isValid(std::string_view data);
std::string mask(std::string_view data);
// Start value and data values, without check and stop.
std::string codes(std::string_view data);
std::string encoded(std::string_view data);
std::string check(std::string_view data);
int32_t strLen(std::string_view data);
std::string readable(std::string_view data);
int32_t lineWidth(std::string_view data);

} // namespace vantu::linearcode::code128
