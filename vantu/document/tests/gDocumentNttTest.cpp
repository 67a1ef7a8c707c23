/*
 * Checks that TDocumentNtt saves a label document into a compound file and loads it back without
 * loss. Documents go out from a list of layers, a property object, a printer name and a format,
 * one stream for each. The tests compare those streams with bytes built by hand, with a second
 * save and with what independent tools read or write. Others damage a file through the storage
 * layer and expect a false result, a recorded message and an unchanged file. Failing saves must
 * leave the earlier document as it was. Since Load fills the caller's list, tests empty it first.
 */
#include "vantu/document/gDocumentNtt.h"

#include "platform/filer/Filer.h"
#include "platform/storage/Storage.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "platform/testing/SyncedModes.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gCercleData.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gList_Mg.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gStripeData.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/tests/ComponentStream.h"
#include "vantu/document/tests/StreamBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include <sys/stat.h>

using namespace vantu::document;
using namespace vantu::document::testing;
using vantu::TFormatData;
namespace filer = vantu::filer;
namespace storage = vantu::storage;

namespace {

using vantu::testing::fileBytes;
using vantu::testing::writeFile;

// Every stream of a compound file, by name, read with the storage layer.
std::map<QString, QByteArray> streamsOf(const QString& path) {
    std::map<QString, QByteArray> streams;
    auto root = storage::Storage::open(path, storage::Access::ReadOnly);
    for (const storage::ElementInfo& e : root->elements()) {
        auto s = root->openStream(e.name, storage::Access::ReadOnly);
        // The buffer takes the full size of the stream before the read, so comparisons reach the
        // last byte and an empty stream gives an empty array.
        QByteArray data(qsizetype(s->size()), '\0');
        s->read(data.data(), size_t(data.size()));
        streams[e.name] = data;
    }
    return streams;
}

// StartLast is the one field equal to its cleared value; the others differ from 0, false or empty,
// so a field lost on the way shows up. The negative XOffset checks that small numbers keep their
// sign.
TFormatData sampleFormat() {
    TFormatData f;
    f.LabHeight = 500;
    f.LabWidth = 1000;
    f.XRadius = 20;
    f.YRadius = 30;
    f.Circular = true;
    f.Background = "back.bmp";
    f.FormatType = 2;
    f.FormatName = QStringLiteral("Fmt \u00e9");
    f.Description = "Labels";
    f.SupWidth = 2100;
    f.SupHeight = 2970;
    f.XOffset = -5;
    f.YOffset = 7;
    f.LeftMargin = 40;
    f.TopMargin = 50;
    f.VGap = 2;
    f.HGap = 3;
    f.LabAccross = 2;
    f.LabDown = 9;
    f.LastEnd = 4;
    f.StartLast = false;
    f.QStart = true;
    f.StartCorner = 3;
    f.SensImp = 1;
    return f;
}

// The same format, value by value as the stream holds it.
QByteArray sampleFormatBytes() {
    // The stream holds 24 values without names, so position alone gives them meaning. Integers
    // take the smallest width that fits: 500 needs 16 bits, 40 fits in one byte, and booleans go
    // as 0 or 1. The format name is spelled out as a type byte, the length 5 and the text, with
    // the accented letter as the single byte E9.
    return int16(500) + int16(1000) + int8(20) + int8(30) + int8(1) + string("back.bmp") + int8(2) +
           (char(6) + bytes({5}) + QByteArray("Fmt \xe9")) + string("Labels") + int16(2100) +
           int16(2970) + int8(-5) + int8(7) + int8(40) + int8(50) + int8(2) + int8(3) + int8(2) +
           int8(9) + int8(4) + int8(0) + int8(1) + int8(3) + int8(1);
}

// One expectation for each field, so that a failure names the field. A field added to TFormatData
// has to be added here and in the two samples above, or its loss goes unnoticed.
void expectSameFormat(const TFormatData& a, const TFormatData& b) {
    EXPECT_EQ(a.LabHeight, b.LabHeight);
    EXPECT_EQ(a.LabWidth, b.LabWidth);
    EXPECT_EQ(a.XRadius, b.XRadius);
    EXPECT_EQ(a.YRadius, b.YRadius);
    EXPECT_EQ(a.Circular, b.Circular);
    EXPECT_EQ(a.Background, b.Background);
    EXPECT_EQ(a.FormatType, b.FormatType);
    EXPECT_EQ(a.FormatName, b.FormatName);
    EXPECT_EQ(a.Description, b.Description);
    EXPECT_EQ(a.SupWidth, b.SupWidth);
    EXPECT_EQ(a.SupHeight, b.SupHeight);
    EXPECT_EQ(a.XOffset, b.XOffset);
    EXPECT_EQ(a.YOffset, b.YOffset);
    EXPECT_EQ(a.LeftMargin, b.LeftMargin);
    EXPECT_EQ(a.TopMargin, b.TopMargin);
    EXPECT_EQ(a.VGap, b.VGap);
    EXPECT_EQ(a.HGap, b.HGap);
    EXPECT_EQ(a.LabAccross, b.LabAccross);
    EXPECT_EQ(a.LabDown, b.LabDown);
    EXPECT_EQ(a.LastEnd, b.LastEnd);
    EXPECT_EQ(a.StartLast, b.StartLast);
    EXPECT_EQ(a.QStart, b.QStart);
    EXPECT_EQ(a.StartCorner, b.StartCorner);
    EXPECT_EQ(a.SensImp, b.SensImp);
}

// A glyph data kind that cannot be written: a save that meets it fails half-way.
class TFailingData : public TRectData {
    VANTU_PERSISTENT(TFailingData)
public:
    explicit TFailingData(filer::TComponent* owner = nullptr) : TRectData(owner) {}
    // Thrown while the object's properties are being written, when the layer and the objects
    // before it have already gone into the stream.
    void DefineProperties(filer::TFiler&) override { throw std::runtime_error("disk full"); }
};

const filer::TClassInfo& TFailingData::StaticClassInfo() {
    // A function-local static is built at the first call and shared by later ones, so the returned
    // reference stays valid.
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TFailingData, TRectData>("TFailingData", {});
    return info;
}

// Brings the temporary home, the class registration and the message recorder that the tests share.
// Messages meant for the user end up in recorder, where a test can compare or clear them.
class DocumentFile : public ::testing::Test {
protected:
    // Load finds object classes by the names in the stream, so they have to be registered first.
    // This runs before each test, hence repeatedly in one process.
    void SetUp() override { RegisterDocumentClasses(); }

