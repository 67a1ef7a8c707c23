// The commands of the document series page: the series table made, opened or converted from
// its older layout, the grid built from the document's variables, and the row commands.
#include "batch/BBatchDt.h"
#include "batch/BBatchTable.h"
#include "batch/BDBGridFactory.h"
#include "batch/BDocReader.h"
#include "batch/BGoToLineDg.h"
#include "batch/BSeriesTable.h"
#include "batch/BWizBatchCtrl.h"
#include "batch/BWizBatchDg.h"
#include "batch/zBatchFileAccess.h"
#include "common/zUtils.h"
#include "data/zInfoFieldCustom.h"
#include "data/zInfoFieldValueList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

namespace vantu::batch {

namespace {

TSeriesTable& table() {
    return *TBatchCmd::Dlg()->tbDocSeries;
}

// Null when the batch is of another kind.
TBatchDocDt* documentKind() {
    return dynamic_cast<TBatchDocDt*>(TBatchCmd::Batch()->TypeObject.get());
}

QString deleteCaption() {
    return TranslateText(QStringLiteral("Delete"));
}

// Switches the button and the menu entry together. The entry is found by its translated caption,
// so the menu must be built before this is called, and both places must translate the same text.
void SetDeleteEnabled(bool Enabled) {
    TWizBatchDlg* dlg = TBatchCmd::Dlg();
    dlg->btDelDocSerie->setEnabled(Enabled);
    for (QAction* action : dlg->pmPopup->actions())
        if (action->text() == deleteCaption())
            action->setEnabled(Enabled);
}

// Takes the row from the grid, limited to the table, and makes it the table's Current; an empty
// table gives 0.
int currentRow() {
    TWizBatchDlg* dlg = TBatchCmd::Dlg();
    table().Current =
        std::clamp(dlg->dxDocView->CurrentRow(), 0, std::max(0, table().RecordCount() - 1));
    return table().Current;
}

// A negative row is ignored, as after deleting the last remaining row. There is no upper limit
// here, so callers pass rows that exist.
void moveTo(int Row) {
    if (Row < 0)
        return;
    table().Current = Row;
    TBatchCmd::Dlg()->dxDocView->SetCurrentRow(Row);
}

// The number shown in the row, which starts at 1, not its index; a null cell reads as 0.
int32_t number(int Row) {
    return table().Value(Row, FieldNum).toInt();
}

class TDocSeriesCmd : public TBatchCmd {};

// Prepares the page: connections and menu, then the document's fields, the table and finally the
// grid. FieldInfos is read once and serves the new table, the conversion and the grid, so it must
// be filled before any of them.
class TInitDocSeriesCmd : public TDocSeriesCmd {
public:
    std::vector<std::unique_ptr<TInfoField_Gen>> FieldInfos;
    TDBGridFactory* Factory = nullptr;

    void ExecuteWith(const TCmdArgs& Args) override {
        TWizBatchDlg* dlg = Dlg();
        dlg->btPrint->setEnabled(true);
        dlg->btCreateJob->setEnabled(true);
        const auto* events = Args.empty() ? nullptr : std::any_cast<TPageEvents>(&Args[0]);
        QObject* owner = events != nullptr ? events->Context : nullptr;
        const auto handler = [&](size_t Index) -> std::function<void()> {
            if (events != nullptr && Index < events->Handlers.size())
                return events->Handlers[Index];
            return [] {};
        };
        QObject::connect(dlg->btAddDocSerie, &QPushButton::clicked, owner, handler(0));
        QObject::connect(dlg->btDelDocSerie, &QPushButton::clicked, owner, handler(1));
        // Comes before the table is opened or made, because both of those steps set the state of
        // the menu's delete entry.
        buildMenu(owner, handler);
        dlg->dxDocView->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(dlg->dxDocView, &QWidget::customContextMenuRequested, owner,
                         [dlg](const QPoint& At) {
                             dlg->pmPopup->popup(dlg->dxDocView->viewport()->mapToGlobal(At));
                         });

        TBatchDocDt* kind = documentKind();
        if (kind == nullptr)
            return;
        FieldInfos = TDocReader(kind->DocName, dlg->PublicFile).ReadFieldInfos();
        // A table whose file is gone has no rows left to keep: a new one takes its place.
        if (kind->SeriesTable && QFileInfo::exists(resolveTable(kind->SeriesTable->TableName)))
            OpenSeriesTable();
        else
            CreateSeriesTable();
        BuildGrid();
        const TBatchPrnDt* setup = Batch()->PrinterSetup.get();
        const TDocReader reader(kind->DocName);
        // The label shows the document's own printer or the one in the setup, by the same rule
        // that the setup applies to the batch.
        const QString printer = setup != nullptr && setup->DocPrinter ? reader.GetPrinterName()
                                : setup != nullptr                    ? setup->PrinterName
                                                                      : QString();
        dlg->lbDocPrinter->setText(QStringLiteral(": ") + printer);
        dlg->lbDocFormat->setText(QStringLiteral(": ") + reader.GetFormatName());
    }

