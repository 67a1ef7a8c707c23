/*
 * Keeps a whole batch table in memory as an editable Qt model and writes it back whole. FTable is
 * what the grid shows, FWritten what the file last took: Post writes the first and copies it to
 * the second, or on failure restores the first from the second and rethrows. Edits in the grid
 * pass through setData and SetValue to Post, while InsertRow, DeleteRow and SetValueNoPost change
 * memory only, until the caller posts.
 */
#include "batch/BSeriesTable.h"

#include "common/zUtils.h"

#include <QFile>

#include <algorithm>

namespace vantu::batch {

void TSeriesTable::hold(const QString& Path, TBatchTable Table) {
    beginResetModel();
    // Copied before the move below, which gives up Table's contents; both tables start equal.
    FWritten = Table;
    FTable = std::move(Table);
    FPath = Path;
    Current = 0;
    endResetModel();
}

void TSeriesTable::Open(const QString& Path) {
    // The file is read before hold is entered, so a read that throws leaves the table already open
    // as it was.
    hold(Path, ReadBatchTable(Path));
}

void TSeriesTable::Create(const QString& Path, const QList<TTableField>& Fields) {
    TBatchTable table;
    table.Fields = Fields;
    Create(Path, std::move(table));
}

void TSeriesTable::Create(const QString& Path, TBatchTable Table) {
    WriteBatchTable(Path, Table);
    hold(Path, std::move(Table));
}

void TSeriesTable::Close() {
    // The empty path makes Active false, and Post then does nothing. Changes not yet posted are
    // dropped.
    hold(QString(), TBatchTable());
}

QVariant TSeriesTable::Value(int Row, const QString& Field) const {
    const int field = FTable.IndexOf(Field);
    if (field < 0 || Row < 0 || Row >= FTable.Rows.size())
        return {};
    return FTable.Rows[Row][field];
}

void TSeriesTable::SetValueNoPost(int Row, const QString& Field, const QVariant& Value) {
    const int field = FTable.IndexOf(Field);
    if (field < 0 || Row < 0 || Row >= FTable.Rows.size())
        return;
    FTable.SetCell(Row, Field, Value);
    emit dataChanged(index(Row, field), index(Row, field));
}

void TSeriesTable::SetValue(int Row, const QString& Field, const QVariant& Value) {
    SetValueNoPost(Row, Field, Value);
    Post();
}

int TSeriesTable::InsertRow(int Row) {
    // With 3 rows, 7 becomes 3 and appends, and -1 becomes 0. The views must be told the clamped
    // row, so this comes first.
    Row = std::clamp(Row, 0, RecordCount());
    beginInsertRows({}, Row, Row);
    // One null cell for each field: data and Value index a row by field without checking its
    // length.
    FTable.Rows.insert(Row, QVariantList(FTable.Fields.size()));
    endInsertRows();
    return Row;
}

void TSeriesTable::DeleteRow(int Row) {
    if (Row < 0 || Row >= RecordCount())
        return;
    beginRemoveRows({}, Row, Row);
    FTable.Rows.removeAt(Row);
    endRemoveRows();
    // With 3 rows and Current 2, a deletion leaves Current 1. In an empty table it is 0, and max
    // keeps the upper bound from falling below the lower.
    Current = std::clamp(Current, 0, std::max(0, RecordCount() - 1));
}

int TSeriesTable::Locate(const QString& Field, int32_t Value) const {
    const int field = FTable.IndexOf(Field);
    if (field < 0)
        return -1;
    for (int row = 0; row < RecordCount(); ++row)
        if (!FTable.Rows[row][field].isNull() && FTable.Integer(row, field) == Value)
            return row;
    return -1;
}

void TSeriesTable::Post() {
    if (!Active())
        return;
    try {
        WriteBatchTable(FPath, FTable);
    } catch (const EBatchTableError&) {
        // The grid shows what the file holds, never a change it refused. Changed cells are
        // put back in place (an editor of the grid may be committing one); changed rows
        // reset the grid.
        if (FTable.Rows.size() == FWritten.Rows.size() && !FTable.Rows.isEmpty()) {
            FTable = FWritten;
            emit dataChanged(index(0, 0), index(RecordCount() - 1, columnCount() - 1));
        } else {
            const int current = Current;
            beginResetModel();
            FTable = FWritten;
            Current = std::clamp(current, 0, std::max(0, RecordCount() - 1));
            endResetModel();
        }
        throw;
    }
    // Reached only after a successful write, which is what lets the failure path trust FWritten.
    FWritten = FTable;
}

// The table is flat: a valid parent is a cell, and cells have no children.
int TSeriesTable::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : RecordCount();
}

int TSeriesTable::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : int(FTable.Fields.size());
}

QVariant TSeriesTable::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || (Role != Qt::DisplayRole && Role != Qt::EditRole))
        return {};
    return FTable.Rows[Index.row()][Index.column()];
}

bool TSeriesTable::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
    if (!Index.isValid() || Role != Qt::EditRole)
        return false;
    const QString& field = FTable.Fields[Index.column()].Name;
    try {
        SetValue(Index.row(), field, Value);
    } catch (const EBatchTableError& e) {
        // The edit comes from the grid, where nothing else would catch it: the cell is back to
        // what the file still holds and the user is told why.
        BeepMessageDlg(QString::fromUtf8(e.what()), mtWarning);
        return false;
    }
    return true;
}

QVariant TSeriesTable::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Role == Qt::DisplayRole && Orientation == Qt::Horizontal && Section < FTable.Fields.size())
        return FTable.Fields[Section].Name;
    return QAbstractTableModel::headerData(Section, Orientation, Role);
}

Qt::ItemFlags TSeriesTable::flags(const QModelIndex& Index) const {
    return QAbstractTableModel::flags(Index) | Qt::ItemIsEditable;
}

} // namespace vantu::batch
