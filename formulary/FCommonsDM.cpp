/*
 * Keeps a record set in memory and serves it as a Qt table model, in read order or sorted by index
 * fields. TCommonsDM collects the column names, reads the rows from its source and hands them to
 * TAnswerModel. The model sorts a list of row numbers, so m_rows itself stays in read order, and
 * the row numbers passed between the two classes are positions in the current order. The model
 * reports no rows until it is active, and Refresh does nothing before OpenAnswer.
 */
#include "formulary/FCommonsDM.h"

#include "common/zUtils.h"
#include "formulary/FTablestore.h"

#include <algorithm>

namespace vantu::formulary {

// ---- TAnswerModel ----

int TAnswerModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : RecordCount();
}

int TAnswerModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : int(m_fields.size());
}

QVariant TAnswerModel::Value(int Row, int Field) const {
    if (!m_active || Row < 0 || Row >= m_rows.size() || Field < 0 || Field >= m_fields.size())
        return QVariant();
    // Row is a position in the current order, which m_order turns into an index of m_rows: with
    // m_order 2, 0, 1, row 0 shows m_rows[2]. A row with fewer values than fields gives a null
    // value.
    return m_rows[m_order[Row]].value(Field);
}

QVariant TAnswerModel::data(const QModelIndex& Index, int Role) const {
    if (Role != Qt::DisplayRole && Role != Qt::EditRole)
        return QVariant();
    const QVariant value = Value(Index.row(), Index.column());
    // Only the display text of a Boolean is translated; the edit role keeps the raw value.
    if (Role == Qt::DisplayRole && value.typeId() == QMetaType::Bool)
        return TranslateText(value.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
    return value;
}

QVariant TAnswerModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Role == Qt::DisplayRole && Orientation == Qt::Horizontal && Section >= 0 &&
        Section < m_fields.size())
        return m_fields[Section];
    return QAbstractTableModel::headerData(Section, Orientation, Role);
}

void TAnswerModel::SetRows(const QStringList& Fields, QList<QVariantList> Rows) {
    beginResetModel();
    m_fields = Fields;
    m_rows = std::move(Rows);
    // A new row set starts in read order, so an earlier OrderBy has to be repeated.
    m_order.clear();
    for (int i = 0; i < m_rows.size(); ++i)
        m_order << i;
    endResetModel();
}

void TAnswerModel::SetActive(bool Active) {
    if (Active == m_active)
        return;
    beginResetModel();
    m_active = Active;
    endResetModel();
}

void TAnswerModel::OrderBy(const QStringList& Fields) {
    // Names that match no column are skipped; with none left, the rows return to read order.
    QList<int> columns;
    for (const QString& field : Fields)
        for (int c = 0; c < m_fields.size(); ++c)
            if (m_fields[c].compare(field, Qt::CaseInsensitive) == 0)
                columns << c;
    beginResetModel();
    // Going back to read order first makes the stable sort break ties by read order, not by the
    // previous ordering: if rows 0 and 2 tie, 0 comes first even when the last ordering was 2, 0,
    // 1.
    std::sort(m_order.begin(), m_order.end());
    if (!columns.isEmpty())
        std::stable_sort(m_order.begin(), m_order.end(), [&](int A, int B) {
            for (int c : columns) {
                const QVariant& a = m_rows[A].value(c);
                const QVariant& b = m_rows[B].value(c);
                const auto order = QVariant::compare(a, b);
                if (order != QPartialOrdering::Equivalent && order != QPartialOrdering::Unordered)
                    return order == QPartialOrdering::Less;
            }
            return false;
        });
    endResetModel();
}

// ---- TCommonsDM ----

void TCommonsDM::OpenAnswer(const QStringList& Params, std::uint8_t) {
    m_fields.clear();
    for (const QString& line : Params) {
        const QString name = line.section(QLatin1Char('='), 0, 0);
        // Only the first equals sign splits the line: FieldName=A=B gives the value A=B.
        const QString value = line.section(QLatin1Char('='), 1);
        if (name.compare(QLatin1String("FieldName"), Qt::CaseInsensitive) == 0 &&
            !value.isEmpty() && !m_fields.contains(value, Qt::CaseInsensitive))
            m_fields << value;
    }
    // The index fields are columns too: the index search and its value boxes read them.
    if (m_source) {
        QStringList indexes;
        m_source->GetIndexList(indexes);
        for (const QString& index : indexes) {
            QStringList fields;
            m_source->GetIndexFieldNames(index, fields);
            for (const QString& field : fields)
                if (!m_fields.contains(field, Qt::CaseInsensitive))
                    m_fields << field;
        }
    }
    // Has to be set before Refresh, which otherwise returns without reading.
    m_opened = true;
    Refresh();
    m_answer.SetActive(true);
}

void TCommonsDM::Refresh() {
    if (!m_opened)
        return;
    QList<QVariantList> rows;
    if (m_source)
        m_source->ReadRecords(m_fields, rows);
    m_answer.SetRows(m_fields, std::move(rows));
    m_current = 0;
}

void TCommonsDM::ApplyIndex(const QStringList& Params) {
    QString index;
    for (const QString& line : Params)
        if (line.section(QLatin1Char('='), 0, 0)
                .compare(QLatin1String("IndexName"), Qt::CaseInsensitive) == 0)
            index = line.section(QLatin1Char('='), 1);
    // Primary leaves this list empty, which OrderBy takes as read order.
    QStringList fields;
    if (m_source && index.compare(QLatin1String("Primary"), Qt::CaseInsensitive) != 0)
        m_source->GetIndexFieldNames(index, fields);
    m_answer.OrderBy(fields);
}

void TCommonsDM::SetCurrentRow(int Row) {
    // With 5 records, 9 becomes 4 and -2 becomes 0. With no records the upper bound is held at 0,
    // because clamp needs a range that is not reversed.
    m_current = std::clamp(Row, 0, std::max(0, RecordCount() - 1));
}

bool TCommonsDM::Locate(const QStringList& Fields, const QStringList& Values, bool CaseInsensitive,
                        bool Partial) {
    // The search starts at row 0 of the current order, wherever the current row is. One unknown
    // field, compared with its case, or a different number of values ends it before a row is read.
    QList<int> columns;
    for (const QString& field : Fields) {
        const qsizetype at = m_fields.indexOf(field);
        if (at < 0)
            return false;
        columns << int(at);
    }
    if (columns.isEmpty() || Values.size() != columns.size())
        return false;
    const Qt::CaseSensitivity cs = CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int row = 0; row < RecordCount(); ++row) {
        bool match = true;
        for (qsizetype i = 0; match && i < columns.size(); ++i) {
            const QString text = m_answer.Value(row, columns[i]).toString();
            match = Partial ? text.startsWith(Values[i], cs) : text.compare(Values[i], cs) == 0;
        }
        if (match) {
            m_current = row;
            return true;
        }
    }
    return false;
}

} // namespace vantu::formulary
