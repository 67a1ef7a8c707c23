#include "vantu/document/gBitmapData.h"

#include "common/zVntIniFile.h"
#include "platform/error/EVantuError.h"
#include "platform/filer/Filer.h"
#include "platform/testing/PermissionOverride.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gList_Mg.h"
#include "vantu/document/gMemento.h"
#include "vantu/document/tests/ComponentStream.h"
#include "vantu/document/tests/UnloadablePictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::document;
using vantu::document::testing::NotSupportedText;
using vantu::document::testing::written;

namespace {

// A small enhanced metafile: the header record only, its frame 10 mm x 5 mm.
QByteArray emfBytes() {
    QByteArray h(108, '\0');
    char* p = h.data();
    qToLittleEndian<uint32_t>(1, p);       // EMR_HEADER
    qToLittleEndian<uint32_t>(108, p + 4); // record size
    qToLittleEndian<int32_t>(0, p + 24);   // frame, hundredths of a millimetre
    qToLittleEndian<int32_t>(0, p + 28);
    qToLittleEndian<int32_t>(1000, p + 32);
    qToLittleEndian<int32_t>(500, p + 36);
    qToLittleEndian<uint32_t>(0x464D4520, p + 40); // " EMF"
    qToLittleEndian<uint32_t>(0x10000, p + 44);
    qToLittleEndian<uint32_t>(108, p + 48);
    qToLittleEndian<uint32_t>(1, p + 52);
    return h;
}

QImage sample(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(1, 1, w / 2, h / 2, QColor(200, 30, 40));
    p.setPen(Qt::blue);
    p.drawLine(0, h - 1, w - 1, 0);
    return image;
}

bool sameImage(const QImage& a, const QImage& b) {
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

class BitmapData : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDocumentClasses();
        filer::RegisterClass<TBitmapData>();
    }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = home.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QString writeImage(const QString& name, const QImage& image, const char* format) {
        const QString path = home.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    // Saves the objects in a document and reads them back.
    std::vector<TBitmapData*> roundTrip(std::vector<std::unique_ptr<TBitmapData>> objects) {
        const QString file = home.filePath("pictures.dct");
        TList_Mg label;
        for (auto& o : objects)
            label.CurrentCalque()->AddGlyphData(std::move(o));
        TDocDataProperties props;
        TDocumentNtt(file).Save(label.GetCalqueList(), props, "P", TFormatData());
        loaded = std::make_unique<TList_Mg>();
        loaded->Clear();
        std::unique_ptr<TDocDataProperties> readProps;
        QString printer;
        TFormatData format;
        EXPECT_TRUE(TDocumentNtt(file).Load(loaded->GetCalqueList(), readProps, printer, format));
        std::vector<TBitmapData*> result;
        if (loaded->GetCalqueList().Count() == 1)
            for (int i = 0; i < loaded->GetCalque(0)->Count(); ++i)
                result.push_back(dynamic_cast<TBitmapData*>(loaded->GetCalque(0)->GetGlyphData(i)));
        return result;
    }

    vantu::testing::TempHome home;
    std::unique_ptr<TList_Mg> loaded;
};

TEST_F(BitmapData, PicturesFromFilesOfEachKind) {
    for (const char* format : {"PNG", "JPEG", "TIFF", "BMP"}) {
        const QString path =
            writeImage(QStringLiteral("pic.%1").arg(format).toLower(), sample(24, 12), format);
        auto d = TBitmapData::CreateAt(0, 0);
        d->AssignPathFileName(path);
        d->ResetFromFile();
        EXPECT_EQ(d->GetKind(), gkBitmap) << format;
        EXPECT_EQ(d->Width, 24) << format;
        EXPECT_EQ(d->Height, 12) << format;
        EXPECT_EQ(d->Ratio, 2.0) << format;
        EXPECT_EQ(d->TruncRect(), QRect(0, 0, 24, 12)) << format;
        EXPECT_TRUE(d->Opaque);
        EXPECT_TRUE(d->Bitmap.StoreImage());
    }
    // A GIF (the image readers read it; Qt writes none).
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                         "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                         "\x00\x02\x02D\x01\x00;",
                         43);
    auto g = TBitmapData::CreateAt(0, 0);
    g->AssignPathFileName(write("dot.gif", gif));
    g->ResetFromFile();
    EXPECT_EQ(g->Width, 1);
    EXPECT_FALSE(g->Bitmap.IsEmpty());
    // Extensions count in any letter case.
    const QString emf = write("LOGO.EMF", emfBytes());
    auto m = TBitmapData::CreateAt(0, 0);
    m->AssignPathFileName(emf);
    m->ResetFromFile();
    EXPECT_EQ(m->GetKind(), gkMetafile);
    EXPECT_NEAR(m->Width, 1000 * 96 / 2540.0, 1e-9);
    EXPECT_NEAR(m->Height, 500 * 96 / 2540.0, 1e-9);
    EXPECT_TRUE(m->MetaFile.StoreImage);
    EXPECT_FALSE(m->Bitmap.StoreImage());
    auto b = TBitmapData::CreateAt(0, 0);
    b->AssignPathFileName(writeImage("logo.Bmp", sample(4, 4), "BMP"));
    EXPECT_FALSE(b->IsMetaFile);
}

