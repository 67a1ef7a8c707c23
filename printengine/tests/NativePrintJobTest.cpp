// A print job on a printer-language printer: the job entry and the page loop drive the native
// printer of a "Printers.nat" printer of the test family, on a port of the printer emulator
// reached through its pass-through queue on the private CUPS scheduler; the drawing object
// hands each label's values over as print elements.
#include "printengine/testing/PrintJobTestSupport.h"
#include "printengine/tests/PrintTestEnv.h"

#include "common/VantuInterface.h"
#include "drivers/engine/testing/DriverJobFixture.h"
#include "platform/com/ComObj.h"
#include "platform/testing/PrinterEmulator.h"
#include "printengine/IPrinter_It.h"

using namespace vantu;
using namespace vantu::testing;

namespace {

class NativePrintJob : public CupsTest {
protected:
    void SetUp() override {
        CupsTest::SetUp();
        ASSERT_TRUE(m_emulator.ok()) << m_emulator.error().toStdString();
        m_state = registerPrintJobFakes();
        ASSERT_TRUE(m_state);
        writeDataFile("Printers.nat",
                      {"Thermal;" + m_emulator.deviceUri() + ";Test 203;GodexDriver;godex;1;2"});
        m_holder.PrinterIntf = InterfaceCast<IPrinter_ItGe>(CreateComObject(CLASS_PrinterNative));
        ASSERT_TRUE(m_holder.PrinterIntf);
        m_holder.PrinterIntf->SetPrinterName("Thermal");
    }
    void TearDown() override { m_holder.PrinterIntf = nullptr; }

    PrinterEmulator m_emulator;
    TPrintJobFakeState* m_state = nullptr;
    TPrinterVar m_holder;
};

TEST_F(NativePrintJob, TwelveCounterLabelsReachThePrinterAsTheJobsCommandFile) {
    const QByteArray commands = printCounterJob(*m_state, m_holder, m_home.path(), 12);
    // One label per sheet of the roll, each with its own value.
    EXPECT_EQ("JOB Test 203 Test format 100x50\n" + drvengine::testing::counterLines(1, 12),
              commands)
        << m_messages.texts().join("|").toStdString();
    EXPECT_EQ(12, m_state->Sheets.size());
    ASSERT_TRUE(m_emulator.waitForJobs(1)) << m_cups.log().toStdString();
    EXPECT_EQ(commands, m_emulator.job(1)) << "the command file reaches the printer unchanged";
}

} // namespace
