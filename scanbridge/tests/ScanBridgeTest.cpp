// The plug-in loaded as the program loads it, scanning from SANE's test scanner, checked
// against what scanimage gets from the same scanner; and a picture acquired at print time.
#include "common/DynamicIntFactory.h"
#include "common/zErrorMg.h"
#include "common/zVntIniFile.h"
#include "platform/testing/Peer.h"
#include "platform/testing/SaneScanner.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"
#include "testing/RecordingPrinter.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/tests/GuiApp.h"
#include "vantu/objects/gBitmapFacade.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace vantu;
using vantu::document::testing::EnsureGuiApp;

namespace {

// Runs scans through the ITwain_It interface and compares the results with reference pictures,
// return codes and the error log. A test first sets the scanner's behaviour with configure, since
// the scans that follow depend on it; ourScan and peerScan then each write a picture file into the
// shared temporary home and read it back as RGB32, so that the two can be compared pixel by pixel.
// The handle of a scan carries its outcome: above 0 a picture, 0 nothing scanned, below 0 a
// failure. The last test goes through a picture object and a recording printer instead of calling
// the interface itself.
class Scanning : public ::testing::Test {
protected:
    void SetUp() override { EnsureGuiApp(); }
    void configure(const QString& Options, bool Scanner = true) {
        vantu::testing::configureSaneTestScanner(Options, Scanner);
    }
    // What scanimage scans from the same scanner.
    QImage peerScan() {
        // When the file cannot be read the result is a null image, so callers check for null
        // before they compare.
        const QString File = Home.filePath(QStringLiteral("peer.pnm"));
        vantu::testing::scanimageScan(File);
        return QImage(File).convertToFormat(QImage::Format_RGB32);
    }
    // One scan through the plug-in, saved as the picture objects save it.
    QImage ourScan(intptr_t* Handle = nullptr) {
        ComPtr<ITwain_It> Twain;
        GetTwainIntf(Twain);
        EXPECT_TRUE(Twain);
        // EXPECT_TRUE records the failure but does not stop the function, so this return keeps the
        // calls below off an empty pointer. Handle then keeps the caller's value.
        if (!Twain)
            return {};
        EXPECT_EQ(Twain->IsSourceReady(), 1);
        const intptr_t Image = Twain->AcquireImage(0, 0);
        // Handed out before the save, so a caller also sees the 0 or negative value of a scan that
        // gave no picture.
        if (Handle)
            *Handle = Image;
        QImage Result;
        const QString File = Home.filePath(QStringLiteral("ours.bmp"));
        // The test on Image comes first: without a picture neither GetDib nor SaveImage is called,
        // and Result stays null.
        if (Image > 0 &&
            Twain->SaveImage(File, QStringLiteral("bmp"), Twain->GetDib(Image), 0, 0, 2) == 1)
            Result = QImage(File).convertToFormat(QImage::Format_RGB32);
        Twain->FreeImage(Image);
        ReleaseTwainIntf(Twain);
        return Result;
    }
    QByteArray log() const {
        QFile F(ErrorLogFileName());
        // A log that cannot be opened reads as empty, so a search for a message in it fails the
        // test.
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }

    vantu::testing::TempHome Home;
};

// Largest difference of one colour channel between two pictures of the same size.
int channelDistance(const QImage& A, const QImage& B) {
    // The loops run over the size of A alone, so B must be at least as large; callers compare the
    // sizes first. Pixels (10, 20, 30) and (12, 20, 25) differ by 2, 0 and 5, which gives 5. Empty
    // pictures give 0.
    int Worst = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x) {
            const QRgb P = A.pixel(x, y), Q = B.pixel(x, y);
            Worst = std::max({Worst, std::abs(qRed(P) - qRed(Q)), std::abs(qGreen(P) - qGreen(Q)),
                              std::abs(qBlue(P) - qBlue(Q))});
        }
    return Worst;
}

} // namespace

TEST_F(Scanning, ScansMatchScanimageInEveryMode) {
    REQUIRE_PEER("scanimage");
    const struct {
        const char* Options;
        int Tolerance; // 16-bit samples may round apart by one
    } Cases[] = {
        {"mode Color;depth 8;test-picture \"Color pattern\"", 0},
        {"mode Gray;depth 8;test-picture \"Color pattern\"", 0},
        {"mode Gray;depth 1;test-picture \"Grid\"", 0},
        {"mode Color;depth 16;test-picture \"Color pattern\"", 1},
        {"mode Color;depth 8;three-pass true;test-picture \"Color pattern\"", 0},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Options);
        configure(QString::fromLatin1(C.Options));
        const QImage Ours = ourScan();
        const QImage Peer = peerScan();
        // Needed before the comparison: two null images have equal sizes and a distance of 0, and
        // would pass as a match.
        ASSERT_FALSE(Peer.isNull());
        ASSERT_EQ(Ours.size(), Peer.size());
        EXPECT_LE(channelDistance(Ours, Peer), C.Tolerance);
        // Not a blank page.
        EXPECT_NE(Ours.pixel(0, 0), Ours.pixel(Ours.width() / 2, Ours.height() / 2));
    }
}

