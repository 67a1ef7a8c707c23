// Colour reduction in process: the pixels the dithers' own rules fix on small pictures, the
// palettes and their size limits, and the stored bitmap as an outside reader sees it.
#include "vantu/designer/gColorReduction.h"
#include "platform/testing/Command.h"
#include "platform/testing/Peer.h"
#include "vantu/document/gBitmapData.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace vantu::designer;

namespace {

QImage gray(int W, int H, int Value) {
    QImage Picture(W, H, QImage::Format_RGB32);
    Picture.fill(qRgb(Value, Value, Value));
    return Picture;
}

// '1' for a white pixel, '0' for a black one.
QStringList rows(const QImage& Picture) {
    QStringList Result;
    for (int y = 0; y < Picture.height(); ++y) {
        QString Row;
        for (int x = 0; x < Picture.width(); ++x)
            Row += Picture.pixel(x, y) == qRgb(255, 255, 255) ? u'1' : u'0';
        Result.append(Row);
    }
    return Result;
}

// Many colours: red across, green down, blue in a checker.
QImage rich() {
    QImage Picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            Picture.setPixel(x, y, qRgb(x * 4, y * 4, ((x ^ y) & 7) * 36));
    return Picture;
}

} // namespace

// Black and white from an even grey: the 4 x 4 threshold matrix decides each pixel.
TEST(ColorReduction, BayerFollowsTheThresholdMatrix) {
    struct TCase {
        int Grey;
        QStringList Rows;
    };
    const std::vector<TCase> Cases{
        {128, {"0101", "1010", "0101", "1010"}}, // thresholds 8 .. 15 white
        {64, {"0000", "1010", "0000", "1010"}},  // 12 .. 15
        {192, {"0101", "1111", "0101", "1111"}}, // 4 .. 15
        {0, {"0000", "0000", "0000", "0000"}},   {255, {"1111", "1111", "1111", "1111"}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Grey);
        EXPECT_EQ(rows(ReduceColors(gray(4, 4, C.Grey), 2, dmBayer)), C.Rows);
    }
    EXPECT_EQ(BayerThreshold(5, 6), BayerThreshold(1, 2));
}

// The error of each pixel goes to its neighbours by the method's weights.
TEST(ColorReduction, ErrorDiffusionSpreadsByItsWeights) {
    struct TCase {
        int Method, W, H, Grey;
        QStringList Rows;
    };
    const std::vector<TCase> Cases{
        // 128 -> white (error -127): right 72.4 black, below 88.3 + 13.6 black, last white.
        {dmFloyd, 2, 2, 128, {"10", "01"}},
        // 100 black; 143.75 white; 51.3 black; 122.5 black.
        {dmFloyd, 4, 1, 100, {"0100"}},
        // Burkes sends 8/32 right and 4/32 two right: 125 black, 143.75 white, 87.8 black.
        {dmBurkes, 4, 1, 100, {"0010"}},
        // No dither: each pixel alone.
        {dmNone, 4, 1, 100, {"0000"}},
        {dmFixedPalette, 2, 2, 128, {"11", "11"}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Method);
        EXPECT_EQ(rows(ReduceColors(gray(C.W, C.H, C.Grey), 2, C.Method)), C.Rows);
    }
}

TEST(ColorReduction, PalettesGiveTheNearestColour) {
    struct TCase {
        QRgb In;
        int Colors, Method;
        QRgb Out;
    };
    const std::vector<TCase> Cases{
        // 8 x 8 x 4 levels: 109 of 0,36,73,109..., 182, blue 0 of 0,85,170,255.
        {qRgb(100, 200, 30), 256, dmFixedPalette, qRgb(109, 182, 0)},
        {qRgb(200, 30, 30), 16, dmFixedPalette, qRgb(255, 0, 0)},
        {qRgb(100, 100, 160), 16, dmNone, qRgb(128, 128, 128)},
        {qRgb(200, 30, 30), 2, dmFixedPalette, qRgb(0, 0, 0)},
        // Luminance (11 R + 16 G + 5 B) / 32 = 126, nearest of the 17 steps 119.
        {qRgb(200, 100, 50), 16, dmGrayscale, qRgb(119, 119, 119)},
        {qRgb(255, 255, 0), 2, dmGrayscale, qRgb(255, 255, 255)},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Method);
        QImage Picture(1, 1, QImage::Format_RGB32);
        Picture.setPixel(0, 0, C.In);
        EXPECT_EQ(ReduceColors(Picture, C.Colors, C.Method).pixel(0, 0), C.Out);
    }
    EXPECT_EQ(FixedPalette(256).size(), 256);
    EXPECT_EQ(FixedPalette(16).size(), 16);
    EXPECT_EQ(GrayPalette(16).size(), 16);
}

