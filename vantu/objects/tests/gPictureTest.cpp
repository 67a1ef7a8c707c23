// Picture objects: where print-time picture files may come from, variable pictures, the
// facade's inner glyph, drawing and printing, and the picture grip's scale and crop.
#include "ShapeFixtures.h"

#include "common/zErrorMg.h"
#include "common/zVntIniFile.h"
#include "platform/testing/TempHome.h"
#include "testing/RecordingPrinter.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBHatch.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/objects/gBGrip.h"
#include "vantu/objects/gBitmapFacade.h"
#include "vantu/objects/gBitmapGlyph.h"
#include "vantu/objects/gEMFGlyph.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>

#include <memory>

using namespace vantu;
using namespace vantu::document;
using namespace vantu::objects;
using namespace vantu::objects::testing;
using vantu::testing::TRecordingPrinter;

namespace {

// Gives each test its own home folder, so that the picture files and the error log it makes are
// its own, and supplies small pictures in two forms: a file on disk from picture() and document
// data from data().
class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApp();
        WithoutScanners();
    }
    QString picture(const QString& Name, int W, int H, QColor C = Qt::red) {
        QImage I(W, H, QImage::Format_RGB32);
        I.fill(C);
        const QString Path = Home.filePath(Name);
        QDir().mkpath(QFileInfo(Path).path());
        EXPECT_TRUE(I.save(Path, "BMP"));
        return Path;
    }
    // A blue picture at (10, 10), shown whole at one unit per pixel. Without a pen the picture is
    // the only thing drawn, so tests can measure its ink directly.
    std::unique_ptr<TBitmapData> data(int W = 40, int H = 20) {
        auto D = TBitmapData::CreateAt(10, 10);
        D->Bitmap.Image() = QImage(W, H, QImage::Format_RGB32);
        D->Bitmap.Image().fill(Qt::blue);
        D->Width = W;
        D->Height = H;
        D->SetTruncRect(QRect(0, 0, W, H));
        D->PenWidth = 0;
        return D;
    }
    // A log that was never written reads as empty, so checks that something is absent from it also
    // hold then.
    QByteArray log() const {
        QFile F(ErrorLogFileName());
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }
    vantu::testing::TempHome Home;
};

} // namespace

