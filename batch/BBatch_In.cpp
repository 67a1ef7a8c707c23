/*
 * Resolves batch names to files and answers questions about a batch from one cached object,
 * FBatch. The queries go through loaded, which resolves the name and lets LoadBatch keep or
 * replace the cache. The wizard and the print drop the cache first, so that they start from the
 * file, while rename, duplicate and delete only resolve names and pass them to the file functions.
 */
#include "batch/BBatch_In.h"

#include "batch/BBatchPrintProcess.h"
#include "batch/BWizBatchDg.h"
#include "batch/zBatchFileAccess.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "platform/path/Path.h"

#include <QDir>
#include <QFileInfo>

namespace vantu::batch {

// With either kind of slash the name goes through fromStoredPath and gets no extension; a bare
// "Labels" becomes "Labels.bth" in the batch folder.
QString TBatch_In::ResolveBatchPath(const QString& Name) const {
    if (Name.isEmpty())
        return Name;
    if (Name.contains(u'/') || Name.contains(u'\\'))
        return fromStoredPath(Name);
    return QDir(batchFolder()).filePath(Name + QLatin1String(BatchExtension));
}

void TBatch_In::LoadBatch(const QString& Path) {
    if (FBatch && FBatch->Name() == QFileInfo(batchBase(Path)).fileName())
        return;
    // Freed before the read, so a read that throws leaves no batch instead of the former one.
    FreeBatch();
    ReadBatchFile(Path);
}

void TBatch_In::ReadBatchFile(const QString& Path) {
    // The qualifier is needed: inside the class, the plain name finds this method and hides the
    // free function.
    FBatch = batch::ReadBatchFile(Path);
}

// The pointer belongs to FBatch and holds only until the next load or FreeBatch; it may be null.
const TBatchDt* TBatch_In::loaded(const QString& Name) {
    LoadBatch(ResolveBatchPath(Name));
    return FBatch.get();
}

bool TBatch_In::CheckBatchKind(const QString& Name, int32_t Kind) {
    const TBatchDt* batch = loaded(Name);
    if (batch == nullptr)
        return false;
    switch (Kind) {
    case 0:
    case 3:
        return batch->IsStepDefined(bsSeriesTable);
    case 1:
        return batch->IsStepDefined(bsPrinterSetup);
    case 2:
        return batch->IsStepDefined(bsExtractSetup);
    default:
        return false;
    }
}

void TBatch_In::RunWizard(int32_t Mode, const QString& Name, TPrinterVar* PrinterVar) {
    // The wizard is given a path, not the cached object; with the cache empty, the next query
    // reads the file afresh.
    FreeBatch();
    TWizBatchDlg dialog;
    if (dialog.Init(Mode, ResolveBatchPath(Name), PrinterVar))
        dialog.exec();
}

void TBatch_In::PrintBatch(const QString& Name, TPrinterVar* PrinterVar) {
    // Without this, LoadBatch could keep a cached batch of the same name and print it instead of
    // the file's present content.
    FreeBatch();
    const QString path = ResolveBatchPath(Name);
    LoadBatch(path);
    if (!FBatch)
        return;
    TBatchPrintProcess process(*FBatch, QFileInfo(path).absolutePath(), PrinterVar);
    // The batch goes back to its file, so that the program's list shows when it last printed.
    if (process.Run())
        WriteBatchFile(path, *FBatch);
}

void TBatch_In::RenameBatch(const QString& OldName, const QString& NewName) {
    RenameBatchFile(ResolveBatchPath(OldName), ResolveBatchPath(NewName));
}

void TBatch_In::DuplicateBatch(const QString& Name) {
    DuplicateBatchFiles(ResolveBatchPath(Name));
}

void TBatch_In::DeleteBatch(const QString& Name) {
    DeleteBatchFiles(ResolveBatchPath(Name));
}

// Each line gets its own ending, the last one too: "a" and "b" give "a\r\nb\r\n".
QString TBatch_In::GetComment(const QString& Name) {
    const TBatchDt* batch = loaded(Name);
    QString text;
    if (batch != nullptr)
        for (const QString& line : batch->Comment)
            text += line + QStringLiteral("\r\n");
    return text;
}

QString TBatch_In::GetParameter(const QString& Name) {
    const TBatchDt* batch = loaded(Name);
    if (batch == nullptr || batch->BatchType != btyBd)
        return QString();
    const auto* database = dynamic_cast<const TBatchBDDt*>(batch->TypeObject.get());
    return database != nullptr ? database->ParamsName : QString();
}

QString TBatch_In::GetReference(const QString& Name) {
    const TBatchDt* batch = loaded(Name);
    if (batch == nullptr)
        return QString();
    // The class of TypeObject decides here, not BatchType; an empty TypeObject fails both casts
    // and gives an empty text.
    if (const auto* document = dynamic_cast<const TBatchDocDt*>(batch->TypeObject.get()))
        return document->DocName;
    if (const auto* database = dynamic_cast<const TBatchBDDt*>(batch->TypeObject.get()))
        return database->DBName;
    return QString();
}

QString TBatch_In::GetTypeName(const QString& Name) {
    const TBatchDt* batch = loaded(Name);
    if (batch == nullptr)
        return QString();
    return TranslateText(batch->BatchType != btyDoc ? QStringLiteral("DataBase")
                                                    : QStringLiteral("Document"));
}

double TBatch_In::GetLastPrint(const QString& Name) {
    const TBatchDt* batch = loaded(Name);
    return batch != nullptr ? batch->LastPrint : 0;
}

} // namespace vantu::batch
