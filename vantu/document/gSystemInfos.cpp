#include "vantu/document/gSystemInfos.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace vantu::document {

QStringList TSystemInfos::InstalledFonts(uint8_t Filter) const {
    // The font database needs a graphical application; without one no font is known.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    QStringList names;
    for (const QString& family : QFontDatabase::families()) {
        const bool scalable = QFontDatabase::isScalable(family);
        if ((Filter & 1) && scalable)
            continue;
        if ((Filter & 2) && !scalable)
            continue;
        names.append(family);
    }
    return names;
}

std::unique_ptr<TFont> TSystemInfos::FontForText(const QString& Text, uint8_t Filter,
                                                 const TFont& DefaultFont) {
    FontNames = InstalledFonts(Filter);
    auto font = std::make_unique<TFont>(DefaultFont);
    const QString unicodeFont = QStringLiteral("Arial Unicode MS");
    const QString katakanaFont = QStringLiteral("Batang");
    for (const QChar c : Text) {
        if (c == ' ' || c == '\n' || c == '\r')
            continue;
        const char16_t code = c.unicode();
        if (code < 256)
            return font;
        const bool katakana = code >= 0x30A0 && code <= 0x30FF;
        const QString first = katakana ? katakanaFont : unicodeFont;
        const QString second = katakana ? unicodeFont : katakanaFont;
        if (FontNames.contains(first))
            font->Name = first;
        else if (FontNames.contains(second))
            font->Name = second;
        return font;
    }
    return font;
}

} // namespace vantu::document
