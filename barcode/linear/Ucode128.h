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
// Check value of an encoded string that starts with its start value.
int checkValue(std::string_view codes);
// The values (start value first) followed by their check value and the stop.
std::string withCheckAndStop(std::string_view codes);
// Width of the bitmap line of `values` start and data values once the check and the stop
// follow them: 11 per value plus the stop's last bar.
int32_t lineWidthOf(size_t values);
// The bitmap line of the start and data values, the check and the stop drawn after them.
MonoRaster bitmapLine(std::string_view codes);

// The set plan and the symbol values of the data, worked out in one pass.
struct Plan {
    ShortText mask;
    ShortText codes; // start value and data values, without check and stop
};
Plan plan(std::string_view data);

bool isValid(std::string_view data);
std::string readable(std::string_view data);

} // namespace vantu::linearcode::code128
