#pragma once
// What the harnesses of the file database readers check of a table they were given: a refused
// file leaves a reason and nothing read; a read one has its columns, every row one value per
// column, and each date, time or timestamp a valid value of its kind.

#include "tablestore/STTableData.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdlib>

namespace vantu::fuzz {

inline void checkDateValue(const QVariant& Value, tablestore::TFieldType Type) {
    using tablestore::TFieldType;
    if (Value.isNull())
        return;
    switch (Type) {
    case TFieldType::ftDate:
        if (Value.typeId() != QMetaType::QDate || !Value.toDate().isValid())
            std::abort();
        break;
    case TFieldType::ftTime:
        if (Value.typeId() != QMetaType::QTime || !Value.toTime().isValid())
            std::abort();
        break;
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        if (Value.typeId() != QMetaType::QDateTime || !Value.toDateTime().isValid())
            std::abort();
        break;
    default:
        break;
    }
}

// Read: what the reader answered; Rows: whether the rows were asked for.
inline void checkTable(bool Read, const tablestore::TTableData& Table, const QString& Error,
                       bool Rows) {
    if (!Read) {
        if (Error.isEmpty() || !Table.Columns.empty() || !Table.Rows.empty())
            std::abort(); // refused without a reason, or with something kept
        return;
    }
    if (!Rows && !Table.Rows.empty())
        std::abort();
    for (const auto& row : Table.Rows) {
        if (row.size() != Table.Columns.size())
            std::abort();
        for (size_t c = 0; c < row.size(); ++c)
            checkDateValue(row[c], Table.Columns[c].Type);
    }
}

// Whether two readings of one table, with its rows and without, give the same columns and
// indexes.
inline bool sameStructure(const tablestore::TTableData& A, const tablestore::TTableData& B) {
    if (A.Columns.size() != B.Columns.size() || A.Indexes.size() != B.Indexes.size())
        return false;
    for (size_t i = 0; i < A.Columns.size(); ++i)
        if (A.Columns[i].Name != B.Columns[i].Name || A.Columns[i].Type != B.Columns[i].Type ||
            A.Columns[i].Size != B.Columns[i].Size)
            return false;
    for (size_t i = 0; i < A.Indexes.size(); ++i)
        if (A.Indexes[i].Name != B.Indexes[i].Name || A.Indexes[i].Fields != B.Indexes[i].Fields ||
            A.Indexes[i].Options != B.Indexes[i].Options)
            return false;
    return true;
}

// A reader of a file of several tables (Names lists them, Read reads one): any file lists its
// tables or is refused with a reason; a table it does not hold (Missing) is refused with a
// reason, and one it lists (chosen by Choice) is read, or refused with a reason, as checkTable
// checks, the same columns and indexes with its rows as without. Each reading opens the file
// afresh: a file refused once is not asked again, and one table is read, so that an input
// costs a few runs of a reader program whatever the file lists.
template <class TNames, class TRead>
void checkTables(const QString& Path, size_t Choice, const QString& Missing, TNames Names,
                 TRead Read) {
    QString error;
    const QStringList tables = Names(Path, error);
    if (!error.isEmpty() && !tables.isEmpty())
        std::abort();
    if (!error.isEmpty())
        return;
    if (!tables.contains(Missing, Qt::CaseInsensitive)) {
        tablestore::TTableData table;
        QString why;
        if (Read(Path, Missing, table, why, true) || why.isEmpty() || !table.Columns.empty())
            std::abort();
    }
    if (tables.isEmpty())
        return;
    const QString name = tables[qsizetype(Choice % size_t(tables.size()))];
    tablestore::TTableData whole;
    QString why;
    const bool read = Read(Path, name, whole, why, true);
    checkTable(read, whole, why, true);
    tablestore::TTableData structure;
    why.clear();
    const bool described = Read(Path, name, structure, why, false);
    checkTable(described, structure, why, false);
    if (read && described && !sameStructure(whole, structure))
        std::abort();
}

} // namespace vantu::fuzz
