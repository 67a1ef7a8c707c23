// What a model answers of its printer: device capabilities, the format check, media sizes,
// settings, and the format record a job gets from the format plug-in.
#include "EngineTest.h"

#include "common/IniFileInterface.h"
#include "drivers/engine/Drv_InGe.h"
#include "drivers/engine/testing/FakeFormat.h"
#include "drivers/engine/testing/TestInfoP.h"
#include "platform/path/Path.h"

#include <QFile>

using namespace vantu;
using namespace vantu::drvengine;
using namespace vantu::drvengine::testing;

namespace {

class DeviceAndFormat : public EngineTest {};

// Lengths in dots are the millimetres of indexes 4 and 6 times the resolution, rounded to the
// nearest dot; 110 and 111 repeat the answers of 8 and 10. An index the model does not know
// answers -1, which differs from a known one whose answer is 0.
TEST_F(DeviceAndFormat, DeviceCapabilitiesOfTheEngineDefaults) {
    auto model = jobModel();
    struct Case {
        int32_t index, answer;
    };
    // 76 mm x 300 dpi = 22800 -> 897.64; 230 mm x 300 dpi = 69000 -> 2716.53.
    const Case cases[] = {{0, 64},    {2, 0},      {4, 76},   {6, 230},  {8, 898}, {110, 898},
                          {10, 2717}, {111, 2717}, {12, 5},   {14, 1},   {16, 10}, {18, 200},
                          {20, 1},    {37, 1},     {22, 0},   {24, 2},   {26, 2},  {28, 47},
                          {30, 15},   {36, 16},    {88, 300}, {90, 300}, {112, 0}, {113, 0},
                          {32, 0},    {1, -1},     {38, -1},  {200, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.answer, model->GetDeviceCaps(c.index)) << "index " << c.index;
}

TEST_F(DeviceAndFormat, WindowsIndexesTranslateToTheModelsNumbering) {
    struct Case {
        int32_t windows, model;
    };
    // The first twelve pairs keep their number and the next eight change it. 18, 12 and 36 are
    // valid numbers of the model but give -1 here, because the argument is read as a Windows
    // index.
    const Case cases[] = {{0, 0},   {2, 2},   {4, 4},     {6, 6},     {8, 8},     {10, 10},
                          {88, 88}, {90, 90}, {110, 110}, {111, 111}, {112, 112}, {113, 113},
                          {22, 12}, {24, 14}, {26, 18},   {28, 22},   {30, 24},   {32, 26},
                          {34, 28}, {38, 20}, {18, -1},   {12, -1},   {36, -1},   {-1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.model, TDrv_InGe::TranslateDeviceCapsIndex(c.windows)) << c.windows;

    // Through the engine: 18 is no Windows index the engine knows; the model's 200 comes by 26.
    TDrv_InGe engine(std::make_unique<testfamily::TTestObjDriver>());
    // Without a model every index answers -1, so the check of 18 means something only because the
    // three after it show that a model is selected. Index 22 goes 22 -> 12 -> 5.
    engine.SelectModel("Test 300", 1);
    EXPECT_EQ(-1, engine.GetDeviceCaps(18));
    EXPECT_EQ(200, engine.GetDeviceCaps(26));
    EXPECT_EQ(898, engine.GetDeviceCaps(8));
    EXPECT_EQ(5, engine.GetDeviceCaps(22));
}

TEST_F(DeviceAndFormat, FormatCheckAnswersWiderThenLonger) {
    auto model = jobModel();
    struct Case {
        double width;
        int32_t across;
        double gap, height;
        int32_t answer;
    };
    // The limits are 76 mm by 230 mm, and a label of exactly that size passes. The width counts
    // all labels and the gaps between them: 2 x 36 + 4 = 76 fits, 2 x 36 + 5 = 77 answers 4. Too
    // high answers 3, and 3 also wins when both limits are exceeded, as with 80 x 240.
    const Case cases[] = {
        {76, 1, 0, 230, 0}, {80, 1, 0, 100, 4}, {50, 1, 0, 240, 3},     {80, 1, 0, 240, 3},
        {36, 2, 4, 100, 0}, {36, 2, 5, 100, 4}, {76.1, 1, 0, 230.1, 3},
    };
    // One model serves all cases, so each answer must follow from the format set last and not from
    // an earlier one.
    for (const Case& c : cases) {
        TDriverFormatRecord format;
        format.LabelWidth = c.width;
        format.LabelsAcross = c.across;
        format.AcrossGap = c.gap;
        format.LabelHeight = c.height;
        model->SetFormat(&format);
        EXPECT_EQ(c.answer, model->CheckFormat()) << c.width << " x " << c.height;
    }
}

TEST_F(DeviceAndFormat, SmallAnswersOfTheEngine) {
    auto model = jobModel();
    EXPECT_EQ(9999, model->GetCharCapability('*'));
    EXPECT_EQ(0, model->GetCharCapability('"'));
    EXPECT_EQ(0, model->GetCharCapability(')'));
    EXPECT_EQ(-1, model->GetCharCapability('A'));
    EXPECT_EQ(6, model->GetTextOffsetX(10, "Font A")); // 10 / 6 + 4 = 5.67
    EXPECT_EQ(4, model->GetTextOffsetX(0, "Font A"));
    // Type 7 is not native although the test family supports it: the two questions have separate
    // answers.
    for (int32_t type : {6, 7, 8, 16})
        EXPECT_FALSE(model->IsBarCodeTypeNative(type)) << type;
    EXPECT_TRUE(model->IsBarCodeTypeNative(1));
    // Both start with a value so that the clearing by command 256 can be seen.
    QByteArray text = "x";
    int32_t value = 5;
    EXPECT_EQ(0, model->GetControlCommand(256, text, value));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(0, value);
    EXPECT_EQ(-1, model->GetControlCommand(3, text, value));

    // Index 4 is still answered; 5 and -1 lie just outside the range on either side.
    TMediaInfo media;
    EXPECT_EQ(0, model->GetMediaInfo(4, media));
    EXPECT_EQ((TMediaInfo{1, 1, 1, 1, 1, 1}), media);
    EXPECT_EQ(-1, model->GetMediaInfo(5, media));
    EXPECT_EQ(-1, model->GetMediaInfo(-1, media));
    EXPECT_EQ(QString("TEST300.FON"), model->GetFontFileName());
}

TEST_F(DeviceAndFormat, SettingsComeFromThePrintersSectionOfTheModelsFile) {
    QFile ini(dataPath("Test300.Ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[PRINTER #3]\r\nTag Rotation=2\r\nPrinter Format Name=Roll 100\r\n");
    // Closing writes out what QFile still buffers; the reload below would otherwise miss it.
    ini.close();
    // The settings server keeps the files it read; this one is read afresh.
    GetIniFile(dataPath("Test300.Ini"))->Reload();

    TDrv_InGe engine(std::make_unique<testfamily::TTestObjDriver>());
    // The printer number picks the section: 3 reads "PRINTER #3". The file must be written and
    // reloaded before this call.
    engine.SelectModel("Test 300", 3);
    ASSERT_NE(nullptr, engine.Model());
    EXPECT_EQ(QString("PRINTER #3"), engine.Model()->GetIniSection());
    EXPECT_EQ(2, engine.Model()->GetTagRotation());
    EXPECT_EQ(QString("Roll 100"), engine.Model()->GetPrinterFormatName());

    // The same engine is used again, so this also shows that nothing of printer 3 stays behind:
    // the rotation returns to 0 and the name to its default text.
    engine.SelectModel("Test 300", 4); // a section the file does not have
    EXPECT_EQ(0, engine.Model()->GetTagRotation());
    EXPECT_EQ(QString("(Aucun format)"), engine.Model()->GetPrinterFormatName());
}

// The format gives tenths of a millimetre, the record millimetres. Two labels of 50 mm with a 3 mm
// gap become one of 2 x 50 + 3 = 103 mm; the count is then 1 and the gap 0, so that the width is
// not multiplied a second time.
TEST_F(DeviceAndFormat, TwoLabelsAcrossArriveAsOneWideLabel) {
    ComPtr<TFakeFormat> format(new TFakeFormat);
    format->LabAccross = 2;
    format->LabWidth = 500;
    format->HGap = 30;
    format->LabHeight = 250;
    format->VGap = 20;
    format->XOffset = 15;
    format->Name = QString(40, 'N');
    ComPtr<TTestInfoP> info(new TTestInfoP);
    // The lookup goes by the full name of 40 characters; only the name in the resulting record is
    // cut, to 35.
    info->FormatName = format->Name;

    const TDriverFormatRecord record = TDrv_InGe::FormatRecordOf(*format, info.get());
    EXPECT_DOUBLE_EQ(103.0, record.LabelWidth);
    EXPECT_EQ(1, record.LabelsAcross);
    EXPECT_EQ(0.0, record.AcrossGap);
    EXPECT_DOUBLE_EQ(25.0, record.LabelHeight);
    EXPECT_DOUBLE_EQ(2.0, record.VerticalGap);
    EXPECT_DOUBLE_EQ(2.0, record.VerticalGap2);
    EXPECT_DOUBLE_EQ(1.5, record.XOffset);
    EXPECT_EQ(35, record.FormatName.size());
    EXPECT_EQ(1, format->FreeCalls);

    // The format object keeps the first 30 characters.
    auto model = jobModel();
    model->SetFormat(&record);
    EXPECT_EQ(QString(30, 'N'), model->GetFormatName());
    EXPECT_DOUBLE_EQ(103.0, model->GetLabelWidth());

    // A format the library does not hold leaves the record zero.
    info->FormatName = "Other";
    const TDriverFormatRecord none = TDrv_InGe::FormatRecordOf(*format, info.get());
    EXPECT_EQ(0.0, none.LabelWidth);
    EXPECT_TRUE(none.FormatName.isEmpty());
}

TEST_F(DeviceAndFormat, CopyingAJobRecordReplacesThePrinterNumber) {
    auto model = jobModel();
    // A number other than 0 is set first, to show that a 0 in the record is copied like any value
    // and not taken as "not given".
    model->SetPrinterNumber(5);
    TDriverJobRecord job;
    job.PrinterNumber = 0;
    job.Quantity = 7;
    job.JobFlags = 2;
    job.JobName = QString(300, 'd'); // a path is never cut
    model->SetJob(&job);
    EXPECT_EQ(0, model->GetPrinterNumber());
    EXPECT_EQ(7, model->GetQuantity());
    EXPECT_EQ(2, model->GetJobFlags());
    EXPECT_EQ(300, model->GetJobName().size());
    model->SetJob(nullptr); // an absent record changes nothing
    EXPECT_EQ(7, model->GetQuantity());
}

} // namespace
