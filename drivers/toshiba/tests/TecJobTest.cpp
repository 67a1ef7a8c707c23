// Jobs through the TEC driver's interface: the plug-in, both framings, the label-start commands
// of the families, the routes of first and later labels and the quantity split.
#include "TecTest.h"

#include "platform/com/Plugin.h"

using namespace vantu;
using namespace vantu::toshiba;
using namespace vantu::toshiba::testing;
using vantu::drvengine::testing::counterLabels;

namespace {

class TecJob : public TecTest {};

TEST_F(TecJob, ThePluginHandsOutTheTecInterface) {
    TLibraryHandle library = LoadPluginLibrary(ToshibaDriverPlugin.Library);
    ASSERT_NE(nullptr, library);
    {
        ComPtr<IToshibaDriver_It> driver =
            GetPluginInterface<IToshibaDriver_It>(library, ToshibaDriverPlugin.Export);
        ASSERT_TRUE(driver);
        EXPECT_EQ(1, driver->GetDriverKind());
        EXPECT_FALSE(driver.query<IZebraDriver_It>());
        driver->SelectModel("B-572 (300 dpi)", 1);
        EXPECT_EQ(306, driver->GetDeviceCaps(88));
    }
    FreePluginLibrary(library);
}

TEST_F(TecJob, B30FirstLabelCarriesTheSetupAndLaterLabelsTheirDataAndIssue) {
    const TTecJob job = runJob("B-30 (200 dpi)", counterLabels(2));
    EXPECT_EQ((QList<int32_t>{0, 0}), job.Answers.EndLabelAnswers);
    const QByteArray setup = "{D0530|{E0030|}\r\n{AX;I0000,I0000|}\r\n{AY;I00|}\r\n"
                             "{T00C51|}\r\n{C|}\r\n";
    const QByteArray formats = "{PC00;0026,0040,1,1,A,00,B,I00000|}\r\n"
                               "{XNB00;0026,0132,9,1,002,004,0,0100,I00000,000,1,000|}\r\n";
    const auto label = [](const char* Counter) {
        return QByteArray("{rC00;") + Counter + "|}\r\n{rB00;>6" + Counter +
               "|}\r\n{XS;I,0001,000,0000C5100|}\r\n";
    };
    EXPECT_EQ(setup + formats + label("0001") + label("0002"), job.Commands) << shown(job.Commands);
    ASSERT_EQ(2u, job.Stream.Labels.size());
    for (size_t i = 0; i < 2; ++i) {
        const TTecLabel& l = job.Stream.Labels[i];
        ASSERT_EQ(2, l.Fields.size());
        const QByteArray counter = QByteArray::number(int(i + 1)).rightJustified(4, '0');
        EXPECT_EQ("C", l.Fields[0].Kind);
        EXPECT_EQ(counter, l.Fields[0].Data);
        EXPECT_EQ((QList<QByteArray>{"0026", "0040", "1", "1", "A", "00", "B", "I00000"}),
                  l.Fields[0].Format);
        EXPECT_EQ("B", l.Fields[1].Kind);
        // Code 128 in code set C from its start code.
        EXPECT_EQ(">6" + counter, l.Fields[1].Data);
        EXPECT_EQ(1, l.Quantity);
    }
}

TEST_F(TecJob, EscapeFramingEndsEveryCommandWithLineFeedAndNul) {
    setSetting("TecB30.Ini", "Control Code", "0");
    setSetting("TecB30.Ini", "End Sequence", "0");
    const TTecJob job = runJob("B-30 (200 dpi)", counterLabels(1));
    EXPECT_TRUE(job.Commands.startsWith(QByteArray("\x1b"
                                                   "D0530\n\x1b"
                                                   "E0030\n",
                                                   14) +
                                        QByteArray(1, '\0') + "\x1b" + "AX;I0000,I0000\n" +
                                        QByteArray(1, '\0')))
        << shown(job.Commands);
    EXPECT_FALSE(job.Stream.Braces);
    ASSERT_EQ(1u, job.Stream.Labels.size());
    EXPECT_EQ("0001", job.Stream.Labels[0].Fields.value(0).Data);
}

TEST_F(TecJob, B372FamilyLabelSizeCarriesWidthAndHeight) {
    const TTecJob job = runJob("B-572 (300 dpi)", counterLabels(1));
    const QByteArray start = "{D0530,1270,0500|}\r\n{AX;-000,-000,-00|}\r\n{AY;-00,0|}\r\n"
                             "{T00C51|}\r\n{C|}\r\n";
    EXPECT_TRUE(job.Commands.startsWith(start)) << shown(job.Commands);
    EXPECT_TRUE(job.Commands.endsWith("{RC000;0001|}\r\n{RB00;>60001|}\r\n"
                                      "{XS;I,0001,0000C5100|}\r\n"))
        << shown(job.Commands);
}

TEST_F(TecJob, FeedAndCutterAdjustmentsAreSigned) {
    struct Case {
        const char* model;
        const char* file;
        QList<std::pair<const char*, const char*>> settings;
        QByteArray ax;
    };
    const Case cases[] = {
        {"B-30 (200 dpi)", "TecB30.Ini", {{"Ajust Y Avance", "-12"}}, "{AX;D0120,I0000|}"},
        {"B-30 (200 dpi)", "TecB30.Ini", {{"Ajust Y Avance", "3"}}, "{AX;I0030,I0000|}"},
        // The cutter part is 0 while the cutter is off, its sign still follows the setting.
        {"B-30 (200 dpi)", "TecB30.Ini", {{"Ajust Cutter", "-5"}}, "{AX;I0000,D0000|}"},
        {"B-30 (200 dpi)",
         "TecB30.Ini",
         {{"Ajust Cutter", "-5"}, {"Cutter", "1"}},
         "{AX;I0000,D0050|}"},
        {"B-572 (300 dpi)", "TecB572.Ini", {{"Ajust X Avance", "12"}}, "{AX;+012,-000,-00|}"},
        {"B-572 (300 dpi)",
         "TecB572.Ini",
         {{"Ajust X Avance", "-7"}, {"Ajust Recul ", "4"}},
         "{AX;-007,-000,+04|}"},
    };
    for (const Case& c : cases) {
        for (const auto& [key, value] : c.settings)
            setSetting(c.file, key, value);
        const TTecJob job = runJob(c.model, counterLabels(1), 1, false);
        EXPECT_TRUE(job.Commands.contains(c.ax + "\r\n")) << c.ax.constData() << "\n"
                                                          << shown(job.Commands);
        for (const auto& [key, value] : c.settings)
            setSetting(c.file, key, QString());
    }
}

TEST_F(TecJob, SpeedTenIsTheLetterA) {
    setSetting("TecB572.Ini", "Speed", "10");
    const TTecJob job = runJob("B-572 (300 dpi)", counterLabels(1));
    EXPECT_TRUE(job.Commands.contains("{T00CA1|}")) << shown(job.Commands);
    EXPECT_EQ((QList<QByteArray>{"I", "0001", "0000CA100"}), job.Stream.Labels.at(0).Issue);
}

TEST_F(TecJob, LargeQuantitiesAreSplitIntoBatches) {
    struct Case {
        QList<std::pair<const char*, const char*>> settings;
        QList<int32_t> batches;
    };
    const Case cases[] = {
        {{}, {9999, 9999, 5002}},
        {{{"Cutter", "1"}, {"Cutter Quantity", "100"}}, {9900, 9900, 5200}},
        // No divisor: whole batches of the largest quantity.
        {{{"Cutter", "1"}, {"Cutter Quantity", "0"}}, {9999, 9999, 5002}},
        {{{"Cutter", "1"}, {"Cut at end", "1"}, {"Cutter Quantity", "7"}}, {9999, 9999, 5002}},
    };
    for (const Case& c : cases) {
        for (const auto& [key, value] : c.settings)
            setSetting("TecB572.Ini", key, value);
        const TTecJob job = runJob("B-572 (300 dpi)", counterLabels(1), 25000);
        QList<int32_t> quantities;
        for (const TTecLabel& label : job.Stream.Labels)
            quantities << label.Quantity;
        EXPECT_EQ(c.batches, quantities) << shown(job.Commands);
        for (const auto& [key, value] : c.settings)
            setSetting("TecB572.Ini", key, QString());
    }
}

TEST_F(TecJob, LaterB372LabelsSendTheirDefinitionsOnlyWhenAskedTo) {
    const TTecJob kept = runJob("B-572 (300 dpi)", counterLabels(2));
    ASSERT_EQ(2u, kept.Stream.Labels.size());
    EXPECT_EQ((QList<QByteArray>{"RC", "RB", "XS"}), namesOf(kept.Stream.Labels[1].Commands));

    setSetting("TecB572.Ini", "RewritingAllData", "1");
    const TTecJob again = runJob("B-572 (300 dpi)", counterLabels(2));
    ASSERT_EQ(2u, again.Stream.Labels.size());
    EXPECT_EQ((QList<QByteArray>{"C", "PC", "XB", "RC", "RB", "XS"}),
              namesOf(again.Stream.Labels[1].Commands));
    EXPECT_EQ("0002", again.Stream.Labels[1].Fields.value(0).Data);
}

TEST_F(TecJob, ModelsSendTheirOwnStartCommands) {
    struct Case {
        const char* model;
        const char* file;
        QList<std::pair<const char*, const char*>> settings;
        QList<QByteArray> first; // the commands of the first label, up to its formats
    };
    const Case cases[] = {
        {"B-30 (200 dpi)", "TecB30.Ini", {}, {"D", "E", "AX", "AY", "T", "C", "PC"}},
        // The first Q command only with the cutter; no feed without "Feed Label".
        {"B-65 (200 dpi)", "TecB65.Ini", {{"Cutter", "1"}}, {"D", "E", "AX", "AY", "T", "Q1", "C"}},
        {"T9700 (200 dpi)", "TecT9700.Ini", {{"Feed Label", "0"}}, {"D", "E", "AX", "AY", "C"}},
        // The backfeed only when it is set.
        {"B-402 (200 dpi)", "TecB402.Ini", {}, {"D", "E", "AX", "AY", "T", "C", "PC"}},
        {"B-402 (200 dpi)",
         "TecB402.Ini",
         {{"Ajust Recul ", "4"}},
         {"D", "E", "AX", "AY", "AO", "T", "C"}},
        {"B-602 (200 dpi)", "TecB602.Ini", {}, {"D", "E", "LW", "AX", "AY", "T", "C"}},
        {"B-672 (300 dpi)", "TecB672.Ini", {}, {"D", "AX", "AY", "T", "RM", "C", "PC"}},
    };
    for (const Case& c : cases) {
        for (const auto& [key, value] : c.settings)
            setSetting(c.file, key, value);
        const TTecJob job = runJob(c.model, counterLabels(1));
        ASSERT_FALSE(job.Stream.Labels.empty()) << c.model << shown(job.Commands);
        const QList<QByteArray> names = namesOf(job.Stream.Labels[0].Commands);
        EXPECT_EQ(c.first, names.mid(0, c.first.size())) << c.model << "\n" << shown(job.Commands);
    }
}

} // namespace
