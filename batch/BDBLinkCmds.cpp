// The commands of the link page: the link table (one row per extracted field) made once and
// kept with the batch, each field tied to a public input variable, and the one field holding
// the document and the one holding the quantity, checked before the page is left.
#include "batch/BBatchCmd.h"
#include "batch/BBatchDt.h"
#include "batch/BBatchTable.h"
#include "batch/BCommons.h"
#include "batch/BDBGridFactory.h"
#include "batch/BDataModule.h"
#include "batch/BSelectfieldDg.h"
#include "batch/BSeriesTable.h"
#include "batch/BWizBatchCtrl.h"
#include "batch/BWizBatchDg.h"
#include "batch/zBatchFileAccess.h"
#include "common/ProgramState.h"
#include "common/zUtils.h"
#include "data/IData_IT.h"
#include "data/zInfoFields.h"
#include "platform/com/ComObj.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlField>
#include <QTableView>

#include <optional>

namespace vantu::batch {

namespace {

// The one link table object, held by the dialog and shared by every command here. Its Current row
// is shared as well, so code that moves Current affects whatever runs next.
TSeriesTable& table() {
    return *TBatchCmd::Dlg()->tbBDLink;
}

// Reads a cell as text, with a null cell coming back as an empty string. Callers can therefore
// test isEmpty() or compare with CheckTrue without a separate null test.
QString text(int Row, const char* Field) {
    const QVariant cell = table().Value(Row, QString::fromLatin1(Field));
    return cell.isNull() ? QString() : cell.toString();
}

// Index into Columns(), not the position on screen, which the user may change by moving columns.
// Gives -1 when the grid has no such column, for instance before BuildGrid has run.
int columnOf(const char* Field) {
    const auto& columns = TBatchCmd::Dlg()->dxLinkView->Columns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].FieldName == QLatin1String(Field))
            return int(i);
    return -1;
}

// The batch keeps only the bare name of its link table, and the folder is added at each use. A
// name that fails the check throws before any path is built, so callers never open or create a
// file under it.
QString tablePath(const QString& Name) {
    if (!isPlainFileName(Name))
        throw EBatchTableError("The link table has no usable name");
    return QDir(TBatchCmd::Controller()->Folder).filePath(Name);
}

// The extraction grid of the batch's mode.
QTableView* extractionGrid(TExtractMode Mode) {
    TWizBatchDlg* dlg = TBatchCmd::Dlg();
    return Mode == extFilter    ? dlg->dxFilterTable
           : Mode == extRequest ? dlg->dxRqTable
                                : dlg->dxAllTable;
}

// The mouse is pressed in the link grid: the marks are made exclusive before the grid
// toggles the clicked box. The press comes from the event loop, where nothing else would
// catch a table the disk cannot take: the page says why and the press goes no further, so
// the box stays as the file holds it.
class TLinkMouseFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        // The release that follows a refused press is swallowed once and the flag cleared, so the
        // grid never sees half a click.
        if (Event->type() == QEvent::MouseButtonRelease && m_refused) {
            m_refused = false;
            return true;
        }
        if (Event->type() != QEvent::MouseButtonPress)
            return false;
        // The filter sits on the viewport, so this position is already in the coordinates that
        // columnAt and rowAt expect in command 56.
        const QPoint at = static_cast<QMouseEvent*>(Event)->position().toPoint();
        m_refused = !RunGuarded("dxLinkViewMouseDown", [&] {
            // Both values travel as int inside std::any; TControlCheckCmd casts them back to
            // exactly int, so another number type here would throw there.
            CreateBatchCmd(56)->ExecuteWith({at.x(), at.y()});
        });
        // True stops the event before the grid handles it and the box is not toggled; false lets
        // the grid toggle it after the marks were adjusted.
        return m_refused;
    }

private:
    bool m_refused = false; // the release of a refused press goes no further either
};

