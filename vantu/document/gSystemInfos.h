#pragma once

#include "vantu/document/gFont.h"
#include "vantu/document/gGlyphData_Ge.h"

#include <QStringList>

#include <cstdint>
#include <memory>

// Platform facts the document model asks for, and the choice of a font for pasted text.
namespace vantu::document {

class TSystemInfos {
public:
    // The platform codes of the system: 3 is the family with Unicode text on the clipboard,
    // which every platform this program runs on offers.
    static constexpr uint8_t UnicodePlatform = 3;

    TSystemInfos() = default;
    virtual ~TSystemInfos() = default;

    // Unicode clipboard text is used only then.
    bool IsWinNT() const { return Platform == 3 || Platform == 4; }
    static TColor GetSelectionColor() { return SelectionColor; }
    // A new font for Text: the default font unless the first character that is not a space or
    // line break needs a font covering Japanese or other scripts and such a font is
    // installed. Filter bit 0 leaves scalable fonts out of the choice, bit 1 bitmap fonts.
    std::unique_ptr<TFont> FontForText(const QString& Text, uint8_t Filter,
                                       const TFont& DefaultFont);

    uint8_t Platform = UnicodePlatform;
    // The installed font families, refilled by each FontForText.
    QStringList FontNames;

protected:
    virtual QStringList InstalledFonts(uint8_t Filter) const;
};

} // namespace vantu::document
