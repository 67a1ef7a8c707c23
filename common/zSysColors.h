#pragma once

#include <QColor>

#include <cstdint>

namespace vantu {

// A colour value as it is drawn. 0x00BBGGRR stands for itself (the top byte is not looked
// at); a system colour (0x80000000 | index in the low byte) takes the matching colour of the
// application's palette, an index the system does not define the button face. Every
// drawing routine resolves system colours here, so they follow one palette.
QColor ColorToQColor(std::uint32_t Color);

} // namespace vantu
