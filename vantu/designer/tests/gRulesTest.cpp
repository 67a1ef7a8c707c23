// Rulers: the graduations by zoom band and angle, in centimetres for millimetre documents, and
// the mouse line and selection band a view keeps on them.
#include "DesignerFixtures.h"

#include "common/ProgramState.h"
#include "platform/testing/TempHome.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gGradZone.h"
#include "vantu/designer/gRules.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/GFormat.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::designer;
using namespace vantu::document;
using vantu::designer::testing::EnsureApp;

namespace {

QStringList texts(const TGradZone& Zone) {
    QStringList T;
    for (const TGradLabel& L : Zone.Labels())
        T.append(L.Text);
    return T;
}

// A horizontal strip over a label whose left edge is at 123 and right edge at 500 (control
// pixels), 900 pixels long.
TGradZone horizontal(const TFormat& Format, double Zoom, int32_t Angle, uint8_t Unit = 3) {
    TGradZone Zone;
    Zone.Setup(0, &Format, Angle, Zoom, Unit, QSize(900, 300));
    return Zone;
}

bool ink(const QImage& Strip, int X, int Y) {
    return qAlpha(Strip.pixel(X, Y)) != 0;
}

} // namespace

TEST(Graduations, BandsByZoom) {
    EnsureApp();
    TFormat Format(1, 377, 189, 0, 0, 0, QString());
    Format.ViewTopLeft = {123, 50};
    Format.ViewBottomRight = {500, 239};

    // 100 %: every centimetre numbered, nine tenths between, the fifth of them medium.
    TGradZone Full = horizontal(Format, 1.0, 0);
    EXPECT_NEAR(Full.PixelsPerUnit(), 96 / 2.54, 1e-9) << "a millimetre document counts cm";
    const QStringList At100 = texts(Full);
    ASSERT_GE(At100.size(), 22);
    EXPECT_EQ(At100.mid(0, 4), (QStringList{"0", "1", "2", "3"}));
    EXPECT_TRUE(At100.contains("-1"));
    EXPECT_TRUE(At100.contains("-2"));
    EXPECT_EQ(At100.count("0"), 1) << "0 is written once";
    const QImage& S = Full.Strip();
    const int O = 100; // 123 - 23
    EXPECT_TRUE(ink(S, O, 3)) << "long unit tick";
    EXPECT_TRUE(ink(S, O + 19, 8));
    EXPECT_FALSE(ink(S, O + 19, 5)) << "the fifth tenth is medium";
    EXPECT_TRUE(ink(S, O + 30, 11));
    EXPECT_FALSE(ink(S, O + 30, 8)) << "the other tenths are short";

    struct Case {
        double Zoom;
        QStringList First;
    };
    const Case Cases[] = {
        {0.5, {"0", "2", "4"}}, {0.2, {"0", "5", "10"}}, {0.1, {"0", "10", "20"}},
        {8.0, {"0", "1", "2"}}, {15.0, {"0", "1"}},
    };
    for (const Case& C : Cases) {
        TGradZone Zone = horizontal(Format, C.Zoom, 0);
        EXPECT_EQ(texts(Zone).mid(0, C.First.size()), C.First) << C.Zoom;
    }
    // Above 2000 % the strip stays blank.
    TGradZone Blank = horizontal(Format, 25.0, 0);
    EXPECT_TRUE(Blank.Labels().empty());
    bool Any = false;
    for (int X = 0; X < Blank.Strip().width(); ++X)
        Any = Any || ink(Blank.Strip(), X, 3);
    EXPECT_FALSE(Any);

    // Inches for an inch document: one number every 96 pixels.
    TGradZone Inches = horizontal(Format, 1.0, 0, 0);
    EXPECT_NEAR(Inches.PixelsPerUnit(), 96, 1e-9);
    ASSERT_GE(Inches.Labels().size(), 2u);
    EXPECT_EQ(Inches.Labels()[1].Position - Inches.Labels()[0].Position, 96);
}

TEST(Graduations, TurnedViewsCountFromTheOtherCorner) {
    EnsureApp();
    TFormat Format(1, 377, 189, 0, 0, 0, QString());
    Format.ViewTopLeft = {123, 50};
    Format.ViewBottomRight = {500, 239};
    // 180 degrees: counted from the right edge, growing leftwards; "-" to its right.
    TGradZone Turned = horizontal(Format, 1.0, 180);
    const auto& L = Turned.Labels();
    ASSERT_FALSE(L.empty());
    EXPECT_EQ(L.front().Text, "0");
    EXPECT_EQ(L.front().Position, 500 - 23);
    for (const TGradLabel& Label : L) {
        if (Label.Text == "0")
            continue;
        const bool Right = Label.Position > 500 - 23;
        EXPECT_EQ(Label.Text.startsWith('-'), Right) << Label.Text.toStdString();
    }
    // 90 degrees, vertical: positive above the label's bottom edge.
    TGradZone Vertical;
    Vertical.Setup(1, &Format, 90, 1.0, 3, QSize(900, 300));
    for (const TGradLabel& Label : Vertical.Labels()) {
        if (Label.Text == "0")
            continue;
        EXPECT_EQ(Label.Text.startsWith('-'), Label.Position > 239 - 23);
    }
    // The origin beyond the strip: only the left-hand part draws.
    Format.ViewTopLeft = {2000, 50};
    TGradZone Beyond = horizontal(Format, 1.0, 0);
    for (const TGradLabel& Label : Beyond.Labels())
        EXPECT_TRUE(Label.Text.startsWith('-'));
    EXPECT_FALSE(Beyond.Labels().empty());
}

