// The private CUPS scheduler and the network printer emulator that print tests build on,
// checked with the cups-client tools and poppler's pdfinfo.
#include "platform/testing/Command.h"
#include "platform/testing/Files.h"
#include "platform/testing/PrinterEmulator.h"
#include "platform/testing/PrivateCups.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using vantu::testing::PrinterEmulator;
using vantu::testing::PrivateCups;

// A one-page PDF of 100 x 50 mm, written out by hand.
QByteArray smallPdf() {
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 283.465 141.732] /Contents 4 0 R >>",
        "<< /Length 21 >>\nstream\n0 0 m 100 100 l S\nendstream"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf +=
        "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray patternBytes(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

TEST(PrinterEmulator, KeepsEachConnectionInItsOwnFile) {
    PrinterEmulator emulator;
    ASSERT_TRUE(emulator.ok()) << emulator.error().toStdString();
    EXPECT_NE(0, emulator.port());
    const std::string port = std::to_string(emulator.port());
    // Two senders, one after the other, through an independent client.
    vantu::testing::runCommand("bash -c \"printf 'first\\0job' > /dev/tcp/127.0.0.1/" + port +
                               "\"");
    vantu::testing::runCommand("bash -c \"printf second > /dev/tcp/127.0.0.1/" + port + "\"");
    ASSERT_TRUE(emulator.waitForJobs(2));
    EXPECT_EQ(QByteArray("first\0job", 9), emulator.job(1));
    EXPECT_EQ(QByteArray("second"), emulator.job(2));
    EXPECT_EQ(QByteArray("<missing>"), emulator.job(3));
}

TEST(PrinterEmulator, TwoEmulatorsListenOnTheirOwnPorts) {
    PrinterEmulator a;
    PrinterEmulator b;
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_NE(a.port(), b.port());
    EXPECT_EQ(QStringLiteral("socket://127.0.0.1:%1").arg(a.port()), a.deviceUri());
}

class PrivateCupsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_cups.ok()) << m_cups.error().toStdString(); }
    PrivateCups m_cups;
};

TEST_F(PrivateCupsTest, RawQueueDeliversTheBytesToTheEmulator) {
    PrinterEmulator emulator;
    ASSERT_TRUE(emulator.ok());
    ASSERT_TRUE(m_cups.addRawQueue("Raw", emulator.deviceUri())) << m_cups.log().toStdString();
    EXPECT_EQ(QByteArray(qgetenv("CUPS_SERVER")), QFile::encodeName(m_cups.socketPath()));

    const QByteArray data = patternBytes(10000);
    const QString input = m_cups.filePath("input.bin");
    vantu::testing::writeFile(input, data);
    bool ok = false;
    m_cups.runTool("lp", {"-d", "Raw", "-o", "raw", input}, &ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(emulator.waitForJobs(1)) << m_cups.log().toStdString();
    EXPECT_EQ(data, emulator.job(1));
    EXPECT_TRUE(m_cups.waitForCompletedJobs("Raw", 1));
    EXPECT_EQ(1, m_cups.completedJobs("Raw"));
}

TEST_F(PrivateCupsTest, FileQueueKeepsThePdfItIsSent) {
    const QString output = m_cups.filePath("out/page.pdf");
    ASSERT_TRUE(m_cups.addFileQueue("Page", output)) << m_cups.log().toStdString();

    const QString input = m_cups.filePath("input.pdf");
    vantu::testing::writeFile(input, smallPdf());
    bool ok = false;
    m_cups.runTool("lp", {"-d", "Page", input}, &ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    EXPECT_EQ(vantu::testing::fileBytes(input), vantu::testing::fileBytes(output));
    const std::string info =
        vantu::testing::runCommand("pdfinfo " + vantu::testing::shellQuoted(output.toStdString()));
    EXPECT_NE(std::string::npos, info.find("283.465 x 141.732 pts")) << info;
}

TEST_F(PrivateCupsTest, QueuesAreListedStoppedAndRemoved) {
    ASSERT_TRUE(m_cups.addRawQueue("One", "socket://127.0.0.1:9"));
    ASSERT_TRUE(m_cups.addRawQueue("Two", "socket://127.0.0.1:9"));
    ASSERT_TRUE(m_cups.setDefault("Two"));
    EXPECT_EQ(QString("system default destination: Two\n"), m_cups.runTool("lpstat", {"-d"}));
    ASSERT_TRUE(m_cups.stopQueue("One"));
    bool ok = true;
    m_cups.runTool("lp", {"-d", "One", m_cups.filePath("cups-files.conf")}, &ok);
    EXPECT_FALSE(ok); // refuses jobs
    ASSERT_TRUE(m_cups.removeQueue("One"));
    EXPECT_EQ(QString("device for Two: socket://127.0.0.1:9\n"), m_cups.runTool("lpstat", {"-v"}));
}

TEST(PrivateCups, EachSchedulerHasItsOwnFolderAndSocket) {
    QString first;
    {
        PrivateCups cups;
        ASSERT_TRUE(cups.ok()) << cups.error().toStdString();
        ASSERT_TRUE(cups.addRawQueue("Left", "socket://127.0.0.1:9"));
        first = cups.socketPath();
    }
    EXPECT_FALSE(QFile::exists(first)); // torn down
    PrivateCups cups;
    ASSERT_TRUE(cups.ok()) << cups.error().toStdString();
    EXPECT_NE(first, cups.socketPath());
    EXPECT_FALSE(cups.runTool("lpstat", {"-v"}).contains("Left")); // a fresh scheduler
}

} // namespace