// Common base of the link page's commands. It holds the one step that several of them need:
// bringing the page's controls in line with the state of the batch.
class TDBLinkPgCmd : public TBatchCmd {
public:
    static void UpdateLinkControls() {
        TWizBatchDlg* dlg = Dlg();
        TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        // Once a series table exists the links are frozen: the two check boxes are disabled and
        // only the change button stays usable. Without one it is the other way round.
        const bool finished = kind != nullptr && kind->SeriesTable != nullptr;
        dlg->chExistChDoc->setEnabled(!finished);
        dlg->chExistChQte->setEnabled(!finished);
        dlg->btChangeLinks->setEnabled(finished);
        if (kind != nullptr && kind->Link) {
            // setChecked does not emit clicked, the signal the page's handlers are connected to,
            // so restoring the saved flags does not set off those handlers.
            dlg->chExistChDoc->setChecked(kind->Link->DocNameInTb);
            dlg->chExistChQte->setChecked(kind->Link->QteInTb);
        }
        // Command 57 hides or shows the mark columns from the check boxes, so it must come after
        // they are set. It has to be run explicitly because no clicked signal did it.
        CreateBatchCmd(57)->Execute();
    }
};

// Prepares the page in a fixed order: signals, link table, variables and grid, automatic links,
// then control states.
class TInitBDLinkPgCmd : public TDBLinkPgCmd {
public:
    QStringList VarNames;

    // Args[0] may hold the page's events and Args[1] a pointer to a list that receives the
    // variable names. The first is cast by pointer, so another type counts as no events; the
    // second is cast by value, so another type throws.
    void ExecuteWith(const TCmdArgs& Args) override {
        TWizBatchDlg* dlg = Dlg();
        const auto* events = Args.empty() ? nullptr : std::any_cast<TPageEvents>(&Args[0]);
        QStringList* pageNames = Args.size() > 1 ? std::any_cast<QStringList*>(Args[1])
                                                 : static_cast<QStringList*>(nullptr);
        // Handler 0 serves both check boxes, 1 the change button and 2 the button in the variables
        // column. An index beyond the list gives a function that does nothing.
        const auto handler = [&](size_t Index) -> std::function<void()> {
            if (events != nullptr && Index < events->Handlers.size())
                return events->Handlers[Index];
            return [] {};
        };
        QObject* owner = events != nullptr ? events->Context : nullptr;
        // The owner is the filter's parent and deletes it; Qt drops a destroyed filter from the
        // viewport by itself.
        if (owner != nullptr)
            dlg->dxLinkView->viewport()->installEventFilter(new TLinkMouseFilter(owner));
        QObject::connect(dlg->chExistChDoc, &QCheckBox::clicked, owner, handler(0));
        QObject::connect(dlg->chExistChQte, &QCheckBox::clicked, owner, handler(0));
        QObject::connect(dlg->btChangeLinks, &QPushButton::clicked, owner, handler(1));

        TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        if (kind == nullptr)
            return;
        bool created = false;
        // The kept table is used only if the batch has a link and its file is still on disk;
        // otherwise a new one is made.
        if (kind->Link && QFileInfo::exists(tablePath(kind->Link->BDLinkName))) {
            OpenLinkTable();
        } else {
            CreateLinkTable();
            created = true;
        }
        LoadVariables(handler(2));
        if (pageNames != nullptr)
            *pageNames = VarNames;
        // Only a newly made table is linked automatically, so choices the user saved in an
        // existing one are not overwritten. AutoLink reads VarNames, so LoadVariables has to come
        // first.
        if (created)
            AutoLink();
        UpdateLinkControls();
    }