// The file filter lists what the loader reads, and nothing else: a file of every pattern it
// lists that the image writers can make loads, the metafiles too, and every format the
// readers know is listed.
TEST_F(BitmapData, TheFileFilterListsWhatTheLoaderReads) {
    const QStringList Parts = PictureFileFilter().split(u'|');
    ASSERT_GE(Parts.size(), 4);
    const QStringList Patterns = Parts[1].split(u';');
    // The kinds after "All Images Files" hold exactly its patterns.
    QStringList Kinds;
    for (qsizetype I = 3; I < Parts.size(); I += 2)
        Kinds += Parts[I].split(u';');
    EXPECT_EQ(Kinds, Patterns);
    const QList<QByteArray> Writable = QImageWriter::supportedImageFormats();
    int Written = 0;
    for (const QString& Pattern : Patterns) {
        const QString Extension = Pattern.mid(2).toLower();
        QString File;
        if (IsMetaFileName(Pattern))
            File = write(QStringLiteral("each/pic.") + Extension, emfBytes());
        else if (Writable.contains(Extension.toLatin1()))
            File = writeImage(QStringLiteral("each/pic.") + Extension, sample(8, 6),
                              Extension.toLatin1().constData());
        else
            continue;
        ++Written;
        EXPECT_TRUE(IsReadablePictureFile(File)) << Pattern.toStdString();
        auto D = TBitmapData::CreateAt(0, 0);
        EXPECT_TRUE(D->LoadPictureFile(File, false)) << Pattern.toStdString();
    }
    EXPECT_GE(Written, 8) << "bitmaps, JPEG, PNG, TIFF and the metafiles at least";
    for (const QByteArray& Format : QImageReader::supportedImageFormats())
        EXPECT_TRUE(Patterns.contains(QStringLiteral("*.") + QString::fromLatin1(Format).toUpper()))
            << Format.toStdString();
    EXPECT_FALSE(IsReadablePictureFile(write("each/plan.dxf", "0\nSECTION\n")));
    EXPECT_FALSE(IsReadablePictureFile(home.filePath("each/missing.wmf")));
}

TEST_F(BitmapData, UnreadablePictureIsReported) {
    RecordingMessageService recorder;
    ScopedMessageService scope(recorder);
    const QString path = write("broken.png", "not a picture");
    auto d = TBitmapData::CreateAt(0, 0);
    d->AssignPathFileName(path);
    EXPECT_FALSE(d->LoadPictureFile(path, true));
    ASSERT_EQ(recorder.texts().size(), 1);
    EXPECT_EQ(recorder.texts()[0],
              "The specified file \"" + path + "\" cannot be identified as a supported type.");
    EXPECT_TRUE(d->Bitmap.IsEmpty());
    EXPECT_FALSE(d->LoadPictureFile(home.filePath("missing.png"), true));
    EXPECT_EQ(recorder.texts().size(), 1);
}

