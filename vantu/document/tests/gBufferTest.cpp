#include "vantu/document/gBuffer.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace vantu::document;

namespace {

TEST(Buffer, SizesRoundHalvesToEven) {
    TBuffer B;
    EXPECT_TRUE(B.Image().isNull());
    B.SetFloatWidth(10.5);
    B.SetFloatHeight(7);
    EXPECT_EQ(B.GetFloatWidth(), 10);
    B.SetFloatWidth(11.5);
    EXPECT_EQ(B.GetFloatWidth(), 12);
    EXPECT_EQ(B.GetFloatHeight(), 7);
}

TEST(Buffer, RegionsFollowOnlyOnUpdate) {
    TBuffer B;
    B.SetFloatWidth(20);
    B.SetFloatHeight(20);
    EXPECT_TRUE(B.GetBoundsRegion().isEmpty());
    B.Fill(0x0000FF); // no region yet: nothing painted
    EXPECT_EQ(B.Image().pixelColor(3, 3), QColor(Qt::white));
    B.SetBounds(0.5, 0.5, 10.5, 10.5);
    B.UpdateRegions();
    EXPECT_EQ(B.GetBoundsRegion().boundingRect(), QRect(0, 0, 10, 10));
    B.SetBounds(2, 2, 4, 4);
    EXPECT_EQ(B.GetBoundsRegion().boundingRect(), QRect(0, 0, 10, 10));
}

TEST(Buffer, FillCoversExactlyTheBitmapAfterAResize) {
    TBuffer B;
    B.SetFloatWidth(8);
    B.SetFloatHeight(8);
    B.UpdateRegions();
    B.SetFloatWidth(30);
    B.SetFloatHeight(12);
    B.UpdateRegions();
    B.Fill(0x0000FF); // red in 0x00BBGGRR
    EXPECT_EQ(B.GetBitmapRegion().boundingRect(), QRect(0, 0, 30, 12));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(B.Image().pixelColor(x, y), QColor(255, 0, 0)) << x << "," << y;
}

TEST(Buffer, AnImageAssignedDirectlyGivesTheSize) {
    TBuffer B;
    B.SetFloatWidth(5);
    B.Image() = QImage(33, 21, QImage::Format_RGB32);
    EXPECT_EQ(B.GetFloatWidth(), 33);
    EXPECT_EQ(B.GetFloatHeight(), 21);
    B.UpdateRegions();
    EXPECT_EQ(B.GetBitmapRegion().boundingRect(), QRect(0, 0, 33, 21));
    B.SetFloatHeight(10);
    EXPECT_EQ(B.Image().size(), QSize(33, 10));
}

TEST(Buffer, PolygonDrawsThroughRoundedPoints) {
    TBuffer B;
    B.SetFloatWidth(20);
    B.SetFloatHeight(20);
    QPainter P(&B.Image());
    P.setPen(Qt::NoPen);
    P.setBrush(Qt::black);
    DrawDoublePolygon(P, {{2.4, 2.4}, {12.6, 2.4}, {12.6, 12.6}, {2.4, 12.6}});
    P.end();
    EXPECT_EQ(B.Image().pixelColor(7, 7), QColor(Qt::black));
    EXPECT_EQ(B.Image().pixelColor(15, 15), QColor(Qt::white));
}

} // namespace