    // Makes a table with one row, numbered 1 and with quantity 1, and a column for each variable
    // of the document. ConvertOldTable also calls it to get the new layout, then fills the rows.
    void CreateSeriesTable() {
        TBatchDocDt* kind = documentKind();
        const QString name =
            QFileInfo(batchBase(Controller()->BatchFile)).fileName() + SeriesTableSuffix;
        const QString path = QDir(Controller()->Folder).filePath(name);
        table().Close();
        QStringList variables;
        for (const auto& field : FieldInfos)
            variables << field->Name;
        TBatchTable rows;
        rows.Fields = DocumentSeriesFields(variables);
        const int row = rows.AppendRow();
        rows.SetCell(row, FieldNum, 1);
        rows.SetCell(row, FieldQuantity, 1);
        // The new table replaces a file left under its name once it is whole; a name the table
        // cannot keep leaves the batch without a table, as it was.
        table().Create(path, rows);
        // Set only once the file exists, so a failed creation does not leave a description of a
        // table that is not there.
        kind->CreateTable();
        kind->SeriesTable->TableName = name;
        kind->SeriesTable->Columns = rows.FieldNames();
        // A series keeps at least one row, so deleting is off while there is just one.
        SetDeleteEnabled(false);
    }

    void OpenSeriesTable() {
        TBatchDocDt* kind = documentKind();
        const QString path = resolveTable(kind->SeriesTable->TableName);
        table().Close();
        table().Open(path);
        // A table without this field has the older layout. It is closed before the conversion,
        // which copies the file and may then replace it.
        if (!table().HasField(FieldNum)) {
            table().Close();
            ConvertOldTable(path);
        }
        SetDeleteEnabled(table().RecordCount() > 1);
    }

    // The old rows are read from a copy, since the new table can take the name of the old one.
    // Each is then written into the new layout.
    void ConvertOldTable(const QString& Path) {
        const QFileInfo info(Path);
        // Just the last extension is replaced, so a file a.b.db is copied to a.b.Tp.
        const QString copy = info.dir().filePath(info.completeBaseName() + QStringLiteral(".Tp"));
        // QFile::copy does not overwrite, so a copy left from an earlier run has to go first.
        QFile::remove(copy);
        if (!QFile::copy(Path, copy))
            throw EBatchTableError("The series table cannot be copied for its conversion");
        const TBatchTable old = ReadBatchTable(copy);
        CreateSeriesTable();
        const QList<std::pair<QString, QString>> fixed{{QStringLiteral("FieldNum"), FieldNum},
                                                       {QStringLiteral("FieldP"), FieldPrint},
                                                       {QStringLiteral("FieldQte"), FieldQuantity}};
        for (int row = 0; row < old.Rows.size(); ++row) {
            // The new table already has one row, so the first old row fills it and the others are
            // added at the end: 3 old rows end as rows 0, 1 and 2.
            const int target = row == 0 ? 0 : table().InsertRow(table().RecordCount());
            for (const auto& [from, to] : fixed) {
                const int field = old.IndexOf(from);
                // A fixed field that the old table lacks is set to null, which also replaces the
                // starting number and quantity in the first row.
                table().SetValueNoPost(target, to, field >= 0 ? old.Rows[row][field] : QVariant());
            }
            // Variables are matched by name. A column whose variable has left the document is
            // dropped, and a variable new to the document stays unset.
            for (const auto& info : FieldInfos) {
                const int field = old.IndexOf(info->Name);
                if (field >= 0)
                    table().SetValueNoPost(target, info->Name, old.Rows[row][field]);
            }
        }
        table().Post();
        // Removed only after the new rows are posted, so an error before this point leaves the old
        // data in the copy.
        QFile::remove(copy);
    }