    static void CreateLinkTable() {
        TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        const QString name =
            QFileInfo(batchBase(Controller()->BatchFile)).fileName() + LinkTableSuffix;
        // The flags are read now because NewLink below replaces the link settings; they are
        // written back afterwards so that rebuilding the table keeps the user's two choices.
        const bool docInTable = kind->Link && kind->Link->DocNameInTb;
        const bool qtyInTable = kind->Link && kind->Link->QteInTb;
        // One row per column of the extraction grid, in the order the grid shows them; a
        // field whose name the table cannot keep is left out, and the user is told which.
        TBatchTable rows;
        rows.Fields = LinkFields();
        QString refused;
        const QTableView* grid = extractionGrid(kind->ExtractMode);
        const QAbstractItemModel* model = grid->model();
        const int count = model != nullptr ? model->columnCount() : 0;
        const TTableField column = rows.Fields[rows.IndexOf(FieldColumn)];
        for (int visual = 0; visual < count; ++visual) {
            // Turns a screen position into a model column. If the user dragged model column 2 to
            // the front, visual 0 gives logical 2 and that field becomes the first row.
            const int logical = grid->horizontalHeader()->logicalIndex(visual);
            const QString field = model->headerData(logical, Qt::Horizontal).toString();
            // The row number passed is the one the field would get, since refused fields add no
            // row: with two rows kept so far, the next candidate is checked as row 2.
            if (const QString problem = StorageProblem(column, int(rows.Rows.size()), field);
                !problem.isEmpty()) {
                if (refused.isEmpty())
                    refused = problem;
                continue;
            }
            rows.SetCell(rows.AppendRow(), FieldColumn, field);
        }
        // With no usable field the table still gets one blank row, so row 0 exists when Current is
        // set to it below.
        if (rows.Rows.isEmpty())
            rows.AppendRow();
        table().Close();
        table().Create(tablePath(name), rows);
        // The link settings change only after Create has returned. If it throws, the batch still
        // has its earlier link name and flags.
        kind->NewLink();
        kind->Link->BDLinkName = name;
        kind->Link->DocNameInTb = docInTable;
        kind->Link->QteInTb = qtyInTable;
        table().Current = 0;
        // Only the first refusal is reported, and only once the table is complete, so one message
        // appears however many fields were left out.
        if (!refused.isEmpty())
            BeepMessageDlg(refused, mtWarning);
    }

    static void OpenLinkTable() {
        TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        const QString path = tablePath(kind->Link->BDLinkName);
        table().Close();
        table().Open(path);
        if (table().HasField(FieldColumn))
            return;
        // An older layout: a new table from the current fields takes its place.
        table().Close();
        const QFileInfo info(path);
        const QString copy = info.dir().filePath(info.completeBaseName() + QStringLiteral(".Tp"));
        // QFile::copy does not overwrite an existing file, so a leftover copy must go first. The
        // copy then stands beside the table while CreateLinkTable runs, and remains there if that
        // throws.
        QFile::remove(copy);
        QFile::copy(path, copy);
        CreateLinkTable();
        QFile::remove(copy);
    }

    void LoadVariables(std::function<void()> Chooser) {
        TWizBatchDlg* dlg = Dlg();
        // The list starts with an empty name, which AutoLink skips. If the data object cannot be
        // created or the listing fails, this is the only entry, and the grid is built all the
        // same.
        VarNames = QStringList{QString()};
        if (const ComPtr<IData_IT> data = InterfaceCast<IData_IT>(CreateComObject(CLASS_Data))) {
            data->SetParam(dlg->PublicFile, QString());
            QStringList names;
            // Uses the shared data module when there is one; otherwise a temporary one lives just
            // long enough to list the variables.
            if (dmSid != nullptr) {
                dmSid->ListPublicVariables(names);
            } else {
                TdmSid sid;
                sid.ListPublicVariables(names);
            }
            bool ok = false;
            data->SetListField(names, ok);
            QList<TInfoField_Gen*> infos;
            if (ok)
                data->GetListFieldInput(&infos, ok);
            // The list hands over its objects: each name is copied out first and the object is
            // then deleted here.
            for (TInfoField_Gen* info : infos) {
                VarNames << info->Name;
                delete info;
            }
        }
        BuildGrid(std::move(Chooser));
    }

