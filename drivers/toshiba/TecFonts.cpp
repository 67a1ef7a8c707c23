/*
 * Holds the font metrics of both families as constant tables and finds a row by its name. Each
 * family has a table and, apart from it, a row for names the table lacks; the caller passes both
 * of the same family to findTecFont. The tables last for the whole run, so the spans and
 * references handed out stay valid.
 */
#include "drivers/toshiba/TecFonts.h"

namespace vantu::toshiba {

namespace {

// The B-30 family: "Bold" prints as font C, "Reduce" as E, "Micro" as I, every other name as A.
constexpr TTecFont FontsB30[] = {
    {"Bold", 48, 33, 6, 6, 0, -1, 'C', 1, 700},
    {"Micro", 12, 6, 3, 3, 0, -1, 'I', 0, 400},
    {"Reduce", 18, 8, 3, 3, 0, -1, 'E', 0, 400},
    {"Standard", 24, 17, 4, 4, 0, -1, 'A', 0, 400},
};
// Shares code A and the height of "Standard" but not its cell width or gaps, so an unknown name
// prints in the same font and is measured differently.
constexpr TTecFont OtherB30{"", 24, 16, 16, 16, 0, -1, 'A', 0, 400};

// The B-372 family: fonts A to T in this order.
constexpr TTecFont FontsB372[] = {
    {"Times Roman (Med) - 8 pts", 34, 18, 15, 9, -2, 18, 'A', 0, 400},
    {"Times Roman (Med) - 10 pts", 53, 23, 21, 14, -2, 18, 'B', 0, 400},
    {"Times Roman (Bold) - 10 pts", 53, 23, 20, 15, -2, 18, 'C', 1, 700},
    {"Times Roman (Bold) - 12 pts", 65, 25, 24, 17, -2, 18, 'D', 1, 700},
    {"Times Roman (Bold) - 14 pts", 73, 30, 27, 18, -2, 18, 'E', 1, 700},
    {"Times Roman (Italic) - 12 pts", 65, 26, 25, 17, -2, 18, 'F', 2, 400},
    {"Helvetica (Med) - 6 pts", 38, 14, 14, 9, 0, 32, 'G', 0, 400},
    {"Helvetica (Med) - 10 pts", 54, 21, 22, 14, -2, 32, 'H', 0, 400},
    {"Helvetica (Med) - 12 pts", 63, 25, 24, 16, -2, 32, 'I', 0, 400},
    {"Helvetica (Bold) - 12 pts", 64, 27, 24, 16, -3, 32, 'J', 1, 700},
    {"Helvetica (Bold) - 14 pts", 72, 29, 26, 19, 0, 32, 'K', 1, 700},
    {"Helvetica (Italic) - 12 pts", 65, 25, 24, 16, -2, 32, 'L', 2, 400},
    {"Presentation (Bold) - 18 pts", 82, 46, 23, 23, 3, 48, 'M', 1, 700},
    {"Letter Gothic (Med) - 9.5 pts", 40, 19, 9, 11, 1, 50, 'N', 0, 400},
    {"Prestige Elite - 7 pts", 30, 18, 12, 7, 0, 48, 'O', 0, 400},
    {"Prestige Elite (Bold) - 10 Pts", 39, 25, 15, 10, 1, 48, 'P', 1, 700},
    {"Courrier (Med) - 10 pts", 50, 25, 16, 10, 2, 48, 'Q', 0, 400},
    {"Courrier (Bold) - 12 pts", 51, 30, 17, 12, 3, 48, 'R', 1, 700},
    {"OCR A - 12 pts", 51, 30, 15, 14, 3, 81, 'S', 0, 400},
    {"OCR B - 12 pts", 51, 30, 14, 13, 3, 33, 'T', 0, 400},
};
// Has the cell and code of the first row above, with its own gaps, no correction and no code byte.
constexpr TTecFont OtherB372{"", 34, 18, 10, 10, 0, -1, 'A', 0, 400};

} // namespace

std::span<const TTecFont> fontsB30() {
    return FontsB30;
}

std::span<const TTecFont> fontsB372() {
    return FontsB372;
}

const TTecFont& otherFontB30() {
    return OtherB30;
}

const TTecFont& otherFontB372() {
    return OtherB372;
}

// The result refers to a row of Fonts or to Other itself, so Other must outlive it; a temporary
// would leave it dangling. An empty name matches no row of the two tables and gives Other.
const TTecFont& findTecFont(std::span<const TTecFont> Fonts, const TTecFont& Other,
                            const QString& Name) {
    // Every text of every label looks its font up: names of another length are passed over.
    for (const TTecFont& font : Fonts) {
        const QLatin1String name(font.Name);
        if (name.size() == Name.size() && Name.compare(name, Qt::CaseInsensitive) == 0)
            return font;
    }
    return Other;
}

// A number other than 1 or 2 counts as Normal.
const char* styleName(int32_t Style) {
    switch (Style) {
    case 1:
        return "Bold";
    case 2:
        return "Italic";
    default:
        return "Normal";
    }
}

} // namespace vantu::toshiba
