/*
 * Reads and writes the label document as a compound file with one stream per part. TDocumentNtt
 * opens the storage and lends it to a small entity for each stream, which moves values through its
 * slots (ReadComponent, ComponentValue, StringValue, IntegerValue), one ReadValue or WriteValue at
 * a time. Load takes the parts in a fixed order and reports a failed one through m_lastError and a
 * false result. Save builds a complete new file beside the old one, renames it into place and
 * reports failure by throwing. The document classes must be registered before components are read.
 */
#include "vantu/document/gDocumentNtt.h"

#include "common/zUtils.h"
#include "platform/path/Path.h"
#include "platform/storage/EStorageError.h"
#include "platform/ui/MessageService.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gCercleData.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gStripeData.h"
#include "vantu/document/gTextData.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <filesystem>
#include <system_error>
#include <type_traits>
#include <variant>

namespace vantu::document {

namespace {

// These names are part of the file format. With another spelling the parts of existing documents
// would no longer be found, and for "FormatData" that would pass as an old document with a cleared
// format.
const QString sDocument = QStringLiteral("Document");
const QString sGraphicObjects = QStringLiteral("GraphicObjects");
const QString sFormatData = QStringLiteral("FormatData");
const QString sPrinterName = QStringLiteral("PrinterName");
const QString sFormatName = QStringLiteral("FormatName");

// The label format record in the order "FormatData" holds its values: texts as strings, every
// other field as an integer (flags 1 or 0, read back as set when above 0).
using TFormatField = std::variant<int32_t TFormatData::*, uint8_t TFormatData::*,
                                  bool TFormatData::*, QString TFormatData::*>;
// The stream holds no field names, so position alone tells the values apart: reader and writer
// both walk this table, and moving or inserting an entry breaks existing files. The position
// counted from 1 is also the number shown for a damaged format, such as 8 for FormatName.
const std::array<TFormatField, 24> formatFields{
    &TFormatData::LabHeight,  &TFormatData::LabWidth,    &TFormatData::XRadius,
    &TFormatData::YRadius,    &TFormatData::Circular,    &TFormatData::Background,
    &TFormatData::FormatType, &TFormatData::FormatName,  &TFormatData::Description,
    &TFormatData::SupWidth,   &TFormatData::SupHeight,   &TFormatData::XOffset,
    &TFormatData::YOffset,    &TFormatData::LeftMargin,  &TFormatData::TopMargin,
    &TFormatData::VGap,       &TFormatData::HGap,        &TFormatData::LabAccross,
    &TFormatData::LabDown,    &TFormatData::LastEnd,     &TFormatData::StartLast,
    &TFormatData::QStart,     &TFormatData::StartCorner, &TFormatData::SensImp,
};

// The streams a save writes itself.
bool isWrittenStream(const QString& Name) {
    // Names are compared without regard to case, as compound files do, so an old "DOCUMENT" is not
    // copied over the "Document" just written. "FormatName" is not in the list and is therefore
    // carried over from the previous file.
    for (const QString& written : {sDocument, sGraphicObjects, sFormatData, sPrinterName})
        if (Name.compare(written, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The component read when it is a C (Read is then empty); null, and Read kept, otherwise.
template <class C> std::unique_ptr<C> takeAs(std::unique_ptr<filer::TComponent>& Read) {
    // The cast also yields null for an empty Read. Ownership is given up only after it succeeded,
    // so a caller can try one class after another on the same component.
    auto* c = dynamic_cast<C*>(Read.get());
    if (!c)
        return nullptr;
    Read.release();
    return std::unique_ptr<C>(c);
}

// Write on an entity over the new file's storage. The file is written once, by the save
// itself: an entity leaving would write it whole, and a failure would be told once per entity.
template <class TEntity, class Work>
void writeEntity(const std::shared_ptr<storage::Storage>& Storage, Work&& Write) {
    TEntity entity(Storage);
    // Declared after the entity and so destroyed before it, also when Write throws. It closes the
    // streams and takes the storage away, so the entity's own destructor finds nothing left to
    // commit.
    struct TNoCommit {
        TStructuredFile& Entity;
        ~TNoCommit() {
            Entity.CloseStreams();
            Entity.Storage.reset();
        }
    } noCommit{entity};
    Write(entity);
}

} // namespace

// ---- entities ----

bool TDocDataPropertiesNtt::ReadDocProperties(std::unique_ptr<TDocDataProperties>& Properties) {
    if (!OpenRead(sDocument) || !ReadValue(sDocument, vkComponent))
        return false;
    std::unique_ptr<TDocDataProperties> read = takeAs<TDocDataProperties>(ReadComponent);
    if (!read)
        return false;
    // The caller's object is replaced only here, after the component proved to be of the right
    // class; every failure above leaves it as it was.
    Properties = std::move(read);
    return true;
}

void TDocDataPropertiesNtt::WriteDocProperties(TDocDataProperties& Properties) {
    OpenWrite(sDocument);
    // The slot only borrows the object for the one write and is cleared afterwards, so the entity
    // keeps no pointer to something it does not own.
    ComponentValue = &Properties;
    WriteValue(sDocument, vkComponent);
    ComponentValue = nullptr;
}

bool TGraphicDataNtt::ReadGraphicObjects(TZCalqueList& Layers) {
    if (!OpenRead(sGraphicObjects) || !ReadValue(sGraphicObjects, vkReadListBegin))
        return false;
    // The layer that takes the objects that follow. The list in the stream is flat, so an object
    // belongs to the nearest layer before it. Layers owns the layer; this is a plain pointer to
    // it.
    TCalque* last = nullptr;
    while (!EndOfList(sGraphicObjects)) {
        if (!ReadValue(sGraphicObjects, vkComponent))
            return false;
        if (auto layer = takeAs<TCalque>(ReadComponent))
            last = Layers.GetItem(Layers.Add(std::move(layer)));
        else if (auto glyph = takeAs<TGlyphData_Ge>(ReadComponent); glyph && last)
            last->AddGlyphData(std::move(glyph));
        // An object before any layer, or a class of another kind, is dropped.
    }
    // The end mark must be readable too: without it the result is false, although the layers and
    // objects read are already in Layers.
    return ReadValue(sGraphicObjects, vkReadListEnd);
}

void TGraphicDataNtt::WriteGraphicObjects(const TZCalqueList& Layers) {
    OpenWrite(sGraphicObjects);
    WriteValue(sGraphicObjects, vkListBegin);
    // Each layer is followed directly by its own objects: layer A with two objects and layer B
    // with one are written as A, a1, a2, B, b1. ReadGraphicObjects rebuilds the nesting from this
    // order alone.
    for (TCalque* layer : Layers) {
        ComponentValue = layer;
        WriteValue(sGraphicObjects, vkComponent);
        for (TGlyphData_Ge* g : layer->GlyphDataList()) {
            ComponentValue = g;
            WriteValue(sGraphicObjects, vkComponent);
        }
    }
    ComponentValue = nullptr;
    WriteValue(sGraphicObjects, vkListEnd);
}

bool TDocFormatNtt::ReadFormatData(TFormatData& F, int& FailedValue) {
    // Stays 0 when the stream itself cannot be opened; a value that fails gives its position from
    // 1.
    FailedValue = 0;
    if (!OpenRead(sFormatData))
        return false;
    // Values are collected in a local record and handed over by Assign at the end, so a failure
    // halfway leaves F unchanged.
    TFormatData f;
    // Each value must be there: a value that cannot be read stops the reading instead of
    // leaving a value of the slot behind in the format.
    for (size_t i = 0; i < formatFields.size(); ++i) {
        // The lambda is compiled once for each member type in the variant, and the type of the
        // field decides whether a string or an integer is read next.
        const bool read = std::visit(
            [&](auto Field) {
                using Value = std::remove_reference_t<decltype(f.*Field)>;
                if constexpr (std::is_same_v<Value, QString>) {
                    if (!ReadValue(sFormatData, vkString))
                        return false;
                    f.*Field = StringValue;
                } else {
                    if (!ReadValue(sFormatData, vkInteger))
                        return false;
                    // A flag is set for 1 and clear for 0 or -1. In a byte field 300 becomes 44
                    // (300 - 256).
                    if constexpr (std::is_same_v<Value, bool>)
                        f.*Field = IntegerValue > 0;
                    else // a byte field keeps the low byte of what is read
                        f.*Field = static_cast<Value>(IntegerValue);
                }
                return true;
            },
            formatFields[i]);
        if (!read) {
            FailedValue = static_cast<int>(i) + 1;
            return false;
        }
    }
    F.Assign(f);
    return true;
}

void TDocFormatNtt::WriteFormatData(const TFormatData& F) {
    OpenWrite(sFormatData);
    // F is const, so the type of each field is too; the const has to be stripped before the
    // comparisons below, or neither QString nor bool would match. The kinds written must mirror
    // those ReadFormatData asks for.
    for (const TFormatField& field : formatFields)
        std::visit(
            [&](auto Field) {
                using Value = std::remove_cv_t<std::remove_reference_t<decltype(F.*Field)>>;
                if constexpr (std::is_same_v<Value, QString>) {
                    StringValue = F.*Field;
                    WriteValue(sFormatData, vkString);
                } else {
                    IntegerValue = std::is_same_v<Value, bool> ? (F.*Field ? 1 : 0)
                                                               : static_cast<int32_t>(F.*Field);
                    WriteValue(sFormatData, vkInteger);
                }
            },
            field);
}

bool TDocFormatNtt::ReadFormatName(QString& Name) {
    // A document without this stream is no failure: the result is true and Name keeps what the
    // caller put in it.
    if (!OpenRead(sFormatName))
        return true;
    if (!ReadValue(sFormatName, vkString))
        return false;
    Name = StringValue;
    return true;
}

bool TDocPrinterNtt::ReadPrinterName(QString& Name) {
    if (!OpenRead(sPrinterName) || !ReadValue(sPrinterName, vkString))
        return false;
    Name = StringValue;
    return true;
}

void TDocPrinterNtt::WritePrinterName(const QString& Name) {
    OpenWrite(sPrinterName);
    StringValue = Name;
    WriteValue(sPrinterName, vkString);
}

// ---- the document ----

TDocumentNtt::TDocumentNtt(const QString& FileName) : m_fileName(FileName) {}

TDocumentNtt::~TDocumentNtt() = default;

void TDocumentNtt::fail(const QString& text) {
    // The text is kept in either case; m_quiet suppresses only the message box, which is how
    // Readable can still tell the reason.
    m_lastError = text;
    if (!m_quiet)
        messages().messageBox(text, QString(), mtError, mbOK);
}

void TDocumentNtt::damaged(const QString& stream) {
    fail(TranslateText(
             QStringLiteral("The document \"%1\" is damaged: its part \"%2\" cannot be read."))
             .arg(m_fileName, stream));
}

std::shared_ptr<storage::Storage> TDocumentNtt::openForReading() {
    // Each reading call starts here and drops the text of an earlier failure, so LastError speaks
    // of the latest call.
    m_lastError.clear();
    try {
        return storage::Storage::open(fromStoredPath(m_fileName), storage::Access::ReadOnly);
    } catch (const storage::EStorageError& e) {
        fail(TranslateText(QStringLiteral("The document \"%1\" cannot be opened: %2"))
                 .arg(m_fileName, QString::fromStdString(e.what())));
        return nullptr;
    }
}

bool TDocumentNtt::readDocProperties(const std::shared_ptr<storage::Storage>& s,
                                     std::unique_ptr<TDocDataProperties>& Properties) {
    TDocDataPropertiesNtt entity(s);
    entity.Quiet = m_quiet;
    if (entity.ReadDocProperties(Properties))
        return true;
    damaged(sDocument);
    return false;
}

bool TDocumentNtt::readGraphicObjects(const std::shared_ptr<storage::Storage>& s,
                                      TZCalqueList& Layers) {
    TGraphicDataNtt entity(s);
    entity.Quiet = m_quiet;
    if (entity.ReadGraphicObjects(Layers))
        return true;
    damaged(sGraphicObjects);
    return false;
}

bool TDocumentNtt::readFormatData(const std::shared_ptr<storage::Storage>& s,
                                  TFormatData& FormatData) {
    // A document older than the stream loads with a cleared format; the designer then takes
    // the format by its name from "FormatName".
    if (!s->contains(sFormatData)) {
        // A default record is assigned, so no values of a previously loaded document remain. Only
        // a missing stream is accepted this way; one that is there but incomplete is reported as
        // damaged below.
        FormatData.Assign(TFormatData());
        return true;
    }
    TDocFormatNtt entity(s);
    entity.Quiet = m_quiet;
    int failed = 0;
    if (entity.ReadFormatData(FormatData, failed))
        return true;
    fail(TranslateText(QStringLiteral("The document \"%1\" is damaged: value %2 of its label "
                                      "format cannot be read."))
             .arg(m_fileName)
             .arg(failed));
    return false;
}

bool TDocumentNtt::readPrinterName(const std::shared_ptr<storage::Storage>& s, QString& Name) {
    TDocPrinterNtt entity(s);
    entity.Quiet = m_quiet;
    if (entity.ReadPrinterName(Name))
        return true;
    damaged(sPrinterName);
    return false;
}

bool TDocumentNtt::Load(TZCalqueList& Layers, std::unique_ptr<TDocDataProperties>& Properties,
                        QString& PrinterName, TFormatData& FormatData) {
    const std::shared_ptr<storage::Storage> s = openForReading();
    // The && chain stops at the first failure. Parts read before it stay in the caller's objects,
    // so after a false result these may be partly filled: with a damaged format, Properties and
    // Layers already hold the new document.
    return s && readDocProperties(s, Properties) && readGraphicObjects(s, Layers) &&
           readFormatData(s, FormatData) && readPrinterName(s, PrinterName);
}

bool TDocumentNtt::Readable() {
    // Turned off again below on both ways out of the try, or later failures of this object would
    // be recorded without being shown.
    m_quiet = true;
    TZCalqueList layers;
    std::unique_ptr<TDocDataProperties> properties;
    QString printer;
    TFormatData format;
    bool read = false;
    try {
        read = Load(layers, properties, printer, format);
    } catch (const std::exception& e) {
        m_lastError = QString::fromUtf8(e.what());
    }
    m_quiet = false;
    return read;
}

bool TDocumentNtt::ReadGraphicObjects(TZCalqueList& Layers) {
    const std::shared_ptr<storage::Storage> s = openForReading();
    return s && readGraphicObjects(s, Layers);
}

bool TDocumentNtt::ReadDocProperties(std::unique_ptr<TDocDataProperties>& Properties) {
    const std::shared_ptr<storage::Storage> s = openForReading();
    return s && readDocProperties(s, Properties);
}

bool TDocumentNtt::ReadFormatData(TFormatData& FormatData) {
    const std::shared_ptr<storage::Storage> s = openForReading();
    return s && readFormatData(s, FormatData);
}

bool TDocumentNtt::ReadPrinterName(QString& Name) {
    const std::shared_ptr<storage::Storage> s = openForReading();
    return s && readPrinterName(s, Name);
}

bool TDocumentNtt::ReadFormatName(QString& Name) {
    const std::shared_ptr<storage::Storage> s = openForReading();
    if (!s)
        return false;
    TDocFormatNtt entity(s);
    return entity.ReadFormatName(Name);
}

void TDocumentNtt::Save(const TZCalqueList& Layers, TDocDataProperties& Properties,
                        const QString& PrinterName, const TFormatData& FormatData,
                        const QString& ModeOf) {
    // A link stays a link: the new file replaces the one it points to.
    const QString path = storage::Storage::targetOf(fromStoredPath(m_fileName));
    m_lastError.clear();
    // Someone holding the document (another window, another program, a reader too) keeps it:
    // the open, to write, fails with InUse. A damaged or foreign file in its place is simply
    // replaced.
    std::shared_ptr<storage::Storage> held;
    if (QFileInfo::exists(path)) {
        // Renaming over a file needs write permission on its folder, not on the file, so without
        // this test a read-only document would be replaced all the same.
        if (TDocDataProperties::HasFileAttribute(path, 1) || !QFileInfo(path).isWritable())
            throw storage::EStorageError(storage::EStorageError::Kind::AccessDenied,
                                         "The document \"" + path.toStdString() +
                                             "\" is read-only");
        try {
            held = storage::Storage::open(path, storage::Access::ReadWrite);
        } catch (const storage::EStorageError& e) {
            // After another error held stays null: nothing is copied from the old file and the new
            // one gets just the four streams. This check comes before the temporary file is
            // touched, so a document in use is left entirely alone.
            if (e.kind() == storage::EStorageError::Kind::InUse)
                throw;
        }
    }
    // Lies in the document's own folder because a rename cannot cross file systems. The remove
    // clears what an interrupted save may have left.
    const QString fresh = path + QStringLiteral(".~new");
    QFile::remove(fresh);
    try {
        // The new file has the mode and group of the one it replaces before it is renamed
        // over it, so a shared label stays writable for the group and a private one private.
        const QString model = ModeOf.isEmpty() || !QFileInfo::exists(fromStoredPath(ModeOf))
                                  ? path
                                  : fromStoredPath(ModeOf);
        std::shared_ptr<storage::Storage> s = storage::Storage::create(fresh, model);
        writeEntity<TDocDataPropertiesNtt>(s, [&](auto& E) { E.WriteDocProperties(Properties); });
        writeEntity<TGraphicDataNtt>(s, [&](auto& E) { E.WriteGraphicObjects(Layers); });
        writeEntity<TDocFormatNtt>(s, [&](auto& E) { E.WriteFormatData(FormatData); });
        writeEntity<TDocPrinterNtt>(s, [&](auto& E) { E.WritePrinterName(PrinterName); });
        // What the previous file holds besides these four (the document's own variables, its
        // print values, what a later version adds) goes into the new file as it was.
        if (held)
            for (const storage::ElementInfo& e : held->elements())
                if (!isWrittenStream(e.name))
                    held->copyElementTo(e.name, *s);
        // The new file has to be complete and closed before it takes the document's place.
        // writeEntity has already dropped the entities' references to the storage, so the reset
        // gives up the one held here.
        s->commit();
        s.reset();
        std::error_code ec;
        // Until this step the previous document has not been altered. The error_code form does not
        // throw for a refused rename, so callers get an EStorageError here as for the other
        // refusals.
        std::filesystem::rename(fresh.toStdString(), path.toStdString(), ec);
        if (ec)
            throw storage::EStorageError(storage::EStorageError::Kind::Io,
                                         "The document \"" + path.toStdString() +
                                             "\" cannot be replaced: " + ec.message());
    } catch (...) {
        // Unwinding has already released the new storage, so the unfinished file can be removed;
        // the exception then goes on to the caller unchanged.
        QFile::remove(fresh);
        throw;
    }
}

// A new object kind needs a line here and one in UnRegisterDocumentClasses. A document that names
// an unregistered class makes ReadGraphicObjects fail. The text kinds are registered by their own
// module.
void RegisterDocumentClasses() {
    filer::RegisterClass<TDocDataProperties>();
    filer::RegisterClass<TCalque>();
    filer::RegisterClass<TLineData>();
    filer::RegisterClass<TRectData>();
    filer::RegisterClass<TCercleData>();
    filer::RegisterClass<TStripeData>();
    filer::RegisterClass<TBarCodeData>();
    filer::RegisterClass<TBarcode2DData>();
    filer::RegisterClass<TBitmapData>();
    RegisterTextClasses();
}

void UnRegisterDocumentClasses() {
    filer::UnRegisterClass(TDocDataProperties::StaticClassInfo());
    filer::UnRegisterClass(TCalque::StaticClassInfo());
    filer::UnRegisterClass(TLineData::StaticClassInfo());
    filer::UnRegisterClass(TRectData::StaticClassInfo());
    filer::UnRegisterClass(TCercleData::StaticClassInfo());
    filer::UnRegisterClass(TStripeData::StaticClassInfo());
    filer::UnRegisterClass(TBarCodeData::StaticClassInfo());
    filer::UnRegisterClass(TBarcode2DData::StaticClassInfo());
    filer::UnRegisterClass(TBitmapData::StaticClassInfo());
    UnRegisterTextClasses();
}

} // namespace vantu::document
