/*
 * Holds a document's picture, a bitmap or a metafile, with its cropping, stretching and display
 * settings, and moves it between picture files, the document stream and copies. IsMetaFile decides
 * which of the two buffers counts, and LinkedFile whether that buffer is stored in the document or
 * read again from its file. setStoreRule turns both into the store flags that stream writing
 * obeys, so it has to follow a change of either. Stored bitmap and metafile bytes carry a
 * four-byte length in front, which ReadBitmapStreamData checks and MetaFileSize skips.
 */
#include "vantu/document/gBitmapData.h"

#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/error/EVantuError.h"
#include "platform/filer/Filer.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"
#include "vantu/document/gMemento.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

namespace vantu::document {

namespace {

// A path as stored in a document (possibly with "\" and a drive) as a file on this disk.
QString diskPath(const QString& stored) {
    return resolveCaseInsensitive(fromStoredPath(stored));
}

// Puts the byte count in front as a little-endian 32-bit number, on any processor: 300 bytes are
// preceded by 2C 01 00 00. MetaFile.Data keeps this form in memory too, so raw file bytes must
// pass through here before they are assigned to it.
QByteArray withLength(const QByteArray& bytes) {
    QByteArray out(4, '\0');
    qToLittleEndian<int32_t>(static_cast<int32_t>(bytes.size()), out.data());
    return out + bytes;
}

// A file that cannot be opened raises, so an empty result comes from an open that worked.
QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EVantuError("EFOpenError", ("Cannot open file \"" + path + "\"").toStdString());
    return f.readAll();
}

// Reads any picture the image readers know; raises on a file they cannot read.
QImage readImage(const QString& path) {
    QImageReader reader(path);
    // The content decides the format, so a PNG file named .bmp is still read.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        throw EVantuError(
            "EInvalidGraphic",
            ("Cannot read the picture \"" + path + "\": " + reader.errorString()).toStdString());
    return image;
}

// The same segments as a painter would leave them: the second point is not painted.
void segment(QPainter& p, const QColor& colour, int x1, int y1, int x2, int y2) {
    // QPainter paints both ends of a one-pixel line, so the end is pulled back one step along each
    // axis: (4,4) to (8,8) paints up to (7,7), and (4,7) to (8,3) up to (7,4).
    p.setPen(QPen(colour, 1));
    const int dx = (x2 > x1) - (x2 < x1);
    const int dy = (y2 > y1) - (y2 < y1);
    // After pulling back the end, a segment one step long has both ends on the same pixel and is
    // painted as a point.
    if (x1 == x2 - dx && y1 == y2 - dy) {
        p.drawPoint(x1, y1);
        return;
    }
    p.drawLine(x1, y1, x2 - dx, y2 - dy);
}

constexpr double kDocumentPixelsPerInch = 96.0;

} // namespace

// ---- The stored bitmap ----

const filer::TClassInfo& TBitmapPicture::StaticClassInfo() {
    // The class info has no published properties: the image goes through the binary "Data"
    // property of DefineProperties.
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TBitmapPicture, filer::TPersistent>("TBuffer", {});
    return info;
}

void TBitmapPicture::DefineProperties(filer::TFiler& Filer) {
    Filer.DefineBinaryProperty(
        "Data",
        [this](const QByteArray& bytes) {
            QImage image;
            // Decoding goes into a local image, so data that is refused raises before the buffer
            // is touched.
            if (!ReadBitmapStreamData(bytes, image))
                throw EVantuError("EInvalidGraphic", "Bitmap image is not valid");
            Buffer.Image() = image;
        },
        [this] { return BitmapStreamData(Buffer.Image()); },
        Buffer.StoreImage && !Buffer.Image().isNull());
}

// Gives the length-prefixed BMP form that ReadBitmapStreamData takes back. The image is flattened
// on a copy, so the caller's picture keeps its transparency. For a null image nothing is encoded
// and the result is the length 0 alone; DefineProperties does not write such a picture.
QByteArray BitmapStreamData(const QImage& Image) {
    QImage image = Image;
    // A BMP has no transparency: what is transparent lies on white paper.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, image);
        // The painter has to finish before the image it paints on is handed over.
        p.end();
        image = flat;
    }
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return withLength(bmp);
}

