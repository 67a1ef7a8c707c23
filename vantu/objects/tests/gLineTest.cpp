// Lines and their grip: the pen's extent, hits, ends kept through store and reload, the
// creation click, end handles and resizes started on other objects.
#include "ShapeFixtures.h"

#include "common/ProgramState.h"
#include "common/zConvert.h"
#include "testing/RecordingPrinter.h"
#include "vantu/document/gLineData.h"
#include "vantu/objects/gLGrip.h"
#include "vantu/objects/gLine.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vantu;
using namespace vantu::document;
using namespace vantu::objects;
using namespace vantu::objects::testing;
using vantu::testing::TRecordingPrinter;

namespace {

// Each test builds line data, puts a TLine over it and compares the results with numbers worked
// out by hand. Edits made on the glyph or its TLGrip reach the data only through a store or commit
// call, while changes to the data reach the glyph through Notify. Turning is about the middle of
// the segment, so expected points for angle 90 are swapped around that centre.
class Lines : public ::testing::Test {
protected:
    // At 96 dots per inch a pen of 4 covers 4 document units, which the expected extents assume.
    void SetUp() override { programState().PrinterResolution = QPoint(96, 96); }

    std::unique_ptr<TLineData> line(double X1, double Y1, double X2, double Y2, int32_t Pen = 4,
                                    int32_t Angle = 0) {
        auto D = TLineData::CreateAt(X1, Y1);
        D->XEnd = X2;
        D->YEnd = Y2;
        // Width and Height carry no sign, so only the end coordinates tell which way the line runs
        // from its origin.
        D->Width = std::fabs(X2 - X1);
        D->Height = std::fabs(Y2 - Y1);
        D->PenWidth = Pen;
        D->Angle = Angle;
        return D;
    }

private:
    // As a member it is built before SetUp writes the resolution and destroyed after the test
    // body.
    TScopedProgramState m_state;
};

} // namespace

TEST_F(Lines, HitWithinHalfThePenPlusTheToleranceAndTwoBeyondTheEnds) {
    auto H = line(0, 50, 200, 50, 10);
    TLine GH(H.get());
    auto V = line(50, 0, 50, 100, 4);
    TLine GV(V.get());
    struct Case {
        TLine* G;
        double X, Y;
        bool Hit;
    } Cases[] = {
        {&GH, 100, 50, true},   {&GH, 100, 56, true},   {&GH, 100, 57, false}, {&GH, 100, 44, true},
        {&GH, -2, 50, true},    {&GH, -2.5, 50, false}, {&GH, 202, 54, true},  {&GV, 54, 50, true},
        {&GV, 54.5, 50, false}, {&GV, 50, -1, true},    {&GV, 50, -2, false},
    };
    // With a pen of 10, a point 6 units beside the line hits and one 7 away misses; with a pen of
    // 4, the limit lies between 4 and 4.5. Past the start, the horizontal line accepts 2 units but
    // the vertical one does not.
    for (const Case& C : Cases)
        EXPECT_EQ(C.G->HitTest(C.X, C.Y), C.Hit) << C.X << "," << C.Y;
}

TEST_F(Lines, BoundingRectangleHoldsThePenOfTheTurnedSegment) {
    auto D = line(0, 50, 100, 50, 4, 90);
    TLine G(D.get());
    TDoubleRect R;
    G.GetBoundingRect(R);
    // Turned about (50,50), the segment stands at x 50 from y 0 to 100. The pen adds 2 on each
    // side but nothing to the length.
    EXPECT_NEAR(R.Left, 48, 1e-9);
    EXPECT_NEAR(R.Right, 52, 1e-9);
    EXPECT_NEAR(R.Top, 0, 1e-9);
    EXPECT_NEAR(R.Bottom, 100, 1e-9);
    // Diagonal: the corners lie half a pen beside the ends.
    auto Diagonal = line(0, 0, 30, 40, 10);
    TLine GD(Diagonal.get());
    GD.GetBoundingRect(R);
    // The segment is 50 long and half the pen is 5, so the sideways offset is 5 * (40, 30) / 50 =
    // (4, 3).
    EXPECT_NEAR(R.Left, -4, 1e-9);
    EXPECT_NEAR(R.Top, -3, 1e-9);
}

