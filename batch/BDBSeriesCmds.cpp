// The commands of the database series page: the series table made once from the extracted
// records and the links (one row per record, up to the batch limit when it is set), its grid
// and menu, and the row commands: documents, quantities, marks, search and the format check.
#include "batch/BBatchCmd.h"
#include "batch/BBatchDt.h"
#include "batch/BBatchPrintProcess.h"
#include "batch/BBatchTable.h"
#include "batch/BCommons.h"
#include "batch/BDBGridFactory.h"
#include "batch/BDocReader.h"
#include "batch/BSeriesTable.h"
#include "batch/BWizBatchCtrl.h"
#include "batch/BWizBatchDg.h"
#include "batch/zBatchFileAccess.h"
#include "common/zEnumDefs.h"
#include "common/zUtils.h"
#include "common/zValueText.h"
#include "common/zVntIniFile.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"
#include "tablestore/ITablestore_It.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlField>

namespace vantu::batch {

namespace {

// The table belongs to the dialog, so every command here works on the same open table and the same
// current row. Its Current and the grid's row are two values, which currentRow and moveTo bring
// together.
TSeriesTable& table() {
    return *TBatchCmd::Dlg()->tbBDSeries;
}

// Every path to a series or link table is made here: the stored name must be a plain file name,
// and the folder comes from the controller. A name with anything more raises EBatchTableError
// before a file is touched.
QString tablePath(const QString& Name) {
    if (!isPlainFileName(Name))
        throw EBatchTableError("The series table has no usable name");
    return QDir(TBatchCmd::Controller()->Folder).filePath(Name);
}

// Reads the grid's row, limits it to the table and stores it as the table's Current, which
// SeekValue later starts from. With 5 rows, a grid row of -1 gives 0 and one of 7 gives 4. An
// empty table also gives 0, so the result is no proof that a row exists.
int currentRow() {
    table().Current = std::clamp(TBatchCmd::Dlg()->dxBDSeries->CurrentRow(), 0,
                                 std::max(0, table().RecordCount() - 1));
    return table().Current;
}

// A row outside the table is ignored and both positions stay as they were, so callers can pass the
// result of a search without testing it first.
void moveTo(int Row) {
    if (Row < 0 || Row >= table().RecordCount())
        return;
    table().Current = Row;
    TBatchCmd::Dlg()->dxBDSeries->SetCurrentRow(Row);
}

// True when the link settings say that each record names its own document. The document is then
// filled from the records and shown in a plain column; otherwise, also without a kind or a link,
// the user picks it with a button.
bool documentInTable() {
    const TBatchBDDt* kind = TBatchCmd::DatabaseKind();
    return kind != nullptr && kind->Link && kind->Link->DocNameInTb;
}

// The same choice for the quantity: taken from the records, or 1 in each row and changed by the
// user in a spin column.
bool quantityInTable() {
    const TBatchBDDt* kind = TBatchCmd::DatabaseKind();
    return kind != nullptr && kind->Link && kind->Link->QteInTb;
}

// The records of the extraction, opened when the page comes first.
TAnswerSet& extraction() {
    TWizBatchDlg* dlg = TBatchCmd::Dlg();
    const TBatchBDDt* kind = TBatchCmd::DatabaseKind();
    // A request is read through QueryAnswer and every other extraction mode through TableAnswer.
    // The flag picks both the answer and the way to open it, so the two must stay in step.
    const bool query = kind != nullptr && kind->ExtractMode == extRequest;
    TAnswerSet& answer = query ? dlg->CommonsDM->QueryAnswer : dlg->CommonsDM->TableAnswer;
    // An answer already open is used as it stands and is not run again.
    if (!answer.Active()) {
        if (query)
            CreateBatchCmd(52)->ExecuteWith({false});
        else
            OpenReferenceTable();
    }
    return answer;
}

// Prepares the page on entry. The handlers come first, because the grid's button column and the
// menu connect to them; then the table is opened or made, because the grid is built from its
// column list; the labels of the current row come last.
class TInitBDSeriesCmd : public TBatchCmd {
public:
    TDBGridFactory* Factory = nullptr;
    QStringList VarNames;

