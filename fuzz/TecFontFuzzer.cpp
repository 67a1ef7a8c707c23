// TEC screen-font files, and single font resources: any bytes give fonts or none; a font that
// did not load measures nothing, one that loaded measures every character, answers every glyph
// and reads every glyph's bits.

#include "drivers/toshiba/DrvFontLib.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>

using vantu::toshiba::TCustomFont;
using vantu::toshiba::TFontLibrary;

namespace {

QByteArray everyCharacter() {
    QByteArray text;
    for (int c = 1; c < 256; ++c)
        text += char(c);
    return text;
}

void exercise(TCustomFont& Font) {
    static const QByteArray text = everyCharacter();
    const int32_t width = Font.TextWidth(text);
    if (!Font.IsLoaded()) {
        if (width != 0)
            std::abort(); // a font that did not load measured something
        return;
    }
    Font.TextWidth(text.left(1));
    for (int32_t i = -1; i <= Font.GlyphCount(); ++i)
        Font.GetGlyph(i);
    Font.LoadAllGlyphBits();
    for (int32_t i = 0; i < Font.GlyphCount(); ++i)
        if (const auto* glyph = Font.GetGlyph(i); glyph && glyph->Bits.size() != glyph->BitsSize)
            std::abort(); // the bits read are not the size the glyph says
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArray bytes = vantu::fuzz::inputBytes(data + 1, size - 1);
    if (data[0] & 1) {
        TCustomFont font;
        font.LoadFromBytes(bytes);
        exercise(font);
        return 0;
    }
    TFontLibrary library;
    library.SetFileName(vantu::fuzz::writeScratch("screen.fon", bytes));
    for (int32_t i = 0; i < library.FontCount(); ++i)
        exercise(const_cast<TCustomFont&>(*library.GetFont(i)));
    return 0;
}
