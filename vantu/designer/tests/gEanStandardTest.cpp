// The EAN standard sizes and tips: the size tables at their limits, the rules that snap a
// barcode while "Ean Warning" is on, the tips' texts, placement and timing.
#include "vantu/designer/gEanStandard.h"

#include "common/ProgramState.h"
#include "common/testing/DataLibraryEnvironment.h"
#include "common/zConvert.h"
#include "common/zVntIniFile.h"
#include "platform/testing/TempHome.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gRectData.h"

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::designer;
using document::TBarCodeData;

namespace {

::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("vantu_eanstandard_tests"));

// Stands in for the program's tip display: texts pile up in Shown until a test clears them, while
// Topic keeps just the last value set.
class RecordingHost : public IEanTipHost {
public:
    void ShowEanStatusTip(const QString& Text) override { Shown << Text; }
    // The parameter hides the field of the same name, so the assignment needs this->.
    void SetTipHelpTopic(int32_t Topic) override { this->Topic = Topic; }
    QStringList Shown;
    int32_t Topic = 0;
};

// Runs each test with the warning on, a printer resolution of 300 by 300 and its own recording
// host. Tests that switch the warning off do so as their last step, after the checks that depend
// on it.
class EanStandard : public ::testing::Test {
protected:
    void SetUp() override {
        programState().ApplicationIniFile = Home.filePath("Vantu.ini");
        programState().PrinterResolution = QPoint(300, 300);
        SetEanWarning(true);
        ASSERT_TRUE(GetEanWarning());
        InstallEanStandard(&Host);
    }
    // Host is a member of the fixture and dies with it, so it has to be uninstalled here, before
    // the members are destroyed.
    void TearDown() override { InstallEanStandard(nullptr); }

    static std::unique_ptr<TBarCodeData> barcode(TBarcodeEnum Type) {
        auto b = TBarCodeData::CreateAt(0, 0);
        b->SetBarcodeType(Type);
        return b;
    }
    // Millimetres to screen pixels, by way of 25.4 mm to the inch: at 96 pixels per inch, 25.4 mm
    // gives 96.
    static double mmToScreen(double MM) { return MM * ScreenPixelsPerInch() / 25.4; }
    // Width is held in printer dots, so it goes to pixels first and then to millimetres, the
    // reverse of mmToScreen.
    static double screenWidthMM(const TBarCodeData& B) {
        TDoublePoint p;
        PrinterDotsToPixel(B.Width, p);
        return p.X * 25.4 / ScreenPixelsPerInch();
    }

    vantu::testing::TempHome Home;
    TScopedProgramState Scoped;
    RecordingHost Host;
};

TEST_F(EanStandard, TablesRunFromTheFirstToTheLastMagnification) {
    struct Case {
        TBarcodeEnum Type;
        TEanSize First, Last;
    };
    // The limits are 0.80 and 2.00 times the nominal size: for EAN-13, 37.29 x 0.80 = 29.83 and
    // 37.29 x 2.00 = 74.58. UPC-A shares the EAN-13 limits.
    for (const Case& c : {Case{bc_EAN13, {29.83, 20.73}, {74.58, 51.82}},
                          Case{bc_UPCA, {29.83, 20.73}, {74.58, 51.82}},
                          Case{bc_EAN8, {21.38, 17.05}, {53.46, 42.62}}}) {
        const TEanSizeTable& t = EanStandardSizes(c.Type);
        EXPECT_DOUBLE_EQ(t.front().Width, c.First.Width);
        EXPECT_DOUBLE_EQ(t.front().Height, c.First.Height);
        EXPECT_DOUBLE_EQ(t.back().Width, c.Last.Width);
        EXPECT_DOUBLE_EQ(t.back().Height, c.Last.Height);
    }
    // the nominal size at m = 1.00, row 4
    EXPECT_DOUBLE_EQ(EanStandardSizes(bc_EAN13)[4].Width, 37.29);
    EXPECT_DOUBLE_EQ(EanStandardSizes(bc_EAN13)[4].Height, 25.91);
}

