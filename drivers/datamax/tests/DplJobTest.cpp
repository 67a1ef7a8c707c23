// Jobs through the DPL driver's interface: the job setup and label format of the first label,
// what later labels repeat, the printer data that shapes the header, and the header variants of
// the models.
#include "DplTest.h"

#include "common/IniFileInterface.h"
#include "platform/com/Plugin.h"
#include "platform/testing/Files.h"

#include <QFile>

using namespace vantu;
using namespace vantu::datamax;
using namespace vantu::datamax::testing;
using vantu::drvengine::testing::counterLabels;

namespace {

// A QByteArray and not a plain literal, so that Stx + "L" joins bytes; adding two literals would
// not compile.
const QByteArray Stx("\x02");

// The label format every label of a default DMX 400 job on the 100 x 50 mm format repeats.
QByteArray dmx400Format(const char* Counter) {
    // The text record reads 1, 0, 4, 4, 000, then row 0162 and column 0010. The bar code record
    // has multipliers 4 and 2, height 039, row 0103 and column 0010; the B before its counter
    // belongs to the symbol's data, and the reader drops it from Decoded.
    return Stx + "L\r\nA1\r\nD11\r\nH0\r\nySFR\r\nSC\r\nPC\r\npC\r\n" +
           QByteArray("104400001620010") + Counter + "\r\n" + "1E4203901030010B" + Counter +
           "\r\nQ0001\r\nE\r\n";
}

class DplJob : public DplTest {};

TEST_F(DplJob, ThePluginHandsOutTheDplInterface) {
    TLibraryHandle library = LoadPluginLibrary(DatamaxDriverPlugin.Library);
    ASSERT_NE(nullptr, library);
    {
        // The inner block makes the ComPtr release the driver before FreePluginLibrary runs; a
        // release after that would call into code that may be unloaded.
        ComPtr<IDatamaxDriver_It> driver =
            GetPluginInterface<IDatamaxDriver_It>(library, DatamaxDriverPlugin.Export);
        ASSERT_TRUE(driver);
        EXPECT_EQ(3, driver->GetDriverKind());
        // A caller tells the printer languages apart by querying for their interfaces, so this
        // driver must not answer to the Zebra one.
        EXPECT_FALSE(driver.query<IZebraDriver_It>());
        driver->SelectModel("DMX 400 (203 dpi)", 1);
        // The answer depends on the model selected just before: 203 is the resolution in its name.
        EXPECT_EQ(203, driver->GetDeviceCaps(88));
        // Rounded boxes and ellipses are refused before the driver.
        EXPECT_EQ(-1, driver->AddEllipseField(nullptr, nullptr, nullptr));
    }
    FreePluginLibrary(library);
}

TEST_F(DplJob, Dmx400FirstLabelCarriesTheJobSetupAndLaterLabelsTheFormatOnly) {
    const TDplJob job = runJob("DMX 400 (203 dpi)", counterLabels(2));
    EXPECT_EQ((QList<int32_t>{0, 0}), job.Answers.EndLabelAnswers);
    // Compared byte for byte, so the order of the setup commands counts too. The 50 mm label gives
    // c0200 at 4 units per millimetre, and M0600 is three times that.
    const QByteArray setup = Stx + "s\r\n" + Stx + "c0200\r\n" + Stx + "SC\r\n" + Stx + "RN\r\n" +
                             Stx + "V0\r\n" + Stx + "Kf0100\r\n" + Stx + "O0220\r\n" + Stx +
                             "M0600\r\n" + Stx + "F\r\n";
    // The second format follows the first directly: a setup command repeated between the labels
    // would fail this comparison.
    EXPECT_EQ(setup + dmx400Format("0001") + dmx400Format("0002"), job.Commands);

    // The reader sees the same: one setup, two labels with their fields where the driver put
    // them.
    ASSERT_EQ(2u, job.Stream.Labels.size());
    // The reader lists the L that opens a label among the system commands, hence one L per label
    // after the single setup.
    EXPECT_EQ((QList<QByteArray>{"s", "c0200", "SC", "RN", "V0", "Kf0100", "O0220", "M0600", "F",
                                 "L", "L"}),
              job.Stream.System);
    for (size_t i = 0; i < 2; ++i) {
        const TDplLabel& label = job.Stream.Labels[i];
        EXPECT_EQ(1, label.Quantity);
        ASSERT_EQ(2u, label.Records.size());
        const TDplRecord& text = label.Records[0];
        EXPECT_EQ(TDplRecord::Text, text.Kind);
        EXPECT_EQ('0', text.Id);
        EXPECT_EQ(4, text.Multiplier1);
        EXPECT_EQ(162, text.Row);
        EXPECT_EQ(10, text.Column);
        // Label i carries counter i + 1 padded to four digits: "0001", then "0002".
        const QByteArray counter = QByteArray::number(i + 1).rightJustified(4, '0');
        EXPECT_EQ(counter, text.Data);
        const TDplRecord& code = label.Records[1];
        EXPECT_EQ(TDplRecord::BarCode, code.Kind);
        EXPECT_TRUE(code.Readable);
        EXPECT_EQ(4, code.Multiplier1);
        EXPECT_EQ(2, code.Multiplier2);
        EXPECT_EQ(39, code.Size);
        // Decoded is the data as a scanner would give it, without the leading B of the record.
        EXPECT_EQ(counter, code.Decoded);
    }
}

TEST_F(DplJob, EveryJobStartSavesThePrinterDataAndSendsTheCommandListOnce) {
    // The bar splits the list into two commands: ^B becomes STX and gives STX Z, while ^A becomes
    // SOH and ends the second line, AB.
    setSetting("Dmx400.Ini", "Set Printer Clock", "^BZ|AB^A");
    setSetting("Dmx400.Ini", "Status Response", "1");
    // The 1 and 2 are the SOH and STX bytes the stream is read with; the main frame test passes
    // '^' and '~' in their place.
    const TDplJob job = runJob("DMX 400 (203 dpi)", counterLabels(1), 1, 1, 2, false);
    EXPECT_TRUE(job.Commands.startsWith(Stx + "a\r\n" + Stx + "Z\r\nAB\x01\r\n" + Stx + "s\r\n"))
        << job.Commands.toStdString();
    // The user's commands go as typed: the reader sees the SOH that ends "AB^A" without its
    // letter, and nothing else amiss.
    EXPECT_EQ("SOH without its letter", errorsOf(job.Stream));
    // AB has no control byte before it, so the reader files it as stray data and not as a command.
    EXPECT_EQ(QList<QByteArray>{"AB"}, job.Stream.Stray);
    // The status request comes first, then the user's command, then the driver's own setup.
    EXPECT_EQ((QList<QByteArray>{"a", "Z", "s"}), job.Stream.System.mid(0, 3));
    // Cleared and saved: the next job sends nothing of it.
    EXPECT_EQ(QString(), setting("Dmx400.Ini", "Set Printer Clock"));
    // The test never set this key: the job start writes the defaults it loaded along with the
    // settings that were given.
    EXPECT_EQ(QString("C"), setting("Dmx400.Ini", "Issue Mode"));
    const TDplJob next = runJob("DMX 400 (203 dpi)", counterLabels(1));
    // Status Response is a lasting setting and still gives its command, while the cleared list
    // leaves nothing between "a" and "s".
    EXPECT_TRUE(next.Commands.startsWith(Stx + "a\r\n" + Stx + "s\r\n"));
    // The file on disk holds the section as the settings dialog reads it.
    EXPECT_TRUE(vantu::testing::fileBytes(settingsFile("Dmx400.Ini"))
                    .contains("\r\nIssue Mode=C\r\nRibbon=1\r\nCutter="));
}

// A command list cleared at the job's start whose file cannot be written: the job goes on, and
// the failure is logged once, with the file and the reason.
TEST_F(DplJob, ACommandListClearedIntoAFileThatCannotBeWrittenIsLoggedOnce) {
    setSetting("Dmx400.Ini", "Set Printer Clock", "^BZ");
    TDplJob job;
    // The lambda captures job by reference, so the stream made while the root is read-only can
    // still be checked afterwards.
    const QStringList logged = drvengine::testing::loggedWithReadOnlyRoot(
        [&] { job = runJob("DMX 400 (203 dpi)", counterLabels(2), 1, 1, 2, false); });
    // The list is sent although clearing it in the file fails.
    EXPECT_TRUE(job.Commands.contains(Stx + "Z\r\n"));
    // The job has two labels but must log one entry, so the clearing may not be tried again, or
    // logged again, for the second label.
    EXPECT_EQ(logged.filter("Cannot write"),
              QStringList{"Info=Cannot write the settings file \"" + settingsFile("Dmx400.Ini") +
                          "\": Permission denied"});
}

TEST_F(DplJob, CommandListEscapesBecomeControlBytes) {
    struct Case {
        const char* list;
        QByteArray lines;
    };
    // A bar ends a command and so does the end of the list, and each command gets its own CR LF.
    // That is why "^Qa|" gives two line ends, the second for the empty command after the bar.
    const Case cases[] = {
        {"^BZ|^AB", "\x02Z\r\n\x01"
                    "B\r\n"},
        {"x^[y", "x\x1By\r\n"}, // ESC, as the settings dialog tells the user
        {"^Qa|", "^a\r\n\r\n"}, // an unknown escape keeps the caret alone; an empty command
        {"end^", "end^\r\n"},
    };
    for (const Case& c : cases) {
        setSetting("Alg.Ini", "Set Printer Clock", c.list);
        const TDplJob job = runJob("Allegro (203 dpi)", counterLabels(1));
        // The user's lines must come ahead of the first command of the driver's setup.
        EXPECT_TRUE(job.Commands.startsWith(c.lines + Stx + "s\r\n")) << c.list;
    }
}

TEST_F(DplJob, SensorCutterAndPrinterDataShapeTheHeader) {
    struct Case {
        QList<std::pair<const char*, const char*>> settings;
        // Sensor picks "e", "r", the continuous length or, for 3, none of them; Ribbon picks RN,
        // RY or nothing. The digit after V joins two settings: Issue Mode N gives 4 and the cutter
        // adds 1, so both together give V5.
        QList<QByteArray> system; // after "s", up to "L"
        // The cut interval stands just before the quantity: a Cutter Quantity of 5 gives ":0005".
        QList<QByteArray> format; // the commands of the label format
    };
    const QList<QByteArray> defaultFormat{"A1", "D11", "H0", "ySFR", "SC", "PC", "pC", "Q0001"};
    // Speeds and the memory module are stored as character codes: Speed 71 is 'G' and gives PG,
    // Feed Speed 69 gives SE, BackUp Speed 65 gives pA, and module 67 gives qC. Where both clear
    // settings are on, Clear All Memory wins: Q is sent and no q command.
    const Case cases[] = {
        {{{"Sensor", "1"}},
         {"e", "SC", "RN", "V0", "Kf0100", "O0220", "M0600", "F"},
         defaultFormat},
        {{{"Sensor", "2"}, {"Pause Each Label", "1"}, {"Ribbon", "2"}},
         {"r", "SC", "J", "RY", "V0", "Kf0100", "O0220", "M0600", "F"},
         defaultFormat},
        {{{"Sensor", "3"}, {"Ribbon", "0"}, {"Feed Label", "0"}},
         {"SC", "V0", "Kf0100", "O0220", "M0600"},
         defaultFormat},
        {{{"Cutter", "1"}, {"Issue Mode", "N"}, {"Cutter Quantity", "5"}},
         {"c0200", "SC", "RN", "V5", "Kf0100", "O0220", "M0600", "F"},
         {"A1", "D11", "H0", "ySFR", "SC", "PC", "pC", ":0005", "Q0001"}},
        {{{"Issue Mode", "N"}, {"Clear All Memory", "1"}, {"Clear Memory", "1"}},
         {"c0200", "SC", "RN", "V4", "Kf0100", "O0220", "M0600", "Q", "F"},
         defaultFormat},
        {{{"Clear Memory", "1"}, {"Memory Module", "67"}, {"Caracter Set", "22"}},
         {"c0200", "SC", "RN", "V0", "Kf0100", "O0220", "M0600", "qC", "F"},
         {"A1", "D11", "H0", "ySUS", "SC", "PC", "pC", "Q0001"}},
        {{{"Zero Check", "0"},
          {"dwSize", "2"},
          {"dhSize", "3"},
          {"Head Voltage", "12"},
          {"Format Operation", "3"},
          {"Caracter Set", "40"},
          {"Speed", "71"},
          {"Feed Speed", "69"},
          {"BackUp Speed", "65"}},
         {"c0200", "SC", "RN", "V0", "Kf0100", "O0220", "M0600", "F"},
         // A symbol set the table does not have loads the default one (DplInjection).
         {"A3", "D23", "H12", "z", "ySFR", "SE", "PG", "pA", "Q0001"}},
    };
    for (const Case& c : cases) {
        for (const auto& [key, value] : c.settings)
            setSetting("Dmx400.Ini", key, value);
        // One label without objects is enough here, as the header does not depend on the fields.
        const TDplJob job = runJob("DMX 400 (203 dpi)", {{}});
        ASSERT_EQ(1u, job.Stream.Labels.size());
        // The "s" and the L are the same in all cases, so the table leaves them out.
        QList<QByteArray> expected{"s"};
        expected << c.system << "L";
        EXPECT_EQ(expected, job.Stream.System) << job.Commands.toStdString();
        EXPECT_EQ(c.format, job.Stream.Labels[0].Commands) << job.Commands.toStdString();
        // Back to the defaults for the next case.
        for (const auto& [key, value] : c.settings)
            setSetting("Dmx400.Ini", key, QString());
        // Setting a key to an empty string does not remove it, and an empty value can count as a
        // bad one, as Issue Mode shows in the control code test. The job start has also saved the
        // whole section, so it is erased to keep this case's values out of the next.
        const ComPtr<IIniFile_It> ini = GetIniFile(settingsFile("Dmx400.Ini"));
        ini->EraseSection("PRINTER #1");
    }
}

TEST_F(DplJob, CutAtEndCutsOnceAfterTheWholeQuantity) {
    setSetting("Dmx400.Ini", "Cutter", "1");
    setSetting("Dmx400.Ini", "Cut at end", "1");
    auto driver = newDriver();
    drvengine::testing::TTestJob job;
    job.Info().CopyCount = 250;
    // Run through the engine directly because the copy count has to be set on the job first.
    const auto result =
        drvengine::testing::runDriverJob(*driver, job, "DMX 400 (203 dpi)", 1, counterLabels(2));
    const TDplStream stream = readDpl(result.Commands);
    EXPECT_EQ("", errorsOf(stream));
    ASSERT_EQ(2u, stream.Labels.size());
    for (const TDplLabel& label : stream.Labels) {
        // The cut interval equals the quantity, 250, so the one cut of each label falls after its
        // last copy.
        EXPECT_TRUE(label.Commands.contains(":0250"));
        EXPECT_EQ(250, label.Quantity);
    }
}

TEST_F(DplJob, LabelHeightGivesTheContinuousAndTheMaximumLength) {
    struct Case {
        int32_t height; // tenths of a millimetre
        QByteArray continuous;
        QByteArray maximum;
    };
    // The continuous length is 4 units per millimetre and the maximum three times that: 12.5 mm
    // gives 50 and 150. For 1000 mm the maximum would be 12000, so it is held at 9999 while c4000
    // still fits.
    const Case cases[] = {
        {1000, "c0400", "M1200"},
        {125, "c0050", "M0150"},
        // Three labels of 1000 mm are longer than the command's four digits: capped.
        {10000, "c4000", "M9999"},
    };
    for (const Case& c : cases) {
        auto driver = newDriver();
        drvengine::testing::TTestJob job;
        // The format must exist under this name before the job refers to it; its height is what
        // the driver turns into both lengths.
        ASSERT_TRUE(job.AddFormat("Tall", 800, c.height));
        job.Info().FormatName = "Tall";
        const auto result =
            drvengine::testing::runDriverJob(*driver, job, "I4206 (203 dpi)", 1, {{}});
        const TDplStream stream = readDpl(result.Commands);
        EXPECT_EQ("", errorsOf(stream));
        EXPECT_TRUE(stream.System.contains(c.continuous)) << c.height;
        EXPECT_TRUE(stream.System.contains(c.maximum)) << c.height;
    }
}

TEST_F(DplJob, AValueBeyondItsDigitsFailsTheLabelWithAMessage) {
    struct Case {
        const char* key;
        const char* value;
        int32_t copies;
        QString message;
    };
    // A minus sign does not fit a digit field, so -5 and -1 fail as surely as 12000 does in four
    // digits. In the last case the copy count is at fault; its Zero Check value only fills the key
    // column.
    const Case cases[] = {
        {"Cut Adjust position", "-5", 1,
         "The label cannot be printed: its present distance -5 does not fit the 4 digits of its "
         "DPL command."},
        {"Top of Form", "12000", 1,
         "The label cannot be printed: its start of print offset 12000 does not fit the 4 digits "
         "of its DPL command."},
        {"Head Voltage", "-1", 1,
         "The label cannot be printed: its heat setting -1 does not fit the 2 digits of its DPL "
         "command."},
        {"Zero Check", "1", 10000,
         "The label cannot be printed: its label quantity 10000 does not fit the 4 digits of its "
         "DPL command."},
    };
    for (const Case& c : cases) {
        // The messages gather over the whole test, so they are cleared for each case to be
        // compared alone.
        m_messages.clear();
        setSetting("Dmx400.Ini", c.key, c.value);
        auto driver = newDriver();
        drvengine::testing::TTestJob job;
        job.Info().CopyCount = c.copies;
        const auto result =
            drvengine::testing::runDriverJob(*driver, job, "DMX 400 (203 dpi)", 1, {{}});
        // The label already fails when it begins, and ending it must fail as well; neither may
        // leave any bytes, not even the job setup.
        EXPECT_EQ(QList<int32_t>{-1}, result.BeginLabelAnswers) << c.key;
        EXPECT_EQ(QList<int32_t>{-1}, result.EndLabelAnswers) << c.key;
        EXPECT_EQ(QByteArray(), result.Commands) << c.key;
        // Two failing calls, but the user sees a single message.
        EXPECT_EQ(QStringList{c.message}, m_messages.texts()) << c.key;
        setSetting("Dmx400.Ini", c.key, QString());
        GetIniFile(settingsFile("Dmx400.Ini"))->EraseSection("PRINTER #1");
    }
}

TEST_F(DplJob, MainFrameControlCodesLeadWithCaretAndTilde) {
    setSetting("Dmx400.Ini", "Control Code", "1");
    const TDplJob job = runJob("DMX 400 (203 dpi)", counterLabels(1), 1, '^', '~');
    EXPECT_TRUE(job.Commands.startsWith("~s\r\n~c0200\r\n")) << job.Commands.toStdString();
    // With '~' as the lead, an STX anywhere would mean that some command ignored the setting.
    EXPECT_FALSE(job.Commands.contains('\x02'));
    ASSERT_EQ(1u, job.Stream.Labels.size());
}

TEST_F(DplJob, AControlCodeOutOfRangeLoadsTheStandardOneAndIsLogged) {
    setSetting("Dmx400.Ini", "Control Code", "2");
    // An empty value is treated as a bad one and not as a missing one: it is logged and loads C,
    // which shows as V0 below.
    setSetting("Dmx400.Ini", "Issue Mode", "");
    const TDplJob job = runJob("DMX 400 (203 dpi)", counterLabels(1));
    // No command starts with a zero byte.
    EXPECT_FALSE(job.Commands.contains('\0'));
    EXPECT_TRUE(job.Commands.startsWith(Stx + "s\r\n"));
    EXPECT_TRUE(job.Stream.System.contains("V0"));
    const QByteArray log = vantu::testing::fileBytes(m_home.filePath("Error.Log"));
    EXPECT_TRUE(log.contains("\"Control Code\" of [PRINTER #1]")) << log.toStdString();
    EXPECT_TRUE(log.contains("\"Issue Mode\" of [PRINTER #1]")) << log.toStdString();
    // What is saved is what was used.
    EXPECT_EQ(QString("0"), setting("Dmx400.Ini", "Control Code"));
}

TEST_F(DplJob, ModelHeaderVariants) {
    struct Case {
        const char* model;
        const char* file;
        QList<QByteArray> system; // with "Clear All Memory" on
        QList<QByteArray> format; // the label format's commands
    };
    const QList<QByteArray> noAttribute{"D11", "H0", "ySFR", "SC", "PC", "pC", "Q0001"};
    // Clearing all memory takes three forms: one command per module (qA, qB), a single Q, or
    // QCCLEAR. The models with QCCLEAR also send no "s" and open the format with W.
    const Case cases[] = {
        {"Allegro (203 dpi)",
         "Alg.Ini",
         {"s", "c0200", "SC", "RN", "V0", "Kf0100", "O0300", "M0600", "qA", "qB", "F", "L"},
         noAttribute},
        {"Prodigy Plus (152 dpi)",
         "ProP152.Ini",
         {"s", "c0200", "SC", "RN", "V0", "Kf0100", "O0110", "M0600", "qA", "qB", "F", "L"},
         noAttribute},
        {"D470 (203 dpi)",
         "D470203.Ini",
         {"s", "c0200", "SC", "RN", "V0", "Kf0100", "O0110", "M0600", "qA", "qB", "F", "L"},
         noAttribute},
        {"Prodigy (152 dpi)",
         "Pro152",
         {"c0200", "SC", "RN", "V0", "Kf0100", "O0250", "M0600", "QCCLEAR", "F", "L"},
         {"W", "D11", "H0", "ySFR", "SC", "PC", "pC", "Q0001"}},
        {"D460 (152 dpi)",
         "D460.Ini",
         {"c0200", "SC", "RN", "V0", "Kf0100", "O0250", "M0600", "QCCLEAR", "F", "L"},
         {"W", "D11", "H0", "ySFR", "SC", "PC", "pC", "Q0001"}},
        {"Titan 6200 (203 dpi)",
         "Titan62.Ini",
         {"s", "c0200", "SC", "RN", "V0", "Kf0100", "O0300", "M0600", "Q", "F", "L"},
         noAttribute},
        {"E4203 (203 dpi)",
         "E4203.Ini",
         {"s", "c0200", "SC", "RN", "V0", "Kf0100", "O0300", "M0600", "Q", "F", "L"},
         {"A1", "D11", "H0", "ySFR", "SC", "PC", "pC", "Q0001"}},
    };
    for (const Case& c : cases) {
        // Each model has its own settings file, so nothing needs to be erased between the cases.
        setSetting(c.file, "Clear All Memory", "1");
        // The forced start of print offset wins over the file.
        setSetting(c.file, "Top of Form", "300");
        // With 300 in the file, O0300 shows a model that takes the setting, while O0110 and O0250
        // come from models that force their own.
        const TDplJob job = runJob(c.model, counterLabels(1));
        EXPECT_EQ(c.system, job.Stream.System) << c.model;
        ASSERT_EQ(1u, job.Stream.Labels.size()) << c.model;
        EXPECT_EQ(c.format, job.Stream.Labels[0].Commands) << c.model;
    }
    // A Prodigy clears one module by its letter.
    setSetting("Pro203", "Clear Memory", "1");
    // 66 is the character code of 'B', the letter inside QBCLEAR.
    setSetting("Pro203", "Memory Module", "66");
    const TDplJob prodigy = runJob("Prodigy (203 dpi)", counterLabels(1));
    EXPECT_TRUE(prodigy.Stream.System.contains("QBCLEAR"));
    // "Prodigy (152 dpi)" keeps its settings in a file without extension.
    EXPECT_TRUE(QFile::exists(settingsFile("Pro152")));
    // The loop wrote 300 here; the job start saved the forced value over it, and the same value as
    // the form stop position.
    EXPECT_EQ(QString("250"), setting("Pro152", "Top of Form"));
    EXPECT_EQ(QString("250"), setting("Pro152", "Form Stop Position"));
}

} // namespace