    void ExecuteWith(const TCmdArgs& Args) override {
        TWizBatchDlg* dlg = Dlg();
        // The pointer form of any_cast gives null instead of throwing when the argument has
        // another type. The handler list is then empty, and handler() answers with functions that
        // do nothing.
        const auto* events = Args.empty() ? nullptr : std::any_cast<TPageEvents>(&Args[0]);
        FOwner = events != nullptr ? events->Context : nullptr;
        if (events != nullptr)
            FHandlers = events->Handlers;
        const TBatchPrnDt* setup = Batch()->PrinterSetup.get();
        dlg->btPrint->setEnabled(true);
        dlg->btCreateJob->setEnabled(true);
        // The check compares the label formats of the documents in the rows. It is offered when
        // there is no printer setup or when the setup names one printer for all, and not when each
        // document brings its own.
        dlg->btCheckFormat->setEnabled(setup == nullptr || !setup->DocPrinter);
        QObject::connect(dlg->btCheckFormat, &QPushButton::clicked, FOwner, handler(6));
        QObject::connect(dlg->dxBDSeries, &QAbstractItemView::clicked, FOwner, handler(7));
        // Both radio buttons go to one handler, which reads the state of rbGroupDoc to learn which
        // of them is chosen.
        QObject::connect(dlg->rbGroupDoc, &QRadioButton::clicked, FOwner, handler(8));
        QObject::connect(dlg->rbStrictOrder, &QRadioButton::clicked, FOwner, handler(8));
        (Batch()->GroupDoc ? dlg->rbGroupDoc : dlg->rbStrictOrder)->setChecked(true);
        // Without a database kind there is no table to show, so the page stops here with only its
        // buttons connected.
        TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        if (kind == nullptr)
            return;
        // A table whose file is gone has no rows left to keep: a new one takes its place.
        if (kind->SeriesTable && QFileInfo::exists(tablePath(kind->SeriesTable->TableName))) {
            // The dialog's table object is reused, so it is closed before it takes another file.
            table().Close();
            table().Open(tablePath(kind->SeriesTable->TableName));
        } else {
            CreateSeriesTable();
        }
        BuildGrid();
        BuildMenu();
        dlg->dxBDSeries->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(dlg->dxBDSeries, &QWidget::customContextMenuRequested, FOwner,
                         [dlg](const QPoint& At) {
                             dlg->pmPopup->popup(dlg->dxBDSeries->viewport()->mapToGlobal(At));
                         });
        // Shows the printer and format of the row that is current on entry; later clicks in the
        // grid go through handler 7.
        CreateBatchCmd(71)->Execute();
    }

    // Builds all rows in memory and then writes the file in one step. The link table gives the
    // variable names that become columns; without that file, links stays empty and the table holds
    // only its fixed fields.
    void CreateSeriesTable() {
        TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        VarNames.clear();
        TBatchTable links;
        if (kind->Link && isPlainFileName(kind->Link->BDLinkName) &&
            QFileInfo::exists(tablePath(kind->Link->BDLinkName))) {
            links = ReadBatchTable(tablePath(kind->Link->BDLinkName));
            // A link table without this field gives a negative index, which keeps the loop from
            // running. Link rows with no variable name add no column.
            const int column = links.IndexOf(FieldPublic);
            for (int row = 0; column >= 0 && row < links.Rows.size(); ++row)
                if (!links.Text(row, column).isEmpty())
                    VarNames << links.Text(row, column);
        }
        // Only the file name is kept, without its folder, because tablePath accepts nothing else
        // and adds the folder again at each use.
        const QString name =
            QFileInfo(batchBase(Controller()->BatchFile)).fileName() + SeriesTableSuffix;
        TBatchTable rows;
        rows.Fields = DatabaseSeriesFields(VarNames);
        // One row numbered 1 is made in advance, so an extraction without records still gives a
        // table with a row. FillFromExtraction uses this row for the first record.
        rows.SetCell(rows.AppendRow(), FieldNum, 1);
        FillFromExtraction(links, rows);
        // Written once, whole: a value the table cannot keep (named in the error) leaves the
        // batch without a table rather than with rows that differ from the records.
        table().Close();
        table().Create(tablePath(name), rows);
        // The batch learns of the table only after the file has been created, so its description
        // never names a table that failed to be written.
        kind->CreateTable();
        kind->SeriesTable->TableName = name;
        kind->SeriesTable->Columns = rows.FieldNames();
    }

