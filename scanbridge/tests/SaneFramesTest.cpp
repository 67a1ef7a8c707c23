// Pictures from the frames a scanner sends, by depth and frame kind.
#include "scanbridge/SaneFrames.h"

#include <gtest/gtest.h>

#include <QtEndian>

using vantu::scanbridge::ImageFromFrames;
using vantu::scanbridge::TSaneFrame;

namespace {

TSaneFrame frame(TSaneFrame::TFormat Format, int Depth, int Width, int BytesPerLine,
                 const QByteArray& Data, int Lines = -1) {
    TSaneFrame F;
    F.Format = Format;
    F.Depth = Depth;
    F.PixelsPerLine = Width;
    F.BytesPerLine = BytesPerLine;
    F.Lines = Lines;
    F.Data = Data;
    return F;
}

} // namespace

TEST(SaneFrames, DepthsAndFrameKinds) {
    // One-bit gray: a set bit is black; the line's padding is skipped.
    QImage I = ImageFromFrames({frame(TSaneFrame::Gray, 1, 3, 2, QByteArray::fromHex("a0ff40ff"))});
    ASSERT_EQ(I.size(), QSize(3, 2));
    EXPECT_EQ(I.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(I.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(I.pixel(2, 0), qRgb(0, 0, 0));
    EXPECT_EQ(I.pixel(1, 1), qRgb(0, 0, 0));

    // Interleaved colour, 8 and 16 bits (the scanner's byte order, high byte kept).
    I = ImageFromFrames({frame(TSaneFrame::Rgb, 8, 2, 6, QByteArray::fromHex("102030405060"))});
    EXPECT_EQ(I.pixel(1, 0), qRgb(0x40, 0x50, 0x60));
    QByteArray Wide(6, '\0');
    for (int i = 0; i < 3; ++i)
        qToUnaligned<uint16_t>(uint16_t(0x1234 * (i + 1)), Wide.data() + 2 * i);
    I = ImageFromFrames({frame(TSaneFrame::Rgb, 16, 1, 6, Wide)});
    EXPECT_EQ(I.pixel(0, 0), qRgb(0x12, 0x24, 0x36));

    // One frame per colour.
    I = ImageFromFrames({frame(TSaneFrame::Red, 8, 1, 1, "\x10"),
                         frame(TSaneFrame::Green, 8, 1, 1, "\x20"),
                         frame(TSaneFrame::Blue, 8, 1, 1, "\x30")});
    EXPECT_EQ(I.pixel(0, 0), qRgb(0x10, 0x20, 0x30));

    // A hand scanner's height comes from its data; announced lines it never sent stay white.
    I = ImageFromFrames({frame(TSaneFrame::Gray, 8, 2, 2, QByteArray(6, '\0'))});
    EXPECT_EQ(I.height(), 3);
    I = ImageFromFrames({frame(TSaneFrame::Gray, 8, 2, 2, QByteArray(2, '\0'), 3)});
    EXPECT_EQ(I.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(I.pixel(0, 2), qRgb(255, 255, 255));

    // What cannot be read gives no picture.
    EXPECT_TRUE(ImageFromFrames({}).isNull());
    EXPECT_TRUE(ImageFromFrames({frame(TSaneFrame::Gray, 4, 2, 1, "\x00")}).isNull());
    EXPECT_TRUE(ImageFromFrames({frame(TSaneFrame::Rgb, 8, 2, 3, QByteArray(6, '\0'))}).isNull());
    EXPECT_TRUE(ImageFromFrames({frame(TSaneFrame::Gray, 8, 2, 2, QByteArray(1, '\0'))}).isNull());
}