// A file that gives no picture leaves the object as it was: its picture, its name, its kind and
// what a save writes of it. A missing file (of the other kind too, or no name at all) and one
// that does not decode say nothing more than the loader does; one that cannot be opened raises
// before anything changed.
TEST_F(BitmapData, AFileThatGivesNoPictureLeavesTheObjectAsItWas) {
    RecordingMessageService recorder;
    ScopedMessageService scope(recorder);
    const QString png = writeImage("a.png", sample(30, 20), "PNG");
    const QString emf = write("b.emf", emfBytes());
    const vantu::document::testing::TUnloadablePictures bad(home.path(), [&] {
        QFile f(png);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    const QString locked = write("locked.wmf", emfBytes());
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    const struct {
        const char* What;
        QString Picture;
        QString File;
        QStringList Said;
        bool Raises;
    } cases[] = {
        {"a bitmap given a missing metafile", png, home.filePath("gone.wmf"), {}, false},
        {"a metafile given a missing bitmap", emf, home.filePath("gone.png"), {}, false},
        {"a bitmap given no name", png, QString(), {}, false},
        {"a bitmap given a damaged PNG", png, bad.Damaged, {NotSupportedText(bad.Damaged)}, false},
        {"a metafile given a damaged PNG",
         emf,
         bad.Damaged,
         {NotSupportedText(bad.Damaged)},
         false},
        {"a bitmap given a PDF", png, bad.Pdf, {NotSupportedText(bad.Pdf)}, false},
        {"a bitmap given a metafile it may not read", png, locked, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        recorder.clear();
        auto d = TBitmapData::CreateAt(4, 6);
        d->AssignPathFileName(c.Picture);
        d->ResetFromFile();
        d->SetWidth(2 * d->Width);
        d->ContrastPercent = 20;
        d->Mirror = true;
        const QByteArray before = written(*d);
        const uint8_t kind = d->GetKind();
        if (c.Raises) {
            vantu::testing::TNoPermissionOverride asAnyone;
            EXPECT_THROW(d->SetPathFileName(c.File), EVantuError);
        } else {
            EXPECT_FALSE(d->SetPathFileName(c.File));
        }
        EXPECT_EQ(d->PathFileName, c.Picture);
        EXPECT_EQ(d->GetKind(), kind);
        EXPECT_EQ(d->Kind, kind);
        EXPECT_EQ(written(*d), before);
        EXPECT_EQ(recorder.texts(), c.Said);
    }
}

// A label saved with the kind of one picture and the data of the other (as a missing file of
// the other kind once left it) opens, and the picture it holds is the one in use from then on.
TEST_F(BitmapData, ALabelSavedWithTheOtherKindsDataOpens) {
    auto bitmap = TBitmapData::CreateAt(1, 1);
    bitmap->AssignPathFileName(writeImage("a.png", sample(30, 20), "PNG"));
    bitmap->ResetFromFile();
    const QImage image = bitmap->Bitmap.Image();
    bitmap->IsMetaFile = true;
    auto meta = TBitmapData::CreateAt(2, 2);
    meta->AssignPathFileName(write("b.emf", emfBytes()));
    meta->ResetFromFile();
    const QByteArray metaBytes = meta->MetaFile.Data;
    meta->IsMetaFile = false;
    ASSERT_TRUE(written(*bitmap).contains("Bitmap.Data"));
    ASSERT_TRUE(written(*meta).contains("MetaFile.Data"));
    std::vector<std::unique_ptr<TBitmapData>> objects;
    objects.push_back(std::move(bitmap));
    objects.push_back(std::move(meta));
    const auto read = roundTrip(std::move(objects));
    ASSERT_EQ(read.size(), 2u);
    ASSERT_TRUE(read[0] && read[1]);
    EXPECT_EQ(read[0]->GetKind(), gkBitmap);
    EXPECT_FALSE(read[0]->IsMetaFile);
    EXPECT_TRUE(sameImage(read[0]->Bitmap.Image(), image));
    EXPECT_TRUE(read[0]->Bitmap.StoreImage());
    EXPECT_EQ(read[1]->GetKind(), gkMetafile);
    EXPECT_EQ(read[1]->MetaFile.Data, metaBytes);
    EXPECT_TRUE(read[1]->MetaFile.StoreImage);
    // Saved again, each holds its own kind with its own data.
    EXPECT_TRUE(written(*read[0]).contains("Bitmap.Data"));
    EXPECT_FALSE(written(*read[0]).contains("MetaFile.Data"));
    EXPECT_TRUE(written(*read[1]).contains("MetaFile.Data"));
    EXPECT_FALSE(written(*read[1]).contains("Bitmap.Data"));
}

TEST_F(BitmapData, StoredBitmapIsABmpFileWithItsLength) {
    const QImage image = sample(7, 3);
    const QByteArray data = BitmapStreamData(image);
    ASSERT_GT(data.size(), 4 + 54);
    EXPECT_EQ(qFromLittleEndian<int32_t>(data.constData()), data.size() - 4);
    EXPECT_EQ(data.mid(4, 2), "BM");
    EXPECT_EQ(qFromLittleEndian<uint32_t>(data.constData() + 4 + 2), uint32_t(data.size() - 4));
    QImage back;
    ASSERT_TRUE(ReadBitmapStreamData(data, back));
    EXPECT_TRUE(sameImage(back, image));
    EXPECT_FALSE(ReadBitmapStreamData(QByteArray("\x10\0\0\0BM", 6), back));
}

TEST_F(BitmapData, RoundTripThroughTheDocumentFile) {
    std::vector<std::unique_ptr<TBitmapData>> objects;
    std::vector<QByteArray> expected;

    auto embedded = TBitmapData::CreateAt(10, 20);
    embedded->AssignPathFileName(writeImage("img/a.png", sample(30, 20), "PNG"));
    embedded->ResetFromFile();
    embedded->ContrastPercent = -15;
    embedded->BrightnessValue = 40;
    embedded->MirrorHV = true;
    embedded->SetStretchCoeffs({0.5, 2.0});
    embedded->SetTruncRect(QRect(2, 3, 10, 8));
    embedded->DynamicsFieldName = "Logo";
    embedded->NbPixel = 8;

    auto meta = TBitmapData::CreateAt(5, 5);
    meta->AssignPathFileName(write("img/b.emf", emfBytes()));
    meta->ResetFromFile();

    auto linked = TBitmapData::CreateAt(1, 1);
    linked->AssignPathFileName(writeImage("img/c.bmp", sample(9, 9), "BMP"));
    linked->ResetFromFile();
    linked->SetLinkedFile(true);

    auto gone = TBitmapData::CreateAt(2, 2);
    gone->AssignPathFileName(writeImage("img/d.bmp", sample(40, 30), "BMP"));
    gone->ResetFromFile();
    gone->SetLinkedFile(true);

    auto goneMeta = TBitmapData::CreateAt(3, 3);
    goneMeta->AssignPathFileName(write("img/e.emf", emfBytes()));
    goneMeta->ResetFromFile();
    goneMeta->SetLinkedFile(true);

    for (auto* o : {embedded.get(), meta.get(), linked.get(), gone.get()})
        expected.push_back(written(*o));
    const QImage embeddedImage = embedded->Bitmap.Image();
    const QByteArray metaBytes = meta->MetaFile.Data;
    objects.push_back(std::move(embedded));
    objects.push_back(std::move(meta));
    objects.push_back(std::move(linked));
    objects.push_back(std::move(gone));
    objects.push_back(std::move(goneMeta));

    // The document holds the embedded pictures; the linked ones come from their files.
    QFile::remove(home.filePath("img/a.png"));
    QFile::remove(home.filePath("img/b.emf"));
    QFile::remove(home.filePath("img/d.bmp"));
    QFile::remove(home.filePath("img/e.emf"));
    const auto read = roundTrip(std::move(objects));
    ASSERT_EQ(read.size(), 5u);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_NE(read[i], nullptr);
        EXPECT_EQ(written(*read[i]), expected[i]) << "object " << i;
    }
    EXPECT_TRUE(sameImage(read[0]->Bitmap.Image(), embeddedImage));
    EXPECT_EQ(read[0]->StretchCoeffX, 0.5);
    EXPECT_TRUE(read[0]->MirrorHV);
    EXPECT_EQ(read[1]->MetaFile.Data, metaBytes);
    EXPECT_EQ(read[1]->GetKind(), gkMetafile);
    EXPECT_TRUE(sameImage(read[2]->Bitmap.Image(), sample(9, 9)));
    EXPECT_FALSE(read[2]->FileMissing);
    // A linked picture whose file is gone: a placeholder of the object's size.
    EXPECT_TRUE(read[3]->FileMissing);
    const QImage placeholder = read[3]->Bitmap.Image();
    ASSERT_EQ(placeholder.size(), QSize(40, 30));
    EXPECT_EQ(QColor(placeholder.pixel(0, 5)), QColor(160, 160, 160));
    EXPECT_EQ(QColor(placeholder.pixel(5, 5)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(placeholder.pixel(10, 5)), QColor(Qt::black));
    EXPECT_EQ(QColor(placeholder.pixel(20, 20)), QColor(Qt::white));
    // A metafile's placeholder is a metafile of its own, of the stored size (38 x 19 pixels,
    // in hundredths of a millimetre in its frame).
    EXPECT_TRUE(read[4]->FileMissing);
    EXPECT_EQ(read[4]->GetKind(), gkMetafile);
    const QByteArray stored = read[4]->MetaFile.Data;
    ASSERT_GT(stored.size(), 4 + 108);
    EXPECT_EQ(qFromLittleEndian<int32_t>(stored.constData()), stored.size() - 4);
    EXPECT_EQ(stored.mid(4 + 40, 4), QByteArray(" EMF"));
    EXPECT_EQ(qFromLittleEndian<int32_t>(stored.constData() + 4 + 32), 1005);
    EXPECT_EQ(qFromLittleEndian<int32_t>(stored.constData() + 4 + 36), 503);
    EXPECT_TRUE(read[4]->Bitmap.IsEmpty());
}

TEST_F(BitmapData, UndoOfAResizeRestoresTheCropping) {
    auto d = TBitmapData::CreateAt(0, 0);
    d->Width = 40;
    d->SetStretchCoeffs({2, 3});
    d->SetTruncRect(QRect(1, 2, 10, 20));
    auto memento = d->CreateMemento(2);
    ASSERT_NE(dynamic_cast<TTruncateMemento*>(memento.get()), nullptr);
    d->Width = 80;
    d->SetStretchCoeffs({4, 6});
    d->SetTruncRect(QRect(0, 0, 5, 5));
    d->PictureChanged = false;
    d->RestoreMemento(*memento);
    EXPECT_EQ(d->Width, 40);
    EXPECT_EQ(d->StretchCoeffY, 3);
    EXPECT_EQ(d->TruncRect(), QRect(1, 2, 10, 20));
    EXPECT_TRUE(d->PictureChanged);
}

TEST_F(BitmapData, StretchOfZeroIsNotStored) {
    std::vector<std::unique_ptr<TBitmapData>> objects;
    auto d = TBitmapData::CreateAt(0, 0);
    d->StretchCoeffX = 0;
    objects.push_back(std::move(d));
    const auto read = roundTrip(std::move(objects));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->StretchCoeffX, 1.0);
}

// A picture kept in a "$" work file gets a lasting file of its own in the images folder.
TEST_F(BitmapData, WorkFilePictureGoesToTheImagesFolder) {
    const QString work = writeImage("Documents/Label A/$scan.bmp", sample(6, 6), "BMP");
    auto d = TBitmapData::CreateAt(0, 0);
    d->AssignPathFileName(work);
    d->ResetFromFile();
    std::vector<std::unique_ptr<TBitmapData>> objects;
    objects.push_back(std::move(d));
    const auto read = roundTrip(std::move(objects));
    ASSERT_EQ(read.size(), 1u);
    // The settings name no images folder here: the data root's is taken.
    const QString images = QDir(home.filePath("Image")).absolutePath();
    const QFileInfo target(read[0]->PathFileName);
    EXPECT_EQ(target.absolutePath(), images);
    EXPECT_EQ(target.fileName(), "image0.bmp");
    EXPECT_TRUE(target.exists());
    EXPECT_TRUE(QFileInfo::exists(work));
    EXPECT_FALSE(QFileInfo::exists(home.filePath("Documents/Label A/scan.bmp")));
    QImage saved(target.filePath());
    EXPECT_TRUE(sameImage(saved, sample(6, 6)));
}

// A metafile from a work file takes a name free among the metafiles: an image0.emf already in
// the images folder is left as it is.
TEST_F(BitmapData, WorkFileMetafileNeverOverwritesAPicture) {
    const QString kept = write("Image/image0.emf", QByteArray("kept"));
    const QString work = write("Scans/$scan.emf", emfBytes());
    auto d = TBitmapData::CreateAt(0, 0);
    d->AssignPathFileName(work);
    d->ResetFromFile();
    ASSERT_TRUE(d->IsMetaFile);
    std::vector<std::unique_ptr<TBitmapData>> objects;
    objects.push_back(std::move(d));
    const auto read = roundTrip(std::move(objects));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(QFileInfo(read[0]->PathFileName).fileName(), "image1.emf");
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("kept"));
    QFile saved(read[0]->PathFileName);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), emfBytes());
}

