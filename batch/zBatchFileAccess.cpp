#include "batch/zBatchFileAccess.h"

#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantu::batch {

namespace {

void logFailure(const char* Method, const QString& Info, const std::exception* E = nullptr) {
    LogError(QStringLiteral("zBatchFileAccess"), QStringLiteral("TBatchFileAccess"),
             QString::fromLatin1(Method), Info, E, Continuable);
}

// Copies a file that exists over Dest; a failure is logged and the operation goes on.
void copyIfPresent(const QString& Source, const QString& Dest) {
    if (!QFileInfo::exists(Source))
        return;
    if (QFileInfo::exists(Dest))
        QFile::remove(Dest);
    if (!QFile::copy(Source, Dest))
        logFailure("DuplicateBatchFiles",
                   QStringLiteral("\"%1\" cannot be copied to \"%2\".").arg(Source, Dest));
}

bool renameIfPresent(const QString& Source, const QString& Dest) {
    if (!QFileInfo::exists(Source))
        return false;
    if (QFile::rename(Source, Dest))
        return true;
    logFailure("RenameBatchFiles",
               QStringLiteral("\"%1\" cannot be renamed to \"%2\".").arg(Source, Dest));
    return false;
}

void removeIfPresent(const QString& Path) {
    if (QFileInfo::exists(Path) && !QFile::remove(Path))
        logFailure("DeleteBatchFiles", QStringLiteral("\"%1\" cannot be deleted.").arg(Path));
}

QString fileName(const QString& Path) {
    return QFileInfo(Path).fileName();
}

// The series table and, for a database batch, the link table of Batch follow its files from
// OldBase to NewBase, by Move (copy or rename); the stored names follow.
template <class Move>
void moveTables(TBatchDt& Batch, const QString& OldBase, const QString& NewBase, Move move) {
    move(OldBase + SeriesTableSuffix, NewBase + SeriesTableSuffix);
    if (Batch.TypeObject && Batch.TypeObject->SeriesTable)
        Batch.TypeObject->SeriesTable->TableName = fileName(NewBase + SeriesTableSuffix);
    if (Batch.BatchType != btyBd)
        return;
    move(OldBase + LinkTableSuffix, NewBase + LinkTableSuffix);
    if (auto* database = dynamic_cast<TBatchBDDt*>(Batch.TypeObject.get());
        database && database->Link)
        database->Link->BDLinkName = fileName(NewBase + LinkTableSuffix);
}

} // namespace

std::unique_ptr<TBatchDt> TBatchFileAccess::ReadBatch() {
    OpenRead(QString::fromLatin1(BatchStreamName));
    if (!ReadValue(QString::fromLatin1(BatchStreamName), document::vkComponent))
        return nullptr;
    auto* batch = dynamic_cast<TBatchDt*>(ReadComponent.get());
    if (batch == nullptr)
        return nullptr;
    ReadComponent.release();
    return std::unique_ptr<TBatchDt>(batch);
}

void TBatchFileAccess::WriteBatch(TBatchDt& Batch) {
    const QString stream = QString::fromLatin1(BatchStreamName);
    OpenWrite(stream);
    ComponentValue = &Batch;
    WriteValue(stream, document::vkComponent);
    ComponentValue = nullptr;
    Commit();
}

namespace {

// A batch uses the tables named after its own file, in its exact letters, and no other: a file
// copied by hand, or made elsewhere, names the tables of the batch it was copied from, and one
// whose name differs in letter case only names another batch's tables ("mine.bth" beside
// "Mine.bth"). Another stored name is replaced (and logged).
void adoptFileNames(TBatchDt& Batch, const QString& Path, QList<TAdoptedTable>* Adopted) {
    const QString base = fileName(batchBase(Path));
    const QString stored = Batch.Name();
    Batch.SetName(base);
    const auto adopt = [&](QString& Stored, const QString& Own) {
        if (Stored == Own)
            return;
        logFailure("ReadBatch", QStringLiteral("\"%1\" names the table \"%2\": it uses \"%3\".")
                                    .arg(Path, Stored, Own));
        if (Adopted != nullptr)
            Adopted->append({Stored, Own});
        Stored = Own;
    };
    if (Batch.TypeObject && Batch.TypeObject->SeriesTable)
        adopt(Batch.TypeObject->SeriesTable->TableName, base + SeriesTableSuffix);
    if (auto* database = dynamic_cast<TBatchBDDt*>(Batch.TypeObject.get());
        database != nullptr && database->Link)
        adopt(database->Link->BDLinkName, base + LinkTableSuffix);
    // The job files belong to the batch the copy was made from while that batch is there (its
    // list names them too): the copy has no jobs, so that deleting or cancelling it never
    // touches them. A batch renamed by hand, its old file gone, keeps them.
    if (stored.isEmpty() || stored == base || Batch.Jobs.Count() == 0)
        return;
    const QString own = QFileInfo(Path).absoluteFilePath();
    for (const QString& folder : {QFileInfo(Path).absolutePath(), batchFolder()}) {
        const QFileInfo original(QDir(folder).filePath(stored + BatchExtension));
        if (original.isFile() && original.absoluteFilePath() != own) {
            logFailure("ReadBatch",
                       QStringLiteral("\"%1\" is a copy of \"%2\": its jobs stay with that batch.")
                           .arg(Path, original.filePath()));
            Batch.Jobs.Clear();
            return;
        }
    }
}

} // namespace

