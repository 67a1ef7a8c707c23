/*
 * Shows a source model in a table view whose columns are described one at a time and tied to the
 * source by field name. TDBGridFactory turns loosely typed argument lists into column records and
 * appends them to the grid. TGridModel stores no cells: it translates each grid cell to a source
 * cell, while TGridDelegate chooses the editor by the column's kind and moves values in and out of
 * it. Model and delegate both read the column list through the grid, so adding or clearing columns
 * has to be followed by a model reset.
 */
#include "batch/BDBGridFactory.h"

#include "common/controls/GridLook.h"
#include "common/controls/MaskEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace vantu::batch {

namespace {

// A missing argument or one of another type gives an empty text. The pointer form of any_cast
// answers null on a mismatch instead of throwing, and it matches the stored type exactly, which is
// why each text type has its own test.
QString textArg(const TColumnArgs& Args, size_t Index) {
    if (Index >= Args.size())
        return QString();
    const std::any& value = Args[Index];
    if (const auto* text = std::any_cast<QString>(&value))
        return *text;
    if (const auto* bytes = std::any_cast<QByteArray>(&value))
        return QString::fromLatin1(*bytes);
    if (const auto* chars = std::any_cast<const char*>(&value))
        return QString::fromLatin1(*chars);
    return QString();
}

// A text cell holding "True" checks the box; "False" or nothing leaves it clear.
bool isChecked(const QVariant& Value) {
    // The comparison is exact and minds case: a boolean cell, whose text is "true", would show a
    // clear box.
    return Value.toString() == QLatin1String("True");
}

// A line edit with an ellipsis button beside it.
class TButtonEdit : public QWidget {
public:
    TButtonEdit(QWidget* Parent, const std::function<void()>& Click) : QWidget(Parent) {
        Edit = new QLineEdit(this);
        auto* button = new QToolButton(this);
        button->setText(QStringLiteral("..."));
        button->setObjectName(QStringLiteral("btEllipsis"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(Edit, 1);
        layout->addWidget(button);
        // The view gives the focus to the editor widget as a whole; the proxy passes it on to the
        // line edit, so typing starts there.
        setFocusProxy(Edit);
        // Click is copied into the handler, so the button does not depend on the column record
        // staying where it is. The test is needed because calling an empty std::function throws.
        QObject::connect(button, &QToolButton::clicked, this, [Click] {
            if (Click)
                Click();
        });
    }
    QLineEdit* Edit;
};

// The value a masked editor showed when it opened.
const char* const OpenedValue = "openedValue";

// Striped rows like every grid of the program, with each column's own editor.
class TGridDelegate : public TStripedRows {
public:
    explicit TGridDelegate(TDBGrid* Grid) : TStripedRows(Grid), m_grid(Grid) {}

    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                          const QModelIndex& Index) const override {
        const TGridColumn& column = m_grid->Columns()[size_t(Index.column())];
        switch (column.Kind) {
        case TColumnKind::Check:
            // A check column has no editor: a click on its box reaches the model's setData under
            // the check state role.
            return nullptr;
        case TColumnKind::Spin: {
            auto* spin = new QSpinBox(Parent);
            spin->setRange(column.MinValue, column.MaxValue);
            return spin;
        }
        case TColumnKind::Pick: {
            auto* box = new QComboBox(Parent);
            box->setEditable(false);
            box->addItems(column.Items);
            return box;
        }
        case TColumnKind::Mask: {
            // The program's own masks ("mask;literal flag;blank"), whose value keeps what was
            // typed and the literals only when the flag says so.
            auto* edit = new TMaskEdit(Parent);
            edit->SetEditMask(column.Mask);
            return edit;
        }
        case TColumnKind::Button: {
            auto* edit = new TButtonEdit(Parent, column.OnButtonClick);
            edit->Edit->setMaxLength(column.MaxLength);
            // Recorded so that CancelEdit can close it; the other kinds of editor are not
            // recorded.
            m_grid->OpenEditor = edit;
            return edit;
        }
        case TColumnKind::Plain:
            break;
        }
        return TStripedRows::createEditor(Parent, Option, Index);
    }

    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override {
        const QVariant value = Index.data(Qt::EditRole);
        // The editor's own class decides, not the column's kind. A text missing from a pick list
        // makes findText answer -1, so the box opens without a choice, and setModelData then
        // leaves the cell alone: a cell "X" over the items "A" and "B" stays "X" until one is
        // picked. TButtonEdit needs dynamic_cast because it has no Q_OBJECT.
        if (auto* spin = qobject_cast<QSpinBox*>(Editor))
            spin->setValue(value.toInt());
        else if (auto* box = qobject_cast<QComboBox*>(Editor))
            box->setCurrentIndex(box->findText(value.toString()));
        else if (auto* edit = dynamic_cast<TButtonEdit*>(Editor))
            edit->Edit->setText(value.toString());
        else if (auto* mask = dynamic_cast<TMaskEdit*>(Editor)) {
            mask->SetValue(value.toString());
            // Read back after SetValue, since the mask may have given the text another form;
            // setModelData compares against this form, not against the stored text.
            mask->setProperty(OpenedValue, mask->Value());
        } else
            TStripedRows::setEditorData(Editor, Index);
    }

    void setModelData(QWidget* Editor, QAbstractItemModel* Model,
                      const QModelIndex& Index) const override {
        // The spin box keeps its value within the column's range, so a cell holding 0 in a column
        // starting at 1 opens as 1, and committing writes 1.
        if (auto* spin = qobject_cast<QSpinBox*>(Editor))
            Model->setData(Index, spin->value());
        else if (auto* box = qobject_cast<QComboBox*>(Editor)) {
            // Only a listed value may be chosen: no choice leaves the cell as it was.
            if (box->currentIndex() >= 0)
                Model->setData(Index, box->currentText());
        } else if (auto* edit = dynamic_cast<TButtonEdit*>(Editor))
            Model->setData(Index, edit->Edit->text());
        else if (auto* mask = dynamic_cast<TMaskEdit*>(Editor)) {
            // An editor opened and closed without typing leaves the cell as it is stored, even
            // where the mask would give it another form (blanks for an empty cell).
            if (mask->Value() != mask->property(OpenedValue).toString())
                Model->setData(Index, mask->Value());
        } else
            TStripedRows::setModelData(Editor, Model, Index);
    }

private:
    TDBGrid* m_grid;
};

} // namespace

// The grid's columns over the source's fields, found by name.
class TDBGrid::TGridModel : public QAbstractTableModel {
public:
    explicit TGridModel(TDBGrid* Grid) : QAbstractTableModel(Grid), m_grid(Grid) {}