TEST_F(EanStandard, RowsAreTheLargestNotAboveTheWantedSize) {
    // A height equal to a row's own takes that row, and one just short of it takes the row before:
    // 51.82 gives 24, 51.81 gives 23. Heights outside the table are held to rows 0 and 24 instead
    // of failing.
    const std::pair<double, int32_t> heights[] = {{5.0, 0},    {20.72, 0}, {20.73, 0}, {22.0, 0},
                                                  {22.02, 1},  {25.91, 4}, {26.0, 4},  {51.81, 23},
                                                  {51.82, 24}, {90.0, 24}};
    for (const auto& [mm, row] : heights)
        EXPECT_EQ(EanRowForHeight(bc_EAN13, mm), row) << mm;
    EXPECT_EQ(EanRowForWidth(bc_EAN13, 29.82), 0);
    EXPECT_EQ(EanRowForWidth(bc_EAN13, 74.58), 24);
    EXPECT_EQ(EanRowForWidth(bc_EAN8, 26.73), 4);
}

TEST_F(EanStandard, SettingASizeSnapsEanSymbolsOnly) {
    auto ean = barcode(bc_EAN13);
    // Setting the height alone also sets the width, since both come from the same row: 25.91 high
    // goes with 37.29 wide.
    ean->SetBarHeight(mmToScreen(26.0)); // between rows 4 and 5: the lower one
    EXPECT_NEAR(ean->BarHeight, mmToScreen(25.91), 1e-9);
    EXPECT_NEAR(screenWidthMM(*ean), 37.29, 1e-6);

    ean->SetBarHeight(mmToScreen(10)); // below the table: the first row
    EXPECT_NEAR(ean->BarHeight, mmToScreen(20.73), 1e-9);
    ean->SetBarHeight(mmToScreen(80)); // above: the last row
    EXPECT_NEAR(ean->BarHeight, mmToScreen(51.82), 1e-9);

    auto ean8 = barcode(bc_EAN8);
    // SetWidth takes printer dots, so the millimetres pass through pixels first. The height then
    // follows from the row chosen by width.
    ean8->SetWidth(PixelToPrinterDots(mmToScreen(30.0)).X);
    EXPECT_NEAR(screenWidthMM(*ean8), 29.4, 1e-6); // m = 1.10: 26.73 x 1.1
    EXPECT_NEAR(ean8->BarHeight, mmToScreen(23.44), 1e-9);

    // EAN-128 and UPC-E are left alone too, despite their names: the 77 pixels come back exactly
    // as set.
    for (TBarcodeEnum other : {bc_CODE128_Auto, bc_EAN128, bc_ITF14, bc_UPCE}) {
        auto b = barcode(other);
        b->SetBarHeight(77);
        EXPECT_EQ(b->BarHeight, 77) << int(other);
    }
    // The same EAN-13 symbol that snapped above now keeps an arbitrary height, so the switch is
    // consulted at each call.
    SetEanWarning(false);
    ean->SetBarHeight(77);
    EXPECT_EQ(ean->BarHeight, 77);
}

TEST_F(EanStandard, StatusTipTextsTopicsAndSymbologies) {
    // Kind, a part of the expected text, and the help topic. The topics do not follow the order of
    // the kinds: 2 goes with 13013 and 3 with 13012.
    const std::tuple<uint8_t, const char*, int32_t> kinds[] = {
        {0, "When you use a normalized barcode", 13010},
        {1, "Ean colors are normalized", 13011},
        {2, "Ean dimensions are normalized", 13013},
        {3, "Ean text is normalized", 13012}};
    // EAN-128 gets the tips although its size is never snapped, so the two rules cover different
    // sets of symbologies.
    auto ean128 = barcode(bc_EAN128);
    for (const auto& [kind, text, topic] : kinds) {
        Host.Shown.clear();
        document::designerValues().ShowEanStandardTip(*ean128, kind);
        ASSERT_EQ(Host.Shown.size(), 1);
        EXPECT_TRUE(Host.Shown[0].contains(text)) << Host.Shown[0].toStdString();
        EXPECT_EQ(Host.Topic, topic);
    }
    TEanTip tip;
    EXPECT_FALSE(EanTipOfKind(4, tip));

    // Three silent cases share one check at the end: another symbology, an object that is no
    // barcode, and the warning switched off for the very symbol that showed tips above.
    Host.Shown.clear();
    auto code39 = barcode(bc_CODE39);
    document::designerValues().ShowEanStandardTip(*code39, 0);
    document::TRectData rectangle;
    document::designerValues().ShowEanStandardTip(rectangle, 0);
    SetEanWarning(false);
    document::designerValues().ShowEanStandardTip(*ean128, 0);
    EXPECT_TRUE(Host.Shown.isEmpty());
}

