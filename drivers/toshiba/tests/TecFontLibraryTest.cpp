// The screen-font library and the generated screen-font files: icoutils' wrestool finds the
// same resources in them, FreeType's Windows font driver the same cells; damaged files give no
// fonts and no crash.
#include "drivers/toshiba/DrvFontLib.h"
#include "drivers/toshiba/ScreenFontFile.h"
#include "drivers/toshiba/TecFonts.h"
#include "platform/path/Path.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <limits>

using namespace vantu;
using namespace vantu::toshiba;

namespace {

// Pairs the name of a generated file with the table rows it should hold. The span only views the
// rows, so the table has to outlive the entry.
struct TFamilyFile {
    const char* name;
    std::span<const TTecFont> fonts;
};

const TFamilyFile Families[] = {{ScreenFontB30, fontsB30()}, {ScreenFontB372, fontsB372()}};

// The full path of a file in the program's folder. The first test compares it with the path the
// library reports after being given the bare name alone.
QString programFile(const char* Name) {
    return programDir() + QLatin1Char('/') + QLatin1String(Name);
}

// A file that cannot be opened gives empty bytes, the same as an empty file, so the caller notices
// it only when a later lookup fails.
QByteArray fileBytes(const QString& Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A peer tool; in CI a missing one fails the test.
bool havePeer(const QString& Program) {
    // A bare name is searched in PATH, while an absolute path such as /usr/bin/python3 is checked
    // as it stands.
    if (!QStandardPaths::findExecutable(Program).isEmpty())
        return true;
    // ADD_FAILURE records the failure without leaving the function. The caller still gets false
    // and returns early, so elsewhere the test passes without having compared anything.
    if (qEnvironmentVariableIsSet("VANTU_CI"))
        ADD_FAILURE() << Program.toStdString() << " is missing";
    return false;
}

TEST(TecFontLibrary, GeneratedFilesHoldOneFontPerPrinterFontCode) {
    for (const TFamilyFile& family : Families) {
        TFontLibrary library;
        library.SetFileName(QLatin1String(family.name));
        EXPECT_EQ(programFile(family.name), library.GetFileName());
        ASSERT_EQ(static_cast<int32_t>(family.fonts.size()), library.FontCount()) << family.name;
        for (const TTecFont& row : family.fonts) {
            // Fonts are matched by resource id, so their order in the file does not matter here.
            // The id is compared with the code as an unsigned byte.
            const TCustomFont* font = nullptr;
            for (int32_t i = 0; i < library.FontCount(); ++i)
                if (library.GetFont(i)->ResourceId() == static_cast<uint8_t>(row.Code))
                    font = library.GetFont(i);
            // Fatal, because the checks below dereference the pointer.
            ASSERT_NE(nullptr, font) << row.Name;
            EXPECT_TRUE(font->IsLoaded());
            EXPECT_FALSE(font->IsProportional());
            EXPECT_EQ(row.Height, font->GetPixHeight()) << row.Name;
            // In a fixed-pitch font three characters take exactly three cells, with no spacing
            // added between them.
            EXPECT_EQ(3 * row.CellWidth, font->TextWidth("ABC")) << row.Name;
            // Outside the font's characters: the default character's glyph.
            EXPECT_EQ(font->GetGlyph(font->GetDefaultChar()), font->GetGlyph(500));
        }
    }
    // A library that was never given a file answers null for an index it does not have.
    EXPECT_EQ(nullptr, TFontLibrary().GetFont(0));
}

TEST(TecFontLibrary, WrestoolExtractsTheSameResources) {
    if (!havePeer(QStringLiteral("wrestool")))
        return;
    for (const TFamilyFile& family : Families) {
        const QString path = programFile(family.name);
        const QByteArray file = fileBytes(path);
        for (const TTecFont& row : family.fonts) {
            QProcess wrestool;
            // Type 8 and the font code select the resource that FindNEResource is asked for below.
            // With --raw wrestool writes the stored bytes without interpreting them, which makes a
            // byte comparison possible.
            wrestool.start(QStringLiteral("wrestool"),
                           {QStringLiteral("-x"), QStringLiteral("--raw"), QStringLiteral("-t"),
                            QStringLiteral("8"), QStringLiteral("-n"),
                            QString::number(static_cast<uint8_t>(row.Code)), path});
            // False when the program did not start or ran longer than 30 seconds.
            ASSERT_TRUE(wrestool.waitForFinished(30000));
            const QByteArray extracted = wrestool.readAllStandardOutput();
            const auto ours = FindNEResource(file, static_cast<uint16_t>(row.Code), uint16_t{8});
            ASSERT_TRUE(ours.has_value()) << row.Name;
            ASSERT_FALSE(extracted.isEmpty()) << row.Name;
            // Our lengths count whole 16-byte units: wrestool's bytes start ours.
            EXPECT_TRUE(ours->startsWith(extracted)) << row.Name;
            // Rounding up to 16 adds at most 15 bytes: a resource of 1001 bytes becomes 1008, a
            // difference of 7. A difference of 16 or more would mean a wrong length.
            EXPECT_LT(ours->size() - extracted.size(), 16) << row.Name;
        }
    }
}

TEST(TecFontLibrary, FreeTypeReadsTheSameCells) {
    if (!havePeer(QStringLiteral("/usr/bin/python3")))
        return;
    // Prints one line per face: the last character of the family name, which has to be the printer
    // font code, then the cell height and the advance of 'A'. FreeType gives the advance in 1/64
    // pixel, so the shift by 6 turns 1536 into 24.
    const char* script = R"(
import sys, freetype
path = sys.argv[1]
for i in range(freetype.Face(path).num_faces):
    face = freetype.Face(path, i)
    face.load_char('A')
    size = face.available_sizes[0]
    print(face.family_name.decode()[-1], size.height, face.glyph.advance.x >> 6)
)";
    for (const TFamilyFile& family : Families) {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QString::fromLatin1(script), programFile(family.name)});
        ASSERT_TRUE(python.waitForFinished(30000));
        // An uncaught Python error, such as a freetype module that cannot be imported, ends with a
        // non-zero code, and its text is shown here.
        ASSERT_EQ(0, python.exitCode()) << python.readAllStandardError().toStdString();
        QStringList expected;
        // A code found in several rows is expected once, with the sizes of its first row. The
        // lists are compared in order, so the faces must follow the table.
        QSet<char> codes;
        for (const TTecFont& row : family.fonts)
            if (!codes.contains(row.Code)) {
                codes.insert(row.Code);
                expected << QStringLiteral("%1 %2 %3")
                                .arg(QLatin1Char(row.Code))
                                .arg(row.Height)
                                .arg(row.CellWidth);
            }
        // Without SkipEmptyParts the newline after the last face would add an empty entry and the
        // lists would differ.
        const QStringList seen =
            QString::fromLatin1(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(expected, seen) << family.name;
    }
}