    void FillFromExtraction(const TBatchTable& Links, TBatchTable& Rows) {
        const TAnswerSet& source = extraction();
        // With 10 records, a limit of 3 gives 3 rows and a limit of 20 gives 10. A limit of 0
        // copies nothing and leaves just the row made in advance.
        const int limit = GetBatchLimitRecord() ? GetBatchLimitValue() : source.RecordCount();
        // Series column = source field.
        QList<std::pair<QString, QString>> mapping;
        const int column = Links.IndexOf(FieldColumn);
        // Finds the source column of a role: the first link row whose Mark field is ticked gives
        // its column name. An empty name comes back when no row is ticked or when a needed field
        // is not in the link table.
        const auto marked = [&](const char* Mark) {
            const int field = Links.IndexOf(Mark);
            for (int row = 0; field >= 0 && column >= 0 && row < Links.Rows.size(); ++row)
                if (Links.Text(row, field) == QLatin1String(CheckTrue))
                    return Links.Text(row, column);
            return QString();
        };
        // The two roles are mapped only if the records supply them. Otherwise the document stays
        // unset and the quantity keeps its starting value of 1.
        if (documentInTable())
            mapping.append({QString::fromLatin1(FieldDocument), marked(FieldDocument)});
        if (quantityInTable())
            mapping.append({QString::fromLatin1(FieldLinkQuantity), marked(FieldLinkQuantity)});
        const int variable = Links.IndexOf(FieldPublic);
        // One source column may feed several variables, since each link row adds its own pair.
        for (int row = 0; variable >= 0 && column >= 0 && row < Links.Rows.size(); ++row)
            if (!Links.Text(row, variable).isEmpty())
                mapping.append({Links.Text(row, variable), Links.Text(row, column)});
        // The rows keep each value as a label bound to its field prints it (the user's number
        // and date formats, a logical field's "True" or "False"), which the print then sends.
        QList<bool> logical;
        // The type belongs to the column, so it is asked once for each pair here and not again for
        // each record.
        for (const auto& mapped : mapping)
            logical << isLogical(source, mapped.second);
        // Row index and record index stay equal, and the number shown is one higher: record 0
        // fills the existing row 0 as number 1, and record 1 is appended as number 2.
        for (int record = 0; record < source.RecordCount() && record < limit; ++record) {
            const int row = record == 0 ? 0 : Rows.AppendRow();
            Rows.SetCell(row, FieldNum, record + 1);
            // This must come before the mapped values: a quantity from the record replaces the 1,
            // and so does a null one, which leaves the cell null.
            Rows.SetCell(row, FieldLinkQuantity, 1);
            for (qsizetype i = 0; i < mapping.size(); ++i) {
                const QVariant value = source.Value(record, mapping[i].second);
                const bool truth = logical[i] || value.typeId() == QMetaType::Bool;
                // A null in an ordinary field stays null in the row. A null in a logical field
                // still goes through PrintedValueText, so that it gets the text of a truth value.
                Rows.SetCell(row, mapping[i].first,
                             value.isNull() && !truth ? QVariant()
                                                      : PrintedValueText(value, truth));
            }
        }
    }