namespace {

class RulerMarks : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        designerValues().RuleShow = true;
        Host = std::make_unique<vantu::designer::testing::TTestHost>();
        View = std::make_unique<TScreenView>(&Doc, Host.get());
        View->SetFormat(1000, 500, QString(), 0, 1, 0, 0);
        View->RedrawAll();
    }

    vantu::testing::TempHome home;
    TScopedProgramState state;
    std::unique_ptr<vantu::designer::testing::TTestHost> Host;
    TDocument Doc;
    std::unique_ptr<TScreenView> View;

    void TearDown() override {
        View.reset();
        Host.reset();
    }
};

} // namespace

TEST_F(RulerMarks, MouseLineIsGreenOverTheLabelAndRedOutside) {
    ASSERT_NE(View->Rulers, nullptr);
    TRules& R = *View->Rulers;
    const TFormat& F = *View->Format;
    const QPoint Inside = View->DocToWindow({100, 50});
    EXPECT_FALSE(R.MouseMoved(Inside.x(), Inside.y()).isEmpty());
    EXPECT_EQ(R.Horizontal.MouseLineColor(), QColor(0, 0x80, 0));
    EXPECT_EQ(R.Vertical.MouseLineColor(), QColor(0, 0x80, 0));
    EXPECT_TRUE(R.MouseMoved(Inside.x(), Inside.y()).isEmpty()) << "nothing moved";
    R.MouseMoved(int(F.ViewBottomRight.X) + 5, Inside.y());
    EXPECT_EQ(R.Horizontal.MouseLineColor(), QColor(Qt::red));
    EXPECT_EQ(R.Vertical.MouseLineColor(), QColor(0, 0x80, 0));
    R.MouseMoved(5, 7);
    EXPECT_EQ(R.Horizontal.MouseLinePosition(), 23);
    EXPECT_EQ(R.Vertical.MouseLinePosition(), 23);

    // Drawn over the buffer: a green line across the horizontal ruler.
    R.MouseMoved(Inside.x(), Inside.y());
    const QImage Shot = Host->grab().toImage();
    const QRgb Line = Shot.pixel(Inside.x(), 10);
    EXPECT_GT(qGreen(Line), qRed(Line) + 60);
}

TEST_F(RulerMarks, SelectionBand) {
    TRules& R = *View->Rulers;
    const TFormat& F = *View->Format;
    const double Z = View->Zoom;
    // Left 10, top 20, right 60, bottom 40.
    R.SelectionMoved({10, 20, 60, 40});
    EXPECT_EQ(R.Horizontal.BandFrom(), RoundEven(F.ViewTopLeft.X + 10 * Z));
    EXPECT_EQ(R.Horizontal.BandTo(), RoundEven(F.ViewTopLeft.X + 60 * Z));
    EXPECT_EQ(R.Vertical.BandFrom(), RoundEven(F.ViewTopLeft.Y + 20 * Z));
    // Moved along X only: the vertical ruler has nothing to repaint.
    EXPECT_TRUE(R.Vertical.SelectionMoved({30, 20, 80, 40}).isEmpty());
    EXPECT_FALSE(R.Horizontal.SelectionMoved({30, 20, 80, 40}).isEmpty());
    // Starting above the label: from 26.
    R.SelectionMoved({10, -500, 60, 40});
    EXPECT_EQ(R.Vertical.BandFrom(), 26);
    // An empty rectangle takes the band away.
    R.SelectionMoved({});
    EXPECT_FALSE(R.Vertical.MarksShown());

    // A quarter turn: the vertical band follows X, measured back from the label's bottom.
    View->SetViewAngle(90);
    View->RedrawAll();
    R.SelectionMoved({10, 20, 60, 40});
    EXPECT_EQ(R.Vertical.BandFrom(), RoundEven(View->Format->ViewBottomRight.Y - 10 * View->Zoom));
    EXPECT_EQ(R.Vertical.BandTo(), RoundEven(View->Format->ViewBottomRight.Y - 60 * View->Zoom));
    EXPECT_EQ(R.Horizontal.BandFrom(), RoundEven(View->Format->ViewTopLeft.X + 20 * View->Zoom));
}
