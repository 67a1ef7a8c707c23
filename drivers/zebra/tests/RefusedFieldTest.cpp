// A field the printer cannot take as it is never leaves a gap in its label: the label fails,
// with a box that names the field, and the labels around it print whole.
#include "ZebraTest.h"

#include "ZplReader.h"
#include "ZplRenderer.h"
#include "drivers/engine/DrvMessages.h"
#include "drivers/zebra/MarkBitmapField.h"
#include "drivers/zebra/ZplMessages.h"
#include "platform/testing/Peer.h"

#include <QTemporaryDir>

using namespace vantu;
using namespace vantu::zebra;
using namespace vantu::zebra::testing;
using vantu::drvengine::testing::counterLabel;

namespace {

class RefusedField : public ZebraTest {};

// Without a name the message has to identify the field by its origin, here "300, 10". Mode 1
// counts up.
TTestObject serialText(const QString& Value) {
    TTestObject text = textObject("", QPoint(300, 10), {Value});
    text.SerialMode = 1;
    return text;
}

// Mode 2 counts down; the name is what the message must quote.
TTestObject serialCode(const QString& Value) {
    TTestObject code = barcodeObject("Serial", QPoint(20, 200), Value);
    code.SerialMode = 2;
    return code;
}

// The names differ, so each code needs a field number of its own. Counting from 1 makes the name
// equal the count: Code31 is the first one over the limit of thirty.
TTestLabel thirtyOneCodes() {
    TTestLabel label;
    for (int i = 1; i <= 31; ++i)
        label.push_back(barcodeObject(QString("Code%1").arg(i), QPoint(10, 10 * i), "12"));
    return label;
}

// Builds the expected text from the driver's own message constant by putting the field into its
// %1, so rewording a message does not break the test.
QString refused(const char* Message, const QString& Field) {
    return QString::fromUtf8(Message).arg(Field);
}

TEST_F(RefusedField, FailsItsLabelWithABoxThatNamesIt) {
    struct Case {
        const char* What;
        TTestLabel Label;
        QString Message;
    };
    // The type 99 is not in the driver's bar code list, so no command can be found for it.
    TTestObject noSymbology = barcodeObject("Code", QPoint(20, 200), "123");
    noSymbology.BarcodeType = 99;
    // The comma is the default separator. In "7,5" it would end the start value early and make 5
    // the counter's step, so the value is refused rather than sent.
    const Case cases[] = {
        {"counter text", {serialText("7,5")}, refused(SSerialSeparator, "The text at 300, 10")},
        {"counter bar code",
         {serialCode("12,3")},
         refused(SSerialSeparator, "The bar code \"Serial\"")},
        {"31st changing bar code", thirtyOneCodes(),
         refused(STooManyVariableAreas, "The bar code \"Code31\"")},
        {"symbology without a command",
         {noSymbology},
         refused(drvengine::SNoBarcodeCommand, "The bar code \"Code\"")},
    };
    // Asked once before the loop. Without the renderer the cases still run against the reader, and
    // just the drawing is left out.
    const bool render = vantu::testing::peerReady(zplRendererInstalled(), ZplRendererPeer);
    for (const Case& c : cases) {
        SetUp();
        // Messages of an earlier case must not remain, since the list is compared as a whole
        // below.
        m_messages.clear();
        // The refused label between two that print.
        const std::vector<TTestLabel> labels{counterLabel("0001"), c.Label, counterLabel("0003")};
        auto driver = newDriver();
        drvengine::testing::TTestJob job;
        const auto result = drvengine::testing::runDriverJob(*driver, job, Z4000, 1, labels);
        // The failure must stay with the middle label: the driver answers -1 for it and goes on to
        // accept the third.
        EXPECT_EQ((QList<int32_t>{0, -1, 0}), result.EndLabelAnswers) << c.What;
        // Comparing the whole list also proves that one refusal gives one message. In the case of
        // 31 codes the thirty accepted ones must add none.
        EXPECT_EQ(QStringList{c.Message}, m_messages.texts()) << c.What;

        const TZplReader reader(result.Commands);
        EXPECT_TRUE(reader.Errors.isEmpty())
            << c.What << ": " << reader.Errors.join("; ").toStdString();
        // The refused label must leave no label behind, not even an empty one. Stopping here also
        // keeps the indexes below in range.
        ASSERT_EQ(2, reader.Labels.size()) << c.What << "\n" << result.Commands.data();
        for (int i = 0; i < 2; ++i) {
            const TZplField* counter = reader.Labels[i].fieldAt(20, 30);
            ASSERT_TRUE(counter) << c.What;
            EXPECT_EQ(i == 0 ? "0001" : "0003", counter->Data) << c.What;
            // These are the origins of the refused text and bar codes. A field found there would
            // have leaked into a neighbouring label.
            EXPECT_FALSE(reader.Labels[i].fieldAt(300, 10)) << c.What;
            EXPECT_FALSE(reader.Labels[i].fieldAt(20, 200)) << c.What;
        }
        if (!render)
            continue;
        QTemporaryDir out;
        const TRenderedLabels drawn = renderZpl(result.Commands, out.path(), 100, 50, 8);
        ASSERT_TRUE(drawn.Error.isEmpty()) << c.What << ": " << drawn.Error.toStdString();
        EXPECT_EQ(2, drawn.Images.size()) << c.What;
    }
}

// The engine found no memory to copy the picture into: the label cannot print without it.
TEST_F(RefusedField, APictureWithoutMemoryFailsItsLabel) {
    // The model is driven by hand, without a driver, because the picture's field class has to be
    // replaced. The job must be set and the label begun before a field can run.
    auto model = jobModel(Z4000);
    ASSERT_TRUE(model);
    drvengine::TDriverJobRecord job;
    job.JobName = m_job.Info().DocumentFile;
    job.Quantity = 1;
    model->SetJob(&job);
    ASSERT_EQ(0, model->BeginLabel());
    QByteArray rows;
    drvengine::TDriverFieldRecord record = drvengine::testing::pictureRecord(
        "Logo", 40, 60, drvengine::testing::testPicture(24, 8), rows);
    // The wrapper stands in for a failed allocation around the real picture class, so the refusal
    // runs through the same RunField path as other fields.
    drvengine::RunField<drvengine::testing::TNoMemoryPicture<TMarkBitmapField>>(record, *model);
    EXPECT_EQ(QStringList{refused(drvengine::SPictureWithoutMemory, "The picture \"Logo\"")},
              m_messages.texts());
    // BeginLabel succeeded, so the failure has to be remembered from the field until the label
    // ends.
    EXPECT_EQ(-1, model->EndLabel());
}

} // namespace
