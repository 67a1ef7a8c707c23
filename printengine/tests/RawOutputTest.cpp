// Raw output through CUPS to the printer emulator, and the pass-through queues of ports,
// checked with the cups-client tools.
#include "PrintTestEnv.h"

#include "common/zGenericTextPrinter.h"
#include "platform/com/ComObj.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/PrinterEmulator.h"
#include "printengine/Printer_In.h"
#include "printengine/RawOutput.h"

#include <QDir>

using namespace vantu;
using namespace vantu::printengine;
using vantu::testing::fileBytes;
using vantu::testing::PrinterEmulator;
using vantu::testing::writeFile;

namespace {

// The step of 31 is odd, so 256 consecutive positions give each byte value once and then the
// pattern repeats: position 0 holds 7, position 1 holds 38, position 8 holds 255 and position 9
// wraps to 30. A size below 256, such as 100, therefore holds only part of the values.
QByteArray commandBytes(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + 7) & 0xFF); // every byte value, CR and LF too
    return bytes;
}

class RawOutput : public vantu::testing::CupsTest {
protected:
    // The base class checks the scheduler before a queue is added to it. A fatal failure in here
    // keeps the test body from running, so the tests may count on the queue "Thermal" and a
    // listening emulator.
    void SetUp() override {
        CupsTest::SetUp();
        ASSERT_TRUE(m_emulator.ok()) << m_emulator.error().toStdString();
        ASSERT_TRUE(m_cups.addRawQueue("Thermal", m_emulator.deviceUri()));
    }
    // As a member of the derived class it is built after the scheduler of the base class and
    // destroyed before it.
    PrinterEmulator m_emulator;
};

TEST_F(RawOutput, TenThousandBytesReachThePrinterUnchanged) {
    const QByteArray data = commandBytes(10000);
    writeFile(m_home.filePath("FDFILE.xxx"), data);
    QString error;
    ASSERT_TRUE(sendRawFile("Thermal", "Labels", m_home.filePath("FDFILE.xxx"), error))
        << error.toStdString();
    // CUPS delivers a job after accepting it, so the bytes can be compared only once the emulator
    // has received the job.
    ASSERT_TRUE(m_emulator.waitForJobs(1)) << m_cups.log().toStdString();
    EXPECT_EQ(data, m_emulator.job(1));
}

TEST_F(RawOutput, TheWindowsPrinterObjectSendsToItsCurrentQueue) {
    const QByteArray data = commandBytes(5000);
    writeFile(m_home.filePath("commands.prn"), data);
    // The printer is created by its class id, as the program does through COM, so this covers the
    // object's own way to the queue and not only sendRawFile.
    ComPtr<IPrinter_It> printer = InterfaceCast<IPrinter_It>(CreateComObject(CLASS_Printer));
    ASSERT_TRUE(printer);
    // SendFileToPrinter takes no queue, so the name set here decides where the file goes.
    printer->SetPrinterName("Thermal");
    printer->SetTitle("Commands");
    EXPECT_TRUE(printer->SendFileToPrinter(m_home.filePath("commands.prn")));
    ASSERT_TRUE(m_emulator.waitForJobs(1));
    EXPECT_EQ(data, m_emulator.job(1));
    // A file that does not exist is answered with false and not with an exception.
    EXPECT_FALSE(printer->SendFileToPrinter(m_home.filePath("missing.prn")));
}

TEST_F(RawOutput, AnEmptyFileMakesOneEmptyJob) {
    writeFile(m_home.filePath("empty.prn"), QByteArray());
    QString error;
    EXPECT_TRUE(sendRawFile("Thermal", "Empty", m_home.filePath("empty.prn"), error))
        << error.toStdString();
    // CUPS ends a job without a document at once; the printer gets nothing.
    const QString jobs = m_cups.runTool("lpstat", {"-W", "completed", "-o", "Thermal"});
    // lpstat names each job by its queue and number, such as "Thermal-1", so counting "Thermal-"
    // counts the jobs.
    EXPECT_EQ(1, jobs.count("Thermal-")) << jobs.toStdString();
    EXPECT_EQ(0, m_emulator.jobCount());
}

