#pragma once

#include <QByteArray>
#include <cstdint>

// How TEC command texts are made: each command is printf-formatted from its layout, framed by
// the command prefix and the two terminators of the printer's control-code setting ("{", "|",
// "}" or ESC, LF, NUL). A NUL terminator adds nothing to the text: the trailer byte the engine
// writes after every command is that NUL.
namespace vantu::toshiba {

// The text of a printf layout.
QByteArray tecFormat(const char* Format, ...) __attribute__((format(printf, 1, 2)));

// Whether Value prints within Digits characters with "%<Digits>.<Digits>d": not negative and
// below 10^Digits.
bool fitsDigits(int64_t Value, int32_t Digits);

// The sign letters of the two families: B-30 'D' for a negative value, 'I' otherwise; B-372
// '+' for a value above 0, '-' otherwise.
inline const char* signB30(int64_t Value) {
    return Value < 0 ? "D" : "I";
}
inline const char* signB372(int64_t Value) {
    return Value > 0 ? "+" : "-";
}

} // namespace vantu::toshiba