    QString path(const QString& name) const { return home.filePath(name); }

    // A card with every object kind of the document model on both faces (the stripe on the
    // back, where a card keeps it).
    void buildCard(TStripeList_Mg& card) {
        TCalque* front = card.GetCalque(0);
        TCalque* back = card.GetCalque(1);
        auto line = TLineData::CreateAt(10, 20);
        // The end point agrees with the size set below: 30 - 10 and 40 - 20 both give 20.
        line->XEnd = 30;
        line->YEnd = 40;
        line->Width = 20;
        line->Height = 20;
        line->PenStyle = psDot;
        front->AddGlyphData(std::move(line));
        auto rect = TRectData::CreateAt(1.5, 2.25);
        rect->Width = 100;
        rect->Height = 40;
        rect->RadiusX = 4;
        rect->RadiusY = 5;
        rect->SetBrushColor(0x00FF00);
        rect->BrushStyle = bsCross;
        rect->PenMode = pmXor;
        rect->Lock();
        front->AddGlyphData(std::move(rect));
        auto ellipse = TCercleData::CreateAt(7, 8);
        ellipse->Proportional = true;
        ellipse->Ratio = 2.5;
        ellipse->Angle = 90;
        ellipse->Disabled = true;
        front->AddGlyphData(std::move(ellipse));
        back->AddGlyphData(TLineData::CreateAt(0, 0));
        back->AddGlyphData(TRectData::CreateAt(3, 3));
        back->AddGlyphData(TCercleData::CreateAt(4, 4));
        auto stripe = TStripeData::CreateAt(0, 12);
        stripe->Width = 321;
        stripe->Height = 40;
        // Tracks 1 and 3 are switched on and track 2 is left as built, so flags that got swapped
        // between tracks would show.
        stripe->EncodeT1 = stripe->EncodeT3 = true;
        stripe->DataTrackT1 = "%B1234";
        stripe->DynamicFieldT3 = "Member";
        stripe->EncodingMode = vantu::emJIS2;
        // Added last, as the round-trip test looks for the stripe with GetLastGlyphData().
        back->AddGlyphData(std::move(stripe));
    }

    TDocDataProperties properties(const QString& file) {
        TDocDataProperties p;
        // Init comes first because it fills in an author of its own, which would overwrite the one
        // set below.
        p.Init(file, false);
        p.Autor = "Tester";
        p.company = "Morvi";
        p.Comments = "Two faces";
        return p;
    }

    vantu::testing::TempHome home;
    vantu::RecordingMessageService recorder;
    // Declared after recorder, to which it refers: it is built later and destroyed earlier, so the
    // recorder is still there when the scope ends.
    vantu::ScopedMessageService scoped{recorder};
};

} // namespace

