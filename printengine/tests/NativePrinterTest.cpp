// The native printer: a "Printers.nat" printer of the test family on a port of the printer
// emulator, reached through its pass-through queue on the private CUPS scheduler. Labels go
// from print elements through the driver plug-in to the printer, a ".prn" file or a buffer file.
#include "PrintTestEnv.h"

#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zGenericTextPrinter.h"
#include "drivers/engine/testing/DriverJobFixture.h"
#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/PrinterEmulator.h"
#include "printengine/PrinterNative_Imp.h"

#include <QFile>
#include <QProcess>

using namespace vantu;
using namespace vantu::drvengine::testing;
using vantu::testing::fileBytes;
using vantu::testing::PrinterEmulator;

namespace {

class NativePrinter : public vantu::testing::CupsTest {
protected:
    void SetUp() override {
        CupsTest::SetUp();
        ASSERT_TRUE(m_emulator.ok()) << m_emulator.error().toStdString();
        m_port = m_emulator.deviceUri();
        writeDataFile("Printers.nat", {"Thermal;" + m_port + ";Test 203;GodexDriver;godex;1;2",
                                       "Saved;FILE:;Test 300;GodexDriver;Godex;1;1",
                                       "Absent;" + m_port + ";X1;AutonicsDriver;AUTONICS;1;1",
                                       "Unknown;" + m_port + ";Y1;None;Acme;1;1"});
        // In this process, so that its boxes reach the test's recorder.
        m_printer = ComPtr<IPrinterNative_It>(new printengine::TPrinterNative_Imp);
        m_holder.PrinterIntf = m_printer;
        m_job.Info().PrinterVar = &m_holder;
    }
    QByteArray printCounters(int32_t First, int32_t Count) {
        EXPECT_TRUE(runNativeDocument(*m_printer, m_job, counterLabels(Count, First)))
            << m_messages.texts().join("|").toStdString();
        return fileBytes(m_job.CommandFile());
    }