// The octree keeps a picture that has few enough colours exactly as it is.
TEST(ColorReduction, OctreeKeepsFewColoursExactly) {
    QImage Picture(3, 2, QImage::Format_RGB32);
    const QRgb Colours[] = {qRgb(10, 20, 30), qRgb(200, 10, 90), qRgb(7, 250, 128)};
    for (int i = 0; i < 6; ++i)
        Picture.setPixel(i % 3, i / 3, Colours[(i + i / 3) % 3]);
    const QImage Reduced = ReduceColors(Picture, 16, dmOctree);
    EXPECT_EQ(Reduced.colorCount(), 3);
    EXPECT_EQ(Reduced.convertToFormat(QImage::Format_RGB32), Picture);
    // Two colours: the two clusters' averages.
    QImage Two(4, 1, QImage::Format_RGB32);
    Two.setPixel(0, 0, qRgb(0, 0, 0));
    Two.setPixel(1, 0, qRgb(2, 2, 2));
    Two.setPixel(2, 0, qRgb(250, 250, 250));
    Two.setPixel(3, 0, qRgb(252, 252, 252));
    const QList<QRgb> Palette = OctreePalette(Two, 2);
    EXPECT_EQ(Palette, (QList<QRgb>{qRgb(1, 1, 1), qRgb(251, 251, 251)}));
}

// Every method and count gives an indexed picture within the count, every pixel in the table.
TEST(ColorReduction, PaletteNeverPassesTheCount) {
    const QImage Picture = rich();
    for (const int Method :
         {dmNone, dmBayer, dmBurkes, dmFloyd, dmGrayscale, dmFixedPalette, dmOctree}) {
        for (const int Colors : {2, 16, 256, 1000}) {
            SCOPED_TRACE(std::to_string(Method) + " " + std::to_string(Colors));
            const QImage Reduced = ReduceColors(Picture, Colors, Method);
            ASSERT_EQ(Reduced.format(), QImage::Format_Indexed8);
            EXPECT_EQ(Reduced.size(), Picture.size());
            EXPECT_LE(Reduced.colorCount(), std::min(Colors, 256));
            QSet<QRgb> Used;
            for (int y = 0; y < Reduced.height(); ++y)
                for (int x = 0; x < Reduced.width(); ++x) {
                    ASSERT_LT(Reduced.pixelIndex(x, y), Reduced.colorCount());
                    Used.insert(Reduced.pixel(x, y));
                }
            EXPECT_LE(Used.size(), std::min(Colors, 256));
            EXPECT_GT(Used.size(), 1);
        }
    }
    EXPECT_TRUE(ReduceColors(QImage(), 2, dmFloyd).isNull());
}

// The reduced picture as a document stores it (a BMP with its colour table) reads back the
// same in netpbm's reader.
TEST(ColorReduction, StoredBitmapReadsBackInNetpbm) {
    REQUIRE_PEER("bmptopnm");
    QTemporaryDir Folder;
    const QString File = Folder.filePath("reduced.bmp");
    for (const int Method : {dmBayer, dmFloyd, dmBurkes}) {
        SCOPED_TRACE(Method);
        QImage Picture(16, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                Picture.setPixel(x, y, qRgb(x * 16, x * 16, x * 16));
        const QImage Reduced = ReduceColors(Picture, 2, Method);
        QFile Out(File);
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
        Out.write(vantu::document::BitmapStreamData(Reduced).mid(4));
        Out.close();
        // A plain PBM: "P1", the size, then one digit per pixel, 1 for black.
        const QString Plain = QString::fromStdString(vantu::testing::runCommand(
            "bmptopnm " + vantu::testing::shellQuoted(File.toStdString()) +
            " 2>/dev/null | pnmtoplainpnm 2>/dev/null"));
        QStringList Tokens = Plain.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        ASSERT_GE(Tokens.size(), 3);
        EXPECT_EQ(Tokens.takeFirst(), "P1");
        EXPECT_EQ(Tokens.takeFirst(), "16");
        EXPECT_EQ(Tokens.takeFirst(), "8");
        QString White;
        for (const QString& T : Tokens)
            for (const QChar C : T)
                White += C == u'1' ? u'0' : u'1';
        EXPECT_EQ(White, rows(Reduced).join(QString()));
    }
}
