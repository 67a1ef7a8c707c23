#include "batch/BCommons.h"

#include "tablestore/ITablestore_It.h"

#include <QSqlField>
#include <QSqlQueryModel>

namespace vantu::batch {

namespace {

// The whole of an answer model: its fields with their types (a model of Qt SQL gives them,
// another its headers), then every row. With Records, the values of each row are those the
// layer's record access reads from the record it stands on, moving on after each row: what a
// label bound to the field prints from (a file table's dates come as dates there, where the
// model keeps its copy's ISO text).
void readModel(QAbstractItemModel* Rows, TAnswerSet& Answer, ITablestore_It* Records = nullptr) {
    if (Rows == nullptr || Rows->columnCount() == 0) {
        Answer.Clear();
        return;
    }
    while (Rows->canFetchMore({}))
        Rows->fetchMore({});
    QSqlRecord fields;
    if (const auto* sql = qobject_cast<const QSqlQueryModel*>(Rows))
        fields = sql->record();
    if (fields.count() != Rows->columnCount()) {
        fields.clear();
        for (int c = 0; c < Rows->columnCount(); ++c) {
            const QVariant first = Rows->rowCount() > 0 ? Rows->index(0, c).data() : QVariant();
            fields.append(
                QSqlField(Rows->headerData(c, Qt::Horizontal).toString(), first.metaType()));
        }
    }
    QList<QVariantList> rows;
    rows.reserve(Rows->rowCount());
    bool atEnd = Records == nullptr;
    for (int r = 0; r < Rows->rowCount(); ++r) {
        QVariantList row;
        row.reserve(Rows->columnCount());
        for (int c = 0; c < Rows->columnCount(); ++c) {
            QVariant value = Rows->index(r, c).data(Qt::EditRole);
            if (!atEnd)
                Records->GetCurrent(fields.fieldName(c), value);
            row << value;
        }
        if (!atEnd)
            Records->GoNext(atEnd);
        rows << row;
    }
    Answer.Reset(fields, std::move(rows));
}

} // namespace

void TAnswerSet::Reset(const QSqlRecord& Fields, QList<QVariantList> Rows) {
    beginResetModel();
    FFields = Fields;
    FRows = std::move(Rows);
    endResetModel();
}

QStringList TAnswerSet::FieldNames() const {
    QStringList names;
    for (int i = 0; i < FFields.count(); ++i)
        names << FFields.fieldName(i);
    return names;
}

QVariant TAnswerSet::Value(int Row, const QString& Field) const {
    const int field = FFields.indexOf(Field);
    if (field < 0 || Row < 0 || Row >= FRows.size() || field >= FRows[Row].size())
        return {};
    return FRows[Row][field];
}

int TAnswerSet::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : int(FRows.size());
}

int TAnswerSet::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : FFields.count();
}

QVariant TAnswerSet::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || Role != Qt::DisplayRole)
        return {};
    return FRows[Index.row()].value(Index.column());
}

QVariant TAnswerSet::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Role == Qt::DisplayRole && Orientation == Qt::Horizontal && Section < FFields.count())
        return FFields.fieldName(Section);
    return QAbstractTableModel::headerData(Section, Orientation, Role);
}

void TLayerCommons::readTable() {
    if (FLayer == nullptr) {
        TableAnswer.Clear();
        return;
    }
    // A start that failed reads the rows from the model alone.
    bool endOfData = true;
    FLayer->Start(endOfData, QString());
    readModel(FLayer->AnswerModel(1), TableAnswer, endOfData ? nullptr : FLayer);
}

void TLayerCommons::OpenAnswer(const QStringList&, int Kind) {
    // The caller opened the answer on the layer (InitAnswer of the table, ReadAnswer of the
    // data source's query): the lines are what it answered.
    if (Kind == 1) {
        readTable();
        return;
    }
    if (FLayer == nullptr) {
        QueryAnswer.Clear();
        return;
    }
    readModel(FLayer->AnswerModel(3), QueryAnswer);
}

bool TLayerCommons::FilterTable(ITablestore_It& Layer) {
    QString expression;
    if (Layer.ApplyFilter(expression) != 0)
        return false;
    readTable();
    return true;
}

void TLayerCommons::UnfilterTable() {
    if (FLayer == nullptr)
        return;
    FLayer->UnFilter();
    readTable();
}

} // namespace vantu::batch
