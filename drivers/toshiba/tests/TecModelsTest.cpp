// The 26 models: each display name selects its model, which reports its own resolution and
// prints a label through the plug-in; names that differ in any way select nothing; the models'
// own settings and dialog texts.
#include "TecTest.h"

#include "drivers/toshiba/TecModels.h"
#include "platform/path/Path.h"

using namespace vantu;
using namespace vantu::toshiba;
using namespace vantu::toshiba::testing;
using vantu::drvengine::testing::counterLabels;

namespace {

class TecModels : public TecTest {};

// Walks each model through selection, its reported resolution and quantity limit, and one printed
// label, so a mistake in a single model's row shows under its name.
TEST_F(TecModels, EveryDisplayNameSelectsItsModelAndPrints) {
    struct Case {
        const char* name;
        // The two can differ: the B-402A has 267 across and 192 down, so swapping the axes would
        // be noticed.
        int32_t x, y;  // dots per inch
        int32_t width; // mm
    };
    const Case cases[] = {
        {"B-30 (200 dpi)", 192, 192, 76},     {"B-65 (200 dpi)", 192, 192, 255},
        {"B-402 (200 dpi)", 203, 192, 116},   {"B-402A (260 dpi)", 267, 192, 116},
        {"B-602 (200 dpi)", 203, 203, 160},   {"B-602A (260 dpi)", 267, 203, 160},
        {"B-372 (300 dpi)", 306, 306, 79},    {"B-419 (200 dpi)", 203, 203, 104},
        {"B-431 (200 dpi)", 203, 203, 118},   {"B-452 (300 dpi)", 300, 300, 114},
        {"B-452HS (600 dpi)", 600, 600, 110}, {"B-472 (200 dpi)", 203, 203, 104},
        {"B-482 (300 dpi)", 306, 306, 104},   {"B-492 (300 dpi)", 306, 306, 104},
        {"B-572 (300 dpi)", 306, 306, 127},   {"B-672 (300 dpi)", 306, 306, 170},
        {"B-682 (300 dpi)", 306, 306, 170},   {"B-852 (300 dpi)", 300, 300, 216},
        {"B-872 (300 dpi)", 306, 306, 212},   {"B-882 (300 dpi)", 306, 306, 213},
        {"T9700 (200 dpi)", 192, 192, 255},   {"B-SV4D (200 dpi)", 203, 203, 108},
        {"B-SX4T (200 dpi)", 203, 203, 104},  {"B-SX5T (300 dpi)", 306, 306, 128},
        {"AG-2408 (200 dpi)", 203, 203, 104}, {"AG-2512 (300 dpi)", 306, 306, 127},
    };
    // A model added to the table without a row here fails at once instead of going untested.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(tecModels().size()));
    for (const Case& c : cases) {
        auto driver = newDriver();
        driver->SelectModel(c.name, 1);
        // Index 88 answers the horizontal resolution and 90 the vertical one.
        EXPECT_EQ(c.x, driver->GetDeviceCaps(88)) << c.name;
        EXPECT_EQ(c.y, driver->GetDeviceCaps(90)) << c.name;
        EXPECT_EQ(9999, driver->GetMaxQuantity()) << c.name;
        // A 50 x 30 mm label fits every model.
        const TTecJob job = runJob(c.name, counterLabels(1), 1, true, 500, 300);
        EXPECT_EQ(QList<int32_t>{0}, job.Answers.EndLabelAnswers) << c.name;
        // Fatal, because the next line takes the first label.
        ASSERT_EQ(1u, job.Stream.Labels.size()) << c.name << shown(job.Commands);
        const TTecLabel& label = job.Stream.Labels[0];
        ASSERT_EQ(2, label.Fields.size()) << c.name;
        EXPECT_EQ("0001", label.Fields[0].Data) << c.name;
        // The label-size command carries the printable width on the B-372 family.
        const QList<QByteArray> size = label.Commands.value(0).Fields;
        // Three fields mean that the width is the second one, in tenths of a millimetre with four
        // digits: 79 mm gives "0790". Models with another form of the command skip this check.
        if (size.size() == 3) {
            EXPECT_EQ(QByteArray::number(10 * c.width).rightJustified(4, '0'), size[1]) << c.name;
        }
    }
}

// One name differs in case, one lacks the resolution, one has a trailing space and one is empty.
// The comparison must be exact, with no trimming or nearest match.
TEST_F(TecModels, NamesThatDifferSelectNothing) {
    for (const char* name : {"b-482 (300 dpi)", "B-482", "B-482 (300 dpi) ", ""}) {
        auto driver = newDriver();
        driver->SelectModel(name, 1);
        // Without a model the resolution is -1, while the quantity limit keeps its usual value.
        EXPECT_EQ(-1, driver->GetDeviceCaps(88)) << name;
        EXPECT_EQ(9999, driver->GetMaxQuantity()) << name;
    }
}

TEST_F(TecModels, ModelsForceOrDefaultTheirSpeedAndRibbon) {
    struct Case {
        const char* name;
        const char* file;
        QList<std::pair<const char*, const char*>> settings;
        // Its last two characters are the speed and the ribbon: "T00C21" is speed 2 with ribbon 1.
        QByteArray feed; // the feed command
    };
    const Case cases[] = {
        // Whatever the file holds: speed 2, ribbon 1.
        {"B-452HS (600 dpi)", "TecB452HS.ini", {{"Speed", "8"}, {"Ribbon", "0"}}, "T00C21"},
        // No "Speed": 3, not the family's 5; ribbon 0.
        {"B-SV4D (200 dpi)", "TecBSV4D.ini", {{"Ribbon", "2"}}, "T00C30"},
        {"B-SX4T (200 dpi)", "TecBSX4T.ini", {}, "T00C31"},
        {"B-SX4T (200 dpi)", "TecBSX4T.ini", {{"Speed", "6"}}, "T00C61"},
        {"B-419 (200 dpi)", "TecB419.ini", {{"Ribbon", "2"}}, "T00C50"},
        {"B-472 (200 dpi)", "TecB472.Ini", {{"Ribbon", "2"}}, "T00C52"},
    };
    // Settings stay in the file from one case to the next. The B-SX4T case without settings
    // therefore has to come before the one that stores speed 6, or it would no longer see the
    // default.
    for (const Case& c : cases) {
        for (const auto& [key, value] : c.settings)
            setSetting(c.file, key, value);
        const TTecJob job = runJob(c.name, counterLabels(1), 1, true, 500, 300);
        EXPECT_TRUE(job.Commands.contains("{" + c.feed + "|}")) << c.name << shown(job.Commands);
    }
}

TEST_F(TecModels, ModelKeysAreReadAndWrittenAfterTheFamilys) {
    setSetting("TecB672.Ini", "Volt Rewind Motor", "-3");
    setSetting("TecB672.Ini", "Volt Back Motor", "12");
    const TTecJob job = runJob("B-672 (300 dpi)", counterLabels(1), 1, true, 500, 300);
    // Each voltage is sent as a sign and two digits, so -3 becomes "-03" and 12 becomes "+12".
    EXPECT_TRUE(job.Commands.contains("{RM;-03+12|}")) << shown(job.Commands);

    QTemporaryDir work;
    // Works on the model directly, without a driver, but on the same data folder, so that
    // setting() sees what it saves. The result of findTecModel is dereferenced unchecked, so the
    // name must be in the table.
    TModel_Bx30 model({work.path(), dataRoot()}, *findTecModel("B-602 (200 dpi)"));
    // Comes before loading, since the settings are kept in a section per printer, such as [PRINTER
    // #1].
    model.SetPrinterNumber(1);
    model.LoadSettings();
    EXPECT_EQ(0, model.SaveRibbon);
    // The speed goes in as a choice and not as a value: no argument is 3, yet the setting reads 3
    // afterwards. The backfeed 4 and the sensor 2 arrive unchanged.
    model.StoreSpeedChoice({1, 4, 2, 1, true, true});
    EXPECT_EQ(3, model.Settings().Speed);
    EXPECT_EQ(4, model.Settings().BackfeedAdjust);
    EXPECT_EQ(2, model.Settings().Sensor);
    // The file is looked at only after this call. The key texts below have to match the stored
    // ones letter for letter.
    model.SaveSettings();
    EXPECT_EQ("1", setting("TecB602.Ini", "Write In Pause"));
    EXPECT_EQ("1", setting("TecB602.Ini", "Save Ribon"));
    EXPECT_EQ("3", setting("TecB602.Ini", "Speed"));
    // An empty issue mode loads the continuous mode.
    setSetting("TecB602.Ini", "Issue Mode", "");
    // Loading again into the same object must replace the mode it held before.
    model.LoadSettings();
    EXPECT_EQ('C', model.Settings().IssueMode);
}

TEST_F(TecModels, DialogSectionAndCaptionNameTheModel) {
    QTemporaryDir work;
    for (const TTecModel& row : tecModels()) {
        const QString word = QString::fromLatin1(row.ModelWord);
        // The factory is a temporary that is gone after this statement, so the model must live on
        // without it.
        std::unique_ptr<drvengine::TVirtualDrv> model = TToshibaObjDriver().NewModel(
            QString::fromLatin1(row.DisplayName), {work.path(), dataRoot()});
        ASSERT_TRUE(model) << row.DisplayName;
        // The B-482's section keeps the lower-case b of its class: "DLG_b482".
        EXPECT_EQ(0, model->GetDialogSection().compare("DLG_" + word, Qt::CaseInsensitive))
            << row.DisplayName;
        // The caption is asked for through the family's class. static_cast checks nothing, so this
        // relies on NewModel creating the class that row.Family names; a mismatch would be
        // undefined behaviour.
        const QString caption = row.Family == TTecFamily::Bx30
                                    ? static_cast<TModel_Bx30&>(*model).GetDialogCaption()
                                    : static_cast<TModel_Bx72&>(*model).GetDialogCaption();
        EXPECT_EQ("Printer parameters " + word, caption) << row.DisplayName;
        EXPECT_EQ(QString::fromLatin1(row.DisplayName), model->GetDriverName());
    }
}

} // namespace
