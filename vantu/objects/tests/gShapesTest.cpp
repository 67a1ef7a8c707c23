// Rectangles and ellipses: what they send to a printer, their hits and their drawing colours.
#include "ShapeFixtures.h"

#include "testing/RecordingPrinter.h"
#include "vantu/document/gCercleData.h"
#include "vantu/document/gRectData.h"
#include "vantu/objects/gCercle.h"
#include "vantu/objects/gRectangle.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <memory>

using namespace vantu;
using namespace vantu::document;
using namespace vantu::objects;
using namespace vantu::objects::testing;
using vantu::testing::TRecordingPrinter;

namespace {

// Checks rectangle and ellipse glyphs by building their data here, wrapping it in a glyph and
// reading back recorded printer calls, hit answers, committed sizes or canvas pixels. The test
// owns the data and declares it before the glyph, which gets only a raw pointer, so the data
// outlives it. When a field changes under a living glyph, Notify is called before the glyph is
// asked again. Colours hold red in the low byte, so the pen is red and the brush green.
template <class D> std::unique_ptr<D> shape(double X, double Y, double W, double H, int32_t Pen) {
    auto Data = D::CreateAt(X, Y);
    Data->Width = W;
    Data->Height = H;
    Data->PenWidth = Pen;
    Data->PenColor = 0x0000FF;
    Data->SetBrushColor(0x00FF00);
    Data->Transparent = false;
    return Data;
}

// Uses a fresh recorder per call, so the list holds one print only. The tests index it from both
// ends: pen set-up first, brush style next to last, polygon last.
QStringList printed(TGeometricGlyph& G) {
    TRecordingPrinter P;
    TViewData V = MakeView(1);
    G.Print(P, V);
    return P.Calls;
}

} // namespace

// The inset is whole-numbered and uneven for even pens: the near sides move in by Pen / 2, the far
// sides by (Pen - 1) / 2. For the frame 10..110, pen 4 gives 12 and 109, pen 3 gives 11 and 109,
// and pen 1 leaves 10 and 110.
TEST(Rectangle, PrintedInsideItsFrameByHalfThePen) {
    struct Case {
        int32_t Pen;
        const char* Polygon;
    } Cases[] = {
        {3, "Polygon (11,21) (109,21) (109,69) (11,69)"},
        {4, "Polygon (12,22) (109,22) (109,69) (12,69)"},
        {1, "Polygon (10,20) (110,20) (110,70) (10,70)"},
    };
    for (const Case& C : Cases) {
        auto D = shape<TRectData>(10, 20, 100, 50, C.Pen);
        TRectangle G(D.get());
        const QStringList Calls = printed(G);
        ASSERT_FALSE(Calls.isEmpty());
        EXPECT_EQ(Calls.last(), QString::fromLatin1(C.Polygon)) << C.Pen;
        EXPECT_TRUE(Calls.contains(QStringLiteral("SetBrushColor 00ff00"))) << C.Pen;
        EXPECT_EQ(Calls[Calls.size() - 2], QStringLiteral("SetBrushStyle 0"));
        EXPECT_TRUE(
            Calls.first().startsWith(QStringLiteral("SetPenPattern 12200 %1 0000ff").arg(C.Pen)))
            << Calls.first().toStdString();
    }
}

TEST(Rectangle, TransparentPrintsWithoutBrushAndDisabledNotAtAll) {
    auto D = shape<TRectData>(10, 20, 100, 50, 2);
    D->Transparent = true;
    TRectangle G(D.get());
    QStringList Calls = printed(G);
    EXPECT_EQ(Calls[Calls.size() - 2], QStringLiteral("SetBrushStyle 1"));

    // A disabled shape is printed through PrintTo here, not through Print as in the helper, and
    // must leave the recorder empty.
    D->Disabled = true;
    D->Notify();
    TRecordingPrinter P;
    TViewData V = MakeView(1);
    G.PrintTo(P, V);
    EXPECT_TRUE(P.Calls.isEmpty());
    EXPECT_FALSE(G.GetVisible());
}

// The middle is (50,25) and a quarter turn sends an offset (dx,dy) to (dy,-dx). The corner (0,0)
// has offset (-50,-25), which becomes (-25,50) and lands on (25,75), so the top edge ends up on
// the left. Pen 1 adds no inset to these numbers.
TEST(Rectangle, TurnedRectanglePrintsTurnedAboutItsMiddle) {
    auto D = shape<TRectData>(0, 0, 100, 50, 1);
    D->Angle = 90;
    TRectangle G(D.get());
    const QStringList Calls = printed(G);
    EXPECT_EQ(Calls.last(), QStringLiteral("Polygon (25,75) (25,-25) (75,-25) (75,75)"));
}