    // A logical field as a label bound to it finds it: of that type in the data-source model
    // (which a driver may answer as a number), or answered as a truth value.
    static bool isLogical(const TAnswerSet& Source, const QString& Field) {
        if (ITablestore_It* layer = Dlg()->Tablestore.get()) {
            // Starts as unknown, so a call that does not set the type falls through to the test on
            // the answer itself.
            uint8_t type = ftUnknown;
            layer->GetType(ExtractionFieldContext(Field), type);
            if (type == ftBooleanField)
                return true;
        }
        // A name that is not among the answer's fields, such as the empty one for a role with no
        // ticked link, gives -1 and counts as not logical.
        const int index = Source.Fields().indexOf(Field);
        return index >= 0 && Source.Fields().field(index).metaType().id() == QMetaType::Bool;
    }

    void BuildGrid() {
        TDBGrid* grid = Dlg()->dxBDSeries;
        TDBGridFactory factory(grid);
        // Factory points to a local object, so it is set back to null before the method returns
        // and must not be used outside it.
        Factory = &factory;
        grid->ClearColumns();
        const auto caption = [](const char* Text) {
            return TranslateText(QString::fromLatin1(Text));
        };
        // The stored list decides both which columns appear and their order, so the arrangement
        // saved on leaving the page comes back here. Document and quantity are each tested twice:
        // first for the plain column fed by the records, then for the one the user can change.
        for (const QString& name : TBatchCmd::DatabaseKind()->SeriesTable->Columns) {
            if (name == QLatin1String(FieldNum))
                Factory->AddColumn({name, caption("Row"), {}, true, 35});
            else if (name == QLatin1String(FieldPrint))
                Factory->AddCheckColumn({name, caption("Print"), {}, {}, 35});
            else if (name == QLatin1String(FieldDocument) && documentInTable())
                Factory->AddColumn({name, caption("Document"), {}, true});
            else if (name == QLatin1String(FieldDocument))
                Factory->AddButtonColumn({name, caption("Document"), handler(0)});
            else if (name == QLatin1String(FieldLinkQuantity) && quantityInTable())
                Factory->AddColumn({name, caption("Quantity"), {}, true});
            else if (name == QLatin1String(FieldLinkQuantity))
                Factory->AddSpinColumn({name, caption("Quantity")});
            else
                Factory->AddColumn({name, name, {}, true});
        }
        Factory = nullptr;
        grid->FitColumns();
    }

