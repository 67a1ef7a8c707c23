/*
 * Reads a dBase or FoxPro table file into a TTableData through TDbfTable. The columns come first,
 * each field descriptor turned into a column by columnOf; the rows follow in record order when the
 * caller asks for them. Data is emptied before the file is opened, so a failed open leaves it
 * without columns or rows.
 */
#include "common/zDbfTable.h"
#include "tablestore/STFileReaders.h"

namespace vantu::tablestore {

namespace {

// The kind of a dBase or FoxPro column as the system's dBase driver gave it.
TColumnDef columnOf(const TDbfTable::TField& Field) {
    TColumnDef c;
    c.Name = Field.Name;
    c.Decimals = Field.Decimals;
    switch (Field.Type) {
    case 'C':
    case 'V':
        c.Type = TFieldType::ftString;
        c.Size = Field.Length;
        break;
    case 'N':
        // A whole number gets an integer type only while its widest value fits: four characters
        // reach 9999, within 16 bits, and nine reach 999999999, within 32 bits. Ten characters
        // could hold 9999999999, so such a field becomes a float.
        if (Field.Decimals == 0 && Field.Length <= 4) {
            c.Type = TFieldType::ftSmallint;
            c.Size = 2;
        } else if (Field.Decimals == 0 && Field.Length <= 9) {
            c.Type = TFieldType::ftInteger;
            c.Size = 4;
        } else {
            c.Type = TFieldType::ftFloat;
            c.Size = 8;
        }
        break;
    case 'F':
    case 'B':
        // A B field of eight bytes is read as a double; with another length, such as 10, it stays
        // a blob. F fields are floats at any length.
        if (Field.Type == 'B' && Field.Length != 8) {
            c.Type = TFieldType::ftBlob;
            c.Size = Field.Length;
        } else {
            c.Type = TFieldType::ftFloat;
            c.Size = 8;
        }
        break;
    case 'I':
        c.Type = TFieldType::ftInteger;
        c.Size = 4;
        break;
    case 'Y':
        c.Type = TFieldType::ftCurrency;
        c.Size = 8;
        break;
    case 'L':
        c.Type = TFieldType::ftBoolean;
        c.Size = 2;
        break;
    case 'D':
        c.Type = TFieldType::ftDate;
        c.Size = 4;
        break;
    case 'T':
        c.Type = TFieldType::ftDateTime;
        c.Size = 8;
        break;
    case 'M':
        c.Type = TFieldType::ftMemo;
        c.Size = Field.Length;
        break;
    case 'G':
        c.Type = TFieldType::ftGraphic;
        c.Size = Field.Length;
        break;
    case 'P':
        c.Type = TFieldType::ftBlob;
        c.Size = Field.Length;
        break;
    case 'W':
    case 'Q':
        c.Type = TFieldType::ftBytes;
        c.Size = Field.Length;
        break;
    default:
        c.Type = TFieldType::ftString;
        c.Size = Field.Length;
        break;
    }
    return c;
}

} // namespace

bool ReadDbfFile(const QString& Path, TTableData& Data, QString& Error, bool WithRows) {
    Data = TTableData();
    TDbfTable table;
    if (!table.Open(Path, Error))
        return false;
    for (const TDbfTable::TField& field : table.Fields())
        Data.Columns.push_back(columnOf(field));
    // Stopping here lets a caller describe a table without reading its records.
    if (!WithRows)
        return true;
    const auto columns = static_cast<int32_t>(Data.Columns.size());
    Data.Rows.reserve(static_cast<size_t>(table.RecordCount()));
    for (int32_t r = 0; r < table.RecordCount(); ++r) {
        std::vector<QVariant> row;
        row.reserve(static_cast<size_t>(columns));
        // Cells go in column order, so a row's index matches Data.Columns.
        for (int32_t c = 0; c < columns; ++c)
            row.push_back(table.Variant(r, c));
        Data.Rows.push_back(std::move(row));
    }
    return true;
}

} // namespace vantu::tablestore
