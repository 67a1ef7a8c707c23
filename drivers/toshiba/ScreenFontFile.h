#pragma once

#include "drivers/toshiba/TecFonts.h"

#include <QByteArray>
#include <span>

// The screen-font files of the two TEC families, made from their font tables: a Windows bitmap
// font file (a New Executable file with a font directory and one fixed-pitch font resource per
// printer font, whose ordinal is the font's code) with each font's cell width and height at the
// family's resolution. The glyphs are frames of the cell; the designer measures with them.
namespace vantu::toshiba {

QByteArray BuildScreenFontFile(std::span<const TTecFont> Fonts, int32_t Resolution);

} // namespace vantu::toshiba
