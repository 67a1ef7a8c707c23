// Fields through jobs and straight through a model: pictures decoded back to their bits, lines
// and boxes, the B-30 round box, data that would act as framing, and fields the commands
// cannot place.
#include "TecTest.h"

#include "drivers/engine/DriverRecords.h"
#include "drivers/engine/DrvMessages.h"
#include "drivers/toshiba/FM_30.h"
#include "drivers/toshiba/FM_72.h"
#include "drivers/toshiba/MarkBitmapField.h"
#include "drivers/toshiba/TecMessages.h"
#include "drivers/toshiba/TecModels.h"
#include "platform/path/Path.h"

using namespace vantu;
using namespace vantu::toshiba;
using namespace vantu::toshiba::testing;
using vantu::drvengine::testing::counterLabels;

namespace {

// Adds nothing to TecTest. It gives the tests that run whole jobs through runJob a suite name of
// their own, while TecModelFields further down drives one model object directly.
class TecFields : public TecTest {};

// Draws a one-bit picture with a black frame, the main diagonal and a scattered lattice of dots.
// At x = 1, y = 5 the sum 7 + 15 = 22 divides by 11, so that dot is black. The diagonal and the
// lattice make a mirrored, shifted or truncated decoding differ from the source, which a plain
// frame might not.
QImage testPicture(int32_t Width, int32_t Height) {
    QImage image(Width, Height, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    // QImage leaves its memory uninitialised. The loop writes each pixel but not the padding that
    // rounds a row up to 32 bits, so a 12-dot row would keep 20 random bits without this fill.
    image.fill(0);
    for (int32_t y = 0; y < Height; ++y)
        for (int32_t x = 0; x < Width; ++x) {
            const bool frame = x == 0 || y == 0 || x == Width - 1 || y == Height - 1;
            // In a mono image setPixel takes an index into the colour table, so 1 is black here
            // and not an RGB value.
            image.setPixel(x, y, frame || x == y || (x * 7 + y * 3) % 11 == 0 ? 1 : 0);
        }
    return image;
}

// Whether the decoded picture shows the source's dots (black = 1) within the source's size.
bool sameDots(const QImage& Source, const QImage& Decoded) {
    // A larger decoded picture is accepted, since rows may come back padded to whole bytes, 12
    // dots as 16. A smaller one fails here, before the loop could read pixels outside it.
    if (Decoded.height() < Source.height() || Decoded.width() < Source.width())
        return false;
    // Darkness is compared, not colour or index, so the two images may differ in pixel format and
    // colour table. Dots beyond the source's size are not looked at.
    for (int y = 0; y < Source.height(); ++y)
        for (int x = 0; x < Source.width(); ++x)
            if ((qGray(Source.pixel(x, y)) < 128) != (qGray(Decoded.pixel(x, y)) < 128))
                return false;
    return true;
}

TEST_F(TecFields, PicturesDecodeBackToTheirSource) {
    struct Case {
        const char* model;
        const char* file;
        bool highSpeed;
        int32_t width, height;
    };
    // The widths 12, 17 and 33 all end inside a byte: 17 dots need three bytes, the last with one
    // used bit. The heights 9 and 20 end inside a band of 8 rows, while 16 fills two bands
    // exactly. Padding at the right and bottom edges is therefore exercised along with full bands.
    const Case cases[] = {
        {"B-30 (200 dpi)", "TecB30.Ini", false, 12, 9},
        {"B-402 (200 dpi)", "TecB402.Ini", false, 17, 16},
        {"B-572 (300 dpi)", "TecB572.Ini", false, 12, 9},
        {"B-572 (300 dpi)", "TecB572.Ini", false, 33, 20},
        // Raw bytes: the reader takes their count from the command's header.
        {"B-572 (300 dpi)", "TecB572.Ini", true, 33, 20},
    };
    for (const Case& c : cases) {
        // Written for each case, also when it is 0, because the B-572 cases share one settings
        // file and differ in this switch.
        setSetting(c.file, "Graphic High Speed", c.highSpeed ? "1" : "0");
        TTestObject picture;
        picture.Kind = TTestObject::Picture;
        picture.Origin = QPoint(40, 40);
        picture.Image = testPicture(c.width, c.height);
        picture.Bounds = QRect(picture.Origin, picture.Image.size());
        const TTecJob job = runJob(c.model, {{picture}}, 1, true, 500, 300);
        // The two ASSERTs guard the indexing below them: with no label or no picture decoded, the
        // test stops here and does not read past the end of a list.
        ASSERT_EQ(1u, job.Stream.Labels.size()) << c.model << shown(job.Commands);
        ASSERT_EQ(1, job.Stream.Labels[0].Pictures.size()) << c.model << shown(job.Commands);
        EXPECT_TRUE(sameDots(picture.Image, job.Stream.Labels[0].Pictures[0]))
            << c.model << " " << c.width << "x" << c.height << shown(job.Commands);
    }
}

// A picture of 800 rows, 100 bands of 8: the high-speed graphic gives its height in four digits
// and prints it on the B-602, where it was refused for a band count it does not carry; the
// normal-speed header gives the bands in two digits and still refuses it.
TEST_F(TecFields, TheB602TakesATallPictureAtHighSpeedOnly) {
    TTestObject picture;
    picture.Kind = TTestObject::Picture;
    // The refusal quotes this name. A field without one is identified by its kind and position
    // instead, as in "The text at 20, 30".
    picture.Name = QStringLiteral("Logo");
    picture.Origin = QPoint(40, 40);
    picture.Image = testPicture(60, 800);
    picture.Bounds = QRect(picture.Origin, picture.Image.size());
    for (const bool high : {true, false}) {
        SCOPED_TRACE(high ? "high speed" : "normal speed");
        setSetting("TecB602.Ini", "Graphic High Speed", high ? "1" : "0");
        // Messages pile up over the runs of one test, and the checks below compare the whole list,
        // so each pass has to start from an empty one.
        m_messages.clear();
        const TTecJob job = runJob("B-602 (200 dpi)", {{picture}}, 1, high, 1000, 1500);
        if (!high) {
            EXPECT_EQ(QList<int32_t>{-1}, job.Answers.EndLabelAnswers);
            EXPECT_EQ(QStringList{QString::fromLatin1(SOutOfRange).arg("The picture \"Logo\"")},
                      m_messages.texts());
            // The refused label was the only one in the job, so not even setup commands are sent.
            EXPECT_EQ(QByteArray(), job.Commands) << shown(job.Commands);
            continue;
        }
        EXPECT_EQ(QList<int32_t>{0}, job.Answers.EndLabelAnswers);
        EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join('\n').toStdString();
        ASSERT_EQ(1u, job.Stream.Labels.size()) << shown(job.Commands.left(200));
        QList<QByteArray> header;
        // Picks out the graphic command, whose name is "%", to read its header fields.
        for (const TTecCommand& c : job.Stream.Labels[0].Commands)
            if (c.Name == "%")
                header = c.Fields;
        ASSERT_EQ(9, header.size());
        // Width in bytes, rounded up: 60 dots are 7.5 bytes, so 8. The next field is the height in
        // rows, 800, which needs the four digits.
        EXPECT_EQ("008", header[6]);
        EXPECT_EQ("0800", header[7]);
        ASSERT_EQ(1, job.Stream.Labels[0].Pictures.size());
        EXPECT_TRUE(sameDots(picture.Image, job.Stream.Labels[0].Pictures[0]));
    }
}

TEST_F(TecFields, LinesAndBoxesAreLineCommands) {
    TTestObject line;
    line.Kind = TTestObject::Line;
    line.Origin = QPoint(20, 30);
    line.End = QPoint(220, 30);
    line.LineWidth = 3;
    line.Bounds = QRect(QPoint(20, 30), QPoint(220, 33));
    TTestObject box;
    box.Kind = TTestObject::Box;
    box.Origin = QPoint(20, 60);
    box.End = QPoint(120, 140);
    box.LineWidth = 2;
    box.Bounds = QRect(box.Origin, box.End);
    for (const char* model : {"B-30 (200 dpi)", "B-572 (300 dpi)"}) {
        const TTecJob job = runJob(model, {{line, box}}, 1, true, 500, 300);
        ASSERT_EQ(1u, job.Stream.Labels.size()) << model << shown(job.Commands);
        const QList<TTecCommand>& lines = job.Stream.Labels[0].Lines;
        ASSERT_FALSE(lines.isEmpty()) << model << shown(job.Commands);
        // Fields 0 and 2 are the start and end x, so no line may run from right to left. Equal
        // values pass, as for an upright side. The number of commands is left open, since a box
        // may be sent as one command or as separate sides.
        for (const TTecCommand& l : lines)
            EXPECT_GE(l.Fields[2].toInt(), l.Fields[0].toInt()) << model;
    }
}

TEST_F(TecFields, DataHoldingFramingCharactersFailsItsLabel) {
    struct Case {
        bool braces;
        QString text;     // for the text object
        QString barcode;  // for the barcode object
        bool textRefused; // else the bar code is the field the message names
    };
    // With "Control Code" at 1 the frame is made of braces and the bar, otherwise of control
    // characters such as ESC and line feed, so each case uses a character that frames in its own
    // mode. The third text imitates the start of a whole command. The literal with ESC is split
    // because a hex escape takes in all hex digits that follow, and "\x1bB" would be one
    // character.
    const Case cases[] = {
        {true, QStringLiteral("A|B"), QStringLiteral("1234"), true},
        {true, QStringLiteral("AB"), QStringLiteral("12}34"), false},
        {true, QStringLiteral("{XS;I,9999,000,0000C5100"), QStringLiteral("1"), true},
        {false,
         QStringLiteral("A\x1b"
                        "B"),
         QStringLiteral("1234"), true},
        {false, QStringLiteral("AB"), QStringLiteral("12\n34"), false},
    };
    for (const char* model : {"B-30 (200 dpi)", "B-572 (300 dpi)"}) {
        const QString file = QString::fromLatin1(findTecModel(model)->IniFile);
        for (const Case& c : cases) {
            setSetting(file, "Control Code", c.braces ? "1" : "0");
            m_messages.clear();
            // Both names are empty, so the message has to identify the field by its position,
            // which is what the expected text below is built from.
            TTestLabel bad{TTestObject::text("", QPoint(20, 30), {c.text}),
                           TTestObject::barcode("", QPoint(20, 100), c.barcode)};
            // The refused label comes first and a sound counter label second, hence the expected
            // answers -1 and 0: the failure must not spread to the rest of the job.
            const TTecJob job = runJob(model, {bad, counterLabels(1).front()}, 1, false, 500, 300);
            EXPECT_EQ((QList<int32_t>{-1, 0}), job.Answers.EndLabelAnswers) << model;
            const QString field = c.textRefused ? QStringLiteral("The text at 20, 30")
                                                : QStringLiteral("The bar code at 20, 100");
            EXPECT_TRUE(m_messages.texts().contains(QString::fromLatin1(SFramingInData).arg(field)))
                << model << " " << c.text.toStdString() << "\n"
                << m_messages.texts().join('\n').toStdString();
            // Nothing of the refused label reaches the printer; the next label prints.
            EXPECT_EQ("", errorsOf(job.Stream)) << shown(job.Commands);
            ASSERT_EQ(1u, job.Stream.Labels.size()) << model << shown(job.Commands);
            EXPECT_EQ("0001", job.Stream.Labels[0].Fields.value(0).Data) << shown(job.Commands);
            // The number from the imitated command in the third case. Finding it would mean that
            // field data had reached the printer as a command.
            EXPECT_FALSE(job.Commands.contains("9999"));
            // The label that follows a refused first label still brings the job's setup.
            EXPECT_TRUE(namesOf(job.Stream.Labels[0].Commands).contains("AX"))
                << shown(job.Commands);
        }
    }
}

TEST_F(TecFields, FieldsBeyondTheCommandsDigitsAreRefused) {
    // A 4-digit coordinate stops at 999.9 mm: 12000 dots at 300 dpi are 1016 mm.
    TTestLabel far{TTestObject::text("", QPoint(12000, 30), {"far"})};
    // In tenths of a millimetre the position is 10160, one digit more than the command has.
    const TTecJob job = runJob("B-852 (300 dpi)", {far}, 1, false, 500, 300);
    EXPECT_EQ(QList<int32_t>{-1}, job.Answers.EndLabelAnswers);
    EXPECT_TRUE(m_messages.texts().contains(
        QString::fromLatin1(SOutOfRange).arg(QStringLiteral("The text at 12000, 30"))))
        << m_messages.texts().join('\n').toStdString();
    EXPECT_FALSE(job.Commands.contains("far"));
}

// A field the printer has no room or command for never leaves a gap: its label fails with a
// message that names it, and nothing of it reaches the printer.
TEST_F(TecFields, AFieldThePrinterCannotTakeFailsItsLabel) {
    struct Case {
        const char* model;
        TTestLabel label;
        QString message;
    };
    // The loop makes 101 texts, T0 to T100, so T100 is the first one left without an area.
    TTestLabel texts; // text areas 00 to 99 on the B-30
    for (int i = 0; i <= 100; ++i)
        texts.push_back(TTestObject::text(QString("T%1").arg(i), QPoint(10, 10 + 2 * i), {"x"}));
    // These are 33 bar codes, B0 to B32, and B32 is the first beyond the last area.
    TTestLabel codes; // bar code areas 00 to 31
    for (int i = 0; i <= 32; ++i)
        codes.push_back(TTestObject::barcode(QString("B%1").arg(i), QPoint(10, 10 + 20 * i), "1"));
    TTestObject wide;
    wide.Kind = TTestObject::Picture;
    wide.Name = "Logo";
    wide.Origin = QPoint(10, 10);
    // Only four rows high, so that the width alone is the reason for the refusal.
    wide.Image = testPicture(800, 4); // 100 bytes a row; the B-30 takes 97
    wide.Bounds = QRect(wide.Origin, wide.Image.size());
    TTestObject noSymbology = TTestObject::barcode("Lot", QPoint(10, 10), "1");
    noSymbology.BarcodeType = 99;
    const Case cases[] = {
        {"B-30 (200 dpi)", texts,
         QString::fromLatin1(STooManyGraphicAreas).arg("The text \"T100\"")},
        {"B-572 (300 dpi)", codes,
         QString::fromLatin1(STooManyBarcodeAreas).arg("The bar code \"B32\"")},
        {"B-30 (200 dpi)",
         {wide},
         QString::fromLatin1(SBitmapTooLarge).arg("The picture \"Logo\"")},
        {"B-572 (300 dpi)",
         {noSymbology},
         QString::fromLatin1(drvengine::SNoBarcodeCommand).arg("The bar code \"Lot\"")},
    };
    for (const Case& c : cases) {
        m_messages.clear();
        const TTecJob job = runJob(c.model, {c.label}, 1, false, 500, 300);
        EXPECT_EQ(QList<int32_t>{-1}, job.Answers.EndLabelAnswers) << c.model;
        // The whole list is compared: one message for the label, naming the first field that did
        // not fit.
        EXPECT_EQ(QStringList{c.message}, m_messages.texts()) << c.model;
        EXPECT_EQ(QByteArray(), job.Commands) << shown(job.Commands);
    }
}

// Adds fields to a model without running a job, so a test can read the model's field files between
// two calls. The job and format records are members because the model is given their addresses,
// and they outlive the model a test holds as a local.
class TecModelFields : public TecTest {
protected:
    // A model working for the first label of a job on a W x H mm format.
    std::unique_ptr<drvengine::TVirtualDrv> jobModel(const char* Name, double W, double H) {
        // Replacing the directory deletes the previous one, and the records below are overwritten
        // too. A test may therefore hold only one model at a time, as the loop in
        // APictureWithoutMemoryFailsItsLabel does by dropping its model at the end of each pass.
        m_work = std::make_unique<QTemporaryDir>();
        auto model =
            TToshibaObjDriver().NewModel(QString::fromLatin1(Name), {m_work->path(), dataRoot()});
        m_job.ModelName = QString::fromLatin1(Name);
        m_job.PrinterNumber = 1;
        m_job.Quantity = 1;
        m_job.JobFlags = 1;
        m_format.LabelWidth = W;
        m_format.LabelHeight = H;
        m_format.LabelsAcross = 1;
        m_format.FormatName = QStringLiteral("Test format");
        model->SetJob(&m_job);
        model->SetFormat(&m_format);
        model->SetPrinterNumber(1);
        model->LoadSettings();
        return model;
    }
    // A box from 100, 50 to 300, 90, thus 200 by 40 dots, with its far corner given both in the
    // header and in the box part. Only the object code varies, so a difference in output can come
    // from the kind alone.
    static drvengine::TDriverFieldRecord boxRecord(uint16_t Kind) {
        drvengine::TDriverFieldRecord r;
        r.Header.ObjectCode = Kind;
        r.Header.X = r.Header.Left = 100;
        r.Header.Y = r.Header.Top = 50;
        r.Header.Right = 300;
        r.Header.Bottom = 90;
        r.Header.FieldNumber = -1;
        r.Box.CornerX = 300;
        r.Box.CornerY = 90;
        r.Box.Thickness = 2;
        return r;
    }

    std::unique_ptr<QTemporaryDir> m_work;
    drvengine::TDriverJobRecord m_job;
    drvengine::TDriverFormatRecord m_format;
};

TEST_F(TecModelFields, B30RoundBoxIsDrawnAsAB30Box) {
    auto model = jobModel("B-30 (200 dpi)", 60, 30);
    drvengine::TDriverFieldRecord round = boxRecord(8);
    model->AddField(round);
    // Kept as a copy before the second box is added, since the content read afterwards holds both
    // commands.
    const QByteArray roundText = model->Files().Content('I');
    drvengine::TDriverFieldRecord plain = boxRecord(4);
    model->AddField(plain);
    const QByteArray all = model->Files().Content('I');
    // Without this, two boxes that wrote nothing would pass the comparison below, as empty plus
    // empty equals empty.
    ASSERT_FALSE(roundText.isEmpty());
    // The same command twice, and nothing in the B-372 family's field file.
    EXPECT_EQ(roundText + roundText, all) << shown(all);
    EXPECT_TRUE(model->Files().Content('G').isEmpty());
    const QList<TTecCommand> commands = splitTec(roundText);
    ASSERT_EQ(1, commands.size());
    EXPECT_EQ("LC", commands[0].Name);
    // Field 2 is the end x. The far corner at 300 dots is 38.1 mm at 200 dpi, so zero would mean
    // the corner had been lost.
    EXPECT_NE("0000", commands[0].Fields.value(2));
}

// The engine found no memory to copy a picture into: the label cannot print without it.
TEST_F(TecModelFields, APictureWithoutMemoryFailsItsLabel) {
    for (const char* name : {"B-30 (200 dpi)", "B-572 (300 dpi)"}) {
        m_messages.clear();
        auto model = jobModel(name, 60, 30);
        QByteArray rows;
        drvengine::TDriverFieldRecord picture =
            drvengine::testing::pictureRecord("Logo", 40, 60, testPicture(24, 8), rows);
        // RunField is called directly, not through AddField, so that the test's no-memory variant
        // can stand in for the model's bitmap field. That variant wraps a different class for each
        // model, hence the cast to find out which one this is. The reference cast in the other
        // branch throws if the model is neither type.
        if (auto* b30 = dynamic_cast<TFM_30*>(model.get()))
            drvengine::RunField<drvengine::testing::TNoMemoryPicture<Tx30_BitmapField>>(picture,
                                                                                        *b30);
        else
            drvengine::RunField<drvengine::testing::TNoMemoryPicture<Tx72_BitmapField>>(
                picture, dynamic_cast<TFM_72&>(*model));
        EXPECT_EQ(
            QStringList{
                QString::fromLatin1(drvengine::SPictureWithoutMemory).arg("The picture \"Logo\"")},
            m_messages.texts())
            << name;
        // The failure happened while the field was being added, and the model has to remember it
        // until the label ends.
        EXPECT_EQ(-1, model->EndLabel()) << name;
    }
}

TEST_F(TecModelFields, FieldKindsAboveTenAreRefused) {
    auto model = jobModel("B-572 (300 dpi)", 60, 30);
    // 11 is the first kind above the limit. The rest of the record is an ordinary box, so only the
    // kind can cause the refusal.
    drvengine::TDriverFieldRecord wrong = boxRecord(11);
    model->AddField(wrong);
    EXPECT_TRUE(m_messages.texts().contains(QString::fromLatin1(SVisualTypeError)));
    // Refusing the kind must also leave no trace: none of the files A to H may have received a
    // command for it.
    for (char letter = 'A'; letter <= 'H'; ++letter)
        EXPECT_TRUE(model->Files().Content(letter).isEmpty()) << letter;
}

} // namespace