TEST_F(DocumentFile, CardRoundTripsEveryPropertyAndTheSameBytes) {
    const QString file = path("card.dct");
    TStripeList_Mg card;
    buildCard(card);
    TDocDataProperties props = properties(file);
    const TFormatData format = sampleFormat();
    TDocumentNtt(file).Save(card.GetCalqueList(), props, "Zebra 105SL", format);

    const auto streams = streamsOf(file);
    QStringList names;
    // The map is sorted by name, so the list below is in alphabetical order whatever order the
    // streams were written in.
    for (const auto& [name, data] : streams)
        names << name;
    EXPECT_EQ(names, (QStringList{"Document", "FormatData", "GraphicObjects", "PrinterName"}));
    EXPECT_EQ(streams.at("PrinterName"), string("Zebra 105SL"));
    // Compared as hexadecimal text so that a mismatch prints readable bytes.
    EXPECT_EQ(streams.at("FormatData").toHex(' '), sampleFormatBytes().toHex(' '));

    TStripeList_Mg loaded;
    // A new list manager already has layers of its own. Emptying it makes sure that the two layers
    // counted below come from the file.
    loaded.Clear();
    std::unique_ptr<TDocDataProperties> readProps;
    QString printer;
    TFormatData readFormat;
    ASSERT_TRUE(TDocumentNtt(file).Load(loaded.GetCalqueList(), readProps, printer, readFormat));
    EXPECT_TRUE(recorder.texts().isEmpty()) << recorder.texts().join("\n").toStdString();
    EXPECT_EQ(printer, "Zebra 105SL");
    expectSameFormat(readFormat, format);
    ASSERT_TRUE(readProps);
    // Comparing the written form of both objects covers every stored property at once, including
    // ones this test does not name.
    EXPECT_EQ(written(*readProps), written(props));
    EXPECT_EQ(readProps->Autor, "Tester");
    EXPECT_EQ(readProps->Build, "09005");

    ASSERT_EQ(loaded.GetCalqueList().Count(), 2);
    for (int l = 0; l < 2; ++l) {
        TCalque* a = card.GetCalque(l);
        TCalque* b = loaded.GetCalque(l);
        EXPECT_EQ(b->CalqueName, a->CalqueName);
        EXPECT_EQ(b->SelectedCalque, a->SelectedCalque);
        ASSERT_EQ(b->Count(), a->Count());
        for (int i = 0; i < a->Count(); ++i) {
            // The class is checked apart from the bytes, so a failure tells an object of the wrong
            // kind from one with a wrong value.
            EXPECT_EQ(b->GetGlyphData(i)->ClassName(), a->GetGlyphData(i)->ClassName());
            EXPECT_EQ(written(*b->GetGlyphData(i)), written(*a->GetGlyphData(i))) << l << "/" << i;
        }
    }
    auto* stripe = dynamic_cast<TStripeData*>(loaded.GetCalque(1)->GetLastGlyphData());
    ASSERT_TRUE(stripe);
    EXPECT_EQ(stripe->DataTrackT1, "%B1234");
    EXPECT_EQ(stripe->EncodingMode, vantu::emJIS2);
    auto* rect = dynamic_cast<TRectData*>(loaded.GetCalque(0)->GetGlyphData(1));
    ASSERT_TRUE(rect);
    EXPECT_TRUE(rect->Locked);
    EXPECT_EQ(rect->PenMode, pmXor);
    EXPECT_EQ(rect->RadiusY, 5);

    // Saved again from what was read: the same bytes in every stream.
    const QString again = path("again.dct");
    // Compares streams and not whole files, so the way the container arranges them does not
    // matter. A value that changed its type or order during the load would show here even if it
    // still compares equal.
    TDocumentNtt(again).Save(loaded.GetCalqueList(), *readProps, printer, readFormat);
    EXPECT_EQ(streamsOf(again), streams);
}

TEST_F(DocumentFile, StreamsMatchTheHandMadeFixture) {
    const QString file = path("label.dct");
    TList_Mg label;
    auto line = TLineData::CreateAt(10, 20);
    line->XEnd = 30;
    line->YEnd = 40;
    line->Width = 20;
    line->Height = 20;
    label.CurrentCalque()->AddGlyphData(std::move(line));
    // Init is not called, since it would add an author, a title and other texts. The three values
    // set below are then the only ones that differ from a fresh object.
    TDocDataProperties props;
    props.Version = 18;
    props.Build = "09005";
    props.VersionNumber = "1.8";
    TFormatData format;
    TDocumentNtt(file).Save(label.GetCalqueList(), props, QString(), format);

    const auto streams = streamsOf(file);
    // Properties stand in a fixed order. Zero numbers and false flags are written, but empty texts
    // such as DocType have no entry at all.
    const QByteArray document = component(
        "TDocDataProperties",
        prop("Size", int8(0)) + prop("Version", int8(18)) + prop("Build", string("09005")) +
            prop("VersionNumber", string("1.8")) + prop("CreationDate", int8(0)) +
            prop("ModifDate", int8(0)) + prop("AccessDate", int8(0)) +
            prop("AttReadOnly", boolean(false)) + prop("AttHiddenFile", boolean(false)) +
            prop("AttArchive", boolean(false)) + prop("AttSystemFile", boolean(false)) +
            prop("AllowModif", boolean(true)) + prop("AllowSave", boolean(true)));
    EXPECT_EQ(streams.at("Document").toHex(' '), document.toHex(' '));

    // The first layer of a new label is selected and named Calque1. 9005 needs two bytes, while
    // the index 0 fits in one.
    const QByteArray layer = component(
        "TCalque", prop("CalqueIndex", int8(0)) + prop("SelectedCalque", boolean(true)) +
                       prop("CalqueName", string("Calque1")) + prop("Version", int16(9005)));
    // The line's own end point comes before the properties shared by the shapes. Coordinates are
    // stored as extended floating point even when whole, and a colour with a name goes out as an
    // identifier, one without as a number.
    const QByteArray lineBytes = component(
        "TLineData",
        prop("XEnd", ext30()) + prop("YEnd", ext40()) + prop("Disabled", boolean(false)) +
            prop("XOrigin", ext10()) + prop("YOrigin", ext20()) + prop("Angle", int8(0)) +
            prop("Height", ext20()) + prop("Width", ext20()) + prop("BrushColor", int32(0xFFCCFF)) +
            prop("BrushStyle", ident("bsClear")) + prop("Pencolor", ident("clBlack")) +
            prop("PenWidth", int8(1)) + prop("PenStyle", ident("psSolid")));
    // A byte 1 opens the list and a byte 0 closes it. Between them layers and objects follow each
    // other flat: an object belongs to the last layer before it.
    EXPECT_EQ(streams.at("GraphicObjects").toHex(' '),
              (bytes({1}) + layer + lineBytes + bytes({0})).toHex(' '));
    QByteArray cleared;
    // A cleared format is 24 zeros except for its three texts, counted from 0: the background at
    // 5, the format name at 7 and the description at 8.
    for (int i = 0; i < 24; ++i)
        cleared += (i == 5 || i == 7 || i == 8) ? string("") : int8(0);
    EXPECT_EQ(streams.at("FormatData").toHex(' '), cleared.toHex(' '));
    EXPECT_EQ(streams.at("PrinterName"), string(""));
}

