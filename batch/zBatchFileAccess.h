#pragma once

#include "batch/BBatchDt.h"
#include "vantu/document/ZStructuredFile.h"

#include <QList>
#include <QString>

#include <memory>

// The batch file ".bth": a compound file whose stream "DATAS" holds the batch's object tree as
// one root component. Beside it lie the batch's series table "<name>TS.db" and, for a database
// batch, its link table "<name>TL.db"; its job files lie in the batch folder.
namespace vantu::batch {

inline constexpr char BatchStreamName[] = "DATAS";
inline constexpr char BatchExtension[] = ".bth";
inline constexpr char SeriesTableSuffix[] = "TS.db";
inline constexpr char LinkTableSuffix[] = "TL.db";

class TBatchFileAccess : public document::TStructuredFile {
public:
    using TStructuredFile::TStructuredFile;

    // The batch the stream holds, the caller's; null when it holds no readable batch.
    std::unique_ptr<TBatchDt> ReadBatch();
    // Writes Batch (the caller keeps it) and commits the file: the new file is written beside
    // the old one and renamed over it. Raises on failure.
    void WriteBatch(TBatchDt& Batch);
};

// A table name the batch file stored and the batch's own name that replaced it.
struct TAdoptedTable {
    QString Stored;
    QString Own;
};

// The batch of the file at Path, named after the file and using the tables named after it
// ("<base>TS.db", "<base>TL.db"); null when the file is missing, cannot be opened or holds no
// readable batch. Adopted, when given, receives each stored table name that was replaced.
std::unique_ptr<TBatchDt> ReadBatchFile(const QString& Path,
                                        QList<TAdoptedTable>* Adopted = nullptr);
// Raises when the file cannot be written.
void WriteBatchFile(const QString& Path, TBatchDt& Batch);

// The path without its extension.
QString batchBase(const QString& Path);

// The file of Folder that holds Name for a batch (a batch file, a series or a link table), any
// kind of batch: a table left under the name would be taken for a batch's own once it becomes
// of that kind. Empty when the name is free.
QString BatchFileTaking(const QString& Folder, const QString& Name);

// The first "Batch<n>.bth" of the batch folder, from 0, that does not exist.
QString NextFreeBatchPath();
// The job files of the batch (from the batch folder), then its file and its two tables.
void DeleteBatchFiles(const QString& Path);
// A copy of the batch and its tables under NextFreeBatchPath, named after it, without jobs.
void DuplicateBatchFiles(const QString& Path);
// Renames the files of Source to Dest and gives Batch its new names; false, after the warning
// "Batch already exists!", when Dest or a file of the new name exists (BatchFileTaking), and
// false when the batch file stays where it was.
bool RenameBatchFiles(const QString& Source, TBatchDt& Batch, const QString& Dest);
// Renames the batch of Source and writes it under its new name.
void RenameBatchFile(const QString& Source, const QString& Dest);

} // namespace vantu::batch