// What a copy takes: a new copy every property but the lock, an assignment (what an attribute
// undo does) the lock too; the use of the default, the colour depth, the mirror flags written
// twice and a missing file's mark go with both, or an undo would give back another picture.
TEST_F(BitmapData, CopiesTakeTheirOwnLists) {
    auto d = TBitmapData::CreateAt(0, 0);
    d->Locked = true;
    d->MirrorHV = true;
    d->Mirror = true;
    d->UseDefault = false;
    d->NbPixel = 8;
    d->DitherMethod = 2;
    d->FileMissing = true;
    auto copy = TBitmapData::CreateCopy(*d);
    EXPECT_FALSE(copy->Locked);
    EXPECT_TRUE(copy->MirrorHV);
    EXPECT_TRUE(copy->Mirror);
    EXPECT_FALSE(copy->UseDefault);
    EXPECT_EQ(copy->NbPixel, 8);
    EXPECT_EQ(copy->DitherMethod, 2);
    EXPECT_TRUE(copy->FileMissing);

    auto assigned = TBitmapData::CreateAt(0, 0);
    assigned->AssignProperties(*d);
    EXPECT_TRUE(assigned->Locked);
    EXPECT_TRUE(assigned->MirrorHV);
    EXPECT_TRUE(assigned->Mirror);
    EXPECT_FALSE(assigned->UseDefault);
    EXPECT_EQ(assigned->NbPixel, 8);
    EXPECT_EQ(assigned->DitherMethod, 2);
    EXPECT_TRUE(assigned->FileMissing);
}

