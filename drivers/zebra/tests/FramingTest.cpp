// The framing of ZPL jobs: the routes of every work mode and download type, the one-shot
// orders, the media and quantity commands and the stored names.
#include "ZebraTest.h"

#include "ZplReader.h"
#include "ZplRenderer.h"
#include "common/IniFileInterface.h"
#include "drivers/engine/testing/PrinterSettingsAccess.h"
#include "platform/testing/Files.h"
#include "platform/testing/IniPeer.h"
#include "platform/testing/Peer.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

using namespace vantu;
using namespace vantu::zebra;
using namespace vantu::zebra::testing;
using vantu::drvengine::testing::counterLabels;

namespace {

class Framing : public ZebraTest {
protected:
    // A changing counter text before a fixed text, label after label.
    static std::vector<TTestLabel> labels(int Count) {
        std::vector<TTestLabel> result;
        for (int n = 1; n <= Count; ++n)
            result.push_back(
                {textObject("Counter", QPoint(20, 30), {QString("%1").arg(n, 4, 10, QChar('0'))}),
                 textObject("", QPoint(20, 200), {"Fix"})});
        return result;
    }
};

TEST_F(Framing, EachWorkModeAndDownloadTypeRoutesItsFiles) {
    const QByteArray fixed = "^FO20,200^AAN,9,5^FDFix^FS\r\n";
    const QByteArray field = "^FO20,30^AAN,9,5";
    struct Case {
        int WorkMode;
        int DownloadType;
        const char* First;
        const char* Later;
    };
    const Case cases[] = {
        {0, 0, "ASRBCDEFGOHJTPKI", "ASJTPKI"}, {0, 1, "ASRBDEFGOLMPKI", "ASMTPKI"},
        {1, 0, "ASRBCDEFGOH", "AS"},           {1, 1, "ASRBDEFGOL", "AS"},
        {2, 0, "ASRJTPKI", "ASRJTPKI"},        {2, 1, "ASRMPKI", "ASRMTPKI"},
        {3, 0, "ASRBDEFGOPKNI", "ASQTPKI"},    {3, 1, "ASRBDEFGOPKNI", "ASQTPKI"},
    };
    for (const Case& c : cases) {
        SetUp();
        setSetting(Z4000, "Work Mode", c.WorkMode);
        setSetting(Z4000, "Loading Mode", c.DownloadType);
        const bool ascii = c.DownloadType == 0;
        QMap<char, QByteArray> files{
            {'R', "^XA^MCY^XZ\r\n"},
            {'B', "^XA^IDLabel.GRF^XZ\r\n"},
            {'C', "^XA\r\n^DFLabel.ZPL^FS\r\n"},
            {'D',
             QByteArray(!ascii || c.WorkMode == 3 ? "^XA\r\n" : "") + "^PR2^LH0,0^LL400^LT0^LS0"},
            {'E', "^PON^PMN^FWN"},
            {'F', "^CFD^CI7\r\n"},
            {'G', "^MNN^MTT^MD0^MMT~JS00^FS\r\n^FO0,0^FD^FS\r\n"},
            {'H', "^XZ\r\n"},
            {'I', "^XZ\r\n"},
            {'J', "^XA\r\n^XFLabel.ZPL^FS\r\n"},
            {'K', "^PQ1,0,1,Y\r\n"},
            {'L', "^ISLabel.GRF,N^FS\r\n^XZ\r\n"},
            {'M', "^XA\r\n^ILLabel.GRF^FS\r\n"},
            {'N', "^MCN\r\n"},
            {'Q', "^XA\r\n"},
        };
        QByteArray expected;
        for (int n = 1; n <= 3; ++n) {
            const QByteArray value = QByteArray::number(n).rightJustified(4, '0');
            const bool placeholders = n == 1 && c.WorkMode <= 1 && ascii;
            files['O'] = (placeholders ? field + "^FN0^FS\r\n" : QByteArray()) + fixed;
            if (c.WorkMode == 3)
                files['P'] = field + "^FV" + value + "^FS\r\n";
            else if (ascii)
                files['P'] = "^FN0^FD" + value + "^FS\r\n";
            else
                files['P'] = field + "^FD" + value + "^FS\r\n";
            for (char letter : QByteArray(n == 1 ? c.First : c.Later))
                expected += files.value(letter);
        }
        EXPECT_EQ(expected, runJob(Z4000, labels(3)))
            << "work mode " << c.WorkMode << ", download type " << c.DownloadType;
    }
}

// One-shot orders and a sensor calibration cleared at the job's start, into a file that cannot
// be written: the job goes on, and the failure is logged once, with the file and the reason.
TEST_F(Framing, OneShotOrdersClearedIntoAFileThatCannotBeWrittenAreLoggedOnce) {
    setSetting(Z4000, "Set Printer Clock", "^BZ");
    setSetting(Z4000, "Adjust Sensor", 1);
    QByteArray commands;
    const QStringList logged = drvengine::testing::loggedWithReadOnlyRoot(
        [&] { commands = runJob(Z4000, counterLabels(2)); });
    EXPECT_TRUE(commands.contains("^BZ\r\n"));
    EXPECT_TRUE(commands.contains("^SS"));
    EXPECT_EQ(logged.filter("Cannot write"),
              QStringList{"Info=Cannot write the settings file \"" + settingsFile(Z4000) +
                          "\": Permission denied"});
}

// The settings file is written at a job's start only for an order the job cleared: a job with
// none leaves what another program (a second Vantu, the import service) wrote there since this
// one read the file.
TEST_F(Framing, OnlyAJobThatClearsAnOrderWritesTheSettingsFile) {
    REQUIRE_PEER("crudini");
    const QString file = settingsFile(Z4000);
    setSetting(Z4000, "Set Printer Clock", "@");
    ASSERT_TRUE(GetIniFile(file)->UpdateFile());
    const QByteArray other = "[PRINTER #1]\r\nSpeed=6\r\nSet Printer Clock=@\r\n";
    vantu::testing::writeFile(file, other);
    runJob(Z4000, counterLabels(2));
    EXPECT_EQ(vantu::testing::fileBytes(file), other);

    for (const auto& [key, value] :
         {std::pair<const char*, const char*>{"Set Printer Clock", "^BZ"},
          {"Change Tilde", "1"},
          {"Next Label Format Memory", "1"}}) {
        SCOPED_TRACE(key);
        setSetting(Z4000, key, value);
        vantu::testing::writeFile(file, other);
        runJob(Z4000, counterLabels(1));
        EXPECT_EQ(vantu::testing::crudiniGet(file, "PRINTER #1", key),
                  QString(key) == "Set Printer Clock" ? "@" : "0");
    }
}

TEST_F(Framing, OneShotOrdersReachThePrinterOnceAndAreSavedCleared) {
    setSetting(Z4000, "Next Label Format Memory", 1);
    setSetting(Z4000, "Set Printer Clock", "^BZ");
    setSetting(Z4000, "Change Caret", 1);
    setSetting(Z4000, "Printer Change Option", "#");
    setSetting(Z4000, "Format Prefix", "^");
    setSetting(Z4000, "Change Tilde", 1);
    setSetting(Z4000, "Change Delimiter", 1);
    setSetting(Z4000, "Adjust Sensor", 1);
    for (const auto& [key, value] : {std::pair{"Web Sensor", 1},
                                     {"Media Sensor", 2},
                                     {"Ribbon Sensor", 3},
                                     {"Media Led", 4},
                                     {"Ribbon Led", 5}})
        setSetting(Z4000, key, value);
    const QByteArray first = runJob(Z4000, counterLabels(2));
    EXPECT_TRUE(first.startsWith("#XA#CC^#XZ\r\n"
                                 "^XA^CT~^XZ\r\n"
                                 "^XA^CD,^XZ\r\n"
                                 "^XA^ID*.*^XZ\r\n"
                                 "^BZ\r\n"
                                 "^XA^MCY^XZ\r\n"))
        << first.data();
    EXPECT_TRUE(first.contains("^DFLabel.ZPL^FS\r\n^SS1,2,3,,4,5^PR2^LH0,0"));
    EXPECT_EQ(1, first.count("^ID*.*")) << "once per job";
    for (const char* key : {"Next Label Format Memory", "Change Caret", "Change Tilde",
                            "Change Delimiter", "Adjust Sensor"})
        EXPECT_EQ(QString("0"), storedSetting(Z4000, key)) << key;
    EXPECT_EQ(QString("@"), storedSetting(Z4000, "Set Printer Clock"));

    const QByteArray second = runJob(Z4000, counterLabels(1));
    EXPECT_TRUE(second.startsWith("^XA^MCY^XZ\r\n")) << second.data();
    EXPECT_FALSE(second.contains("^SS"));
}

TEST_F(Framing, MemoryFormattingEveryJobButNotForAStoredFormat) {
    setSetting(Z4000, "Systematic Memory Format", 1);
    EXPECT_EQ(1, runJob(Z4000, counterLabels(2)).count("^XA^ID*.*^XZ\r\n"));
    EXPECT_EQ(1, runJob(Z4000, counterLabels(1)).count("^XA^ID*.*^XZ\r\n"));
    setSetting(Z4000, "Work Mode", 2);
    EXPECT_FALSE(runJob(Z4000, counterLabels(1)).contains("^ID*.*"));
}

TEST_F(Framing, MediaAndQuantityCommandsFollowTheSettings) {
    struct Case {
        QList<QPair<const char*, QVariant>> Settings;
        int Copies;
        const char* Expected;
    };
    const Case cases[] = {
        {{{"Cut at end", 1}, {"Cutter Quantity", 5}}, 12, "^PQ12,12,1,Y\r\n"},
        {{{"Cutter Quantity", 5}, {"Pause", 1}, {"Retrait", 1}}, 3, "^PQ3,5,1,N\r\n^XB^XZ"},
        {{{"Back Feed Type", 3}, {"Back Feed Precent", 7}}, 1, "^MMT~JS007^FS"},
        {{{"Back Feed Type", 1}, {"Issue Mode", "P"}}, 1, "^MMP~JSB^FS"},
        {{{"Back Feed Type", 2}, {"Issue Mode", "R"}}, 1, "^MMR~JSA^FS"},
        {{{"Cutter", 1}, {"Issue Mode", "A"}}, 1, "^MMC~JS00^FS"},
        {{{"Sensor", 1}, {"Ribbon", 0}, {"Head Voltage", -12}}, 1, "^MNY^MTD^MD-12^MM"},
        {{{"Speed", 6}, {"Ajust Y Avance", -64}, {"Ajust X Avance", 120}},
         1,
         "^PR6^LH0,0^LL400^LT-64^LS120^PON"},
        {{{"Tag Rotation", 2}}, 1, "^LH32,0^LL400^LT0^LS0^POI^PMN^FWN"},
        {{{"Tag Rotation", 1}, {"Caracter Set", 13}},
         1,
         "^LH0,0^LL400^LT0^LS0^POI^PMY^FWN^CFD^CI13"},
        {{{"Tag Rotation", 3}}, 1, "^LH32,0^LL400^LT0^LS0^PON^PMY^FWN"},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const auto& [key, value] : c.Settings)
            setSetting(Z4000, key, value);
        m_job.Info().CopyCount = c.Copies;
        const QByteArray commands = runJob(Z4000, counterLabels(1));
        EXPECT_TRUE(commands.contains(c.Expected)) << c.Expected << "\n" << commands.data();
    }
}

