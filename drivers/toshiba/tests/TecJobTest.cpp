// Jobs through the TEC driver's interface: the plug-in, both framings, the label-start commands
// of the families, the routes of first and later labels and the quantity split.
#include "TecTest.h"

#include "common/testing/SettingsTestLog.h"
#include "platform/com/Plugin.h"
#include "platform/path/Path.h"
#include "platform/testing/Files.h"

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

// Each adjustment command signed, its magnitude in a field of fixed width. A stored value
// beyond its field would break the command ("AX;+1500" in three digits): it gives the default
// at load, logged. Every record is read back by the TEC reader, which checks each width.
TEST_F(TecJob, FeedAndCutterAdjustmentsAreSigned) {
    struct Case {
        const char* model;
        const char* file;
        QList<std::pair<const char*, const char*>> settings;
        QByteArray command; // its name and fields, or its name alone when no label copies it
        bool logged = false;
    };
    const Case cases[] = {
        {"B-30 (200 dpi)", "TecB30.Ini", {{"Ajust Y Avance", "-12"}}, "AX;D0120,I0000"},
        {"B-30 (200 dpi)", "TecB30.Ini", {{"Ajust Y Avance", "3"}}, "AX;I0030,I0000"},
        // The cutter part is 0 while the cutter is off, its sign still follows the setting.
        {"B-30 (200 dpi)", "TecB30.Ini", {{"Ajust Cutter", "-5"}}, "AX;I0000,D0000"},
        {"B-30 (200 dpi)",
         "TecB30.Ini",
         {{"Ajust Cutter", "-5"}, {"Cutter", "1"}},
         "AX;I0000,D0050"},
        {"B-572 (300 dpi)", "TecB572.Ini", {{"Ajust X Avance", "12"}}, "AX;+012,-000,-00"},
        {"B-572 (300 dpi)",
         "TecB572.Ini",
         {{"Ajust X Avance", "-7"}, {"Ajust Recul ", "4"}},
         "AX;-007,-000,+04"},
        // At and beyond each field: four digits for ten times the B-30 adjustments.
        {"B-30 (200 dpi)", "TecB30.Ini", {{"Ajust Y Avance", "-999"}}, "AX;D9990,I0000"},
        {"B-30 (200 dpi)", "TecB30.Ini", {{"Ajust Y Avance", "1000"}}, "AX;I0000,I0000", true},
        {"B-30 (200 dpi)",
         "TecB30.Ini",
         {{"Ajust Cutter", "999"}, {"Cutter", "1"}},
         "AX;I0000,I9990"},
        {"B-30 (200 dpi)",
         "TecB30.Ini",
         {{"Ajust Cutter", "-1000"}, {"Cutter", "1"}},
         "AX;I0000,I0000",
         true},
        // Three digits for the B-372 feed and cutter, two for its backfeed.
        {"B-572 (300 dpi)", "TecB572.Ini", {{"Ajust X Avance", "999"}}, "AX;+999,-000,-00"},
        {"B-572 (300 dpi)", "TecB572.Ini", {{"Ajust X Avance", "1500"}}, "AX;-000,-000,-00", true},
        {"B-572 (300 dpi)",
         "TecB572.Ini",
         {{"Ajust Cutter", "-999"}, {"Cutter", "1"}},
         "AX;-000,-999,-00"},
        {"B-572 (300 dpi)",
         "TecB572.Ini",
         {{"Ajust Cutter", "1000"}, {"Cutter", "1"}},
         "AX;-000,-000,-00",
         true},
        {"B-572 (300 dpi)", "TecB572.Ini", {{"Ajust Recul ", "-99"}}, "AX;-000,-000,-99"},
        {"B-572 (300 dpi)", "TecB572.Ini", {{"Ajust Recul ", "100"}}, "AX;-000,-000,-00", true},
        // The head voltage in two digits.
        {"B-30 (200 dpi)", "TecB30.Ini", {{"Head Voltage", "-99"}}, "AY;D99"},
        {"B-30 (200 dpi)", "TecB30.Ini", {{"Head Voltage", "150"}}, "AY;I00", true},
        {"B-602 (200 dpi)", "TecB602.Ini", {{"Head Voltage", "-150"}}, "AY;I00,0", true},
        {"B-572 (300 dpi)", "TecB572.Ini", {{"Head Voltage", "99"}}, "AY;+99,0"},
        {"B-572 (300 dpi)", "TecB572.Ini", {{"Head Voltage", "150"}}, "AY;-00,0", true},
        // The backfeed of the B-402 and B-602: the sign letter and the magnitude, never "D-05".
        {"B-402 (200 dpi)", "TecB402.Ini", {{"Ajust Recul ", "-5"}}, "AO;D05"},
        {"B-402 (200 dpi)", "TecB402.Ini", {{"Ajust Recul ", "99"}}, "AO;I99"},
        {"B-602 (200 dpi)", "TecB602.Ini", {{"Ajust Recul ", "-99"}}, "AO;D99"},
        // Beyond: 0, whose backfeed file no label copies.
        {"B-402 (200 dpi)", "TecB402.Ini", {{"Ajust Recul ", "-100"}}, "AO", true},
        // The motor voltages of the B-672 in two digits each.
        {"B-672 (300 dpi)",
         "TecB672.Ini",
         {{"Volt Rewind Motor", "-99"}, {"Volt Back Motor", "99"}},
         "RM;-99+99"},
        {"B-672 (300 dpi)",
         "TecB672.Ini",
         {{"Volt Rewind Motor", "100"}, {"Volt Back Motor", "-3"}},
         "RM;-00-03",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.constData());
        for (const auto& [key, value] : c.settings)
            setSetting(c.file, key, value);
        // The settings refused so far, each with its key.
        const auto refused = [&c] {
            QStringList keys;
            for (const auto& entry : vantu::testing::errorLogEntries())
                for (const auto& [key, value] : c.settings)
                    if (entry.value("Info").contains("default used") &&
                        entry.value("Info").contains(QString("] %1 in").arg(key)))
                        keys << key;
            return keys.size();
        };
        const qsizetype logged = refused();
        const TTecJob job = runJob(c.model, counterLabels(1), 1, false);
        EXPECT_TRUE(job.Stream.Errors.isEmpty()) << errorsOf(job.Stream);
        const QByteArray name = c.command.left(c.command.indexOf(';'));
        QList<QByteArray> sent;
        for (const TTecCommand& command : job.Stream.Commands)
            if (command.Name == name)
                sent << command.Raw;
        EXPECT_EQ(sent,
                  c.command.contains(';') ? QList<QByteArray>{c.command} : QList<QByteArray>{})
            << shown(job.Commands);
        EXPECT_EQ(refused() > logged, c.logged);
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

// Every issue command whole, as the reader reads its fields: the quantity, the cut interval
// and the one-character settings each in its own width.
TEST_F(TecJob, IssueCommandsKeepEveryValueInItsField) {
    struct Case {
        QList<std::pair<const char*, const char*>> settings;
        int32_t copies;
        QList<QByteArray> issues; // the fields of each XS command, joined by ','
    };
    const Case cases[] = {
        {{}, 25000, {"I,9999,0000C5100", "I,9999,0000C5100", "I,5002,0000C5100"}},
        {{{"Cutter", "1"}, {"Cutter Quantity", "100"}},
         25000,
         {"I,9900,1000C5100", "I,9900,1000C5100", "I,5200,1000C5100"}},
        // No divisor: whole batches of the largest quantity.
        {{{"Cutter", "1"}, {"Cutter Quantity", "0"}},
         25000,
         {"I,9999,0000C5100", "I,9999,0000C5100", "I,5002,0000C5100"}},
        // One cut after the last label: the cut count has three digits, so the labels before
        // the last 999 go uncut.
        {{{"Cutter", "1"}, {"Cut at end", "1"}, {"Cutter Quantity", "7"}},
         25000,
         {"I,9999,0000C5100", "I,9999,0000C5100", "I,4003,0000C5100", "I,0999,9990C5100"}},
        {{{"Cutter", "1"}, {"Cut at end", "1"}}, 1500, {"I,0501,0000C5100", "I,0999,9990C5100"}},
        {{{"Cutter", "1"}, {"Cut at end", "1"}}, 999, {"I,0999,9990C5100"}},
        {{{"Cutter", "1"}, {"Cut at end", "1"}}, 250, {"I,0250,2500C5100"}},
        {{{"Speed", "10"}, {"Sensor", "2"}, {"Status Response", "1"}}, 3, {"I,0003,0002CA101"}},
    };
    for (const Case& c : cases) {
        for (const auto& [key, value] : c.settings)
            setSetting("TecB572.Ini", key, value);
        const TTecJob job = runJob("B-572 (300 dpi)", counterLabels(1), c.copies);
        QList<QByteArray> issues;
        for (const TTecLabel& label : job.Stream.Labels)
            issues << label.Issue.join(',');
        EXPECT_EQ(c.issues, issues) << shown(job.Commands);
        for (const auto& [key, value] : c.settings)
            setSetting("TecB572.Ini", key, QString());
    }
}

// A value that does not fit its field of the issue command is never cut or widened: the label
// fails with a message that names it, and the next label of the job prints.
TEST_F(TecJob, AnIssueValueBeyondItsFieldFailsTheLabel) {
    struct Case {
        const char* model;
        const char* file;
        QList<std::pair<const char*, const char*>> settings;
        QString message;
    };
    const QString cut = "The label cannot be printed: its %1 %2 does not fit the %3 digits of its "
                        "TEC command.";
    const Case cases[] = {
        // The B-372 spin box offers -500 to 500.
        {"B-572 (300 dpi)",
         "TecB572.Ini",
         {{"Cutter", "1"}, {"Cutter Quantity", "-5"}},
         cut.arg("cut quantity", "-5", "3")},
        {"B-572 (300 dpi)",
         "TecB572.Ini",
         {{"Cutter", "1"}, {"Cutter Quantity", "1500"}},
         cut.arg("cut quantity", "1500", "3")},
        {"B-30 (200 dpi)",
         "TecB30.Ini",
         {{"Cutter", "1"}, {"Cutter Quantity", "1500"}},
         cut.arg("cut quantity", "1500", "3")},
        {"B-30 (200 dpi)", "TecB30.Ini", {{"Speed", "12"}}, cut.arg("speed", "12", "1")},
        {"B-572 (300 dpi)", "TecB572.Ini", {{"Speed", "-3"}}, cut.arg("speed", "-3", "1")},
        {"B-572 (300 dpi)", "TecB572.Ini", {{"Sensor", "12"}}, cut.arg("sensor", "12", "1")},
        // Written by hand: the settings dialogs no longer store a ribbon of -1.
        {"B-602 (200 dpi)", "TecB602.Ini", {{"Ribbon", "-1"}}, cut.arg("ribbon", "-1", "1")},
    };
    for (const Case& c : cases) {
        for (const auto& [key, value] : c.settings)
            setSetting(c.file, key, value);
        m_messages.clear();
        auto driver = newDriver();
        drvengine::testing::TTestJob job;
        const auto result =
            drvengine::testing::runDriverJob(*driver, job, c.model, 1, counterLabels(1));
        EXPECT_EQ(QList<int32_t>{-1}, result.EndLabelAnswers) << c.model;
        EXPECT_EQ(QByteArray(), result.Commands) << c.model << shown(result.Commands);
        EXPECT_TRUE(m_messages.texts().contains(c.message))
            << c.message.toStdString() << "\n"
            << m_messages.texts().join('\n').toStdString();
        for (const auto& [key, value] : c.settings)
            setSetting(c.file, key, QString());
    }
}

// Where the model cuts the ribbon list below the form's choice, the settings dialog once stored
// a ribbon of -1: that value reads as the default ribbon, noted in the error log, and the label
// prints. Elsewhere a -1 is no choice of the dialog's and fails the label (above).
TEST_F(TecJob, ARibbonOfMinusOneTheDialogStoredPrintsAsTheDefault) {
    for (const TTecModel& row : tecModels()) {
        if (row.Family != TTecFamily::Bx30 ||
            dialogRow(row).RibbonItems.size() > qsizetype(FormRibbonChoice30))
            continue;
        SCOPED_TRACE(row.DisplayName);
        setSetting(QLatin1String(row.IniFile), "Ribbon", "-1");
        m_messages.clear();
        const TTecJob job = runJob(QLatin1String(row.DisplayName), counterLabels(1));
        EXPECT_EQ(QList<int32_t>{0}, job.Answers.EndLabelAnswers);
        EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join('\n').toStdString();
        ASSERT_EQ(1u, job.Stream.Labels.size()) << shown(job.Commands);
        EXPECT_EQ("0000C5100", job.Stream.Labels[0].Issue.value(3)) << shown(job.Commands);
        const QByteArray log = vantu::testing::fileBytes(m_home.filePath("Error.Log"));
        EXPECT_TRUE(
            log.contains("Invalid value \"-1\" of [PRINTER #1] Ribbon in " +
                         (dataRoot() + QLatin1Char('/') + QLatin1String(row.IniFile)).toUtf8()))
            << log.data();
    }
}

// The issue mode letter goes into the feed and issue commands as it is: a framing character
// there would end them, so any other character than a letter loads the continuous mode.
TEST_F(TecJob, AnIssueModeThatIsNoLetterLoadsTheContinuousMode) {
    for (const char* mode : {"|", "}", "{", "5"}) {
        setSetting("TecB572.Ini", "Issue Mode", mode);
        const TTecJob job = runJob("B-572 (300 dpi)", counterLabels(1));
        ASSERT_EQ(1u, job.Stream.Labels.size()) << mode << shown(job.Commands);
        EXPECT_EQ((QList<QByteArray>{"I", "0001", "0000C5100"}), job.Stream.Labels[0].Issue)
            << mode;
        EXPECT_TRUE(job.Commands.contains("{T00C51|}")) << mode << shown(job.Commands);
    }
    const QByteArray log = vantu::testing::fileBytes(m_home.filePath("Error.Log"));
    EXPECT_TRUE(log.contains("Invalid value \"5\" of [PRINTER #1] Issue Mode")) << log.data();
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