// Leaves Image untouched whenever it returns false: for data shorter than the length field, for a
// length that is negative or runs past the end, and for bytes that are no BMP. Bytes after the
// stated length are ignored.
bool ReadBitmapStreamData(const QByteArray& Data, QImage& Image) {
    if (Data.size() < 4)
        return false;
    const int32_t length = qFromLittleEndian<int32_t>(Data.constData());
    if (length < 0 || length > Data.size() - 4)
        return false;
    QImage image;
    if (!image.loadFromData(Data.mid(4, length), "BMP"))
        return false;
    Image = image;
    return true;
}

// Judges by the last suffix alone, in any case, without opening the file: "LOGO.WMF" is a metafile
// name and "logo.wmf.png" is not.
bool IsMetaFileName(const QString& FileName) {
    const QString ext = QFileInfo(FileName).suffix().toLower();
    return ext == QLatin1String("emf") || ext == QLatin1String("wmf");
}

namespace {

// The kinds of picture files by the names users know them by, with the image readers' format
// names that read them (none: the metafiles, read by the loader itself).
struct TPictureKind {
    // Name is translated for display, whereas Patterns goes into the filter as it stands. Unused
    // places in Formats are null, and a null first place marks a kind that needs no image reader.
    const char* Name;
    const char* Formats[2];
    const char* Patterns;
};

const TPictureKind PictureKinds[] = {
    {"Windows Bitmap", {"bmp"}, "*.BMP"},
    {"JPEG Images", {"jpeg", "jpg"}, "*.JPG;*.JPEG;*.JPE;*.JIF;*.JFIF"},
    {"Portable Network Graphics Images", {"png"}, "*.PNG"},
    {"Targa", {"tga"}, "*.TGA"},
    {"Tiff 5.0 Images", {"tiff", "tif"}, "*.TIF;*.TIFF"},
    {"Windows Metafiles", {}, "*.WMF;*.EMF"},
};

} // namespace

// Builds one string of names and patterns separated by "|", starting with an entry that joins all
// the patterns by ";". The patterns and the names are collected side by side, so a kind that no
// reader supports is missing from both.
QString PictureFileFilter() {
    const QList<QByteArray> Readable = QImageReader::supportedImageFormats();
    QStringList All, Kinds;
    QList<QByteArray> Listed;
    for (const TPictureKind& Kind : PictureKinds) {
        // A kind without reader formats counts as readable from the start; for the others one
        // supported format name is enough, such as "jpg" without "jpeg".
        bool Read = Kind.Formats[0] == nullptr;
        for (const char* Format : Kind.Formats) {
            if (!Format)
                continue;
            Read = Read || Readable.contains(QByteArray(Format));
            // Noted even when no reader supports it, so that the second loop does not list a
            // format again that belongs to a kind above.
            Listed << QByteArray(Format);
        }
        if (!Read)
            continue;
        All << QString::fromLatin1(Kind.Patterns);
        Kinds << TranslateText(QString::fromLatin1(Kind.Name)) + u'|' +
                     QString::fromLatin1(Kind.Patterns);
    }
    // The other formats the readers know, by their own names.
    for (const QByteArray& Format : Readable) {
        if (Listed.contains(Format))
            continue;
        // A reader format "gif" becomes the entry "GIF|*.GIF".
        const QString Name = QString::fromLatin1(Format).toUpper();
        All << QStringLiteral("*.") + Name;
        Kinds << Name + QStringLiteral("|*.") + Name;
    }
    return TranslateText(QStringLiteral("All Images Files")) + u'|' + All.join(u';') + u'|' +
           Kinds.join(u'|');
}

bool PictureFileExists(const QString& FileName) {
    return QFileInfo(diskPath(FileName)).isFile();
}

