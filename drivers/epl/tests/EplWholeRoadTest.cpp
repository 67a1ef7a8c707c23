// The whole road of an EPL2 job: a document of a counter text and its Code 128, printed as 12
// labels through the print engine's native printer to an EPL2 printer on a raw queue of a CUPS
// scheduler of the test's own; the printer receives the driver's command file, and the labels
// it would print are read back by the EPL2 reader.
#include "EplTest.h"

#include "common/VantuInterface.h"
#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "platform/testing/Files.h"
#include "platform/testing/PrinterEmulator.h"
#include "platform/testing/PrivateCups.h"
#include "printengine/IPrinter_It.h"

#include <QFile>
#include <dlfcn.h>

using namespace vantu;
using namespace vantu::epl;
using namespace vantu::epl::testing;
using vantu::drvengine::testing::counterLabels;
using vantu::drvengine::testing::runNativeDocument;

namespace {

class EplWholeRoad : public EplTest {
protected:
    // The print engine's classes, for the native printer; the library stays loaded for the
    // run, so that registering it does not unload it again.
    void SetUp() override {
        static void* const engine =
            dlopen(QFile::encodeName(programDir() + "/PrintEngine.so").constData(), RTLD_NOW);
        ASSERT_NE(nullptr, engine);
        ASSERT_EQ(S_OK, RegisterComServer(programDir() + QStringLiteral("/PrintEngine.so")));
    }

    vantu::testing::PrivateCups m_cups;
    vantu::testing::PrinterEmulator m_emulator;
    drvengine::testing::TTestJob m_job;
};

TEST_F(EplWholeRoad, TwelveCounterLabelsReachTheEplPrinterAndReadBack) {
    ASSERT_TRUE(m_cups.ok()) << m_cups.error().toStdString();
    ASSERT_TRUE(m_emulator.ok()) << m_emulator.error().toStdString();
    const char* model = "TLP 2844 (200 dpi)";
    vantu::testing::writeFile(dataRoot() + "/Printers.nat",
                              "Eltron;" + m_emulator.deviceUri().toLatin1() + ";" + model +
                                  ";EplDriver;Eltron;1;1\r\n");
    ComPtr<IPrinterNative_It> printer =
        InterfaceCast<IPrinterNative_It>(CreateComObject(CLASS_PrinterNative));
    ASSERT_TRUE(printer);
    printer->SetPrinterName("Eltron");
    ASSERT_EQ(QString(model), printer->GetDriverModelName());
    EXPECT_EQ(203, printer->GetLogPixelsX());
    TPrinterVar holder;
    holder.PrinterIntf = printer;
    m_job.Info().PrinterVar = &holder;

    ASSERT_TRUE(runNativeDocument(*printer, m_job, counterLabels(12)))
        << m_messages.texts().join("|").toStdString();
    ASSERT_TRUE(m_emulator.waitForJobs(1)) << m_cups.log().toStdString();
    const QByteArray received = m_emulator.job(1);

    const TEplStream stream = readEpl(received);
    EXPECT_EQ("", errorsOf(stream)) << received.toStdString();
    ASSERT_EQ(12u, stream.Labels.size());
    // One stored form, recalled for every label and fed with its values.
    EXPECT_EQ(1u, stream.Forms.size());
    for (int i = 0; i < 12; ++i) {
        const QByteArray counter = QByteArray::number(i + 1).rightJustified(4, '0');
        QByteArrayList data;
        for (const TEplElement& e : stream.Labels[static_cast<size_t>(i)].Elements)
            if (e.Kind == "A" || e.Kind == "B")
                data << e.Data;
        EXPECT_EQ(QByteArrayList({counter, counter}), data) << "label " << i + 1;
    }
}

} // namespace