TEST_F(Lines, EndKeepsItsSideThroughStoreAndReload) {
    auto D = line(200, 50, 100, 80);
    TLine G(D.get());
    EXPECT_DOUBLE_EQ(G.End.X, 100);
    EXPECT_DOUBLE_EQ(G.End.Y, 80);
    G.XOrigin = 210.4;
    G.End.X = 110.4;
    G.StoreGeometry();
    EXPECT_DOUBLE_EQ(D->XEnd, 110);
    D->Notify();
    // 210.4 - 100 gives 110.4; taking the rounded XEnd of 110 instead would make the line drift at
    // each reload.
    EXPECT_DOUBLE_EQ(G.End.X, 110.4); // rebuilt from origin and size, on the left
}

TEST_F(Lines, ClickWithoutDragMakesAHundredUnitsToTheRight) {
    auto D = line(50, 60, 50, 60);
    TLine G(D.get());
    G.CommitResize();
    EXPECT_DOUBLE_EQ(D->XEnd, 150);
    EXPECT_DOUBLE_EQ(D->YEnd, 60);
    EXPECT_DOUBLE_EQ(D->Width, 100);
    EXPECT_DOUBLE_EQ(D->Height, 0);
}

TEST_F(Lines, AlignmentMovesBothEnds) {
    auto D = line(100, 10, 50, 40, 4);
    TLine G(D.get());
    EXPECT_TRUE(G.Align(2, 0)); // the left edge of the pen on 0
    TDoubleRect R;
    G.GetBoundingRect(R);
    EXPECT_NEAR(R.Left, 0, 1e-9);
    EXPECT_NEAR(G.End.X - G.XOrigin, -50, 1e-9);
    EXPECT_NEAR(G.End.Y - G.YOrigin, 30, 1e-9);
    // The pen reaches about 1.03 left of the end, so End.X becomes about 1.03 and is stored as 1.
    EXPECT_DOUBLE_EQ(D->XEnd, RoundEven(G.End.X));
}

TEST_F(Lines, PrintsTurnedEndsUnlessDisabled) {
    auto D = line(0, 50, 100, 50, 3, 90);
    TLine G(D.get());
    TRecordingPrinter P;
    TViewData V = MakeView(1);
    G.Print(P, V);
    // About the centre (50,50), the start (0,50) goes to (50,100) and the end to (50,0).
    EXPECT_EQ(P.Calls.last(), QStringLiteral("Polyline (50,100) (50,0)"));
    D->Disabled = true;
    D->Notify();
    TRecordingPrinter Q;
    G.PrintTo(Q, V);
    EXPECT_TRUE(Q.Calls.isEmpty());
    EXPECT_FALSE(G.GetVisible());
}

TEST_F(Lines, HandleKindsAndDirections) {
    struct Case {
        double X1, Y1, X2, Y2;
        int Handle;
        uint8_t Kind, Direction;
    } Cases[] = {
        {0, 50, 200, 50, 0, 3, 7}, {0, 50, 200, 50, 1, 3, 3}, {50, 0, 50, 100, 0, 2, 1},
        {50, 0, 50, 100, 1, 2, 5}, {0, 100, 100, 0, 0, 1, 6}, {0, 0, 100, 100, 1, 4, 4},
    };
    for (const Case& C : Cases) {
        auto D = line(C.X1, C.Y1, C.X2, C.Y2);
        TLine G(D.get());
        // CreateGrip returns a raw pointer that the caller owns. Declared after the glyph, the
        // grip is also destroyed before it.
        std::unique_ptr<TLGrip> Grip(static_cast<TLGrip*>(G.CreateGrip()));
        Grip->Zoom = 1;
        const double X = C.Handle == 0 ? C.X1 : C.X2, Y = C.Handle == 0 ? C.Y1 : C.Y2;
        // HitHandle must come first: it sets ActiveHandle, and the direction asked for afterwards
        // is that of this handle. Directions run clockwise from 1 at the top, so 3 is right, 5
        // bottom and 7 left.
        EXPECT_EQ(Grip->HitHandle(X, Y), C.Kind) << C.X1 << "," << C.Y1 << " " << C.Handle;
        EXPECT_EQ(Grip->ActiveHandle, C.Handle);
        EXPECT_EQ(Grip->GetHandleDirection(), C.Direction) << C.X1 << "," << C.Y1;
    }
}

