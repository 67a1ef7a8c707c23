#pragma once

#include <QString>
#include <cstdint>

// Colours as the settings files hold them: the colour's name when it has one ("clRed",
// "clBtnFace"), otherwise "$" and eight hexadecimal digits. Colour values are 0x00BBGGRR;
// system colours are 0x80000000 | index.
namespace vantu {

// The system colour of button faces, the default of several panels.
inline constexpr uint32_t clBtnFace = 0x8000000F;

QString ColorToText(uint32_t Color);
// A name (any letter case) or a number (decimal, "$" or "0x" hexadecimal). False for
// anything else; Color is then left alone.
bool TryTextToColor(const QString& Text, uint32_t& Color);

} // namespace vantu
