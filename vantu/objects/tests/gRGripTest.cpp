// The rectangular grips: handles under the mouse, cursor kinds and directions by angle,
// resizing from a handle or from a direction, the aspect rule, creation drags, and the grips
// that show handles without letting them be taken.
#include "ShapeFixtures.h"

#include "vantu/document/gCercleData.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gStripeData.h"
#include "vantu/objects/gBC2DGrip.h"
#include "vantu/objects/gCGrip.h"
#include "vantu/objects/gCercle.h"
#include "vantu/objects/gRGrip.h"
#include "vantu/objects/gRectangle.h"
#include "vantu/objects/gSGrip.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vantu;
using namespace vantu::document;
using namespace vantu::objects;

namespace {

struct RectFixture {
    explicit RectFixture(double X = 100, double Y = 100, double W = 200, double H = 100,
                         int32_t A = 0) {
        Data = TRectData::CreateAt(X, Y);
        Data->Width = W;
        Data->Height = H;
        Data->Angle = A;
        Data->PenWidth = 1;
        Glyph = std::make_unique<TRectangle>(Data.get());
        Grip.reset(static_cast<TRGrip*>(Glyph->CreateGrip()));
    }
    ~RectFixture() { Grip.reset(); }
    std::unique_ptr<TRectData> Data;
    std::unique_ptr<TRectangle> Glyph;
    std::unique_ptr<TRGrip> Grip;
};

void expectNear(const TDoublePoint& A, const TDoublePoint& B) {
    EXPECT_NEAR(A.X, B.X, 1e-6);
    EXPECT_NEAR(A.Y, B.Y, 1e-6);
}

} // namespace

TEST(RectangleGrip, HandlesAreFoundWithinFiveScreenPixelsAtAnyZoom) {
    RectFixture F; // handle 3 (right middle) at (300, 150)
    struct Case {
        double Zoom, X, Y;
        uint8_t Kind;
    } Cases[] = {
        {1, 305, 155, 3},    {1, 306, 150, 0},    {4, 301, 151, 3}, {4, 302, 150, 0},
        {0.25, 320, 130, 3}, {0.25, 321, 150, 0}, {0, 305, 150, 3}, // zoom 0 counts as 1
    };
    for (const Case& C : Cases) {
        F.Grip->Zoom = C.Zoom;
        EXPECT_EQ(F.Grip->HitHandle(C.X, C.Y), C.Kind) << C.Zoom << " " << C.X << "," << C.Y;
    }
    // Two handles within reach: the lower index wins.
    RectFixture Small(0, 0, 4, 4);
    Small.Grip->Zoom = 1;
    Small.Grip->HitHandle(2, 2);
    EXPECT_EQ(Small.Grip->ActiveHandle, 0);
}

TEST(RectangleGrip, CursorKindsAndDirectionsTurnWithTheAngle) {
    struct Case {
        int32_t Angle, Handle;
        uint8_t Kind, Direction;
    } Cases[] = {
        {0, 0, 4, 8},   {0, 1, 2, 1},   {0, 2, 1, 2},   {0, 3, 3, 3},
        {45, 1, 4, 7},  {45, 2, 2, 8},  {90, 1, 3, 7},  {90, 0, 1, 6},
        {180, 1, 2, 5}, {270, 1, 3, 3}, {135, 3, 4, 7}, {300, 4, 2, 6},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(CursorKindOfHandle(C.Handle, C.Angle), C.Kind) << C.Angle << " " << C.Handle;
        EXPECT_EQ(DirectionOfHandle(C.Handle, C.Angle), C.Direction) << C.Angle << " " << C.Handle;
        // A grip of the same angle handed that direction takes the same handle back.
        EXPECT_EQ(HandleOfDirection(C.Direction, C.Angle), C.Handle) << C.Angle;
    }
    EXPECT_EQ(HandleOfDirection(0, 0), -1);
    EXPECT_EQ(HandleOfDirection(9, 0), -1);
    EXPECT_EQ(DirectionOfHandle(-1, 0), 0);

    RectFixture Turned(100, 100, 200, 100, 45);
    Turned.Grip->Zoom = 1;
    Turned.Grip->TransformShape();
    Turned.Grip->ComputeHandles();
    const TDoublePoint H1 = Turned.Grip->Handles[1];
    EXPECT_EQ(Turned.Grip->HitHandle(H1.X, H1.Y), 4);
    EXPECT_EQ(Turned.Grip->GetHandleDirection(), 7);
}

TEST(RectangleGrip, DraggingPastTheFixedCornerFlipsOnlyAtTheEnd) {
    RectFixture F;
    F.Grip->Zoom = 1;
    ASSERT_EQ(F.Grip->HitHandle(300, 150), 3);
    F.Grip->BeginResize(0, 300, 150);
    F.Grip->ResizeTo(50, 150);
    EXPECT_DOUBLE_EQ(F.Grip->Width, -50);
    EXPECT_DOUBLE_EQ(F.Grip->XOrigin, 100);
    F.Grip->CommitMove();
    EXPECT_DOUBLE_EQ(F.Data->Width, 50);
    EXPECT_DOUBLE_EQ(F.Data->XOrigin, 50);
    EXPECT_DOUBLE_EQ(F.Glyph->Width, 50);
    EXPECT_EQ(F.Grip->ActiveHandle, -1);
}