TEST_F(Lines, DraggingAHandleMovesOnlyItsEndEvenTurned) {
    for (int32_t Angle : {0, 90}) {
        auto D = line(0, 50, 100, 50, 2, Angle);
        TLine G(D.get());
        std::unique_ptr<TLGrip> Grip(static_cast<TLGrip*>(G.CreateGrip()));
        Grip->Zoom = 1;
        Grip->TransformShape();
        Grip->ComputeHandles();
        const TDoublePoint Start = Grip->Handles[0], Moved = Grip->Handles[1];
        ASSERT_NE(Grip->HitHandle(Moved.X, Moved.Y), 0);
        // Handle 0 leaves the choice to the preceding HitHandle, which found the second end.
        Grip->BeginResize(0, Moved.X, Moved.Y);
        Grip->ResizeTo(Moved.X + 30, Moved.Y + 20);
        Grip->TransformShape();
        // Moving one end also moves the centre of turning, from (50,50) to (65,60) at either
        // angle. The unturned ends must be adjusted for this, or the fixed end would shift on
        // screen.
        EXPECT_NEAR(Grip->TransformedPoints[0].X, Start.X, 1e-6) << Angle;
        EXPECT_NEAR(Grip->TransformedPoints[0].Y, Start.Y, 1e-6) << Angle;
        EXPECT_NEAR(Grip->TransformedPoints[1].X, Moved.X + 30, 1e-6) << Angle;
        EXPECT_NEAR(Grip->TransformedPoints[1].Y, Moved.Y + 20, 1e-6) << Angle;
        Grip->CommitMove();
        Grip.reset();
    }
}

TEST_F(Lines, ResizeFromAnotherObjectsRightHandleMovesTheRightEndOnly) {
    auto D = line(100, 50, 20, 80);
    TLine G(D.get());
    std::unique_ptr<TLGrip> Grip(static_cast<TLGrip*>(G.CreateGrip()));
    // Handle 3 is the right side, here the origin, since this line runs leftwards. The pointer is
    // far from the line because only its travel counts: 425 - 400 adds 25 to x, and the 7 in y is
    // dropped.
    Grip->BeginResize(3, 400, 10);
    Grip->ResizeTo(425, 17);
    EXPECT_DOUBLE_EQ(Grip->XOrigin, 125);
    EXPECT_DOUBLE_EQ(Grip->YOrigin, 50);
    EXPECT_DOUBLE_EQ(Grip->End.X, 20);
    EXPECT_DOUBLE_EQ(Grip->End.Y, 80);
    Grip->CommitMove();
    EXPECT_DOUBLE_EQ(D->XOrigin, 125);
    EXPECT_DOUBLE_EQ(D->XEnd, 20);
    Grip.reset();
}

TEST_F(Lines, GripMovesTheLineRigidly) {
    auto D = line(10, 10, 60, 30);
    TLine G(D.get());
    std::unique_ptr<TLGrip> Grip(static_cast<TLGrip*>(G.CreateGrip()));
    Grip->BeginMove(10, 10);
    Grip->MoveBy(5, 7);
    // Nothing was turned, yet this commit writes the moved origin and end back to the data as
    // well.
    Grip->CommitRotate();
    EXPECT_DOUBLE_EQ(D->XOrigin, 15);
    EXPECT_DOUBLE_EQ(D->XEnd, 65);
    EXPECT_DOUBLE_EQ(D->YEnd, 37);
    Grip.reset();
}
