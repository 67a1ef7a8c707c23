#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The pieces every DPL record is made of: fixed-width numbers, multiplier characters and the
// check that keeps field data from acting as a command.
namespace vantu::datamax {

struct TMarkData;

// True when Value can be written in Width digits without a sign.
bool fitsDigits(int64_t Value, int32_t Width);
// Value with leading zeros to Width digits; the caller has checked that it fits.
QByteArray digits(int64_t Value, int32_t Width);

// A multiplier written as one character: 1 to 9 as the digits, 10 to 24 as 'A' to 'O'; values
// outside 1 to 24 are clamped.
char multiplierChar(int32_t Multiplier);

// Rotation codes of text and bar code records: 0 degrees 1, 90 degrees 4, 180 degrees 3,
// 270 degrees 2 (tenths of a degree in).
int32_t rotationCode(int32_t Rotation);

// Field data that a DPL printer would take as an end of record or a command: CR, LF, NUL and
// the two lead characters of the printer data (SOH and STX, or '^' and '~' in main-frame mode).
bool actsAsCommand(const QByteArray& Data, const TMarkData& Printer);

// "CR LF".
inline constexpr const char* Crlf = "\r\n";

// The user's command list: commands separated by '|', each a line; "^A", "^B" and "^[" stand
// for SOH, STX and ESC, a '^' before any other character stands alone (the character is
// dropped), a '^' at the end of a command stays. Empty for an empty list.
QByteArray expandCommandList(const QString& List);

// The two letters of the symbol set of a character set index (0 to 28); empty otherwise.
QByteArray symbolSet(int32_t CharacterSet);

} // namespace vantu::datamax