    // Rebuilds the columns from scratch, so it can run again on a filled grid. While a series
    // table exists all columns are read-only; the field name column is so in either case.
    static void BuildGrid(std::function<void()> Chooser) {
        TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        const bool locked = kind->SeriesTable != nullptr;
        TDBGrid* grid = Dlg()->dxLinkView;
        grid->ClearColumns();
        TDBGridFactory factory(grid);
        // The empty third argument keeps the place of the kind's own value, because arguments are
        // read by position and read-only must be the fourth.
        factory.AddColumn({QString::fromLatin1(FieldColumn),
                           TranslateText(QStringLiteral("Database fields")),
                           {},
                           true});
        factory.AddCheckColumn({QString::fromLatin1(FieldDocument),
                                TranslateText(QStringLiteral("Document")),
                                {},
                                locked});
        factory.AddCheckColumn({QString::fromLatin1(FieldLinkQuantity),
                                TranslateText(QStringLiteral("Quantity")),
                                {},
                                locked});
        // The handler must be stored as a std::function<void()>, the exact type the factory names
        // for this argument; a bare lambda in its place would be held under a different type.
        factory.AddButtonColumn({QString::fromLatin1(FieldPublic),
                                 TranslateText(QStringLiteral("Variables")), std::move(Chooser),
                                 locked});
        grid->FitColumns();
    }

    // Links each field to the variable of the same name, ignoring case. A field "Total" and a
    // variable "TOTAL" match, and the variable's own spelling is stored.
    void AutoLink() {
        const TTableField linked = table().Table().Fields[table().Table().IndexOf(FieldPublic)];
        QString refused;
        for (int row = 0; row < table().RecordCount(); ++row) {
            const QString field = text(row, FieldColumn);
            for (const QString& name : VarNames)
                if (!name.isEmpty() && name.compare(field, Qt::CaseInsensitive) == 0) {
                    // A variable whose name the table cannot keep is not linked; the user is
                    // told which.
                    if (const QString problem = StorageProblem(linked, row, name);
                        !problem.isEmpty()) {
                        if (refused.isEmpty())
                            refused = problem;
                        // The search for this row ends here, so the field stays unlinked while the
                        // remaining rows are still tried.
                        break;
                    }
                    table().SetValueNoPost(row, FieldPublic, name);
                    break;
                }
        }
        // The rows were changed without posting; this single Post covers them all.
        table().Post();
        if (!refused.isEmpty())
            BeepMessageDlg(refused, mtWarning);
    }
};

// Runs on a mouse press in the grid, before the grid toggles the box. It clears the marks that
// would conflict and leaves the pressed cell itself to the grid.
class TControlCheckCmd : public TDBLinkPgCmd {
public:
    void ExecuteWith(const TCmdArgs& Args) override {
        if (Args.size() < 2)
            return;
        TDBGrid* grid = Dlg()->dxLinkView;
        const int column = grid->columnAt(std::any_cast<int>(Args[0]));
        const int row = grid->rowAt(std::any_cast<int>(Args[1]));
        // A press outside the cells gives -1, and a locked column must not lose its marks to a
        // click that cannot set a new one.
        if (column < 0 || row < 0 || grid->Columns()[size_t(column)].ReadOnly)
            return;
        const QString& field = grid->Columns()[size_t(column)].FieldName;
        table().Current = row;
        if (field == QLatin1String(FieldDocument))
            ExclusiveMark(FieldLinkQuantity, FieldDocument);
        else if (field == QLatin1String(FieldLinkQuantity))
            ExclusiveMark(FieldDocument, FieldLinkQuantity);
    }

private:
    // One field cannot be both document and quantity, and each mark belongs to one field. Say A is
    // the document and B the quantity: pressing B's document box clears B's quantity and A's
    // document, then the grid's toggle marks B as document.
    static void ExclusiveMark(const char* Other, const char* This) {
        const int current = table().Current;
        const QString column = text(current, FieldColumn);
        table().SetValueNoPost(current, QString::fromLatin1(Other),
                               QString::fromLatin1(CheckFalse));
        for (int row = 0; row < table().RecordCount(); ++row)
            if (text(row, FieldColumn) != column)
                table().SetValueNoPost(row, QString::fromLatin1(This),
                                       QString::fromLatin1(CheckFalse));
        table().Post();
    }
};