TEST_F(DocumentFile, DamagedDocumentFailsWithAMessageAndStaysUntouched) {
    const QString garbage = path("garbage.dct");
    // The length 37 takes in the 36 characters of the text and the NUL that ends the literal.
    writeFile(garbage, QByteArray("This is not a label document at all.", 37));
    const QByteArray before = fileBytes(garbage);
    TList_Mg label;
    label.Clear();
    std::unique_ptr<TDocDataProperties> props;
    QString printer;
    TFormatData format;
    EXPECT_FALSE(TDocumentNtt(garbage).Load(label.GetCalqueList(), props, printer, format));
    ASSERT_EQ(recorder.texts().size(), 1);
    // Only the beginning is compared: what follows the colon is the reason for the failure.
    EXPECT_TRUE(
        recorder.texts()[0].startsWith("The document \"" + garbage + "\" cannot be opened: "))
        << recorder.texts()[0].toStdString();
    EXPECT_EQ(fileBytes(garbage), before);

    // A compound file whose object list breaks off in the middle of an object.
    const QString cut = path("cut.dct");
    {
        TList_Mg source;
        source.CurrentCalque()->AddGlyphData(TRectData::CreateAt(1, 1));
        TDocDataProperties p;
        TDocumentNtt(cut).Save(source.GetCalqueList(), p, "P", TFormatData());
        auto root = storage::Storage::open(cut, storage::Access::ReadWrite);
        auto s = root->openStream("GraphicObjects", storage::Access::ReadWrite);
        // Twelve bytes take away the closing 0 of the list and the end of the rectangle, so the
        // reader runs out of data inside the object.
        s->setSize(s->size() - 12);
        // The stream is released before the root commits, an order kept wherever these tests edit
        // a file.
        s.reset();
        root->commit();
    }
    const QByteArray cutBefore = fileBytes(cut);
    const QDateTime stamp = QFileInfo(cut).lastModified();
    recorder.clear();
    EXPECT_FALSE(TDocumentNtt(cut).Load(label.GetCalqueList(), props, printer, format));
    EXPECT_EQ(recorder.texts(),
              QStringList{"The document \"" + cut +
                          "\" is damaged: its part \"GraphicObjects\" cannot be read."});
    EXPECT_EQ(fileBytes(cut), cutBefore);
    // An unchanged time stamp shows that the failed load did not even rewrite the same bytes.
    EXPECT_EQ(QFileInfo(cut).lastModified(), stamp);
    // The layer read before the damage stays with the caller.
    EXPECT_EQ(label.GetCalqueList().Count(), 1);
    label.Clear();
}

TEST_F(DocumentFile, StoredPictureThatIsNoImageFailsTheLoad) {
    const QString file = path("picture.dct");
    {
        TList_Mg source;
        auto picture = TBitmapData::CreateAt(1, 1);
        // Asks for the pixels themselves to go into the document, without which there would be no
        // BMP data to damage.
        picture->Bitmap.SetStoreImage(true);
        picture->Bitmap.Image() = QImage(4, 4, QImage::Format_RGB32);
        picture->Bitmap.Image().fill(Qt::red);
        source.CurrentCalque()->AddGlyphData(std::move(picture));
        TDocDataProperties p;
        TDocumentNtt(file).Save(source.GetCalqueList(), p, "P", TFormatData());
        // The stored BMP loses its signature.
        auto root = storage::Storage::open(file, storage::Access::ReadWrite);
        auto s = root->openStream("GraphicObjects", storage::Access::ReadWrite);
        QByteArray objects(qsizetype(s->size()), '\0');
        s->read(objects.data(), size_t(objects.size()));
        // The search respects case, so the "Bitm" in the class name TBitmapData does not match and
        // the signature of the picture is found.
        const qsizetype at = objects.indexOf("BM");
        ASSERT_GE(at, 0);
        s->seek(uint64_t(at));
        // Two bytes replace two bytes: the lengths around the picture still hold, and the load can
        // fail only when the picture is decoded.
        s->write("XX", 2);
        s.reset();
        root->commit();
    }
    const QByteArray before = fileBytes(file);
    TList_Mg label;
    label.Clear();
    std::unique_ptr<TDocDataProperties> props;
    QString printer;
    TFormatData format;
    EXPECT_FALSE(TDocumentNtt(file).Load(label.GetCalqueList(), props, printer, format));
    EXPECT_EQ(recorder.texts(),
              QStringList{"The document \"" + file +
                          "\" is damaged: its part \"GraphicObjects\" cannot be read."});
    EXPECT_EQ(fileBytes(file), before);
    label.Clear();
}

