#pragma once

#include "importservice/TFSJobsData.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Decoding of a read file: each line cut into the values of the job's field map and turned
// into one print record (document, printer, quantity, variable values).
namespace vantu::importservice {

// A read file on its way to the printer.
struct TFileInfo {
    int JobIndex = 0;
    QString FileName;
    QStringList Lines;
    QByteArray Bytes = {}; // what the lines were cut from
};

struct TDataFile {
    QString FieldName;
    QString VarLink;
    QString Value;
    bool Use = false;
};

struct TPrintInfo {
    QString Document;
    QString Printer;
    int32_t Quantity = 0;
    QStringList Values; // "VarLink=value" per used field
};

using TPrintInfoList = std::vector<TPrintInfo>;

class TDecodeFile {
public:
    TDecodeFile(const TFileInfo& Source, const TDecFileDt& Definition)
        : Source(Source), Definition(Definition) {}
    virtual ~TDecodeFile() = default;

    // Decodes every line into PrintInfos; a line that fails is logged (or dropped) and gives
    // no record.
    void Decode();

    const TFileInfo& Source;
    const TDecFileDt& Definition;
    TPrintInfoList PrintInfos;

protected:
    virtual void DecodeLine(const QString& Line) = 0;
    // The value of the field FieldIndex; the field after the last one fails the line.
    void AddValue(QString Text);
    void MakePrintInfo();
    // The longest value the field FieldIndex takes; the line fails past the last field.
    int MaxLength() const;
    // Raises the line's error of Code at the current field.
    [[noreturn]] void Fail(int Code) const;

    std::vector<TDataFile> Values;
    int FieldIndex = 0;
    int LineIndex = 0;
};

class TDecodeFixed : public TDecodeFile {
    using TDecodeFile::TDecodeFile;
    void DecodeLine(const QString& Line) override;
};

class TDecodeSeparator : public TDecodeFile {
    using TDecodeFile::TDecodeFile;
    void DecodeLine(const QString& Line) override;
};

class TDecodeDelimiterSep : public TDecodeFile {
    using TDecodeFile::TDecodeFile;
    void DecodeLine(const QString& Line) override;
};

class TDecodeDataBlock : public TDecodeFile {
    using TDecodeFile::TDecodeFile;
    void DecodeLine(const QString&) override {}
};

std::unique_ptr<TDecodeFile> CreateDecoder(const TFileInfo& Source, const TDecFileDt& Definition);

// Blanks and control characters off both ends, as the decoders trim values.
QString trimBlanks(const QString& Text);

} // namespace vantu::importservice