std::unique_ptr<TBatchDt> ReadBatchFile(const QString& Path, QList<TAdoptedTable>* Adopted) {
    if (Path.isEmpty() || !QFileInfo(Path).isFile())
        return nullptr;
    try {
        bool opened = false;
        TBatchFileAccess file(Path, opened);
        std::unique_ptr<TBatchDt> batch = opened ? file.ReadBatch() : nullptr;
        if (batch)
            adoptFileNames(*batch, Path, Adopted);
        return batch;
    } catch (const std::exception& e) {
        logFailure("ReadBatch", Path, &e);
        return nullptr;
    }
}

void WriteBatchFile(const QString& Path, TBatchDt& Batch) {
    TBatchFileAccess file(Path);
    file.WriteBatch(Batch);
}

QString batchBase(const QString& Path) {
    const QFileInfo info(Path);
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? Path : Path.left(Path.size() - suffix.size() - 1);
}

QString BatchFileTaking(const QString& Folder, const QString& Name) {
    const QDir folder(Folder);
    for (const char* suffix : {BatchExtension, SeriesTableSuffix, LinkTableSuffix})
        if (const QString file = folder.filePath(Name + suffix); QFileInfo::exists(file))
            return file;
    return QString();
}

QString NextFreeBatchPath() {
    const QDir folder(batchFolder());
    for (int n = 0;; ++n) {
        const QString path =
            folder.filePath(QStringLiteral("Batch%1%2").arg(n).arg(BatchExtension));
        if (!QFileInfo::exists(path))
            return path;
    }
}

void DeleteBatchFiles(const QString& Path) {
    if (std::unique_ptr<TBatchDt> batch = ReadBatchFile(Path))
        batch->Jobs.DeleteAllJobFiles(batchFolder());
    const QString base = batchBase(Path);
    for (const char* suffix : {BatchExtension, SeriesTableSuffix, LinkTableSuffix})
        removeIfPresent(base + QLatin1String(suffix));
}

void DuplicateBatchFiles(const QString& Path) {
    const QString newPath = NextFreeBatchPath();
    const QString newBase = batchBase(newPath);
    const QString oldBase = batchBase(Path);
    std::unique_ptr<TBatchDt> batch = ReadBatchFile(Path);
    if (!batch)
        return;
    copyIfPresent(oldBase + BatchExtension, newBase + BatchExtension);
    batch->SetName(fileName(newBase));
    moveTables(*batch, oldBase, newBase,
               [](const QString& From, const QString& To) { copyIfPresent(From, To); });
    // The job files belong to the source, whose list still names them.
    batch->Jobs.Clear();
    WriteBatchFile(newPath, *batch);
}

bool RenameBatchFiles(const QString& Source, TBatchDt& Batch, const QString& Dest) {
    const QString oldBase = batchBase(Source);
    const QString newBase = batchBase(Dest);
    // A table left under the new name by an earlier batch would not be replaced, and the batch
    // would then name that table instead of its own: nothing moves.
    const QString taken =
        QFileInfo::exists(Dest)
            ? Dest
            : BatchFileTaking(QFileInfo(newBase).absolutePath(), fileName(newBase));
    if (!taken.isEmpty()) {
        logFailure("RenameBatchFiles",
                   QStringLiteral("\"%1\" is not renamed: \"%2\" exists.").arg(Source, taken));
        BeepMessageDlg(TranslateText(QStringLiteral("Batch already exists!")), mtWarning);
        return false;
    }
    // Without its batch file nothing else moves: the tables stay with the batch that names them.
    if (!renameIfPresent(oldBase + BatchExtension, newBase + BatchExtension))
        return false;
    Batch.SetName(fileName(newBase));
    moveTables(Batch, oldBase, newBase,
               [](const QString& From, const QString& To) { renameIfPresent(From, To); });
    return true;
}

void RenameBatchFile(const QString& Source, const QString& Dest) {
    std::unique_ptr<TBatchDt> batch = ReadBatchFile(Source);
    // The batch file is always "<base>.bth", whatever ending Dest was given with.
    if (batch && RenameBatchFiles(Source, *batch, Dest))
        WriteBatchFile(batchBase(Dest) + BatchExtension, *batch);
}

} // namespace vantu::batch
