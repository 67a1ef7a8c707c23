#pragma once
// What the harnesses of the file database readers check of a table they were given: a refused
// file leaves a reason and nothing read; a read one has its columns, every row one value per
// column, and each date, time or timestamp a valid value of its kind.

#include "tablestore/STTableData.h"

#include <QDate>
#include <QDateTime>
#include <QString>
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

} // namespace vantu::fuzz
