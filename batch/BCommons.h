#pragma once

#include <QAbstractTableModel>
#include <QSqlRecord>
#include <QStringList>

namespace vantu {
class ITablestore_It;
}

// What the extraction pages show and the later pages read: the records of the chosen table,
// filter or query, as the shared data module of the records pages opens them.
namespace vantu::batch {

// The records of one answer, read whole: the fields with their Qt SQL types, then the rows.
class TAnswerSet : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Reset(const QSqlRecord& Fields, QList<QVariantList> Rows);
    void Clear() { Reset(QSqlRecord(), {}); }
    bool Active() const { return !FFields.isEmpty(); }
    const QSqlRecord& Fields() const { return FFields; }
    QStringList FieldNames() const;
    int RecordCount() const { return int(FRows.size()); }
    QVariant Value(int Row, const QString& Field) const;

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;

private:
    QSqlRecord FFields;
    QList<QVariantList> FRows;
};

// The shared data module as the wizard uses it: the answer of a table (and its filter) and
// the answer of a query.
class TBatchCommons {
public:
    virtual ~TBatchCommons() = default;
    TAnswerSet TableAnswer;
    TAnswerSet QueryAnswer;

    // Kind 1: the table of the lines "SourceName=" and "LTableName="; kind 3: the query the
    // description lines of the data source give (its "SQL=" line), run as it is stored there.
    virtual void OpenAnswer(const QStringList& Answer, int Kind) = 0;
    // The table answer takes the filter the layer built from the current criterion values,
    // the values bound by the layer; false when the layer or the data set refused it (the
    // answer is then unfiltered).
    virtual bool FilterTable(ITablestore_It& Layer) = 0;
    // The table answer without a filter.
    virtual void UnfilterTable() = 0;
};

// The data module over the answers of a database layer object (the wizard's own): the layer
// opens and filters, this reads the rows it then holds through its answer models. It never
// connects nor builds a statement.
class TLayerCommons : public TBatchCommons {
public:
    // Layer may be null (no layer could be made): no answer then holds records. The layer
    // outlives this object.
    explicit TLayerCommons(ITablestore_It* Layer) : FLayer(Layer) {}
    void OpenAnswer(const QStringList& Answer, int Kind) override;
    bool FilterTable(ITablestore_It& Layer) override;
    void UnfilterTable() override;

private:
    // Opens the table answer for reading (with the filter the layer holds) and reads it.
    void readTable();
    ITablestore_It* FLayer;
};

} // namespace vantu::batch
