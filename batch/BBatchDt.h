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

// A batch in memory: its printer setup, its kind (rows typed in for one document, or drawn
// from a database table) with the descriptions of its tables, and the print jobs made from it.
// Every object streams itself as a component of the batch file; what is not a published
// property goes into the defined properties "BatchDtProp", "BatchNewDtProp" and
// "BatchTypeProp". The rows themselves live in the series table beside the batch file.
namespace vantu::batch {

enum TBatchType : uint8_t { btyDoc, btyBd };
enum TExtractMode : uint8_t { extAll, extFilter, extRequest };

// The steps of a batch that IsStepDefined answers for.
enum TBatchStep : int32_t {
    bsPrinterSetup = 0,
    bsDocument = 1,
    bsDatabase = 2,
    bsSeriesTable = 3,
    bsLinkTable = 4,
    bsExtractSetup = 5
};

// Table and job file names come from batch files and from what people type: only a plain
// name (not empty, not "." or "..", no separator, no control character) is used, so that
// nothing outside the batch's folders is ever read, written or deleted. A refused name is
// written to the error log under Method.
bool isPlainFileName(const QString& Name);
bool usablePlainFileName(const QString& Name, const char* Method);

// Removes Folder/Name when Name is plain; a missing file is no failure, one that stays is
// logged under Method.
void deleteFileIn(const QString& Folder, const QString& Name, const char* Method);

// The batch folder of the settings, as a path of this system.
QString batchFolder();

// A table description: the file name of the table beside the batch file and its columns in
// creation order.
class TBatchTabDt : public filer::TComponent {
    VANTU_PERSISTENT(TBatchTabDt)
public:
    explicit TBatchTabDt(filer::TComponent* Owner = nullptr) : TComponent(Owner) {}
    QString TableName;
    QStringList Columns;
};

class TBatchTabDocDt : public TBatchTabDt {
    VANTU_PERSISTENT(TBatchTabDocDt)
public:
    using TBatchTabDt::TBatchTabDt;
};

class TBatchTabBDDt : public TBatchTabDt {
    VANTU_PERSISTENT(TBatchTabBDDt)
public:
    using TBatchTabDt::TBatchTabDt;
};

// The link table of a database batch: which database fields feed which public variables.
class TBatchLinkDt : public filer::TComponent {
    VANTU_PERSISTENT(TBatchLinkDt)
public:
    explicit TBatchLinkDt(filer::TComponent* Owner = nullptr) : TComponent(Owner) {}
    QString BDLinkName;
    bool DocNameInTb = false; // the document name is a column of the database table
    bool QteInTb = false;     // the quantity is a column of the database table
};

// How the records of a database batch are chosen.
class TBatchBDConfigDt : public filer::TComponent {
    VANTU_PERSISTENT(TBatchBDConfigDt)
public:
    explicit TBatchBDConfigDt(filer::TComponent* Owner = nullptr) : TComponent(Owner) {}
};

class TBatchAllConfigDt : public TBatchBDConfigDt {
    VANTU_PERSISTENT(TBatchAllConfigDt)
public:
    using TBatchBDConfigDt::TBatchBDConfigDt;
};

class TBatchFilConfigDt : public TBatchBDConfigDt {
    VANTU_PERSISTENT(TBatchFilConfigDt)
public:
    using TBatchBDConfigDt::TBatchBDConfigDt;
    QString Filter;
    QStringList Criters; // the criteria values
};

class TBatchRQConfigDt : public TBatchBDConfigDt {
    VANTU_PERSISTENT(TBatchRQConfigDt)
public:
    using TBatchBDConfigDt::TBatchBDConfigDt;
    QString Query;
    QStringList QueryParam;
};

// The printer setup of a batch.
class TBatchPrnDt : public filer::TComponent {
    VANTU_PERSISTENT(TBatchPrnDt)
public:
    explicit TBatchPrnDt(filer::TComponent* Owner = nullptr) : TComponent(Owner) {}
    bool DocPrinter = false;  // each row on the printer stored in its document
    QString PrinterName;      // the fixed printer otherwise
    int32_t SerieCount = 1;   // how many times the series is printed
    bool DocExitMode = false; // true "By line": quantities times SerieCount; false "By batch"
    bool DecExitMode = false; // rows in decreasing order
};

// One data source of the program's data-source module, as a database batch saw it.
class TDataBaseInf {
public:
    QString Name;
    int32_t Key = 0;
    QStringList Tables;
    QStringList Filters;
    QStringList Queries;
};

class TDataBaseInfList {
public:
    int Count() const { return int(m_items.size()); }
    TDataBaseInf* Items(int Index) const { return m_items[size_t(Index)].get(); }
    // The entry added last.
    TDataBaseInf* Current() const { return m_current; }
    // Inserts before the first entry whose name is not smaller (locale order, any case).
    TDataBaseInf* AddSorted(const QString& Name, int32_t Key);
    // The first entry of exactly that name.
    TDataBaseInf* FindByName(const QString& Name) const;
    void Clear();

private:
    std::vector<std::unique_ptr<TDataBaseInf>> m_items;
    TDataBaseInf* m_current = nullptr;
};

// One print job: the batch printed into files, one per printer, in the batch folder.
class TBatchJobDt {
public:
    QString Name;
    QString LastPrinted;
    QString Created;
    QStringList Comment;
    QStringList Printers;
    QStringList Files; // parallel to Printers

