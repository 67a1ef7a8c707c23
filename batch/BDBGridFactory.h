#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <any>
#include <functional>
#include <vector>

// The grids of the wizard's series and link pages: columns built at run time from a table's
// fields and the document's variables, each with its editor kind, over a table model whose
// columns are the fields.
namespace vantu::batch {

enum class TColumnKind { Plain, Check, Mask, Pick, Spin, Button };

struct TGridColumn {
    QString FieldName;
    QString Caption;
    TColumnKind Kind = TColumnKind::Plain;
    bool ReadOnly = false;
    bool EditorDisabled = false;
    int Width = 0; // 0: the grid's default
    QString Mask;
    QStringList Items;
    int MinValue = 0;
    int MaxValue = 0;
    int MaxLength = 0; // 0: no limit
    std::function<void()> OnButtonClick;
};

// A grid of columns bound to the fields of Source by name; the user may move columns.
class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* Parent = nullptr);

    void SetSource(QAbstractItemModel* Source);
    QAbstractItemModel* Source() const { return FSource; }
    const std::vector<TGridColumn>& Columns() const { return FColumns; }
    TGridColumn& Column(int Index) { return FColumns[size_t(Index)]; }
    int AppendColumn(TGridColumn Column);
    void ClearColumns();
    // The field names of the columns in the order the grid shows them.
    QStringList VisibleFieldOrder() const;
    // Spreads the columns without a width of their own over the grid's width, now and
    // whenever the grid is resized.
    void FitColumns();
    // The grid row of the source row, and back.
    int CurrentRow() const;
    void SetCurrentRow(int Row);
    // Closes the open editor without writing what it holds: a command wrote the cell itself.
    void CancelEdit();
    // The editor the grid has open, if any.
    QPointer<QWidget> OpenEditor;

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void spread();

    class TGridModel;
    TGridModel* FModel;
    QPointer<QAbstractItemModel> FSource;
    std::vector<TGridColumn> FColumns;
    bool FFit = false;
};

// Arguments of every addition, in order: field name (text), caption (text), the kind's own
// value, read-only (applied only when a bool), width in pixels (applied only when not 0).
using TColumnArgs = std::vector<std::any>;

class TDBGridFactory {
public:
    explicit TDBGridFactory(TDBGrid* Grid) : Grid(Grid) {}
    TDBGrid* Grid;

    int AddColumn(const TColumnArgs& Args);
    int AddCheckColumn(const TColumnArgs& Args);
    // Third argument: the edit mask.
    int AddMaskColumn(const TColumnArgs& Args);
    // Third argument: the items, a QStringList; only they may be chosen.
    int AddPickColumn(const TColumnArgs& Args);
    // Values 1 to 65000.
    int AddSpinColumn(const TColumnArgs& Args);
    // Third argument: the button's handler (std::function<void()>); at most 255 characters.
    int AddButtonColumn(const TColumnArgs& Args);

    static void SetupColumn(TGridColumn& Column, const TColumnArgs& Args);

private:
    int add(TGridColumn Column, const TColumnArgs& Args);
};

} // namespace vantu::batch
