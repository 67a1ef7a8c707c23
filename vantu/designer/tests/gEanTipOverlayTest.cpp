// The EAN status tip over a main window's client area, offscreen: where it stands, its blink
// and slide driven tick by tick, its check box as the "Ean Warning" setting, and a look at it.
#include "vantu/designer/gEanTipOverlay.h"

#include "common/ProgramState.h"
#include "common/zVntIniFile.h"
#include "platform/testing/TempHome.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBarCodeData.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::designer;

namespace {

class EanTipOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        programState().ApplicationIniFile = Home.filePath("Vantu.ini");
        SetEanWarning(true);
        Client.resize(800, 500);
        Client.show();
        InstallEanStandard(&Tip);
    }
    void TearDown() override { InstallEanStandard(nullptr); }

    vantu::testing::TempHome Home;
    TScopedProgramState Scoped;
    QWidget Client;
    TEanTipOverlay Tip{&Client};
};

TEST_F(EanTipOverlay, SelectingAnEanBarcodeShowsTheTipThatBlinksAndSlidesAway) {
    auto barcode = document::TBarCodeData::CreateAt(0, 0);
    barcode->SetBarcodeType(bc_EAN13);
    document::designerValues().ShowEanStandardTip(*barcode, 2);
    ASSERT_TRUE(Tip.isVisible());
    EXPECT_TRUE(Tip.Text().contains("Ean dimensions are normalized"));
    EXPECT_EQ(Tip.TipHelpTopic(), 13013);
    EXPECT_FALSE(Tip.isWindow()); // an overlay, not a window of its own
    // At the lower right corner of the client area once slid in.
    Tip.FinishSlideIn();
    EXPECT_EQ(Tip.geometry(), QRect(800 - 401, 500 - 91, 401, 91));
    if (const char* dir = std::getenv("VANTU_GRAB_DIR"))
        Client.grab().save(QString(dir) + "/eantip.png");

    for (int tick = 0; tick < 6; ++tick) {
        EXPECT_EQ(Tip.FirstPictureVisible(), tick % 2 == 0) << tick;
        Tip.Tick();
    }
    int steps = 1;
    while (Tip.Step())
        ++steps;
    EXPECT_EQ(steps, TEanTipOverlay::TipHeight);
    EXPECT_FALSE(Tip.isVisible());

    QSignalSpy help(&Tip, &TEanTipOverlay::HelpRequested);
    document::designerValues().ShowEanStandardTip(*barcode, 1);
    QTest::mouseClick(&Tip, Qt::LeftButton);
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help[0][0].toInt(), 13011);
}

TEST_F(EanTipOverlay, ClearingShowNextTimeTurnsTipsAndSnappingOff) {
    auto barcode = document::TBarCodeData::CreateAt(0, 0);
    barcode->SetBarcodeType(bc_EAN13);
    document::designerValues().ShowEanStandardTip(*barcode, 0);
    auto* box = Tip.findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_FALSE(GetEanWarning());
    while (Tip.Step() || Tip.isVisible())
        Tip.Tick();
    document::designerValues().ShowEanStandardTip(*barcode, 0);
    EXPECT_FALSE(Tip.isVisible());
    barcode->SetBarHeight(77);
    EXPECT_EQ(barcode->BarHeight, 77);
}

} // namespace
