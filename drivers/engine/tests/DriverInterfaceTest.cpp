// The driver interface over the test family: the plug-in's export, the answers without a
// model, and jobs from print elements to the command file.
#include "EngineTest.h"

#include "common/testing/SettingsTestLog.h"
#include "common/zErrorMg.h"
#include "drivers/engine/Code128Plan.h"
#include "drivers/engine/Drv_Imp.h"
#include "drivers/engine/testing/DriverJobFixture.h"
#include "platform/com/ComObj.h"
#include "platform/com/Plugin.h"
#include "platform/testing/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

using namespace vantu;
using namespace vantu::drvengine;
using namespace vantu::drvengine::testing;
using vantu::testing::fileBytes;

namespace {

using TTestDriver = TDrv_Imp<IGodexDriver_It, 6>;

class DriverInterface : public EngineTest {
protected:
    ComPtr<TTestDriver> newDriver() {
        return ComPtr<TTestDriver>(new TTestDriver(std::make_unique<testfamily::TTestObjDriver>()));
    }
    // The barcode line of the test family for Code 128 data of set B.
    static QByteArray barcodeLine(int Number, const QByteArray& Data) {
        const int32_t v = code128CheckValue(Data);
        EXPECT_LT(v, 95); // below 95 set B writes the check as one character
        const QByteArray check(1, char(v + 32));
        return "B" + QByteArray::number(Number) + " 20,100 R0 CODE128 2:4 H100 >6" + Data + check +
               "\n";
    }

