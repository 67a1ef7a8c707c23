// The printer data and the QB options in the model's settings file, the barcode table, and
// the language layer's answers on fonts, field keys and formats.
#include "EplTest.h"

#include "common/IniFileInterface.h"

using namespace vantu;
using namespace vantu::epl;
using namespace vantu::epl::testing;

using EplSettings = EplTest;

TEST_F(EplSettings, MissingSectionLoadsTheDefaultsAndSaveWritesThem) {
    auto model = jobModel("TLP 2844 (200 dpi)");
    const TMarkData& s = model->PrinterData();
    EXPECT_EQ('C', s.IssueMode);
    EXPECT_EQ(1, s.Ribbon);
    EXPECT_EQ(2, s.Speed);
    EXPECT_EQ(100, s.ImageBuffer);
    EXPECT_EQ(5, s.LabelMemory);
    EXPECT_EQ(105, s.GraphicMemory);
    EXPECT_EQ(100, s.CutAdjustPosition);
    EXPECT_EQ(0, s.WorkMode);
    EXPECT_FALSE(s.Cutter);
    EXPECT_TRUE(s.CommandList.isEmpty());
    model->PrinterData().IssueMode = 'N';
    model->PrinterData().BlackMarkDistance = -4;
    model->SaveSettings();
    EXPECT_EQ("N", setting("TLP2844.ini", "Issue Mode"));
    EXPECT_EQ("-4", setting("TLP2844.ini", "Black Mark Perforation Distance"));
    // The QB keys belong to the QB models only.
    EXPECT_EQ("<none>", setting("TLP2844.ini", "Laser Switch"));
}

TEST_F(EplSettings, StoredValuesLoadAndAnEmptyIssueModeIsContinuous) {
    // An empty value is not the same as a missing key: the key is found, holds no letter, and must
    // still end up as 'C'.
    setSetting("Orion.Ini", "Issue Mode", "");
    setSetting("Orion.Ini", "Speed", "4");
    setSetting("Orion.Ini", "Work Mode", "3");
    setSetting("Orion.Ini", "Set Printer Clock", "^BZ|TS23");
    auto model = jobModel("Orion (200 dpi)");
    EXPECT_EQ('C', model->PrinterData().IssueMode);
    EXPECT_EQ(4, model->PrinterData().Speed);
    EXPECT_EQ(3, model->PrinterData().WorkMode);
    EXPECT_EQ("^BZ|TS23", model->PrinterData().CommandList);
    EXPECT_EQ(0, model->GetDeviceCaps(36));
    // The stored work mode reaches the host: it counts serial numbers itself.
    auto driver = newDriver();
    // No setting is handed to the driver here, so its answer rests on what the file holds for the
    // model name.
    driver->SelectModel(QStringLiteral("Orion (200 dpi)"), 1);
    EXPECT_EQ(0, driver->GetMaxValue45());
}

TEST_F(EplSettings, QBKeysLoadTheirDefaultsAndAreAllSaved) {
    auto model = jobModel("QB-440 (200 dpi)");
    const TQBData& q = model->QBData();
    EXPECT_EQ("Laser On", q.LaserSwitch);
    EXPECT_EQ("C", q.AnsiChoice);
    EXPECT_EQ("1", q.VoidWarning);
    EXPECT_EQ("10", q.CompleteAnalysis);
    EXPECT_EQ("5", q.VoidStop);
    EXPECT_FALSE(q.GraphicInMemory);
    model->SaveSettings();
    // These spellings are the keys of the settings file and must stay letter for letter, or values
    // already stored under them would no longer be found.
    for (const char* key :
         {"Expansion Memory", "MemoryCard", "Laser Switch", "Warning Designer", "Reject Designer",
          "Ansi Choice", "Void Warming", "Complete Analysys", "Void Stop", "Verif Standard",
          "Data Match", "Output Status", "Graphic in memory"})
        EXPECT_NE("<none>", setting("QB440V.Ini", key)) << key;
    EXPECT_EQ("Laser On", setting("QB440V.Ini", "Laser Switch"));
}

