#pragma once

#include "platform/filer/Persistent.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace vantu::filer {
class TReader;
class TWriter;
} // namespace vantu::filer

// A text import job: which folder and mask are watched, how an arriving text file is laid out,
// which field feeds which label variable, which document prints on which printer in which
// quantity, and what becomes of the file once read. The import setup edits jobs, the import
// service reads the same objects from the job file.
namespace vantu::importsetup {

enum TJobType : uint8_t { jtFixed, jtDelimited, jtDataBlock };
enum TDataFieldType : uint8_t {
    dtChar,
    dtFloat,
    dtNumber,
    dtBool,
    dtLongInt,
    dtDate,
    dtTime,
    dtTimestamp
};

// A value with a use flag.
class TDataInfo {
public:
    QString Value;
    bool Use = false;
};

// One entry of a reference-code table: the code found in a data field gives a document or a
// printer name (Info.Value).
class TRefCode {
public:
    explicit TRefCode(QString code) : Code(std::move(code)) {}
    QString Code;
    TDataInfo Info;
};

class TRefCodeList {
public:
    TRefCode& AddCode(const QString& Code);
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    TRefCode* Items(int Index) const { return m_items[size_t(Index)].get(); }
    TRefCode* Last() const { return m_items.empty() ? nullptr : m_items.back().get(); }
    void Assign(const TRefCodeList& Other);
    // The value of the first used entry whose code equals Code exactly; empty when none.
    QString Lookup(const QString& Code) const;
    void ReadFrom(filer::TReader& Reader);
    void WriteTo(filer::TWriter& Writer) const;

private:
    std::vector<std::unique_ptr<TRefCode>> m_items;
};

// The document or the printer of a job: a fixed name, or the value of a data field, directly or
// through the reference codes.
class TElementDt : public filer::TComponent {
    VANTU_PERSISTENT(TElementDt)
public:
    explicit TElementDt(filer::TComponent* Owner = nullptr) : TComponent(Owner) {}
    TDataInfo NameInfo;
    TDataInfo DataFieldInfo;
    bool UseIfBlank = false;
    TRefCodeList RefCodes;
    bool ElType = true; // true "Fixed", false "Variable"
    bool UseRefCode = false;

    virtual void AssignFrom(const TElementDt& Other);
    void DefineProperties(filer::TFiler& Filer) override;

protected:
    virtual void ReadData(filer::TReader& Reader);
    virtual void WriteData(filer::TWriter& Writer);
};

class TDocumentDt : public TElementDt {
    VANTU_PERSISTENT(TDocumentDt)
public:
    using TElementDt::TElementDt;
    TDataInfo DirectoryInfo; // the folder documents named by the data are looked up in

    void AssignFrom(const TElementDt& Other) override;

protected:
    void ReadData(filer::TReader& Reader) override;
    void WriteData(filer::TWriter& Writer) override;
};

class TPrinterDt : public TElementDt {
    VANTU_PERSISTENT(TPrinterDt)
public:
    using TElementDt::TElementDt;
};

class TQuantityDt : public filer::TComponent {
    VANTU_PERSISTENT(TQuantityDt)
public:
    explicit TQuantityDt(filer::TComponent* Owner = nullptr) : TComponent(Owner) {}
    bool QtType = true; // true "Fixed", false "Variable"
    TDataInfo ValueInfo;
    TDataInfo DataFieldInfo;

    void DefineProperties(filer::TFiler& Filer) override;
};

class TTextFileDataField : public filer::TComponent {
    VANTU_PERSISTENT(TTextFileDataField)
public:
    explicit TTextFileDataField(filer::TComponent* Owner = nullptr) : TComponent(Owner) {}
    QString Name;
    QString VarLink;
    TDataFieldType DtType = dtChar;
    int32_t Lenght = 20;
    int32_t Dec = 0;
    int32_t Start = 0; // from 1, fixed files
    bool Use = false;
};

class TTxtFileDtFieldList {
public:
    TTextFileDataField& AddField();
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    TTextFileDataField* Items(int Index) const { return m_items[size_t(Index)].get(); }
    void ReadFrom(filer::TReader& Reader);
    void WriteTo(filer::TWriter& Writer) const;

private:
    std::vector<std::unique_ptr<TTextFileDataField>> m_items;
};

class TVariableFieldDt : public filer::TComponent {
    VANTU_PERSISTENT(TVariableFieldDt)
public:
    explicit TVariableFieldDt(filer::TComponent* Owner = nullptr) : TComponent(Owner) {}
    TTxtFileDtFieldList Fields;

    void DefineProperties(filer::TFiler& Filer) override;
};

class TTextFileJobs;

class TTextFileJobVisitors {
public:
    virtual ~TTextFileJobVisitors() = default;
    virtual void Visit(TTextFileJobs& Job) {}
};

class TTextFileJobs : public filer::TComponent {
    VANTU_PERSISTENT(TTextFileJobs)
public:
    explicit TTextFileJobs(filer::TComponent* Owner = nullptr);

    // The key every operation finds a job by (exact comparison). Not the component's own name,
    // which the file leaves empty.
    QString Name;
    bool Activate = false;
    QString Directory;
    QString TextFileName;
    TJobType JobType = jtFixed;
    bool CharacterSet = true; // true ANSI, false OEM
    QString Delimiter;
    QString Separator = QStringLiteral(",");
    QString DataLineEnding = QStringLiteral("\\0D+\\0A");
    QString TriggerDirectory;
    QString TriggerFile = QStringLiteral("*.*");
    int32_t Frequence = 0; // seconds
    bool DeleteFile = true;
    bool RenameFile = false;
    QString NewFileName;
    QString LastWriteTime;
    bool FormatFile = false;

    QStringList Description;
    std::unique_ptr<TDocumentDt> Document;
    std::unique_ptr<TPrinterDt> Printer;
    std::unique_ptr<TQuantityDt> Quantity;
    std::unique_ptr<TVariableFieldDt> VariableFields;

    // The user's date and time now, short date and long time joined by one blank.
    void StampLastWriteTime();
    void Accept(TTextFileJobVisitors& Visitor) { Visitor.Visit(*this); }
    void DefineProperties(filer::TFiler& Filer) override;
};

using TTxtFileJobsList = std::vector<std::unique_ptr<TTextFileJobs>>;

// A copy of Job, every property and element as the job file would carry them.
std::unique_ptr<TTextFileJobs> CopyJob(TTextFileJobs& Job);

// Registers the job classes by name, so the job file can create them; idempotent.
void RegisterJobClasses();

} // namespace vantu::importsetup