TEST_F(EanStandard, TipsStandWhereTheyBelong) {
    // The tip sits flush in the bottom right corner, here at (499, 559). The sum uses left plus
    // width, because QRect::right() is one less.
    EXPECT_EQ(EanStatusTipPosition(QRect(100, 50, 800, 600), QSize(401, 91)),
              QPoint(100 + 800 - 401, 50 + 600 - 91));
    // The tip starts at the dialog's lower edge, 40 + 333 = 373. The flag moves it 51 pixels to
    // the right and leaves the height alone.
    EXPECT_EQ(EanDialogTipPosition(QRect(101, 40, 475, 333), false), QPoint(101, 373));
    EXPECT_EQ(EanDialogTipPosition(QRect(101, 40, 475, 333), true), QPoint(152, 373));
}

TEST_F(EanStandard, StatusTipBlinksSixTicksThenSlidesAway) {
    TEanTipTimeline t = TEanTipTimeline::StatusTip();
    t.Start();
    EXPECT_EQ(t.Height(), 91);
    // The first picture shows on ticks 0, 2 and 4 and is hidden on 1, 3 and 5; the sixth Tick()
    // starts the shrinking.
    for (int32_t tick = 0; tick < 6; ++tick) {
        EXPECT_EQ(t.Phase(), TEanTipTimeline::TPhase::Showing);
        EXPECT_EQ(t.FirstPictureVisible(), tick % 2 == 0);
        t.Tick();
    }
    EXPECT_EQ(t.Phase(), TEanTipTimeline::TPhase::Shrinking);
    // Counting starts at 1 because the Step() that returns false still does the last of the work:
    // 90 calls return true and the 91st ends at height 0.
    int32_t steps = 1;
    while (t.Step())
        ++steps;
    EXPECT_EQ(steps, 91);
    EXPECT_EQ(t.Height(), 0);
    EXPECT_EQ(t.Phase(), TEanTipTimeline::TPhase::Hidden);
    t.Tick(); // a late tick changes nothing
    EXPECT_EQ(t.Phase(), TEanTipTimeline::TPhase::Hidden);
}

TEST_F(EanStandard, DialogTipGrowsStaysThreeTicksAndShrinks) {
    TEanTipTimeline t = TEanTipTimeline::DialogTip();
    t.Start();
    EXPECT_EQ(t.Height(), 0);
    // Were this tick counted, the tip would already be shrinking after the two ticks that follow
    // the growth.
    t.Tick(); // not counted while growing
    int32_t steps = 1;
    while (t.Step())
        ++steps;
    EXPECT_EQ(steps, 121);
    EXPECT_EQ(t.Height(), 121);
    t.Tick();
    t.Tick();
    EXPECT_EQ(t.Phase(), TEanTipTimeline::TPhase::Showing);
    t.Tick();
    EXPECT_EQ(t.Phase(), TEanTipTimeline::TPhase::Shrinking);
    // Called in the middle of shrinking, Start() drops the old run together with its tick count.
    t.Start(); // shown again: from the start
    EXPECT_EQ(t.Phase(), TEanTipTimeline::TPhase::Growing);
    EXPECT_EQ(t.Ticks(), 0);
}

} // namespace