TEST_F(DocumentFile, MissingStreamsAndBadFormatValues) {
    const QString file = path("old.dct");
    TList_Mg source;
    TDocDataProperties p;
    TDocumentNtt(file).Save(source.GetCalqueList(), p, "Printer", sampleFormat());

    // An old document: no "FormatData", the format named in "FormatName".
    {
        auto root = storage::Storage::open(file, storage::Access::ReadWrite);
        root->destroyElement("FormatData");
        auto s = root->createStream("FormatName");
        const QByteArray name = string("Old format");
        s->write(name.constData(), size_t(name.size()));
        s.reset();
        root->commit();
    }
    const QByteArray before = fileBytes(file);
    TList_Mg label;
    label.Clear();
    std::unique_ptr<TDocDataProperties> props;
    QString printer;
    // Starts from a filled format, so that the comparison with an empty one proves that Load
    // cleared it. A missing "FormatData" is not an error.
    TFormatData format = sampleFormat();
    TDocumentNtt doc(file);
    ASSERT_TRUE(doc.Load(label.GetCalqueList(), props, printer, format));
    expectSameFormat(format, TFormatData());
    EXPECT_EQ(printer, "Printer");
    QString formatName;
    EXPECT_TRUE(doc.ReadFormatName(formatName));
    EXPECT_EQ(formatName, "Old format");
    EXPECT_EQ(fileBytes(file), before); // reading added no stream
    // Four again: "Document", "GraphicObjects", "PrinterName" and "FormatName". Had the load
    // created the missing "FormatData", there would be five.
    EXPECT_EQ(storage::Storage::open(file, storage::Access::ReadOnly)->elements().size(), 4u);
    label.Clear();

    // A format value of the wrong kind fails the load instead of taking another value.
    {
        auto root = storage::Storage::open(file, storage::Access::ReadWrite);
        auto s = root->createStream("FormatData");
        // A text stands where the third number, XRadius, belongs. The message counts values from
        // 1, hence "value 3".
        const QByteArray values = int16(500) + int16(1000) + string("twenty");
        s->write(values.constData(), size_t(values.size()));
        s.reset();
        root->commit();
    }
    recorder.clear();
    format = TFormatData();
    EXPECT_FALSE(TDocumentNtt(file).Load(label.GetCalqueList(), props, printer, format));
    EXPECT_EQ(recorder.texts(),
              QStringList{"The document \"" + file +
                          "\" is damaged: value 3 of its label format cannot be read."});
    // The first value, 500, was readable, yet it did not reach the caller: the format is handed
    // over only when it has been read as a whole.
    EXPECT_EQ(format.LabHeight, 0); // left as it was
    label.Clear();

    // No "PrinterName": the load fails at that stream.
    {
        auto root = storage::Storage::open(file, storage::Access::ReadWrite);
        // The broken format has to go too, since it would stop the load before the printer name.
        // Without it the load passes on to "PrinterName", which is required.
        root->destroyElement("FormatData");
        root->destroyElement("PrinterName");
        root->commit();
    }
    recorder.clear();
    EXPECT_FALSE(TDocumentNtt(file).Load(label.GetCalqueList(), props, printer, format));
    EXPECT_EQ(recorder.texts(),
              QStringList{"The document \"" + file +
                          "\" is damaged: its part \"PrinterName\" cannot be read."});
    label.Clear();
}

TEST_F(DocumentFile, ObjectsBeforeAnyLayerAndUnknownClasses) {
    const QString file = path("odd.dct");
    // One property is enough for an object: those absent from the stream keep the values given by
    // the constructor.
    const QByteArray rect = component("TRectData", prop("XOrigin", ext10()));
    const QByteArray layer = component("TCalque", prop("CalqueName", string("Calque1")));
    {
        auto root = storage::Storage::create(file);
        // The stream is a local of the lambda, so it is released at the end of each call and none
        // is open at the commit.
        auto put = [&](const char* name, const QByteArray& data) {
            auto s = root->createStream(name);
            s->write(data.constData(), size_t(data.size()));
        };
        put("Document", component("TDocDataProperties", QByteArray()));
        // Two equal rectangles, one before the layer and one after it. The first has no layer to
        // go to, but it must still be read to its end for the reader to find the layer.
        put("GraphicObjects", bytes({1}) + rect + layer + rect + bytes({0}));
        put("FormatData", sampleFormatBytes());
        put("PrinterName", string("P"));
        root->commit();
    }
    TList_Mg label;
    label.Clear();
    std::unique_ptr<TDocDataProperties> props;
    QString printer;
    TFormatData format;
    ASSERT_TRUE(TDocumentNtt(file).Load(label.GetCalqueList(), props, printer, format));
    ASSERT_EQ(label.GetCalqueList().Count(), 1);
    EXPECT_EQ(label.GetCalque(0)->Count(), 1); // the object before the layer is dropped
    label.Clear();

    // An object kind the program does not know stops the load after what came before it.
    {
        auto root = storage::Storage::open(file, storage::Access::ReadWrite);
        // The name already exists in the file; the new content takes the place of the old.
        auto s = root->createStream("GraphicObjects");
        const QByteArray data =
            bytes({1}) + layer + rect + component("TUnknownData", QByteArray()) + bytes({0});
        s->write(data.constData(), size_t(data.size()));
        s.reset();
        root->commit();
    }
    recorder.clear();
    EXPECT_FALSE(TDocumentNtt(file).Load(label.GetCalqueList(), props, printer, format));
    // The layer and the rectangle read before the unknown class stay in the list although Load
    // returns false, so a caller that wants nothing partial has to empty it.
    ASSERT_EQ(label.GetCalqueList().Count(), 1);
    EXPECT_EQ(label.GetCalque(0)->Count(), 1);
    ASSERT_FALSE(recorder.texts().isEmpty());
    EXPECT_TRUE(recorder.texts()[0].contains("Class TUnknownData not found"))
        << recorder.texts()[0].toStdString();
    label.Clear();
}