TEST_F(BitmapData, CopyAndReplacement) {
    auto d = TBitmapData::CreateAt(10.5, 3.5);
    d->AssignPathFileName(writeImage("x.png", sample(8, 4), "PNG"));
    d->ResetFromFile();
    d->ReverseVideo = true;
    auto copy = TBitmapData::CreateCopy(*d);
    // Where the original lies, not at whole units.
    EXPECT_EQ(copy->XOrigin, 10.5);
    EXPECT_EQ(copy->YOrigin, 3.5);
    EXPECT_TRUE(copy->ReverseVideo);
    EXPECT_TRUE(sameImage(copy->Bitmap.Image(), d->Bitmap.Image()));
    EXPECT_TRUE(copy->Bitmap.StoreImage());

    // A metafile replaces the embedded bitmap: only the metafile is stored from now on.
    d->SetPathFileName(write("y.wmf", QByteArray("\xD7\xCD\xC6\x9A\0\0\0\0\0\0\x60\0\x30\0\x60\0"
                                                 "\0\0\0\0\0\0",
                                                 22)));
    EXPECT_EQ(d->GetKind(), gkMetafile);
    EXPECT_TRUE(d->MetaFile.StoreImage);
    EXPECT_FALSE(d->Bitmap.StoreImage());
    EXPECT_EQ(d->Width, 96);
    EXPECT_EQ(d->Height, 48);
    EXPECT_EQ(d->Ratio, 2.0);
    const QByteArray bytes = written(*d);
    EXPECT_TRUE(bytes.contains("MetaFile.Data"));
    EXPECT_FALSE(bytes.contains("Bitmap.Data"));

    // A picture with no height keeps a ratio of 1.
    d->SetPathFileName(write("flat.emf", [] {
        QByteArray e = emfBytes();
        qToLittleEndian<int32_t>(0, e.data() + 36);
        return e;
    }()));
    EXPECT_EQ(d->Height, 0);
    EXPECT_EQ(d->Ratio, 1.0);
}

} // namespace