// Takes FileName as a path on this disk, without the conversion of stored paths that
// PictureFileExists makes. A metafile only has to exist, since its content is not examined here;
// other files are probed by content without being decoded in full.
bool IsReadablePictureFile(const QString& FileName) {
    if (IsMetaFileName(FileName))
        return QFileInfo(FileName).isFile();
    QImageReader Reader(FileName);
    Reader.setDecideFormatFromContent(true);
    return Reader.canRead();
}

// Gives the size in document pixels, 96 to the inch, from the header alone, and {0, 0} when the
// data is too short or has neither header. Data must carry the four-byte length, which is why each
// bound adds 4 to the header bytes needed.
TDoublePoint MetaFileSize(const QByteArray& Data) {
    if (Data.size() < 4 + 16)
        return {0, 0};
    const char* m = Data.constData() + 4;
    // Enhanced metafile: the frame is in hundredths of a millimetre.
    if (Data.size() >= 4 + 44 && qFromLittleEndian<uint32_t>(m) == 1 &&
        qFromLittleEndian<uint32_t>(m + 40) == 0x464D4520) {
        const int32_t left = qFromLittleEndian<int32_t>(m + 24);
        const int32_t top = qFromLittleEndian<int32_t>(m + 28);
        const int32_t right = qFromLittleEndian<int32_t>(m + 32);
        const int32_t bottom = qFromLittleEndian<int32_t>(m + 36);
        // An inch is 2540 hundredths of a millimetre, so a frame 5080 units wide gives 5080 * 96 /
        // 2540 = 192 pixels.
        const double perUnit = kDocumentPixelsPerInch / 2540.0;
        return {(right - left) * perUnit, (bottom - top) * perUnit};
    }
    // Placeable Windows metafile: the box in units of which Inch make an inch.
    if (qFromLittleEndian<uint32_t>(m) == 0x9AC6CDD7) {
        const int16_t left = qFromLittleEndian<int16_t>(m + 6);
        const int16_t top = qFromLittleEndian<int16_t>(m + 8);
        const int16_t right = qFromLittleEndian<int16_t>(m + 10);
        const int16_t bottom = qFromLittleEndian<int16_t>(m + 12);
        const uint16_t inch = qFromLittleEndian<uint16_t>(m + 14);
        // The divisor comes from the file, so zero has to be ruled out first. With 1440 units to
        // the inch, a box 720 wide gives 720 * 96 / 1440 = 48 pixels.
        if (inch == 0)
            return {0, 0};
        return {(right - left) * kDocumentPixelsPerInch / inch,
                (bottom - top) * kDocumentPixelsPerInch / inch};
    }
    return {0, 0};
}

// ---- Picture data ----

