#include "vantu/document/GFormat.h"

#include "common/zConvert.h"
#include "platform/testing/TempHome.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gGrip.h"

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::document;

namespace {

class FormatPainter : public ::testing::Test {
protected:
    void SetUp() override {
        buffer.SetSize(560, 360);
        buffer.Image().fill(qRgb(50, 60, 70));
    }
    static TViewData view(double zoom, int16_t angle = 0) {
        TViewData v;
        v.SetTransform({0, 0}, {zoom, zoom}, angle);
        v.Resolution = QPoint(96, 96);
        return v;
    }
    QColor at(int x, int y) const { return QColor(buffer.Image().pixel(x, y)); }

    vantu::testing::TempHome home;
    TScopedProgramState freshState; // no grid, no printable zone
    TBuffer buffer;
    const QColor background{50, 60, 70};
};

TEST_F(FormatPainter, OutlineShadowAndFace) {
    TFormat f(0, 500, 300, 20, 20, 0, QString());
    EXPECT_TRUE(f.NoPicture);
    const TViewData v = view(1);
    f.UpdateRegion(v);
    EXPECT_EQ(f.ViewTopLeft.X, 0);
    EXPECT_EQ(f.ViewBottomRight.X, 500);
    f.Draw(buffer, v);
    EXPECT_EQ(at(250, 150), QColor(Qt::white));
    EXPECT_EQ(at(502, 150), QColor(Qt::black)); // the shadow, 3 pixels to the right
    EXPECT_EQ(at(250, 302), QColor(Qt::black));
    EXPECT_EQ(at(520, 150), background);
    EXPECT_EQ(at(0, 0), background); // outside the rounded corner
    EXPECT_TRUE(f.Region.contains(QPoint(250, 150)));
    EXPECT_FALSE(f.Region.contains(QPoint(0, 0)));
    EXPECT_EQ(f.GetCenter(), QPoint(250, 150));
}

TEST_F(FormatPainter, BackgroundPicture) {
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString file = home.filePath("back.png");
    ASSERT_TRUE(red.save(file));
    TFormat f(0, 200, 100, 0, 0, 0, file);
    EXPECT_FALSE(f.NoPicture);
    f.UpdateRegion(view(1));
    f.Draw(buffer, view(1));
    EXPECT_EQ(at(100, 50), QColor(Qt::red));
    TFormat missing(0, 200, 100, 0, 0, 0, home.filePath("gone.png"));
    EXPECT_TRUE(missing.NoPicture);
}

TEST_F(FormatPainter, GridNeedsFivePixels) {
    designerValues().ShowGrid = true;
    designerValues().GridSpacing = 4;
    TFormat f(0, 200, 100, 0, 0, 0, QString());
    f.UpdateRegion(view(1.2));
    f.Draw(buffer, view(1.2));
    int blue = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 260; ++x)
            blue += at(x, y) == QColor(0, 0, 255);
    EXPECT_EQ(blue, 0);

    buffer.Image().fill(qRgb(50, 60, 70));
    f.UpdateRegion(view(1.25));
    f.Draw(buffer, view(1.25));
    EXPECT_EQ(at(5, 5), QColor(0, 0, 255));
    EXPECT_EQ(at(10, 25), QColor(0, 0, 255));
    EXPECT_EQ(at(7, 5), QColor(Qt::white));
}

TEST_F(FormatPainter, PrintableZoneOnlyForSheetKinds) {
    designerValues().ShowPrintZone = true;
    const auto silver = [&] {
        int n = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 500; ++x)
                n += at(x, y) == QColor(0xC0, 0xC0, 0xC0);
        return n;
    };
    for (int kind : {2, 3, 1, 4}) {
        buffer.Image().fill(qRgb(50, 60, 70));
        TFormat f(kind, 400, 250, 0, 0, 0, QString());
        f.PrinterOffsetX = 20;
        f.PrinterOffsetY = 20;
        f.PrinterWidth = 300;
        f.PrinterHeight = 200;
        f.UpdateRegion(view(1));
        f.Draw(buffer, view(1));
        if (kind == 2 || kind == 3)
            EXPECT_EQ(silver(), 0) << kind;
        else
            EXPECT_GT(silver(), 0) << kind;
    }
}

TEST_F(FormatPainter, ChangedFormat) {
    TFormat f(0, TenthMMToPixel(1000), TenthMMToPixel(500), TenthMMToPixel(40), TenthMMToPixel(40),
              0, "back.bmp");
    EXPECT_FALSE(f.IsChanged("back.bmp", 1000, 500, 40, 40));
    EXPECT_TRUE(f.IsChanged("back.bmp", 1001, 500, 40, 40));
    EXPECT_TRUE(f.IsChanged("back.bmp", 1000, 500, 40, 41));
    EXPECT_TRUE(f.IsChanged("Back.bmp", 1000, 500, 40, 40));
}

} // namespace