// The files behind the refused values exist, except for the bare @, so a refusal comes from the
// place and not from a missing file. The path through docs/.. starts inside the document folder
// and ends outside it, and the link stands in the home folder but leads outside: both have to be
// judged by where they end.
TEST_F(Pictures, PrintTimeFilesComeOnlyFromTheDataRootImagesOrDocumentFolders) {
    QTemporaryDir Outside;
    const QString Doc = Outside.filePath(QStringLiteral("docs"));
    QDir().mkpath(Doc);
    QImage(2, 2, QImage::Format_RGB32).save(Doc + QStringLiteral("/in-doc.bmp"));
    QImage(2, 2, QImage::Format_RGB32).save(Outside.filePath(QStringLiteral("away.bmp")));
    const QString Root = picture(QStringLiteral("pic/root.bmp"), 2, 2);
    const QString Images = GetImagesDirectoryOnDisk();
    QDir().mkpath(Images);
    QImage(2, 2, QImage::Format_RGB32).save(Images + QStringLiteral("/img.bmp"));
    QFile::link(Outside.filePath(QStringLiteral("away.bmp")),
                Home.filePath(QStringLiteral("link.bmp")));
    struct Case {
        QString Value;
        bool Readable;
    } Cases[] = {
        {QStringLiteral("@") + Root, true},
        {Root, true},
        {QStringLiteral("@in-doc.bmp"), true},
        {QStringLiteral("img.bmp"), true},
        {Outside.filePath(QStringLiteral("away.bmp")), false},
        {Doc + QStringLiteral("/../away.bmp"), false},
        {Home.filePath(QStringLiteral("link.bmp")), false},
        {QStringLiteral("@"), false},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(!ReadablePictureFile(C.Value, Doc).isEmpty(), C.Readable)
            << C.Value.toStdString();
}

// The order of the steps matters, as the log grows through the test: the silent empty value is
// checked before the refused path writes its entry. RealSize makes the glyph take the file's 300 x
// 200 in place of the data's 40 x 20.
TEST_F(Pictures, VariablePictureLoadsItsFileOrFallsBackOrIsLeftOut) {
    const QString File = picture(QStringLiteral("pic/value.bmp"), 300, 200, Qt::green);
    auto D = data();
    D->DynamicsFieldName = QStringLiteral("Photo");
    D->RealSize = true;
    TBitmapGlyph G(D.get());
    G.SetVariableValue(QStringLiteral("@") + File);
    EXPECT_TRUE(G.GetVisible());
    EXPECT_DOUBLE_EQ(G.Width, 300);
    EXPECT_DOUBLE_EQ(G.Height, 200);
    EXPECT_EQ(QColor(G.DisplayBuffer.Image().pixel(5, 5)), QColor(Qt::green));

    // Not found: the stored picture when UseDefault is on, nothing otherwise.
    G.SetVariableValue(Home.filePath(QStringLiteral("missing.bmp")));
    EXPECT_TRUE(G.GetVisible());
    EXPECT_EQ(QColor(G.DisplayBuffer.Image().pixel(5, 5)), QColor(Qt::blue));
    G.UseDefault = false;
    G.SetVariableValue(QString());
    EXPECT_FALSE(G.GetVisible());
    EXPECT_FALSE(log().contains("Photo")) << "an empty value stays silent";
    G.SetVariableValue(QStringLiteral("@/etc/hostname"));
    EXPECT_FALSE(G.GetVisible());
    const QByteArray L = log();
    // Exactly one entry over the whole test: neither the missing file replaced by the stored
    // picture nor the empty value added one.
    EXPECT_EQ(L.count("Level=Continuable"), 1) << L.toStdString();
    EXPECT_TRUE(L.contains("field Photo")) << L.toStdString();
}

TEST_F(Pictures, TurnedPictureFillsTheTurnedFrameAndDisabledOneIsLightened) {
    auto D = data(40, 20);
    D->Angle = 90;
    TBitmapFacade F(D.get());
    QImage I = Canvas(200, 200);
    {
        QPainter P(&I);
        TViewData V = MakeView(2);
        F.Draw(P, V);
    }
    // The frame (10, 10, 40 x 20) turned about its middle, twice as large: 40 wide, 80 high.
    const QRect Ink = [&] {
        // Starts as a null rectangle, which a union ignores, so the result is the tight bounds of
        // the ink.
        QRect R;
        for (int y = 0; y < I.height(); ++y)
            for (int x = 0; x < I.width(); ++x)
                if (IsInk(I.pixel(x, y)))
                    R |= QRect(x, y, 1, 1);
        return R;
    }();
    // The middle (30, 20) stays put, so the turned frame covers x 20 to 40 and y 0 to 40; at twice
    // the size it is 40 x 80 with its corner at (40, 0).
    EXPECT_EQ(Ink.size(), QSize(40, 80));
    EXPECT_EQ(Ink.topLeft(), QPoint(40, 0));

    D->Angle = 0;
    D->Disabled = true;
    // The fields were set directly, so the facade has to be told before it is drawn again.
    D->Notify();
    QImage J = Canvas(100, 100);
    {
        QPainter P(&J);
        TViewData V = MakeView(1);
        F.Draw(P, V);
    }
    // The channels are combined by OR: 0xC0 with 0x00 stays 0xC0, and 0xC0 with 0xFF gives 0xFF. A
    // disabled picture shows on screen but is left out of the print.
    EXPECT_EQ(J.pixel(20, 20) & 0xFFFFFF, 0xC0C0FFu); // blue over silver
    TRecordingPrinter Printer;
    TViewData V = MakeView(1);
    F.Print(Printer, V);
    EXPECT_TRUE(Printer.Pictures.empty());
}

// With Acquire on, a real print needs a fresh scan, while the preview makes do with the stored
// picture. The brush starts as 0x123456 to show that it is replaced when the printer has two
// colours.
TEST_F(Pictures, TwoColourPrintersGetAWhiteBrushAndThePreviewNeverScans) {
    auto D = data();
    D->Acquire = true; // no acquisition library here
    TBitmapFacade F(D.get());
    TRecordingPrinter Preview;
    Preview.Preview = true;
    Preview.NumColors = 2;
    Preview.SetBrushColor(0x123456);
    TViewData V = MakeView(1);
    F.Print(Preview, V);
    ASSERT_EQ(Preview.Pictures.size(), 1u);
    EXPECT_EQ(Preview.Pictures[0].BrushColor, 0xFFFFFFu);
    // The second corner is origin plus size, 10 + 40 and 10 + 20, so QRect's own width() would say
    // 41.
    EXPECT_EQ(Preview.Pictures[0].Rect, QRect(QPoint(10, 10), QPoint(50, 30)));

    TRecordingPrinter Paper;
    F.Print(Paper, V);
    EXPECT_TRUE(Paper.Pictures.empty()) << "a scan that cannot be made leaves the picture out";
}

// The facade swaps its inner glyph when the data is notified after a metafile was loaded. The new
// glyph has to take over the data's position and width, and the change code is back at 0 once it
// has been handled.
TEST_F(Pictures, FacadeChangesItsInnerGlyphWithThePictureKind) {
    auto D = data();
    TBitmapFacade F(D.get());
    EXPECT_NE(dynamic_cast<TBitmapGlyph*>(F.GetInnerGlyph()), nullptr);
    const QByteArray Emf = Fixture(QStringLiteral("picture.emf"));
    QDir().mkpath(Home.filePath(QStringLiteral("pic")));
    QFile Out(Home.filePath(QStringLiteral("pic/new.emf")));
    ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
    Out.write(Emf);
    // Closed before loading, so that the bytes are on disk when the file is read.
    Out.close();
    D->AssignPathFileName(Out.fileName());
    ASSERT_TRUE(D->LoadPictureFile(Out.fileName(), false));
    D->XOrigin = 70;
    D->Width = 151;
    D->ChangeCode = 29;
    D->Notify();
    EXPECT_NE(dynamic_cast<TEMFGlyph*>(F.GetInnerGlyph()), nullptr);
    EXPECT_DOUBLE_EQ(F.XOrigin, 70);
    EXPECT_DOUBLE_EQ(F.Width, 151);
    EXPECT_EQ(D->ChangeCode, 0);
    TRecordingPrinter P;
    TViewData V = MakeView(1);
    F.Print(P, V);
    EXPECT_EQ(P.Metafiles.size(), 1u);

    // Bound to a variable: the marking sits over the picture; unbound, it goes.
    D->DynamicsFieldName = QStringLiteral("Logo");
    D->Notify();
    ASSERT_NE(F.VariableMarking, nullptr);
    EXPECT_EQ(F.GetDecorator(), static_cast<TGlyph_Ge*>(F.VariableMarking));
    D->DynamicsFieldName.clear();
    D->Notify();
    EXPECT_EQ(F.VariableMarking, nullptr);
    EXPECT_EQ(F.GetDecorator(), static_cast<TGlyph_Ge*>(nullptr));
}

TEST_F(Pictures, GripScalesOrCropsThePicture) {
    auto D = data(40, 20);
    D->Proportional = false;
    TBitmapFacade F(D.get());
    auto Grip = std::unique_ptr<TBGrip>(static_cast<TBGrip*>(F.CreateGrip()));
    Grip->Zoom = 1;
    // HitHandle also sets the handle that BeginResize works on. Handle 3 is the middle of the
    // right edge: x = 10 + 40, y = 10 + 20 / 2. Dragging it from 50 to 90 doubles the width, and
    // with Proportional off the height stays.
    ASSERT_EQ(Grip->HitHandle(50, 20), 3);
    Grip->BeginResize(0, 50, 20);
    Grip->ResizeTo(90, 20);
    Grip->CommitMove();
    EXPECT_DOUBLE_EQ(D->StretchCoeffX, 2);
    EXPECT_DOUBLE_EQ(D->StretchCoeffY, 1);
    EXPECT_DOUBLE_EQ(D->Width, 80);

    vantu::TScopedProgramState Scoped;
    // In truncate mode the same drag changes the part shown instead of the scale. Ten units to the
    // right add ten source pixels at the right, 35 to 45; mirrored, the right edge on screen is
    // the source's left, so 5 goes to -5. Both lie outside the 40 pixels of the source, and the
    // grip lets them.
    for (bool Mirror : {false, true}) {
        // The commit of the previous round changed the data, so each round sets scale, width and
        // part again.
        D->StretchCoeffX = 1;
        D->Width = 30; // the part shown, one unit per source pixel
        D->Mirror = Mirror;
        D->SetTruncRect(QRect(5, 0, 30, 20));
        D->Notify();
        designerValues().PictureTruncateMode = true;
        Grip->HitHandle(F.XOrigin + F.Width, 20);
        ASSERT_EQ(Grip->ActiveHandle, 3);
        Grip->BeginResize(0, F.XOrigin + F.Width, 20);
        Grip->ResizeTo(F.XOrigin + F.Width + 10, 20);
        Grip->CommitMove();
        designerValues().PictureTruncateMode = false;
        if (Mirror) {
            EXPECT_EQ(D->TruncRectLeft, 5 - 10);
            EXPECT_EQ(D->TruncRectRight, 35);
        } else {
            EXPECT_EQ(D->TruncRectLeft, 5);
            EXPECT_EQ(D->TruncRectRight, 35 + 10);
        }
    }
    // Locals die in reverse order, which would end Scoped before the grip; this lets the grip go
    // first.
    Grip.reset();
}