const filer::TClassInfo& TBitmapData::StaticClassInfo() {
    using namespace filer::published;
    using B = TBitmapData;
    // A setting that documents must keep needs an entry in this table as well as its field, and a
    // line in both CreateCopy and AssignProperties. LinkedFile is set through its setter so that
    // the store flags follow it.
    static const filer::TClassInfo info = filer::TClassInfo::Of<TBitmapData, TGlyphData_Ge>(
        "TBitmapData", withBaseProperties(
                           {
                               Boolean("IsMetaFile", &B::IsMetaFile,
                                       [](B& b, bool v) {
                                           // Kind repeats what IsMetaFile says, so reading one has
                                           // to set the other.
                                           b.IsMetaFile = v;
                                           b.Kind = v ? gkMetafile : gkBitmap;
                                       }),
                               Boolean("LinkedFile", &B::LinkedFile, &B::SetLinkedFile),
                               Object("Bitmap", &B::Bitmap),
                               Object("MetaFile", &B::MetaFile),
                               Boolean("UseDefault", &B::UseDefault),
                           },
                           TBaseLayout::Picture,
                           {
                               Float("InitialWidth", &B::InitialWidth),
                               Float("InitialHeight", &B::InitialHeight),
                               String("DynamicsFieldName", &B::DynamicsFieldName),
                               Boolean("ReverseVideo", &B::ReverseVideo),
                               Boolean("Mirror", &B::Mirror),
                               Boolean("MirrorH", &B::MirrorHV),
                               Boolean("MirrorV", &B::MirrorHV),
                               Boolean("Proportional", &B::Proportional),
                               Boolean("Acquire", &B::Acquire),
                               Boolean("Opaque", &B::Opaque),
                               Float("Ratio", &B::Ratio),
                               Integer("ContrastPercent", &B::ContrastPercent),
                               Integer("BrightnessValue", &B::BrightnessValue),
                               Float("OriginTruncX", &B::OriginTruncX),
                               Float("OriginTruncY", &B::OriginTruncY),
                               Float("OffsetTruncX", &B::OffsetTruncX),
                               Float("OffsetTruncY", &B::OffsetTruncY),
                               Float("StretchCoeffX", &B::StretchCoeffX),
                               Float("StretchCoeffY", &B::StretchCoeffY),
                               Integer("TruncRectLeft", &B::TruncRectLeft),
                               Integer("TruncRectRight", &B::TruncRectRight),
                               Integer("TruncRectTop", &B::TruncRectTop),
                               Integer("TruncRectBottom", &B::TruncRectBottom),
                               Boolean("RealSize", &B::RealSize),
                               Integer("NbPixel", &B::NbPixel),
                               Integer("DitherMethod", &B::DitherMethod),
                           }));
    return info;
}

// Sets the state a stream reads into. CreateAt then changes Proportional and NbPixel for a picture
// made in the program, so the two ways of creating one start from different values.
TBitmapData::TBitmapData(filer::TComponent* Owner) : TGlyphData_Ge(Owner) {
    Kind = gkBitmap;
    StretchCoeffX = 1.0;
    StretchCoeffY = 1.0;
    PictureChanged = true;
    UseDefault = true;
    ChangeKind = 1;
    // The stream sets the rest.
    Proportional = false;
    NbPixel = 0;
}

std::unique_ptr<TBitmapData> TBitmapData::CreateAt(double X, double Y) {
    auto d = std::make_unique<TBitmapData>();
    d->InitAt(X, Y);
    d->Proportional = true;
    d->NbPixel = -1;
    return d;
}

// Builds the copy field by field instead of through AssignProperties, so the inherited properties
// are listed here too and a new one has to be added by hand.
std::unique_ptr<TBitmapData> TBitmapData::CreateCopy(const TBitmapData& Source) {
    // Every property as it is: the copy is what undo puts back and what a paste shows.
    auto d = CreateAt(Source.XOrigin, Source.YOrigin);
    d->SetDisabled(Source.Disabled);
    d->PenColor = Source.PenColor;
    d->PenMode = Source.PenMode;
    d->PenStyle = Source.PenStyle;
    d->PenWidth = Source.PenWidth;
    d->SetBrushColor(Source.BrushColor);
    d->BrushStyle = Source.BrushStyle;
    d->SetAngle(Source.Angle);
    d->Height = Source.Height;
    d->SetWidth(Source.Width);
    d->InitialWidth = Source.InitialWidth;
    d->InitialHeight = Source.InitialHeight;
    d->VisualXOrigin = Source.VisualXOrigin;
    d->VisualYOrigin = Source.VisualYOrigin;
    d->IsMetaFile = Source.IsMetaFile;
    // Derived from IsMetaFile rather than copied from the Kind field, so the copy's two values
    // agree.
    d->Kind = Source.GetKind();
    d->DynamicsFieldName = Source.DynamicsFieldName;
    d->ReverseVideo = Source.ReverseVideo;
    d->Acquire = Source.Acquire;
    d->Mirror = Source.Mirror;
    d->MirrorHV = Source.MirrorHV;
    d->RealSize = Source.RealSize;
    d->PathFileName = Source.PathFileName;
    d->Proportional = Source.Proportional;
    d->Opaque = Source.Opaque;
    d->Ratio = Source.Ratio;
    d->SetLinkedFile(Source.LinkedFile);
    d->OriginTruncX = Source.OriginTruncX;
    d->OriginTruncY = Source.OriginTruncY;
    d->OffsetTruncX = Source.OffsetTruncX;
    d->OffsetTruncY = Source.OffsetTruncY;
    d->StretchCoeffX = Source.StretchCoeffX;
    d->StretchCoeffY = Source.StretchCoeffY;
    d->SetTruncRect(Source.TruncRect());
    d->ContrastPercent = Source.ContrastPercent;
    d->BrightnessValue = Source.BrightnessValue;
    d->NbPixel = Source.NbPixel;
    d->DitherMethod = Source.DitherMethod;
    d->UseDefault = Source.UseDefault;
    d->PictureChanged = true;
    d->ChangeKind = 1;
    // Has to come after IsMetaFile and LinkedFile are set, because it works out the store flags
    // from the copy's own values.
    d->copyPictureFrom(Source);
    d->FileMissing = Source.FileMissing;
    return d;
}