    void BuildGrid() {
        TDBGrid* grid = Dlg()->dxDocView;
        TDBGridFactory factory(grid);
        // Lends the local factory to the two column methods below; it is null again before the
        // method ends.
        Factory = &factory;
        grid->ClearColumns();
        // Follows the stored column order. A name that is neither a variable of the document nor
        // one of the fixed fields gets no column.
        for (const QString& name : documentKind()->SeriesTable->Columns) {
            const auto found = std::find_if(FieldInfos.begin(), FieldInfos.end(),
                                            [&](const auto& f) { return f->Name == name; });
            if (found != FieldInfos.end())
                addVariableColumn(**found);
            else
                addFixedColumn(name);
        }
        Factory = nullptr;
        grid->FitColumns();
    }

private:
    QString resolveTable(const QString& Name) const {
        if (!isPlainFileName(Name))
            throw EBatchTableError("The series table has no usable name");
        return QDir(Controller()->Folder).filePath(Name);
    }

    void addFixedColumn(const QString& Name) {
        if (Name == QLatin1String(FieldNum))
            Factory->AddColumn({Name, TranslateText(QStringLiteral("Row")), {}, true});
        else if (Name == QLatin1String(FieldPrint))
            Factory->AddCheckColumn({Name, TranslateText(QStringLiteral("Print")), {}, {}, 35});
        else if (Name == QLatin1String(FieldQuantity))
            Factory->AddSpinColumn({Name, TranslateText(QStringLiteral("Quantity"))});
    }

    void addVariableColumn(const TInfoField_Gen& Field) {
        // The prompt is the caption the user sees; without one, the variable's name stands in.
        const QString caption = Field.Prompt.isEmpty() ? Field.Name : Field.Prompt;
        // The kind of input decides the cell editor: free text, a pick list or a mask. A value
        // list or mask object of an unexpected class gives an empty list or mask instead of
        // failing.
        switch (Field.Kind) {
        case ctStandard:
            Factory->AddColumn({Field.Name, caption});
            break;
        case ctValueList: {
            const auto* list = dynamic_cast<const TInfoFieldValueList*>(&Field);
            Factory->AddPickColumn(
                {Field.Name, caption, list != nullptr ? list->Values : QStringList()});
            break;
        }
        case ctCustomed: {
            const auto* custom = dynamic_cast<const TInfoFieldCustom*>(&Field);
            Factory->AddMaskColumn(
                {Field.Name, caption, custom != nullptr ? custom->Mask : QString()});
            break;
        }
        // Other kinds get no column here, although their field is in the table.
        default:
            break;
        }
    }