    // A job of the labels through the interface, its command file written in blocks or label
    // by label; the answers of EndLabel and the command file's size after each label.
    struct TJobRun {
        QList<int32_t> EndLabelAnswers;
        QList<qint64> Sizes;
    };
    TJobRun runJob(TTestDriver& Driver, TTestJob& Job, const std::vector<TTestLabel>& Labels,
                   bool Blocks) {
        TJobRun run;
        TTestDrawing drawing;
        Driver.SelectModel("Test 203", 1);
        Driver.BeginJob(Job.InfoIntf(), 1);
        EXPECT_TRUE(Driver.Engine().Model()->Files().GetBlockWrites());
        Driver.Engine().Model()->Files().SetBlockWrites(Blocks);
        for (const TTestLabel& label : Labels) {
            Driver.BeginLabel(Job.InfoIntf());
            for (const TTestObject& object : label)
                drawing.AddObject(Driver, object, Job.InfoIntf());
            run.EndLabelAnswers << Driver.EndLabel();
            run.Sizes << QFileInfo(Job.CommandFile()).size();
        }
        Driver.EndJob();
        return run;
    }
};

TEST_F(DriverInterface, ThePluginHandsOutItsInterfaceUnderItsOwnIdentifier) {
    TLibraryHandle library = LoadPluginLibrary(GodexDriverPlugin.Library);
    ASSERT_NE(nullptr, library);
    {
        ComPtr<IGodexDriver_It> driver =
            GetPluginInterface<IGodexDriver_It>(library, GodexDriverPlugin.Export);
        ASSERT_TRUE(driver);
        EXPECT_EQ(6, driver->GetDriverKind());
        EXPECT_FALSE(driver.query<IZebraDriver_It>());
        driver->SelectModel("Test 300", 1);
        EXPECT_EQ(300, driver->GetDeviceCaps(88));
    }
    FreePluginLibrary(library);
}

TEST_F(DriverInterface, WithoutAModelEveryQueryAnswersItsNoModelValue) {
    auto driver = newDriver();
    EXPECT_EQ(-1, driver->GetDeviceCaps(8));
    EXPECT_EQ(-1, driver->BeginLabel(nullptr));
    EXPECT_EQ(-1, driver->EndLabel());
    EXPECT_EQ(-1, driver->CheckFormat(0));
    EXPECT_EQ(-1, driver->CharCapability('*', 1));
    EXPECT_EQ(-1, driver->GetModelValue(1, 2, 3));
    EXPECT_EQ(-1, driver->GetModelValue2(1, 2));
    EXPECT_EQ(0, driver->GetTextOffsetX(10, "Font A"));
    EXPECT_EQ(0, driver->GetModelOption(1, 2));
    EXPECT_EQ(9999, driver->GetMaxQuantity());
    EXPECT_EQ(8, driver->GetMaxValue44());
    EXPECT_EQ(0, driver->GetMaxValue45());
    EXPECT_FALSE(driver->IsBarCodeTypeSupported(7));
    EXPECT_FALSE(driver->IsBarCodeTypeNative(1));
    TMediaInfo media;
    EXPECT_EQ(-1, driver->GetMediaInfo(0, media));
    QString font = "kept";
    EXPECT_EQ(-1, driver->GetFontFileName(font));
    EXPECT_EQ(QString("kept"), font);
    QStringList fonts;
    driver->GetPrinterFonts(fonts);
    EXPECT_TRUE(fonts.isEmpty());
    for (int32_t r : {driver->Reserved33(1, 2, 3, 4), driver->Reserved35(1, 2),
                      driver->Reserved37(1), driver->Reserved40(1, 2, 3)})
        EXPECT_EQ(-1, r);
}

TEST_F(DriverInterface, AnUnknownModelShowsTheTypeErrorAndLeavesNoModel) {
    auto driver = newDriver();
    driver->SelectModel("No such printer", 1);
    ASSERT_EQ(1u, m_messages.records().size());
    EXPECT_EQ(QString("Type error opening the Dll."), m_messages.records()[0].text);
    EXPECT_EQ(-1, driver->GetDeviceCaps(8));
}

TEST_F(DriverInterface, AModelThatCannotBeBuiltIsLoggedAndLeavesNoModel) {
    auto driver = newDriver();
    driver->SelectModel("Broken", 1);
    EXPECT_TRUE(m_messages.records().empty());
    EXPECT_EQ(-1, driver->GetDeviceCaps(8));
    const QByteArray log = fileBytes(ErrorLogFileName());
    EXPECT_TRUE(log.contains("Info=Broken")) << log.toStdString();
    EXPECT_TRUE(log.contains("Message=The test model cannot be built.")) << log.toStdString();
}

TEST_F(DriverInterface, ASelectedModelAnswersThroughTheInterface) {
    auto driver = newDriver();
    driver->SelectModel("Test 203", 2);
    EXPECT_EQ(203, driver->GetDeviceCaps(88));
    EXPECT_EQ(607, driver->GetDeviceCaps(8)); // 76 x 203 x 0.03937 = 607.4
    EXPECT_EQ(0, driver->CheckFormat(0));
    QString font;
    EXPECT_EQ(0, driver->GetFontFileName(font));
    EXPECT_EQ(QString("TEST203.FON"), font);
    TMediaInfo media;
    EXPECT_EQ(0, driver->GetMediaInfo(0, media));
    QStringList fonts;
    driver->GetPrinterFonts(fonts);
    EXPECT_EQ((QStringList{"Font A", "Font B"}), fonts);
    EXPECT_TRUE(driver->IsBarCodeTypeSupported(7));
    EXPECT_TRUE(driver->IsBarCodeTypeAllowed(7));
    EXPECT_EQ(-1, driver->AddRoundBoxField(nullptr, nullptr, nullptr));
    EXPECT_EQ(-1, driver->AddEllipseField(nullptr, nullptr, nullptr));
    // A model for queries wrote nothing anywhere.
    EXPECT_TRUE(QDir::current().entryList({"Seq_*", "FDFILE*"}, QDir::Files).isEmpty());
}

TEST_F(DriverInterface, CounterLabelsBecomeOneLinePerFieldLabelAfterLabel) {
    auto driver = newDriver();
    TTestJob job;
    const TDriverJobResult result = runDriverJob(*driver, job, "Test 203", 1, counterLabels(3));
    EXPECT_EQ((QList<int32_t>{0, 0, 0}), result.BeginLabelAnswers);
    EXPECT_EQ((QList<int32_t>{0, 0, 0, 0, 0, 0}), result.FieldAnswers);
    EXPECT_EQ((QList<int32_t>{0, 0, 0}), result.EndLabelAnswers);
    QByteArray expected = "JOB Test 203 Test format 100x50\n";
    for (const char* n : {"0001", "0002", "0003"})
        expected += QByteArray("T0 20,30 R0 FA M1 ") + n + "\n" + barcodeLine(1, n) + "END Q1\n";
    EXPECT_EQ(expected, result.Commands);
    // 0001: start B 104, then 16 16 16 17 weighted: 268 mod 103 = 62, written '^'.
    EXPECT_TRUE(result.Commands.contains(">60001^\n"));
    // The job's sequence files went with the model; the command file stays for the printer.
    EXPECT_EQ(QStringList{"FDFILE.xxx"}, QDir(job.WorkFolder()).entryList(QDir::Files));
}

TEST_F(DriverInterface, TheFormatOfTheJobComesFromTheFormatPlugInFolded) {
    auto driver = newDriver();
    TTestJob job;
    // Two labels of 50 mm across, 3 mm apart, 25 mm high.
    ASSERT_TRUE(job.AddFormat("Two across", 500, 250, 2, 30));
    job.Info().FormatName = "Two across";
    const TDriverJobResult result = runDriverJob(*driver, job, "Test 203", 1, {{}});
    EXPECT_TRUE(result.Commands.startsWith("JOB Test 203 Two across 103x25\n"))
        << result.Commands.toStdString();
    // A format the library does not hold leaves the job's format empty.
    job.Info().FormatName = "Missing";
    EXPECT_TRUE(
        runDriverJob(*driver, job, "Test 203", 1, {{}}).Commands.startsWith("JOB Test 203  0x0\n"));
}

TEST_F(DriverInterface, TheFirstLabelOfAJobIsPositionOneAndEveryLaterOneTwo) {
    auto driver = newDriver();
    TTestJob job;
    job.Info().CopyCount = 4;
    driver->SelectModel("Test 203", 1);
    driver->BeginJob(job.InfoIntf(), 2);
    const std::optional<TDriverJobRecord>& record = driver->Engine().JobRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(2, record->Quantity);
    EXPECT_EQ(0, driver->BeginLabel(job.InfoIntf()));
    EXPECT_EQ(1, record->JobFlags);
    EXPECT_EQ(4, record->Quantity);
    EXPECT_EQ(0, driver->BeginLabel(job.InfoIntf())); // again before any EndLabel: still first
    EXPECT_EQ(1, record->JobFlags);
    EXPECT_EQ(0, driver->EndLabel());
    EXPECT_EQ(0, driver->BeginLabel(job.InfoIntf()));
    EXPECT_EQ(2, record->JobFlags);
    driver->AbortJob();
    EXPECT_FALSE(driver->Engine().JobRecord());
    ASSERT_NE(nullptr, driver->Engine().Model()); // back to the model for queries
    EXPECT_TRUE(driver->Engine().Model()->GetWorkFolder().isEmpty());
    driver->EndJob(); // without a job: nothing to free
}

TEST_F(DriverInterface, TextsLoseTheirLeadingCharacterAndTravelInWindows1252) {
    auto driver = newDriver();
    TTestJob job;
    TTestDrawing drawing;
    driver->SelectModel("Test 203", 1);
    driver->BeginJob(job.InfoIntf(), 1);
    ASSERT_EQ(0, driver->BeginLabel(job.InfoIntf()));
    auto text = InterfaceCast<IPrintText_It>(CreateComObject(CLASS_PrintText));
    auto header = InterfaceCast<IFieldHeader_It>(CreateComObject(CLASS_FieldHeader));
    header->SetObjectCode(1);
    header->SetOrigin(5, 6);
    header->SetBounds(QRect(5, 6, 100, 80));
    header->SetName("T");
    text->SetFontName("Font A");
    for (const QString& value : {QString("xAB"), QString("x"), QString("\rL1\r\n\rL2\r\n"),
                                 QString::fromUtf8("\r5 € ok\r\n")}) {
        text->SetText(value);
        EXPECT_EQ(0, driver->AddTextField(text.get(), header.get(), job.InfoIntf()));
    }
    EXPECT_EQ(-1, driver->AddRoundBoxField(nullptr, header.get(), job.InfoIntf()));
    ASSERT_EQ(0, driver->EndLabel());
    driver->EndJob();
    EXPECT_EQ(QByteArray("JOB Test 203 Test format 100x50\n"
                         "T0 5,6 R0 FA M0 AB\n"
                         "T0 5,6 R0 FA M0  \n"
                         "T0 5,6 R0 FA M0 L1|L2\n"
                         "T0 5,6 R0 FA M0 5 \x80 ok\n"
                         "END Q1\n"),
              fileBytes(job.CommandFile()));
}

// The printer's code page is Windows-1252: a text, bar code data or font name outside it is
// refused with the field and the character named, and the label fails rather than print
// another character in its place. A variable name outside it only names the field: the label
// prints.
TEST_F(DriverInterface, TextsThePrintersCodePageCannotHoldAreRefusedByName) {
    const QString lodz = QString::fromUtf8("\u0141\u00f3d\u017a");
    TTestObject font = TTestObject::text("Font", {0, 40}, {"a"});
    font.FontName = QString::fromUtf8("\u8ca9\u58f2");
    const std::vector<TTestLabel> labels{
        {TTestObject::text("City", {0, 0}, {"ok", lodz})},
        {TTestObject::barcode("Lot", {0, 0}, QString::fromUtf8("\u8ca9"))},
        {font},
        {TTestObject::text(QString::fromUtf8("Ilo\u015b\u0107"), {0, 0},
                           {QString::fromUtf8("d\u00e9j\u00e0 \u20ac")})},
    };
    auto driver = newDriver();
    TTestJob job;
    m_messages.clear();
    const TJobRun run = runJob(*driver, job, labels, false);
    EXPECT_EQ((QList<int32_t>{-1, -1, -1, 0}), run.EndLabelAnswers);
    const auto message = [](const QString& Field, const QString& Character) {
        return Field + " cannot be printed: the printer's code page has no \"" + Character + "\".";
    };
    EXPECT_EQ((QStringList{message("The text \"City\"", QString::fromUtf8("\u0141")),
                           message("The bar code \"Lot\"", QString::fromUtf8("\u8ca9")),
                           message("The text \"Font\"", QString::fromUtf8("\u8ca9"))}),
              m_messages.texts());
    const QByteArray commands = fileBytes(job.CommandFile());
    EXPECT_TRUE(commands.contains("d\xe9j\xe0 \x80")) << commands.toStdString();
    EXPECT_FALSE(commands.contains('?')) << commands.toStdString();
}

TEST_F(DriverInterface, FieldNumbersAreKeyedByTheWholeName) {
    auto driver = newDriver();
    TTestJob job;
    const QString stem(32, 'n');
    TTestLabel label{TTestObject::text(stem + "_first", {0, 0}, {"a"}),
                     TTestObject::text(stem + "_second", {0, 40}, {"b"}),
                     TTestObject::text("Two", {0, 80}, {"c", "d"}),
                     TTestObject::text(stem + "_third", {0, 160}, {"e"})};
    const TDriverJobResult result = runDriverJob(*driver, job, "Test 300", 1, {label, label});
    const QList<QByteArray> lines = result.Commands.split('\n');
    QList<QByteArray> numbers;
    for (const QByteArray& line : lines)
        if (line.startsWith('T'))
            numbers << line.left(line.indexOf(' '));
    // The two-line text takes two numbers; the second label keeps every number.
    EXPECT_EQ((QList<QByteArray>{"T0", "T1", "T2", "T4", "T0", "T1", "T2", "T4"}), numbers);
}

TEST_F(DriverInterface, PicturesTravelAsRowsOfBitsInvertedOrNot) {
    QImage picture(13, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < 4; ++x)
        picture.setPixel(x, 0, qRgb(0, 0, 0)); // four black pixels on the first row
    TTestObject bitmap;
    bitmap.Kind = TTestObject::Picture;
    bitmap.Origin = {10, 20};
    bitmap.Bounds = QRect(10, 20, 13, 2);
    bitmap.Image = picture;
    TTestObject graphic = bitmap;
    graphic.Kind = TTestObject::Graphic;
    auto driver = newDriver();
    TTestJob job;
    const TDriverJobResult result = runDriverJob(*driver, job, "Test 300", 1, {{bitmap, graphic}});
    // Inverted: a set bit prints black; 13 pixels use 2 bytes, the 3 pad bits cleared.
    EXPECT_TRUE(result.Commands.contains("P0 10,20 13x2 f0000000\n"))
        << result.Commands.toStdString();
    EXPECT_TRUE(result.Commands.contains("P1 10,20 13x2 0ff8fff8\n"))
        << result.Commands.toStdString();
}

// A job's command file is written in blocks of 64 KiB and at the job's end, with the bytes it
// gets when every label is written as it ends.
TEST_F(DriverInterface, BlocksWriteTheCommandFileThatLabelByLabelWrites) {
    const std::vector<TTestLabel> labels = counterLabels(3500);
    auto driver = newDriver();
    TTestJob byLabel;
    const TJobRun single = runJob(*driver, byLabel, labels, false);
    TTestJob inBlocks;
    const TJobRun blocks = runJob(*driver, inBlocks, labels, true);
    const QByteArray expected = fileBytes(byLabel.CommandFile());
    ASSERT_GT(expected.size(), 3 * TVirtualFile::BlockSize);
    EXPECT_EQ(expected, fileBytes(inBlocks.CommandFile()));
    EXPECT_EQ(single.EndLabelAnswers, blocks.EndLabelAnswers);
    EXPECT_FALSE(blocks.EndLabelAnswers.contains(-1));
    // Label by label the file grows at every label; in blocks only once 64 KiB are gathered.
    EXPECT_GT(single.Sizes.first(), 0);
    EXPECT_EQ(0, blocks.Sizes.first());
    QList<qint64> written;
    for (qint64 size : blocks.Sizes)
        if (written.isEmpty() || written.last() != size)
            written << size;
    written.removeAll(0);
    EXPECT_GE(written.size(), 2);
    EXPECT_LE(written.size(), expected.size() / TVirtualFile::BlockSize);
    for (qsizetype i = 1; i < written.size(); ++i)
        EXPECT_GE(written[i] - written[i - 1], TVirtualFile::BlockSize);
    EXPECT_TRUE(m_messages.records().empty());
}

// A write that fails fails the label that made it with the box a label that could not be
// written shows; at the job's end the incomplete command file is removed. The command file
// here is a device that takes no byte.
TEST_F(DriverInterface, AFailedWriteFailsTheLabelThatMadeIt) {
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const std::vector<TTestLabel> labels = counterLabels(1500);
    auto driver = newDriver();
    // The first label that brings the commands past 64 KiB writes the first block.
    TTestJob reference;
    const QList<qint64> sizes = runJob(*driver, reference, labels, false).Sizes;
    const qsizetype crossing =
        std::find_if(sizes.begin(), sizes.end(),
                     [](qint64 size) { return size >= TVirtualFile::BlockSize; }) -
        sizes.begin();
    ASSERT_LT(crossing, sizes.size());
    for (const bool blocks : {false, true}) {
        m_messages.clear();
        TTestJob job;
        ASSERT_TRUE(QFile::link("/dev/full", job.CommandFile()));
        const TJobRun run = runJob(*driver, job, labels, blocks);
        EXPECT_EQ(blocks ? crossing : 0, run.EndLabelAnswers.indexOf(-1)) << blocks;
        if (blocks)
            EXPECT_FALSE(QFileInfo::exists(job.CommandFile())) << "the incomplete file stays";
        ASSERT_FALSE(m_messages.records().empty()) << blocks;
        EXPECT_EQ(QString("File sequence error writing on the disk."),
                  m_messages.records()[0].text);
    }
    // Labels that never make a block fail at the job's end, which removes the command file.
    m_messages.clear();
    TTestJob small;
    ASSERT_TRUE(QFile::link("/dev/full", small.CommandFile()));
    const TJobRun run = runJob(*driver, small, counterLabels(3), true);
    EXPECT_EQ((QList<int32_t>{0, 0, 0}), run.EndLabelAnswers);
    EXPECT_FALSE(QFileInfo::exists(small.CommandFile()));
    ASSERT_EQ(1u, m_messages.records().size());
    EXPECT_EQ(QString("File sequence error writing on the disk."), m_messages.records()[0].text);
}

TEST_F(DriverInterface, AJobWithoutAWorkFolderIsRefused) {
    auto driver = newDriver();
    TTestJob job;
    job.Info().WorkFolder.clear();
    driver->SelectModel("Test 203", 1);
    driver->BeginJob(job.InfoIntf(), 1);
    EXPECT_EQ(-1, driver->BeginLabel(job.InfoIntf()));
    bool logged = false;
    for (const auto& entry : vantu::testing::errorLogEntries())
        for (const QString& value : entry)
            logged = logged || value.contains("work folder");
    EXPECT_TRUE(logged);
}

} // namespace