std::unique_ptr<TGlyphData_Ge> TBitmapData::Clone() const {
    return CreateCopy(*this);
}

void TBitmapData::AssignProperties(const TGlyphData_Ge& Source) {
    TGlyphData_Ge::AssignProperties(Source);
    // A source of another glyph class passes on only the properties handled by the base class.
    const auto* s = dynamic_cast<const TBitmapData*>(&Source);
    if (s == nullptr)
        return;
    DynamicsFieldName = s->DynamicsFieldName;
    ReverseVideo = s->ReverseVideo;
    Acquire = s->Acquire;
    Mirror = s->Mirror;
    MirrorHV = s->MirrorHV;
    RealSize = s->RealSize;
    PathFileName = s->PathFileName;
    Proportional = s->Proportional;
    Opaque = s->Opaque;
    Ratio = s->Ratio;
    ContrastPercent = s->ContrastPercent;
    BrightnessValue = s->BrightnessValue;
    // An attribute undo gives these back too: the picture's own default and its colour depth.
    UseDefault = s->UseDefault;
    NbPixel = s->NbPixel;
    DitherMethod = s->DitherMethod;
    IsMetaFile = s->IsMetaFile;
    Kind = s->GetKind();
    SetLinkedFile(s->LinkedFile);
    InitialWidth = s->InitialWidth;
    InitialHeight = s->InitialHeight;
    VisualXOrigin = s->VisualXOrigin;
    VisualYOrigin = s->VisualYOrigin;
    OriginTruncX = s->OriginTruncX;
    OriginTruncY = s->OriginTruncY;
    OffsetTruncX = s->OffsetTruncX;
    OffsetTruncY = s->OffsetTruncY;
    StretchCoeffX = s->StretchCoeffX;
    StretchCoeffY = s->StretchCoeffY;
    SetTruncRect(s->TruncRect());
    PictureChanged = true;
    // Runs once IsMetaFile and LinkedFile are taken over, since the store flags set at its end
    // depend on both.
    copyPictureFrom(*s);
    FileMissing = s->FileMissing;
}

// Copies the buffer that the source's IsMetaFile selects and empties the other, so no picture from
// before the copy stays behind. The caller must already have taken over IsMetaFile and LinkedFile.
void TBitmapData::copyPictureFrom(const TBitmapData& Source) {
    if (Source.IsMetaFile) {
        MetaFile.Data = Source.MetaFile.Data;
        Bitmap.Image() = QImage();
    } else {
        Bitmap.Image() = Source.Bitmap.Image();
        MetaFile.Data.clear();
    }
    setStoreRule();
}

// For a picture stored in the document, the buffer that arrived decides over the flag: a document
// marked as metafile that holds only a bitmap becomes a bitmap. With both buffers filled or both
// empty the flag stands. A linked picture leaves early, as its buffer was filled according to the
// flag by readPathFileName.
void TBitmapData::Loaded() {
    TGlyphData_Ge::Loaded();
    if (LinkedFile)
        return;
    if (IsMetaFile && MetaFile.IsEmpty() && !Bitmap.IsEmpty())
        IsMetaFile = false;
    else if (!IsMetaFile && Bitmap.IsEmpty() && !MetaFile.IsEmpty())
        IsMetaFile = true;
    Kind = GetKind();
    setStoreRule();
}

