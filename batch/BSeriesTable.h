#pragma once

#include "batch/BBatchTable.h"

#include <QAbstractTableModel>

// A table beside a batch file as the wizard's pages edit it: read whole when opened, each
// posted change written back at once, so the file on disk is always what the grid shows: a
// change the file cannot take (a value it cannot keep, a full disk) is undone before the error
// goes on. Rows keep their physical order; Current is the row the page's commands act on.
namespace vantu::batch {

class TSeriesTable : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TSeriesTable(QObject* Parent = nullptr) : QAbstractTableModel(Parent) {}

    // Raises EBatchTableError when the file cannot be read.
    void Open(const QString& Path);
    // A new table of Fields replaces the file at Path, opened and empty.
    void Create(const QString& Path, const QList<TTableField>& Fields);
    // Table replaces the file at Path and is opened; raises, the file and this object as they
    // were, when it cannot be written.
    void Create(const QString& Path, TBatchTable Table);
    void Close();
    bool Active() const { return !FPath.isEmpty(); }
    QString TableName() const { return FPath; }
    const TBatchTable& Table() const { return FTable; }

    int RecordCount() const { return int(FTable.Rows.size()); }
    int Current = 0;
    bool HasField(const QString& Name) const { return FTable.IndexOf(Name) >= 0; }
    QVariant Value(int Row, const QString& Field) const;
    // Sets one cell and writes the table (raises, the cell as it was, when it cannot).
    void SetValue(int Row, const QString& Field, const QVariant& Value);
    // A row of null cells at Row (the end when Row is the count); its index.
    int InsertRow(int Row);
    void DeleteRow(int Row);
    // The first row whose field holds Value as a whole number; -1 when none.
    int Locate(const QString& Field, int32_t Value) const;
    // Writes the rows to the file; raises EBatchTableError after putting back the rows the
    // file holds.
    void Post();
    // Values set without writing, for a run of changes posted once.
    void SetValueNoPost(int Row, const QString& Field, const QVariant& Value);

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;

private:
    void hold(const QString& Path, TBatchTable Table);

    QString FPath;
    TBatchTable FTable;
    TBatchTable FWritten; // what the file holds
};

} // namespace vantu::batch