TEST_F(EplSettings, BarcodeTableGivesCodesAndSizeSteps) {
    auto model = jobModel("TLP 2844 (200 dpi)");
    const auto& items = model->BarcodeList().Items;
    // ASSERT rather than EXPECT, because index 17 is read below and a shorter list must end the
    // test first.
    ASSERT_GE(items.size(), 18u);
    EXPECT_EQ(2, items[3].TypeCode);
    EXPECT_EQ("E30", items[3].CommandName);
    EXPECT_EQ(3, items[3].RatioTable[1][0]);
    EXPECT_EQ(3, items[3].RatioTable[1][1]);
    // Row 3 starts with 0 and is the first unused one, so rows 0 to 2 make the RatioCount of 3.
    EXPECT_EQ(0, items[3].RatioTable[3][0]);
    EXPECT_EQ(3, items[3].RatioCount);
    EXPECT_EQ("K", items[17].CommandName);
    EXPECT_EQ(10, items[17].RatioTable[9][0]);
    EXPECT_EQ(10, items[17].RatioCount);
    EXPECT_EQ(18, model->GetBarcodeItemCount());
    for (const int32_t type : {1, 2, 3, 6, 7, 8, 13, 18, 19, 20})
        EXPECT_TRUE(model->IsBarcodeTypeSupported(type)) << type;
    for (const int32_t type : {4, 5, 9, 17, 21})
        EXPECT_FALSE(model->IsBarcodeTypeSupported(type)) << type;
}

TEST_F(EplSettings, FontsAnswerTheirSizesAndMetrics) {
    auto model = jobModel("TLP 2844 (200 dpi)");
    QStringList sizes;
    model->ListFontSizes("eltron 3", sizes);
    // The sizes are rounded multiples 1 to 9 of a base near 9.22, not of 9: 3 x 9.22 = 27.66 gives
    // 28, and 9 x 9.22 = 82.98 gives 83.
    EXPECT_EQ(QStringList({"9", "18", "28", "37", "46", "55", "65", "74", "83"}), sizes);
    EXPECT_EQ(1, model->GetFontMultiplier(16, 100));
    EXPECT_EQ(2, model->GetFontMultiplier(16, 11));
    EXPECT_EQ(4, model->GetTextOffsetY(12, "Eltron 1"));
    EXPECT_EQ(6, model->GetTextOffsetY(17, "Eltron 1"));
    double width = 0, scale = 0;
    int32_t size = 18, resolution = 0, weight = 0;
    model->GetFontMetrics("Eltron 3", width, size, resolution, scale, weight);
    // Size 18 is the second entry of the list above, hence the factor 2: 14.1 x 2 / 203 is about
    // 0.139.
    EXPECT_NEAR((12 + 2.1) * 2 / 203.0, width, 1e-9);
    EXPECT_EQ(700, weight);
    model->GetFontMetrics("Arial", width, size, resolution, scale, weight);
    EXPECT_EQ(400, weight);
    QStringList fonts;
    model->ListPrinterFonts(fonts);
    EXPECT_EQ(5, fonts.size());
}

TEST_F(EplSettings, FieldKeysCarryThePosition) {
    auto model = jobModel("TLP 2844 (200 dpi)");
    QByteArray key = "Price";
    // The key is changed in place even when nothing is found: the position is appended as x:y, and
    // this completed key is the one to register.
    EXPECT_EQ(-1, model->FindFieldId(key, 1, QPoint(100, 200)));
    EXPECT_EQ("Price100:200", key);
    model->RegisterFieldId(key, 7);
    // A bare name in another case must lead to the same field once the position is added.
    QByteArray again = "price";
    EXPECT_EQ(7, model->FindFieldId(again, 1, QPoint(100, 200)));
    QByteArray none;
    // With an empty name, kind 2 gets a made-up prefix before the position, while kind 3 below
    // leaves the key empty.
    EXPECT_EQ(-1, model->FindFieldId(none, 2, QPoint(3, 4)));
    EXPECT_EQ("Barcod:3:4", none);
    QByteArray line;
    EXPECT_EQ(-1, model->FindFieldId(line, 3, QPoint(3, 4)));
    EXPECT_TRUE(line.isEmpty());
}

TEST_F(EplSettings, FormatCheckComparesMediaAndSensorWithoutChangingIt) {
    setSetting("TLP2844.ini", "Sensor", "2");
    const struct {
        uint16_t Media;
        double Width;
        int32_t Answer;
    } cases[] = {{0, 100, 0}, {1, 100, 1}, {2, 100, 0}, {0, 120, 4}};
    for (const auto& c : cases) {
        auto model = jobModel("TLP 2844 (200 dpi)", c.Width);
        // Set after jobModel, which clears the format record, and passed to the model again by
        // SetFormat. With sensor 2 stored, media 0 and 2 agree and media 1 answers 1; a width of
        // 120 answers 4.
        m_formatRecord.MediaKind = c.Media;
        model->SetFormat(&m_formatRecord);
        EXPECT_EQ(c.Answer, model->CheckFormat()) << c.Media << " " << c.Width;
        EXPECT_EQ(2, model->PrinterData().Sensor);
    }
}