    // The file of Printer (exact name); a new printer gets Name followed by the smallest
    // number from 0 whose file Folder lacks. Empty when the job's name cannot name a file.
    QString FileForPrinter(const QString& Printer, const QString& Folder);
    QString FileForPrinter(const QString& Printer) {
        return FileForPrinter(Printer, batchFolder());
    }
    // Whether File is one of this job's files: the job's name followed by digits, as
    // FileForPrinter makes them. Any other file a batch file names (another batch's file, say)
    // is never written, sent, backed up or deleted: it is logged under Method and left alone.
    bool IsJobFile(const QString& File, const char* Method) const;
    void DeleteFiles(const QString& Folder) const;
};

class TBatchJobDtList {
public:
    int Count() const { return int(m_jobs.size()); }
    TBatchJobDt* Items(int Index) const { return m_jobs[size_t(Index)].get(); }
    int AddJob();
    int IndexOfName(const QString& Name) const;
    // Removes the job of that name and deletes its files from Folder.
    void DeleteJob(const QString& Name, const QString& Folder);
    // Every job's files leave Folder; the jobs stay.
    void DeleteAllJobFiles(const QString& Folder) const;
    // Every job goes, the last first, with its files.
    void ClearJobs(const QString& Folder);
    // Every job goes; the files stay (a copy's list names the files of its source).
    void Clear();
    // The job at Index leaves the list, its files staying; InsertJob puts one back at Index
    // (at the end when Index is past it).
    std::unique_ptr<TBatchJobDt> TakeJob(int Index);
    void InsertJob(int Index, std::unique_ptr<TBatchJobDt> Job);
    void FillNames(QStringList& Strings) const;

private:
    std::vector<std::unique_ptr<TBatchJobDt>> m_jobs;
};

// The kind of a batch, with its series table.
class TBatchTypeDt : public filer::TComponent {
    VANTU_PERSISTENT(TBatchTypeDt)
public:
    explicit TBatchTypeDt(filer::TComponent* Owner = nullptr) : TComponent(Owner) {}

    std::unique_ptr<TBatchTabDt> SeriesTable;

    virtual void ReadTypeData(filer::TReader& Reader);
    virtual void WriteTypeData(filer::TWriter& Writer);
    virtual bool IsStepDefined(int32_t Step) const;
    virtual void CreateTable() = 0;
    // The table files the description names, in Folder.
    virtual void DeleteTableFiles(const QString& Folder) const;
    void DropTable(const QString& Folder);
    void DefineProperties(filer::TFiler& Filer) override;
};

class TBatchDocDt : public TBatchTypeDt {
    VANTU_PERSISTENT(TBatchDocDt)
public:
    using TBatchTypeDt::TBatchTypeDt;
    QString DocName; // full path of the label document

    bool IsStepDefined(int32_t Step) const override;
    void CreateTable() override;
};

class TBatchBDDt : public TBatchTypeDt {
    VANTU_PERSISTENT(TBatchBDDt)
public:
    using TBatchTypeDt::TBatchTypeDt;
    QString DBName; // "\\" source "\Tables\" table
    TExtractMode ExtractMode = extAll;
    QString ValueMode;
    QString ParamsName; // the filter or the query
    std::unique_ptr<TBatchLinkDt> Link;
    std::unique_ptr<TBatchBDConfigDt> ExtractSetup;
    std::unique_ptr<TDataBaseInfList> Catalogue;

    void ReadTypeData(filer::TReader& Reader) override;
    void WriteTypeData(filer::TWriter& Writer) override;
    bool IsStepDefined(int32_t Step) const override;
    void CreateTable() override;
    void DeleteTableFiles(const QString& Folder) const override;
    void DropLink(const QString& Folder);
    void CreateConfig();
    void CreateCatalogue();
    void NewLink();
};

// The root of a batch file. Its component name is the batch name, the file's base name.
class TBatchDt : public filer::TComponent {
    VANTU_PERSISTENT(TBatchDt)
public:
    explicit TBatchDt(filer::TComponent* Owner = nullptr) : TComponent(Owner) {}

    QStringList Comment;
    TBatchType BatchType = btyDoc;
    double LastPrint = 0;
    bool GroupDoc = true; // rows grouped by document, else in the strict order of the rows
    std::unique_ptr<TBatchPrnDt> PrinterSetup;
    std::unique_ptr<TBatchTypeDt> TypeObject;
    TBatchJobDtList Jobs;

    bool IsStepDefined(int32_t Step) const;
    void EnsurePrinterSetup();
    void SetBatchType(TBatchType Type, const QString& Folder);
    void ReplaceType(TBatchType Type, const QString& Folder);
    void DefineProperties(filer::TFiler& Filer) override;
};

class TBatchFactory {
public:
    static std::unique_ptr<TBatchBDConfigDt> CreateConfig(int Mode);
    static std::unique_ptr<TBatchTypeDt> CreateBatchType(int Type);
};

// The batch classes join the class registry of the library (once; again does no harm).
void RegisterBatchClasses();
void UnRegisterBatchClasses();

} // namespace vantu::batch
