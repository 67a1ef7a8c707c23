/*
 * Checks that the picture dialog changes a picture object only on OK or for the time of a preview,
 * and that a file which can't be loaded leaves the object as it was. Pictures are written to the
 * test's home directory, and the path to choose is either queued in the recorder for the file
 * request or typed into the path box. Apply loads the file into the live object and keeps the
 * dialog open; Cancel must then put everything back. The label tests also save the object in a
 * document and compare the stored stream before and after the dialog. The last test checks the
 * filter list by itself.
 */
#include "common/controls/ChronicleCombo.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PermissionOverride.h"
#include "vantu/designer/gDocument.h"
#include "vantu/dialogs/gBitmap_dg.h"
#include "vantu/dialogs/tests/DialogFixture.h"
#include "vantu/dialogs/tests/PictureProperties.h"
#include "vantu/document/tests/UnloadablePictures.h"

#include <QCheckBox>
#include <QFile>
#include <QSettings>
#include <QTest>

using namespace vantu;
using namespace vantu::dialogs;
using namespace vantu::dialogs::testing;
using namespace vantu::document;
using vantu::document::testing::NotSupportedText;

namespace {

// Makes the files the tests choose from, and reads back what the dialog and the document have
// written to disk.
class PictureDialog : public DialogTest {
protected:
    // Writes a 40 x 20 picture of one colour and returns its full path. The extension in Name
    // decides the format of the file.
    QString picture(const char* Name, QColor Colour) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Colour);
        const QString file = home.filePath(QString::fromLatin1(Name));
        EXPECT_TRUE(image.save(file));
        return file;
    }
    // A metafile of 60 x 30 pixels with a cross in it.
    QString metafile(const char* Name) {
        const QString file = home.filePath(QString::fromLatin1(Name));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(RecordLineMetafile(60, 30, {{0xFF, 0, 0, 60, 30}, {0xFF, 0, 30, 60, 0}}));
        return file;
    }
    // The objects' stream of a label as another reader finds it, in hex.
    static QString graphicObjects(const QString& Label) {
        // The stream is read by the olefile package in a separate Python process and not by the
        // program's own loader, so an error shared by writer and loader can't hide. Hex keeps the
        // bytes intact on the way through standard output.
        const auto run = vantu::testing::runOlefile(
            "import sys, olefile\n"
            "print(olefile.OleFileIO(sys.argv[1]).openstream('GraphicObjects').read().hex())\n",
            {Label});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QString::fromUtf8(run.out).trimmed();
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
    // The picture and its name are set separately: the load fills the image, and the assignment
    // gives the path the dialog shows on opening.
    auto b = TBitmapData::CreateAt(0, 0);
    ASSERT_TRUE(b->LoadPictureFile(red, false));
    b->AssignPathFileName(red);
    auto m = mediator(dkPicture, {b.get()});
    auto* f = form<TBitmapDlg>(*m);
    // The answer is queued before the button is pressed, as the file request takes it from the
    // recorder during the click.
    recorder.queueText(blue);
    EXPECT_FALSE(run(*m, [&] {
        EXPECT_EQ(f->hcImagePath->currentText(), red);
        EXPECT_FALSE(f->btnApply->isEnabled());
        f->BtnOpenFish->Click();
        EXPECT_EQ(f->hcImagePath->currentText(), blue);
        EXPECT_TRUE(f->btnApply->isEnabled());
        f->chbImageMirror->click();
        // Apply writes the path and the mirror option into the object while the dialog stays open.
        // The checks after run show Cancel taking both back.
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
    // The name found at the opening is in the recent list even though the dialog was cancelled.
    EXPECT_TRUE(recent().contains(red));
}

// A picture resized, turned, cropped, brightened and disabled; another file chosen and
// previewed, then Cancel: the object is back as the dialog found it, picture included, also
// when its file has gone from the disk meanwhile.
TEST_F(PictureDialog, CancelAfterPreviewGivesBackThePictureAsItWas) {
    // Both rounds are needed: a Cancel that simply loaded the old file again would pass while the
    // file exists and fail once it is gone.
    for (const bool fileGone : {false, true}) {
        SCOPED_TRACE(fileGone ? "the original file deleted" : "the original file kept");
        QImage original(40, 20, QImage::Format_RGB32);
        original.fill(Qt::red);
        // One odd pixel away from the centre makes the picture lopsided. A plain red one would
        // look the same after a wrong mirror or half turn.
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
        // Taken after all the setters have run, so it holds the state the dialog will find,
        // including whatever one setter does to the value of another.
        const QStringList before = properties(*b);
        const QImage loaded = b->Bitmap.Image();

        auto m = mediator(dkPicture, {b.get()});
        auto* f = form<TBitmapDlg>(*m);
        recorder.queueText(blue);
        EXPECT_FALSE(run(*m, [&] {
            f->BtnOpenFish->Click();
            f->btnApply->click(); // the preview loads the other file into the object
            EXPECT_EQ(b->PathFileName, blue);
            // Deleted after the preview and before Cancel: at this point the object holds the blue
            // picture and the red one can no longer be read from disk.
            if (fileGone)
                QFile::remove(red);
            f->btnCancel->click();
        }));
        EXPECT_EQ(properties(*b), before);
        EXPECT_EQ(b->Bitmap.Image(), loaded) << "the picture loaded at the opening";
        EXPECT_FALSE(b->IsMetaFile);
        // Clears the directory for the next round. In the second round the red file is already
        // gone, and removing it again does nothing.
        QFile::remove(red);
        QFile::remove(blue);
    }
}

// OK with a file that gives no picture: a missing file of the other kind, an emptied name, a
// damaged PNG, a PDF. The dialog says why (a missing file keeps it open); the object keeps its
// picture, name and kind; the label saved afterwards opens again, and another reader finds its
// objects' stream, the picture's kind and data in it, as it was before the dialog.
TEST_F(PictureDialog, AFileThatGivesNoPictureKeepsTheLabelWhole) {
    // The comparison rests on the outside reader, so the package has to be there before anything
    // else is done.
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    const QString red = picture("red.png", Qt::red);
    const QString logo = metafile("logo.emf");
    // The unusable files are derived from the bytes of the good PNG, which is why that one is
    // written first.
    const document::testing::TUnloadablePictures bad(home.path(), [&] {
        QFile f(red);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    // The outcome depends on why there is no picture: a missing file keeps the dialog open, while
    // an emptied name or a file that exists but can't be read as a picture lets OK close it.
    const struct {
        const char* What;
        QString Picture;
        QString Chosen;
        QStringList Said;
        bool StaysOpen;
    } cases[] = {
        {"a bitmap given a missing metafile",
         red,
         home.filePath("gone.wmf"),
         {"File not found :" + home.filePath("gone.wmf")},
         true},
        {"a bitmap given a missing enhanced metafile",
         red,
         home.filePath("gone.emf"),
         {"File not found :" + home.filePath("gone.emf")},
         true},
        {"a metafile given a missing PNG",
         logo,
         home.filePath("gone.png"),
         {"File not found :" + home.filePath("gone.png")},
         true},
        // An emptied name keeps the name the dialog found.
        {"a bitmap whose name is emptied", red, QString(), {}, false},
        {"a bitmap given a damaged PNG", red, bad.Damaged, {NotSupportedText(bad.Damaged)}, false},
        {"a metafile given a damaged PNG",
         logo,
         bad.Damaged,
         {NotSupportedText(bad.Damaged)},
         false},
        {"a bitmap given a PDF", red, bad.Pdf, {NotSupportedText(bad.Pdf)}, false},
    };
    const QString label = home.filePath("label.dct");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // These outlive the block below, so that the label opened again can be compared with the
        // first document's picture after that document is gone.
        QString before;
        QImage image;
        QByteArray meta;
        bool isMeta = false;
        {
            designer::TDocument doc;
            auto made = TBitmapData::CreateAt(10, 10);
            // The name comes first because ResetFromFile loads from it. The file loaded decides
            // whether the object becomes a bitmap or a metafile.
            made->AssignPathFileName(c.Picture);
            made->ResetFromFile();
            // The layer takes over the object, so b is only a borrowed pointer, good for as long
            // as the document lives.
            auto* b = static_cast<TBitmapData*>(doc.GetLayer(0)->AddGlyphData(std::move(made)));
            isMeta = b->IsMetaFile;
            image = b->Bitmap.Image();
            meta = b->MetaFile.Data;
            doc.SaveToFile(label);
            before = graphicObjects(label);
            // Makes sure the reader found the entry of the right kind. Without this, two empty
            // results would compare equal further down and prove nothing.
            ASSERT_TRUE(before.contains(
                QString::fromLatin1(QByteArray(isMeta ? "MetaFile.Data" : "Bitmap.Data").toHex())));
            // Drops anything said while the label was made, since the texts are compared as a
            // whole with what the dialog alone should say.
            recorder.clear();
            auto m = mediator(dkPicture, {b});
            auto* f = form<TBitmapDlg>(*m);
            bool stayed = false;
            run(*m, [&] {
                f->hcImagePath->setCurrentText(c.Chosen);
                f->btnOk->click();
                // Visibility right after OK tells whether it was refused. Only then is Cancel
                // pressed, as otherwise nothing would end the run.
                stayed = f->isVisible();
                if (stayed)
                    f->btnCancel->click();
            });
            EXPECT_EQ(stayed, c.StaysOpen);
            EXPECT_EQ(recorder.texts(), c.Said);
            EXPECT_EQ(b->PathFileName, c.Picture);
            EXPECT_EQ(b->IsMetaFile, isMeta);
            EXPECT_EQ(b->GetKind(), isMeta ? gkMetafile : gkBitmap);
            doc.SaveToFile(label);
        }
        // Saved again over the same label, the stream must match to the last byte, so a change in
        // any stored property shows up here, not only one in the picture.
        EXPECT_EQ(graphicObjects(label), before);
        designer::TDocument again(label);
        ASSERT_TRUE(again.LoadFromFile()) << recorder.texts().join('|').toStdString();
        auto* read = dynamic_cast<TBitmapData*>(again.GetLayer(0)->GetGlyphData(0));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->IsMetaFile, isMeta);
        // Images of different pixel formats never compare equal, and the loader may choose another
        // format than the original had. Both are brought to RGB32, so only the pixels count.
        if (isMeta)
            EXPECT_EQ(read->MetaFile.Data, meta);
        else
            EXPECT_EQ(read->Bitmap.Image().convertToFormat(QImage::Format_RGB32),
                      image.convertToFormat(QImage::Format_RGB32));
    }
}

// An OK whose loading raises (a metafile the user may not read) keeps the dialog open; Cancel
// then gives back the object as the dialog found it, also what a preview had changed.
TEST_F(PictureDialog, CancelAfterAFailedOkGivesThePictureBack) {
    const QString red = picture("red.png", Qt::red);
    const QString blue = picture("blue.png", Qt::blue);
    const QString locked = metafile("locked.wmf");
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    auto b = TBitmapData::CreateAt(0, 0);
    b->AssignPathFileName(red);
    b->ResetFromFile();
    const QStringList before = properties(*b);
    const QImage loaded = b->Bitmap.Image();
    auto m = mediator(dkPicture, {b.get()});
    auto* f = form<TBitmapDlg>(*m);
    bool stayed = false;
    EXPECT_FALSE(run(*m, [&] {
        f->hcImagePath->setCurrentText(blue);
        f->chbImageMirror->click();
        // The preview changes the object before the failing OK, so Cancel has to go back past it
        // to the red picture and not just to the state before the last click.
        f->btnApply->click();
        EXPECT_EQ(b->PathFileName, blue);
        f->hcImagePath->setCurrentText(locked);
        {
            // Permission bits alone do not stop root from reading a file, so the guard is needed
            // for the test to hold there too. It covers just the OK click.
            vantu::testing::TNoPermissionOverride asAnyone;
            f->btnOk->click();
        }
        stayed = f->isVisible();
        QTest::keyClick(f, Qt::Key_Escape);
    }));
    EXPECT_TRUE(stayed);
    // The failure is told once, and the text names the file that could not be read.
    ASSERT_EQ(recorder.texts().size(), 1);
    EXPECT_TRUE(recorder.texts()[0].contains(locked)) << recorder.texts()[0].toStdString();
    EXPECT_EQ(properties(*b), before);
    EXPECT_EQ(b->Bitmap.Image(), loaded);
    EXPECT_FALSE(b->IsMetaFile);
    EXPECT_EQ(b->GetKind(), gkBitmap);
}

TEST_F(PictureDialog, OptionsAreWrittenByOk) {
    // The object has no picture and no name, and OK must still be accepted and write the options.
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
    // An option nobody clicked stays off, which would fail if OK wrote the boxes to the wrong
    // fields.
    EXPECT_FALSE(b->Mirror);
}

// Only what the loader reads: none of the kinds the filter libraries of old read.
TEST(PictureFilter, AllImagesFirstThenTheKindsTheLoaderReads) {
    // The list alternates names and patterns, so even places hold a name and the next odd place
    // its patterns. Reading with value gives an empty string past the end, so a short list fails
    // the check and does not stop the test.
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
