/*
 * Finds resources inside the bytes of a New Executable file and turns its font resources into
 * objects that measure text. Giving the library a new file name empties it, reads the whole file
 * and walks the font directory; an entry's ordinal then leads through the resource table to the
 * font resource to parse. Parsing keeps a raw copy of the header, which the getters decode on
 * demand, and builds a glyph table. Glyph bitmaps are a later, separate step that needs a loaded
 * font, because they are cut from the resource bytes kept while parsing.
 */
#include "drivers/toshiba/DrvFontLib.h"

#include "platform/path/Path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace vantu::toshiba {

namespace {

// Little-endian reads that answer nothing past the end of the bytes.
std::optional<uint32_t> read16(const QByteArray& Bytes, int64_t Offset) {
    if (Offset < 0 || Offset + 2 > Bytes.size())
        return std::nullopt;
    // The bytes must be taken as unsigned: as signed values, 0x80 and above would spread ones into
    // the high byte. Bytes 34 12 give 0x1234.
    const auto* p = reinterpret_cast<const uint8_t*>(Bytes.constData()) + Offset;
    return static_cast<uint32_t>(p[0] | (p[1] << 8));
}

std::optional<uint32_t> read32(const QByteArray& Bytes, int64_t Offset) {
    const auto low = read16(Bytes, Offset);
    const auto high = read16(Bytes, Offset + 2);
    // A value cut in the middle gives nothing, not its low half alone.
    if (!low || !high)
        return std::nullopt;
    return *low | (*high << 16);
}

// The name of a resource-table identifier: a number when the high bit is set, else the
// length-prefixed text at that offset from the table.
std::optional<QByteArray> identifierText(const QByteArray& File, int64_t Table, uint32_t Id) {
    // Id 0x8007 becomes the text "7", so numbered and named identifiers can be compared in one
    // form.
    if (Id & 0x8000)
        return QByteArray::number(Id & 0x7FFF);
    const int64_t at = Table + Id;
    if (at < 0 || at >= File.size())
        return std::nullopt;
    const int length = static_cast<uint8_t>(File.at(at));
    if (at + 1 + length > File.size())
        return std::nullopt;
    return File.mid(at + 1, length);
}

// Brings the caller's name to the form identifierText gives the file's own, so one text comparison
// serves numbers and texts alike.
QByteArray nameText(const TResourceName& Name) {
    if (const auto* number = std::get_if<uint16_t>(&Name))
        return QByteArray::number(*number);
    return std::get<QByteArray>(Name);
}

// A zero-ended text at Offset; nothing when the offset lies outside the bytes.
QByteArray zeroEnded(const QByteArray& Bytes, int64_t Offset) {
    if (Offset < 0 || Offset >= Bytes.size())
        return {};
    // Without a closing zero the text runs to the end of the bytes.
    const qsizetype end = Bytes.indexOf('\0', Offset);
    return Bytes.mid(Offset, (end < 0 ? Bytes.size() : end) - Offset);
}

} // namespace

