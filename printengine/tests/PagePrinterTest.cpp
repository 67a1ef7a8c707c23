// The Windows printer object on a CUPS page queue that keeps the PDF it gets: what reaches
// the queue is checked with poppler (pdfinfo, pdftotext, pdftoppm) and ZXingReader.
#include "PrintTestEnv.h"

#include "platform/com/ComObj.h"
#include "platform/testing/Command.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/Files.h"
#include "printengine/EPrinterW.h"
#include "printengine/PrinterW.h"
#include "printengine/Printer_In.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

using namespace vantu;
using namespace vantu::printengine;
using vantu::testing::fileBytes;
using vantu::testing::runCommand;
using vantu::testing::shellQuoted;
using vantu::testing::writeFile;

namespace {

std::string quoted(const QString& path) {
    return shellQuoted(path.toStdString());
}

class PagePrinter : public vantu::testing::CupsTest {
protected:
    void SetUp() override {
        CupsTest::SetUp();
        m_output = addPageQueue("Page");
        ASSERT_TRUE(m_cups.addRawQueue("Raw", "socket://127.0.0.1:9"));
        m_printer = InterfaceCast<IPrinter_It>(CreateComObject(CLASS_Printer));
        ASSERT_TRUE(m_printer);
        m_printer->SetPrinterName("Page");
        ASSERT_EQ(QString("Page"), m_printer->GetPrinterName());
    }
    // Prints one page with a line of text on it.
    void printTextPage(const QString& Text) {
        ASSERT_TRUE(m_printer->BeginDoc(QString()));
        m_printer->SetFontSize(20);
        m_printer->TextOutW(40, 40, Text);
        ASSERT_TRUE(m_printer->EndDoc());
    }
    int pdfPages(const QString& Path) {
        const std::string info = runCommand("pdfinfo " + quoted(Path));
        const size_t at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
    }
    QString m_output;
    ComPtr<IPrinter_It> m_printer;
};

TEST_F(PagePrinter, DeviceCapabilitiesComeFromTheQueueAndThePaperSize) {
    m_printer->SetPaperSize(1000, 500);
    EXPECT_EQ(300, m_printer->GetLogPixelsX()); // the driver's resolution
    EXPECT_EQ(300, m_printer->GetLogPixelsY());
    EXPECT_EQ(1000, m_printer->GetHorzSize());
    EXPECT_EQ(500, m_printer->GetVertSize());
    EXPECT_EQ(1181, m_printer->GetHorzRes());
    EXPECT_EQ(591, m_printer->GetVertRes());
    EXPECT_EQ(1181, m_printer->GetPhysicalWidth());
    EXPECT_EQ(0, m_printer->GetPhysicalOffsetX());
    EXPECT_EQ(-1, m_printer->GetNumColors()); // a colour device
    m_printer->SetPrinterName("Raw");
    EXPECT_EQ(2, m_printer->GetNumColors()); // a queue without a driver counts as two colours
    EXPECT_EQ(QString("socket://127.0.0.1:9"), m_printer->GetPortName());
}

TEST_F(PagePrinter, FixedAnswersOfTheWindowsPrinter) {
    EXPECT_TRUE(m_printer->CanPrint());
    EXPECT_EQ(999999, m_printer->GetMaxQuantity());
    EXPECT_FALSE(m_printer->IsBarCodeTypeSupported(20));
    EXPECT_FALSE(m_printer->IsBarCodeTypeAllowed(20));
    EXPECT_FALSE(m_printer->QueryOption(0)); // not the preview
    QStringList sizes;
    m_printer->GetFontSizes("DejaVu Sans", sizes, true);
    EXPECT_EQ(QStringList({"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26",
                           "28", "36", "48", "72"}),
              sizes);
    QStringList names;
    m_printer->GetFontNames(names);
    EXPECT_TRUE(names.isEmpty()); // no device fonts
    QStringList styles;
    m_printer->GetFontStyles("DejaVu Sans", styles);
    EXPECT_EQ(QStringList({"0Normal", "1Italic", "2Bold", "3Bold Italic"}), styles);
    m_printer->SetFontSize(24);
    EXPECT_EQ(8, m_printer->GetTextOffset("x"));
    EXPECT_GT(m_printer->TextHeight("Xg"), 24 * 300 / 72 - 10);
    EXPECT_GT(m_printer->GetTextDescent("Xg"), 0);
    EXPECT_LT(m_printer->GetTextDescent("Xg"), m_printer->TextHeight("Xg") / 2);
}

TEST_F(PagePrinter, PrintsTextBoxTransparentPictureAndBarcodeOnTheLabelSize) {
    const QString barcodePng = m_home.filePath("code128.png");
    runCommand("zint -b 20 --notext --scale=2 -d 'VANTU-29' -o " + quoted(barcodePng));
    const QImage barcode(barcodePng);
    ASSERT_FALSE(barcode.isNull()) << "zint made no picture";
    // Left half see-through, right half blue.
    QImage picture(200, 200, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 200; ++y)
        for (int x = 100; x < 200; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));

