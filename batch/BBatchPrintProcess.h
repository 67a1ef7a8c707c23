#pragma once

#include "batch/BBatchDt.h"
#include "batch/bBatchSerieItem.h"
#include "platform/com/ComPtr.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace vantu {
class IVexoOle_It;
class TPrinterVar;
} // namespace vantu

// The print of a batch through a document printing session of the print engine: the rows
// marked for printing are read from the series table, every document they name is opened, and
// each row selects its document and printer, sets its quantity and values and prints. Rows
// print in their strict order, one data session per run of rows of one document, or grouped,
// one data session per document for the whole batch.
namespace vantu::batch {

// The document file a database row's document value names, after the settings that add the
// batch option folder and the extension ".dct"; false when there is no such file.
bool ResolveBatchDocument(const QVariant& Value, QString& Path);

class TBatchPrint_Dg;
class TBatchTable;

// The number of passes a batch may print, as the wizard's printer page offers it.
inline constexpr int32_t MinSerieCount = 1;
inline constexpr int32_t MaxSerieCount = 1000;

class TBatchPrintProcess {
public:
    // Folder holds the series table (the folder of the batch file).
    TBatchPrintProcess(TBatchDt& Batch, QString Folder, TPrinterVar* PrinterVar);
    ~TBatchPrintProcess();

    // The whole print. False, after saying why, when the batch cannot print: no printer setup,
    // a count of passes outside 1 to 1000 (logged too), no series table, a table that cannot
    // be read or lacks a fixed column, a job without a usable name. A row whose labels would
    // pass what one print takes (2^31 - 1) is left out, said once. The batch's LastPrint is
    // the time of a print that ran.
    bool Run();
    // Whether Run could print: the checks and the reading of the rows that come first in
    // Run, saying why not as Run would.
    bool Ready();

    QString Folder;
    TBatchDt* Batch;
    TBatchSerieList Rows;
    TPrinterVar* PrinterVar;
    ComPtr<IVexoOle_It> Session;
    QStringList Printers;
    QString CurrentDocument;
    QString CurrentPrinter;
    // Printing into the files of the job JobIndex of the batch instead of the printers.
    bool ToJob = false;
    int32_t JobIndex = -1;
    std::unique_ptr<TBatchPrint_Dg> ProgressDialog;
    // The documents the session opened, in its order: a document's index here is its index
    // in the session.
    QStringList Documents;

    bool LoadRows();
    bool ResolveDocument(const QVariant& Value, QString& Path) const;
    void OpenSession();
    void OpenDocuments();
    void BeginAllSessions();
    void SelectRow(int32_t Quantity);
    void SendValues();
    void CloseData();
    void PrintPass(bool Descending, int32_t Multiplier);
    void EndGroupedSessions();
    void CloseSession();

private:
    void LoadDocumentRows(const TBatchTable& Table);
    void LoadDatabaseRows(const TBatchTable& Table);
    void addValues(const TBatchTable& Table, int Row, const QStringList& Fixed);
    // Leaves out the rows whose printer the printer list lacks, saying so once per printer.
    void dropUnknownPrinters();
    // Leaves out the rows whose labels, times the count of passes, pass what a print takes.
    void dropOversizedRows();
    static int64_t Quantity(const TBatchSerieItem& Row, int32_t Multiplier);
    bool canPrint();
};

} // namespace vantu::batch
