/*
 * Prints a batch by turning its series table into rows, each with a document, printer, quantity
 * and values, and feeding them to a print session. Run checks the setup, loads the rows, drops
 * those that cannot be printed, opens the documents and sends the rest in one or more passes.
 * Grouped batches keep the data sessions open across the passes and end them once at the close;
 * otherwise a session ends whenever the document changes. The open session, the row list with its
 * cursor, and the current document and printer are shared by the steps, so their order matters.
 */
#include "batch/BBatchPrintProcess.h"

#include "batch/BBatchPrint_Dg.h"
#include "batch/BBatchTable.h"
#include "batch/BDocReader.h"
#include "common/VantuInterface.h"
#include "common/VntInterfaceFactory.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/datetime/DateTime.h"
#include "platform/path/Path.h"
#include "printengine/IPrinter_It.h"
#include "printengine/IVexo_It.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <limits>

namespace vantu::batch {

namespace {

// Returns the position of the first entry equal to Text in any letter case, or -1. Column names,
// printers and documents are all matched this way.
qsizetype indexOfText(const QStringList& List, const QString& Text) {
    for (qsizetype i = 0; i < List.size(); ++i)
        if (List[i].compare(Text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A warning box; unattended runs write it to the error log.
void say(const QString& Text) {
    BeepMessageDlg(Text, mtWarning);
}

// Argument fills %1 only when it is not null, so a text without a placeholder is returned as
// translated.
QString nothingPrinted(const char* Pattern, const QString& Argument = QString()) {
    QString text = TranslateText(QString::fromLatin1(Pattern));
    return Argument.isNull() ? text : text.arg(Argument);
}

} // namespace

// Batch is kept by address and must outlive this object. PrinterVar may be null, in which case no
// printers are known.
TBatchPrintProcess::TBatchPrintProcess(TBatchDt& Batch, QString Folder, TPrinterVar* PrinterVar)
    : Folder(std::move(Folder)), Batch(&Batch), PrinterVar(PrinterVar) {}

TBatchPrintProcess::~TBatchPrintProcess() = default;

// Later steps use PrinterSetup, TypeObject and SeriesTable without testing them, so Run and Ready
// must both pass through here before anything else.
bool TBatchPrintProcess::canPrint() {
    if (!Batch->PrinterSetup) {
        say(nothingPrinted("The batch has no printer setup: nothing is printed."));
        return false;
    }
    if (!Batch->TypeObject || !Batch->TypeObject->SeriesTable) {
        say(nothingPrinted("The batch has no series table: nothing is printed."));
        return false;
    }
    // The index is tested before Items is called, because Items does no bounds check of its own.
    // Without ToJob the job index is not looked at.
    if (ToJob && (JobIndex < 0 || JobIndex >= Batch->Jobs.Count() ||
                  !usablePlainFileName(Batch->Jobs.Items(JobIndex)->Name, "Run"))) {
        say(nothingPrinted("The job has no name its files can take: nothing is printed."));
        return false;
    }
    // The count comes from the batch file: the wizard never stores one outside 1 to 1000.
    if (const int32_t count = Batch->PrinterSetup->SerieCount;
        count < MinSerieCount || count > MaxSerieCount) {
        const QString text =
            TranslateText(QStringLiteral("The batch is to be printed %1 times, not 1 to 1000: "
                                         "nothing is printed."))
                .arg(count);
        LogError(QStringLiteral("BBatchPrintProcess"), QStringLiteral("TBatchPrintProcess"),
                 QStringLiteral("Run"), text, nullptr, Continuable);
        say(text);
        return false;
    }
    return true;
}

// Makes the same checks as Run and fills Rows, but opens no session. Run loads the rows afresh.
bool TBatchPrintProcess::Ready() {
    return canPrint() && LoadRows();
}

bool TBatchPrintProcess::Run() {
    // Each run opens a new session. Names left from an earlier run would make SelectRow believe
    // that the document and printer were already set there.
    CurrentDocument.clear();
    CurrentPrinter.clear();
    if (!canPrint())
        return false;
    ProgressDialog = std::make_unique<TBatchPrint_Dg>();
    ProgressDialog->show();
    ProgressDialog->ShowInit();
    if (!LoadRows()) {
        ProgressDialog.reset();
        return false;
    }
    // The quantity check needs only the rows, while printers can be checked only once the session
    // step has listed them. Both come before OpenDocuments, so a document whose rows have all been
    // dropped is not opened.
    dropOversizedRows();
    OpenSession();
    dropUnknownPrinters();
    ProgressDialog->ShowOpening();
    OpenDocuments();
    const TBatchPrnDt& setup = *Batch->PrinterSetup;
    if (Batch->GroupDoc)
        BeginAllSessions();
    // With quantities 2 and 3 and a SerieCount of 3, "By line" makes one pass with 6 and 9, while
    // "By batch" makes three passes with 2 and 3 each.
    if (setup.DocExitMode)
        PrintPass(setup.DecExitMode, setup.SerieCount);
    else
        for (int32_t pass = 0; pass < setup.SerieCount; ++pass)
            PrintPass(setup.DecExitMode, 1);
    if (Batch->GroupDoc)
        EndGroupedSessions();
    CloseSession();
    Batch->LastPrint = Now();
    ProgressDialog.reset();
    return true;
}

// Rows is emptied first, so a failed load leaves no rows of an earlier one. Success does not mean
// there is something to print: the table may have no checked row.
bool TBatchPrintProcess::LoadRows() {
    Rows.Clear();
    const QString name = Batch->TypeObject->SeriesTable->TableName;
    const QString path = QDir(Folder).filePath(name);
    if (!usablePlainFileName(name, "LoadRows")) {
        say(nothingPrinted("The series table \"%1\" cannot be read: nothing is printed.", name));
        return false;
    }
    TBatchTable table;
    try {
        // The batch's own table, by its exact name: another spelling is another batch's.
        table = ReadBatchTable(path);
    } catch (const std::exception& e) {
        LogError(QStringLiteral("BBatchPrintProcess"), QStringLiteral("TBatchPrintProcess"),
                 QStringLiteral("LoadRows"), path, &e, Continuable);
        say(nothingPrinted("The series table \"%1\" cannot be read: nothing is printed.", path));
        return false;
    }
    const bool database = Batch->BatchType == btyBd;
    const QStringList fixed =
        database ? QStringList{FieldNum, FieldPrint, FieldLinkQuantity, FieldDocument}
                 : QStringList{FieldNum, FieldPrint, FieldQuantity};
    // The loaders use the positions of these columns without testing for -1, so a missing one has
    // to stop the load here.
    for (const QString& column : fixed)
        if (table.IndexOf(column) < 0) {
            say(TranslateText(
                    QStringLiteral(
                        "The series table \"%1\" lacks the column %2: nothing is printed."))
                    .arg(path, column));
            return false;
        }
    if (database)
        LoadDatabaseRows(table);
    else
        LoadDocumentRows(table);
    return true;
}

// Adds the table's remaining columns to the row added last, so it must directly follow AddRow. A
// column Lot holding A7 becomes "Lot=A7", which SendValues splits again.
void TBatchPrintProcess::addValues(const TBatchTable& Table, int Row, const QStringList& Fixed) {
    QStringList& values = Rows.LastRow()->Values;
    for (int field = 0; field < Table.Fields.size(); ++field) {
        const QString& column = Table.Fields[field].Name;
        if (indexOfText(Fixed, column) < 0)
            values.append(column + u'=' + Table.Text(Row, field));
    }
}

void TBatchPrintProcess::LoadDocumentRows(const TBatchTable& Table) {
    const QStringList fixed{FieldNum, FieldPrint, FieldQuantity};
    const int check = Table.IndexOf(FieldPrint);
    const int quantity = Table.IndexOf(FieldQuantity);
    const auto* kind = dynamic_cast<const TBatchDocDt*>(Batch->TypeObject.get());
    const QString document = kind != nullptr ? kind->DocName : QString();
    QString printer = Batch->PrinterSetup->PrinterName;
    bool printerRead = false;
    for (int row = 0; row < Table.Rows.size(); ++row) {
        if (Table.Text(row, check) != QLatin1String(CheckTrue))
            continue;
        // All rows share one document, so its printer is read once, at the first checked row; with
        // no checked row the document is not read.
        if (Batch->PrinterSetup->DocPrinter && !printerRead) {
            printer = TDocReader(document).GetPrinterName();
            printerRead = true;
        }
        Rows.AddRow(document, Table.Integer(row, quantity), printer);
        addValues(Table, row, fixed);
    }
}

void TBatchPrintProcess::LoadDatabaseRows(const TBatchTable& Table) {
    const QStringList fixed{FieldNum, FieldPrint, FieldLinkQuantity, FieldDocument};
    const int check = Table.IndexOf(FieldPrint);
    const int quantity = Table.IndexOf(FieldLinkQuantity);
    const int documentColumn = Table.IndexOf(FieldDocument);
    for (int row = 0; row < Table.Rows.size(); ++row) {
        if (Table.Text(row, check) != QLatin1String(CheckTrue))
            continue;
        QString document;
        // The raw cell is passed rather than its text, so that a null can be told apart. A row
        // whose document is not found is left out without a message.
        if (!ResolveDocument(Table.Rows[row][documentColumn], document))
            continue;
        const QString printer = Batch->PrinterSetup->DocPrinter
                                    ? TDocReader(document).GetPrinterName()
                                    : Batch->PrinterSetup->PrinterName;
        Rows.AddRow(document, Table.Integer(row, quantity), printer);
        addValues(Table, row, fixed);
    }
}

// Turns a stored document value into the path of an existing file. Path may have been changed even
// when the result is false, so use it only on true.
bool ResolveBatchDocument(const QVariant& Value, QString& Path) {
    if (Value.isNull())
        return false;
    Path = fromStoredPath(Value.toString());
    // The "Batch Dir" takes a relative value whole ("2024\label.dct" stays in its subfolder);
    // of an absolute one, written for another machine, only the file name.
    if (GetBatchAddPath())
        Path = QDir(fromStoredPath(GetBatchOptionDir()))
                   .filePath(QDir::isRelativePath(Path) ? Path : QFileInfo(Path).fileName());
    // Only the last suffix is replaced: "label.v2.txt" becomes "label.v2.dct", and "label" becomes
    // "label.dct".
    if (GetBatchAddDct()) {
        const QFileInfo info(Path);
        const QString suffix = info.suffix();
        Path = (suffix.isEmpty() ? Path : Path.left(Path.size() - suffix.size() - 1)) +
               QStringLiteral(".dct");
    }
    Path = resolveCaseInsensitive(Path);
    return QFileInfo(Path).isFile();
}

bool TBatchPrintProcess::ResolveDocument(const QVariant& Value, QString& Path) const {
    return ResolveBatchDocument(Value, Path);
}

// The position of a name in Printers is later passed to SetPrinterPort as the port number, so the
// list must keep the order it comes in. Without a printer interface it is empty, and
// dropUnknownPrinters then removes every row.
void TBatchPrintProcess::OpenSession() {
    CreateVexoOleIntf(Session);
    Session->Connect(PrinterVar);
    Printers = PrinterVar != nullptr && PrinterVar->PrinterIntf
                   ? PrinterVar->PrinterIntf->GetPrinters()
                   : QStringList();
}

void TBatchPrintProcess::dropUnknownPrinters() {
    QStringList unknown;
    Rows.RemoveIf([&](const TBatchSerieItem& Row) {
        if (indexOfText(Printers, Row.Printer) >= 0)
            return false;
        if (!unknown.contains(Row.Printer))
            unknown.append(Row.Printer);
        return true;
    });
    // Such rows are never printed on whatever printer was current before them.
    for (const QString& printer : unknown)
        say(TranslateText(
                QStringLiteral("The printer \"%1\" is not installed: its rows are not printed."))
                .arg(printer));
}

// Widening before multiplying keeps the product exact: 3,000,000 labels times 1000 is
// 3,000,000,000, beyond the 2,147,483,647 an int32_t holds.
int64_t TBatchPrintProcess::Quantity(const TBatchSerieItem& Row, int32_t Multiplier) {
    return int64_t(Multiplier) * int64_t(Row.Quantity);
}

// Removes the rows whose label count would not fit the int32_t that PrintPass and
// EndGroupedSessions cast it to. Only the first refusal is shown, so a long table does not bring
// up a box per row.
void TBatchPrintProcess::dropOversizedRows() {
    const TBatchPrnDt& setup = *Batch->PrinterSetup;
    // The largest multiplier a row's quantity meets: "By line" multiplies in each pass, and
    // grouped sessions end with the quantity times the count.
    const int32_t multiplier = setup.DocExitMode || Batch->GroupDoc ? setup.SerieCount : 1;
    QStringList refused;
    Rows.RemoveIf([&](const TBatchSerieItem& Row) {
        const int64_t labels = Quantity(Row, multiplier);
        if (labels >= std::numeric_limits<int32_t>::min() &&
            labels <= std::numeric_limits<int32_t>::max())
            return false;
        refused << TranslateText(QStringLiteral("A row of %1 labels, %2 times, makes more labels "
                                                "than one print takes: it is not printed."))
                       .arg(Row.Quantity)
                       .arg(multiplier);
        return true;
    });
    if (!refused.isEmpty())
        say(refused.first());
}

// Opens each distinct document once, in row order. Its position in Documents serves as the session
// number PrintPass gives to BeginDataSession.
void TBatchPrintProcess::OpenDocuments() {
    Documents.clear();
    QStringList refused;
    for (int i = 0; i < Rows.Count(); ++i) {
        const QString& document = Rows.Items(i)->Document;
        if (indexOfText(Documents, document) >= 0 || indexOfText(refused, document) >= 0)
            continue;
        // The session numbers only the documents it opened: a document it refused (it says
        // why) leaves the session's numbers and these in step, and its rows out.
        if (Session->OpenDocument(document))
            Documents.append(document);
        else
            refused.append(document);
    }
    Rows.RemoveIf(
        [&](const TBatchSerieItem& Row) { return indexOfText(Documents, Row.Document) < 0; });
}

void TBatchPrintProcess::BeginAllSessions() {
    for (int32_t i = 0, n = Session->GetOpenDocumentsCount(); i < n; ++i)
        Session->BeginDataSession(i);
}

// Makes the current row's document and printer active, calling the session only when they differ
// from the last ones set. The quantity is sent each time. CloseData relies on CurrentPrinter as
// left here.
void TBatchPrintProcess::SelectRow(int32_t Quantity) {
    const TBatchSerieItem& row = *Rows.CurrentRow();
    if (CurrentDocument != row.Document) {
        Session->SetActiveDocument(row.Document);
        CurrentDocument = row.Document;
    }
    if (CurrentPrinter != row.Printer) {
        const qsizetype index = indexOfText(Printers, row.Printer);
        if (index >= 0) {
            Session->SetPrinterPort(int32_t(index));
            CurrentPrinter = row.Printer;
        }
    }
    Session->SetPrintQuantity(Quantity);
}

void TBatchPrintProcess::SendValues() {
    for (const QString& line : Rows.CurrentRow()->Values) {
        // The split is at the first equals sign, so "Note=a=b" gives the name Note and the value
        // "a=b". A line without one is sent whole as a name with an empty value.
        const qsizetype at = line.indexOf(u'=');
        Session->SetDataValue(line.left(at), at < 0 ? QString() : line.mid(at + 1));
    }
}

// Ends the active data session. For a job, the buffer file has to be started before EndDataSession
// and stopped after it, so that what the session puts out on ending goes into the file of
// CurrentPrinter.
void TBatchPrintProcess::CloseData() {
    IPrinter_ItGe* printer = PrinterVar != nullptr ? PrinterVar->PrinterIntf.get() : nullptr;
    const bool buffered = ToJob && printer != nullptr;
    if (buffered) {
        const QString file = Batch->Jobs.Items(JobIndex)->FileForPrinter(CurrentPrinter);
        printer->StartBufferFile(QDir(batchFolder()).filePath(file));
    }
    Session->EndDataSession();
    if (buffered)
        printer->StopBufferFile();
}

void TBatchPrintProcess::PrintPass(bool Descending, int32_t Multiplier) {
    QString lastDocument;
    ProgressDialog->SetTotal(Rows.Count());
    Rows.StartAt(Descending);
    for (int k = 1; Rows.MoveNext(); ++k) {
        ProgressDialog->ShowProgress(k);
        const TBatchSerieItem& row = *Rows.CurrentRow();
        const auto labels = int32_t(Quantity(row, Multiplier)); // refused rows are gone
        if (Batch->GroupDoc) {
            SelectRow(labels);
        } else {
            // This must come before SelectRow, which would replace the document and printer the
            // open session belongs to. For documents A, A, B the session is closed once before B,
            // and once more after the loop.
            if (!lastDocument.isEmpty() && lastDocument != row.Document)
                CloseData();
            SelectRow(labels);
            Session->BeginDataSession(int32_t(indexOfText(Documents, row.Document)));
            lastDocument = row.Document;
        }
        SendValues();
        Session->SmartPrint();
    }
    if (!Batch->GroupDoc && !lastDocument.isEmpty())
        CloseData();
}

// Ends one session per document, at its first row in print order: rows A, B, A close A, then B.
// The quantity set beforehand is the row's own times SerieCount, in "By batch" mode too, so 2
// labels with a count of 3 give 6.
void TBatchPrintProcess::EndGroupedSessions() {
    QStringList done;
    Rows.StartAt(Batch->PrinterSetup->DecExitMode);
    while (Rows.MoveNext()) {
        const TBatchSerieItem& row = *Rows.CurrentRow();
        if (indexOfText(done, row.Document) >= 0)
            continue;
        SelectRow(int32_t(Quantity(row, Batch->PrinterSetup->SerieCount)));
        CloseData();
        done.append(CurrentDocument);
    }
}

void TBatchPrintProcess::CloseSession() {
    Session = nullptr;
    Printers.clear();
}

} // namespace vantu::batch