TEST_F(Scanning, NoScannerAnEmptyFeederAndAFailingDevice) {
    configure(QString(), false);
    ComPtr<ITwain_It> Twain;
    GetTwainIntf(Twain);
    ASSERT_TRUE(Twain);
    EXPECT_EQ(Twain->IsSourceReady(), 0);
    EXPECT_EQ(Twain->OpenSource(0), 0);
    ReleaseTwainIntf(Twain);

    // A start value that no expected outcome equals, so the 0 checked below must have been written
    // by ourScan.
    intptr_t Handle = 99;
    configure(QStringLiteral("read-status-code \"SANE_STATUS_NO_DOCS\""));
    EXPECT_TRUE(ourScan(&Handle).isNull());
    EXPECT_EQ(Handle, 0) << "nothing scanned";

    configure(QStringLiteral("read-status-code \"SANE_STATUS_IO_ERROR\""));
    EXPECT_TRUE(ourScan(&Handle).isNull());
    EXPECT_LT(Handle, 0) << "the device failed";
    EXPECT_TRUE(log().contains("The scan failed")) << log().toStdString();
}

TEST_F(Scanning, PicturesByHandle) {
    configure(QString(), false);
    QImage Grey(4, 2, QImage::Format_RGB32);
    Grey.fill(qRgb(100, 100, 100));
    const QString In = Home.filePath(QStringLiteral("in.png"));
    ASSERT_TRUE(Grey.save(In));
    ComPtr<ITwain_It> Twain;
    GetTwainIntf(Twain);
    ASSERT_TRUE(Twain);
    EXPECT_EQ(Twain->LoadImage(Home.filePath(QStringLiteral("none.png")), 0), 0);
    // Nothing has been loaded yet in this test, so 42 stands for an unknown handle; both GetDib
    // and SaveImage answer it with 0.
    EXPECT_EQ(Twain->GetDib(42), 0);
    EXPECT_EQ(Twain->SaveImage(Home.filePath(QStringLiteral("x.bmp")), QStringLiteral("bmp"), 42, 0,
                               0, 2),
              0);
    const intptr_t Image = Twain->LoadImage(In, 0);
    ASSERT_GT(Image, 0);
    // The order matters to the expected value: contrast first would take 100 to 72, and brightness
    // then to 92 instead of 112.
    Twain->AdjustBrightness(Image, 20);
    Twain->AdjustContrast(Image, 100, 0, 7);
    const QString Out = Home.filePath(QStringLiteral("out.bmp"));
    ASSERT_EQ(Twain->SaveImage(Out, QStringLiteral("bmp"), Image, 0, 0, 2), 1);
    // 100 + 20 = 120, then twice as far from 128: 112.
    EXPECT_EQ(QImage(Out).pixel(1, 1), qRgb(112, 112, 112));
    Twain->FreeImage(Image);
    // A freed handle is answered like one that was never given out.
    EXPECT_EQ(Twain->GetDib(Image), 0);
    ReleaseTwainIntf(Twain);
}

TEST_F(Scanning, APictureIsScannedOnceWhenItsLabelPrints) {
    REQUIRE_PEER("scanimage");
    configure(QStringLiteral("mode Color;test-picture \"Color pattern\""));
    const QImage Peer = peerScan();
    ASSERT_FALSE(Peer.isNull());
    auto D = document::TBitmapData::CreateAt(10, 10);
    D->Bitmap.Image() = QImage(8, 8, QImage::Format_RGB32);
    // Plain blue, unlike the scanner's colour pattern, so a print of the stored picture cannot
    // pass for a print of the scan.
    D->Bitmap.Image().fill(Qt::blue);
    D->Width = D->Height = 8;
    D->SetTruncRect(QRect(0, 0, 8, 8));
    D->Acquire = true;
    D->RealSize = true;
    objects::TBitmapFacade Picture(D.get());
    document::TViewData View;
    View.SetTransform({0, 0}, {1, 1}, 0);
    View.Resolution = QPoint(96, 96);

    vantu::testing::TRecordingPrinter Paper;
    Picture.Print(Paper, View);
    ASSERT_EQ(Paper.Pictures.size(), 1u);
    const QImage Printed = Paper.Pictures[0].Picture.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Printed, Peer);
    EXPECT_EQ(Paper.Pictures[0].Rect.size(), Peer.size() + QSize(1, 1)) << "at its real size";
    const QStringList Scans =
        QDir(GetImagesDirectoryOnDisk()).entryList({QStringLiteral("*.bmp")}, QDir::Files);
    // Exactly one file: the first print stored its scan in the images directory.
    EXPECT_EQ(Scans, QStringList{QStringLiteral("$image0.bmp")});
    // The next label prints the same scan.
    Picture.Print(Paper, View);
    // A second picture on paper with an unchanged directory listing shows that no further scan was
    // stored.
    EXPECT_EQ(Paper.Pictures.size(), 2u);
    EXPECT_EQ(QDir(GetImagesDirectoryOnDisk()).entryList({QStringLiteral("*.bmp")}, QDir::Files),
              Scans);

    // A scanner that fails: the user is told, and the picture stays off the label.
    configure(QStringLiteral("read-status-code \"SANE_STATUS_IO_ERROR\""));
    RecordingMessageService Messages;
    // Declared after Messages, so it is destroyed first and does not outlive the service it refers
    // to.
    ScopedMessageService Scope(Messages);
    // A new facade over the same data, because Picture already holds its scan and would print that
    // without asking the failing scanner.
    objects::TBitmapFacade Other(D.get());
    vantu::testing::TRecordingPrinter Second;
    Other.Print(Second, View);
    EXPECT_TRUE(Second.Pictures.empty());
    EXPECT_EQ(Messages.texts(), QStringList{QStringLiteral(
                                    "Unable to acquire image, please check device connection.")});
}
