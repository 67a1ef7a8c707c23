/*
 * Keeps the rows in the order they were added and walks them either way with one cursor held in
 * the list: StartAt first, then MoveNext before each CurrentRow.
 */
#include "batch/bBatchSerieItem.h"

namespace vantu::batch {

void TBatchSerieList::AddRow(const QString& Document, int32_t Quantity, const QString& Printer) {
    auto row = std::make_unique<TBatchSerieItem>();
    row->Document = Document;
    row->Quantity = Quantity;
    row->Printer = Printer;
    m_rows.push_back(std::move(row));
}

void TBatchSerieList::Clear() {
    while (!m_rows.empty())
        m_rows.pop_back();
    Position = -1;
}

void TBatchSerieList::StartAt(bool Down) {
    Descending = Down;
    Position = Down ? Count() : -1;
}

// With three rows, a descending walk starts at 3, visits 2, 1 and 0, and answers false at -1.
bool TBatchSerieList::MoveNext() {
    Position += Descending ? -1 : 1;
    return Position >= 0 && Position < Count();
}

TBatchSerieItem* TBatchSerieList::CurrentRow() const {
    return Position >= 0 && Position < Count() ? m_rows[size_t(Position)].get() : nullptr;
}

TBatchSerieItem* TBatchSerieList::LastRow() const {
    return m_rows.empty() ? nullptr : m_rows.back().get();
}

} // namespace vantu::batch