    // Qt keeps beginResetModel and endResetModel protected, so the grid asks for a reset through
    // this method.
    void reset() {
        beginResetModel();
        endResetModel();
    }
    // Searches the source's headers on each call, so the source may reorder its fields without
    // harm. Answers -1 without a source, for a column out of range or for a name the source lacks;
    // of two fields with the same name, the first is taken.
    int field(int Column) const {
        QAbstractItemModel* source = m_grid->Source();
        if (source == nullptr || Column < 0 || Column >= int(m_grid->Columns().size()))
            return -1;
        const QString& name = m_grid->Columns()[size_t(Column)].FieldName;
        for (int i = 0; i < source->columnCount(); ++i)
            if (source->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString() == name)
                return i;
        return -1;
    }
    // Only the column is translated: grid row 4 is source row 4. An invalid index tells data to
    // answer nothing and setData to refuse.
    QModelIndex sourceIndex(const QModelIndex& Index) const {
        const int column = field(Index.column());
        return column < 0 ? QModelIndex() : m_grid->Source()->index(Index.row(), column);
    }
    int rowCount(const QModelIndex& Parent) const override {
        return Parent.isValid() || m_grid->Source() == nullptr ? 0 : m_grid->Source()->rowCount();
    }
    int columnCount(const QModelIndex& Parent) const override {
        return Parent.isValid() ? 0 : int(m_grid->Columns().size());
    }
    QVariant data(const QModelIndex& Index, int Role) const override {
        const QModelIndex source = sourceIndex(Index);
        if (!source.isValid())
            return {};
        const TGridColumn& column = m_grid->Columns()[size_t(Index.column())];
        if (column.Kind == TColumnKind::Check) {
            if (Role == Qt::CheckStateRole)
                return isChecked(source.data(Qt::EditRole)) ? Qt::Checked : Qt::Unchecked;
            // Answering the other roles would print "True" or "False" beside the box.
            return {};
        }
        return source.data(Role);
    }
    // Nothing is signalled here after a write: the view learns of it when the source emits
    // dataChanged, which SetSource forwards.
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override {
        const QModelIndex source = sourceIndex(Index);
        if (!source.isValid())
            return false;
        const TGridColumn& column = m_grid->Columns()[size_t(Index.column())];
        // Flags already keep the view from editing such a column; this also stops a direct call to
        // the model.
        if (column.ReadOnly)
            return false;
        if (column.Kind == TColumnKind::Check && Role == Qt::CheckStateRole) {
            // Stored as the exact texts isChecked reads; a partly checked state counts as "False".
            const bool checked = Value.toInt() == Qt::Checked;
            return m_grid->Source()->setData(
                source, QStringLiteral("%1").arg(checked ? "True" : "False"), Qt::EditRole);
        }
        return Role == Qt::EditRole && m_grid->Source()->setData(source, Value, Qt::EditRole);
    }
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
        if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole &&
            Section < int(m_grid->Columns().size()))
            return m_grid->Columns()[size_t(Section)].Caption;
        return QAbstractTableModel::headerData(Section, Orientation, Role);
    }
    // A check column is checkable but not editable, so the view changes it without opening an
    // editor; a read-only column is neither.
    Qt::ItemFlags flags(const QModelIndex& Index) const override {
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (!Index.isValid())
            return flags;
        const TGridColumn& column = m_grid->Columns()[size_t(Index.column())];
        if (column.ReadOnly)
            return flags;
        if (column.Kind == TColumnKind::Check)
            return flags | Qt::ItemIsUserCheckable;
        return flags | Qt::ItemIsEditable;
    }