TEST(TecFontLibrary, DamagedFilesGiveNoFontsAndNoCrash) {
    // Built in memory, so the damage starts from known bytes and does not depend on the files in
    // the program's folder.
    const QByteArray good = BuildScreenFontFile(fontsB30(), 192);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("damaged.fon"));
    QList<QByteArray> damaged;
    for (qsizetype cut : {0, 10, 63, 64, 100, 130, 200, 300, 1000, 5000, 20000})
        damaged << good.left(cut);
    damaged << QByteArray(4096, 'x');
    QByteArray wrongOffset = good;
    wrongOffset[60] = '\xff'; // the header beyond the file
    damaged << wrongOffset;
    QByteArray wrongTable = good;
    // The header starts at 64 here and keeps the offset of its resource table at byte 36, low byte
    // first. The two bytes make 0xFFF0, a table 65520 bytes past the header.
    wrongTable[64 + 36] = '\xf0';
    wrongTable[64 + 37] = '\xff';
    damaged << wrongTable;
    for (const QByteArray& bytes : damaged) {
        QFile file(path);
        // All cases share one path, so the previous, possibly longer, content must go first or its
        // tail would repair a cut file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        TFontLibrary library;
        library.SetFileName(path);
        for (int32_t i = 0; i < library.FontCount(); ++i) {
            const TCustomFont* font = library.GetFont(i);
            // A damaged file may still list fonts. One that did not load has to measure 0 instead
            // of reading a character table it lacks.
            if (!font->IsLoaded())
                EXPECT_EQ(0, font->TextWidth("AB")) << bytes.size();
        }
        // Only the short cuts, 0 to 200 bytes, must give no font at all. Longer files may keep
        // some fonts whole, so their count is left open.
        if (bytes.size() < 300)
            EXPECT_EQ(0, library.FontCount()) << bytes.size();
    }
    TFontLibrary missing;
    missing.SetFileName(folder.filePath(QStringLiteral("none.fon")));
    EXPECT_EQ(0, missing.FontCount());
}

