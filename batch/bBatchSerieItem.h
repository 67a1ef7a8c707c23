#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// The rows a batch print walks through, read from its series table.
namespace vantu::batch {

class TBatchSerieItem {
public:
    int32_t Quantity = 0;
    QString Printer;
    QString Document;
    // One line per variable column, in table order: the column name, "=" and the cell text.
    QStringList Values;
};

class TBatchSerieList {
public:
    int Count() const { return int(m_rows.size()); }
    TBatchSerieItem* Items(int Index) const { return m_rows[size_t(Index)].get(); }
    void AddRow(const QString& Document, int32_t Quantity, const QString& Printer);
    // Drops the rows for which Drop answers true, keeping the order of the others.
    template <class Pred> void RemoveIf(Pred Drop);
    void Clear();

    // The cursor: StartAt places it before the first row (after the last when descending),
    // MoveNext steps it and tells whether it stands on a row.
    int32_t Position = -1;
    bool Descending = false;
    void StartAt(bool Down);
    bool MoveNext();
    TBatchSerieItem* CurrentRow() const;
    TBatchSerieItem* LastRow() const;

private:
    std::vector<std::unique_ptr<TBatchSerieItem>> m_rows;
};

template <class Pred> void TBatchSerieList::RemoveIf(Pred Drop) {
    std::erase_if(m_rows, [&](const std::unique_ptr<TBatchSerieItem>& row) { return Drop(*row); });
}

} // namespace vantu::batch
