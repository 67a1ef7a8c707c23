#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBHatch.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gGlyph_Ge.h"
#include "vantu/document/gGuideLine.h"
#include "vantu/document/gMonoGlyph.h"
#include "vantu/document/gRectData.h"

#include "GuiApp.h"
#include "platform/testing/TempHome.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vantu::document;

namespace {

// A drawn rectangle: the smallest drawn object, for the base classes' rules.
class TBoxGlyph : public TGeometricGlyph {
public:
    explicit TBoxGlyph(TGlyphData_Ge* D) : TGeometricGlyph(D) {}
    void BuildShape() override {
        ShapePoints = {{XOrigin, YOrigin},
                       {XOrigin + Width, YOrigin},
                       {XOrigin + Width, YOrigin + Height},
                       {XOrigin, YOrigin + Height}};
        Matrix = RotationAboutPoint(MidPoint(ShapePoints[0], ShapePoints[2]), Angle);
    }
    void Draw(QPainter& Canvas, TViewData& View) override {
        BuildShape();
        TGeometricGlyph::Draw(Canvas, View);
        ++Drawn;
    }
    void UpdateFromData(TGlyphData_Ge& AData) override {
        TGeometricGlyph::UpdateFromData(AData);
        if (Decorator)
            Decorator->UpdateFromData(AData);
    }
    TGlyph_Ge* CreateGrip() override { return nullptr; }
    bool HitTest(double X, double Y) override {
        return X >= XOrigin && X <= XOrigin + Width && Y >= YOrigin && Y <= YOrigin + Height;
    }
    bool IntersectsRect(const TDoubleRect& R) override {
        BuildShape();
        return PointsInRect(ShapePoints, R) || PolygonCrossesRect(ShapePoints, R);
    }
    void SetVariableValue(const QString& V) override { Value = V; }
    QString GetVariableName() const override { return "Field"; }
    int Drawn = 0;
    QString Value;
};

std::unique_ptr<TRectData> Box(double X, double Y, double W, double H, int32_t Angle = 0) {
    auto D = TRectData::CreateAt(X, Y);
    D->Width = W;
    D->Height = H;
    D->Angle = Angle;
    return D;
}

TEST(Glyph, FollowsItsDataAndDetachesWhenFreed) {
    auto D = Box(5, 6, 10, 20);
    D->PenWidth = 3;
    {
        TBoxGlyph G(D.get());
        EXPECT_EQ(D->Observers().Count(), 1);
        EXPECT_EQ(G.GetXOrigin(), 5);
        EXPECT_EQ(G.GetKind(), gkRectangle);
        D->XOrigin = 50;
        D->Notify();
        EXPECT_EQ(G.GetXOrigin(), 50);
        EXPECT_TRUE(G.GetVisible());
    }
    EXPECT_EQ(D->Observers().Count(), 0);
}

// Data freed while glyphs still watch it (an undo removing objects, a layer freed before the
// view): the glyphs let go of it, and going later touches no freed memory (the sanitiser
// reports the read otherwise).
TEST(Glyph, DataFreedFirstLeavesNoLinkBehind) {
    auto D = Box(5, 6, 10, 20);
    auto G = std::make_unique<TBoxGlyph>(D.get());
    TBoxGlyph Other(D.get());
    D.reset();
    EXPECT_EQ(G->GetData(), nullptr);
    EXPECT_EQ(G->GetKind(), 0);
    EXPECT_EQ(G->GetXOrigin(), 5); // the glyph keeps what it last showed
    G.reset();

    TCalque Layer;
    Layer.AddGlyphData(Box(1, 1, 2, 2));
    Layer.AddGlyphData(Box(3, 3, 2, 2));
    TBoxGlyph Watching(Layer.GetGlyphData(0));
    TBoxGlyph Kept(Layer.GetGlyphData(1));
    TZOwnedGlyphDataList Removed;
    Layer.RemoveGlyphData({0}, Removed);
    EXPECT_EQ(Watching.GetData(), nullptr);
    EXPECT_EQ(Kept.GetData(), Layer.GetGlyphData(0));
    ASSERT_EQ(Removed.Count(), 1);
    EXPECT_EQ(Removed[0]->Observers().Count(), 0); // the copy is watched by nobody
}

// A glyph given other data (SetData does not attach) still leaves the data it watched.
TEST(Glyph, ForgetsTheDataItWatchesWhateverItShows) {
    auto D = Box(5, 6, 10, 20);
    auto E = Box(0, 0, 1, 1);
    {
        TBoxGlyph G(D.get());
        G.SetData(E.get());
        EXPECT_EQ(E->Observers().Count(), 0);
    }
    EXPECT_EQ(D->Observers().Count(), 0);
}

TEST(Glyph, AngleStaysWithinATurn) {
    auto D = Box(0, 0, 1, 1);
    TBoxGlyph G(D.get());
    const std::pair<int32_t, int32_t> Cases[] = {
        {-90, 359}, {360, 0}, {725, 0}, {359, 359}, {90, 90}};
    for (const auto& [In, Out] : Cases) {
        G.SetAngle(In);
        EXPECT_EQ(G.GetAngle(), Out) << In;
    }
    G.SetAngle(270);
    G.ViewAngle = 180;
    EXPECT_EQ(G.GetViewAngle(), 90);
}

TEST(Glyph, PenWidthOnScreenAndPaleColours) {
    auto D = Box(0, 0, 10, 10);
    TBoxGlyph G(D.get());
    TViewData View;
    View.SetTransform({0, 0}, {2, 2}, 0);
    View.Resolution = QPoint(300, 300);
    G.Resolution = View.Resolution;
    G.PenWidth = 3;
    G.ComputePenWidth(View);
    EXPECT_EQ(G.ScreenPenWidth, 2); // 96 x 6 / 300 = 1.92
    G.PenWidth = 0;
    G.ComputePenWidth(View);
    EXPECT_EQ(G.ScreenPenWidth, 1);
    // Without a printer the width counts in document pixels.
    G.Resolution = QPoint(0, 0);
    G.PenWidth = 3;
    G.ComputePenWidth(View);
    EXPECT_EQ(G.ScreenPenWidth, 6);

    for (TColor C : {0xFFFFFF, 0x0000FF, 0})
        EXPECT_EQ(G.DisplayColor(C), C);
    G.Disabled = true;
    EXPECT_EQ(G.DisplayColor(0xFFFFFF), 0xC0C0C0);
    EXPECT_EQ(G.DisplayColor(0x0000FF), 0xC0C0FF);
    EXPECT_EQ(G.DisplayColor(0), 0xC0C0C0);
    G.PenStyle = psDashDot;
    G.UpdatePen();
    EXPECT_EQ(G.PenStyleFlags, 0x12203u);
}

TEST(Glyph, RotatedCornerStaysWhileTheSizeChanges) {
    auto D = Box(0, 0, 10, 20, 90);
    TBoxGlyph G(D.get());
    EXPECT_DOUBLE_EQ(G.VisualXOrigin, -5);
    EXPECT_DOUBLE_EQ(G.VisualYOrigin, 15);
    EXPECT_DOUBLE_EQ(D->VisualXOrigin, -5);
    G.SaveAnchor();
    G.Width = 20;
    G.RestoreAnchor();
    EXPECT_DOUBLE_EQ(G.XOrigin, -5);
    EXPECT_DOUBLE_EQ(G.YOrigin, -5);
    EXPECT_EQ(D->XOrigin, -5);
    G.UpdateRotatedOrigin();
    EXPECT_DOUBLE_EQ(G.VisualXOrigin, -5);
    EXPECT_DOUBLE_EQ(G.VisualYOrigin, 15);
}

TEST(Glyph, SidesCrossingsAndRectangles) {
    EXPECT_EQ(TGeometricGlyph::PointSide({5, 1}, {0, 0}, {10, 0}), 0);
    EXPECT_EQ(TGeometricGlyph::PointSide({5, 2}, {0, 0}, {10, 0}), -1);
    EXPECT_EQ(TGeometricGlyph::PointSide({5, -2}, {0, 0}, {10, 0}), 1);
    EXPECT_TRUE(TGeometricGlyph::SegmentsCross({0, -50}, {0, 50}, {-50, 0}, {50, 0}));
    EXPECT_FALSE(TGeometricGlyph::SegmentsCross({0, -50}, {0, 50}, {10, 0}, {50, 0}));

    auto D = Box(0, 0, 10, 10);
    TBoxGlyph G(D.get());
    EXPECT_TRUE(G.PointsInRect({{0, 0}, {10, 10}}, DoubleRect(0, 0, 10, 10)));
    EXPECT_FALSE(G.PointsInRect({{0, 0}, {10.5, 10}}, DoubleRect(0, 0, 10, 10)));
    EXPECT_TRUE(G.PointsInRect({}, DoubleRect(0, 0, 1, 1)));
    // A marquee across the middle of a box crosses its outline without holding a corner.
    EXPECT_TRUE(G.IntersectsRect(DoubleRect(-20, 4, 40, 6)));
    EXPECT_FALSE(G.IntersectsRect(DoubleRect(100, 100, 200, 200)));

    TDoubleRect R;
    G.GetBoundingRect(R);
    EXPECT_EQ(R, DoubleRect(0, 0, 10, 10));
    G.XOrigin = 2000000;
    G.GetBoundingRect(R);
    EXPECT_EQ(R, DoubleRect(10, 10, 10, 10));
    G.XOrigin = -2000000;
    G.GetBoundingRect(R);
    EXPECT_EQ(R.Left, -2000000);
}

TEST(Glyph, AlignmentsWriteOnlyWhatChanged) {
    auto D = Box(10, 20, 30, 40);
    TBoxGlyph G(D.get());
    D->Modified = false;
    EXPECT_FALSE(G.Align(0, 20));
    EXPECT_FALSE(D->Modified);
    EXPECT_TRUE(G.Align(0, 25));
    EXPECT_EQ(D->YOrigin, 25);
    EXPECT_TRUE(D->Modified);
    // Right edge onto 100: the box is 30 wide.
    EXPECT_TRUE(G.Align(4, 100));
    EXPECT_EQ(D->XOrigin, 70);
    EXPECT_TRUE(G.Align(6, 0)); // horizontal centre onto 0
    EXPECT_EQ(D->XOrigin, -15);
    EXPECT_FALSE(G.Align(10, 5));
}

TEST(Decorators, ChainsLinkBothWaysAndMendWhenAMemberGoes) {
    auto D = Box(0, 0, 10, 10);
    TBoxGlyph G(D.get());
    auto* Hatch = new TTHatch(&G, nullptr);
    EXPECT_EQ(G.GetDecorator(), Hatch);
    auto* Lock = static_cast<TMonoGlyph*>(Hatch->CreateLocking());
    EXPECT_EQ(Hatch->GetDecorator(), Lock);
    EXPECT_EQ(Lock->GetRealGlyph(), &G);
    EXPECT_EQ(Lock->GetData(), D.get());
    EXPECT_EQ(Lock->GetKind(), 13);
    EXPECT_EQ(Hatch->GetKind(), gkRectangle);
    // A notification climbs the whole chain.
    D->XOrigin = 7;
    D->Notify();
    EXPECT_EQ(Hatch->GetXOrigin(), 7);
    EXPECT_EQ(Lock->GetXOrigin(), 7);
    // Removing the hatch in the middle links the lock and the object.
    delete Hatch;
    EXPECT_EQ(G.GetDecorator(), Lock);
    EXPECT_EQ(Lock->Inner, &G);
    delete Lock;
    EXPECT_EQ(G.GetDecorator(), nullptr);
}

TEST(Decorators, LockKeepsTheObjectWhereItIs) {
    auto D = Box(3, 4, 10, 10);
    TBoxGlyph G(D.get());
    TLocking Lock(&G);
    Lock.MoveBy(5, 5);
    Lock.ResizeTo(100, 100);
    EXPECT_EQ(G.XOrigin, 3);
    D->Modified = false;
    G.XOrigin = 99; // a change that only a geometry write would carry
    Lock.CommitMove();
    EXPECT_EQ(D->XOrigin, 3);
    EXPECT_EQ(G.XOrigin, 3); // the notification put the data back
    EXPECT_EQ(Lock.CreateGrip(), &Lock);
    EXPECT_EQ(Lock.GetDeselected(), &Lock);
    EXPECT_EQ(Lock.GetUnlocked(), &G);
    EXPECT_EQ(Lock.HitHandle(3, 4), 0);
    Lock.MergeVariableValue("v");
    EXPECT_EQ(G.Value, "v");
    G.MergeVariableValue("w");
    EXPECT_EQ(G.Value, "v");
}

TEST(Hatches, PatternCoversTheFrameAndNothingPrints) {
    auto D = Box(10, 10, 40, 20);
    TBoxGlyph G(D.get());
    TTHatch Hatch(&G, nullptr);
    D->Notify();
    QImage Img(80, 60, QImage::Format_RGB32);
    Img.fill(Qt::white);
    QPainter P(&Img);
    TViewData View;
    View.SetTransform({0, 0}, {1, 1}, 0);
    View.DisplayModes = 1; // no tag
    Hatch.Draw(P, View);
    P.end();
    EXPECT_EQ(G.Drawn, 1);
    int Blue = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            if (Img.pixel(x, y) == qRgb(0x55, 0x55, 0xFF)) {
                ++Blue;
                ASSERT_TRUE(QRect(10, 10, 41, 21).contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(Blue, 100);
    TDoubleRect R;
    Hatch.GetBoundingRect(R);
    EXPECT_EQ(R, DoubleRect(10, 10, 50, 30));
}

TEST(Hatches, TagIsDrawnOnlyWhenTheViewAsksForIt) {
    vantu::document::testing::EnsureGuiApp();
    vantu::testing::TempHome Home;
    auto D = Box(10, 10, 120, 60);
    TBoxGlyph G(D.get());
    TTHatch Hatch(&G, nullptr);
    D->Notify();
    const auto Drawn = [&](uint8_t Modes) {
        QImage Img(160, 100, QImage::Format_RGB32);
        Img.fill(Qt::white);
        QPainter P(&Img);
        TViewData View;
        View.SetTransform({0, 0}, {1, 1}, 0);
        View.DisplayModes = Modes;
        Hatch.Draw(P, View);
        return Img;
    };
    const QImage Plain = Drawn(1), Tagged = Drawn(1 | 8);
    EXPECT_NE(Plain, Tagged);
    // Outside the tag around the middle, both are the same pattern.
    EXPECT_EQ(Plain.copy(10, 10, 20, 10), Tagged.copy(10, 10, 20, 10));
}

TEST(Hatches, TagBoxIsPointedLeftAndRight) {
    // A name 50 x 14 pixels, radius 8, centred at (100.5, 50): 100.5 rounds to 100.
    const TTagShape S = TagShape({100.5, 50}, 50, 14, 8);
    const QPoint Expected[6] = {{73, 41}, {127, 41}, {135, 50}, {127, 59}, {73, 59}, {65, 50}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(S.Corners[i], Expected[i]) << i;
    EXPECT_EQ(S.TextStart, QPoint(75, 43));
    // An odd width plus 4 gives a box a pixel narrower than the text and its margins.
    const TTagShape Odd = TagShape({100, 50}, 51, 14, 8);
    EXPECT_EQ(Odd.Corners[1].x() - Odd.Corners[0].x(), 54);
}

TEST(Hatches, LinearBarcodeFrameIsInPrinterDots) {
    vantu::TScopedProgramState scoped;
    vantu::programState().PrinterResolution = QPoint(203, 203);
    auto D = Box(0, 0, 406, 30);
    TBoxGlyph G(D.get());
    TBCHatch Hatch(&G, nullptr);
    D->Notify();
    TDoubleRect R;
    Hatch.GetBoundingRect(R);
    EXPECT_DOUBLE_EQ(R.Right, 192);
    EXPECT_DOUBLE_EQ(R.Bottom, 30);
}

class TVGuide : public TGuideLine {
public:
    explicit TVGuide(double X) : TGuideLine(X, 0) { Position = X; }
    bool IsVertical() const override { return true; }
    void UpdateScreenLine(const TViewData& View) override {
        const int X = DoublePointToPoint(View.TransformXY(double(Position), 0)).x();
        ScreenLine[0] = QPoint(X, 0);
        ScreenLine[1] = QPoint(X, 50);
    }
    uint8_t HitTest(double, double) override { return 0; }
};

class THGuide : public TVGuide {
public:
    explicit THGuide(double Y) : TVGuide(Y) {}
    bool IsVertical() const override { return false; }
};

TEST(GuideLines, MagnetSnapsTheNearestEdgeStrictlyInsideTheTolerance) {
    vantu::TScopedProgramState scoped;
    TGuideLineList List;
    List.Add(std::make_unique<TVGuide>(100));
    TDoublePoint P{105, 0};
    designerValues().MagnetTolerance = 0;
    EXPECT_FALSE(List.SnapRect(DoubleRect(105, 0, 205, 10), 0, P));
    designerValues().MagnetTolerance = DefaultMagnetTolerance;
    EXPECT_TRUE(List.SnapRect(DoubleRect(105, 0, 205, 10), 0, P));
    EXPECT_EQ(P.X, 100);
    // Exactly one tolerance away does not move.
    P = {100 + DefaultMagnetTolerance, 0};
    EXPECT_FALSE(List.SnapRect(DoubleRect(0, 0, 100, 10), 0, P));
    // The middle wins over an edge: a 10 wide object whose middle and left edge are near.
    P = {96, 0};
    EXPECT_TRUE(List.SnapRect(DoubleRect(96, 0, 106, 10), 0, P));
    EXPECT_EQ(P.X, 95);
    // A second guide acts on what the first produced.
    List.Add(std::make_unique<TVGuide>(103));
    P = {98, 0};
    EXPECT_TRUE(List.SnapRect(DoubleRect(98, 0, 198, 10), 0, P));
    EXPECT_EQ(P.X, 103);
    // At 90 degrees the rectangle on the label decides and the unrotated origin comes back.
    TGuideLineList Rotated;
    Rotated.Add(std::make_unique<THGuide>(50));
    // 100 x 40 at (0, 83) turned: the label rectangle is 40 wide and 100 high, its top at 53.
    P = {0, 83};
    EXPECT_TRUE(Rotated.SnapRect(DoubleRect(30, 53, 70, 153), 90, P));
    EXPECT_DOUBLE_EQ(P.Y, 80);
    EXPECT_DOUBLE_EQ(P.X, 0);
    TDoublePoint Q{0, 49};
    EXPECT_TRUE(Rotated.SnapPoint(Q));
    EXPECT_EQ(Q.Y, 50);
}

// The designer values are the document model's part of the program state: a preview in a
// state of its own keeps the magnet and guides of the designer's state apart.
TEST(GuideLines, MagnetAndGuidesBelongToTheStateInUse) {
    TGuideLineList Guides;
    Guides.Add(std::make_unique<TVGuide>(100));
    vantu::TProgramState Designer, Preview;
    Designer.part<TDesignerValues>().MagnetTolerance = DefaultMagnetTolerance;
    Designer.part<TDesignerValues>().ActiveGuideLines = &Guides;
    TDoublePoint P{105, 0};
    {
        vantu::TScopedProgramState Use(Preview);
        EXPECT_EQ(nullptr, designerValues().ActiveGuideLines);
        EXPECT_FALSE(Guides.SnapRect(DoubleRect(105, 0, 205, 10), 0, P));
        {
            vantu::TScopedProgramState Back(Designer);
            EXPECT_EQ(&Guides, designerValues().ActiveGuideLines);
            EXPECT_TRUE(Guides.SnapRect(DoubleRect(105, 0, 205, 10), 0, P));
        }
        EXPECT_EQ(0.0, designerValues().MagnetTolerance);
    }
    EXPECT_EQ(P.X, 100);
}

TEST(GuideLines, TrackingErasesWhatItDrew) {
    QImage Img(60, 60, QImage::Format_RGB32);
    Img.fill(Qt::white);
    const QImage Blank = Img;
    QPainter P(&Img);
    TViewData View;
    View.SetTransform({0, 0}, {1, 1}, 0);
    TVGuide G(10);
    G.BeginMove();
    G.DrawTracking(P, View, 10, 0);
    G.Position = 20;
    G.DrawTracking(P, View, 20, 0);
    G.Draw(P, View); // a moving guide is not drawn by the repaint
    P.end();
    EXPECT_EQ(Img.pixel(10, 5), Blank.pixel(10, 5));
    EXPECT_NE(Img.pixel(20, 5), Blank.pixel(20, 5));
    G.EndMove();
    QPainter P2(&Img);
    G.Draw(P2, View);
    P2.end();
    EXPECT_EQ(Img.pixel(20, 5), qRgb(0, 0, 0xEF));
}

} // namespace