// A version 3.0 font resource with A, B and C spaces for the characters 'A' to 'C'.
QByteArray proportionalFont(const std::array<uint32_t, 3>& Widths,
                            const std::array<uint32_t, 3>& ASpaces,
                            const std::array<uint32_t, 3>& CSpaces) {
    // A header of 148 bytes and four character entries of 18 bytes, 220 bytes in all. The entry
    // after 'C' stays zero.
    QByteArray font(148 + 18 * 4, '\0');
    // Writes the low byte first: 0x0300 in two bytes becomes 00 03. The caller keeps At + Bytes
    // within the array.
    const auto put = [&](qsizetype At, uint32_t Value, int Bytes) {
        for (int i = 0; i < Bytes; ++i)
            font[At + i] = static_cast<char>((Value >> (8 * i)) & 0xFF);
    };
    put(0, 0x0300, 2);
    put(88, 10, 2);
    font[90] = 1; // variable pitch
    font[95] = 'A';
    font[96] = 'C';
    put(118, 4, 4);
    // Each entry holds the width at 0, the A space at 6 and the C space at 14. For 'B' these are
    // bytes 166, 172 and 180.
    for (int i = 0; i < 3; ++i) {
        put(148 + 18 * i, Widths[i], 2);
        put(148 + 18 * i + 6, ASpaces[i], 4);
        put(148 + 18 * i + 14, CSpaces[i], 4);
    }
    return font;
}

// The A space before the first character and the C space after the last do not count: the 1 and
// the 30 are left out, and the sum is 56.
TEST(TecFontLibrary, ProportionalFontsAddTheSpacesBetweenCharacters) {
    const QByteArray font = proportionalFont({5, 7, 9}, {1, 2, 3}, {10, 20, 30});
    TCustomFont f;
    ASSERT_TRUE(f.LoadFromBytes(font));
    EXPECT_TRUE(f.IsProportional());
    // B1 + C1 + A2 + B2 + C2 + A3 + B3.
    EXPECT_EQ(5 + 10 + 2 + 7 + 20 + 3 + 9, f.TextWidth("ABC"));
    EXPECT_EQ(0, f.TextWidth(""));
    // Cut inside the character table: not loaded, measures nothing.
    TCustomFont cut;
    // The first entry covers bytes 148 to 165, so 160 bytes end inside it.
    EXPECT_FALSE(cut.LoadFromBytes(font.left(160)));
    EXPECT_EQ(0, cut.TextWidth("ABC"));
}

TEST(TecFontLibrary, DamagedSpacesMeasureWithinTheLimits) {
    // Spaces of a damaged font that no width can take: the sum stops at the limit.
    const struct {
        // Written as raw bits and read back as signed: 0x80000000 is the lowest int32_t, which is
        // why the second case runs to the negative limit.
        uint32_t Space;
        int32_t Width;
    } cases[] = {{0x7FFFFFFF, std::numeric_limits<int32_t>::max()},
                 {0x80000000, std::numeric_limits<int32_t>::min()}};
    for (const auto& c : cases) {
        TCustomFont f;
        ASSERT_TRUE(f.LoadFromBytes(
            proportionalFont({5, 7, 9}, {c.Space, c.Space, c.Space}, {c.Space, c.Space, c.Space})));
        // Six characters have five gaps with a C and an A space each. Ten such spaces are far
        // beyond 32 bits, so a plain int32_t sum would overflow.
        EXPECT_EQ(c.Width, f.TextWidth("ABCABC")) << c.Space;
    }
}

TEST(TecFontLibrary, GlyphBitmapsLargerThanTheFontAreLeftOut) {
    struct Case {
        uint32_t Height;
        uint32_t Width;
        int32_t BitsSize; // of each glyph
    };
    // 10 rows of one column; then 65535 rows of 8192 columns, far more than the font holds.
    for (const Case& c : {Case{10, 5, 10}, Case{0xFFFF, 0xFFFF, 0}}) {
        // Five columns fit one byte per row, so 10 rows take 10 bytes. 65535 columns take 8192
        // bytes per row, over 500 million bytes for a glyph of a 220-byte font.
        QByteArray bytes = proportionalFont({c.Width, c.Width, c.Width}, {0, 0, 0}, {0, 0, 0});
        bytes[88] = static_cast<char>(c.Height & 0xFF);
        bytes[89] = static_cast<char>(c.Height >> 8);
        TCustomFont font;
        ASSERT_TRUE(font.LoadFromBytes(bytes));
        // The font itself loads in both cases; the size check shows only once the bitmaps are
        // fetched.
        font.LoadAllGlyphBits();
        for (int32_t i = 0; i < font.GlyphCount(); ++i) {
            // Size and buffer must agree, as a reader going by BitsSize would otherwise run past
            // the end of Bits.
            EXPECT_EQ(c.BitsSize, font.GetGlyph(i)->BitsSize) << c.Height;
            EXPECT_EQ(c.BitsSize, font.GetGlyph(i)->Bits.size()) << c.Height;
        }
    }
}

} // namespace