TEST_F(DocumentFile, FailedSaveLeavesThePreviousDocumentWhole) {
    const QString file = path("keep.dct");
    TList_Mg label;
    label.CurrentCalque()->AddGlyphData(TRectData::CreateAt(5, 5));
    TDocDataProperties props;
    TDocumentNtt(file).Save(label.GetCalqueList(), props, "P", sampleFormat());
    const QByteArray before = fileBytes(file);

    // Half-way: the object list cannot be written.
    label.CurrentCalque()->AddGlyphData(std::make_unique<TFailingData>());
    EXPECT_THROW(TDocumentNtt(file).Save(label.GetCalqueList(), props, "Q", TFormatData()),
                 std::exception);
    EXPECT_EQ(fileBytes(file), before);
    // A file begun for the new content must be gone as well after the failure.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{"keep.dct"});

    // Held by another opener.
    {
        // Even a reader holds the file against a save; the hold ends with this block.
        auto held = storage::Storage::open(file, storage::Access::ReadOnly);
        // Takes the object that cannot be written out of the layer, so that the open file is the
        // only thing left that can make the save fail. The narrower exception type checks just
        // that.
        label.CurrentCalque()->TakeLastGlyphData();
        EXPECT_THROW(TDocumentNtt(file).Save(label.GetCalqueList(), props, "Q", TFormatData()),
                     storage::EStorageError);
    }
    EXPECT_EQ(fileBytes(file), before);

    // Marked read-only.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser);
    // The folder is still writable, so new content could be put in place of the old file; the save
    // must respect the mark on the file itself.
    EXPECT_THROW(TDocumentNtt(file).Save(label.GetCalqueList(), props, "Q", TFormatData()),
                 storage::EStorageError);
    EXPECT_EQ(fileBytes(file), before);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);

    // A document that shrinks keeps no trace of its longer past.
    label.CurrentCalque()->DeleteSelection();
    // Receives the rectangle taken from the layer and keeps it until the end of the test.
    TZOwnedGlyphDataList removed;
    label.CurrentCalque()->RemoveGlyphData({0}, removed);
    TDocumentNtt(file).Save(label.GetCalqueList(), props, "Q", TFormatData());
    // The layer is now followed directly by the closing 0. Bytes of the earlier, longer list left
    // behind it would break the comparison.
    EXPECT_EQ(streamsOf(file).at("GraphicObjects"),
              bytes({1}) +
                  component("TCalque", prop("CalqueIndex", int8(0)) +
                                           prop("SelectedCalque", boolean(true)) +
                                           prop("CalqueName", string("Calque1")) +
                                           prop("Version", int16(9005))) +
                  bytes({0}));
}

