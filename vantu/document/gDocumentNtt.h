#pragma once

#include "common/zFormatData.h"
#include "vantu/document/ZStructuredFile.h"
#include "vantu/document/gDocDataProperties.h"
#include "vantu/document/gzCalqueList.h"

#include <memory>

// The label document file (".dct", and ".vnt" for models): one compound file with the streams
// "Document" (the properties), "GraphicObjects" (the layers and their objects), "FormatData"
// (the label format) and "PrinterName"; older documents also carry "FormatName".
namespace vantu::document {

// The document file itself, and one entity per stream over the document's storage.
class TDocNtt : public TStructuredFile {
public:
    using TStructuredFile::TStructuredFile;
};

class TDocDataPropertiesNtt : public TStructuredFile {
public:
    using TStructuredFile::TStructuredFile;
    // The properties read replace the caller's object; false when the stream holds none.
    bool ReadDocProperties(std::unique_ptr<TDocDataProperties>& Properties);
    void WriteDocProperties(TDocDataProperties& Properties);
};

class TGraphicDataNtt : public TStructuredFile {
public:
    using TStructuredFile::TStructuredFile;
    // Appends the layers read to Layers, each with its objects. False when the list is damaged
    // or names a class the program does not know; what was read before stays in Layers.
    bool ReadGraphicObjects(TZCalqueList& Layers);
    void WriteGraphicObjects(const TZCalqueList& Layers);
};

class TDocFormatNtt : public TStructuredFile {
public:
    using TStructuredFile::TStructuredFile;
    // False when a value cannot be read; FailedValue then tells which one (1 to 24).
    bool ReadFormatData(TFormatData& FormatData, int& FailedValue);
    void WriteFormatData(const TFormatData& FormatData);
    bool ReadFormatName(QString& Name);
};

class TDocPrinterNtt : public TStructuredFile {
public:
    using TStructuredFile::TStructuredFile;
    bool ReadPrinterName(QString& Name);
    void WritePrinterName(const QString& Name);
};

class TDocumentNtt {
public:
    explicit TDocumentNtt(const QString& FileName);
    ~TDocumentNtt();
    TDocumentNtt(const TDocumentNtt&) = delete;
    TDocumentNtt& operator=(const TDocumentNtt&) = delete;

    // Reads "Document", "GraphicObjects", "FormatData" and "PrinterName", stopping at the
    // first that fails; the file is opened read-only and never changed. A document that cannot
    // be read is reported through the message service. Layers is the caller's (emptied) layer
    // list, which takes the layers read; Properties is replaced by the object read.
    bool Load(TZCalqueList& Layers, std::unique_ptr<TDocDataProperties>& Properties,
              QString& PrinterName, TFormatData& FormatData);
    // Writes the four streams into a new file beside the document, then puts it in the
    // document's place; every other stream and storage of the previous file is copied into
    // the new one unchanged. A failure raises and leaves the previous document as it was.
    // The new file has the mode and group of the file it replaces, or of ModeOf when that
    // names a file: a working copy has those of its document, so a private label's copy is
    // private too.
    void Save(const TZCalqueList& Layers, TDocDataProperties& Properties,
              const QString& PrinterName, const TFormatData& FormatData,
              const QString& ModeOf = QString());

    // Whether Load would read the document, found without showing anything: every part is
    // read and nothing kept. LastError() then says what failed.
    bool Readable();

    // Single streams, each read from the file opened read-only.
    bool ReadGraphicObjects(TZCalqueList& Layers);
    bool ReadDocProperties(std::unique_ptr<TDocDataProperties>& Properties);
    bool ReadFormatData(TFormatData& FormatData);
    bool ReadPrinterName(QString& Name);
    // The format name of documents written before "FormatData" existed.
    bool ReadFormatName(QString& Name);

    const QString& FileName() const { return m_fileName; }
    // The text of the last failure reported, empty when none.
    const QString& LastError() const { return m_lastError; }

private:
    // The document's storage opened read-only; null (reported) when it cannot be opened.
    std::shared_ptr<storage::Storage> openForReading();
    bool readDocProperties(const std::shared_ptr<storage::Storage>& s,
                           std::unique_ptr<TDocDataProperties>& Properties);
    bool readGraphicObjects(const std::shared_ptr<storage::Storage>& s, TZCalqueList& Layers);
    bool readFormatData(const std::shared_ptr<storage::Storage>& s, TFormatData& FormatData);
    bool readPrinterName(const std::shared_ptr<storage::Storage>& s, QString& Name);
    void fail(const QString& text);
    void damaged(const QString& stream);

    QString m_fileName;
    QString m_lastError;
    bool m_quiet = false;
};

// Registers the classes a document can hold (layers, properties and the object kinds), so
// that reading re-creates them by name. Done once at start-up.
void RegisterDocumentClasses();
void UnRegisterDocumentClasses();

} // namespace vantu::document
