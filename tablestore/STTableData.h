#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <vector>

// What the file readers and the engines tell of a table: its columns with the kinds of the
// system's data sets, its indexes, and, when read, its rows.
namespace vantu::tablestore {

// The data types of a field, named as the system's data sets name them; a descriptor shows
// the name without its "ft".
enum class TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftLargeint,
    ftWideString,
    ftFixedChar,
    ftGuid,
    ftTimeStamp,
};

// "ftString", "ftInteger"...
QString FieldTypeName(TFieldType Type);
// Whether values of the type are text (quoted in a filter) or dates and times.
bool IsTextType(TFieldType Type);
bool IsDateTimeType(TFieldType Type);

// One column. Size is the declared length of a text column (its characters) and, for other
// kinds, the bytes a value takes in the file or 0.
struct TColumnDef {
    QString Name;
    TFieldType Type = TFieldType::ftUnknown;
    std::int32_t Size = 0;
    std::int32_t Decimals = 0;
};

// One index: its name (empty for the unnamed primary index of a Paradox table), its fields in
// key order and its options ("ixPrimary", "ixUnique", "ixDescending", "ixCaseInsensitive").
struct TIndexDesc {
    QString Name;
    QStringList Fields;
    QStringList Options;
};

// A table as a reader gives it.
struct TTableData {
    std::vector<TColumnDef> Columns;
    std::vector<TIndexDesc> Indexes;
    // One value per column, null for a blank value; texts are QString, whole numbers qlonglong,
    // other numbers double, logicals bool, dates QDate, times QTime, date-times QDateTime,
    // binary data QByteArray.
    std::vector<std::vector<QVariant>> Rows;
};

} // namespace vantu::tablestore