// Resizing a picture is remembered by a memento of its own type; the other kinds are left to the
// base class.
std::unique_ptr<TMemento> TBitmapData::NewMemento(uint8_t MementoKind) const {
    if (MementoKind == mkResize)
        return std::make_unique<TTruncateMemento>();
    return TGlyphData_Ge::NewMemento(MementoKind);
}

uint8_t TBitmapData::GetKind() const {
    return IsMetaFile ? gkMetafile : gkBitmap;
}

// Switches both buffers off and then at most one on, so a save never writes two pictures. A linked
// picture stores neither, because its file supplies the image on the next read.
void TBitmapData::setStoreRule() {
    Bitmap.SetStoreImage(false);
    MetaFile.SetStoreImage(false);
    if (!LinkedFile) {
        if (IsMetaFile)
            MetaFile.SetStoreImage(true);
        else
            Bitmap.SetStoreImage(true);
    }
}

void TBitmapData::SetLinkedFile(bool Value) {
    LinkedFile = Value;
    setStoreRule();
}

// Takes over the name and the kind its suffix implies without reading the file, so the buffers and
// store flags stay as they are. SetPathFileName is the one that also loads.
void TBitmapData::AssignPathFileName(const QString& FileName) {
    PathFileName = FileName;
    IsMetaFile = IsMetaFileName(FileName);
    Kind = GetKind();
}

bool TBitmapData::SetPathFileName(const QString& FileName) {
    return reloadFrom(FileName);
}

// Replaces only the picture, its kind and PictureChanged; name, size and store flags are left to
// the caller. ShowErrors concerns a file that cannot be decoded: a missing one returns false
// without a message, and a metafile that cannot be opened raises.
bool TBitmapData::LoadPictureFile(const QString& FileName, bool ShowErrors) {
    const QString path = diskPath(FileName);
    if (!QFileInfo(path).isFile())
        return false;
    // The file is read whole before anything of the object changes: a file that cannot be
    // opened or decoded leaves the picture, its kind and its settings as they were.
    if (IsMetaFileName(FileName)) {
        const QByteArray bytes = readAll(path);
        IsMetaFile = true;
        Kind = gkMetafile;
        // Kept undecoded with the length in front, the form MetaFileSize expects.
        MetaFile.Data = withLength(bytes);
        PictureChanged = true;
        return true;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (ShowErrors)
            messages().messageBox(
                TranslateText(QStringLiteral("The specified file \"")) + FileName +
                    TranslateText(QStringLiteral("\" cannot be identified as a supported type.")),
                programState().ProductTitle, mtError, mbOK);
        return false;
    }
    IsMetaFile = false;
    Kind = gkBitmap;
    Bitmap.Image() = image;
    PictureChanged = true;
    return true;
}

// A bitmap counts one document pixel for each of its own, whatever resolution it states, while a
// metafile is converted from its physical size. With no picture loaded, both give zero.
TDoublePoint TBitmapData::PictureSize() const {
    if (IsMetaFile)
        return MetaFileSize(MetaFile.Data);
    return {double(Bitmap.Image().width()), double(Bitmap.Image().height())};
}

void TBitmapData::ReloadPicture() {
    reloadFrom(PathFileName);
}