// Shows each mark column only while its check box is ticked. The marks stay in the table when a
// column is hidden.
class TExistChampCmd : public TDBLinkPgCmd {
public:
    void Execute() override {
        TWizBatchDlg* dlg = Dlg();
        if (const int doc = columnOf(FieldDocument); doc >= 0)
            dlg->dxLinkView->setColumnHidden(doc, !dlg->chExistChDoc->isChecked());
        if (const int qty = columnOf(FieldLinkQuantity); qty >= 0)
            dlg->dxLinkView->setColumnHidden(qty, !dlg->chExistChQte->isChecked());
        // Hiding or showing a column changes the room left for the others, so the widths are
        // spread again.
        dlg->dxLinkView->FitColumns();
    }
};

class TRefreshLinkCmd : public TDBLinkPgCmd {
public:
    void Execute() override {
        TWizBatchDlg* dlg = Dlg();
        if (table().Active()) {
            // Pending changes are posted before the table closes.
            table().Post();
            table().Close();
        }
        if (TBatchBDDt* kind = TBatchCmd::DatabaseKind(); kind != nullptr && kind->Link) {
            // Saves the check boxes with the batch; UpdateLinkControls reads them back when the
            // page is prepared again.
            kind->Link->DocNameInTb = dlg->chExistChDoc->isChecked();
            kind->Link->QteInTb = dlg->chExistChQte->isChecked();
        }
    }
};

// Reopens the links for editing after the user confirms, at the price of the series table built
// from them.
class TChangeLinkPgCmd : public TDBLinkPgCmd {
public:
    void Execute() override {
        if (!ShowBatchMessage(13))
            return;
        TWizBatchDlg* dlg = Dlg();
        if (TBatchBDDt* kind = TBatchCmd::DatabaseKind())
            kind->DropTable(Controller()->Folder);
        // Must follow DropTable, since it looks at kind->SeriesTable to decide which controls are
        // enabled.
        UpdateLinkControls();
        dlg->btPrint->setEnabled(false);
        dlg->btCreateJob->setEnabled(false);
        // Unlocks the existing columns in place rather than rebuilding the grid, which would need
        // the chooser handler again. The field name column stays read-only.
        for (size_t i = 0; i < dlg->dxLinkView->Columns().size(); ++i) {
            TGridColumn& column = dlg->dxLinkView->Column(int(i));
            if (column.FieldName != QLatin1String(FieldColumn)) {
                column.ReadOnly = false;
                column.EditorDisabled = false;
            }
        }
        // The columns were changed through plain references, which signal nothing to the view, so
        // the repaint is asked for here.
        dlg->dxLinkView->viewport()->update();
    }
};

class TValidChLinkPgCmd : public TDBLinkPgCmd {
public:
    // A duplicate link and a missing document mark are both reported in one pass, messages 11 and
    // 7. A quantity fault ends the check at once, since the field type can only be tested on a
    // marked row. A table that is not open counts as valid.
    bool IsValid() override {
        TWizBatchDlg* dlg = Dlg();
        if (!table().Active())
            return true;
        table().Post();
        bool valid = true;
        if (!NoDuplicateLink()) {
            ShowBatchMessage(11);
            valid = false;
        }
        if (dlg->chExistChDoc->isChecked() && markedRow(FieldDocument) < 0) {
            ShowBatchMessage(7);
            valid = false;
        }
        if (dlg->chExistChQte->isChecked()) {
            const int row = markedRow(FieldLinkQuantity);
            if (row < 0) {
                ShowBatchMessage(8);
                return false;
            }
            if (!IsIntegerField(text(row, FieldColumn))) {
                ShowBatchMessage(10);
                return false;
            }
        }
        return valid;
    }

