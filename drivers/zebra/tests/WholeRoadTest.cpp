// The whole road of a ZPL job: a document of a counter text and its Code 128, printed as 12
// labels through the print engine's native printer to a ZPL printer on a raw queue of a CUPS
// scheduler of the test's own; the printer receives the driver's command file, and the labels
// it would print are read back by the ZPL reader and drawn by the renderer. The labels reach
// the native printer through the job entry and the page loop, with the print jobs' fake
// drawing object handing them over, and, for the printer alone, in the page loop's order of
// calls (BeginDoc, the print elements of each label, NewPage, EndDoc).
#include "ZebraTest.h"

#include "ZplReader.h"
#include "ZplRenderer.h"
#include "common/VantuInterface.h"
#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "platform/testing/BarcodeReaders.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PrinterEmulator.h"
#include "platform/testing/PrivateCups.h"
#include "printengine/IPrinter_It.h"
#include "printengine/testing/PrintJobTestSupport.h"

#include <QTemporaryDir>

using namespace vantu;
using namespace vantu::zebra;
using namespace vantu::zebra::testing;
using vantu::drvengine::testing::counterLabels;
using vantu::drvengine::testing::runNativeDocument;

namespace {

class WholeRoad : public ZebraTest {
protected:
    void SetUp() override {
        ZebraTest::SetUp();
        ASSERT_TRUE(m_cups.ok()) << m_cups.error().toStdString();
        ASSERT_TRUE(m_emulator.ok()) << m_emulator.error().toStdString();
        vantu::testing::writeFile(dataRoot() + "/Printers.nat",
                                  "Zebra;" + m_emulator.deviceUri().toLatin1() +
                                      ";Z-4000 (200 dpi);ZebraDriver;Zebra;1;1\r\n");
        m_printer = InterfaceCast<IPrinterNative_It>(CreateComObject(CLASS_PrinterNative));
        ASSERT_TRUE(m_printer);
        m_printer->SetPrinterName("Zebra");
        ASSERT_EQ(QString(Z4000), m_printer->GetDriverModelName());
        m_holder.PrinterIntf = m_printer;
    }
    void TearDown() override {
        m_holder.PrinterIntf = nullptr;
        m_printer = nullptr;
    }

    // The printer's one job: the driver's commands for the 12 counter labels, whose fields the
    // reader finds and whose symbols the renderer draws, each with its label's value.
    void expectTwelveCounterLabels() {
        ASSERT_TRUE(m_emulator.waitForJobs(1)) << m_cups.log().toStdString();
        const QByteArray received = m_emulator.job(1);
        EXPECT_EQ(runJob(Z4000, counterLabels(12)), received) << "as the driver writes it";

        const TZplReader reader(received);
        EXPECT_TRUE(reader.Errors.isEmpty()) << reader.Errors.join("; ").toStdString();
        ASSERT_EQ(12, reader.Labels.size());
        for (int i = 0; i < 12; ++i) {
            const QByteArray counter = QByteArray::number(i + 1).rightJustified(4, '0');
            ASSERT_TRUE(reader.Labels[i].field(0) && reader.Labels[i].field(1));
            EXPECT_EQ(counter, reader.Labels[i].field(0)->Data);
            EXPECT_EQ(counter, reader.Labels[i].field(1)->Text);
            EXPECT_EQ(1, reader.Labels[i].Quantity);
        }

        REQUIRE_PEER(zplRendererInstalled(), ZplRendererPeer);
        REQUIRE_PEER("ZXingReader");
        QTemporaryDir out;
        const TRenderedLabels labels = renderZpl(received, out.path(), 100, 50, 8);
        ASSERT_TRUE(labels.Error.isEmpty()) << labels.Error.toStdString();
        ASSERT_EQ(12, labels.Images.size());
        for (int i = 0; i < 12; ++i) {
            const std::string counter = QString("%1").arg(i + 1, 4, 10, QChar('0')).toStdString();
            EXPECT_EQ(
                counter,
                vantu::testing::readWithZXing(labels.Files[i].toStdString()).value_or("<none>"))
                << "label " << i + 1;
            EXPECT_GT(darkPixels(labels.Images[i], QRect(20, 30, 60, 27)), 50) << "label " << i + 1;
        }
    }

    vantu::testing::PrivateCups m_cups;
    vantu::testing::PrinterEmulator m_emulator;
    ComPtr<IPrinterNative_It> m_printer;
    TPrinterVar m_holder;
};

TEST_F(WholeRoad, TwelveCounterLabelsOfAPrintJobReachTheZplPrinterAndReadBack) {
    vantu::testing::TPrintJobFakeState* fakes = vantu::testing::registerPrintJobFakes();
    ASSERT_TRUE(fakes);
    const QByteArray commands = vantu::testing::printCounterJob(*fakes, m_holder, dataRoot(), 12);
    ASSERT_FALSE(commands.isEmpty()) << m_messages.texts().join("|").toStdString();
    // The stored names come from the name of the document the job prints.
    m_job.Info().DocumentFile = dataRoot() + "/Label.~dct";
    expectTwelveCounterLabels();
    EXPECT_EQ(commands, m_emulator.job(1)) << "the job's command file, unchanged";
}

TEST_F(WholeRoad, TwelveCounterLabelsInThePageLoopsOrderReachTheZplPrinterAndReadBack) {
    EXPECT_EQ(203, m_printer->GetLogPixelsX());
    m_job.Info().PrinterVar = &m_holder;
    ASSERT_TRUE(runNativeDocument(*m_printer, m_job, counterLabels(12)))
        << m_messages.texts().join("|").toStdString();
    expectTwelveCounterLabels();
}

} // namespace