TEST_F(RawOutput, AStoppedQueueAnswersFalseWithCupsText) {
    writeFile(m_home.filePath("job.prn"), commandBytes(100));
    // The stop comes before the send, because the refusal is expected when the job is handed over
    // and not during printing.
    ASSERT_TRUE(m_cups.stopQueue("Thermal"));
    QString error;
    EXPECT_FALSE(sendRawFile("Thermal", "Refused", m_home.filePath("job.prn"), error));
    EXPECT_FALSE(error.isEmpty());
    // An unknown queue is refused as well. The error text still exists from the call before, so it
    // is not checked again here.
    EXPECT_FALSE(sendRawFile("NoSuchQueue", "Refused", m_home.filePath("job.prn"), error));
}

TEST_F(RawOutput, TargetIsPortsListQueueThenPassThroughThenFallback) {
    // The listed "netzebra" matches in spite of its letter case, and the answer is the port as the
    // caller wrote it. A listed port wins over the current printer.
    EXPECT_EQ(QString("NetZebra"), rawOutputQueue("NetZebra", {"netzebra", "Other"}, "Current"));
    // With an empty list and no pass-through queue for the device yet, only the current printer is
    // left. This check has to stand before the Install below, which changes the answer for the
    // same arguments.
    EXPECT_EQ(QString("Current"), rawOutputQueue(m_emulator.deviceUri(), {}, "Current"));
    ASSERT_TRUE(TGenericTextPrinter().Install(m_emulator.deviceUri()));
    EXPECT_EQ(genericTextPrinterName(m_emulator.deviceUri()),
              rawOutputQueue(m_emulator.deviceUri(), {}, "Current"));

    // A native printer's port reaches the device through its pass-through queue.
    const QByteArray data = commandBytes(300);
    writeFile(m_home.filePath("job.prn"), data);
    QString error;
    // The queue is resolved again here, so the job travels the path from port to device and does
    // not rely on a queue name written in the test.
    ASSERT_TRUE(sendRawFile(rawOutputQueue(m_emulator.deviceUri(), {}, "Current"), "Native",
                            m_home.filePath("job.prn"), error));
    ASSERT_TRUE(m_emulator.waitForJobs(1));
    EXPECT_EQ(data, m_emulator.job(1));
}

TEST(RawFiles, AppendByteForByte) {
    vantu::testing::TempHome home;
    // The length is given because the literal ends in a zero byte, which would otherwise end the
    // array after 4 bytes. The second piece starts with LF and holds a doubled CR, so any
    // translation of line ends would show in the joined result.
    const QByteArray first("A\r\nB\0", 5);
    const QByteArray second("\nC\r\r\n\xFF", 6);
    writeFile(home.filePath("one.prn"), first);
    writeFile(home.filePath("two.prn"), second);
    // The target does not exist yet: the first append creates it and the second extends it.
    EXPECT_TRUE(appendRawFile(home.filePath("one.prn"), home.filePath("out.prn")));
    EXPECT_TRUE(appendRawFile(home.filePath("two.prn"), home.filePath("out.prn")));
    EXPECT_EQ(first + second, fileBytes(home.filePath("out.prn")));
    EXPECT_FALSE(appendRawFile(home.filePath("missing.prn"), home.filePath("out.prn")));
}

// Half-way through an append the disk is full: the target keeps what it held, whole.
TEST(RawFiles, AFailedAppendLeavesTheTargetAsItWas) {
    vantu::testing::TempHome home;
    // With 5000 bytes kept and a limit of 8192, an append in place would have room for 3192 of the
    // 20000 new bytes before it fails, enough to leave a visible partial result.
    const QByteArray kept(5000, 'K');
    writeFile(home.filePath("out.prn"), kept);
    writeFile(home.filePath("more.prn"), QByteArray(20000, 'M'));
    {
        // The inner block bounds the life of the limit, so it covers the append alone and not the
        // checks after it.
        vantu::testing::TFileSizeLimit limit(8192);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(appendRawFile(home.filePath("more.prn"), home.filePath("out.prn")));
    }
    EXPECT_EQ(kept, fileBytes(home.filePath("out.prn")));
    // No file left beside it.
    EXPECT_EQ(QStringList({"more.prn", "out.prn"}),
              QDir(home.path()).entryList(QDir::Files, QDir::Name));
}

