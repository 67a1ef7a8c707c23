// Field data never acts as DPL: data that would end a record or start an immediate or system
// command is refused, the object fails with a message naming it and its label is not written;
// every other character reaches the printer as the data it is.
#include "DplTest.h"

#include "platform/testing/Files.h"
#include "platform/text/Cp1252.h"

#include <QFile>

using namespace vantu;
using namespace vantu::datamax;
using namespace vantu::datamax::testing;

namespace {

class DplInjection : public DplTest {
protected:
    static TTestObject text(const QString& Line) {
        return TTestObject::text("Name", QPoint(20, 30), {Line});
    }
    static TTestObject code(int32_t Type, const QString& Data) {
        TTestObject object = TTestObject::barcode("Code", QPoint(20, 100), Data);
        object.BarcodeType = Type;
        return object;
    }
};

TEST_F(DplInjection, CommandCharactersInTheDataFailTheObjectAndItsLabel) {
    struct Case {
        TTestObject object;
        bool mainFrame;
        QString title;
    };
    const QString textTitle = "The text \"Name\"";
    const QString codeTitle = "The bar code \"Code\"";
    const Case cases[] = {
        {text("A\nB"), false, textTitle},
        {text(QString("A") + QChar(0) + "B"), false, textTitle},
        {text("A\x01"
              "#"),
         false, textTitle}, // SOH # resets the printer
        {text("A\x02"
              "L"),
         false, textTitle},
        {text("A^B"), true, textTitle},
        {text("A~B"), true, textTitle},
        {code(19, "AB\rC"), false, codeTitle},
        {code(19, "AB\nC"), false, codeTitle},
        {code(7, "AB\rC"), false, codeTitle},
        {code(7, "x\x01"
                 "C"),
         false, codeTitle},
        {code(7, "^^x"), true, codeTitle},
        {code(19, "A~"), true, codeTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object.Kind == TTestObject::Text ? c.object.Lines.front().toStdString()
                                                        : c.object.Data.toStdString());
        m_messages.clear();
        setSetting("Dmx400.Ini", "Control Code", c.mainFrame ? "1" : "0");
        auto driver = newDriver();
        drvengine::testing::TTestJob job;
        const TTestObject other = text("Fine");
        const auto result = drvengine::testing::runDriverJob(*driver, job, "DMX 400 (203 dpi)", 1,
                                                             {{other, c.object}});
        EXPECT_EQ((QList<int32_t>{0, -1}), result.FieldAnswers);
        EXPECT_EQ(QList<int32_t>{-1}, result.EndLabelAnswers);
        EXPECT_EQ(QByteArray(), result.Commands);
        EXPECT_EQ(QStringList{"Erreur fatale\r\n" + c.title +
                              " cannot be printed: its data holds a character that the printer "
                              "would take as the end of a record or as a command."},
                  m_messages.texts());
    }
}

TEST_F(DplInjection, OtherCharactersArePrintedAsTyped) {
    const QString texts[] = {"^B~L",
                             "E",
                             "Q9999",
                             "1X1100000000000b0001",
                             "&G \"x\" \\",
                             QString::fromUtf8("Pr\xC3\xA9"
                                               "fixe")};
    const QString codes[] = {"&A&&B", "A^01B", "^^", "~~", "12&34"};
    std::vector<TTestObject> label;
    for (const QString& t : texts)
        label.push_back(text(t));
    for (const QString& c : codes)
        label.push_back(code(7, c));
    const TDplJob job = runJob("DMX 400 (203 dpi)", {label});
    ASSERT_EQ(1u, job.Stream.Labels.size());
    const TDplLabel& printed = job.Stream.Labels[0];
    ASSERT_EQ(std::size(texts) + std::size(codes), printed.Records.size());
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(texts[i], fromCp1252(printed.Records[i].Data));
    for (size_t i = 0; i < std::size(codes); ++i)
        EXPECT_EQ(codes[i].toLatin1(), printed.Records[std::size(texts) + i].Decoded);
    // Nothing but the one label: its format commands and no other.
    EXPECT_EQ((QList<QByteArray>{"A1", "D11", "H0", "ySFR", "SC", "PC", "pC", "Q0001"}),
              printed.Commands);
    EXPECT_TRUE(job.Stream.Immediate.isEmpty());
}

// A settings value goes into its command only when the command's field takes it: a speed of 13
// would put a CR inside the P record, a memory module of 1 an SOH into the picture download.
// Such a value loads its default, logged, and the job is the one the defaults give.
TEST_F(DplInjection, SettingsValuesTheirCommandsCannotTakeLoadTheirDefaults) {
    const std::pair<const char*, const char*> bad[] = {
        {"Speed", "13"},           {"Feed Speed", "10"},    {"BackUp Speed", "1"},
        {"Page Feed Speed", "2"},  {"Memory Module", "13"}, {"Double Buffer", "q"},
        {"Format Operation", "4"}, {"Caracter Set", "99"},  {"Used GraphForm", "7"},
    };
    TTestObject picture;
    picture.Kind = TTestObject::Picture;
    picture.Origin = QPoint(40, 200);
    picture.Image = testPicture(16, 4);
    picture.Bounds = QRect(picture.Origin, picture.Image.size());
    const std::vector<TTestLabel> labels{{text("Fine"), code(7, "123"), picture}};
    setSetting("Dmx400.Ini", "Clear Memory", "1");
    const TDplJob defaults = runJob("DMX 400 (203 dpi)", labels);
    setSetting("Dmx400.Ini", "Clear Memory", "1");
    for (const auto& [key, value] : bad)
        setSetting("Dmx400.Ini", key, value);
    QFile::remove(m_home.filePath("Error.Log"));
    const TDplJob job = runJob("DMX 400 (203 dpi)", labels);
    EXPECT_EQ(defaults.Commands, job.Commands) << job.Commands.toStdString();
    ASSERT_EQ(1u, job.Stream.Labels.size());
    EXPECT_TRUE(job.Stream.System.contains("qA"));
    EXPECT_TRUE(job.Stream.System.contains("SC"));
    EXPECT_TRUE(job.Stream.System.contains("s"));
    ASSERT_EQ(1u, job.Stream.Images.size());
    EXPECT_EQ('A', job.Stream.Images[0].Module);
    EXPECT_EQ('B', job.Stream.Images[0].Format);
    const QByteArray log = vantu::testing::fileBytes(m_home.filePath("Error.Log"));
    for (const auto& [key, value] : bad)
        EXPECT_TRUE(log.contains(QByteArray("\"") + key + "\" of [PRINTER #1] in ")) << key;
    // The settings the dialog opens with are the ones the job used.
    EXPECT_EQ(QString("67"), setting("Dmx400.Ini", "Speed"));
}

} // namespace
