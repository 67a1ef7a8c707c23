#include "common/controls/ChronicleCombo.h"
#include "vantu/dialogs/gBitmap_dg.h"
#include "vantu/dialogs/tests/DialogFixture.h"
#include "vantu/dialogs/tests/PictureProperties.h"

#include <QCheckBox>
#include <QFile>
#include <QSettings>

using namespace vantu;
using namespace vantu::dialogs;
using namespace vantu::dialogs::testing;
using namespace vantu::document;

namespace {

class PictureDialog : public DialogTest {
protected:
    QString picture(const char* Name, QColor Colour) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Colour);
        const QString file = home.filePath(QString::fromLatin1(Name));
        EXPECT_TRUE(image.save(file));
        return file;
    }
    QStringList recent() {
        QSettings ini(DlgDesktopIni(), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Bitmap Dlg combo"));
        QStringList l;
        for (const QString& k : ini.childKeys())
            l << ini.value(k).toString();
        return l;
    }
};

} // namespace

TEST_F(PictureDialog, ChoosingAFileMarksThePathAndPreviewLoadsIt) {
    const QString red = picture("red.png", Qt::red);
    const QString blue = picture("blue.png", Qt::blue);
    auto b = TBitmapData::CreateAt(0, 0);
    ASSERT_TRUE(b->LoadPictureFile(red, false));
    b->AssignPathFileName(red);
    auto m = mediator(dkPicture, {b.get()});
    auto* f = form<TBitmapDlg>(*m);
    recorder.queueText(blue);
    EXPECT_FALSE(run(*m, [&] {
        EXPECT_EQ(f->hcImagePath->currentText(), red);
        EXPECT_FALSE(f->btnApply->isEnabled());
        f->BtnOpenFish->Click();
        EXPECT_EQ(f->hcImagePath->currentText(), blue);
        EXPECT_TRUE(f->btnApply->isEnabled());
        f->chbImageMirror->click();
        f->btnApply->click();
        EXPECT_EQ(b->PathFileName, blue);
        EXPECT_TRUE(b->Mirror);
        EXPECT_TRUE(f->isVisible());
        f->btnCancel->click();
    }));
    EXPECT_EQ(b->PathFileName, red);
    EXPECT_FALSE(b->Mirror);
    ASSERT_FALSE(recorder.records().empty());
    // The "..." offers the picture loader's own list.
    EXPECT_EQ(recorder.records().front().filter, document::PictureFileFilter());
    EXPECT_TRUE(recent().contains(red));
}

// A picture resized, turned, cropped, brightened and disabled; another file chosen and
// previewed, then Cancel: the object is back as the dialog found it, picture included, also
// when its file has gone from the disk meanwhile.
TEST_F(PictureDialog, CancelAfterPreviewGivesBackThePictureAsItWas) {
    for (const bool fileGone : {false, true}) {
        SCOPED_TRACE(fileGone ? "the original file deleted" : "the original file kept");
        QImage original(40, 20, QImage::Format_RGB32);
        original.fill(Qt::red);
        original.setPixelColor(3, 4, Qt::green);
        const QString red = home.filePath(QStringLiteral("original.png"));
        ASSERT_TRUE(original.save(red));
        const QString blue = picture("other.png", Qt::blue);
        // Off the whole units, as a position typed in millimetres leaves it.
        auto b = TBitmapData::CreateAt(37.8, 11.3);
        ASSERT_TRUE(b->LoadPictureFile(red, false));
        b->AssignPathFileName(red);
        b->SetWidth(80);
        b->Height = 40;
        b->SetAngle(90);
        b->SetTruncRect(QRect(5, 2, 30, 15));
        b->OffsetTruncX = 5;
        b->OffsetTruncY = 2;
        b->SetStretchCoeffs({2.0, 2.0});
        b->BrightnessValue = 40;
        b->ContrastPercent = -10;
        b->NbPixel = 16;
        b->DitherMethod = 1;
        b->UseDefault = false;
        b->MirrorHV = true;
        b->SetDisabled(true);
        const QStringList before = properties(*b);
        const QImage loaded = b->Bitmap.Image();

        auto m = mediator(dkPicture, {b.get()});
        auto* f = form<TBitmapDlg>(*m);
        recorder.queueText(blue);
        EXPECT_FALSE(run(*m, [&] {
            f->BtnOpenFish->Click();
            f->btnApply->click(); // the preview loads the other file into the object
            EXPECT_EQ(b->PathFileName, blue);
            if (fileGone)
                QFile::remove(red);
            f->btnCancel->click();
        }));
        EXPECT_EQ(properties(*b), before);
        EXPECT_EQ(b->Bitmap.Image(), loaded) << "the picture loaded at the opening";
        EXPECT_FALSE(b->IsMetaFile);
        QFile::remove(red);
        QFile::remove(blue);
    }
}

TEST_F(PictureDialog, OptionsAreWrittenByOk) {
    auto b = TBitmapData::CreateAt(0, 0);
    auto m = mediator(dkPicture, {b.get()});
    auto* f = form<TBitmapDlg>(*m);
    EXPECT_TRUE(run(*m, [&] {
        f->chbImageReverse->click();
        f->chbImageRealSize->click();
        f->chbAcquire->click();
        f->btnOk->click();
    }));
    EXPECT_TRUE(b->ReverseVideo);
    EXPECT_TRUE(b->RealSize);
    EXPECT_TRUE(b->Acquire);
    EXPECT_FALSE(b->Mirror);
}

// Only what the loader reads: none of the kinds the filter libraries of old read.
TEST(PictureFilter, AllImagesFirstThenTheKindsTheLoaderReads) {
    const QStringList parts = document::PictureFileFilter().split(QLatin1Char('|'));
    EXPECT_EQ(parts.value(0), "All Images Files");
    EXPECT_TRUE(parts.value(1).startsWith(QLatin1String("*.BMP;*.JPG")))
        << parts.value(1).toStdString();
    EXPECT_EQ(parts.value(2), "Windows Bitmap");
    EXPECT_EQ(parts.value(3), "*.BMP");
    EXPECT_TRUE(parts.contains(QStringLiteral("Windows Metafiles")));
    for (const char* unread :
         {"*.DXF", "*.EPS", "*.FPX", "*.IMG", "*.PCD", "*.PCX", "*.DCX", "*.WPG", "*.XIF"})
        EXPECT_FALSE(parts.value(1).split(QLatin1Char(';')).contains(QLatin1String(unread)))
            << unread;
}
