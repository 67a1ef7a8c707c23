// Vertical and horizontal guide lines: hits, their segment across the view, grid snapping
// while dragged.
#include "ShapeFixtures.h"

#include "vantu/document/DesignerValues.h"
#include "vantu/document/gGrip.h"
#include "vantu/objects/gVHGuideLine.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace vantu;
using namespace vantu::document;
using namespace vantu::objects;
using namespace vantu::objects::testing;

// Guides are driven directly, without a document: HitTest picks one up, UpdateScreenLine turns its
// position into a pixel segment and DrawTracking moves it until EndMove. The segment depends on
// FormRect, the view and the ruler flag, the drag on the grid settings. Those flags live in the
// shared designerValues(), so each test sets what it relies on.
TEST(GuideLines, HitStrictlyWithinFourUnits) {
    TVGuideLine V(100, 0);
    struct Case {
        double X;
        uint8_t Kind;
    } Cases[] = {{96.5, 3}, {103.9, 3}, {96, 0}, {104, 0}, {100, 3}};
    for (const Case& C : Cases) {
        EXPECT_EQ(V.HitTest(C.X, 500), C.Kind) << C.X;
        // HitTest also writes the drag flags. The miss at 96 follows a hit, which shows that a
        // miss clears them.
        EXPECT_EQ(V.Moving, C.Kind != 0);
        EXPECT_EQ(V.FirstTrack, C.Kind != 0);
    }
    THGuideLine H(0, 50);
    EXPECT_EQ(H.HitTest(500, 53), 2);
    EXPECT_EQ(H.HitTest(500, 54), 0);
}

TEST(GuideLines, SegmentCrossesTheViewClearOfTheRulers) {
    TVGuideLine V(100, 0);
    V.FormRect = QRect(0, 0, 640, 480);
    THGuideLine H(0, 40);
    H.FormRect = V.FormRect;
    TViewData View = MakeView(2);
    TScopedProgramState Scoped;
    for (bool Rulers : {false, true}) {
        designerValues().RuleShow = Rulers;
        // Visible rulers push only the start of the segment in by 23 pixels; the far end stays on
        // the edge of FormRect.
        const int B = Rulers ? 23 : 0;
        V.UpdateScreenLine(View);
        EXPECT_EQ(V.ScreenLine[0], QPoint(200, B));
        EXPECT_EQ(V.ScreenLine[1], QPoint(200, 480));
        H.UpdateScreenLine(View);
        EXPECT_EQ(H.ScreenLine[0], QPoint(B, 80));
        EXPECT_EQ(H.ScreenLine[1], QPoint(640, 80));
    }
    // The loop ends with rulers on, which would shift the starts expected below.
    designerValues().RuleShow = false;
    // A view turned by 90 degrees shows a vertical guide across, a horizontal one upright.
    TViewData Turned = MakeView(1, 90, 0, 400);
    V.UpdateScreenLine(Turned);
    // The view's origin is at y 400 and document x runs upwards, so x 100 lands at 400 - 100 =
    // 300.
    EXPECT_EQ(V.ScreenLine[0], QPoint(0, 300));
    EXPECT_EQ(V.ScreenLine[1], QPoint(640, 300));
    H.UpdateScreenLine(Turned);
    EXPECT_EQ(H.ScreenLine[0], QPoint(40, 0));
    EXPECT_EQ(H.ScreenLine[1], QPoint(40, 480));
}

TEST(GuideLines, DraggedGuideSnapsToTheGrid) {
    EnsureGuiApp();
    QImage I = Canvas(200, 200);
    QPainter P(&I);
    TViewData View = MakeView(1);
    TVGuideLine V(0, 0);
    V.FormRect = QRect(0, 0, 200, 200);
    TScopedProgramState Scoped;
    designerValues().SnapToGrid = true;
    designerValues().GridSpacing = 10;
    // Rounds to the nearest multiple of 10: 14.9 and 15.1 fall on either side of the midpoint.
    for (auto [X, Expected] : {std::pair{14.9, 10.0}, {15.1, 20.0}, {-4.0, 0.0}}) {
        // No HitTest comes first: a newly made guide already follows the pointer.
        V.DrawTracking(P, View, X, 0);
        EXPECT_DOUBLE_EQ(static_cast<double>(V.Position), Expected) << X;
    }
    designerValues().SnapToGrid = false;
    V.DrawTracking(P, View, 14.9, 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(V.Position), 14.9);
    // A guide that is not moving stays put.
    V.EndMove();
    V.DrawTracking(P, View, 50, 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(V.Position), 14.9);
}