    m_printer->SetPaperSize(1000, 500);
    m_printer->SetTitle("Label");
    ASSERT_TRUE(m_printer->BeginDoc(QString()));
    m_printer->SetLabelRegion(0, 0, 1181, 591, 0, 0);
    m_printer->SetFontName("DejaVu Sans");
    m_printer->SetFontSize(20);
    m_printer->TextOutW(40, 20, "Vantu page");
    m_printer->SetBrushColor(0x000000);
    m_printer->SetBrushStyle(0);
    m_printer->FillRect(QRect(100, 150, 300, 200));
    m_printer->Draw(200, 130, picture);
    m_printer->StretchDraw(60, 400, 1120, 560, barcode);
    ASSERT_TRUE(m_printer->EndDoc());
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();

    const std::string info = runCommand("pdfinfo " + quoted(m_output));
    // 100 x 50 mm to the whole point, as Qt writes page sizes.
    EXPECT_NE(std::string::npos, info.find("Page size:       283 x 142 pts")) << info;
    EXPECT_EQ(1, pdfPages(m_output));
    EXPECT_NE(std::string::npos,
              runCommand("pdftotext " + quoted(m_output) + " -").find("Vantu page"));

    const QString raster = m_home.filePath("page");
    runCommand("pdftoppm -r 300 -png -singlefile " + quoted(m_output) + " " + quoted(raster));
    const QImage page(raster + ".png");
    ASSERT_NEAR(1181, page.width(), 2);
    ASSERT_NEAR(591, page.height(), 2);
    // The barcode's strip alone: the reader is given one symbol.
    const QString strip = m_home.filePath("strip");
    runCommand("pdftoppm -r 300 -png -singlefile -x 0 -y 380 -W 1180 -H 200 " + quoted(m_output) +
               " " + quoted(strip));
    const std::string decoded = runCommand("ZXingReader " + quoted(strip + ".png"));
    EXPECT_NE(std::string::npos, decoded.find("VANTU-29")) << decoded;
    EXPECT_EQ(qRgb(0, 0, 0), page.pixel(250, 250));       // the box through the clear half
    EXPECT_EQ(qRgb(255, 255, 255), page.pixel(250, 140)); // nothing under it there
    const QRgb blue = page.pixel(350, 250);               // the opaque half covers the box
    EXPECT_TRUE(qRed(blue) < 8 && qGreen(blue) < 8 && qBlue(blue) > 247) << std::hex << blue;
    EXPECT_EQ(qRgb(0, 0, 0), page.pixel(150, 250)); // the box beside the picture
}

TEST_F(PagePrinter, ARefusedJobFailsThePrint) {
    ASSERT_TRUE(m_cups.stopQueue("Page"));
    ASSERT_TRUE(m_printer->BeginDoc(QString()));
    m_printer->TextOutW(10, 10, "refused");
    EXPECT_FALSE(m_printer->EndDoc());
    EXPECT_FALSE(m_printer->EndDoc()); // the job is over
    EXPECT_TRUE(m_printer->BeginDoc(QString()));
    EXPECT_TRUE(m_printer->Abort());
    EXPECT_FALSE(m_printer->NewPage());
}

