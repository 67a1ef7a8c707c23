#pragma once

#include <QString>
#include <cstdint>
#include <span>

// The resident fonts of the two TEC families: the designer's font list and metrics, the text
// fields' magnifications and the screen fonts of "LTECX30.FON" and "LTECX72.FON" come from
// these tables. Names compare without regard to case; a name not in a table gets the values
// of the family's row for any other name.
namespace vantu::toshiba {

struct TTecFont {
    const char* Name;
    int32_t Height;     // dots
    int32_t CellWidth;  // dots
    int32_t Gap;        // B-372: below 300 dots per inch horizontally
    int32_t GapAt300;   // B-372: from 300 dots per inch; B-30: as Gap
    int32_t Correction; // B-372 width correction
    int32_t CodeByte;   // B-372 code byte of the designer; -1 none
    char Code;          // the printer's font code: the screen font's resource ordinal
    int32_t Style;      // 0 Normal, 1 Bold, 2 Italic
    int32_t Weight;
};

std::span<const TTecFont> fontsB30();
std::span<const TTecFont> fontsB372();
// The row of Name in Fonts, or the row for any other name.
const TTecFont& findTecFont(std::span<const TTecFont> Fonts, const TTecFont& Other,
                            const QString& Name);
const TTecFont& otherFontB30();
const TTecFont& otherFontB372();
// The style digit and its name ("0" "Normal", "1" "Bold", "2" "Italic").
const char* styleName(int32_t Style);

inline constexpr const char* ScreenFontB30 = "LTECX30.FON";
inline constexpr const char* ScreenFontB372 = "LTECX72.FON";

} // namespace vantu::toshiba