    template <class HandlerOf> void buildMenu(QObject* Owner, HandlerOf handler) {
        QMenu* menu = Dlg()->pmPopup;
        // The popup is shared with the database series page, so its old entries are removed first.
        menu->clear();
        struct Item {
            const char* Caption;
            const char* Name;
            int Handler; // -1: a separator
        };
        // The last value is the place in the page's handler list, which is not the menu order:
        // Insert is third in that list but second in the menu.
        const Item items[] = {{"Add", "miAddSer", 0},
                              {"Insert", "miInsSer", 2},
                              {"Delete", "miDelSer", 1},
                              {"-", "miSep1", -1},
                              {"Go to line..", "miGoToLine", 3},
                              {"-", "miSep2", -1},
                              {"Use same quantity", "miUseSameQty", 4},
                              {"Check All", "miCheckAll", 5},
                              {"Uncheck All", "miUncheckAll", 6}};
        for (const Item& item : items) {
            QAction* action =
                item.Handler < 0
                    ? menu->addSeparator()
                    : menu->addAction(TranslateText(QString::fromLatin1(item.Caption)));
            action->setObjectName(QString::fromLatin1(item.Name));
            if (item.Handler >= 0)
                QObject::connect(action, &QAction::triggered, Owner, handler(size_t(item.Handler)));
        }
    }
};

// Leaves the page: changes are posted before the table closes, and the grid's column order is
// stored for the next BuildGrid.
class TRefreshDocSeriesCmd : public TDocSeriesCmd {
public:
    void Execute() override {
        TWizBatchDlg* dlg = Dlg();
        // A table that could not be made or opened leaves the batch's columns as they are.
        const bool open = table().Active();
        if (open) {
            table().Post();
            table().Close();
        }
        if (TBatchDocDt* kind = documentKind(); open && kind != nullptr && kind->SeriesTable)
            kind->SeriesTable->Columns = dlg->dxDocView->VisibleFieldOrder();
        // Stops the popup requests until a page asks for them again.
        dlg->dxDocView->setContextMenuPolicy(Qt::DefaultContextMenu);
    }
};

class TAddDocSerieCmd : public TDocSeriesCmd {
public:
    void Execute() override {
        // The count is taken before the insertion, so it is both the new row's index and one less
        // than its number: with 3 rows, the new one has index 3 and number 4.
        const int count = table().RecordCount();
        const int row = table().InsertRow(count);
        table().SetValueNoPost(row, FieldNum, count + 1);
        table().SetValueNoPost(row, FieldQuantity, 1);
        table().Post();
        moveTo(row);
        // There are now at least two rows if the table had one, so deleting is allowed.
        SetDeleteEnabled(true);
    }
};

// Puts a row before the current one and gives it that row's number. With rows 1, 2, 3 and the
// second current, the new row becomes 2 and the old 2 and 3 become 3 and 4, so the numbers stay
// without gaps.
class TInsDocSerieCmd : public TDocSeriesCmd {
public:
    void Execute() override {
        const int current = currentRow();
        const int32_t n = number(current);
        const int row = table().InsertRow(current);
        table().SetValueNoPost(row, FieldNum, n);
        table().SetValueNoPost(row, FieldQuantity, 1);
        // Starts after the new row, whose number is already right.
        for (int r = row + 1; r < table().RecordCount(); ++r)
            table().SetValueNoPost(r, FieldNum, number(r) + 1);
        table().Post();
        // The row is looked up by its number, so the selection lands on it wherever it stands
        // after the post.
        moveTo(table().Locate(FieldNum, n));
        SetDeleteEnabled(true);
    }
};

class TDelDocSerieCmd : public TDocSeriesCmd {
public:
    void Execute() override {
        // Nothing changes unless the user confirms.
        if (!ShowBatchMessage(3))
            return;
        const int current = currentRow();
        const int32_t n = number(current);
        // The rows below move up by one before the deletion. For that moment the row to delete and
        // the next one both carry n, so the step relies on Locate giving the first of them.
        for (int r = current + 1; r < table().RecordCount(); ++r)
            table().SetValueNoPost(r, FieldNum, number(r) - 1);
        table().DeleteRow(table().Locate(FieldNum, n));
        table().Post();
        // The following row takes the place of the deleted one. After deleting the last of 4 rows,
        // index 3 becomes 2, the new last row.
        moveTo(std::min(current, table().RecordCount() - 1));
        SetDeleteEnabled(table().RecordCount() > 1);
    }
};

class TGoToLineDocSerieCmd : public TDocSeriesCmd {
public:
    void Execute() override {
        TGoToLineDlg dialog(Dlg());
        // The number entered is the one shown in the row, so it is looked up in the table and not
        // used as an index.
        if (dialog.exec() == QDialog::Accepted)
            moveTo(table().Locate(FieldNum, dialog.spNumLine->value()));
    }
};

class TSameQtyDocSerieCmd : public TDocSeriesCmd {
public:
    void Execute() override {
        table().Post();
        const int current = currentRow();
        const QVariant quantity = table().Value(current, FieldQuantity);
        // An unset quantity is not spread over the other rows.
        if (quantity.isNull())
            return;
        for (int r = 0; r < table().RecordCount(); ++r)
            table().SetValueNoPost(r, FieldQuantity, quantity);
        // Writes all the changed rows at once after the loop.
        table().Post();
        moveTo(current);
    }
};

// Marks or clears all rows for printing, and returns to the row that was current.
template <bool Checked> class TMarkAllDocSerieCmd : public TDocSeriesCmd {
public:
    void Execute() override {
        table().Post();
        const int current = currentRow();
        MarkAllRows(table(), Checked);
        moveTo(current);
    }
};
using TCheckAllDocSerieCmd = TMarkAllDocSerieCmd<true>;
using TUncheckAllDocSerieCmd = TMarkAllDocSerieCmd<false>;

} // namespace

// Callers know the commands only by these numbers. They differ from the handler places in the menu
// table above, so changing one does not change the other.
void RegisterDocSeriesCmds() {
    RegisterBatchCmd(30, makeBatchCmd<TInitDocSeriesCmd>);
    RegisterBatchCmd(31, makeBatchCmd<TRefreshDocSeriesCmd>);
    RegisterBatchCmd(32, makeBatchCmd<TAddDocSerieCmd>);
    RegisterBatchCmd(33, makeBatchCmd<TDelDocSerieCmd>);
    RegisterBatchCmd(34, makeBatchCmd<TInsDocSerieCmd>);
    RegisterBatchCmd(35, makeBatchCmd<TGoToLineDocSerieCmd>);
    RegisterBatchCmd(36, makeBatchCmd<TSameQtyDocSerieCmd>);
    RegisterBatchCmd(37, makeBatchCmd<TCheckAllDocSerieCmd>);
    RegisterBatchCmd(38, makeBatchCmd<TUncheckAllDocSerieCmd>);
}

} // namespace vantu::batch