TEST_F(PagePrinter, DrawingOutsideAJobDoesNothing) {
    m_printer->FillRect(QRect(0, 0, 10, 10)); // logged, not raised
    EXPECT_FALSE(m_printer->NewPage());
    EXPECT_EQ(0, m_cups.completedJobs("Page"));
}

TEST_F(PagePrinter, BufferFileJoinsThePagesOfEveryDocumentAfterTheFileBefore) {
    const QString buffer = m_home.filePath("buffer.pdf");
    m_printer->StartBufferFile(buffer);
    printTextPage("one");
    printTextPage("two");
    m_printer->StopBufferFile();
    EXPECT_EQ(2, pdfPages(buffer));
    m_printer->StartBufferFile(buffer);
    printTextPage("three");
    m_printer->StopBufferFile();
    EXPECT_EQ(3, pdfPages(buffer));
    const std::string text = runCommand("pdftotext " + quoted(buffer) + " -");
    EXPECT_LT(text.find("one"), text.find("two"));
    EXPECT_LT(text.find("two"), text.find("three"));
    EXPECT_FALSE(QFile::exists(buffer + "Tp"));
    EXPECT_EQ(0, m_cups.completedJobs("Page")); // nothing reached the printer
}

// A join that fails keeps the pages: the buffer file as it was, and "Tp" with the pages
// printed since the buffer began, where the next StopBufferFile can still take them.
TEST_F(PagePrinter, AFailedJoinKeepsBothTheBufferAndItsPages) {
    const QString buffer = m_home.filePath("buffer.pdf");
    m_printer->StartBufferFile(buffer);
    printTextPage("one");
    m_printer->StopBufferFile();
    ASSERT_EQ(1, pdfPages(buffer));
    const QByteArray kept = fileBytes(buffer);

    m_printer->StartBufferFile(buffer);
    printTextPage("two");
    const QString pages = buffer + "Tp";
    ASSERT_EQ(1, pdfPages(pages));
    writeFile(pages, "damaged"); // pdfunite cannot read it
    m_printer->StopBufferFile();
    EXPECT_EQ(kept, fileBytes(buffer));
    EXPECT_EQ(1, pdfPages(buffer));
    EXPECT_EQ(QByteArray("damaged"), fileBytes(pages));
    EXPECT_FALSE(QFile::exists(buffer + ".join"));
    EXPECT_EQ(0, m_cups.completedJobs("Page"));
}

// The document file of a job is replaced only by a whole document. The disk fills while the
// pages are written: with the document too large for the copy, or cut short at its end, where
// the copy of what was written would fit and Qt's PDF writer reports nothing. Either way the
// old file stays and the job fails.
TEST_F(PagePrinter, AJobsDocumentFileIsReplacedOnlyWhole) {
    TPrinterW wrapper;
    const qsizetype page = wrapper.GetPrinters().indexOf("Page");
    ASSERT_GE(page, 0);
    wrapper.SetPrinterIndex(static_cast<int32_t>(page));
    // Noise does not compress: the document is far beyond 4096 bytes.
    QImage noise(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 97 + y * 31) % 251, (x * y) % 241, (x + 7 * y) % 239));
    const auto print = [&](const QString& File) {
        wrapper.BeginDoc(File);
        wrapper.GetCanvas().drawImage(40, 40, noise);
        wrapper.EndDoc();
    };
    const QString whole = m_home.filePath("whole.pdf");
    print(whole);
    ASSERT_EQ(1, pdfPages(whole));
    const rlim_t size = static_cast<rlim_t>(QFileInfo(whole).size());

    const QString output = m_home.filePath("labels.pdf");
    writeFile(output, "the pages printed before");
    for (const rlim_t room : {rlim_t(4096), size - 40}) {
        {
            vantu::testing::TFileSizeLimit limit(room);
            ASSERT_TRUE(limit.ok());
            EXPECT_THROW(print(output), EPrinterW) << room;
        }
        EXPECT_FALSE(wrapper.Printing());
        // Compared as a Boolean: a failure would print the whole document.
        EXPECT_TRUE(fileBytes(output) == "the pages printed before") << room;
        // Nothing left beside it.
        EXPECT_EQ(QStringList({"labels.pdf"}),
                  QDir(m_home.path()).entryList({"labels*"}, QDir::Files));
    }
    print(output);
    EXPECT_EQ(1, pdfPages(output));
    EXPECT_EQ(0, m_cups.completedJobs("Page"));
}

