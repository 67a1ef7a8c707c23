// The ZPL language layer: fonts and their metrics, the answers to the print engine's queries,
// field keys, the status answer, the format check and the field kinds.
#include "ZebraTest.h"

#include "drivers/engine/Drv_InGe.h"

#include <QFileInfo>

using namespace vantu;
using namespace vantu::zebra;
using namespace vantu::zebra::testing;

namespace {

class Language : public ZebraTest {};

// The multiplier is dots per inch times point size, divided by the font's height in dots and by
// 72, then rounded. Results from 1 to 10 stand; one that rounds to 0 or goes beyond 10 falls back
// to 1, so asking for 36 points gives a smaller print than asking for 30.
TEST_F(Language, FontSizesMultipliersAndMetrics) {
    const auto model = jobModel(Z4000);             // 203 dots per inch
    EXPECT_EQ(2, model->GetFontMultiplier(22, 12)); // 203 x 12 / 22 / 72 = 1.54
    EXPECT_EQ(9, model->GetFontMultiplier(9, 30));  // 9.4
    EXPECT_EQ(1, model->GetFontMultiplier(9, 36));  // 11.3: beyond 10
    EXPECT_EQ(1, model->GetFontMultiplier(22, 1));  // 0.13: none
    QStringList sizes;
    model->ListFontSizes("Zebra Font A", sizes);
    // Ten sizes in steps of about 3.9 points, each rounded to a whole number: 5 x 3.9 = 19.5 gives
    // 20 and 6 x 3.9 = 23.4 gives 23. That is why the step between entries is 3 once and 4
    // elsewhere.
    EXPECT_EQ(QStringList({"4", "8", "12", "16", "20", "23", "27", "31", "35", "39"}), sizes);

    QStringList fonts;
    model->ListPrinterFonts(fonts);
    EXPECT_EQ(QStringList({"Zebra Font A", "Zebra Font B", "Zebra Font C", "Zebra Font D",
                           "Zebra OCR-B", "Zebra Font F", "Zebra Font G", "Zebra OCR-A"}),
              fonts);
    // Both calls below get this same list, which must still end with one Normal and one Bold, so a
    // second call may not leave the styles in it twice.
    QStringList styles;
    model->ListFontStyles("zebra font a", styles);
    model->ListFontStyles("Zebra Font G", styles);
    EXPECT_EQ(QStringList({"0Normal", "1Bold"}), styles);

    double width = 0, scale = 0;
    // Only size carries a value in, the 16 points of the sum below. Width, scale and weight start
    // at 0, so a call that leaves one of them unwritten fails its check.
    int32_t size = 16, resolution = 0, weight = 0;
    model->GetFontMetrics("Zebra Font D", width, size, resolution, scale, weight);
    // Multiplier round(203 x 16 / 22 / 72) = 2; (10 + 2) x 2 dots.
    EXPECT_DOUBLE_EQ(24.0 / 203, width);
    EXPECT_DOUBLE_EQ(2.2, scale);
    EXPECT_EQ(700, weight);
    EXPECT_DOUBLE_EQ(39.0, model->GetCharWidth("Zebra OCR-B", 2)); // (15 + 4.5) x 2

    // The code is changed in place. It starts as 'x' both times, so '!' proves that Font F
    // replaced it, and the 'x' after Arial, which is not in the printer's font list, proves that
    // such a font leaves it alone.
    uint8_t code = 'x';
    model->GetFontCharCode("Zebra Font F", code);
    EXPECT_EQ('!', code);
    code = 'x';
    model->GetFontCharCode("Arial", code);
    EXPECT_EQ('x', code);
    EXPECT_EQ(5, model->GetTextOffsetY(12, "Zebra Font G")); // gap 3 + 12 / 6
    EXPECT_EQ(2, model->GetTextOffsetX(40, "Zebra Font A"));
}

// FindFieldId does two jobs: it completes the key in place and then looks it up, answering -1 when
// nothing is registered under it. An empty key gets a prefix chosen by the kind, 1 or 2, while
// kind 3 leaves it empty. A key that already holds a name gets only the position, with no colon
// between the two.
TEST_F(Language, FieldKeysAreNamePositionAndKind) {
    const auto model = jobModel(Z4000);
    QByteArray key;
    EXPECT_EQ(-1, model->FindFieldId(key, 1, QPoint(10, 21)));
    EXPECT_EQ(QByteArray("Text:10:21"), key);
    // The key has to be emptied before each call, since the last call filled it and any text left
    // in it would be taken as the field's name.
    key = "";
    EXPECT_EQ(-1, model->FindFieldId(key, 2, QPoint(10, 21)));
    EXPECT_EQ(QByteArray("Barcod:10:21"), key);
    key = "";
    EXPECT_EQ(-1, model->FindFieldId(key, 3, QPoint(10, 21)));
    EXPECT_TRUE(key.isEmpty());
    key = "Price";
    EXPECT_EQ(-1, model->FindFieldId(key, 1, QPoint(10, 21)));
    EXPECT_EQ(QByteArray("Price10:21"), key);
    // The first registration wins: the same key in capitals with id 9 changes nothing, and the
    // lookup below still finds 4.
    model->RegisterFieldId(key, 4);
    model->RegisterFieldId("PRICE10:21", 9); // already there, whatever the case
    // A fresh key with the bare name, because the other one already has its position. It becomes
    // pRICE10:21 and must match whatever the case.
    QByteArray again = "pRICE";
    EXPECT_EQ(4, model->FindFieldId(again, 1, QPoint(10, 21)));
}

TEST_F(Language, QueriesOfThePrintEngine) {
    auto driver = newDriver();
    driver->SelectModel(Z4000, 1);
    EXPECT_EQ(2, driver->GetDriverKind());
    EXPECT_EQ(203, driver->GetDeviceCaps(88));
    EXPECT_EQ(104, driver->GetDeviceCaps(4));
    EXPECT_EQ(940, driver->GetDeviceCaps(6));
    EXPECT_EQ(831, driver->GetDeviceCaps(8)); // 104 x 203 x 0.03937
    EXPECT_EQ(9, driver->GetDeviceCaps(22));  // the media entries
    EXPECT_EQ(99999999, driver->GetMaxQuantity());
    EXPECT_EQ(70, driver->GetMaxValue44());
    EXPECT_EQ(1, driver->GetMaxValue45());
    EXPECT_EQ(1, driver->GetModelOption(0, 0));
    // Supported and native are separate answers. Kinds 3, 6, 7 and 8 are supported here and yet
    // not native in the last loop, kind 2 is both, and kind 16 is neither.
    for (int32_t kind : {1, 2, 3, 6, 7, 8, 13, 17, 18, 19, 20})
        EXPECT_TRUE(driver->IsBarCodeTypeSupported(kind)) << kind;
    for (int32_t kind : {4, 5, 9, 10, 11, 12, 14, 15, 16, 21, 25, 30})
        EXPECT_FALSE(driver->IsBarCodeTypeSupported(kind)) << kind;
    for (int32_t kind : {3, 6, 7, 8, 16})
        EXPECT_FALSE(driver->IsBarCodeTypeNative(kind)) << kind;
    EXPECT_TRUE(driver->IsBarCodeTypeNative(2));
    QString font;
    EXPECT_EQ(0, driver->GetFontFileName(font));
    EXPECT_EQ(QString("lZPL300.FON"), font);

    // The status request and the capabilities the settings give.
    const auto model = jobModel(Z4000);
    EXPECT_EQ(32, model->GetDeviceCaps(36));
    QByteArray text;
    int32_t length = 0;
    // The return value tells only that the request is known; the command comes back in text and
    // its size in length, 9 for three commands of three characters.
    EXPECT_EQ(0, model->GetControlCommand(256, text, length));
    EXPECT_EQ(QByteArray("^XA^HS^XZ"), text);
    EXPECT_EQ(9, length);
    EXPECT_EQ(0, model->GetCharCapability('"'));
    EXPECT_EQ(0, model->GetCharCapability(')'));
    EXPECT_EQ(9999, model->GetCharCapability('*'));
    // Settings() gives access to the model's live settings, so the same two queries turn from 0 to
    // 1 without selecting the model again.
    model->Settings().StatusResponse = 1;
    model->Settings().Cutter = true;
    EXPECT_EQ(1, model->GetCharCapability('"'));
    EXPECT_EQ(1, model->GetCharCapability(')'));
}

TEST_F(Language, TheStatusAnswerGivesTheFirstFaultAndTheLabelsLeft) {
    const auto model = jobModel(Z4000);
    // Builds an answer of 60 characters, all '0' but for the start byte. Each offset in Ones
    // raises one flag, counted from that start byte, and the four digits at offsets 55 to 58 are
    // the labels left.
    auto answer = [](std::initializer_list<int> Ones, const char* Count) {
        QByteArray a(60, '0');
        a[0] = '\x02';
        for (int offset : Ones)
            a[offset] = '1';
        a.replace(55, 4, Count);
        return a;
    };
    struct Case {
        QByteArray Answer;
        int32_t State, Code, Count;
    };
    // Which fault comes first is set by the order of the checks and not by the offset. Flags 5 and
    // 43 together give 913, though 43 alone gives 901; flags 32 and 7 together give 918, though 7
    // alone gives 904. Without a flag the state is 0 and the code 900, and the count is read
    // either way.
    const Case cases[] = {
        {answer({}, "0012"), 0, 900, 12},    {answer({5, 43}, "0000"), 1, 913, 0},
        {answer({43}, "0001"), 1, 901, 1},   {answer({32, 7}, "0000"), 1, 918, 0},
        {answer({7}, "0000"), 1, 904, 0},    {answer({45}, "0000"), 1, 914, 0},
        {answer({53}, "0300"), 1, 905, 300},
    };
    for (const Case& c : cases) {
        TZplStatus status;
        EXPECT_EQ(0, model->TranslateStatus(c.Answer, status));
        EXPECT_EQ(c.State, status.State);
        EXPECT_EQ(c.Code, status.Code);
        EXPECT_EQ(c.Count, status.Count);
    }
    // An answer that is too short is refused with -1 and must leave the caller's status as it was,
    // hence the sevens.
    TZplStatus untouched{7, 7, 7};
    EXPECT_EQ(-1, model->TranslateStatus("000", untouched));
    EXPECT_EQ(7, untouched.Code);
}

// CheckFormat answers 0 when the format fits, 1 when its media contradicts the detection set, and
// 3 when the label is too long. Media 0 names none. A contradiction still switches the job to the
// format's media, so answer 1 comes with a changed detection.
TEST_F(Language, TheFormatCheckTakesTheMediaOnlyWhenTheFormatNamesOne) {
    struct Case {
        const char* What;
        uint16_t Media;
        int32_t Detection;
        int32_t Expansion;
        double Height;
        int32_t Answer;
        int32_t JobDetection;
    };
    // Z-4000 (200 dpi): 940 mm, 990 mm with expansion memory, 3454 mm without detection.
    const Case cases[] = {
        {"unnamed media keeps the detection", 0, 2, 0, 50, 0, 2},
        {"gap media with black spot detection", 1, 2, 0, 50, 1, 1},
        {"black mark media with gap detection", 2, 1, 0, 50, 1, 2},
        {"gap media takes gap detection", 1, 0, 0, 50, 0, 1},
        {"a length equal to the limit fits", 0, 1, 0, 940, 0, 1},
        {"longer than standard memory", 0, 1, 0, 941, 3, 1},
        {"with expansion memory", 0, 1, 1, 990, 0, 1},
        {"longer than expansion memory", 0, 1, 1, 991, 3, 1},
        {"continuous media up to its limit", 0, 0, 1, 3454, 0, 0},
        {"continuous media beyond its limit", 0, 0, 1, 3455, 3, 0},
    };
    for (const Case& c : cases) {
        // Each case needs its own model, since CheckFormat changes the detection the model works
        // with.
        auto model = jobModel(Z4000);
        drvengine::TDriverFormatRecord format = drvengine::TDrv_InGe::ReadFormat(m_job.InfoIntf());
        format.MediaKind = c.Media;
        format.LabelHeight = c.Height;
        model->SetFormat(&format);
        model->Settings().Detection = c.Detection;
        model->Settings().ExpansionMemory = c.Expansion;
        EXPECT_EQ(c.Answer, model->CheckFormat()) << c.What;
        EXPECT_EQ(c.JobDetection, model->GetDetection()) << c.What;
        // What the check took is not saved.
        model->SaveSettings();
        // The stored value stays the one set by hand: in the second case the job works with 1
        // while the settings still hold 2.
        EXPECT_EQ(QString::number(c.Detection), storedSetting(Z4000, "Sensor")) << c.What;
    }
}

TEST_F(Language, AnUnknownFieldKindShowsItsErrorAndWritesNothing) {
    const auto model = jobModel(Z4000);
    drvengine::TDriverFieldRecord record;
    // These kinds are passed over without a message. Checking for none before kind 11 is added
    // ties the single message below to that kind.
    for (uint16_t kind : {0, 5, 8, 9, 10}) {
        record.Header.ObjectCode = kind;
        model->AddField(record);
    }
    EXPECT_TRUE(m_messages.records().empty());
    record.Header.ObjectCode = 11;
    model->AddField(record);
    ASSERT_EQ(1u, m_messages.records().size());
    EXPECT_EQ(QString("Visual object type error."), m_messages.records()[0].text);
    // QFileInfo gives size 0 both for an empty file and for one that does not exist, so either
    // counts as nothing written.
    for (char letter = 'A'; letter <= 'T'; ++letter)
        EXPECT_EQ(0, QFileInfo(m_job.WorkFolder() + "/Seq_" + letter + ".xxx").size()) << letter;
}

} // namespace