    PrinterEmulator m_emulator;
    QString m_port;
    ComPtr<IPrinterNative_It> m_printer;
    TPrinterVar m_holder;
    TTestJob m_job;
};

TEST_F(NativePrinter, ChoosingAPrinterTakesItsFamilysDriverAndItsPassThroughQueue) {
    // The print engine serves the class by its identifier.
    m_printer = InterfaceCast<IPrinterNative_It>(CreateComObject(CLASS_PrinterNative));
    ASSERT_TRUE(m_printer);
    EXPECT_FALSE(TGenericTextPrinter().IsPrinterInstalled(m_port));
    m_printer->SetPrinterName("Thermal");
    EXPECT_EQ(QString("Thermal"), m_printer->GetPrinterName());
    EXPECT_EQ(QString("Test 203"), m_printer->GetDriverModelName());
    EXPECT_TRUE(TGenericTextPrinter().IsPrinterInstalled(m_port));
    EXPECT_EQ(203, m_printer->GetLogPixelsX());
    EXPECT_EQ(760, m_printer->GetHorzSize()); // 76 mm in tenths
    EXPECT_EQ(607, m_printer->GetHorzRes());
    EXPECT_EQ(1, m_printer->GetNumColors());
    EXPECT_FALSE(m_printer->CanPrint());
    EXPECT_EQ(0, m_printer->GetPrinterNumber());
    EXPECT_TRUE(m_printer->IsBarCodeTypeSupported(7));
    EXPECT_TRUE(m_printer->IsBarCodeTypeNative(1));
    EXPECT_EQ(9999, m_printer->GetMaxQuantity());
    EXPECT_EQ(6, m_printer->GetTextOffsetX(10, "Font A"));
    QStringList sizes;
    m_printer->GetFontSizes("Font A", sizes, true);
    EXPECT_EQ(16, sizes.size());
    sizes.clear();
    m_printer->GetFontSizes("Font A", sizes, false);
    EXPECT_EQ((QStringList{"8", "12"}), sizes);
    double width = 0, scale = 0;
    int32_t size = 0, resolution = 0, weight = 0;
    m_printer->GetFontMetrics("Font B", width, size, resolution, scale, weight);
    EXPECT_EQ(400, weight);
    EXPECT_EQ(30, size);

    // A family without a driver keeps the driver and model name of the printer before.
    m_printer->SetPrinterName("Unknown");
    EXPECT_EQ(QString("Test 203"), m_printer->GetDriverModelName());
    EXPECT_EQ(203, m_printer->GetLogPixelsY());
}

TEST_F(NativePrinter, TwelveCounterLabelsReachThePrinterUnchanged) {
    m_printer->SetPrinterName("Thermal");
    const QByteArray commands = printCounters(1, 12);
    EXPECT_EQ("JOB Test 203 Test format 100x50\n" + counterLines(1, 12), commands);
    ASSERT_TRUE(m_emulator.waitForJobs(1)) << m_cups.log().toStdString();
    EXPECT_EQ(commands, m_emulator.job(1));
}

TEST_F(NativePrinter, TwoJobsInTwoProcessesStayApart) {
    m_printer->SetPrinterName("Thermal");
    const QString childCopy = m_home.filePath("child.prn");
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(programDir() + "/native_print_child", {"Thermal", "101", "12", childCopy});
    ASSERT_TRUE(child.waitForStarted());
    const QByteArray mine = printCounters(1, 12);
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(0, child.exitCode());
    const QByteArray theirs = fileBytes(childCopy);
    EXPECT_EQ("JOB Test 203 Test format 100x50\n" + counterLines(101, 12), theirs);
    EXPECT_EQ("JOB Test 203 Test format 100x50\n" + counterLines(1, 12), mine);
    ASSERT_TRUE(m_emulator.waitForJobs(2)) << m_cups.log().toStdString();
    const QSet<QByteArray> received{m_emulator.job(1), m_emulator.job(2)};
    EXPECT_EQ((QSet<QByteArray>{mine, theirs}), received);
}

TEST_F(NativePrinter, AFailingWriteSendsNothing) {
    m_printer->SetPrinterName("Thermal");
    TTestDrawing drawing;
    m_printer->SetJobInfo(m_job.InfoIntf());
    ASSERT_TRUE(m_printer->BeginDoc("Broken"));
    // The fields' sequence file is gone: their commands cannot be written.
    ASSERT_TRUE(QFile::remove(m_job.WorkFolder() + "/Seq_B.xxx"));
    drawing.PrintLabel(*m_printer, counterLabels(1).front());
    EXPECT_FALSE(m_printer->EndDoc());
    EXPECT_EQ(0, m_cups.completedJobs(genericTextPrinterName(m_port)));

    // The next job goes through, and it is the first the printer receives.
    const QByteArray commands = printCounters(5, 1);
    ASSERT_TRUE(m_emulator.waitForJobs(1));
    EXPECT_EQ(commands, m_emulator.job(1));
}

TEST_F(NativePrinter, AFailedRawSendFailsTheJob) {
    m_printer->SetPrinterName("Thermal");
    ASSERT_TRUE(m_cups.stopQueue(genericTextPrinterName(m_port)));
    EXPECT_FALSE(runNativeDocument(*m_printer, m_job, counterLabels(2)));
}

// A printer without a port made current on the native object after a native one: a page
// printer, or a native printer whose line lacks its port. The job is refused before the driver
// takes a label, naming the printer, and nothing reaches any printer.
TEST_F(NativePrinter, APrinterWithoutAPortIsRefusedBeforeAnyLabel) {
    ASSERT_TRUE(m_cups.addRawQueue("Office_PDF", "socket://127.0.0.1:9"));
    writeDataFile("Printers.nat", {"Thermal;" + m_port + ";Test 203;GodexDriver;godex;1;2",
                                   "Portless;;Test 203;GodexDriver;godex;1;3"});
    const std::pair<const char*, const char*> cases[] = {
        {"Office_PDF", "The printer \"Office_PDF\" is no native printer."},
        {"Portless", "The printer \"Portless\" has no port: nothing was sent."}};
    for (const auto& [name, refusal] : cases) {
        SCOPED_TRACE(name);
        m_messages.clear();
        m_printer = ComPtr<IPrinterNative_It>(new printengine::TPrinterNative_Imp);
        m_holder.PrinterIntf = m_printer;
        m_printer->SetPrinterName("Thermal");
        m_printer->SetPrinterName(name);
        ASSERT_EQ(QString(name), m_printer->GetPrinterName());
        m_printer->SetJobInfo(m_job.InfoIntf());
        EXPECT_FALSE(m_printer->BeginDoc("Office"));
        EXPECT_EQ(QStringList{refusal}, m_messages.texts());
        EXPECT_FALSE(QFile::exists(m_job.CommandFile()));
        EXPECT_EQ(0, m_cups.completedJobs(genericTextPrinterName(m_port)));
    }
}

TEST_F(NativePrinter, TheFilePortWritesThePrnFile) {
    m_printer->SetPrinterName("Saved");
    const QString output = m_home.filePath("labels.prn");
    m_job.Info().OutputFile = output;
    const QByteArray first = printCounters(1, 2);
    EXPECT_EQ(first, fileBytes(output));
    EXPECT_TRUE(first.startsWith("JOB Test 300 Test format 100x50\n"));

    // Without an output file the job asks for one once and keeps the choice.
    m_job.Info().OutputFile.clear();
    const QString chosen = m_home.filePath("chosen.prn");
    m_messages.queueText(chosen);
    const QByteArray second = printCounters(3, 1);
    EXPECT_EQ(second, fileBytes(chosen));
    EXPECT_EQ(chosen, m_job.Info().OutputFile);
    ASSERT_EQ(1u, m_messages.records().size());
    EXPECT_EQ(QString("prn"), m_messages.records()[0].defaultExt);
    EXPECT_TRUE(m_messages.records()[0].path.endsWith("Label.prn"))
        << m_messages.records()[0].path.toStdString();
    EXPECT_EQ(0, m_emulator.jobCount());
}

// Unattended (automation, the import service), a "FILE:" port without an output file refuses
// the job at once and logs why: no dialog waits for someone. The next job with its output file
// prints.
TEST_F(NativePrinter, AnUnattendedJobOnTheFilePortWithoutOutputFileIsRefusedWithoutADialog) {
    m_printer->SetPrinterName("Saved");
    m_job.Info().Unattended = true;
    EXPECT_FALSE(runNativeDocument(*m_printer, m_job, counterLabels(1, 1)));
    EXPECT_TRUE(m_messages.records().empty()) << m_messages.texts().join("|").toStdString();
    EXPECT_TRUE(m_job.Info().OutputFile.isEmpty());
    QFile log(ErrorLogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(
        "The printer \"Saved\" writes to a file (port \"FILE:\") and this unattended print names "
        "no output file: nothing was printed."));

    const QString output = m_home.filePath("named.prn");
    m_job.Info().OutputFile = output;
    const QByteArray next = printCounters(2, 1);
    EXPECT_EQ(next, fileBytes(output));
    EXPECT_TRUE(m_messages.records().empty());
}

// The ".prn" of the "FILE:" port is replaced only by a whole copy: when the disk runs out of
// room half-way, the file of the previous print is still there.
TEST_F(NativePrinter, AFailedCopyToThePrnFileKeepsTheOldOne) {
    m_printer->SetPrinterName("Saved");
    const QString output = m_home.filePath("labels.prn");
    m_job.Info().OutputFile = output;
    vantu::testing::writeFile(output, "the labels printed before");
    m_printer->SetJobInfo(m_job.InfoIntf());
    const QString commands = m_home.filePath("commands.prn");
    vantu::testing::writeFile(commands, QByteArray(64 * 1024, 'C'));
    {
        vantu::testing::TFileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(m_printer->SendFileToPrinter(commands));
    }
    EXPECT_EQ(fileBytes(output), "the labels printed before");
    EXPECT_TRUE(m_printer->SendFileToPrinter(commands));
    EXPECT_EQ(fileBytes(output), QByteArray(64 * 1024, 'C'));
}

TEST_F(NativePrinter, BufferModeAppendsTwoDocumentsByteForByte) {
    m_printer->SetPrinterName("Thermal");
    const QString buffer = m_home.filePath("buffer.prn");
    m_printer->StartBufferFile(buffer);
    const QByteArray first = printCounters(1, 2);
    const QByteArray second = printCounters(3, 3);
    m_printer->StopBufferFile();
    EXPECT_EQ(first + second, fileBytes(buffer));
    EXPECT_EQ(0, m_cups.completedJobs(genericTextPrinterName(m_port)));

    // After the buffer, documents go to the printer again.
    const QByteArray third = printCounters(9, 1);
    ASSERT_TRUE(m_emulator.waitForJobs(1));
    EXPECT_EQ(third, m_emulator.job(1));
}

// A disk that fills while a document's commands are added to the buffer file leaves the file
// as it was: no part of a label's commands at its end for the next document to follow.
TEST_F(NativePrinter, AFailedAppendLeavesTheBufferFileAsItWas) {
    m_printer->SetPrinterName("Thermal");
    const QString buffer = m_home.filePath("buffer.prn");
    const QByteArray before(64 * 1024, 'B');
    vantu::testing::writeFile(buffer, before);
    m_printer->StartBufferFile(buffer);
    {
        // Room for the document's own command file, not for the buffer with it.
        vantu::testing::TFileSizeLimit limit(before.size() + 10);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(runNativeDocument(*m_printer, m_job, counterLabels(1, 1)));
        EXPECT_GT(fileBytes(m_job.CommandFile()).size(), 10);
    }
    // Compared as booleans: a failure would print 64 KB.
    EXPECT_TRUE(fileBytes(buffer) == before) << fileBytes(buffer).size() << " bytes";
    const QByteArray next = printCounters(2, 1);
    m_printer->StopBufferFile();
    EXPECT_TRUE(fileBytes(buffer) == before + next) << fileBytes(buffer).size() << " bytes";
    EXPECT_EQ(0, m_emulator.jobCount());
}

TEST_F(NativePrinter, WithoutItsDriverLibraryThePrinterAnswersNoModelValuesAndRefusesJobs) {
    m_printer->SetPrinterName("Absent");
    EXPECT_TRUE(m_printer->GetDriverModelName() == "X1");
    EXPECT_EQ(-1, m_printer->GetLogPixelsX());
    EXPECT_EQ(-1, m_printer->GetHorzSize());
    EXPECT_EQ(9999, m_printer->GetMaxQuantity());
    EXPECT_EQ(8, m_printer->GetCounterLimit());
    EXPECT_FALSE(m_printer->IsBarCodeTypeSupported(7));
    TTestDrawing drawing;
    EXPECT_EQ(-1, drawing.PrintObject(*m_printer, counterLabels(1).front().front()));
    m_printer->SetJobInfo(m_job.InfoIntf());
    EXPECT_FALSE(m_printer->BeginDoc("Nothing"));
    ASSERT_FALSE(m_messages.records().empty());
    EXPECT_TRUE(m_messages.records().back().text.contains(programDir() + "/AutonicsDriver.so"))
        << m_messages.records().back().text.toStdString();
}

TEST_F(NativePrinter, ElementsOfTheWrongKindAreRefused) {
    m_printer->SetPrinterName("Thermal");
    auto header = InterfaceCast<IFieldHeader_It>(CreateComObject(CLASS_FieldHeader));
    auto line = InterfaceCast<IPrintLine_It>(CreateComObject(CLASS_PrintLine));
    EXPECT_EQ(-1, m_printer->PrintText(line.get(), header.get()));
    EXPECT_EQ(-1, m_printer->PrintLine(line.get(), nullptr));
    auto box = InterfaceCast<IPrintBox_It>(CreateComObject(CLASS_PrintBox));
    EXPECT_EQ(-1, m_printer->PrintRoundBox(box.get(), header.get()));
    EXPECT_EQ(-1, m_printer->PrintEllipse(box.get(), header.get()));
}

} // namespace
