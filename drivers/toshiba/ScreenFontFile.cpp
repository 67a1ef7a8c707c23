/*
 * Builds in memory a 16-bit Windows font library with one fixed-pitch bitmap font for each
 * distinct printer font code. fontResource lays out a single font; BuildScreenFontFile collects
 * the fonts in a directory, writes headers and tables with their offsets still open, then appends
 * the resources and fills in each offset as its data is placed. The glyphs are mere frames of
 * their cells, so what the fonts convey is cell size. Multi-byte numbers go through put16 and
 * put32, low byte first.
 */
#include "drivers/toshiba/ScreenFontFile.h"

#include <QSet>
#include <cmath>

namespace vantu::toshiba {

namespace {

constexpr int FirstChar = 32;
constexpr int LastChar = 126;
constexpr int HeaderSize = 148; // version 3.0
constexpr int Shift = 4;        // resource offsets and lengths count 16 bytes

// Overwrites two bytes that must already exist, low byte first: 0x0300 is stored as 00 03. Bits
// above the sixteenth are dropped.
void put16(QByteArray& Bytes, qsizetype At, uint32_t Value) {
    Bytes[At] = static_cast<char>(Value & 0xFF);
    Bytes[At + 1] = static_cast<char>((Value >> 8) & 0xFF);
}

void put32(QByteArray& Bytes, qsizetype At, uint32_t Value) {
    put16(Bytes, At, Value & 0xFFFF);
    put16(Bytes, At + 2, Value >> 16);
}

void align(QByteArray& Bytes) {
    // Pads to the next multiple of 16, so 130 bytes grow to 144; a size that already fits stays as
    // it is.
    while (Bytes.size() % (1 << Shift) != 0)
        Bytes += '\0';
}

// One font resource: the header, the character table with its closing entry, the face name,
// the bits.
QByteArray fontResource(const TTecFont& Font, int32_t Resolution) {
    const int count = LastChar - FirstChar + 1;
    // Rows are padded to whole bytes: a cell 12 dots wide takes 2 byte columns, and at 24 dots
    // high 48 bytes per glyph.
    const int columns = (Font.CellWidth + 7) / 8;
    const int glyphBytes = columns * Font.Height;
    const QByteArray face = QByteArray("TEC ") + QByteArray(1, Font.Code);
    const qsizetype tableAt = HeaderSize;
    const qsizetype faceAt = tableAt + 6 * (count + 1);
    const qsizetype bitsAt = faceAt + face.size() + 1;
    // The zero fill matters: it supplies the header fields not set below, the end of the face name
    // and the blank glyph.
    QByteArray bytes(bitsAt + static_cast<qsizetype>(glyphBytes) * count, '\0');
    put16(bytes, 0, 0x0300);
    put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    // Resolution divides here and must not be 0. A height of 24 dots at 203 per inch is 8.5
    // points, stored as 9.
    const int points = static_cast<int>(std::lround(72.0 * Font.Height / Resolution));
    put16(bytes, 68, static_cast<uint32_t>(std::max(points, 1)));
    put16(bytes, 70, static_cast<uint32_t>(Resolution));
    put16(bytes, 72, static_cast<uint32_t>(Resolution));
    put16(bytes, 74, static_cast<uint32_t>(Font.Height));
    bytes[80] = static_cast<char>(Font.Style == 2 ? 1 : 0);
    put16(bytes, 83, static_cast<uint32_t>(Font.Weight));
    put16(bytes, 86, static_cast<uint32_t>(Font.CellWidth));
    put16(bytes, 88, static_cast<uint32_t>(Font.Height));
    bytes[90] = 0x30; // fixed pitch, modern family
    put16(bytes, 91, static_cast<uint32_t>(Font.CellWidth));
    put16(bytes, 93, static_cast<uint32_t>(Font.CellWidth));
    bytes[95] = static_cast<char>(FirstChar);
    bytes[96] = static_cast<char>(LastChar);
    // Stored relative to the first character: '?' is 63, so 31. The 0 in the next byte is the
    // blank in the same way, as the word-break character.
    bytes[97] = static_cast<char>('?' - FirstChar);
    bytes[98] = 0;
    put16(bytes, 99, static_cast<uint32_t>(columns * 2));
    put32(bytes, 105, static_cast<uint32_t>(faceAt));
    put32(bytes, 113, static_cast<uint32_t>(bitsAt));
    put32(bytes, 118, 1); // fixed
    // Runs one step past the last character for the closing entry, whose offset std::min holds at
    // the last glyph so that it stays inside the resource.
    for (int i = 0; i <= count; ++i) {
        const qsizetype entry = tableAt + 6 * i;
        put16(bytes, entry, static_cast<uint32_t>(Font.CellWidth));
        put32(bytes, entry + 2,
              static_cast<uint32_t>(bitsAt +
                                    static_cast<qsizetype>(glyphBytes) * std::min(i, count - 1)));
    }
    bytes.replace(faceAt, face.size(), face);
    // Every glyph but the blank: a frame of its cell, column by column.
    for (int i = 1; i < count; ++i) {
        const qsizetype glyph = bitsAt + static_cast<qsizetype>(glyphBytes) * i;
        for (int x = 0; x < Font.CellWidth; ++x)
            for (int y = 0; y < Font.Height; ++y) {
                if (x != 0 && y != 0 && x != Font.CellWidth - 1 && y != Font.Height - 1)
                    continue;
                // Glyph bytes run down one 8-dot column before the next begins. With a height of
                // 24, the dot at x 9, y 3 is in byte 1 * 24 + 3 = 27, mask 0x40.
                const qsizetype at = glyph + static_cast<qsizetype>(x / 8) * Font.Height + y;
                bytes[at] = static_cast<char>(bytes[at] | (0x80 >> (x % 8)));
            }
    }
    return bytes;
}

} // namespace

QByteArray BuildScreenFontFile(std::span<const TTecFont> Fonts, int32_t Resolution) {
    // One font per printer font code.
    std::vector<const TTecFont*> fonts;
    // The code becomes the resource number, which must be unique, so the first font with a code
    // wins and later ones are skipped.
    QSet<char> codes;
    for (const TTecFont& font : Fonts)
        if (!codes.contains(font.Code)) {
            codes.insert(font.Code);
            fonts.push_back(&font);
        }
    std::vector<QByteArray> resources;
    QByteArray directory(2, '\0');
    put16(directory, 0, static_cast<uint32_t>(fonts.size()));
    for (const TTecFont* font : fonts) {
        resources.push_back(fontResource(*font, Resolution));
        QByteArray entry(2, '\0');
        put16(entry, 0, static_cast<uint8_t>(font->Code));
        // The directory repeats the font header up to, but not including, the bits offset at 113,
        // followed by the device and face names.
        entry += resources.back().left(113);
        entry += '\0'; // no device name
        entry += QByteArray("TEC ") + QByteArray(1, font->Code) + '\0';
        directory += entry;
    }

    // MZ stub, NE header at 64, resource table at 128.
    QByteArray file(128, '\0');
    file[0] = 'M';
    file[1] = 'Z';
    // Offset 60 of the stub tells the loader where the NE header starts.
    put32(file, 60, 64);
    file[64] = 'N';
    file[65] = 'E';
    const qsizetype table = 128;
    put16(file, 64 + 36, static_cast<uint32_t>(table - 64));
    // Shift, the directory's type (7) with one entry named by text, the fonts' type (8).
    const qsizetype tableSize = 2 + (8 + 12) + (8 + 12 * static_cast<qsizetype>(fonts.size())) + 2;
    // The name follows the table directly, and its offset counts from the table's start. With 3
    // fonts the table takes 2 + 20 + 44 + 2 = 68 bytes, so the name is at 196 in the file and 68
    // in the entry.
    const qsizetype namesAt = table + tableSize;
    QByteArray resourceTable(tableSize, '\0');
    put16(resourceTable, 0, Shift);
    // The high bit marks a type or resource given by number; without it the value is an offset to
    // a name. The last two bytes of the table stay 0 and end the list of types.
    put16(resourceTable, 2, 0x8007);
    put16(resourceTable, 4, 1);
    put16(resourceTable, 2 + 8 + 6, static_cast<uint32_t>(namesAt - table));
    put16(resourceTable, 2 + 20, 0x8008);
    put16(resourceTable, 2 + 20 + 2, static_cast<uint32_t>(fonts.size()));
    for (size_t i = 0; i < fonts.size(); ++i)
        put16(resourceTable, 2 + 20 + 8 + 12 * static_cast<qsizetype>(i) + 6,
              0x8000 | static_cast<uint8_t>(fonts[i]->Code));
    file += resourceTable;
    // The length byte is a separate literal because the F after it would otherwise be read as part
    // of the hex escape.
    file += QByteArray("\x07"
                       "FONTDIR") +
            '\0';
    // The resident names: the module's name, then the end.
    put16(file, 64 + 38, static_cast<uint32_t>(file.size() - 64));
    // The explicit length of 11 keeps the zeros: 1 length byte, 7 letters, a two-byte ordinal and
    // the closing 0.
    file += QByteArray("\x07"
                       "FONTLIB\0\0\0",
                       11);
    put16(file, 64 + 40, static_cast<uint32_t>(file.size() - 64)); // no modules
    put16(file, 64 + 42, static_cast<uint32_t>(file.size() - 64)); // no imported names
    align(file);

    // Appends a resource and fills in its table entry, which must already be in the file. Aligning
    // comes first because the shift drops the low four bits of the start. Lengths round up: 100
    // bytes count as 7 units.
    const auto place = [&](qsizetype Entry, const QByteArray& Resource) {
        align(file);
        put16(file, Entry, static_cast<uint32_t>(file.size() >> Shift));
        put16(file, Entry + 2,
              static_cast<uint32_t>((Resource.size() + (1 << Shift) - 1) >> Shift));
        put16(file, Entry + 4, 0x0C50);
        file += Resource;
    };
    place(table + 2 + 8, directory);
    for (size_t i = 0; i < fonts.size(); ++i)
        place(table + 2 + 20 + 8 + 12 * static_cast<qsizetype>(i), resources[i]);
    align(file);
    return file;
}

} // namespace vantu::toshiba