// The name and the kind change with the picture, never without it: a missing file, or one
// that does not load, leaves the object as it was, so that what is stored still matches the
// kind a save writes.
bool TBitmapData::reloadFrom(const QString& FileName) {
    if (!PictureFileExists(FileName) || !LoadPictureFile(FileName, true))
        return false;
    // The name is kept as given, not as the disk path found for it. ReloadPicture passes
    // PathFileName itself, so this can assign the string to itself, which QString allows.
    PathFileName = FileName;
    // Needed because the load may have changed the kind, and with it the buffer to store.
    setStoreRule();
    const TDoublePoint size = PictureSize();
    Width = size.X;
    Height = size.Y;
    InitialWidth = Width;
    InitialHeight = Height;
    // Width over height: 400 by 200 gives 2.0. A height of zero gives 1.0 instead of a division by
    // zero.
    Ratio = Height == 0 ? 1.0 : Width / Height;
    ContrastPercent = 0;
    BrightnessValue = 0;
    OffsetTruncX = OffsetTruncY = OriginTruncX = OriginTruncY = 0;
    StretchCoeffX = StretchCoeffY = 1.0;
    Disabled = false;
    Angle = 0;
    ReverseVideo = Acquire = Mirror = RealSize = false;
    Proportional = true;
    // The crop starts as the whole picture, in whole pixels, while Width and Height keep their
    // fractions.
    SetTruncRect(QRect(0, 0, RoundToInt(Width), RoundToInt(Height)));
    NbPixel = -1;
    DitherMethod = 0;
    PictureChanged = true;
    // Comes last, when name, size and settings all belong to the new picture.
    Notify();
    return true;
}

// Unlike reloadFrom, this also ends the link to the file and clears the field name, and it sends
// no notification. LinkedFile becomes false, so a later save stores the picture in the document.
void TBitmapData::ResetFromFile() {
    Disabled = false;
    DynamicsFieldName.clear();
    ReverseVideo = Acquire = FileMissing = false;
    LoadPictureFile(PathFileName, true);
    // Follows the load because the store flags it sets depend on the kind that the load has
    // determined.
    SetLinkedFile(false);
    Angle = 0;
    const TDoublePoint size = PictureSize();
    SetTruncRect(QRect(0, 0, RoundToInt(size.X), RoundToInt(size.Y)));
    Width = size.X;
    Height = size.Y;
    Opaque = true;
    Mirror = false;
    InitialWidth = Width;
    InitialHeight = Height;
    Proportional = true;
    Ratio = Height == 0 ? 1.0 : Width / Height;
}

// A frame with a small broken-picture mark, for a linked picture whose file is gone: a
// metafile for a metafile picture, else a bitmap, of the object's size.
void TBitmapData::DrawPlaceholder(double AWidth, double AHeight) {
    // At least one pixel each way, since an image without width or height cannot be painted on: a
    // width of 0.3 is drawn as 1.
    const int w = std::max(RoundToInt(AWidth), 1);
    const int h = std::max(RoundToInt(AHeight), 1);
    // The first four lines are the frame and follow the object's size; the other eight form the
    // mark, at fixed pixels near the top left corner. The last two cross inside it. Both branches
    // below draw from this one list, so the two kinds of placeholder show the same lines.
    const std::vector<TMetafileLine> lines = {
        {0xA0A0A0, 0, 0, 0, h},         {0xA0A0A0, 0, 0, w, 0},    {0xFFFFFF, w - 1, 0, w - 1, h},
        {0xFFFFFF, 0, h - 1, w, h - 1}, {0x808080, 2, 2, 2, 13},   {0x808080, 2, 2, 11, 2},
        {0x000000, 10, 2, 10, 13},      {0x000000, 2, 12, 11, 12}, {0xC0C0C0, 9, 3, 9, 12},
        {0xC0C0C0, 3, 11, 10, 11},      {0x0000FF, 4, 4, 8, 8},    {0x0000FF, 4, 7, 8, 3},
    };
    if (IsMetaFile) {
        MetaFile.Data = withLength(RecordLineMetafile(w, h, lines));
        PictureChanged = true;
        return;
    }
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (const TMetafileLine& l : lines)
        segment(p, ColorOf(static_cast<int32_t>(l.Color)), l.X1, l.Y1, l.X2, l.Y2);
    p.end();
    Bitmap.Image() = image;
    PictureChanged = true;
}