TEST(RectangleGrip, TurnedRectangleKeepsItsFixedCornerOnTheScreen) {
    RectFixture F(100, 100, 200, 100, 90);
    F.Grip->Zoom = 1;
    F.Grip->TransformShape();
    F.Grip->ComputeHandles();
    const TDoublePoint Fixed = F.Grip->TransformedPoints[2];
    const TDoublePoint Top = F.Grip->Handles[1];
    ASSERT_NE(F.Grip->HitHandle(Top.X, Top.Y), 0);
    EXPECT_EQ(F.Grip->ActiveHandle, 1);
    F.Grip->BeginResize(0, Top.X, Top.Y);
    for (double Step : {-10.0, 20.0, -20.0}) {
        F.Grip->ResizeTo(Top.X + Step, Top.Y + 3);
        F.Grip->TransformShape();
        expectNear(F.Grip->TransformedPoints[2], Fixed);
    }
    // The top of a rectangle turned by 90 degrees faces left: moving left by 20 grows it by 20.
    EXPECT_NEAR(F.Grip->Height, 120, 1e-6);
}

TEST(RectangleGrip, ResizeFromADirectionKeepsTheHandleUnderTheMouse) {
    RectFixture F;
    // Another object's right handle is dragged from (500, 40): this grip takes its own right
    // handle, offset so that it does not jump to the mouse.
    F.Grip->BeginResize(3, 500, 40);
    EXPECT_EQ(F.Grip->ActiveHandle, 3);
    F.Grip->ResizeTo(510, 42);
    EXPECT_DOUBLE_EQ(F.Grip->Width, 210);
    EXPECT_DOUBLE_EQ(F.Grip->Height, 100);

    RectFixture None;
    None.Grip->BeginResize(0, 500, 40);
    None.Grip->ResizeTo(600, 40);
    EXPECT_DOUBLE_EQ(None.Grip->Width, 200);
}

TEST(RectangleGrip, CreationDragFromAnAnchor) {
    RectFixture F(100, 100, 0, 0);
    F.Grip->BeginCreate();
    F.Grip->SizeTo(40, 130);
    EXPECT_DOUBLE_EQ(F.Grip->XOrigin, 40);
    EXPECT_DOUBLE_EQ(F.Grip->YOrigin, 100);
    EXPECT_DOUBLE_EQ(F.Grip->Width, 60);
    EXPECT_DOUBLE_EQ(F.Grip->Height, 30);
}

TEST(EllipseGrip, ProportionalResizeKeepsTheRatio) {
    auto D = TCercleData::CreateAt(0, 0);
    D->Width = 200;
    D->Height = 100;
    D->Proportional = true;
    D->Ratio = 2;
    TCercle G(D.get());
    std::unique_ptr<TCGrip> Grip(static_cast<TCGrip*>(G.CreateGrip()));
    Grip->Zoom = 1;
    ASSERT_EQ(Grip->HitHandle(200, 50), 3);
    Grip->BeginResize(0, 200, 50);
    Grip->ResizeTo(300, 50);
    EXPECT_DOUBLE_EQ(Grip->Width, 300);
    EXPECT_DOUBLE_EQ(Grip->Height, 150);
    Grip->CommitMove();

    // From a corner the box grows on its smaller side.
    ASSERT_DOUBLE_EQ(D->YOrigin, -50); // the right handle kept the bottom-left corner
    Grip->HitHandle(300, 100);
    ASSERT_EQ(Grip->ActiveHandle, 4);
    Grip->BeginResize(0, 300, 100);
    Grip->ResizeTo(320, 250);
    EXPECT_DOUBLE_EQ(Grip->Height, 300);
    EXPECT_DOUBLE_EQ(Grip->Width, 600);
    Grip->CommitMove();

    // A ratio never set leaves the dragged box as it is.
    double W = 30, H = 70;
    KeepAspect(4, 0, W, H);
    EXPECT_DOUBLE_EQ(W, 30);
    EXPECT_DOUBLE_EQ(H, 70);
    Grip.reset();
}

TEST(StripeGrip, ShowsHandlesButNeverTakesOneNorFollowsOthers) {
    auto D = TRectData::CreateAt(0, 0);
    D->Width = 300;
    D->Height = 40;
    TRectangle G(D.get());
    auto Grip = std::make_unique<TSGrip>(&G);
    Grip->Zoom = 1;
    EXPECT_EQ(Grip->HitHandle(300, 20), 0);
    EXPECT_EQ(Grip->ActiveHandle, -1);
    Grip->BeginResize(3, 500, 20);
    Grip->ResizeTo(600, 20);
    Grip->CommitMove();
    EXPECT_DOUBLE_EQ(D->Width, 300);
    EXPECT_DOUBLE_EQ(Grip->Width, 300);
    Grip.reset();
}

TEST(TwoDimensionalGrip, SizeInPrinterDotsAndNoHandleToTake) {
    auto D = TRectData::CreateAt(10, 10);
    D->Width = 300; // dots
    D->Height = 150;
    TRectangle G(D.get());
    TBC2DGrip Grip(&G);
    Grip.PrinterDpi = QPoint(300, 150);
    Grip.TransformShape();
    expectNear(Grip.TransformedPoints[2], {10 + 96, 10 + 96});
    Grip.ComputeHandles();
    EXPECT_EQ(Grip.HandleAt(10, 10), -1);
    Grip.ResizeTo(500, 500);
    EXPECT_DOUBLE_EQ(Grip.Width, 300);
}