private:
    TDBGrid* m_grid;
};

TDBGrid::TDBGrid(QWidget* Parent) : QTableView(Parent), FModel(new TGridModel(this)) {
    // Installed before the header is configured: replacing it later would lose setSectionsMovable
    // and the other settings made on it.
    setHorizontalHeader(new TGradientHeader(this));
    setModel(FModel);
    setItemDelegate(new TGridDelegate(this));
    horizontalHeader()->setSectionsMovable(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
}

void TDBGrid::SetSource(QAbstractItemModel* Source) {
    // Otherwise the former source would go on resetting a grid that no longer shows it.
    if (FSource)
        disconnect(FSource, nullptr, this, nullptr);
    FSource = Source;
    if (Source != nullptr) {
        // Rows added or removed cause a full reset as well, and with it the view loses its current
        // cell and selection.
        const auto reset = [this] { FModel->reset(); };
        connect(Source, &QAbstractItemModel::modelReset, this, reset);
        connect(Source, &QAbstractItemModel::rowsInserted, this, reset);
        connect(Source, &QAbstractItemModel::rowsRemoved, this, reset);
        // Source columns are numbered differently from the grid's, so the whole grid is reported
        // as changed instead of translating the range: with 5 rows and 3 columns, from cell (0, 0)
        // to cell (4, 2).
        connect(Source, &QAbstractItemModel::dataChanged, this, [this] {
            emit FModel->dataChanged(
                FModel->index(0, 0),
                FModel->index(FModel->rowCount({}) - 1, FModel->columnCount({}) - 1));
        });
    }
    FModel->reset();
}

// The index returned is the place in FColumns, 0 for the first. It stays the column's logical
// number even when the user drags the column elsewhere.
int TDBGrid::AppendColumn(TGridColumn Column) {
    FColumns.push_back(std::move(Column));
    FModel->reset();
    return int(FColumns.size()) - 1;
}

void TDBGrid::ClearColumns() {
    FColumns.clear();
    // Columns added afterwards are not spread until FitColumns is called again.
    FFit = false;
    // Moved sections go back to their places with the columns gone.
    FModel->reset();
    for (int i = 0; i < horizontalHeader()->count(); ++i)
        horizontalHeader()->moveSection(horizontalHeader()->visualIndex(i), i);
}

// Walks the header by position on screen, so dragged columns are listed where the user put them:
// A, B, C with C moved to the front gives C, A, B. Hidden sections are not left out.
QStringList TDBGrid::VisibleFieldOrder() const {
    QStringList names;
    for (int visual = 0; visual < int(FColumns.size()); ++visual) {
        const int logical = horizontalHeader()->logicalIndex(visual);
        if (logical >= 0 && logical < int(FColumns.size()))
            names << FColumns[size_t(logical)].FieldName;
    }
    return names;
}

void TDBGrid::FitColumns() {
    // Remembered so that resizeEvent spreads the columns again at each new size.
    FFit = true;
    spread();
}

void TDBGrid::resizeEvent(QResizeEvent* Event) {
    QTableView::resizeEvent(Event);
    if (FFit)
        spread();
}

// Columns with a width of their own get it, and the others share what is left equally, but never
// less than the header's default size. In a viewport of 600 with fixed widths of 100 and 80 and
// two free columns, the room is 420 and each gets 210.
void TDBGrid::spread() {
    int fixed = 0;
    int free = 0;
    for (size_t i = 0; i < FColumns.size(); ++i) {
        if (FColumns[i].Width > 0) {
            setColumnWidth(int(i), FColumns[i].Width);
            fixed += FColumns[i].Width;
        } else
            ++free;
    }
    // May be negative when the fixed columns overfill the viewport; the maximum below then gives
    // the free ones the default size.
    const int room = viewport()->width() - fixed;
    for (size_t i = 0; i < FColumns.size(); ++i)
        if (FColumns[i].Width <= 0)
            setColumnWidth(int(i), std::max(horizontalHeader()->defaultSectionSize(),
                                            free > 0 ? room / free : 0));
}

// No current cell also answers 0, so the result alone does not tell it from the first row.
int TDBGrid::CurrentRow() const {
    return currentIndex().isValid() ? currentIndex().row() : 0;
}

void TDBGrid::CancelEdit() {
    // Closing without a commit drops what was typed, and NoHint keeps the view from opening
    // another editor.
    if (OpenEditor)
        closeEditor(OpenEditor, QAbstractItemDelegate::NoHint);
}

void TDBGrid::SetCurrentRow(int Row) {
    // Keeps the current column; without a current cell its number is -1, which the maximum turns
    // into the first column.
    setCurrentIndex(FModel->index(Row, std::max(0, currentIndex().column())));
}

// What is particular to a kind must already be in Column, as SetupColumn fills only the parts the
// kinds share.
int TDBGridFactory::add(TGridColumn Column, const TColumnArgs& Args) {
    SetupColumn(Column, Args);
    return Grid->AppendColumn(std::move(Column));
}

// Argument 0 is the field name, 1 the caption, 3 the read-only flag and 4 the width; argument 2 is
// left to the method of the kind, as a mask, a list or a click handler. An argument that is
// missing or of another type keeps the column's default for the flag and the width.
void TDBGridFactory::SetupColumn(TGridColumn& Column, const TColumnArgs& Args) {
    Column.FieldName = textArg(Args, 0);
    Column.Caption = textArg(Args, 1);
    if (Args.size() > 3)
        if (const auto* readOnly = std::any_cast<bool>(&Args[3])) {
            Column.ReadOnly = *readOnly;
            Column.EditorDisabled = *readOnly;
        }
    // A width of 0 counts as not given; the number must be stored as an int to be recognised.
    if (Args.size() > 4)
        if (const auto* width = std::any_cast<int>(&Args[4]); width != nullptr && *width != 0)
            Column.Width = *width;
}

int TDBGridFactory::AddColumn(const TColumnArgs& Args) {
    return add({}, Args);
}

int TDBGridFactory::AddCheckColumn(const TColumnArgs& Args) {
    TGridColumn column;
    column.Kind = TColumnKind::Check;
    return add(std::move(column), Args);
}

int TDBGridFactory::AddMaskColumn(const TColumnArgs& Args) {
    TGridColumn column;
    column.Kind = TColumnKind::Mask;
    column.Mask = textArg(Args, 2);
    return add(std::move(column), Args);
}

int TDBGridFactory::AddPickColumn(const TColumnArgs& Args) {
    TGridColumn column;
    column.Kind = TColumnKind::Pick;
    if (Args.size() > 2)
        if (const auto* items = std::any_cast<QStringList>(&Args[2]))
            column.Items = *items;
    // The flags can be cleared only after add, since SetupColumn copies argument 3 into both of
    // them.
    const int index = add(std::move(column), Args);
    // A pick column is never read-only, whatever its arguments say.
    Grid->Column(index).ReadOnly = false;
    Grid->Column(index).EditorDisabled = false;
    return index;
}

int TDBGridFactory::AddSpinColumn(const TColumnArgs& Args) {
    TGridColumn column;
    column.Kind = TColumnKind::Spin;
    // These limits reach the spin box in createEditor and bind what is typed there, not the values
    // the source already holds.
    column.MinValue = 1;
    column.MaxValue = 65000;
    return add(std::move(column), Args);
}

int TDBGridFactory::AddButtonColumn(const TColumnArgs& Args) {
    TGridColumn column;
    column.Kind = TColumnKind::Button;
    column.MaxLength = 255;
    if (Args.size() > 2)
        if (const auto* click = std::any_cast<std::function<void()>>(&Args[2]))
            column.OnButtonClick = *click;
    return add(std::move(column), Args);
}

} // namespace vantu::batch