// A buffer file sent again reaches the page queue as the print would have: a PDF job through
// its filters, pages whole. Bytes that are no PDF still go in raw, unchanged.
TEST_F(PagePrinter, ABufferFileSentAgainIsAPdfJobOtherFilesRaw) {
    const QString buffer = m_home.filePath("buffer");
    m_printer->StartBufferFile(buffer);
    printTextPage("kept");
    m_printer->StopBufferFile();
    ASSERT_TRUE(m_printer->SendFileToPrinter(buffer));
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    EXPECT_EQ(1, pdfPages(m_output));
    EXPECT_NE(std::string::npos, runCommand("pdftotext " + quoted(m_output) + " -").find("kept"));

    const QString raw = m_home.filePath("commands.prn");
    vantu::testing::writeFile(raw, "^XA^FDnot a PDF^FS^XZ");
    ASSERT_TRUE(m_printer->SendFileToPrinter(raw));
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 2)) << m_cups.log().toStdString();
    EXPECT_EQ((QStringList{"application/pdf", "application/vnd.cups-raw"}),
              m_cups.completedJobAttribute("Page", "document-format"));
}

TEST_F(PagePrinter, CopiesAndSeveralPagesReachCups) {
    m_printer->SetCopies(2);
    ASSERT_TRUE(m_printer->BeginDoc(QString()));
    m_printer->TextOutW(10, 10, "first");
    ASSERT_TRUE(m_printer->NewPage());
    m_printer->TextOutW(10, 10, "second");
    ASSERT_TRUE(m_printer->EndDoc());
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1));
    EXPECT_EQ(2, pdfPages(m_output));
    const QString jobs = m_cups.runTool("lpstat", {"-W", "completed", "-l", "-o", "Page"});
    EXPECT_TRUE(jobs.contains("Page-")) << jobs.toStdString();
}

// Dialogs that answer as a user would.
class TAnsweringDialogs : public IPrinterDialogs {
public:
    void PropertiesDialog(const TPrinterDevice&, TDeviceMode& Mode, WId) override {
        Mode.Copies = 3;
    }
    bool SetupDialog(const QStringList& Printers, TPrinterDevice& Device, TDeviceMode& Mode,
                     WId) override {
        if (!Printers.contains(Choose))
            return false;
        Device = TPrinterDevice{QString(), Choose, QString()};
        Mode.Copies = 2;
        return true;
    }
    QString Choose;
};

TEST_F(PagePrinter, DialogSettingsOutliveOneRefresh) {
    TAnsweringDialogs dialogs;
    TPrinter_In printer(&dialogs);
    printer.SetPrinterName("Page");
    printer.PrinterPropertiesDialog(0);
    EXPECT_EQ(3, printer.Printer().deviceMode().Copies);
    printer.RefreshPrinter("Page"); // the main window hears of the change the dialog made
    EXPECT_EQ(3, printer.Printer().deviceMode().Copies);
    printer.RefreshPrinter("Page");
    EXPECT_EQ(1, printer.Printer().deviceMode().Copies);

    dialogs.Choose = "Raw";
    printer.PrinterSetupDialog(0);
    EXPECT_EQ(QString("Raw"), printer.Printer().currentDevice().Device);
    EXPECT_EQ(2, printer.Printer().deviceMode().Copies);
    dialogs.Choose = "Nobody";
    printer.PrinterSetupDialog(0); // cancelled
    EXPECT_EQ(QString("Raw"), printer.Printer().currentDevice().Device);
}

} // namespace