TEST_F(DocumentFile, SaveKeepsTheModeOfTheFileAndTheLinkToIt) {
    // Stands before the change of the mask, so a test skipped for want of the tool leaves the
    // process as it was.
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    // A mask that would narrow a shared label and widen a private one.
    const mode_t mask = ::umask(022);
    struct Case {
        const char* name;
        mode_t mode;
    };
    for (const Case& c :
         {Case{"group.dct", 0664}, Case{"private.dct", 0600}, Case{"readers.dct", 0640}}) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.name);
        TList_Mg label;
        label.CurrentCalque()->AddGlyphData(TRectData::CreateAt(5, 5));
        TDocDataProperties props;
        TDocumentNtt(file).Save(label.GetCalqueList(), props, "P", TFormatData());
        // The first save only creates the file; the mode set here is what the second save has to
        // keep.
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.mode), 0);
        {
            // Nor has the new content a wider mode at any moment before it takes the name.
            vantu::testing::TSyncedModes watch(home.path());
            TDocumentNtt(file).Save(label.GetCalqueList(), props, "Q", TFormatData());
            // Without a recorded sync the loop below would check nothing and still succeed.
            ASSERT_FALSE(watch.syncs().empty());
            for (const auto& sync : watch.syncs())
                EXPECT_EQ(sync.mode & ~c.mode, 0u)
                    << sync.name.toStdString() << " was synced with mode " << std::oct << sync.mode;
        }
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        // The mask 07777 keeps the permission, set-id and sticky bits and cuts off the file type,
        // which st_mode holds as well.
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        label.Clear();
    }

    // Saved through a link in another folder: the link stays, its target takes the new content
    // and keeps its mode, and nothing is left beside either.
    ASSERT_TRUE(QDir(home.path()).mkdir("real"));
    ASSERT_TRUE(QDir(home.path()).mkdir("links"));
    const QString target = path("real/shared.dct");
    const QString link = path("links/shared.dct");
    TList_Mg label;
    label.CurrentCalque()->AddGlyphData(TRectData::CreateAt(5, 5));
    TDocDataProperties props;
    TDocumentNtt(target).Save(label.GetCalqueList(), props, "Before", TFormatData());
    // 0660 is again a mode that a new file cannot get under this mask, so it survives only if the
    // save copies it.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0660), 0);
    ASSERT_TRUE(QFile::link(target, link));
    TDocumentNtt(link).Save(label.GetCalqueList(), props, "After", TFormatData());
    ::umask(mask);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0660));
    // Hidden files are listed too, as a temporary file may well have a name that starts with a
    // dot.
    EXPECT_EQ(QDir(path("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"shared.dct"});
    EXPECT_EQ(QDir(path("links")).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{"shared.dct"});
    // Reads the target and not the link, so "After" can be found only if the save went through to
    // the real file.
    const auto run =
        vantu::testing::runOlefile("import sys, olefile\n"
                                   "ole = olefile.OleFileIO(sys.argv[1])\n"
                                   "print(ole.openstream('PrinterName').read().hex())\n",
                                   {target});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The printer name as another reader finds it in the target (stored as 8- or 16-bit text).
    const QByteArray stored = QByteArray::fromHex(run.out.trimmed());
    // The reader hands over the raw stream, type byte and length included, so the name is searched
    // for and not compared. The explicit length 10 is needed because the 16-bit form contains zero
    // bytes.
    EXPECT_TRUE(stored.contains("After") || stored.contains(QByteArray("A\0f\0t\0e\0r\0", 10)))
        << run.out.toStdString();
    label.Clear();
}

// ---- files exchanged with independent compound-file tools ----

TEST_F(DocumentFile, DocumentMadeByAnotherWriterLoads) {
    REQUIRE_PEER("gsf");
    // The four streams encoded by hand, packed by libgsf's writer.
    const QString src = path("src");
    QDir().mkpath(src);
    // The pen colour is spelled "PenColor" here, while our own writer puts "Pencolor" for a line.
    // The load takes both, as property names are matched without regard to case.
    const QByteArray rect = component(
        "TRectData", prop("XOrigin", ext10()) + prop("YOrigin", ext20()) +
                         prop("PenColor", ident("clRed")) + prop("PenMode", ident("pmCopy")) +
                         prop("Locked", boolean(true)) + prop("RadiusX", ext2_5()));
    // A partial object as well: four properties on the back layer, the rest left to the
    // constructor.
    const QByteArray stripe =
        component("TStripeData", prop("Width", ext100()) + prop("EncodeT2", boolean(true)) +
                                     prop("DataTrackT2", string("0123456789")) +
                                     prop("EncodingMode", ident("emISO")));
    writeFile(src + "/Document",
              component("TDocDataProperties", prop("DocName", string("C:\\Labels\\peer.dct")) +
                                                  prop("Build", string("09005")) +
                                                  prop("AllowSave", boolean(false))));
    // The first layer has no CalqueIndex and the second states 1, so both the absent and the given
    // index are read.
    writeFile(src + "/GraphicObjects",
              bytes({1}) + component("TCalque", prop("CalqueName", string("Recto"))) + rect +
                  component("TCalque",
                            prop("CalqueIndex", int8(1)) + prop("CalqueName", string("Verso"))) +
                  stripe + bytes({0}));
    writeFile(src + "/FormatData", sampleFormatBytes());
    writeFile(src + "/PrinterName", string("Peer printer"));
    // Run inside src, because the packer takes the names of the files as the names of the streams
    // and they must come without a folder.
    const auto made = vantu::testing::runProgram(
        vantu::testing::gsfProgram(),
        {"createole", path("peer.dct"), "Document", "GraphicObjects", "FormatData", "PrinterName"},
        src);
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();

    TStripeList_Mg card;
    card.Clear();
    std::unique_ptr<TDocDataProperties> props;
    QString printer;
    TFormatData format;
    ASSERT_TRUE(TDocumentNtt(path("peer.dct")).Load(card.GetCalqueList(), props, printer, format))
        << recorder.texts().join("\n").toStdString();
    EXPECT_EQ(props->DocName, "C:\\Labels\\peer.dct");
    EXPECT_FALSE(props->AllowSave);
    EXPECT_TRUE(props->AllowModif); // absent: the constructor's value
    EXPECT_EQ(printer, "Peer printer");
    expectSameFormat(format, sampleFormat());
    ASSERT_EQ(card.GetCalqueList().Count(), 2);
    // The index stated in the stream agrees with the position of the layer in the list.
    EXPECT_EQ(card.GetCalque(1)->CalqueIndex, 1);
    auto* r = dynamic_cast<TRectData*>(card.GetCalque(0)->GetGlyphData(0));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->XOrigin, 10);
    // The identifier clRed has become its number, with red in the lowest byte.
    EXPECT_EQ(r->PenColor, 0xFF);
    EXPECT_TRUE(r->Locked);
    EXPECT_EQ(r->RadiusX, 2.5);
    auto* s = dynamic_cast<TStripeData*>(card.GetCalque(1)->GetGlyphData(0));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->DataTrackT2, "0123456789");
    EXPECT_EQ(s->Width, 100);
    card.Clear();
}