void TBitmapData::SetStretchCoeffs(const TDoublePoint& P) {
    StretchCoeffX = P.X;
    StretchCoeffY = P.Y;
}

// Right and bottom are stored as the edge just past the rectangle, whereas QRect::right() is the
// last column inside. QRect(0, 0, 100, 50) has right() = 99 but stores 100, so TruncRect() gets
// the width back as 100 - 0.
void TBitmapData::SetTruncRect(const QRect& R) {
    TruncRectLeft = R.left();
    TruncRectTop = R.top();
    TruncRectRight = R.left() + R.width();
    TruncRectBottom = R.top() + R.height();
}

QRect TBitmapData::TruncRect() const {
    return QRect(TruncRectLeft, TruncRectTop, TruncRectRight - TruncRectLeft,
                 TruncRectBottom - TruncRectTop);
}

// The path has its own reader and writer because reading it also loads a linked picture, and
// writing it may first move the picture to another file. The final true has it written for
// unlinked pictures too.
void TBitmapData::DefineProperties(filer::TFiler& Filer) {
    Filer.DefineProperty(
        "PathFileName", [this](filer::TReader& r) { readPathFileName(r); },
        [this](filer::TWriter& w) { writePathFileName(w); }, true);
}

// Reads the path as a list of strings, of which the last one counts. The loading below uses
// LinkedFile, IsMetaFile, Width and Height, so these must have their final values before this
// property is read.
void TBitmapData::readPathFileName(filer::TReader& Reader) {
    Reader.ReadListBegin();
    while (!Reader.EndOfList())
        PathFileName = Reader.ReadString();
    Reader.ReadListEnd();
    if (!LinkedFile)
        return;
    const QString path = diskPath(PathFileName);
    // A file that exists but cannot be opened or decoded raises; only a missing one gets the
    // placeholder.
    if (QFileInfo(path).isFile()) {
        if (IsMetaFile)
            MetaFile.Data = withLength(readAll(path));
        else
            Bitmap.Image() = readImage(path);
        FileMissing = false;
    } else {
        // Drawn at the object's stored size, which is left unchanged.
        DrawPlaceholder(Width, Height);
        FileMissing = true;
    }
}

// A picture that came from a "$" work file (a pasted or scanned picture) is given a lasting
// file of its own in the images folder, under a name free for its kind of picture.
void TBitmapData::writePathFileName(filer::TWriter& Writer) {
    // The test looks at the file name alone, so a "$" in a folder name does not count.
    if (QFileInfo(fromStoredPath(PathFileName)).fileName().startsWith(QLatin1Char('$'))) {
        const QString source = diskPath(PathFileName);
        const QString free = IsMetaFile
                                 ? GetNewImageFileNameIn(GetImagesDirectoryOnDisk(),
                                                         QFileInfo(source).suffix().toLower())
                                 : GetNewImageFileName();
        // The target stays in the folder of the generated name but drops the first character of
        // the file name.
        const QString target =
            QFileInfo(free).path() + QLatin1Char('/') + QFileInfo(free).fileName().mid(1);
        if (IsMetaFile) {
            const QByteArray bytes = readAll(source);
            QFile out(target);
            // Comparing the count written also catches a write that stopped short, for instance on
            // a full disk.
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
                throw EVantuError("EFCreateError",
                                  ("Cannot create file \"" + target + "\"").toStdString());
        } else {
            // A bitmap is decoded and saved again as a BMP, whatever format the work file had; a
            // metafile's bytes are copied unchanged.
            const QImage image = readImage(source);
            if (!image.save(target, "BMP"))
                throw EVantuError("EFCreateError",
                                  ("Cannot create file \"" + target + "\"").toStdString());
        }
        // Changed only once the new file is written: a failed copy raises and leaves the old name.
        // Saving thus alters the object itself, and the stream below gets the new path.
        PathFileName = target;
    }
    Writer.WriteListBegin();
    Writer.WriteString(PathFileName);
    Writer.WriteListEnd();
}

} // namespace vantu::document