// The stored format and label image take the file-name part of the job name with only letters,
// digits, '_' and '.'; a name that loses a character to that, or has none left before its
// extension, ends in a hash of the whole job name, so two documents never share one.
TEST_F(Framing, StoredNamesAreDistinctAndNeverEmpty) {
    struct Case {
        const char* Job;
        const char* Format; // the stored format's name; a trailing '*' stands for the hash
    };
    const Case cases[] = {
        {"C:\\Labels\\Stock.lbl", "Stock.ZPL"},
        {"Shelf", "Shelf.ZPL"},
        {"/labels/Stock1.lbl", "Stock1.ZPL"},
        {"/labels/Stock 1.lbl", "Stock1_*.ZPL"},
        {"/home/u/My Label #1.dct", "MyLabel1_*.ZPL"},
        {"A:B^XZ~JR.lbl", "BXZJR_*.ZPL"},
        {"D:\\", "*.ZPL"},
        {"/labels/\xC3\x89t\xC3\xA9.lbl", "t_*.ZPL"},
        // Only letters outside the name characters: nothing left but the hash.
        {"/labels/\xC3\x84\xC3\x96.lbl", "*.ZPL"},
        {"/labels/\xC3\x9C\xC3\x96.lbl", "*.ZPL"},
        {"/labels/\xE6\x97\xA5\xE6\x9C\xAC.lbl", "*.ZPL"},
        {"/labels/\xE4\xB8\xAD\xE5\x9B\xBD.lbl", "*.ZPL"},
    };
    const QRegularExpression nameCharacters("^[A-Za-z0-9_]+\\.ZPL$");
    const auto between = [](const QByteArray& Commands, const QByteArray& Start,
                            const QByteArray& End) {
        const qsizetype from = Commands.indexOf(Start);
        if (from < 0)
            return QByteArray();
        const qsizetype to = Commands.indexOf(End, from + Start.size());
        return Commands.mid(from + Start.size(), to - from - Start.size());
    };
    QSet<QByteArray> names;
    for (const Case& c : cases) {
        const QString job = QString::fromUtf8(c.Job);
        SetUp();
        m_job.Info().DocumentFile = job;
        const QByteArray commands = runJob(Z4000, counterLabels(1));
        const QByteArray format = between(commands, "^DF", "^FS");
        EXPECT_EQ(format, between(commands, "^XF", "^FS")) << c.Job;
        const QByteArray expected(c.Format);
        const qsizetype star = expected.indexOf('*');
        if (star < 0) {
            EXPECT_EQ(expected, format) << c.Job;
        } else {
            EXPECT_TRUE(format.startsWith(expected.left(star))) << c.Job << ": " << format.data();
            EXPECT_TRUE(format.endsWith(expected.mid(star + 1))) << c.Job << ": " << format.data();
            const QByteArray hash = format.mid(star, format.size() - (expected.size() - 1));
            EXPECT_TRUE(
                QRegularExpression("^[0-9A-F]{8}$").match(QString::fromLatin1(hash)).hasMatch())
                << c.Job << ": " << format.data();
        }
        EXPECT_TRUE(nameCharacters.match(QString::fromLatin1(format)).hasMatch()) << format.data();
        EXPECT_FALSE(names.contains(format)) << c.Job << " shares " << format.data();
        names.insert(format);
        const TZplReader reader(commands);
        EXPECT_TRUE(reader.Errors.isEmpty()) << reader.Errors.join("; ").toStdString();

        // The label image carries the same name; the same job name gives it again.
        setSetting(Z4000, "Loading Mode", 1);
        const QByteArray images = runJob(Z4000, counterLabels(1));
        const QByteArray image = format.chopped(4) + ".GRF";
        EXPECT_TRUE(images.contains("^XA^ID" + image + "^XZ")) << c.Job << "\n" << images.data();
        EXPECT_TRUE(images.contains("^IS" + image + ",N^FS")) << c.Job;
        EXPECT_TRUE(images.contains("^IL" + image + "^FS")) << c.Job;
        EXPECT_TRUE(TZplReader(images).Errors.isEmpty()) << c.Job;
    }
}

