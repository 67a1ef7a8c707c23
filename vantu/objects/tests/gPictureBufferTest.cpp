// The pixel operations of a picture's display buffer on small pixel arrays.
#include "vantu/objects/gPictureBuffer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantu::objects;

namespace {

// A picture W pixels wide whose pixel values are the given numbers (as blue levels).
QImage pixels(int W, const std::vector<int>& Values) {
    // Values must fill whole rows: five values at W = 2 would give H = 2 and put the fifth pixel
    // in a row that doesn't exist.
    const int H = int(Values.size()) / W;
    QImage I(W, H, QImage::Format_RGB32);
    for (int i = 0; i < int(Values.size()); ++i)
        I.setPixel(i % W, i / W, qRgb(0, 0, Values[size_t(i)]));
    return I;
}

// Reads in the order pixels() writes, row by row, so the two are inverses. Changes to red or green
// go unseen here.
std::vector<int> values(const QImage& I) {
    std::vector<int> V;
    for (int y = 0; y < I.height(); ++y)
        for (int x = 0; x < I.width(); ++x)
            V.push_back(qBlue(I.pixel(x, y)));
    return V;
}

} // namespace

// Positive angles turn anticlockwise, so 270 undoes 90. An angle that is no quarter turn, such as
// 45, leaves the picture as it is.
TEST(PictureBuffer, QuarterTurnsMirrorAndFlip) {
    const QImage P = pixels(3, {1, 2, 3, 4, 5, 6}); // 3 wide, 2 high
    const QImage Left = RotatePicture(P, 90);
    EXPECT_EQ(Left.size(), QSize(2, 3));
    EXPECT_EQ(values(Left), (std::vector<int>{3, 6, 2, 5, 1, 4})); // first row: last column
    EXPECT_EQ(values(RotatePicture(Left, 270)), values(P));
    EXPECT_EQ(values(RotatePicture(P, 180)), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(values(RotatePicture(P, 270)), (std::vector<int>{4, 1, 5, 2, 6, 3}));
    EXPECT_EQ(values(RotatePicture(P, 45)), values(P));
    EXPECT_EQ(values(MirrorPicture(P)), (std::vector<int>{3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(values(FlipPicture(P)), (std::vector<int>{4, 5, 6, 1, 2, 3}));
    const QImage Thin = pixels(1, {7, 8, 9});
    EXPECT_EQ(values(MirrorPicture(Thin)), values(Thin));
}

TEST(PictureBuffer, InvertTwiceGivesThePixelsBack) {
    QImage P = pixels(2, {0, 255, 10, 200});
    P.setPixel(0, 0, qRgb(12, 34, 56));
    const QImage Before = P;
    InvertPicture(P);
    // Each channel becomes 255 minus itself: 12, 34, 56 give 243, 221, 199. Alpha is left out, or
    // the opaque pixel would turn transparent.
    EXPECT_EQ(QColor(P.pixel(0, 0)), QColor(243, 221, 199));
    EXPECT_EQ(qAlpha(P.pixel(0, 0)), 255);
    InvertPicture(P);
    EXPECT_EQ(P, Before);
}

TEST(PictureBuffer, CropTakesThePartAndStretchesIt) {
    const QImage P = pixels(4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}); // 4 x 3
    // Right and bottom lie outside the part.
    EXPECT_EQ(values(CropPicture(P, QRect(QPoint(1, 0), QPoint(2, 1)), 2, 2)),
              (std::vector<int>{2, 3, 6, 7}));
    // The part is columns 1 and 2 of row 1, the values 6 and 7; at 4 pixels wide each one is
    // repeated, not blended.
    EXPECT_EQ(values(CropPicture(P, QRect(QPoint(1, 1), QPoint(2, 1)), 4, 1)),
              (std::vector<int>{6, 6, 7, 7}));
    // A part reaching beyond the picture shows white there.
    const QImage Out = CropPicture(P, QRect(QPoint(3, 2), QPoint(4, 2)), 2, 1);
    EXPECT_EQ(qBlue(Out.pixel(0, 0)), 12);
    EXPECT_EQ(Out.pixel(1, 0) & 0xFFFFFF, 0xFFFFFFu);
}

// Both work in place and clamp to 0 to 255: 250 + 20 stays at 255. Contrast 50 multiplies the
// distance from 128 by 1.5, so 100 becomes 128 - 42 = 86.
TEST(PictureBuffer, BrightnessAddsContrastScalesAboutTheMiddle) {
    QImage P = pixels(4, {0, 100, 200, 250});
    AdjustBrightness(P, 20);
    EXPECT_EQ(values(P), (std::vector<int>{20, 120, 220, 255}));
    AdjustBrightness(P, -300);
    EXPECT_EQ(values(P), (std::vector<int>{0, 0, 0, 0}));
    QImage C = pixels(4, {0, 100, 128, 250});
    AdjustContrast(C, 50);
    EXPECT_EQ(values(C), (std::vector<int>{0, 86, 128, 255}));
    // At -100 the factor is 0, so every level falls on 128.
    AdjustContrast(C, -100);
    EXPECT_EQ(values(C), (std::vector<int>{128, 128, 128, 128}));
}