TEST_F(DocumentFile, OurDocumentReadByAnotherReader) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");

    const QString file = path("ours.dct");
    TStripeList_Mg card;
    buildCard(card);
    TDocDataProperties props = properties(file);
    TDocumentNtt(file).Save(card.GetCalqueList(), props, "Zebra", sampleFormat());
    // Prints one line for each stream, its name and its content in hexadecimal. Sorting puts them
    // in the order of the map that builds the expected text.
    const auto run =
        vantu::testing::runOlefile("import sys, olefile\n"
                                   "ole = olefile.OleFileIO(sys.argv[1])\n"
                                   "for e in sorted(ole.listdir()):\n"
                                   "    print('/'.join(e), ole.openstream(e).read().hex())\n",
                                   {file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QString expected;
    // The expectation comes from our own storage layer, so both readers have to find the same
    // streams with the same bytes. It says nothing about the meaning of those bytes.
    for (const auto& [name, data] : streamsOf(file))
        expected += name + " " + QString::fromLatin1(data.toHex()) + "\n";
    EXPECT_EQ(QString::fromUtf8(run.out), expected);
}

TEST_F(DocumentFile, NewDocumentPropertiesFollowTheFileName) {
    TDocDataProperties p;
    EXPECT_TRUE(p.AllowSave);
    EXPECT_TRUE(p.AllowModif);
    EXPECT_TRUE(p.DocType.isEmpty());
    // Set beforehand to show that Init resets it.
    p.PropertiesEdited = true;
    p.Init("C:\\Labels\\Shelf.DCT", false);
    EXPECT_EQ(p.DocType, "Vantu Document");
    EXPECT_EQ(p.Title, "Vantu Document");
    EXPECT_EQ(p.Model, "<None>");
    // The folder is cut off at the last backslash and keeps it, on a system with forward slashes
    // too.
    EXPECT_EQ(p.Path, "C:\\Labels\\");
    EXPECT_EQ(p.Build, "09005");
    EXPECT_EQ(p.VersionNumber, "1.8");
    EXPECT_EQ(p.Size, 0);
    EXPECT_FALSE(p.PropertiesEdited);
    EXPECT_FALSE(p.Autor.isEmpty());
    // The same object is used again: a second Init replaces the type and the path of the first.
    p.Init(path("model.vnt"), true);
    EXPECT_EQ(p.DocType, "Vantu Model");
    EXPECT_EQ(p.Path, home.path() + "/");

    // The size is measured when asked for.
    const QString file = path("sized.dct");
    // The size must be there before Init is called, as this is where it is taken from the file.
    writeFile(file, QByteArray(1234, 'x'));
    p.Init(file, true);
    EXPECT_EQ(p.Size, 1234);
    // Read-only is the one file attribute with a meaning here.
    p.AttReadOnly = true;
    // Setting the flag alone leaves the file as it is; the change on disk comes with this call, in
    // both directions.
    p.ApplyFileAttributes();
    // The 1 selects the read-only attribute, the one AttReadOnly stands for.
    EXPECT_TRUE(TDocDataProperties::HasFileAttribute(file, 1));
    p.AttReadOnly = false;
    p.ApplyFileAttributes();
    EXPECT_FALSE(TDocDataProperties::HasFileAttribute(file, 1));
    // A missing file has no attributes: the answer is false and not an error.
    EXPECT_FALSE(TDocDataProperties::HasFileAttribute(path("missing.dct"), 1));
}

// A format name the code page cannot hold is kept whole: the stream holds it as a wide string.
TEST_F(DocumentFile, FormatTextsOfAnyScriptComeBackWhole) {
    const QString file = path("greek.dct");
    TList_Mg label;
    TDocDataProperties props;
    TFormatData format;
    // The accented letter alone would fit into one byte, as in sampleFormatBytes. The Greek
    // capital omega beside it does not, so the whole name has to go out wide.
    format.FormatName = QStringLiteral("\u03a9 caf\u00e9");
    TDocumentNtt(file).Save(label.GetCalqueList(), props, QString(), format);
    label.Clear();
    std::unique_ptr<TDocDataProperties> read;
    QString printer;
    TFormatData back;
    ASSERT_TRUE(TDocumentNtt(file).Load(label.GetCalqueList(), read, printer, back));
    EXPECT_EQ(back.FormatName, QStringLiteral("\u03a9 caf\u00e9"));
    label.Clear();
}

TEST_F(DocumentFile, TextsAndPicturesTravelWithTheShapes) {
    const QString file = path("mixed.dct");
    TList_Mg label;
    auto text = TTextData::CreateAt(4, 5);
    // The leading blank is part of the text and must not be trimmed on the way.
    text->Lines = QStringList{" Price"};
    text->RootVarField = 7;
    label.CurrentCalque()->AddGlyphData(std::move(text));
    // A picture object without an image: it has to keep its place between the text and the
    // rectangle.
    label.CurrentCalque()->AddGlyphData(TBitmapData::CreateAt(1, 2));
    label.CurrentCalque()->AddGlyphData(TRectData::CreateAt(3, 3));
    TDocDataProperties props;
    TDocumentNtt(file).Save(label.GetCalqueList(), props, "P", TFormatData());
    const auto streams = streamsOf(file);

    TList_Mg loaded;
    loaded.Clear();
    std::unique_ptr<TDocDataProperties> read;
    QString printer;
    TFormatData format;
    ASSERT_TRUE(TDocumentNtt(file).Load(loaded.GetCalqueList(), read, printer, format))
        << recorder.texts().join("\n").toStdString();
    ASSERT_EQ(loaded.GetCalque(0)->Count(), 3);
    auto* t = dynamic_cast<TTextData*>(loaded.GetCalque(0)->GetGlyphData(0));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Lines, QStringList{" Price"});
    // Checks only the kind; the values are covered by the comparison of the streams at the end.
    EXPECT_TRUE(dynamic_cast<TBitmapData*>(loaded.GetCalque(0)->GetGlyphData(1)));
    const QString again = path("mixed2.dct");
    TDocumentNtt(again).Save(loaded.GetCalqueList(), *read, printer, format);
    // Also holds the loaded objects to the properties not looked at one by one: whatever the first
    // save stored must be stored again in the same form.
    EXPECT_EQ(streamsOf(again), streams);
}