TEST(Rectangle, HitsOnTheOutlineWhenTransparentAnywhereWhenFilled) {
    auto D = shape<TRectData>(0, 0, 100, 50, 4);
    TRectangle G(D.get());
    G.Resolution = QPoint(96, 96);
    // With pen 4 the left band is centred on 2, the middle of the pen stroke, and reaches 4 to
    // each side: -2 is just out, 6 is still in. A filled rectangle gets no such margin, so -0.5
    // misses although the transparent one is hit at -1.9.
    struct Case {
        bool Transparent;
        double X, Y;
        bool Hit;
    } Cases[] = {
        {false, 50, 25, true},  {false, 0, 25, true},     {false, -0.5, 25, false},
        {false, 100, 50, true}, {false, 100.5, 2, false}, {true, 50, 25, false},
        {true, 1, 25, true},    {true, -1.9, 25, true},   {true, -2, 25, false},
        {true, 6, 25, true},    {true, 6.1, 25, false},   {true, 94, 40, true},
        {true, 50, 45, true},
    };
    for (const Case& C : Cases) {
        D->Transparent = C.Transparent;
        D->Notify();
        EXPECT_EQ(G.HitTest(C.X, C.Y), C.Hit) << C.Transparent << " " << C.X << "," << C.Y;
    }
}

// A box of 1 by 1.5 counts as a click and both sides are replaced. A width of 2 is already a real
// size, so 2 by 30 is kept.
TEST(Rectangle, ResizeToAClickBecomesAHundredUnits) {
    auto D = shape<TRectData>(0, 0, 1, 1.5, 1);
    TRectangle G(D.get());
    G.CommitResize();
    EXPECT_DOUBLE_EQ(D->Width, 100);
    EXPECT_DOUBLE_EQ(D->Height, 100);
    D->Width = 2;
    D->Height = 30;
    D->Notify();
    G.CommitResize();
    EXPECT_DOUBLE_EQ(D->Width, 2);
    EXPECT_DOUBLE_EQ(D->Height, 30);
}

TEST(Ellipse, AlwaysPrintsNinetySixPoints) {
    for (double Size : {1.0, 10.0, 1000.0}) {
        auto D = shape<TCercleData>(0, 0, Size, Size / 2, 3);
        TCercle G(D.get());
        TRecordingPrinter P;
        TViewData V = MakeView(1);
        G.Print(P, V);
        ASSERT_EQ(P.Polygons.size(), 1u);
        EXPECT_EQ(P.Polygons[0].size(), 96) << Size;
    }
    // Inset by the pen like the rectangle: the widest points touch the frame's inner side.
    auto D = shape<TCercleData>(0, 0, 200, 100, 4);
    TCercle G(D.get());
    TRecordingPrinter P;
    TViewData V = MakeView(1);
    G.Print(P, V);
    const QRect Box = P.Polygons[0].boundingRect();
    // This QRect constructor takes two inclusive corners. Pen 4 takes 2 from the near sides and 1
    // from the far ones, so 0..200 by 0..100 becomes 2..199 by 2..99.
    EXPECT_EQ(Box, QRect(QPoint(2, 2), QPoint(199, 99)));
    // Round ends and joins for a solid pen.
    EXPECT_EQ(P.PenStyle, 0x10000u);
}

TEST(Ellipse, HitsInsideOrOnItsBand) {
    auto D = shape<TCercleData>(0, 0, 200, 100, 2);
    TCercle G(D.get());
    G.Resolution = QPoint(96, 96);
    // The point (5,5) lies in the frame but outside the curve: 0.95 squared plus 0.9 squared is
    // about 1.71, above 1. At the bottom, 3 units in from the frame is on the band and 10 units in
    // is not.
    struct Case {
        bool Transparent;
        double X, Y;
        bool Hit;
    } Cases[] = {
        {false, 100, 50, true}, {false, 2, 50, true},   {false, 5, 5, false},
        {true, 100, 50, false}, {true, 2, 50, true},    {true, 100, 97, true},
        {true, 100, 90, false}, {false, 199, 50, true},
    };
    for (const Case& C : Cases) {
        D->Transparent = C.Transparent;
        D->Notify();
        EXPECT_EQ(G.HitTest(C.X, C.Y), C.Hit) << C.Transparent << " " << C.X << "," << C.Y;
    }
}

TEST(Shapes, DisabledRectangleGreysBothDisabledEllipseOnlyItsPen) {
    EnsureGuiApp();
    auto R = shape<TRectData>(10, 10, 60, 40, 4);
    auto E = shape<TCercleData>(100, 10, 60, 40, 4);
    R->Disabled = E->Disabled = true;
    TRectangle GR(R.get());
    TCercle GE(E.get());
    QImage I = Canvas(200, 60);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter P(&I);
        TViewData V = MakeView(1);
        GR.Draw(P, V);
        GE.Draw(P, V);
    }
    // The mask drops the alpha byte, leaving red, green, blue from high to low. Green 00FF00 or-ed
    // with C0C0C0 gives C0FFC0, and red FF0000 gives FFC0C0.
    EXPECT_EQ(I.pixel(40, 30) & 0xFFFFFF, 0xC0FFC0u);  // green or-ed with silver
    EXPECT_EQ(I.pixel(11, 30) & 0xFFFFFF, 0xFFC0C0u);  // red pen or-ed with silver
    EXPECT_EQ(I.pixel(130, 30) & 0xFFFFFF, 0x00FF00u); // the fill keeps its colour
    EXPECT_EQ(I.pixel(101, 30) & 0xFFFFFF, 0xFFC0C0u);
}