// Walks the resource table one type block at a time and answers with the first entry whose type
// and name both match.
std::optional<QByteArray> FindNEResource(const QByteArray& File, const TResourceName& Name,
                                         const TResourceName& Type) {
    // 64 bytes are needed for the 4-byte offset of the second header, which lies at byte 60.
    if (File.size() < 64 || File[0] != 'M' || File[1] != 'Z')
        return std::nullopt;
    const auto header = read32(File, 60);
    if (!header || File.mid(*header, 2) != "NE")
        return std::nullopt;
    const auto tableOffset = read16(File, static_cast<int64_t>(*header) + 36);
    if (!tableOffset)
        return std::nullopt;
    const int64_t table = static_cast<int64_t>(*header) + *tableOffset;
    const auto shift = read16(File, table);
    // With a shift of 16 or less the largest start is 65535 << 16, which the 64-bit arithmetic
    // below holds without overflow.
    if (!shift || *shift > 16)
        return std::nullopt;
    const QByteArray wantedName = nameText(Name).toLower();
    const QByteArray wantedType = nameText(Type).toLower();
    int64_t at = table + 2;
    for (;;) {
        const auto typeId = read16(File, at);
        const auto count = read16(File, at + 2);
        // A type id of 0 closes the table. A table without it still ends the loop, since each pass
        // moves at least 8 bytes on and the reads fail at the end of the file.
        if (!typeId || !count || *typeId == 0)
            return std::nullopt;
        const auto typeText = identifierText(File, table, *typeId);
        const bool typeMatches = typeText && typeText->toLower() == wantedType;
        at += 8;
        // The position advances over entries of other types too, because the next block starts
        // behind the last entry. A block at 100 with 3 entries puts the next one at 100 + 8 + 3 x
        // 12 = 144.
        for (uint32_t i = 0; i < *count; ++i, at += 12) {
            if (!typeMatches)
                continue;
            const auto offset = read16(File, at);
            const auto length = read16(File, at + 2);
            const auto id = read16(File, at + 6);
            if (!offset || !length || !id)
                return std::nullopt;
            const auto idText = identifierText(File, table, *id);
            if (!idText || idText->toLower() != wantedName)
                continue;
            // Offset and length are stored in units of 1 << shift bytes: with a shift of 4, offset
            // 32 means byte 512 and length 3 means 48 bytes.
            const int64_t start = static_cast<int64_t>(*offset) << *shift;
            const int64_t size = static_cast<int64_t>(*length) << *shift;
            if (start + size > File.size()) {
                // A resource cut short at the end of the file keeps what is there.
                if (start >= File.size())
                    return std::nullopt;
                return File.mid(start);
            }
            return File.mid(start, size);
        }
    }
}

// ---- TCustomFont ----

int32_t TCustomFont::GetVersion() const {
    return m_header[0] | (m_header[1] << 8);
}

int32_t TCustomFont::GetPixWidth() const {
    return m_header[86] | (m_header[87] << 8);
}

int32_t TCustomFont::GetPixHeight() const {
    return m_header[88] | (m_header[89] << 8);
}

uint32_t TCustomFont::GetFlags() const {
    // A version 0x0200 header ends before byte 118, so these bytes keep the zeros of the fill and
    // the flags read 0. The top byte is cast first so that its shift cannot reach a sign bit.
    return m_header[118] | (m_header[119] << 8) | (m_header[120] << 16) |
           (static_cast<uint32_t>(m_header[121]) << 24);
}

bool TCustomFont::IsProportional() const {
    // Either mark is enough. A version 0x0200 font has no flags and is judged by byte 90 alone.
    return (m_header[90] & 1) != 0 || (GetFlags() & 0x0A) != 0;
}

// Leaves the header bytes and the resource id as they are; LoadFromBytes zeroes the header itself.
void TCustomFont::ClearFont() {
    m_glyphs.clear();
    m_faceName.clear();
    m_deviceName.clear();
    m_resource.clear();
    m_loaded = false;
    m_bitsLoaded = false;
}