TEST(PassThroughQueue, NamesKeepOnlyLettersDigitsUnderscoreAndHyphen) {
    struct Case {
        QString port, name;
    };
    // Each other character becomes one underscore, without merging neighbours: "://" gives three,
    // and in "Ünï cödé" the accented letters and the space give one each, so letters outside ASCII
    // do not count as letters here.
    const Case cases[] = {
        {"socket://10.0.0.5:9100", "VntNatDrv_socket___10_0_0_5_9100"},
        {"parallel:/dev/lp0", "VntNatDrv_parallel__dev_lp0"},
        {"usb://Zebra/ZD420?serial=A-1", "VntNatDrv_usb___Zebra_ZD420_serial_A-1"},
        {"LPT1:", "VntNatDrv_LPT1_"},
        {"Ünï cödé", "VntNatDrv__n__c_d_"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, genericTextPrinterName(c.port)) << c.port.toStdString();
}

// No emulator is needed: these tests look at the queues CUPS holds and send nothing through them.
class PassThrough : public vantu::testing::CupsTest {};

TEST_F(PassThrough, InstallAddsAnUnsharedQueueOnceAndKeepsTheDefault) {
    ASSERT_TRUE(m_cups.addRawQueue("Office", "socket://127.0.0.1:9"));
    // The default is set before the install, so that the last lpstat check can tell whether adding
    // a queue moved it.
    ASSERT_TRUE(m_cups.setDefault("Office"));
    const QString port = "socket://127.0.0.1:9105";
    TGenericTextPrinter generic;
    EXPECT_FALSE(generic.IsPrinterInstalled(port));
    ASSERT_TRUE(generic.Install(port)) << m_messages.texts().join("|").toStdString();
    EXPECT_TRUE(generic.IsPrinterInstalled(port));

    // The device list is kept to be compared whole after the second Install, which shows that
    // nothing was added or altered.
    const QString devices = m_cups.runTool("lpstat", {"-v"});
    EXPECT_TRUE(devices.contains("device for VntNatDrv_socket___127_0_0_1_9105: " + port))
        << devices.toStdString();
    const QString details =
        m_cups.runTool("lpstat", {"-l", "-p", "VntNatDrv_socket___127_0_0_1_9105"});
    EXPECT_TRUE(details.contains("Description: Added by Vantu do not remove"))
        << details.toStdString();
    EXPECT_TRUE(details.contains("Location: Morvi Systems"));
    EXPECT_TRUE(details.contains("is idle.  enabled")) << details.toStdString();
    const QString options =
        m_cups.runTool("lpoptions", {"-p", "VntNatDrv_socket___127_0_0_1_9105"});
    EXPECT_TRUE(options.contains("printer-is-shared=false")) << options.toStdString();
    EXPECT_TRUE(options.contains("printer-is-accepting-jobs=true"));
    EXPECT_EQ(QString("system default destination: Office\n"), m_cups.runTool("lpstat", {"-d"}));

    ASSERT_TRUE(generic.Install(port)); // a second time adds nothing
    EXPECT_EQ(devices, m_cups.runTool("lpstat", {"-v"}));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(PassThrough, ACupsRefusalShowsCupsTextAndAnswersFalse) {
    TGenericTextPrinter generic;
    // The scheme has no CUPS backend, so the refusal comes from the scheduler when the queue is to
    // be added.
    EXPECT_FALSE(generic.Install("nosuchscheme://printer"));
    // This must stop the test on failure, since the next lines read the first record.
    ASSERT_EQ(1u, m_messages.records().size());
    EXPECT_EQ(mtError, m_messages.records()[0].type);
    EXPECT_FALSE(m_messages.records()[0].text.isEmpty());
    EXPECT_FALSE(m_cups.runTool("lpstat", {"-v"}).contains("VntNatDrv_"));
}

TEST_F(PassThrough, TwoPortsGiveTwoQueues) {
    TGenericTextPrinter generic;
    ASSERT_TRUE(generic.Install("socket://127.0.0.1:9201"));
    ASSERT_TRUE(generic.Install("socket://127.0.0.1:9202"));
    const QString devices = m_cups.runTool("lpstat", {"-v"});
    // The text stops before the last digit, so it matches the queues of both ports, 9201 and 9202,
    // and a count of 2 means one queue for each.
    EXPECT_EQ(2, devices.count("VntNatDrv_socket___127_0_0_1_920")) << devices.toStdString();
}

} // namespace
