#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

// Stand-in for the browsing data module until "Records and filters" (#68) brings it: its record
// set is read whole through the database layer's answer, with the columns the layer can be
// asked for by name (the field the record variables bind and the fields of the indexes).
namespace vantu::formulary {

class TFormTablestore;

// The rows of the record set, for the record grid: no rows while it is closed.
class TAnswerModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation,
                        int Role = Qt::DisplayRole) const override;

    void SetRows(const QStringList& Fields, QList<QVariantList> Rows);
    void SetActive(bool Active);
    bool Active() const { return m_active; }
    const QStringList& Fields() const { return m_fields; }
    // The value of a field in a row; null outside the record set.
    QVariant Value(int Row, int Field) const;
    int RecordCount() const { return m_active ? int(m_rows.size()) : 0; }
    // Orders the rows by the values of the fields (the rows' read order otherwise).
    void OrderBy(const QStringList& Fields);

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    QList<int> m_order;
    bool m_active = false;
};

class TCommonsDM {
public:
    TCommonsDM() = default;
    TCommonsDM(const TCommonsDM&) = delete;
    TCommonsDM& operator=(const TCommonsDM&) = delete;

    void SetSource(TFormTablestore* Source) { m_source = Source; }
    // Opens the table (Kind 1) or query (3) that Params describe.
    void OpenAnswer(const QStringList& Params, std::uint8_t Kind);
    // Orders the table by the index "IndexName" names ("Primary": the table's own order).
    void ApplyIndex(const QStringList& Params);
    // Reads the rows again, after the layer's answer changed (a filter).
    void Refresh();

    bool HasRecordSet() const { return m_opened; }
    bool Active() const { return m_answer.Active(); }
    void SetActive(bool Active) { m_answer.SetActive(Active && m_opened); }
    int RecordCount() const { return m_answer.RecordCount(); }
    int CurrentRow() const { return m_current; }
    void SetCurrentRow(int Row);
    void First() { SetCurrentRow(0); }
    // Moves to the first row whose Fields hold Values; with Partial a value need only begin
    // the field's text. False, the row unchanged, when none does.
    bool Locate(const QStringList& Fields, const QStringList& Values, bool CaseInsensitive,
                bool Partial);

    // The answer's rows, the source the record grid shows.
    TAnswerModel& Answer() { return m_answer; }

private:
    TFormTablestore* m_source = nullptr;
    QStringList m_fields;
    TAnswerModel m_answer;
    bool m_opened = false;
    int m_current = 0;
};

} // namespace vantu::formulary