bool TCustomFont::LoadFromBytes(const QByteArray& Resource) {
    ClearFont();
    m_header.fill(0);
    const auto version = read16(Resource, 0);
    if (!version)
        return false;
    // The glyph table starts right behind the header, so this size is also the base of the entry
    // offsets below.
    const int headerSize = *version == 0x0200 ? 118 : HeaderSize;
    if (Resource.size() < headerSize)
        return false;
    std::copy_n(reinterpret_cast<const uint8_t*>(Resource.constData()), headerSize,
                m_header.begin());
    // An entry holds a 16-bit width and then the bits offset: 16-bit in the 4-byte form, 32-bit in
    // the others. The 18-byte form adds three 32-bit spacing values.
    int entrySize = 0;
    if (*version == 0x0200)
        entrySize = 4;
    else if (*version == 0x0300 && (GetFlags() & 0x03) != 0)
        entrySize = 6;
    else if (*version == 0x0300 && (GetFlags() & 0x0C) != 0)
        entrySize = 18;
    // First character 32 and last 255 give 224 glyphs; a last character below the first gives 0 or
    // less and is refused.
    const int32_t count = GlyphCount();
    if (count <= 0)
        return false;
    m_glyphs.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        TGlyphEntry& glyph = m_glyphs[static_cast<size_t>(i)];
        // The glyph points back at this object, so a font that is copied or moved would leave its
        // glyphs pointing at the old one. The library holds fonts by unique_ptr, which keeps their
        // addresses fixed.
        glyph.Font = this;
        if (entrySize == 0)
            continue;
        const int64_t at = headerSize + static_cast<int64_t>(i) * entrySize;
        const auto width = read16(Resource, at);
        const auto bits = entrySize == 4 ? read16(Resource, at + 2) : read32(Resource, at + 2);
        if (!width || !bits) {
            m_glyphs.clear();
            return false;
        }
        glyph.Width = static_cast<int32_t>(*width);
        glyph.BitsOffset = *bits;
        if (entrySize == 18) {
            const auto a = read32(Resource, at + 6);
            // The value at offset 10, between the two spaces, is skipped.
            const auto c = read32(Resource, at + 14);
            if (!a || !c) {
                m_glyphs.clear();
                return false;
            }
            glyph.ASpace = static_cast<int32_t>(*a);
            glyph.CSpace = static_cast<int32_t>(*c);
        }
    }
    // A name offset of 0 gives an empty name in versions 0x0200 and 0x0300, as their first byte is
    // itself zero.
    m_faceName = zeroEnded(Resource, read32(Resource, 105).value_or(0));
    m_deviceName = zeroEnded(Resource, read32(Resource, 101).value_or(0));
    // Kept for LoadAllGlyphBits, which cuts the bitmaps from it.
    m_resource = Resource;
    m_loaded = true;
    return true;
}

const TGlyphEntry* TCustomFont::GetGlyph(int32_t Index) const {
    if (!m_loaded || m_glyphs.empty())
        return nullptr;
    if (Index < 0 || Index >= static_cast<int32_t>(m_glyphs.size()))
        Index = GetDefaultChar();
    // The default character comes from the file too and can lie outside the table, so it is
    // checked as well.
    if (Index < 0 || Index >= static_cast<int32_t>(m_glyphs.size()))
        return nullptr;
    return &m_glyphs[static_cast<size_t>(Index)];
}