// In the stored-format work modes a document recalls the format it stored, not the one of a
// document whose name differs only by what the cleaning drops.
TEST_F(Framing, ADocumentRecallsItsOwnStoredFormat) {
    const auto job = [this](const char* Document, int WorkMode, const char* Fixed) {
        m_job.Info().DocumentFile = QString::fromLatin1(Document);
        setSetting(Z4000, "Work Mode", WorkMode);
        return runJob(Z4000, {{textObject("Counter", QPoint(20, 30), {"0001"}),
                               textObject("", QPoint(20, 200), {Fixed})}});
    };
    // Both documents store their formats, then the first prints from its own.
    const QByteArray stored =
        job("/labels/Stock 1.lbl", 1, "From one") + job("/labels/Stock1.lbl", 1, "From other");
    const QByteArray recalled = job("/labels/Stock 1.lbl", 2, "From one");
    const TZplReader reader(stored + recalled);
    EXPECT_TRUE(reader.Errors.isEmpty()) << reader.Errors.join("; ").toStdString();
    ASSERT_EQ(1, reader.Labels.size()) << (stored + recalled).data();
    ASSERT_TRUE(reader.Labels[0].fieldAt(20, 200));
    EXPECT_EQ("From one", reader.Labels[0].fieldAt(20, 200)->Data);

    REQUIRE_PEER(zplRendererInstalled(), ZplRendererPeer);
    // The renderer draws the recalled label as the first document prints it directly.
    const QByteArray direct = job("/labels/Stock 1.lbl", 0, "From one");
    const QByteArray other = job("/labels/Stock1.lbl", 0, "From other");
    QTemporaryDir out;
    const TRenderedLabels drawn =
        renderZpl(stored + recalled + direct + other, out.path(), 100, 50, 8);
    ASSERT_TRUE(drawn.Error.isEmpty()) << drawn.Error.toStdString();
    ASSERT_EQ(3, drawn.Images.size());
    EXPECT_TRUE(drawn.Images[1] == drawn.Images[0]);
    EXPECT_FALSE(drawn.Images[2] == drawn.Images[0]);
}

// The label's commands are kept until it ends; a sequence file gone from the work folder then
// fails the label, and nothing of it reaches the command file.
TEST_F(Framing, WithoutItsFilesTheLabelFails) {
    for (const int32_t flags : {1, 0}) {
        auto model = jobModel(Z4000);
        QFile::remove(m_job.WorkFolder() + "/Seq_E.xxx");
        drvengine::TDriverJobRecord job;
        job.JobName = m_job.Info().DocumentFile;
        job.Quantity = 1;
        job.JobFlags = flags;
        model->SetJob(&job);
        model->BeginLabel();
        EXPECT_EQ(-1, model->EndLabel()) << flags;
        EXPECT_EQ(0, QFileInfo(m_job.WorkFolder() + "/FDFILE.xxx").size()) << flags;
    }
}

} // namespace
