// The 52 ZPL models: their values, their names and files, the dialog rows they keep, and a
// job through each.
#include "ZebraTest.h"

#include "ZplReader.h"
#include "drivers/engine/DrvMessages.h"
#include "platform/path/Path.h"

#include <QFile>

using namespace vantu;
using namespace vantu::zebra;
using namespace vantu::zebra::testing;
using vantu::drvengine::testing::counterLabels;

namespace {

class Models : public ZebraTest {};

// Each row is checked three ways: through the driver as the print engine asks it, on the model
// itself, and by printing a job and reading the stream back. A wrong name, a wrong value and a
// model that cannot print therefore fail at different lines.
TEST_F(Models, EveryDisplayNameSelectsItsModelAndPrints) {
    // Max, Expanded and Continuous are the longest label in millimetres with standard memory, with
    // expansion memory and on continuous media. PerMm has its own column because it does not
    // follow from Dpi: 300 dots per inch goes with 11.8 for the 110 PAX3 and with 12.0 for the 110
    // XiIII Plus.
    struct Row {
        const char* Name;
        const char* Model;
        const char* Ini;
        const char* Dialog;
        int Group, Dpi;
        double PerMm;
        int Width, Max, Expanded, Continuous, IssueModes;
    };
    // Name is the key of a row; Model, Ini and Dialog need not be unique. The Stripe S-400 and
    // S-600 share all three and still differ in length, 914 against 991. In every row the three
    // lengths stay equal or grow from left to right, which is a quick check for a new entry.
    const Row rows[] = {
        {"105 S (150 dpi)", "Z-S1051", "S1051.Ini", "DLG_S1051", 10, 152, 6.0, 104, 660, 991, 991,
         3},
        {"105 S (200 dpi)", "Z-S1052", "S1052.Ini", "DLG_S1052", 10, 203, 8.0, 104, 381, 991, 991,
         3},
        {"105 S (300 dpi)", "S-1053", "S1053.Ini", "DLG_S1053", 10, 304, 12.0, 104, 457, 457, 457,
         3},
        {"105 Se (150 dpi)", "Z-Se1051", "Se1051.Ini", "DLG_Se151", 10, 152, 6.0, 104, 660, 1752,
         1752, 4},
        {"105 Se (200 dpi)", "Z-Se1052", "Se1052.Ini", "DLG_Se152", 10, 203, 8.0, 104, 381, 991,
         991, 4},
        {"105 Se (300 dpi)", "Se-1053", "Se1053.Ini", "DLG_Se153", 10, 304, 12.0, 104, 457, 457,
         457, 4},
        {"105 SL (200 dpi)", "Z-SL1052", "SL1052.Ini", "DLG_SL1052", 10, 203, 8.0, 104, 2286, 2286,
         2286, 4},
        {"105 SL (300 dpi)", "Z-SL1053", "SL1053.Ini", "DLG_SL1053", 10, 304, 12.0, 104, 1651, 1651,
         1651, 4},
        {"110 PAX3 (200 dpi)", "PAX3-110203", "110PAX3203.Ini", "DLG_PAX3110203", 10, 203, 8.0, 104,
         990, 990, 13868, 3},
        {"110 PAX3 (300 dpi)", "PAX3-110300", "110PAX3300.Ini", "DLG_PAX3110300", 10, 300, 11.8,
         104, 300, 990, 6249, 3},
        {"110 XiIII Plus (200 dpi)", "Xi-3110203-Plus", "110203XiIIIPlus.Ini", "DLG_Xi110203Plus",
         10, 203, 8.0, 104, 991, 991, 991, 4},
        {"110 XiIII Plus (300 dpi)", "Xi-3110300-Plus", "3110300XiIIIPlus.Ini", "DLG_Xi3110300Plus",
         10, 300, 12.0, 104, 991, 991, 991, 4},
        {"110 XiIII Plus (600 dpi)", "Xi-3110600-Plus", "3110600XiIIIPlus.Ini", "DLG_Xi3110600Plus",
         10, 600, 23.5, 81, 991, 991, 991, 4},
        {"140 XiII (200 dpi)", "Xi-214", "140XiII.Ini", "DLG_Xi214", 10, 203, 8.0, 128, 762, 991,
         3988, 4},
        {"140 XiIII (200 dpi)", "Xi-314", "140XiIII.Ini", "DLG_Xi314", 10, 203, 8.0, 128, 991, 991,
         3810, 4},
        {"140 XiIII Plus (200 dpi)", "Xi-3140-Plus", "140XiIIIPlus.Ini", "DLG_Xi314Plus", 10, 203,
         8.0, 128, 991, 991, 3810, 4},
        {"160S (200 dpi)", "Z-160S", "Z160S.Ini", "DLG_Z160S", 10, 203, 8.0, 160, 241, 241, 241, 3},
        {"170 PAX (200 dpi)", "PAX-170203", "170PAX203.Ini", "DLG_PAX170203", 10, 203, 8.0, 168,
         990, 990, 990, 3},
        {"170 PAX (300 dpi)", "PAX-170300", "170PAX300.Ini", "DLG_PAX170300", 10, 304, 12.0, 168,
         990, 990, 990, 3},
        {"170 PAX2 (200 dpi)", "PAX2-170203", "170PAX2203.Ini", "DLG_PAX2170203", 10, 203, 8.0, 168,
         508, 990, 6756, 3},
        {"170 PAX2 (300 dpi)", "PAX2-170300", "170PAX2300.Ini", "DLG_PAX2170300", 10, 304, 12.0,
         168, 203, 990, 2971, 3},
        {"170 PAX3 (200 dpi)", "PAX3-170203", "170PAX3203.Ini", "DLG_PAX3170203", 10, 203, 8.0, 168,
         990, 990, 8585, 3},
        {"170 PAX3 (300 dpi)", "PAX3-170300", "170PAX3300.Ini", "DLG_PAX3170300", 10, 300, 11.8,
         168, 300, 990, 3810, 3},
        {"170 XiII (300 dpi)", "Xi-217", "170XiII.Ini", "DLG_Xi217", 10, 304, 12.0, 167, 254, 991,
         2692, 4},
        {"170 XiIII (300 dpi)", "Xi-317", "170XiIII.Ini", "DLG_Xi317", 10, 304, 12.0, 168, 991, 991,
         2540, 4},
        {"170 XiIII Plus (300 dpi)", "Xi-3170-Plus", "170XiIIIPlus.Ini", "DLG_Xi317Plus", 10, 304,
         12.0, 168, 991, 991, 2540, 4},
        {"220 XiII (200 dpi)", "Xi-222", "220XiII.Ini", "DLG_Xi222", 10, 203, 8.0, 216, 406, 991,
         3810, 4},
        {"220 XiIII (200 dpi)", "Xi-322", "220XiIII.Ini", "DLG_Xi322", 10, 203, 8.0, 216, 991, 991,
         3810, 4},
        {"220 XiIII Plus (200 dpi)", "Xi-3220-Plus", "220XiIIIPlus.Ini", "DLG_Xi322Plus", 10, 203,
         8.0, 216, 991, 991, 3810, 4},
        {"90 XiII (300 dpi)", "Xi-290", "90XiII.Ini", "DLG_Xi290", 10, 304, 12.0, 87, 508, 991,
         2692, 4},
        {"90 XiIII (300 dpi)", "Xi-390", "90XiIII.Ini", "DLG_Xi390", 10, 304, 12.0, 86, 991, 991,
         2540, 4},
        {"90 XiIII Plus (300 dpi)", "Xi-390-Plus", "90XiIIIPlus.Ini", "DLG_Xi390Plus", 10, 304,
         12.0, 86, 991, 991, 2540, 4},
        {"96 XiIII (600 dpi)", "Xi-396", "96XiIII.Ini", "DLG_Xi396", 10, 600, 23.5, 86, 508, 991,
         1321, 4},
        {"96 XiIII Plus (600 dpi)", "Xi-396-Plus", "96XiIIIPlus.Ini", "DLG_Xi396Plus", 10, 600,
         23.5, 86, 991, 991, 991, 4},
        {"A300 (200 dpi)", "A300", "A300.Ini", "DLG_A300", 20, 203, 8.0, 105, 457, 457, 457, 3},
        {"DA402 (200 dpi)", "Z-DA402", "DA402.Ini", "DLG_DA402", 10, 203, 8.0, 104, 559, 559, 559,
         2},
        {"R140 (200 dpi)", "R-140", "R140.Ini", "DLG_R140", 10, 203, 8.0, 128, 991, 991, 3810, 4},
        {"Stripe S-300 (200 dpi)", "S300", "S300.Ini", "DLG_S300", 30, 203, 8.0, 103, 152, 457, 457,
         4},
        {"Stripe S-400 (200 dpi)", "S400", "S400.Ini", "DLG_S400", 30, 203, 8.0, 104, 914, 914, 914,
         4},
        {"Stripe S-500 (150 dpi)", "S501", "S501.Ini", "DLG_S501", 30, 152, 6.0, 103, 381, 990, 990,
         4},
        {"Stripe S-500 (200 dpi)", "S502", "S502.Ini", "DLG_S502", 30, 203, 8.0, 104, 381, 990, 990,
         4},
        {"Stripe S-600 (200 dpi)", "S400", "S400.Ini", "DLG_S400", 30, 203, 8.0, 104, 991, 991, 991,
         4},
        {"T300 (200 dpi)", "T300", "T300.Ini", "DLG_T300", 20, 203, 8.0, 104, 457, 457, 457, 4},
        {"T402 (200 dpi)", "Z-T402", "T402.Ini", "DLG_T402", 10, 203, 8.0, 104, 559, 559, 559, 4},
        {"Z-4000 (200 dpi)", "Z4000", "Z4000.Ini", "DLG_Z4000", 10, 203, 8.0, 104, 940, 990, 3454,
         4},
        {"Z-4000 (300 dpi)", "Z4300", "Z4300.Ini", "DLG_Z4300", 10, 300, 11.8, 104, 406, 990, 1549,
         4},
        {"Z4M (200 dpi)", "Z4M203", "Z4M203.Ini", "DLG_Z4M203", 10, 203, 8.0, 104, 990, 990, 3500,
         4},
        {"Z4M (300 dpi)", "Z4M300", "Z4M300.Ini", "DLG_Z4M300", 10, 300, 11.8, 104, 406, 990, 1549,
         4},
        {"Z-6000 (200 dpi)", "Z6000", "Z6000.Ini", "DLG_Z6000", 10, 203, 8.0, 168, 584, 990, 2134,
         4},
        {"Z-6000 (300 dpi)", "Z6300", "Z6300.Ini", "DLG_Z6300", 10, 300, 11.8, 168, 254, 584, 584,
         4},
        {"Z6M (200 dpi)", "Z6M203", "Z6M203.Ini", "DLG_Z6M203", 10, 203, 8.0, 168, 584, 990, 2100,
         4},
        {"Z6M (300 dpi)", "Z6M300", "Z6M300.Ini", "DLG_Z6M300", 10, 300, 11.8, 168, 254, 737, 965,
         4},
    };
    // Both counts are needed. The loop walks only the rows above, so a model added to zplModels()
    // without a row would otherwise go untested.
    ASSERT_EQ(52u, std::size(rows));
    ASSERT_EQ(52, zplModels().size());
    for (const Row& r : rows) {
        const QString name = QString::fromLatin1(r.Name);
        auto driver = newDriver();
        driver->SelectModel(name, 1);
        EXPECT_EQ(r.Dpi, driver->GetDeviceCaps(88)) << r.Name;
        EXPECT_EQ(r.Dpi, driver->GetDeviceCaps(90)) << r.Name;
        EXPECT_EQ(r.Width, driver->GetDeviceCaps(4)) << r.Name;
        EXPECT_EQ(r.Max, driver->GetDeviceCaps(6)) << r.Name;

        const auto model = jobModel(name);
        // The lines below go through this pointer, so a missing model ends the whole test here,
        // the remaining rows included. The EXPECT checks let the other rows run on.
        ASSERT_TRUE(model) << r.Name;
        EXPECT_EQ(QString(r.Model), model->GetModelName()) << r.Name;
        EXPECT_EQ(QString(r.Ini), model->GetIniFileName()) << r.Name;
        EXPECT_EQ(QString(r.Dialog), model->GetDialogSection()) << r.Name;
        EXPECT_EQ(QString(r.Dialog), model->GetDialogSectionKey()) << r.Name;
        EXPECT_EQ(name, model->GetDriverName()) << r.Name;
        EXPECT_EQ(r.Group, model->GetModelGroup()) << r.Name;
        EXPECT_DOUBLE_EQ(r.PerMm, model->GetUnitsPerMillimetre()) << r.Name;
        EXPECT_EQ(r.Expanded, model->GetExpandedMaxLabelLength()) << r.Name;
        EXPECT_EQ(r.Continuous, model->Settings().ContinuousLengthLimit) << r.Name;
        EXPECT_EQ(r.IssueModes, model->IssueModeCount) << r.Name;
        EXPECT_EQ(QString("3.01"), model->GetDriverVersion()) << r.Name;
        EXPECT_EQ(999999, model->GetDataValueF()) << r.Name;

        // A job of two counter labels prints both through every model.
        const TZplReader reader(runJob(name, counterLabels(2)));
        EXPECT_TRUE(reader.Errors.isEmpty()) << r.Name;
        ASSERT_EQ(2, reader.Labels.size()) << r.Name;
        for (int i = 0; i < 2; ++i) {
            // The counter starts at 1 and is padded to four digits, so the first label holds 0001
            // and the second 0002. Text and bar code must both carry it.
            const QByteArray value = QByteArray::number(i + 1).rightJustified(4, '0');
            // Both fields must exist before the next lines look into them.
            ASSERT_TRUE(reader.Labels[i].field(0) && reader.Labels[i].field(1)) << r.Name;
            EXPECT_EQ(value, reader.Labels[i].field(0)->Data) << r.Name;
            EXPECT_EQ(value, reader.Labels[i].field(1)->Text) << r.Name;
        }
    }
    // The messages are not cleared between rows, so this one check stands for all 52 models.
    EXPECT_TRUE(m_messages.records().empty());
}

// The name must match the table to the letter. The three names differ from a valid one by a small
// z, by a space at the end and by the missing resolution, and none of them may select a model.
TEST_F(Models, ANameNotInTheTableLeavesNoModel) {
    for (const char* name : {"z-4000 (200 dpi)", "Z-4000 (200 dpi) ", "Z-4000"}) {
        // Without this the messages would add up over the loop, and the count of one would fail at
        // the second name.
        m_messages.clear();
        auto driver = newDriver();
        driver->SelectModel(name, 1);
        ASSERT_EQ(1u, m_messages.records().size()) << name;
        EXPECT_EQ(QString("Type error opening the Dll."), m_messages.records()[0].text);
        EXPECT_EQ(mtWarning, m_messages.records()[0].type);
        // With no model the driver answers these queries with values of its own: 9999 labels where
        // the Z-4000 gives 99999999, and 8 and 0 where it gives 70 and 1. A resolution or a format
        // check has no such value and gives -1.
        EXPECT_EQ(-1, driver->GetDeviceCaps(88));
        EXPECT_EQ(9999, driver->GetMaxQuantity());
        EXPECT_EQ(8, driver->GetMaxValue44());
        EXPECT_EQ(0, driver->GetMaxValue45());
        EXPECT_EQ(-1, driver->CheckFormat(0));
    }
}

TEST_F(Models, AModelThatFailsToBuildIsLoggedAndLeavesNone) {
    // Stands in for the factory that builds the models and fails each time, which takes
    // SelectModel down its error path without a real shortage.
    class TFailing : public TZebraObjDriver {
    public:
        std::unique_ptr<drvengine::TVirtualDrv> NewModel(const QString&,
                                                         const drvengine::TDriverPlace&) override {
            throw drvengine::EDriverError("no memory for the model");
        }
    };
    // An Error.Log from an earlier run could already hold the text looked for below, so it goes
    // first.
    QFile::remove(dataRoot() + "/Error.Log");
    ComPtr<TZebraDriver> driver(new TZebraDriver(std::make_unique<TFailing>()));
    // The exception must not leave SelectModel. It would end the test here, before the checks that
    // the driver is left without a model and still answers.
    driver->SelectModel(Z4000, 1);
    EXPECT_EQ(-1, driver->GetDeviceCaps(88));
    // Unlike an unknown name, which shows a warning, this failure is only written to the log. The
    // entry has to hold both the cause and the name of the model asked for.
    EXPECT_TRUE(m_messages.records().empty());
    QFile log(dataRoot() + "/Error.Log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("no memory for the model")) << text.data();
    EXPECT_TRUE(text.contains("Z-4000 (200 dpi)"));
}

// Some models leave the user no free choice. The A300, T300 and DA402 store speed 2 here whatever
// was chosen, and the first two also force the ribbon, off for the A300 and on for the T300.
TEST_F(Models, ModelsThatShareOrFixTheirSettings) {
    // S-600 keeps its settings with the S-400.
    setSetting("Stripe S-400 (200 dpi)", "Speed", 4);
    // The value was stored under the S-400's name and is found under the S-600's, because both
    // models use S400.Ini. A change to one printer's settings is therefore a change to the
    // other's.
    EXPECT_EQ(4, jobModel("Stripe S-600 (200 dpi)")->Settings().Speed);

    auto a300 = jobModel("A300 (200 dpi)");
    EXPECT_EQ(0, a300->GetDeviceCaps(37));
    a300->StoreSpeedChoice(5);
    EXPECT_EQ(2, a300->Settings().Speed);
    EXPECT_EQ(0, a300->Settings().Ribbon);
    auto t300 = jobModel("T300 (200 dpi)");
    EXPECT_EQ(1, t300->GetDeviceCaps(37));
    // Set to the wrong value on purpose: storing the speed must put the ribbon back to 1.
    t300->Settings().Ribbon = 0;
    t300->StoreSpeedChoice(3);
    EXPECT_EQ(2, t300->Settings().Speed);
    EXPECT_EQ(1, t300->Settings().Ribbon);
    for (const char* name : {"Stripe S-300 (200 dpi)", "160S (200 dpi)", "105 S (150 dpi)",
                             "105 S (200 dpi)", "105 S (300 dpi)"})
        EXPECT_EQ(0, jobModel(name)->GetDeviceCaps(37)) << name;

    auto da402 = jobModel("DA402 (200 dpi)");
    EXPECT_EQ(2, da402->IssueModeCount);
    EXPECT_EQ(QStringList({" 38 mm/s (1.5 ips)", " 51 mm/s (2   ips)", " 63 mm/s (2.5 ips)"}),
              speedItems(da402->Model()));
    // The dialog offers three speeds, yet even the first, 1.5 inches per second, is stored as 2.
    da402->StoreSpeedChoice(0);
    EXPECT_EQ(2, da402->Settings().Speed);
    auto z4000 = jobModel(Z4000);
    // On this model the choice counts. The argument is the choice made and not the speed itself,
    // so 4 is stored as 6.
    z4000->StoreSpeedChoice(4);
    EXPECT_EQ(6, z4000->Settings().Speed);
}

TEST_F(Models, TheStripePrintersAdjustTheirSensorsWithoutLeds) {
    for (const char* name : {"Stripe S-300 (200 dpi)", "Stripe S-500 (150 dpi)",
                             "Stripe S-500 (200 dpi)", "Stripe S-400 (200 dpi)"}) {
        // The test framework runs SetUp once for the whole test; calling it here sets the fixture
        // up anew for each printer.
        SetUp();
        // The first entry spells out std::pair so that the type of the list can be deduced; the
        // entries in plain braces then take that type.
        for (const auto& [key, value] : {std::pair{"Adjust Sensor", 1},
                                         {"Web Sensor", 1},
                                         {"Media Sensor", 2},
                                         {"Ribbon Sensor", 3},
                                         {"Media Led", 4},
                                         {"Ribbon Led", 5}})
            setSetting(name, key, value);
        // The sensors are set to 1, 2 and 3, so the order in ^SS shows which setting went where.
        // The match runs on into ^PR2, which proves that the led values 4 and 5 do not follow the
        // 3.
        EXPECT_TRUE(runJob(name, counterLabels(1)).contains("^DFLabel.ZPL^FS\r\n^SS1,2,3^PR2"))
            << name;
    }
}

TEST_F(Models, TheDialogRowsOfTheModels) {
    // The result of findZplModel is used at once, so a name given here must be in the table
    // exactly as written.
    auto speeds = [](const char* Name) { return speedItems(*findZplModel(Name)); };
    EXPECT_EQ(11, speeds("140 XiIII (200 dpi)").size());
    EXPECT_EQ(9, speeds(Z4000).size());
    EXPECT_EQ(QString("  61  mm/s (2.4 ips)"), speeds("170 PAX2 (300 dpi)")[0]);
    EXPECT_EQ(7, speeds("170 PAX2 (300 dpi)").size());
    EXPECT_EQ(QString("  61  mm/s (2.4 ips)"), speeds("110 PAX3 (200 dpi)")[0]);
    EXPECT_EQ(11, speeds("110 PAX3 (200 dpi)").size());
    // Rows are compared character by character, blanks included. The first one is spaced
    // differently from the others, and that is part of what is expected.
    EXPECT_EQ(QStringList({" 25 mm/s (1 ips)", "  51  mm/s (2  ips)", "  76  mm/s (3  ips)",
                           "102  mm/s (4  ips)"}),
              speeds("96 XiIII (600 dpi)"));
    EXPECT_EQ(QString(" 38 mm/s (1.5 ips)"), speeds("96 XiIII Plus (600 dpi)")[0]);
    // No speeds and no columns go together: the A300 stores a fixed speed, so its dialog has
    // nothing to offer.
    EXPECT_TRUE(speeds("A300 (200 dpi)").isEmpty());
    EXPECT_EQ(0, findZplModel("A300 (200 dpi)")->SpeedColumns);
    EXPECT_EQ(1, findZplModel("105 S (300 dpi)")->SpeedColumns);
    EXPECT_EQ(5, speeds("Z6M (300 dpi)").size());
    EXPECT_EQ(7, speeds("90 XiIII Plus (300 dpi)").size());

    // The hidden rows match the stream of this printer, whose ^SS carries no led values. It also
    // offers two kinds of detection, while the S-600 from the same Stripe group offers three, so
    // the group alone does not decide the dialog.
    const TDialogAdjustments s300 = dialogAdjustments(*findZplModel("Stripe S-300 (200 dpi)"));
    EXPECT_EQ(QStringList({"id_MediaLed", "id_RibbonLed", "GroupBoxLED"}), s300.Hidden);
    EXPECT_EQ(2, s300.DetectionItems);
    EXPECT_EQ(3, dialogAdjustments(*findZplModel("Stripe S-600 (200 dpi)")).DetectionItems);
    const TDialogAdjustments a300 = dialogAdjustments(*findZplModel("A300 (200 dpi)"));
    const TDialogAdjustments t300 = dialogAdjustments(*findZplModel("T300 (200 dpi)"));
    EXPECT_EQ(a300.Hidden, t300.Hidden);
    // Both models hide the same rows, but the A300 moves three more of the remaining ones. The
    // check ties the two counts together, so a placement added to only one of them fails here.
    EXPECT_EQ(a300.Placements.size(), t300.Placements.size() + 3);
    const TDialogAdjustments da402 = dialogAdjustments(*findZplModel("DA402 (200 dpi)"));
    EXPECT_EQ(QStringList({"id_Ribbon"}), da402.Hidden);
    EXPECT_EQ(150, da402.SpeedGroupWidth);
    // A model without special rows gets an empty list and keeps the dialog's own layout.
    EXPECT_TRUE(dialogAdjustments(*findZplModel(Z4000)).Placements.isEmpty());
}

} // namespace
