#include "common/zUtils.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vantu;

namespace {

constexpr QRgb kBackground = 0xFFFF00FF; // magenta: never drawn by the routines
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kShadow = 0xFF808080;

QImage canvas(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

TEST(BlendColorTest, ChannelsBlendWithHalvesAwayFromZero) {
    struct Row {
        TColor from, to;
        int steps, step;
        TColor expected;
    };
    const Row rows[] = {
        {0xFFFFFF, 0xDFA493, 10, 0, 0xFFFFFF},
        {0xFFFFFF, 0xDFA493, 10, 10, 0xDFA493},
        {0xFFFFFF, 0xDFA493, 10, 1, 0xFCF6F4}, // -10.8 -> -11, -9.1 -> -9, -3.2 -> -3
        {0xFFFFFF, 0xDFA493, 10, 5, 0xEFD1C9}, // green -45.5 -> -46
        {0x000000, 0x0000FF, 2, 1, 0x000080},  // red 127.5 -> 128
        {0x102030, 0x102030, 7, 3, 0x102030},
        {0x000000, 0xFFFFFF, 0, 0, 0x000000}, // no steps: the starting colour
    };
    for (const Row& r : rows)
        EXPECT_EQ(BlendColor(r.from, r.to, r.steps, r.step), r.expected)
            << std::hex << r.from << " " << r.to << " " << std::dec << r.step << "/" << r.steps;
}

TEST(StripedRowTest, OddAndEvenRowsAndSelection) {
    TColor c = 0x123456;
    GetStripedRowColor(3, true, c);
    EXPECT_EQ(c, 0x123456u);
    GetStripedRowColor(3, false, c);
    EXPECT_EQ(c, 0xF4F5F7u);
    GetStripedRowColor(0, false, c);
    EXPECT_EQ(c, 0xF1EEE2u);
}

TEST(ColumnHeaderTest, GradientFrameAndNothingOutside) {
    QImage image = canvas(50, 12);
    {
        QPainter p(&image);
        DrawGradientColumnHeader(p, QRect(0, 0, 40, 10), csNotSorted, QString());
    }
    // The frame.
    for (const QPoint pt :
         {QPoint(0, 0), QPoint(39, 0), QPoint(0, 9), QPoint(39, 9), QPoint(20, 9)})
        EXPECT_EQ(image.pixel(pt), kShadow) << pt.x() << "," << pt.y();
    // Rows blend from white (row 0, under the frame) towards $DFA493 (blue DF, green A4, red 93).
    EXPECT_EQ(image.pixel(5, 1), qRgb(244, 246, 252));
    EXPECT_EQ(image.pixel(5, 5), qRgb(201, 209, 239));
    EXPECT_EQ(image.pixel(30, 5), qRgb(201, 209, 239)) << "no sort mark on an unsorted column";
    // Outside the rectangle nothing changes.
    EXPECT_EQ(image.pixel(40, 5), kBackground);
    EXPECT_EQ(image.pixel(20, 10), kBackground);
}

TEST(ColumnHeaderTest, SortMarkSitsInTheRightmostSixteenPixels) {
    // Mark box (24, 0, 16, 10): triangle columns 28 to 35, rows 1 to 7, apex column 32.
    QImage down = canvas(40, 10);
    QImage up = canvas(40, 10);
    {
        QPainter p(&down);
        DrawGradientColumnHeader(p, QRect(0, 0, 40, 10), csDescending, QString());
        QPainter q(&up);
        DrawGradientColumnHeader(q, QRect(0, 0, 40, 10), csAscending, QString());
    }
    // Descending: apex up, lit base at the bottom.
    EXPECT_EQ(down.pixel(31, 7), kWhite);
    EXPECT_EQ(down.pixel(35, 7), kWhite);
    EXPECT_NE(down.pixel(28, 1), kShadow);
    EXPECT_NE(down.pixel(28, 1), kWhite);
    // Ascending: apex down, shaded base at the top.
    EXPECT_EQ(up.pixel(28, 1), kShadow);
    EXPECT_EQ(up.pixel(34, 1), kShadow);
    EXPECT_NE(up.pixel(31, 7), kWhite);
    // Outside its 8 by 7 box the header is the same as an unsorted one.
    QImage plain = canvas(40, 10);
    {
        QPainter p(&plain);
        DrawGradientColumnHeader(p, QRect(0, 0, 40, 10), csNotSorted, QString());
    }
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 28 || x > 35 || y < 1 || y > 7) {
                EXPECT_EQ(down.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
                EXPECT_EQ(up.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
            }
}

TEST(ColumnHeaderTest, SortArrowLeavesThePenAsItWas) {
    QImage image = canvas(20, 20);
    QPainter p(&image);
    p.setPen(QPen(Qt::red, 3));
    DrawSortArrow(p, QRect(0, 0, 20, 20), true);
    EXPECT_EQ(p.pen().color(), QColor(Qt::red));
    EXPECT_EQ(p.pen().width(), 3);
}

TEST(ColumnHeaderTest, CaptionIsBlackFromThreeTwoAndClipped) {
    static int argc = 1;
    static char name[] = "common_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
        static QGuiApplication app(argc, argv);
    QImage image = canvas(60, 20);
    {
        QPainter p(&image);
        DrawGradientColumnHeader(p, QRect(0, 0, 30, 18), csNotSorted,
                                 "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
    }
    auto dark = [](QRgb c) { return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100; };
    bool inked = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            if (!dark(image.pixel(x, y)))
                continue;
            inked = true;
            EXPECT_TRUE(x >= 3 && x < 30 && y >= 2 && y < 18) << x << "," << y;
        }
    EXPECT_TRUE(inked);
}

TEST(StretchPrintBitmapTest, StretchesAnOpaqueCopy) {
    QImage source(2, 2, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(255, 0, 0, 255));
    source.setPixel(1, 0, qRgba(0, 255, 0, 255));
    source.setPixel(0, 1, qRgba(0, 0, 255, 255));
    source.setPixel(1, 1, qRgba(10, 20, 30, 0)); // alpha dropped: prints as its colour
    QImage target = canvas(6, 6);
    {
        QPainter p(&target);
        StretchPrintBitmap(p, 1, 1, 4, 4, source);
    }
    EXPECT_EQ(target.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(4, 1), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(1, 4), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(4, 4), qRgb(10, 20, 30));
    EXPECT_EQ(target.pixel(0, 0), kBackground);
    EXPECT_EQ(target.pixel(5, 5), kBackground);
}

} // namespace