    void BuildMenu() {
        QMenu* menu = Dlg()->pmPopup;
        // The document series page fills the same popup menu, so its entries have to go before
        // these are added.
        menu->clear();
        // A negative handler number makes a separator, whose caption is not used. The other
        // numbers are places in the list of page handlers, not command numbers.
        const auto item = [&](const char* Caption, const char* Name, int Handler) {
            QAction* action = Handler < 0
                                  ? menu->addSeparator()
                                  : menu->addAction(TranslateText(QString::fromLatin1(Caption)));
            action->setObjectName(QString::fromLatin1(Name));
            if (Handler >= 0)
                QObject::connect(action, &QAction::triggered, FOwner, handler(size_t(Handler)));
        };
        item("Check All", "miCheckAll", 3);
        item("Uncheck All", "miUncheckAll", 4);
        item("-", "miSep2", -1);
        item("Search...", "miSearch", 5);
        // Copying one value to all rows makes sense only for what the user enters. If the records
        // give the document but not the quantity, the menu ends with a separator and the quantity
        // entry; if they give both, it ends with the search.
        if (!documentInTable() || !quantityInTable())
            item("-", "miSep1", -1);
        if (!documentInTable())
            item("Use same document", "miSameDoc", 1);
        if (!quantityInTable())
            item("Use same quantity", "miSameQty", 2);
    }

private:
    // An index past the end gives an empty function, so a shorter handler list leaves a button
    // without effect instead of reading outside the vector.
    std::function<void()> handler(size_t Index) const {
        if (Index < FHandlers.size())
            return FHandlers[Index];
        return [] {};
    }
    QObject* FOwner = nullptr;
    std::vector<std::function<void()>> FHandlers;
};

// Runs when the page is left: pending changes are written, the tables are closed and the column
// order is kept for BuildGrid.
class TRefreshBDSeriesCmd : public TBatchCmd {
public:
    void Execute() override {
        TWizBatchDlg* dlg = Dlg();
        // A table that could not be made or opened leaves the batch's columns as they are.
        const bool open = table().Active();
        if (open) {
            // Posting has to come before closing, as the pending row changes belong to the open
            // table.
            table().Post();
            table().Close();
        }
        dlg->tbBDLink->Close();
        if (TBatchBDDt* kind = TBatchCmd::DatabaseKind();
            open && kind != nullptr && kind->SeriesTable)
            kind->SeriesTable->Columns = dlg->dxBDSeries->VisibleFieldOrder();
        // Ends the custom menu requests, so a right click no longer opens the popup, which another
        // page may fill.
        dlg->dxBDSeries->setContextMenuPolicy(Qt::DefaultContextMenu);
    }
};

class TOpenDocBDSeriesCmd : public TBatchCmd {
public:
    void Execute() override {
        const QString path = messages().openFileName(
            TranslateText(QStringLiteral("Open")), fromStoredPath(GetDocumentsDirectory()),
            TranslateText(QStringLiteral("Documents (*.dct)|*.DCT|All files (*.*)|*.*")));
        // A cancelled dialog or a path that is no file leaves the row and its open edit untouched.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return;
        // The edit in progress is dropped first, so that the old cell text does not compete with
        // the path set next.
        Dlg()->dxBDSeries->CancelEdit();
        table().SetValue(currentRow(), FieldDocument, QFileInfo(path).absoluteFilePath());
        // The row has a new document, so the printer and format labels are read again.
        CreateBatchCmd(71)->Execute();
    }
};

// Copies one field of the current row to all rows; the field name is the template argument, so
// document and quantity share the code.
template <const char* Field> class TSameBDSerieCmd : public TBatchCmd {
public:
    void Execute() override {
        table().Post();
        const int current = currentRow();
        const QVariant value = table().Value(current, Field);
        // An unset value is not copied, so the command cannot empty the column.
        if (value.isNull())
            return;
        // The rows are changed without posting and written by the one Post after the loop.
        for (int r = 0; r < table().RecordCount(); ++r)
            table().SetValueNoPost(r, Field, value);
        table().Post();
        moveTo(current);
    }
};
using TSameDocBDSerieCmd = TSameBDSerieCmd<FieldDocument>;
using TSameQtyBDSerieCmd = TSameBDSerieCmd<FieldLinkQuantity>;

// Sets or clears the print mark in all rows, then selects the row that was current before.
template <bool Checked> class TMarkAllBDSerieCmd : public TBatchCmd {
public:
    void Execute() override {
        table().Post();
        const int current = currentRow();
        MarkAllRows(table(), Checked);
        moveTo(current);
    }
};
using TCheckAllBDSerieCmd = TMarkAllBDSerieCmd<true>;
using TUncheckAllBDSerieCmd = TMarkAllBDSerieCmd<false>;

// Finds a row whose value in the focused column begins with the text entered, ignoring case. The
// search runs from the current row to the end and does not wrap: with row 4 current among 10, rows
// 4 to 9 are tried.
class TSearchBDSerieCmd : public TBatchCmd {
public:
    void Execute() override {
        TDBGrid* grid = Dlg()->dxBDSeries;
        table().Post();
        // A grid with no focused cell searches its first column.
        const int column = grid->currentIndex().isValid() ? grid->currentIndex().column() : 0;
        if (column < 0 || column >= int(grid->Columns().size()))
            return;
        const TGridColumn& focused = grid->Columns()[size_t(column)];
        // The print mark holds no text to look for.
        if (focused.FieldName == QLatin1String(FieldPrint))
            return;
        const int current = currentRow();
        const QVariant cell = table().Value(current, focused.FieldName);
        QString text = cell.isNull() ? QString() : cell.toString();
        // Kept because a failed search leaves Current past the last row; the row number then leads
        // back to where the search began.
        const int32_t number = table().Value(current, FieldNum).toInt();
        if (!messages().inputQuery(TranslateText(QStringLiteral("Search in ")) + focused.Caption,
                                   TranslateText(QStringLiteral("Find")), text))
            return;
        if (SeekValue(table(), focused.FieldName, true, text))
            moveTo(table().Current);
        else
            moveTo(table().Locate(FieldNum, number));
    }
};

// Compares the label format of every document with that of the first one. Rows without a document
// are skipped, and a table with no document at all counts as a success.
class TCheckFormatBDSerieCmd : public TBatchCmd {
public:
    void Execute() override {
        const int current = currentRow();
        enum { Success, Missing, Different } result = Success;
        QString reference;
        bool first = true;
        // Only a different format ends the loop at once. A missing document is noted and the
        // search goes on, so with formats A, missing, B the answer is the difference, not the
        // missing file.
        for (int row = 0; row < table().RecordCount() && result != Different; ++row) {
            const QVariant value = table().Value(row, FieldDocument);
            if (value.isNull())
                continue;
            QString path;
            const bool exists = ResolveBatchDocument(value, path);
            if (first) {
                first = false;
                // Without the first document there is no format to compare with, so the check ends
                // here as missing.
                if (!exists) {
                    result = Missing;
                    break;
                }
                reference = TDocReader(path).GetFormatName();
                continue;
            }
            if (!exists)
                result = Missing;
            else if (TDocReader(path).GetFormatName() != reference)
                result = Different;
        }
        moveTo(current);
        ShowBatchMessage(result == Different ? 17 : result == Missing ? 1 : 18);
    }
};

// Fills the two labels under the grid for the current row; a row without a document shows only the
// colons.
class TShowDocInfoCmd : public TBatchCmd {
public:
    void Execute() override {
        TWizBatchDlg* dlg = Dlg();
        const int current = currentRow();
        const QVariant value = table().Value(current, FieldDocument);
        if (value.isNull()) {
            dlg->lbDBPrinter->setText(QStringLiteral(":"));
            dlg->lbDBFormat->setText(QStringLiteral(":"));
            return;
        }
        QString path;
        ResolveBatchDocument(value, path);
        const TDocReader reader(path);
        const TBatchPrnDt* setup = Batch()->PrinterSetup.get();
        // The document's own printer counts when the setup says so, otherwise the one named in the
        // setup; without a setup the name stays empty.
        const QString printer = setup != nullptr && setup->DocPrinter ? reader.GetPrinterName()
                                : setup != nullptr                    ? setup->PrinterName
                                                                      : QString();
        dlg->lbDBPrinter->setText(QStringLiteral(": ") + printer);
        dlg->lbDBFormat->setText(QStringLiteral(": ") + reader.GetFormatName());
    }
};

class TChangeGroupModeCmd : public TBatchCmd {
public:
    void Execute() override { Batch()->GroupDoc = Dlg()->rbGroupDoc->isChecked(); }
};

} // namespace

// The numbers are the contract with the callers: command 62 runs number 71 by its number, and so
// does the choice of a document, so a change here must be made there too.
void RegisterBDSeriesCmds() {
    RegisterBatchCmd(62, makeBatchCmd<TInitBDSeriesCmd>);
    RegisterBatchCmd(63, makeBatchCmd<TRefreshBDSeriesCmd>);
    RegisterBatchCmd(64, makeBatchCmd<TOpenDocBDSeriesCmd>);
    RegisterBatchCmd(65, makeBatchCmd<TSameDocBDSerieCmd>);
    RegisterBatchCmd(66, makeBatchCmd<TSameQtyBDSerieCmd>);
    RegisterBatchCmd(67, makeBatchCmd<TCheckAllBDSerieCmd>);
    RegisterBatchCmd(68, makeBatchCmd<TUncheckAllBDSerieCmd>);
    RegisterBatchCmd(69, makeBatchCmd<TSearchBDSerieCmd>);
    RegisterBatchCmd(70, makeBatchCmd<TCheckFormatBDSerieCmd>);
    RegisterBatchCmd(71, makeBatchCmd<TShowDocInfoCmd>);
    RegisterBatchCmd(72, makeBatchCmd<TChangeGroupModeCmd>);
}

} // namespace vantu::batch
