// The rotation button: the angles its clicks ask for, a press released outside, the middle
// button, and the arrow shown while a button is held.
#include "DesignerFixtures.h"

#include "vantu/designer/gRotateViewButton.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace vantu::designer;
using vantu::designer::testing::EnsureApp;

namespace {

// Sends synthetic mouse events to a TRotateViewButton and checks the angles its callback receives,
// the state it reports and the pixels it paints. clicks makes a new button for each call, so a
// sequence starts from 0 whatever ran before, while the second test carries one button through
// several presses and depends on the angle left by the one before. Both tests call EnsureApp
// first, because a QWidget can't be built without an application.
std::vector<int32_t> clicks(Qt::MouseButton Button, int Count) {
    std::vector<int32_t> Angles;
    QWidget Window;
    TRotateViewButton B(
        &Window, [&](int32_t A) { Angles.push_back(A); }, 23, 23);
    for (int i = 0; i < Count; ++i)
        QTest::mouseClick(&B, Button, {}, QPoint(10, 10));
    return Angles;
}

// Pixels of the arrow's colour about the arrow's row, left and right of the middle column.
std::pair<int, int> arrowInk(TRotateViewButton& B) {
    const QImage Shot = B.grab().toImage();
    // On the 23-pixel button C is 11: columns 0 to 10 count as left, 12 to 22 as right, and column
    // 11 belongs to neither side.
    const int C = B.width() / 2;
    int Left = 0, Right = 0;
    for (int X = 0; X < Shot.width(); ++X)
        for (int Y = 3; Y <= 7; ++Y)
            if (X != C && Shot.pixel(X, Y) == qRgb(0, 255, 0))
                (X < C ? Left : Right)++;
    return {Left, Right};
}

} // namespace

TEST(RotateButton, ClicksTurnAQuarterEachWay) {
    EnsureApp();
    // The angle wraps at a full turn: the fourth click takes 270 to 0, not 360.
    EXPECT_EQ(clicks(Qt::LeftButton, 4), (std::vector<int32_t>{90, 180, 270, 0}));
    // Counting down from 0 wraps the other way, so the first angle is 270.
    EXPECT_EQ(clicks(Qt::RightButton, 4), (std::vector<int32_t>{270, 180, 90, 0}));
}

TEST(RotateButton, ReleaseOutsideMiddleButtonAndArrow) {
    EnsureApp();
    std::vector<int32_t> Angles;
    QWidget Window;
    TRotateViewButton B(
        &Window, [&](int32_t A) { Angles.push_back(A); }, 23, 23);
    EXPECT_EQ(B.Caption(), "A");
    EXPECT_EQ(B.Angle(), 0);

    QTest::mouseMove(&B, QPoint(5, 5));
    QTest::mousePress(&B, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(B.Pressed());
    const auto [LeftWhileLeft, RightWhileLeft] = arrowInk(B);
    EXPECT_GT(LeftWhileLeft, 0);
    EXPECT_EQ(RightWhileLeft, 0) << "the left button's arrow points left";
    // X 40 lies beyond the button's width of 23, so this release cancels the press.
    QTest::mouseRelease(&B, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_TRUE(Angles.empty()) << "released outside: nothing turns";
    EXPECT_FALSE(B.Hover());
    EXPECT_FALSE(B.Pressed());
    EXPECT_EQ(arrowInk(B), std::make_pair(0, 0));

    QTest::mousePress(&B, Qt::RightButton, {}, QPoint(5, 5));
    const auto [LeftWhileRight, RightWhileRight] = arrowInk(B);
    EXPECT_EQ(LeftWhileRight, 0);
    EXPECT_GT(RightWhileRight, 0);
    // The edge counts as inside.
    QTest::mouseRelease(&B, Qt::RightButton, {}, QPoint(23, 23));
    // The cancelled press left the angle at 0, so the right button's quarter turn gives 270 as the
    // sole entry.
    EXPECT_EQ(Angles, std::vector<int32_t>{270});

    QTest::mouseClick(&B, Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_EQ(B.Angle(), 0) << "upright again";
    EXPECT_EQ(Angles, std::vector<int32_t>{270}) << "without turning the view";

    B.SetAngle(180);
    EXPECT_EQ(B.Angle(), 180);
    EXPECT_FALSE(B.grab().toImage().isNull());
}
