// The 51 models through the factory and the driver's interface, the answers of the DPL layer
// to the print engine's queries, the printer data in the settings files, and the data the
// settings dialogs take from the model rows.
#include "DplTest.h"

#include "drivers/datamax/MarkSequence.h"
#include "platform/testing/Files.h"

#include <QFile>

using namespace vantu;
using namespace vantu::datamax;
using namespace vantu::datamax::testing;

namespace {

// The models as the model tables give them: display name, settings file, dialog section,
// resolution, printable width, maximum label length without and with cutter (millimetres),
// screen font file, header variant, whether ellipses print, the forced start of print offset.
struct TExpectedModel {
    // The name is the lookup key: SelectModel, jobModel and runJob receive this text, and
    // GetDriverName must return it unchanged.
    const char* display;
    const char* file;
    const char* section;
    // Width and lengths are whole millimetres; the tests convert them to dots themselves, so a
    // changed row here changes the expected device capabilities without any other edit.
    int resolution, width, length, cutterLength;
    const char* font;
    const char* sequence;
    // False means that an ellipse field leaves no record at all in the label, not that it is
    // replaced by another shape.
    bool ellipses;
    // Zero stands for "nothing forced", and the loaded default of 220 is then expected. Any other
    // value must appear both as top of form and as form stop position.
    int forced;
};

// Calculations use the resolution column, never the dpi in the display name: "W6208 (200 dpi)" is
// expected to answer 203. The rows are written out by hand, so a change to the driver's own rows
// has to be repeated here.
const TExpectedModel Models[] = {
    {"Allegro (203 dpi)", "Alg.Ini", "DLG_Alg", 203, 104, 210, 213, "DPL203.FON", "TSequence_Alg",
     false, 0},
    {"Allegro2 (203 dpi)", "Alg2.Ini", "DLG_Alg2", 203, 104, 203, 203, "DPL203.FON",
     "TSequence_Alg2", false, 0},
    {"DMX 400 (203 dpi)", "Dmx400.Ini", "DLG_Dmx400", 203, 104, 406, 1270, "DPL203.FON", "TDPLDSeq",
     true, 0},
    {"DMX 430 (289 dpi)", "DMX430.Ini", "DLG_DMX430", 289, 101, 406, 1168, "DPL289.FON", "TDPLDSeq",
     true, 0},
    {"DMX 600 (300 dpi)", "DMX600.Ini", "DLG_DMX600", 300, 163, 406, 1626, "DPL300.FON", "TDPLDSeq",
     true, 0},
    {"DMX 800 (300 dpi)", "DMX800.Ini", "DLG_DMX800", 300, 216, 203, 1626, "DPL300.FON", "TDPLDSeq",
     true, 0},
    {"Ovation (203 dpi)", "Ova.Ini", "DLG_Ova", 203, 105, 305, 305, "DPL203.FON", "TDPLDSeq", true,
     0},
    {"Ovation (300 dpi)", "Ova300.Ini", "DLG_Ova300", 300, 105, 305, 305, "DPL203.FON", "TDPLDSeq",
     true, 0},
    {"Ovation 2 (203 dpi)", "Ova2.Ini", "DLG_Ova2", 203, 105, 305, 305, "DPL203.FON", "TDPLDSeq",
     true, 0},
    {"Prodigy (152 dpi)", "Pro152", "DLG_Pro152", 152, 119, 2539, 2539, "DPL300.FON",
     "TSequence_Pro152", false, 250},
    {"Prodigy (203 dpi)", "Pro203", "DLG_Pro203", 203, 112, 2539, 2539, "DPL300.FON",
     "TSequence_Pro203", false, 250},
    {"Prodigy MAX (203 dpi)", "ProM203.Ini", "DLG_ProM203", 203, 104, 305, 305, "DPL203.FON",
     "TDPLDSeq", true, 110},
    {"Prodigy MAX (300 dpi)", "ProM300.Ini", "DLG_ProM300", 300, 104, 533, 533, "DPL300.FON",
     "TDPLDSeq", true, 110},
    {"Prodigy Plus (152 dpi)", "ProP152.Ini", "DLG_ProP152", 152, 104, 254, 514, "DPL300.FON",
     "TSequence_ProP152", false, 110},
    {"Prodigy Plus (203 dpi)", "ProP203.Ini", "DLG_ProP203", 203, 104, 254, 514, "DPL203.FON",
     "TSequence_ProP203", false, 110},
    {"Prodigy Plus Linerless (203 dpi)", "ProPL.Ini", "DLG_ProPL", 203, 104, 254, 514, "DPL203.FON",
     "TSequence_ProPL", false, 110},
    {"Titan 6200 (203 dpi)", "Titan62.Ini", "DLG_Titan62", 203, 168, 254, 2515, "DPL203.FON",
     "TSequence_Titan62T", true, 0},
    {"WinOvation (203 dpi)", "WinOva.Ini", "DLG_WinOva", 203, 105, 610, 610, "DPL203.FON",
     "TDPLDSeq", true, 0},
    {"E4203 (203 dpi)", "E4203.Ini", "DLG_E4203", 203, 104, 508, 508, "DPL203.FON", "TDPLDSeq",
     true, 0},
    {"E4204 (203 dpi)", "E4204.Ini", "DLG_E4204", 203, 104, 508, 508, "DPL203.FON", "TDPLDSeq",
     true, 0},
    {"E4304 (300 dpi)", "E4304.Ini", "DLG_E4304", 300, 105, 508, 508, "DPL203.FON", "TDPLDSeq",
     true, 0},
    {"ET4204 (203 dpi)", "ET4204.Ini", "DLG_ET4204", 300, 104, 508, 508, "DPL203.FON", "TDPLDSeq",
     true, 0},
    {"ET4304 (300 dpi)", "ET4304.Ini", "DLG_ET4304", 300, 105, 508, 508, "DPL203.FON", "TDPLDSeq",
     true, 0},
    {"I4206 (203 dpi)", "I4206.Ini", "DLG_I4206", 203, 104, 2540, 2540, "DPL203.FON", "TDPLDSeq",
     true, 0},
    {"I4208 (203 dpi)", "I4208.Ini", "DLG_I4208", 203, 104, 2540, 2540, "DPL203.FON", "TDPLDSeq",
     true, 0},
    {"I4212 (203 dpi)", "I4212.Ini", "DLG_I4212", 203, 104, 2540, 2540, "DPL203.FON", "TDPLDSeq",
     true, 0},
    {"I4308 (300 dpi)", "I4308.Ini", "DLG_I4308", 300, 106, 2540, 2540, "DPL203.FON", "TDPLDSeq",
     true, 0},
    {"I4406 (406 dpi)", "I4406.Ini", "DLG_I4406", 406, 104, 2540, 2540, "DPL203.FON", "TDPLDSeq",
     true, 0},
    {"I4604 (600 dpi)", "I4604.Ini", "DLG_I4604", 600, 106, 2540, 2540, "DPL203.FON", "TDPLDSeq",
     true, 0},
    {"M4206 (203 dpi)", "M4206.Ini", "DLG_M4206", 203, 104, 508, 508, "DPL203.FON", "TDPLDSeq",
     true, 0},
    {"PE42 (203 dpi)", "PE42.Ini", "DLG_PE42", 203, 104, 406, 1626, "DPL300.FON", "TDPLDSeq", true,
     0},
    {"PE43 (300 dpi)", "PE43.Ini", "DLG_PE43", 300, 104, 406, 1626, "DPL300.FON", "TDPLDSeq", true,
     0},
    {"ST3210 (203 dpi)", "ST3210.Ini", "DLG_ST3210", 203, 80, 482, 1270, "DPL203.FON", "TDPLDSeq",
     true, 0},
    {"ST3306 (300 dpi)", "ST3306.Ini", "DLG_ST3306", 300, 80, 482, 1270, "DPL203.FON", "TDPLDSeq",
     true, 0},
    {"W6208 (200 dpi)", "W6208.Ini", "DLG_W6208", 203, 168, 2515, 2515, "DPL300.FON", "TDPLDSeq",
     true, 0},
    {"W6308 (300 dpi)", "W6308.Ini", "DLG_W6308", 300, 162, 2515, 2515, "DPL300.FON", "TDPLDSeq",
     true, 0},
    {"W8306 (300 dpi)", "W8306.Ini", "DLG_W8306", 300, 216, 2515, 2515, "DPL300.FON", "TDPLDSeq",
     true, 0},
    {"XL (203 dpi)", "XL.Ini", "DLG_XL", 203, 104, 482, 1270, "DPL203.FON", "TDPLDSeq", true, 0},
    {"D425 (203 dpi)", "D425.Ini", "DLG_D425", 203, 105, 305, 305, "DPL203.FON", "TDPLDSeq", true,
     0},
    {"D450 (203 dpi)", "D450.Ini", "DLG_D450", 203, 104, 210, 213, "DPL203.FON", "TSequence_Alg",
     false, 0},
    {"D455 (203 dpi)", "D455.Ini", "DLG_D455", 203, 104, 203, 203, "DPL203.FON", "TSequence_Alg2",
     false, 0},
    {"D460 (152 dpi)", "D460.Ini", "DLG_D460", 203, 112, 2539, 2539, "DPL300.FON",
     "TSequence_Pro203", false, 250},
    {"D465 (203 dpi)", "D465.Ini", "DLG_D465", 203, 104, 406, 1270, "DPL203.FON", "TDPLDSeq", true,
     0},
    {"D470 (152 dpi)", "D470152.Ini", "DLG_D470152", 152, 104, 254, 514, "DPL300.FON",
     "TSequence_ProP152", false, 110},
    {"D470 (203 dpi)", "D470203.Ini", "DLG_D470203", 203, 104, 254, 514, "DPL203.FON",
     "TSequence_ProP203", false, 110},
    {"D475 (289 dpi)", "D475.Ini", "DLG_D475", 289, 101, 406, 1168, "DPL289.FON", "TDPLDSeq", true,
     0},
    {"D480 (203 dpi)", "D480203.Ini", "DLG_D480203", 203, 104, 305, 305, "DPL203.FON", "TDPLDSeq",
     true, 110},
    {"D480 (300 dpi)", "D480300.Ini", "DLG_D480300", 300, 104, 533, 533, "DPL300.FON", "TDPLDSeq",
     true, 110},
    {"D660 (203 dpi)", "D660.Ini", "DLG_D660", 203, 168, 254, 2515, "DPL203.FON",
     "TSequence_Titan62T", true, 0},
    {"D680 (300 dpi)", "D680.Ini", "DLG_D680", 300, 163, 406, 1626, "DPL300.FON", "TDPLDSeq", true,
     0},
    {"D850 (300 dpi)", "D850.Ini", "DLG_D850", 300, 216, 203, 1626, "DPL300.FON", "TDPLDSeq", true,
     0},
};

int roundedHalfEven(double Value) {
    const double floor = std::floor(Value);
    // Because floor goes downwards, the rest lies from 0 up to but not including 1 even for a
    // negative value: -2.5 has floor -3 and rest 0.5.
    const double rest = Value - floor;
    // The parity test compares with zero, not with one, because fmod keeps the sign of its first
    // argument: for floor -3 it gives -1, which still counts as odd, and -2.5 becomes -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2) != 0))
        return static_cast<int>(floor) + 1;
    return static_cast<int>(floor);
}

// Adds nothing to DplTest; the separate class only gives these tests a suite name of their own.
class DplModels : public DplTest {};

// Checks each row twice: first through the driver, as the print engine asks, then on a model
// object from jobModel for answers read directly from the model. The cutter setting written in
// between is still in the file when that second model is made.
TEST_F(DplModels, TheFiftyOneModelsByTheirDisplayNames) {
    ASSERT_EQ(51u, std::size(Models));
    // The loop walks the table of this test, so a model present only in the driver would go
    // unnoticed there. Comparing both sizes first makes an added model fail until it gets a row
    // here.
    ASSERT_EQ(51u, dplModels().size());
    for (const TExpectedModel& m : Models) {
        SCOPED_TRACE(m.display);
        auto driver = newDriver();
        driver->SelectModel(m.display, 1);
        // Queries 88 and 90 both answer the resolution, so dots are square on these models.
        EXPECT_EQ(m.resolution, driver->GetDeviceCaps(88));
        EXPECT_EQ(m.resolution, driver->GetDeviceCaps(90));
        // 0.03937 is the number of inches in a millimetre. For 104 mm at 203 dpi the product is
        // 831.18, so 831 dots are expected.
        EXPECT_EQ(roundedHalfEven(m.width * m.resolution * 0.03937), driver->GetDeviceCaps(8));
        EXPECT_EQ(roundedHalfEven(m.length * m.resolution * 0.03937), driver->GetDeviceCaps(10));
        // Dividing by 254 instead of 25.4 gives the length in units of ten dots. The Allegro's 210
        // mm at 203 dpi are 1678 dots for query 10 and 168 for query 6.
        EXPECT_EQ(roundedHalfEven(m.length * m.resolution / 254.0), driver->GetDeviceCaps(6));
        QString font;
        EXPECT_EQ(0, driver->GetFontFileName(font));
        EXPECT_EQ(QString(m.font), font);
        EXPECT_EQ(9999, driver->GetMaxQuantity());

        // With the cutter the vertical limit is the cutter's.
        setSetting(m.file, "Cutter", "1");
        // The setting was written after the first selection, so the model is selected again to
        // take it in. For the DMX 400 the answer goes from 324 to 1015; models with equal lengths
        // in both columns, such as Allegro2, keep their value.
        driver->SelectModel(m.display, 1);
        EXPECT_EQ(roundedHalfEven(m.cutterLength * m.resolution / 254.0), driver->GetDeviceCaps(6));

        auto model = jobModel(m.display);
        ASSERT_TRUE(model);
        EXPECT_EQ(settingsFile(m.file), model->GetSettingsFile());
        EXPECT_EQ(QString(m.section), model->GetDialogSection());
        EXPECT_EQ(QString(m.section), model->GetDialogSectionKey());
        EXPECT_EQ(QString(m.display), model->GetDriverName());
        // Both sides become QString so that the texts are compared and not the addresses of two
        // character arrays.
        EXPECT_EQ(QString(m.sequence), QString(model->Row().SequenceClass));
        EXPECT_EQ(QString("1.8"), model->GetDriverVersion());
        if (m.forced != 0) {
            EXPECT_EQ(m.forced, model->PrinterData().TopOfForm);
            EXPECT_EQ(m.forced, model->PrinterData().FormStopPosition);
        } else {
            EXPECT_EQ(220, model->PrinterData().TopOfForm);
        }
        // The ellipse is given by two opposite corners, (100, 50) and (200, 90). It is the only
        // field added to this fresh model, so whether the 'R' sequence is empty depends on this
        // one call.
        drvengine::TDriverFieldRecord ellipse = fieldRecord(5, 100, 50);
        ellipse.Box.CornerX = 200;
        ellipse.Box.CornerY = 90;
        model->AddField(ellipse);
        EXPECT_EQ(m.ellipses, !sequence('R').isEmpty());
    }
}

// Runs a whole two-label job per model and reads the resulting commands back, so that selection,
// field output and label end are tested together.
TEST_F(DplModels, AllModelsPrintThroughThePlugIn) {
    for (const TExpectedModel& m : Models) {
        const TDplJob job = runJob(m.display, drvengine::testing::counterLabels(2));
        // One answer is expected for each label, and 0 means the label was accepted.
        EXPECT_EQ((QList<int32_t>{0, 0}), job.Answers.EndLabelAnswers) << m.display;
        ASSERT_EQ(2u, job.Stream.Labels.size()) << m.display;
        EXPECT_EQ(2u, job.Stream.Labels[1].Records.size()) << m.display;
        // The second label must carry the counter's second value. A driver that repeated the first
        // label's data would still produce the right number of labels and records, but not this
        // text.
        EXPECT_EQ(QByteArray("0002"), job.Stream.Labels[1].Records[1].Decoded) << m.display;
    }
}

// A failed selection reports a message and leaves the driver usable: later queries return fixed
// fallback answers.
TEST_F(DplModels, AnUnknownNameLeavesNoModel) {
    auto driver = newDriver();
    // Names compare exactly.
    driver->SelectModel("allegro (203 dpi)", 1);
    EXPECT_EQ(QStringList{"Type error opening the Dll."}, m_messages.texts());
    EXPECT_EQ(9999, driver->GetMaxQuantity());
    // The fallback differs from a selected model's answer; the DMX 400 gives 100 for the same
    // query.
    EXPECT_EQ(8, driver->GetMaxValue44());
    EXPECT_EQ(-1, driver->GetDeviceCaps(8));
    // The trailing space is enough to miss, since names are not trimmed before the comparison. A
    // miss is returned as a null pointer.
    EXPECT_EQ(nullptr, findDplModel("DMX 400 (203 dpi) "));
}

// The first half asks through the driver, the second asks the model directly. Expected values
// belong to the DMX 400 at 203 dpi.
TEST_F(DplModels, QueriesOfTheDplLayer) {
    auto driver = newDriver();
    driver->SelectModel("DMX 400 (203 dpi)", 1);
    QStringList fonts;
    driver->GetPrinterFonts(fonts);
    EXPECT_EQ((QStringList{"Dpl 0", "Dpl 1", "Dpl 2", "Dpl 3", "Dpl 4", "Dpl 5", "Dpl 6",
                           "DPL OCRA I", "DPL OCRA III"}),
              fonts);
    QStringList sizes;
    driver->GetFontSizes("Dpl 0", sizes);
    // The sizes rise in steps of 2.5 with the fraction cut off: 2.5 is listed as 2, 7.5 as 7 and
    // 12.5 as 12.
    EXPECT_EQ((QStringList{"2", "5", "7", "10", "12", "15", "17", "20", "22", "25"}), sizes);
    QStringList styles;
    driver->GetFontStyles("Dpl 0", styles);
    EXPECT_EQ(QStringList{"0Normal"}, styles);
    double width = 0, scale = 0;
    int32_t size = 18, resolution = 0, weight = 0;
    // The lower-case name must find "Dpl 2": font names ignore case, unlike model names.
    driver->GetFontMetrics("dpl 2", width, size, resolution, scale, weight);
    EXPECT_DOUBLE_EQ(13.0 * 3 / 203, width); // (10 + 3) x multiplier 3, in inches
    EXPECT_DOUBLE_EQ(1.8, scale);
    EXPECT_EQ(400, weight);
    uint8_t code = 0;
    driver->GetFontCharCode("Dpl 6", code);
    EXPECT_EQ(34, code);
    driver->GetFontCharCode("Other", code);
    EXPECT_EQ(34, code);                                // unchanged
    EXPECT_EQ(12, driver->GetTextOffsetY(18, "Dpl 2")); // multiplier 3 x offset 4
    EXPECT_EQ(-2, driver->GetTextOffsetY(10, "Dpl 1")); // multiplier 2 x offset -1
    EXPECT_EQ(2, driver->GetTextOffsetY(72, "Dpl 0"));  // 29 is out of range: 1 x offset 2
    EXPECT_EQ(7, driver->GetTextOffsetX(18, "Dpl 2"));  // the engine's 18 / 6 + 4
    EXPECT_EQ(2, driver->GetModelOption(0, 0));
    EXPECT_EQ(0, driver->GetModelValue(0, 0, 0));
    EXPECT_EQ(-1, driver->GetModelValue2(0, 0));
    EXPECT_EQ(100, driver->GetMaxValue44());
    EXPECT_EQ(2, driver->GetMaxValue45());
    // Unsupported numbers are checked as well as supported ones, so a newly supported type below
    // 30 must be added to the list for this test to pass.
    for (int32_t type = 0; type < 30; ++type) {
        const bool supported = QList<int32_t>{1, 2, 3, 6, 7, 8, 13, 17, 18, 19, 20}.contains(type);
        EXPECT_EQ(supported, driver->IsBarCodeTypeSupported(type)) << type;
    }
    EXPECT_EQ(0, driver->CharCapability('"', 1));
    EXPECT_EQ(0, driver->CharCapability(')', 1));
    EXPECT_EQ(9999, driver->CharCapability('*', 1));
    // The three settings are written first and take part in the answers after the next selection,
    // where '"' and ')' change from 0 to 1.
    setSetting("Dmx400.Ini", "Status Response", "1");
    setSetting("Dmx400.Ini", "Cutter", "1");
    setSetting("Dmx400.Ini", "Work Mode", "3");
    driver->SelectModel("DMX 400 (203 dpi)", 1);
    EXPECT_EQ(1, driver->CharCapability('"', 1));
    EXPECT_EQ(1, driver->CharCapability(')', 1));

    auto model = jobModel("DMX 400 (203 dpi)");
    EXPECT_EQ(0, model->GetDeviceCaps(36));
    QByteArray text;
    int32_t length = 0;
    // Each literal is split after \x01 because a hexadecimal escape takes in all hex digits that
    // follow. Written in one piece, "\x01B" would be the single character 0x1B, and the letters A
    // and C would be swallowed in the same way.
    const std::pair<int32_t, QByteArray> commands[] = {{1, "\x01"
                                                           "B\r\n"},
                                                       {2, "\x01"
                                                           "B\r\n"},
                                                       {4, "\x01"
                                                           "C\r\n"},
                                                       {256, "\x01"
                                                             "A\r\n"}};
    for (const auto& [kind, expected] : commands) {
        EXPECT_EQ(0, model->GetControlCommand(kind, text, length));
        EXPECT_EQ(expected, text);
        // Four bytes: the control character, one letter, carriage return and line feed.
        EXPECT_EQ(4, length);
    }
    // Kinds are looked up as whole numbers. 3 is not taken as 1 and 2 together, although both of
    // those are known.
    EXPECT_EQ(-1, model->GetControlCommand(3, text, length));
    // A size beyond the multiplier range falls back to 1 instead of failing.
    EXPECT_EQ(1, model->GetFontMultiplier(7, 72));
    EXPECT_EQ(3, model->GetFontMultiplier(18, 18));
    // Starts zeroed and has room for six numbers. The first ratio has only four, and its last two
    // places must read 0; the second fills all six.
    std::array<int32_t, 6> ratio{};
    EXPECT_EQ(0, model->GetBarcodeRatio(9, 1, ratio)); // Interleaved 2 of 5, (2,2;5,5)
    EXPECT_EQ((std::array<int32_t, 6>{2, 2, 5, 5, 0, 0}), ratio);
    EXPECT_EQ(0, model->GetBarcodeRatio(10, 0, ratio)); // Code 39, (1,1;3,3;1,1)
    EXPECT_EQ((std::array<int32_t, 6>{1, 1, 3, 3, 1, 1}), ratio);
}

TEST_F(DplModels, FieldNumbersByNameOrPosition) {
    auto model = jobModel("DMX 400 (203 dpi)");
    const auto find = [&](QByteArray Key, uint16_t ObjectCode, QPoint Origin) {
        return model->FindFieldId(Key, ObjectCode, Origin);
    };
    // Nothing is registered yet, so an empty name with a position finds no field, whichever of the
    // two object codes is passed.
    EXPECT_EQ(-1, find("", 2, QPoint(10, 21)));
    EXPECT_EQ(-1, find("", 6, QPoint(10, 21)));
    model->RegisterFieldId("Price", 3);
    // Differs from the previous name only in case. The later lookup of "price" must return 3, so
    // the first registration wins.
    model->RegisterFieldId("PRICE", 7);
    model->RegisterFieldId("", 9);
    EXPECT_EQ(3, find("price", 1, QPoint()));
    // A registered name that is only the beginning of the searched one does not match.
    EXPECT_EQ(-1, find("Prices", 1, QPoint()));
}

TEST_F(DplModels, FormatCheck) {
    auto model = jobModel("DMX 400 (203 dpi)");
    struct Case {
        double width;
        int32_t across;
        double gap;
        double height;
        uint16_t media;
        int32_t sensor;
        // 0 means the format fits, 1 that media and sensor disagree, 3 that the label is too long
        // and 4 that the labels across are too wide.
        int32_t answer;
    };
    const Case cases[] = {
        {100, 1, 0, 50, 0, 2, 0},  {50, 2, 5, 50, 0, 0, 4}, // 105 mm on a 104 mm head
        {100, 1, 0, 500, 0, 0, 3},                          // longer than 406 mm
        {100, 1, 0, 50, 1, 2, 1},                           // gap media, black mark sensor
        {100, 1, 0, 50, 2, 1, 1},                           // black mark media, gap sensor
        {100, 1, 0, 50, 2, 2, 0},
    };
    // One model serves all cases, so format and sensor are both set anew in each round before the
    // check.
    for (const Case& c : cases) {
        drvengine::TDriverFormatRecord format;
        format.LabelWidth = c.width;
        format.LabelsAcross = c.across;
        format.AcrossGap = c.gap;
        format.LabelHeight = c.height;
        format.MediaKind = c.media;
        // The model gets the address of a local record. The check has to run inside the same
        // round, while that record still exists.
        model->SetFormat(&format);
        model->PrinterData().Sensor = c.sensor;
        EXPECT_EQ(c.answer, model->CheckFormat()) << c.width << " " << c.media;
        // The sensor stays as the settings have it.
        EXPECT_EQ(c.sensor, model->PrinterData().Sensor);
    }
}

// No settings are written before the first model is made, so its values are the built-in defaults.
// They are then saved and the file's text is searched for them.
TEST_F(DplModels, PrinterDataLoadsItsDefaultsAndSavesEveryKey) {
    auto model = jobModel("D425 (203 dpi)");
    const TMarkData& data = model->PrinterData();
    EXPECT_EQ('C', data.IssueMode);
    EXPECT_EQ(1, data.Ribbon);
    EXPECT_EQ('C', data.PrintSpeed);
    EXPECT_EQ(QString("s"), data.DoubleBuffer);
    EXPECT_TRUE(data.FeedLabel);
    EXPECT_TRUE(data.ZeroCheck);
    EXPECT_EQ(2, data.GraphicFormat);
    EXPECT_EQ('A', data.MemoryModule);
    EXPECT_EQ(4, data.CharacterSet);
    EXPECT_EQ('\x01', data.SohChar);
    EXPECT_EQ('\x02', data.StxChar);
    model->SaveSettings();
    // "D425 (203 dpi)" keeps its own file; the keys stand as the settings dialog reads them.
    const QByteArray file = vantu::testing::fileBytes(settingsFile("D425.Ini"));
    // Some letters are saved as character codes: print speed 'C' as 67 and memory module 'A' as
    // 65, while the issue mode stays the letter C. The odd spellings of the keys are part of the
    // file format; correcting one would stop it matching files already saved.
    for (const char* line : {"[PRINTER #1]", "Tag Rotation=0", "Printer Format Name=(Aucun format)",
                             "Issue Mode=C", "Ajust X Avance=0", "Speed=67", "BackUp Speed=67",
                             "graphic Memory=105", "Retrait=", "Black Mark Perforation Distance=0",
                             "Set Printer Clock=", "Cut Adjust position=100", "Double Buffer=s",
                             "dwSize=1", "Used GraphForm=2", "Memory Module=65", "Top of Form=220",
                             "Form Stop Position=200", "Caracter Set=4"})
        EXPECT_TRUE(file.contains(QByteArray(line))) << line;
    // The model shares its parent's dialog data but must not write into the parent's settings
    // file.
    EXPECT_FALSE(QFile::exists(settingsFile("Ova.Ini")));

    // A forced value is what the next save writes.
    setSetting("ProM203.Ini", "Top of Form", "300");
    auto prodigy = jobModel("Prodigy MAX (203 dpi)");
    // The forced value wins over the 300 in the file already on loading, before anything is saved.
    EXPECT_EQ(110, prodigy->PrinterData().TopOfForm);
    prodigy->SaveSettings();
    EXPECT_EQ(QString("110"), setting("ProM203.Ini", "Top of Form"));
    EXPECT_EQ(QString("110"), setting("ProM203.Ini", "Form Stop Position"));
}

TEST_F(DplModels, SpeedChoicesBecomeDplSpeedLetters) {
    struct Case {
        const char* model;
        // Positions in the four speed lists, in the order print, feed, backup, page feed; the
        // letters below use the same order.
        std::array<int32_t, 4> choices;
        std::array<char, 4> letters;
    };
    // Each list has its own first letter, and a choice counts on from it. On the I4212, choice 20
    // counts from 'C' to 'W' and choice 6 to 'I'. Choice 0 gives 'A' on the E4203, but 'F' for the
    // feed speed of the ST3210.
    const Case cases[] = {
        {"E4203 (203 dpi)", {0, 0, 0, 0}, {'A', 'A', 'A', 'A'}},
        {"ST3210 (203 dpi)", {0, 0, 0, 0}, {'C', 'F', 'C', 'C'}},
        {"Prodigy (152 dpi)", {0, 0, 0, 6}, {'A', 'A', 'E', 'I'}},
        {"DMX 400 (203 dpi)", {2, 1, 0, 0}, {'E', 'D', 'C', 'C'}},
        {"I4212 (203 dpi)", {20, 20, 6, 20}, {'W', 'W', 'I', 'W'}},
        {"D425 (203 dpi)", {2, 2, 2, 0}, {'C', 'C', 'C', 'C'}},
    };
    for (const Case& c : cases) {
        auto model = jobModel(c.model);
        // Changes the printer data in memory, where the letters are read back at once; no save is
        // needed for them to count.
        model->ApplySpeedChoices(c.choices);
        const TMarkData& data = model->PrinterData();
        EXPECT_EQ(c.letters,
                  (std::array<char, 4>{char(data.PrintSpeed), char(data.FeedSpeed),
                                       char(data.BackupSpeed), char(data.PageFeedSpeed)}))
            << c.model;
    }
}

TEST_F(DplModels, TheSettingsDialogDataOfTheRows) {
    const TDplDialogRow& i4212 = findDplModel("I4212 (203 dpi)")->Dialog;
    const QStringList pageFeed = i4212.PageFeed.Entries();
    // Steps of 0.5 from 2.0 to 12.0 make 21 entries. The size is asserted because the first and
    // last entries are read next.
    ASSERT_EQ(21, pageFeed.size());
    // Entries are compared with their spacing: two spaces follow 51, but one follows 305.
    EXPECT_EQ(QString("2.0  (ips) / 51  (mms)"), pageFeed.front());
    EXPECT_EQ(QString("12.0  (ips) / 305 (mms)"), pageFeed.back());
    EXPECT_EQ(TCaptionForm::B, i4212.Caption);
    EXPECT_EQ(QString("Exception in DMX400"), QString(i4212.FailureMessage));

    const TDplDialogRow& prodigy = findDplModel("Prodigy (152 dpi)")->Dialog;
    EXPECT_EQ(TDialogVariant::Prodigy, prodigy.Variant);
    // A list may hold a single speed. Choice 0 then gives 'E', two half-inch steps above the 'C'
    // that stands for 2.0.
    EXPECT_EQ(QStringList{"3.0  (ips) / 76  (mms)"}, prodigy.Backup.Entries());
    EXPECT_EQ(QString("2.5  (ips) / 53  (mms)"), prodigy.Print.Entries().at(3));
    // The preset page-feed list of the form: 2.0 to 5.0.
    EXPECT_EQ(7, prodigy.PageFeed.Count());
    EXPECT_EQ('C', prodigy.PageFeed.Letter(0));

    EXPECT_EQ(QString("10.0 (ips) / 254 (mms)"),
              findDplModel("W6208 (200 dpi)")->Dialog.Feed.Entries().back());
    // This row has no space before the slash, while the W6208 row above has one. The texts belong
    // to the rows, so a common format for all of them would break one of these checks.
    EXPECT_EQ(QString("10.0 (ips)/ 254 (mms)"),
              findDplModel("D680 (300 dpi)")->Dialog.Feed.Entries().back());
    EXPECT_TRUE(findDplModel("E4203 (203 dpi)")->Dialog.Voltage30);
    EXPECT_EQ(TDialogVariant::Allegro, findDplModel("D470 (152 dpi)")->Dialog.Variant);
    EXPECT_EQ(TCaptionForm::B, findDplModel("Allegro (203 dpi)")->Dialog.Caption);
    // A renaming model shows its parent's dialog and failure message.
    EXPECT_EQ(QString("Exception in Ova"),
              QString(findDplModel("D425 (203 dpi)")->Dialog.FailureMessage));
    EXPECT_EQ(findDplModel("Ovation (203 dpi)")->Dialog.Print.Entries(),
              findDplModel("D425 (203 dpi)")->Dialog.Print.Entries());
}

// With nobody to answer, the dialog call must return by itself and leave only an entry in the
// error log.
TEST_F(DplModels, UnattendedTheSettingsDialogIsNotShownAndChangesNothing) {
    auto driver = newDriver();
    driver->SelectModel("DMX 400 (203 dpi)", 1);
    driver->ShowSettingsDialog();
    // Selecting the model writes no settings file either, so a file found here would mean that the
    // dialog call had saved something.
    EXPECT_FALSE(QFile::exists(settingsFile("Dmx400.Ini")));
    EXPECT_FALSE(QFile::exists(m_home.filePath("InitDlg.ini")));
    const QByteArray log = vantu::testing::fileBytes(m_home.filePath("Error.Log"));
    // The log must name the model's class as well as the reason, and the whole log is printed if
    // either is absent.
    EXPECT_TRUE(log.contains("ClassName=TP_DMX400")) << log.toStdString();
    EXPECT_TRUE(log.contains("No one can answer a printer settings dialog here")) << log.toStdString();
}

} // namespace