    // No variable tied to two fields, names compared without regard to case.
    static bool NoDuplicateLink() {
        TSeriesTable& links = table();
        // The search works through the table's shared Current, so the user's row is remembered
        // here and restored at the end.
        const int kept = links.Current;
        bool unique = true;
        for (int row = 0; unique && row < links.RecordCount(); ++row) {
            const QString name = text(row, FieldPublic);
            if (name.isEmpty())
                continue;
            // Starting one row further on keeps a row from matching itself. Earlier rows need no
            // second look: row 0 was already compared with row 2 when row 2's turn comes.
            links.Current = row + 1;
            unique = !TBatchCmd::SeekValue(links, QString::fromLatin1(FieldPublic), false, name);
        }
        links.Current = kept;
        return unique;
    }

    // The quantity must come from a whole-number field of Qt SQL's integer types; a value the
    // database numbers by itself is no quantity.
    static bool IsIntegerField(const QString& Name) {
        TWizBatchDlg* dlg = Dlg();
        const TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        const bool query = kind != nullptr && kind->ExtractMode == extRequest;
        TAnswerSet& answer = query ? dlg->CommonsDM->QueryAnswer : dlg->CommonsDM->TableAnswer;
        // The field types come from the answer set of the batch's mode, which may not be open yet;
        // it is opened on demand, by command 52 for a query.
        if (!answer.Active()) {
            if (query)
                CreateBatchCmd(52)->ExecuteWith({false});
            else
                OpenReferenceTable();
        }
        const int index = answer.Fields().indexOf(Name);
        // A name the answer does not contain, such as the empty one of a blank row, is treated as
        // not a whole number.
        if (index < 0)
            return false;
        const QSqlField field = answer.Fields().field(index);
        if (field.isAutoValue())
            return false;
        switch (field.metaType().id()) {
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::LongLong:
            return true;
        default:
            return false;
        }
    }

private:
    // The first row carrying the mark, or -1 if none does. An unset cell reads as empty text and
    // so counts as unmarked.
    static int markedRow(const char* Field) {
        for (int row = 0; row < table().RecordCount(); ++row)
            if (text(row, Field) == QLatin1String(CheckTrue))
                return row;
        return -1;
    }
};

// Lets the user choose a variable for the current row and writes the name straight into the link
// table.
class TShowSelectFieldCmd : public TDBLinkPgCmd {
public:
    void ExecuteWith(const TCmdArgs& Args) override {
        const QStringList names =
            Args.empty() ? QStringList() : std::any_cast<QStringList>(Args[0]);
        TWizBatchDlg* dlg = Dlg();
        TSelectfieldDlg chooser(names, dlg);
        // It stands in the middle of the program's main window, where the wizard was opened.
        if (const QWidget* main = QWidget::find(programState().ApplicationHandle))
            chooser.move(main->frameGeometry().center() - chooser.rect().center());
        chooser.exec();
        // The open editor still holds the old text, so it is closed without writing before the
        // cell is set.
        dlg->dxLinkView->CancelEdit();
        // With no current row, -1 becomes 0; with five rows the highest result is 4. The inner max
        // keeps the upper bound at 0 for an empty table, because std::clamp needs a lower bound no
        // greater than the upper.
        const int row =
            std::clamp(dlg->dxLinkView->CurrentRow(), 0, std::max(0, table().RecordCount() - 1));
        table().SetValue(row, QString::fromLatin1(FieldPublic), chooser.SelectedName);
    }
};

} // namespace

// Commands are reached by number, also from within this page: the mouse filter creates 56 and
// UpdateLinkControls 57. A number changed here must change at its callers too.
void RegisterBDLinkCmds() {
    RegisterBatchCmd(55, makeBatchCmd<TInitBDLinkPgCmd>);
    RegisterBatchCmd(56, makeBatchCmd<TControlCheckCmd>);
    RegisterBatchCmd(57, makeBatchCmd<TExistChampCmd>);
    RegisterBatchCmd(58, makeBatchCmd<TRefreshLinkCmd>);
    RegisterBatchCmd(59, makeBatchCmd<TChangeLinkPgCmd>);
    RegisterBatchCmd(60, makeBatchCmd<TValidChLinkPgCmd>);
    RegisterBatchCmd(61, makeBatchCmd<TShowSelectFieldCmd>);
}

} // namespace vantu::batch
