#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

// The screen fonts of a TEC family: a Windows bitmap font file (a New Executable file holding a
// font directory and one font resource per printer font, whose ordinal is the printer's font
// code). The library measures text in printer dots with the fonts' own character widths. Every
// offset read from the file is checked against the file: a file that is not a font file, or is
// cut short, gives no fonts (or fonts that are not loaded) and measures 0.
namespace vantu::toshiba {

// A resource name or type: a number or a text (texts compare without regard to case; a number
// compares as its decimal text).
using TResourceName = std::variant<uint16_t, QByteArray>;

// The bytes of the resource of that name and type in a New Executable file's bytes; nothing
// when the file holds none or is not such a file.
std::optional<QByteArray> FindNEResource(const QByteArray& File, const TResourceName& Name,
                                         const TResourceName& Type);

class TCustomFont;

struct TGlyphEntry {
    const TCustomFont* Font = nullptr;
    int32_t ASpace = 0;
    int32_t CSpace = 0;
    int32_t Width = 0;
    uint32_t BitsOffset = 0;
    int32_t BitsSize = 0;
    // Column by column: each column of 8 dots is one byte per row.
    QByteArray Bits;
};

class TCustomFont {
public:
    virtual ~TCustomFont() = default;

    static constexpr int HeaderSize = 148;

    // Reads the font from the bytes of its resource; false (and not loaded) when they are cut
    // short or hold another format.
    bool LoadFromBytes(const QByteArray& Resource);
    void ClearFont();

    bool IsLoaded() const { return m_loaded; }
    uint16_t ResourceId() const { return m_ordinal; }
    void SetResourceId(uint16_t Ordinal) { m_ordinal = Ordinal; }
    int32_t GetVersion() const;
    int32_t GetPixWidth() const;
    int32_t GetPixHeight() const;
    int32_t GetFirstChar() const { return m_header[95]; }
    int32_t GetLastChar() const { return m_header[96]; }
    int32_t GetDefaultChar() const { return m_header[97]; }
    uint32_t GetFlags() const;
    bool IsProportional() const;
    const QByteArray& FaceName() const { return m_faceName; }
    const QByteArray& DeviceName() const { return m_deviceName; }

    int32_t GlyphCount() const { return GetLastChar() - GetFirstChar() + 1; }
    // Null when the font is not loaded; an index out of range takes the default character's.
    const TGlyphEntry* GetGlyph(int32_t Index) const;
    // The text's width in font dots, within the int range; 0 when the font is not loaded or the
    // text is empty.
    int32_t TextWidth(const QByteArray& Text) const;
    // Reads the bits of every glyph from the resource the font was read from; bits past its end
    // read as 0, and a glyph whose bitmap is larger than the whole resource keeps none.
    void LoadAllGlyphBits();

private:
    std::array<uint8_t, HeaderSize> m_header{};
    QByteArray m_resource;
    QByteArray m_faceName;
    QByteArray m_deviceName;
    std::vector<TGlyphEntry> m_glyphs;
    bool m_loaded = false;
    bool m_bitsLoaded = false;
    uint16_t m_ordinal = 0;
};

class TFontLibrary {
public:
    // When the name differs from the stored one, clears the library, stores the name and,
    // unless it is empty, loads the file.
    void SetFileName(const QString& Name);
    // Empty without a name; a bare name lies in the program folder.
    QString GetFileName() const;
    int32_t FontCount() const { return static_cast<int32_t>(m_fonts.size()); }
    // Null outside 0 to FontCount() - 1.
    const TCustomFont* GetFont(int32_t Index) const;
    void Clear();

private:
    void load();
    void readFontDirectory(const QByteArray& File);

    QString m_fileName;
    std::vector<std::unique_ptr<TCustomFont>> m_fonts;
};

} // namespace vantu::toshiba