int32_t TCustomFont::TextWidth(const QByteArray& Text) const {
    if (!m_loaded || Text.isEmpty())
        return 0;
    // A damaged font's widths and spaces may sum beyond any width: the sum stops at the limit.
    const auto limited = [](int64_t Width) {
        return static_cast<int32_t>(std::clamp<int64_t>(Width, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    };
    if (!IsProportional())
        return limited(static_cast<int64_t>(Text.size()) * GetPixWidth());
    // The cast to unsigned matters for characters from 0x80 up, which could otherwise give a
    // negative index and be measured as the default character.
    const auto glyphOf = [this](char c) {
        return GetGlyph(static_cast<uint8_t>(c) - GetFirstChar());
    };
    // The first glyph's leading space and the last one's trailing space are left out. Two glyphs
    // of width 10 with ASpace 1 and CSpace 2 measure 10 + 2 + 1 + 10 = 23.
    const TGlyphEntry* previous = glyphOf(Text[0]);
    int64_t width = previous ? previous->Width : 0;
    for (qsizetype i = 1; i < Text.size(); ++i) {
        const TGlyphEntry* glyph = glyphOf(Text[i]);
        width += static_cast<int64_t>(previous ? previous->CSpace : 0) +
                 (glyph ? static_cast<int64_t>(glyph->ASpace) + glyph->Width : 0);
        previous = glyph;
    }
    return limited(width);
}

void TCustomFont::LoadAllGlyphBits() {
    if (!m_loaded || m_bitsLoaded)
        return;
    const int32_t height = GetPixHeight();
    for (TGlyphEntry& glyph : m_glyphs) {
        // Width 5 at height 15 takes 1 column and 15 bytes, padded to 16; width 12 takes 2 columns
        // and 30 bytes. 16-bit widths and heights keep the product within int32_t.
        const int32_t columns = (glyph.Width + 7) / 8;
        int32_t size = height * columns;
        size += size % 2;
        // A bitmap larger than the whole font is a damaged entry: it keeps no bits.
        if (size > m_resource.size()) {
            glyph.BitsSize = 0;
            glyph.Bits.clear();
            continue;
        }
        glyph.BitsSize = size;
        glyph.Bits = QByteArray(size, '\0');
        const int64_t start = glyph.BitsOffset;
        // The zeroed bitmap stays in place when its offset lies past the end; a partly cut one
        // keeps zeros behind the bytes that exist.
        if (start >= m_resource.size())
            continue;
        const QByteArray bits = m_resource.mid(start, size);
        std::copy(bits.begin(), bits.end(), glyph.Bits.begin());
        // The unused low bits of the last real column.
        const int32_t used = glyph.Width % 8;
        if (used != 0 && glyph.Width % 16 != 0 && columns > 0) {
            // Width 12 uses 4 dots of its second column, so the mask is 0xF0.
            const auto mask = static_cast<char>(0xFF << (8 - used));
            for (int32_t row = 0; row < height; ++row) {
                // Columns are stored one after another: at height 15 the second column fills bytes
                // 15 to 29.
                const int32_t at = (columns - 1) * height + row;
                if (at < glyph.Bits.size())
                    glyph.Bits[at] = static_cast<char>(glyph.Bits[at] & mask);
            }
        }
    }
    m_bitsLoaded = true;
}

// ---- TFontLibrary ----

void TFontLibrary::SetFileName(const QString& Name) {
    // Compares with the resolved path, so a bare name given twice loads again while the full path
    // does not.
    if (GetFileName() == Name)
        return;
    Clear();
    m_fileName = Name;
    if (!Name.isEmpty())
        load();
}

QString TFontLibrary::GetFileName() const {
    if (m_fileName.isEmpty())
        return {};
    // A name equal to its own file part has no folder in it.
    if (QFileInfo(m_fileName).fileName() == m_fileName)
        return programDir() + QLatin1Char('/') + m_fileName;
    return m_fileName;
}

const TCustomFont* TFontLibrary::GetFont(int32_t Index) const {
    if (Index < 0 || Index >= FontCount())
        return nullptr;
    return m_fonts[static_cast<size_t>(Index)].get();
}

// Destroys the fonts, so pointers obtained from GetFont end here; the file name stays.
void TFontLibrary::Clear() {
    m_fonts.clear();
}

void TFontLibrary::load() {
    QFile file(GetFileName());
    // A missing file leaves the library empty: every measurement answers 0.
    if (!file.open(QIODevice::ReadOnly))
        return;
    readFontDirectory(file.readAll());
}

// Reads the directory entries in order. Where the directory is cut short, the fonts already added
// stay.
void TFontLibrary::readFontDirectory(const QByteArray& File) {
    const auto directory = FindNEResource(File, QByteArray("FONTDIR"), uint16_t{7});
    if (!directory)
        return;
    const auto count = read16(*directory, 0);
    if (!count)
        return;
    int64_t at = 2;
    for (uint32_t i = 0; i < *count; ++i) {
        const auto ordinal = read16(*directory, at);
        if (!ordinal)
            return;
        // Steps over the ordinal and the 113 fixed bytes behind it; only the two names that follow
        // vary in length.
        at += 2 + 113;
        // The device name and the face name, each ending with a zero byte.
        for (int name = 0; name < 2; ++name) {
            const qsizetype end = at < directory->size() ? directory->indexOf('\0', at) : -1;
            if (end < 0)
                return;
            at = end + 1;
        }
        auto font = std::make_unique<TCustomFont>();
        font->SetResourceId(static_cast<uint16_t>(*ordinal));
        if (const auto resource =
                FindNEResource(File, static_cast<uint16_t>(*ordinal), uint16_t{8}))
            font->LoadFromBytes(*resource);
        // Added even when its resource is missing or refused, so font indexes keep matching the
        // directory's order.
        m_fonts.push_back(std::move(font));
    }
}

} // namespace vantu::toshiba
